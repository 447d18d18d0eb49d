// Checks, inside one process, both dialogs laid out at each DPI they may meet: as they load, and after
// WM_DPICHANGED moves them from 96 to 192 and on to 144 DPI (and 120 for the look dialog's rows), in
// Japanese and in English. At each DPI: the window keeps the corner the system suggests and takes the
// client area its layout asks (whatever the suggested size made of its frame), the panel and
// the buttons stand at their design places scaled to the DPI, the combo box holds the language's font at
// the DPI (English: the system's message font for it), the settings dialog's marks are made for the DPI,
// and on the look dialog no name is clipped by its box or covered by its slider. Then the look dialog is
// shown and the screen read back: each slider's top and bottom rows are the panel's rows beside it. And in
// both dialogs 設定 shows itself as the default button until another button takes the focus.
//
// Prints "widths LANGUAGE DPI W1 W2 ... value V height H" (the rows' names as measured), one line per
// failed check and "N passed, M failed"; exits 1 on any failure.

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/settings/win32/settings_platform.h"
#include "shell/dialog/core/dialog_layout.h"
#include "shell/dialog/core/dialog_placement.h"
#include "shell/dialog/core/look_dialog_layout.h"
#include "shell/dialog/core/look_dialog_rules.h"
#include "shell/dialog/core/settings_dialog_layout.h"
#include "shell/dialog/win32/look_dialog.h"
#include "shell/dialog/win32/settings_dialog.h"
#include "shell/texts/core/shell_text_ids.h"
#include "shell/toolkit/win32/message_loop.h"
#include "shell/toolkit/tests/windows/check_count.h"

using namespace tobrelle;

namespace {

using tobrelle::checks::Check;

std::string Text(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

std::vector<HWND> Children(HWND parent, const wchar_t* className) {
  std::vector<HWND> found;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[64] = L"";
    GetClassNameW(child, name, 64);
    if (lstrcmpiW(name, className) == 0) found.push_back(child);
  }
  return found;
}

RECT InClient(HWND window, HWND of) {
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, of, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

RECT ScaledRect(const dialog::DesignPlace& place, int dpi) {
  const int x = dialog::DesignToPixels(place.x, dpi), y = dialog::DesignToPixels(place.y, dpi);
  return {x, y, x + dialog::DesignToPixels(place.width, dpi), y + dialog::DesignToPixels(place.height, dpi)};
}

RECT Of(const dialog::PixelBox& box) { return {box.x, box.y, box.right(), box.bottom()}; }

toolkit::Command* CommandOf(HWND button) { return dynamic_cast<toolkit::Command*>(toolkit::Window::FromHandle(button)); }

// The form's buttons by caption.
HWND ButtonCaptioned(HWND parent, const std::wstring& caption) {
  for (HWND button : Children(parent, toolkit::kCommandClassName)) {
    if (toolkit::Command* command = CommandOf(button); command && command->Caption() == caption) return button;
  }
  return nullptr;
}

// What Windows suggests for a move to `dpi`: the same corner, the size scaled.
RECT Suggested(HWND window, int fromDpi, int dpi) {
  RECT r{};
  GetWindowRect(window, &r);
  const int w = static_cast<int>(std::lround((r.right - r.left) * double(dpi) / fromDpi));
  const int h = static_cast<int>(std::lround((r.bottom - r.top) * double(dpi) / fromDpi));
  return {r.left, r.top, r.left + w, r.top + h};
}

// The form's client area, in pixels.
SIZE ClientOf(HWND form) {
  RECT client{};
  GetClientRect(form, &client);
  return {client.right, client.bottom};
}

// A move to `dpi` as Windows reports it: the form keeps the suggested corner, and its client area is what its
// layout asks at the DPI (`client`), however the suggested size scaled its frame.
void MoveToDpi(toolkit::Form& form, int fromDpi, int dpi, const std::string& what,
               dialog::PixelSize (*clientAt)(int dpi)) {
  RECT suggested = Suggested(form.hwnd(), fromDpi, dpi);
  SendMessageW(form.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  RECT now{};
  GetWindowRect(form.hwnd(), &now);
  Check(now.left == suggested.left && now.top == suggested.top,
        what + ": takes the suggested corner of " + Text(suggested) + ", is " + Text(now));
  const dialog::PixelSize expected = clientAt(dpi);
  const SIZE client = ClientOf(form.hwnd());
  Check(client.cx == expected.width && client.cy == expected.height,
        what + ": its client area " + std::to_string(expected.width) + " x " + std::to_string(expected.height) +
            ", is " + std::to_string(client.cx) + " x " + std::to_string(client.cy));
  Check(form.dpi() == dpi, what + ": laid out for its DPI");
}

dialog::PixelSize SettingsClientAt(int dpi) { return dialog::SettingsDialogLayoutAt(dpi).client; }
dialog::PixelSize LookClientAt(int dpi) { return dialog::LookDialogClientSize(common::kLookFieldCount, dpi); }

// The font a window holds, against what the language's font is at the DPI.
void CheckFont(HWND control, texts::TextLanguage language, int dpi, const std::string& what) {
  LOGFONTW held{};
  const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  Check(font && GetObjectW(font, sizeof held, &held) == sizeof held, what + ": WM_GETFONT gives a font");
  long expected = -std::lround(9.75 * dpi / 72.0);
  if (language == texts::TextLanguage::English) {
    using ForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    auto forDpi = reinterpret_cast<ForDpi>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
      expected = -std::labs(metrics.lfMessageFont.lfHeight);
    } else {
      SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
      HDC screen = GetDC(nullptr);
      const int system = GetDeviceCaps(screen, LOGPIXELSY);
      ReleaseDC(nullptr, screen);
      expected = -std::lround(std::labs(metrics.lfMessageFont.lfHeight) * 72.0 / system * dpi / 72.0);
    }
    Check(std::wstring(held.lfFaceName) == metrics.lfMessageFont.lfFaceName, what + ": the message font's face");
  }
  Check(held.lfHeight == expected, what + ": height " + std::to_string(held.lfHeight) + " for " +
                                       std::to_string(expected) + " at the DPI");
}

// The buttons at their design places, `lower` design pixels further down (the look dialog's panel grows
// with its rows), scaled to the DPI.
void CheckButtons(const toolkit::Form& form, const texts::ShellTexts& texts, int dpi, const std::string& what,
                  int lower = 0) {
  for (auto [id, place] : {std::pair{IDS_SET, dialog::kSetButtonPlace}, std::pair{IDS_CANCEL, dialog::kCancelButtonPlace}}) {
    HWND button = ButtonCaptioned(form.hwnd(), texts.Get(id));
    place.y += lower;
    const RECT expected = ScaledRect(place, dpi);
    const RECT found = button ? InClient(button, form.hwnd()) : RECT{};
    Check(button && EqualRect(&found, &expected), what + ": button " + std::to_string(id) + " at " + Text(expected) +
                                                      ", is " + Text(found));
  }
}

// 設定 shows itself as the default button; another push button that takes the focus shows itself instead,
// with its focus frame; a control that is no push button gives the default back to 設定.
void CheckDefaultButton(toolkit::Form& form, const texts::ShellTexts& texts, HWND other, const std::string& what) {
  toolkit::Command* set = CommandOf(ButtonCaptioned(form.hwnd(), texts.Get(IDS_SET)));
  toolkit::Command* cancel = CommandOf(ButtonCaptioned(form.hwnd(), texts.Get(IDS_CANCEL)));
  if (!set || !cancel) return Check(false, what + ": the buttons");
  SetFocus(other);
  Pump();
  Check(set->showsDefault() && !cancel->showsDefault(), what + ": 設定 shows as the default button");
  Check(!set->showsFocus(), what + ": 設定 shows no focus frame without the focus");
  SetFocus(cancel->hwnd());
  Pump();
  Check(cancel->showsDefault() && !set->showsDefault(), what + ": the focused ｷｬﾝｾﾙ shows as the default");
  Check(cancel->showsFocus(), what + ": the focused ｷｬﾝｾﾙ shows its focus frame");
  SetFocus(other);
  Pump();
  Check(set->showsDefault() && !cancel->showsDefault() && !cancel->showsFocus(),
        what + ": back on 設定 once the focus leaves the buttons");
}

void CheckSettingsDialog(const texts::ShellTexts& texts, const char* name) {
  shell::MusicSettings settings;
  common::SettingsPlaces places{"C:\\nowhere\\Tobrelle.ini", ""};
  common::Win32SettingsFolders folders;
  dialog::SettingsDialog settingsDialog({settings, places, folders, common::kDefaultLook, texts});
  const std::string what = std::string("settings dialog, ") + name;
  if (!settingsDialog.Load()) return Check(false, what + ": loads");
  int from = settingsDialog.dpi();
  for (int dpi : {from, 192, 144}) {
    const std::string at = what + " at " + std::to_string(dpi);
    if (dpi != from) MoveToDpi(settingsDialog, from, dpi, at, SettingsClientAt);
    from = dpi;
    RECT client{};
    GetClientRect(settingsDialog.hwnd(), &client);
    const std::vector<HWND> panels = Children(settingsDialog.hwnd(), L"Tobrelle.Panel");
    const RECT panelExpected = ScaledRect(dialog::kPanelPlace, dpi);
    const RECT panel = panels.empty() ? RECT{} : InClient(panels[0], settingsDialog.hwnd());
    Check(EqualRect(&panel, &panelExpected), at + ": the panel at " + Text(panelExpected) + ", is " + Text(panel));
    CheckButtons(settingsDialog, texts, dpi, at);
    const std::vector<HWND> combos = panels.empty() ? std::vector<HWND>{} : Children(panels[0], L"ComboBox");
    if (!combos.empty()) CheckFont(combos[0], texts.language(), dpi, at + ": the track list");
    Check(!combos.empty(), at + ": the track list");
  }
  const std::vector<HWND> panels = Children(settingsDialog.hwnd(), L"Tobrelle.Panel");
  const std::vector<HWND> combos = panels.empty() ? std::vector<HWND>{} : Children(panels[0], L"ComboBox");
  // The track list, enabled (no CD is chosen) so that it may take the focus.
  if (!combos.empty()) EnableWindow(combos[0], TRUE);
  if (!combos.empty()) CheckDefaultButton(settingsDialog, texts, combos[0], what);
  settingsDialog.Unload();
}

// The rows' names measured as the dialog draws them, in the language's font at the DPI.
dialog::LookTextSizes Measured(texts::TextLanguage language, int dpi) {
  dialog::LookTextSizes sizes;
  toolkit::Label label;
  label.SetShowsAccessKeys(true);
  label.SetFont(texts::DialogFontOnThisSystem(language, dpi), dpi);
  for (const common::LookField& field : common::kLookFields) {
    label.SetText(std::wstring(dialog::LookLabel(field, language)));
    const SIZE size = label.TextExtent();
    sizes.nameWidths.push_back(size.cx);
    sizes.textHeight = std::max<int>(sizes.textHeight, size.cy);
    for (int value = field.range.low; value <= field.range.high; ++value) {
      label.SetText(dialog::LookValueText(field, value, language));
      sizes.valueWidth = std::max<int>(sizes.valueWidth, label.TextExtent().cx);
    }
  }
  return sizes;
}

// The panel's pixels on the screen against each slider's edge rows: along the top two rows and the last,
// the slider shows what the panel shows beside it at that row (its left), but for its ticks and thumb.
void CheckSlidersShowThePanel(HWND panel, const std::string& what) {
  HDC screen = GetDC(nullptr);
  const std::vector<HWND> bars = Children(panel, TRACKBAR_CLASSW);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    RECT bar{};
    GetWindowRect(bars[i], &bar);
    for (int y : {bar.top, bar.top + 1, bar.bottom - 1}) {
      const COLORREF beside = GetPixel(screen, bar.left - 1, y);
      int same = 0;
      for (int x = bar.left; x < bar.right; ++x) same += GetPixel(screen, x, y) == beside ? 1 : 0;
      const int width = bar.right - bar.left;
      std::printf("%s: slider %zu row %ld: %d of %d pixels the panel's %06lx\n", what.c_str(), i, y - bar.top, same,
                  width, static_cast<unsigned long>(beside));
      Check(width > 0 && same * 4 >= width * 3,
            what + ": slider " + std::to_string(i) + "'s row " + std::to_string(y - bar.top) + " is the panel's");
    }
  }
  Check(!bars.empty(), what + ": sliders");
  ReleaseDC(nullptr, screen);
}

void CheckLookDialog(const texts::ShellTexts& texts, const char* name) {
  dialog::LookDialog lookDialog({common::kDefaultLook, texts});
  const std::string what = std::string("look dialog, ") + name;
  if (!lookDialog.Load()) return Check(false, what + ": loads");
  int from = lookDialog.dpi();
  for (int dpi : {from, 192, 144, 120, 96}) {
    const std::string at = what + " at " + std::to_string(dpi);
    if (dpi != from) MoveToDpi(lookDialog, from, dpi, at, LookClientAt);
    from = dpi;
    const dialog::LookTextSizes sizes = Measured(texts.language(), dpi);
    std::printf("widths %s %d", name, dpi);
    for (int width : sizes.nameWidths) std::printf(" %d", width);
    std::printf(" value %d height %d\n", sizes.valueWidth, sizes.textHeight);
    const dialog::LookDialogLayout& layout = lookDialog.layout();
    Check(layout.fits, at + ": the rows fit");
    const std::vector<HWND> panels = Children(lookDialog.hwnd(), L"Tobrelle.Panel");
    const RECT panel = panels.empty() ? RECT{} : InClient(panels[0], lookDialog.hwnd());
    const RECT panelExpected = Of(layout.panel);
    Check(EqualRect(&panel, &panelExpected), at + ": the panel at " + Text(panelExpected) + ", is " + Text(panel));
    CheckButtons(lookDialog, texts, dpi, at,
                 dialog::LookPanelHeight(common::kLookFieldCount) - dialog::kPanelPlace.height);
    const std::vector<HWND> bars = panels.empty() ? std::vector<HWND>{} : Children(panels[0], TRACKBAR_CLASSW);
    Check(bars.size() == common::kLookFieldCount && layout.rows.size() == common::kLookFieldCount, at + ": a row a field");
    for (std::size_t i = 0; i < bars.size() && i < layout.rows.size(); ++i) {
      const dialog::LookRowBoxes& row = layout.rows[i];
      const RECT bar = InClient(bars[i], panels[0]);
      const std::string r = at + ", row " + std::to_string(i);
      const RECT slider = Of(row.slider);
      Check(EqualRect(&bar, &slider) != 0, r + ": the slider where the layout puts it, is " + Text(bar));
      Check(row.name.width >= sizes.nameWidths[i] && row.name.height >= sizes.textHeight,
            r + ": the name's box holds its text (" + std::to_string(sizes.nameWidths[i]) + " wide)");
      Check(row.name.x + sizes.nameWidths[i] <= bar.left, r + ": the slider covers none of the name");
      Check(row.value.width >= sizes.valueWidth && bar.right <= row.value.x, r + ": the value beside the slider");
    }
  }
  lookDialog.Show();
  // The focus on a button: the first slider's dotted focus frame would cover its edge rows.
  SetFocus(ButtonCaptioned(lookDialog.hwnd(), texts.Get(IDS_CANCEL)));
  for (int i = 0; i < 20; ++i) {
    Pump();
    Sleep(50);
  }
  const std::vector<HWND> panels = Children(lookDialog.hwnd(), L"Tobrelle.Panel");
  if (!panels.empty()) CheckSlidersShowThePanel(panels[0], what);
  const std::vector<HWND> bars = panels.empty() ? std::vector<HWND>{} : Children(panels[0], TRACKBAR_CLASSW);
  if (!bars.empty()) CheckDefaultButton(lookDialog, texts, bars[0], what);
  lookDialog.Unload();
  Pump();
}

// Every window the form shows (its own controls and theirs) inside its client area, kDialogMargin from its
// left, right and bottom edges and below its top; the client area the layout's. Prints "frame DIALOG DPI
// outer W x H client W x H caption C" with the height of the system's caption for the window at the DPI.
void CheckFrame(toolkit::Form& form, dialog::PixelSize (*clientAt)(int dpi), const std::string& what) {
  const int dpi = form.dpi();
  const std::string at = what + " at " + std::to_string(dpi);
  RECT outer{};
  GetWindowRect(form.hwnd(), &outer);
  const SIZE client = ClientOf(form.hwnd());
  const dialog::PixelSize expected = clientAt(dpi);
  using MetricsForDpi = int(WINAPI*)(int, UINT);
  auto metricsForDpi = reinterpret_cast<MetricsForDpi>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
  // A tool window (the look dialog, which stays out of the task bar) has the small caption.
  const int metric = (GetWindowLongPtrW(form.hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION;
  const int caption = metricsForDpi ? metricsForDpi(metric, static_cast<UINT>(dpi)) : GetSystemMetrics(metric);
  std::printf("frame %s %d outer %ld x %ld client %ld x %ld caption %d\n", what.c_str(), dpi, outer.right - outer.left,
              outer.bottom - outer.top, client.cx, client.cy, caption);
  Check(client.cx == expected.width && client.cy == expected.height,
        at + ": the client area " + std::to_string(expected.width) + " x " + std::to_string(expected.height) +
            ", is " + std::to_string(client.cx) + " x " + std::to_string(client.cy));
  const int margin = dialog::DesignToPixels(dialog::kDialogMargin, dpi);
  int shown = 0, right = 0, bottom = 0;
  std::vector<HWND> walk = {form.hwnd()};
  while (!walk.empty()) {
    HWND parent = walk.back();
    walk.pop_back();
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if ((GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) == 0) continue;
      walk.push_back(child);
      const RECT r = InClient(child, form.hwnd());
      ++shown;
      right = std::max<int>(right, r.right);
      bottom = std::max<int>(bottom, r.bottom);
      wchar_t name[64] = L"";
      GetClassNameW(child, name, 64);
      char narrow[64] = "";
      WideCharToMultiByte(CP_UTF8, 0, name, -1, narrow, sizeof narrow, nullptr, nullptr);
      Check(r.left >= margin && r.top >= margin && r.right <= client.cx - margin && r.bottom <= client.cy - margin,
            at + ": " + narrow + " " + Text(r) + " inside the client area with its margin of " + std::to_string(margin));
    }
  }
  Check(shown > 0, at + ": shows controls");
  Check(client.cx - right == margin && client.cy - bottom == margin,
        at + ": as wide a margin right and below as on the left, is " + std::to_string(client.cx - right) + " and " +
            std::to_string(client.cy - bottom));
}

// Asked its size at another DPI before a move (WM_GETDPISCALEDSIZE, which Windows 10 1703 sends and Wine
// does not), the form names its client area at that DPI with a frame around it that holds the caption there.
void CheckScaledSizeAnswers(toolkit::Form& form, dialog::PixelSize (*clientAt)(int dpi), const std::string& what) {
  constexpr UINT kGetDpiScaledSize = 0x02E4;
  using MetricsForDpi = int(WINAPI*)(int, UINT);
  auto metricsForDpi = reinterpret_cast<MetricsForDpi>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
  const int metric = (GetWindowLongPtrW(form.hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION;
  for (int dpi : {96, 120, 144, 192}) {
    SIZE size{};
    const LRESULT answered = SendMessageW(form.hwnd(), kGetDpiScaledSize, static_cast<WPARAM>(dpi),
                                          reinterpret_cast<LPARAM>(&size));
    const dialog::PixelSize client = clientAt(dpi);
    const int caption = metricsForDpi ? metricsForDpi(metric, static_cast<UINT>(dpi)) : 0;
    const std::string at = what + " asked at " + std::to_string(dpi);
    Check(answered == TRUE, at + ": answers its size");
    Check(size.cx > client.width && size.cy - client.height >= caption,
          at + ": " + std::to_string(size.cx) + " x " + std::to_string(size.cy) + " holds a client area of " +
              std::to_string(client.width) + " x " + std::to_string(client.height) + " and a caption of " +
              std::to_string(caption));
  }
}

// One loaded dialog's frame at the DPI it loaded at, then after WM_DPICHANGED to each of 96, 144 and 192.
void CheckFramesAtEachDpi(toolkit::Form& form, dialog::PixelSize (*clientAt)(int dpi), const std::string& what) {
  int from = form.dpi();
  CheckFrame(form, clientAt, what);
  CheckScaledSizeAnswers(form, clientAt, what);
  for (int dpi : {96, 144, 192}) {
    if (dpi == from) continue;
    MoveToDpi(form, from, dpi, what + " to " + std::to_string(dpi), clientAt);
    from = dpi;
    CheckFrame(form, clientAt, what);
  }
}

// Both dialogs as they load at the system's DPI, then moved by WM_DPICHANGED to each of 96, 144 and 192.
void CheckFrames(const texts::ShellTexts& texts, const char* name) {
  shell::MusicSettings settings;
  common::SettingsPlaces places{"C:\\nowhere\\Tobrelle.ini", ""};
  common::Win32SettingsFolders folders;
  {
    dialog::SettingsDialog settingsDialog({settings, places, folders, common::kDefaultLook, texts});
    const std::string what = std::string("settings-") + name;
    if (!settingsDialog.Load()) return Check(false, what + ": loads");
    CheckFramesAtEachDpi(settingsDialog, SettingsClientAt, what);
    settingsDialog.Unload();
  }
  dialog::LookDialog lookDialog({common::kDefaultLook, texts});
  const std::string what = std::string("look-") + name;
  if (!lookDialog.Load()) return Check(false, what + ": loads");
  CheckFramesAtEachDpi(lookDialog, LookClientAt, what);
  lookDialog.Unload();
  Pump();
}

}  // namespace

// With "frames": only the dialogs' client areas and frames (CheckFrames), at the DPI the prefix gives.
int main(int argc, char** argv) {
  const bool framesOnly = argc > 1 && std::string(argv[1]) == "frames";
  for (auto [language, name] : {std::pair{texts::TextLanguage::Japanese, "Japanese"},
                                std::pair{texts::TextLanguage::English, "English"}}) {
    const texts::ShellTexts texts(language);
    if (framesOnly) {
      CheckFrames(texts, name);
      continue;
    }
    CheckSettingsDialog(texts, name);
    CheckLookDialog(texts, name);
  }
  return tobrelle::checks::Finish();
}
