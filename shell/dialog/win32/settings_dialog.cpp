#include "shell/dialog/win32/settings_dialog.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <optional>
#include <utility>

#include "common/settings/win32/settings_platform.h"
#include "shell/dialog/core/background_bands.h"
#include "shell/dialog/core/dialog_placement.h"
#include "shell/dialog/core/file_chooser_start.h"
#include "shell/dialog/core/other_works_target.h"
#include "shell/dialog/core/settings_dialog_layout.h"
#include "shell/dialog/settings_dialog_resources.h"
#include "shell/dialog/win32/dialog_face.h"
#include "shell/dialog/win32/look_dialog.h"
#include "shell/other_works_address.h"
#include "shell/texts/core/shell_text_ids.h"
#include "shell/toolkit/core/access_key.h"
#include "shell/toolkit/win32/message_box.h"
#include "shell/toolkit/win32/screen.h"

namespace tobrelle::dialog {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kUnselectedMark = 0;
constexpr int kSelectedMark = 1;

constexpr wchar_t kFilePattern[] = L"*.MP3;*.WAV";
constexpr DWORD kFileBufferSize = 255;
// The caption of the dialog's own messages: the program's name, as the shell's other message has.
constexpr wchar_t kMessageCaption[] = L"Tobrelle";

// Indexed by source; on screen (and so for Tab and the arrow keys) the audio CD stands first, then no music,
// then the music file.
constexpr UINT kChoiceTexts[kChoiceCount] = {IDS_NO_MUSIC, IDS_AUDIO_CD, IDS_MUSIC_FILE};
constexpr int kReadingOrder[kChoiceCount] = {1, 0, 2};

// The chooser's one filter as GetOpenFileNameW takes it: the description, NUL, the pattern, and the NUL
// that ends the list. Wide, so that the Japanese texts show under any ANSI code page.
std::wstring ChooserFilter(const std::wstring& description) {
  std::wstring filter = description;
  filter += L'\0';
  filter += kFilePattern;
  filter += L'\0';
  filter += L'\0';
  return filter;
}

// The two mark pictures: an empty light square with a thin grey border, and the same filled with blue;
// `size` pixels across, the border and the blue's inset scaled with it (1 and 2 pixels of a 12-pixel mark,
// as a 96-DPI screen shows it), so that the mark keeps its place beside a label's text at any DPI.
toolkit::Bitmap MakeMark(bool selected, int size) {
  const int border = size >= 24 ? size / 12 : 1;
  const int inset = 2 * border;
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  auto fill = [dc](int l, int t, int r, int b, COLORREF colour) {
    RECT rect{l, t, r, b};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  };
  fill(0, 0, size, size, RGB(128, 128, 128));
  fill(border, border, size - border, size - border, RGB(250, 250, 250));
  if (selected) fill(inset, inset, size - inset, size - inset, RGB(0, 0, 255));
  SelectObject(dc, old);
  DeleteDC(dc);
  return toolkit::Bitmap(bitmap);
}

// The chooser's first folder: the current music file's, else the user's Music folder; empty where the
// system names neither, and the chooser then opens where it would by itself.
std::wstring ChooserStartFolderOnThisSystem(const std::string& currentFile) {
  if (std::optional<std::wstring> folder = ChooserStartFolder(toolkit::WideFromAnsi(currentFile))) return *folder;
  wchar_t music[MAX_PATH] = L"";
  if (SHGetFolderPathW(nullptr, CSIDL_MYMUSIC, nullptr, SHGFP_TYPE_CURRENT, music) != S_OK) return std::wstring();
  return music;
}

}  // namespace

SettingsDialog::SettingsDialog(SettingsDialogContext context) : context_(context) {}

bool SettingsDialog::Load() {
  if (!Create(DialogFormStyle(kSettingsDialogClass, kSettingsDialogCaption), 0, 0, 0, 0)) return false;
  GiveShellIcon(*this);
  if (!CreateControls()) return false;
  LayOut();
  FitToClient();

  // Centred across the screen, a third of the free height above.
  const PlacementTwips place =
      DialogPlacement(toolkit::ScreenWidthTwips(), toolkit::ScreenHeightTwips(), WidthTwips(), HeightTwips());
  MoveTwips(place.left, place.top, WidthTwips(), HeightTwips());
  FollowMonitorDpi();
  // The buttons' captions and skins, then the saved choice selected and the repeat text and its list
  // filled in, before the dialog is first seen.
  PrepareCommandButtons();
  ShowChoice(ChoiceViewFor(context_.settings.source));
  repeatTrackList_.SetText(TwoPlaceText(context_.settings.repeatTrack));
  for (const std::wstring& item : RepeatListItems()) repeatTrackList_.AddItem(item);
  musicFilePath_.SetText(toolkit::WideFromAnsi(context_.settings.filePath));
  // The dialog grows out of the pointer's position, which its close zooms back into.
  savedCursor_ = SaveCursorPoint(zoom_);
  ZoomOpenFromCursor(zoom_, reinterpret_cast<std::uintptr_t>(hwnd()), savedCursor_);
  SetApplicationPointer(Pointer::Default);
  PaintBackground();
  // The keyboard starts on the current choice (the group's first while none is chosen).
  SetInitialFocus(choices_.TabStop());
  return true;
}

// The windows and what they show; their places, fonts and the marks' pictures come from LayOut. The
// windows are made in reading order.
bool SettingsDialog::CreateControls() {
  if (!CreateDialogPanel(musicPanel_, *this)) return false;

  headingFrame_.SetColour(kBlack);
  musicPanel_.Add(headingFrame_);
  const texts::ShellTexts& texts = context_.texts;
  const toolkit::FontSpec font = DialogFontOf(*this, texts);
  SetUpLabel(heading_, texts.Get(IDS_HEADING), font, 0, 0, 0, 0);
  heading_.SetAlignment(toolkit::TextAlignment::Centre);
  musicPanel_.Add(heading_);

  for (int i = 0; i < kChoiceCount; ++i) {
    toolkit::Picture& mark = choiceMarks_[static_cast<size_t>(i)];
    toolkit::Label& label = choiceLabels_[static_cast<size_t>(i)];
    SetUpLabel(label, texts.Get(kChoiceTexts[i]), font, 0, 0, 0, 0);
    label.SetShowsAccessKeys(true);
    musicPanel_.Add(mark);
    musicPanel_.Add(label);
  }

  // Their windows come first in the panel: the choices lead the reading order. Any mouse button on a
  // choice's row (its mark, its label or between them) chooses it, as its keys do.
  std::vector<toolkit::ChoiceSpec> choices;
  for (int i : kReadingOrder) {
    choices.push_back({i, &choiceMarks_[static_cast<size_t>(i)], &choiceLabels_[static_cast<size_t>(i)]});
  }
  if (!choices_.Create(musicPanel_, choices)) return false;
  choices_.onChoose = [this](int i) { ShowChoice(SelectChoice(context_.settings, i)); };

  if (!repeatTrackList_.Create(musicPanel_.hwnd(), 0, 0, 0, 0)) return false;
  SetUpLabel(repeatLabel_, texts.Get(IDS_REPEAT_TRACK), font, 0, 0, 0, 0);
  musicPanel_.Add(repeatLabel_);
  repeatTrackList_.SetAccessibleName(toolkit::WithoutAccessMarks(repeatLabel_.text()));

  // One line, its middle left out where it is too long; the whole path is the label's name to screen
  // readers and its tooltip.
  SetUpLabel(musicFilePath_, L"", font, 0, 0, 0, 0);
  musicFilePath_.SetBorder(true);
  musicFilePath_.SetElidesPathMiddle(true);
  musicPanel_.Add(musicFilePath_);
  if (!musicFilePathReader_.Create(musicPanel_, musicFilePath_)) return false;
  musicFilePathReader_.SetEmptyName(texts.Get(IDS_NO_FILE));
  // A tip that cannot be made leaves the path to screen readers, which read it whole.
  musicFilePathTip_.Create(musicPanel_, musicFilePath_, [this] { return musicFilePath_.text(); });

  // The look button in the free place at the bottom left, and so first of the buttons in the reading order.
  if (!CreateButton(chooseFileButton_, musicPanel_.hwnd(), *this, L"...", font) ||
      !CreateButton(lookButton_, hwnd(), *this, texts.Get(IDS_LOOK_BUTTON), font) ||
      !CreateButton(otherWorksButton_, hwnd(), *this, texts.Get(IDS_OTHER_WORKS), font) ||
      !CreateSetAndCancel(setButton_, cancelButton_, *this, texts, font)) {
    return false;
  }
  chooseFileButton_.SetAccessibleName(texts.Get(IDS_CHOOSE_FILE));
  chooseFileButton_.onClick = [this] { ChooseFile(); };
  otherWorksButton_.onClick = [this] { OpenOtherWorks(); };
  lookButton_.onClick = [this] { ChooseLook(); };
  setButton_.onClick = [this] { SaveAndClose(); };
  cancelButton_.onClick = [this] { Unload(); };

  for (toolkit::Picture& source : markSources_) Add(source);
  return true;
}

void SettingsDialog::LayOut() {
  const SettingsDialogLayout layout = SettingsDialogLayoutAt(dpi());
  auto place = [&layout](toolkit::Element& element, SettingsControl control) {
    const PixelBox& box = layout[control];
    element.Move(box.x, box.y, box.width, box.height);
  };
  const toolkit::FontSpec font = DialogFontOf(*this, context_.texts);
  musicPanel_.MovePixels(layout.panel.x, layout.panel.y, layout.panel.width, layout.panel.height);

  place(headingFrame_, SettingsControl::HeadingFrame);
  heading_.SetFont(font, dpi());
  place(heading_, SettingsControl::Heading);
  for (int i = 0; i < kChoiceCount; ++i) {
    place(choiceMarks_[static_cast<size_t>(i)], kChoiceControls[i].mark);
    toolkit::Label& label = choiceLabels_[static_cast<size_t>(i)];
    label.SetFont(font, dpi());
    place(label, kChoiceControls[i].label);
    label.AutoSize();  // sized to its text in the face actually used
  }
  const PixelBox& list = layout[SettingsControl::RepeatList];
  repeatTrackList_.Move(list.x, list.y, list.width, list.height);
  repeatTrackList_.SetFont(font, dpi());
  repeatLabel_.SetFont(font, dpi());
  place(repeatLabel_, SettingsControl::RepeatLabel);
  repeatLabel_.AutoSize();
  musicFilePath_.SetFont(font, dpi());
  place(musicFilePath_, SettingsControl::FilePath);

  for (auto [button, control] : {std::pair{&chooseFileButton_, SettingsControl::FileButton},
                                 std::pair{&lookButton_, SettingsControl::LookButton},
                                 std::pair{&otherWorksButton_, SettingsControl::OtherWorksButton},
                                 std::pair{&setButton_, SettingsControl::SetButton},
                                 std::pair{&cancelButton_, SettingsControl::CancelButton}}) {
    const PixelBox& box = layout[control];
    PlaceButton(*button, *this, font, box.x, box.y, box.width, box.height);
  }

  // Outside the client area: they only hold the two mark pictures, made for the dialog's DPI (12 pixels
  // at 96) as the boxes that show them are.
  const int markSize = DesignToPixels(kMarkPictureSize, dpi());
  markBitmaps_[kUnselectedMark] = MakeMark(false, markSize);
  markBitmaps_[kSelectedMark] = MakeMark(true, markSize);
  place(markSources_[kUnselectedMark], SettingsControl::UnselectedMarkSource);
  place(markSources_[kSelectedMark], SettingsControl::SelectedMarkSource);
  for (int k = 0; k < 2; ++k) markSources_[static_cast<size_t>(k)].SetBitmap(markBitmaps_[static_cast<size_t>(k)].handle());
}

SIZE SettingsDialog::ClientSizeAt(int dpi) const {
  const PixelSize client = SettingsDialogLayoutAt(dpi).client;
  return {client.width, client.height};
}

void SettingsDialog::OnDpiChanged() {
  if (!musicPanel_.alive()) return;  // still being made: laid out once its controls are
  LayOut();
  // The marks show the pictures made for the new DPI.
  ShowChoice(ChoiceViewFor(context_.settings.source));
  PaintBackground();
}

void SettingsDialog::PrepareCommandButtons() {
  for (toolkit::Command* button : {&chooseFileButton_, &otherWorksButton_, &lookButton_, &setButton_, &cancelButton_}) {
    button->Initialize();
  }
}

void SettingsDialog::ShowChoice(const ChoiceView& view) {
  chooseFileButton_.SetEnabled(false);
  repeatTrackList_.SetEnabled(false);
  for (int i = 0; i < kChoiceCount; ++i) {
    choiceMarks_[static_cast<size_t>(i)].SetBitmap(markSources_[kUnselectedMark].bitmap());
  }
  for (int i = 0; i < kChoiceCount; ++i) {
    if (view.selected[static_cast<size_t>(i)]) {
      choiceMarks_[static_cast<size_t>(i)].SetBitmap(markSources_[kSelectedMark].bitmap());
    }
  }
  if (view.repeatListEnabled) repeatTrackList_.SetEnabled(true);
  if (view.fileButtonEnabled) chooseFileButton_.SetEnabled(true);
  int checked = -1;
  for (int i = 0; i < kChoiceCount; ++i) {
    if (view.selected[static_cast<size_t>(i)]) checked = i;
  }
  choices_.SetChecked(checked);
  musicPanel_.Refresh();
}

void SettingsDialog::OnResize() { PaintBackground(); }

void SettingsDialog::PaintBackground() {
  PaintBands(*this, DialogBands(ScaleHeight()));
  if (musicPanel_.alive()) PaintBands(musicPanel_, PanelBands(musicPanel_.ScaleHeight()));
}

void SettingsDialog::OnUnload() {
  ZoomCloseToCursor(zoom_, reinterpret_cast<std::uintptr_t>(hwnd()), savedCursor_);
}

void SettingsDialog::SetApplicationPointer(Pointer pointer) {
  pointer_ = pointer;
  SetCursor(LoadCursor(nullptr, pointer == Pointer::Hourglass ? IDC_WAIT : IDC_ARROW));
}

LRESULT SettingsDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // While the application's pointer is the hourglass it shows over every control of the dialog; the
  // controls ask their parents first.
  if (message == WM_SETCURSOR && pointer_ == Pointer::Hourglass) {
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    return TRUE;
  }
  return Form::HandleMessage(message, wParam, lParam);
}

void SettingsDialog::ChooseFile() {
  std::wstring file(kFileBufferSize, L'\0');
  std::wstring fileTitle(kFileBufferSize, L'\0');
  const std::wstring filter = ChooserFilter(context_.texts.Get(IDS_CHOOSER_FILTER));
  const std::wstring title = context_.texts.Get(IDS_CHOOSER_TITLE);
  OPENFILENAMEW chooser{};
  // The structure's size on this platform (76 bytes for a 32-bit program, more for a 64-bit one).
  chooser.lStructSize = sizeof(OPENFILENAMEW);
  chooser.hwndOwner = hwnd();
  chooser.hInstance = toolkit::ProgramInstance();
  chooser.lpstrFilter = filter.c_str();
  chooser.lpstrCustomFilter = nullptr;
  chooser.nFilterIndex = 0;
  chooser.lpstrFile = file.data();
  chooser.nMaxFile = kFileBufferSize;
  chooser.lpstrFileTitle = fileTitle.data();
  chooser.nMaxFileTitle = kFileBufferSize;
  const std::wstring startFolder = ChooserStartFolderOnThisSystem(context_.settings.filePath);
  chooser.lpstrInitialDir = startFolder.empty() ? nullptr : startFolder.c_str();
  chooser.lpstrTitle = title.c_str();
  // The shell only reads the file: a "read-only" box would offer a choice that changes nothing.
  chooser.Flags = OFN_HIDEREADONLY;
  // Cancelled, or failed (a path longer than the buffer, for one): nothing changes.
  if (!GetOpenFileNameW(&chooser)) return;
  // The settings file and the players take the path in the ANSI code page: a name it cannot spell goes
  // by its short name; where there is none either, or the path is longer than the chooser's buffer
  // there, the file cannot be used and the choice stays as it was, as when the chooser is cancelled.
  const std::optional<std::string> path = common::AnsiPathOf(file.c_str());
  if (!path || path->size() >= kFileBufferSize) return;
  context_.settings.filePath = *path;
  musicFilePath_.SetText(toolkit::WideFromAnsi(context_.settings.filePath));
}

void SettingsDialog::SaveAndClose() {
  const shell::SettingsSave save =
      SaveDialogChoice(context_.settings, repeatTrackList_.Text(), context_.look, context_.places, context_.folders);
  if (!save.saved) {
    SayNotSaved(save.tried);
    return;
  }
  Unload();
}

void SettingsDialog::ChooseLook() {
  // Modal over this dialog; what it keeps is written with the music by Set, and dropped with it by Cancel.
  LookDialog dialog({context_.look, context_.texts});
  if (!dialog.Load()) return;
  dialog.ShowModal();
  if (dialog.kept()) context_.look = dialog.look();
}

void SettingsDialog::SayNotSaved(const std::vector<std::string>& tried) {
  // The paths are the ANSI code page's bytes, as the private-profile calls were given them.
  std::wstring files;
  for (const std::string& file : tried) {
    if (!files.empty()) files += L"\n";
    files += toolkit::WideFromAnsi(file);
  }
  std::wstring message = context_.texts.Get(IDS_SETTINGS_NOT_SAVED);
  if (message.empty()) message = L"%1";
  const size_t mark = message.find(L"%1");
  if (mark != std::wstring::npos) message.replace(mark, 2, files);
  toolkit::ShowMessageBox(hwnd(), message, kMessageCaption, MB_OK | MB_ICONWARNING);
}

void SettingsDialog::OpenOtherWorks() {
  SetApplicationPointer(Pointer::Hourglass);
  // Without its own folder the shell knows of no read-me to open, as it knows of no program to show.
  const std::optional<std::string> folder = common::ProgramFolder();
  if (kOtherWorksAddress[0] != '\0' || folder) {
    const std::string target = OtherWorksTarget(kOtherWorksAddress, folder.value_or(std::string()));
    // Whether the browser or the text viewer came up is not examined.
    ShellExecuteA(hwnd(), "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  }
  SetApplicationPointer(Pointer::Default);
}

}  // namespace tobrelle::dialog
