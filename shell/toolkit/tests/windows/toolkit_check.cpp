// Checks the toolkit's Win32 part on a real window system: twips from the screen's DPI, forms sized in
// twips, the persistent surface surviving repaints, windowless labels and outlines drawn over it, a
// transparent child showing its parent, window timers, the modal loop, the combo box, radio choices
// driven by the platform's dialog manager with their focus events, and code-page-932 conversion whatever
// the system's own code page.
//
// Prints one line per failed check and "N passed, M failed"; exits 1 on any failure.

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/toolkit/win32/choice_group.h"
#include "shell/toolkit/win32/combo_box.h"
#include "shell/toolkit/win32/container.h"
#include "shell/toolkit/win32/elements.h"
#include "shell/toolkit/win32/form.h"
#include "shell/toolkit/win32/message_box.h"
#include "shell/toolkit/win32/screen.h"
#include "shell/toolkit/win32/tool_tip.h"
#include "shell/toolkit/win32/user_control.h"
#include "shell/toolkit/tests/windows/check_count.h"

using namespace tobrelle::toolkit;

namespace {

using tobrelle::checks::Check;

// What the window shows on screen at a client point, read back through a real paint.
COLORREF Shown(HWND hwnd, int x, int y) {
  // RDW_UPDATENOW makes the paint happen before the call returns, children included, so the pixel
  // read next is a fresh one and not what an earlier check left on the screen.
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HDC dc = GetDC(hwnd);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return c;
}

// The window's own composition (surface, then windowless controls), as WM_PRINTCLIENT draws it.
COLORREF Composed(HWND hwnd, int x, int y, int w, int h) {
  // The bitmap is made from the screen's DC, not from the new memory DC: that one starts with a
  // monochrome bitmap, and one compatible with it would lose the colours. The size w x h must
  // cover (x, y), or GetPixel answers CLR_INVALID.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // SendMessageW returns once the window has drawn, so the pixel can be read at once. Nothing
  // passes through the screen, so a window lying on top cannot change the result.
  SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  const COLORREF c = GetPixel(dc, x, y);
  // The bitmap has to leave the DC before it is deleted; GDI does not delete one that is still
  // selected.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return c;
}

// A bare control at (200, 10), 40 x 40, clear of the line at y 5, the label from (20, 30) and the
// outline from (100, 60), so its parent's picture behind it is plain back colour.
class TransparentChild : public UserControl {
 public:
  bool Make(HWND parent) { return CreateControl(parent, L"Tobrelle.CheckChild", 200, 10, 40, 40, false); }
};

// A form that closes itself on its timer's third tick. The timer is declared after the two fields,
// so they are initialised before it and outlive it.
class ModalForm : public Form {
 public:
  int ticks = 0;
  bool unloaded = false;
  WindowTimer timer{*this, 30, true, [this] {
                      if (++ticks == 3) Unload();
                    }};

 protected:
  void OnUnload() override { unloaded = true; }
};

// A twip is 1/1440 inch, so 96 DPI gives 1440 / 96 = 15. At another DPI the first check passes by
// its first half, and the width check still compares both conversions.
void CheckTwips() {
  const TwipsPerPixel tpp = ScreenTwipsPerPixel();
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  Check(dpi != 96 || (tpp.x == 15.0 && tpp.y == 15.0), "15 twips per pixel at 96 DPI");
  Check(ScreenWidthTwips() == PixelsToTwips(GetSystemMetrics(SM_CXSCREEN), tpp.x), "screen width in twips");
}

// One form serves the whole function, and what earlier steps draw stays on it. A new control or
// sample point must therefore keep clear of the places that other checks read.
void CheckFormAndSurface() {
  Form form;
  FormStyle style;
  style.className = L"Tobrelle.ToolkitCheck";
  style.caption = L"Tobrelle toolkit check";
  style.backColour = RGB(192, 192, 192);
  Check(form.Create(style, 1500, 1500, 7185, 3780), "form created");
  RECT r{};
  GetWindowRect(form.hwnd(), &r);
  // The expected pixels suppose 15 twips per pixel: 7185 / 15 = 479, 3780 / 15 = 252, and the
  // position 1500 / 15 = 100. The size is that of the whole window, frame and caption included.
  Check(r.right - r.left == 479 && r.bottom - r.top == 252,
        "7185 x 3780 twips is 479 x 252 pixels outside: " + std::to_string(r.right - r.left) + " x " +
            std::to_string(r.bottom - r.top));
  Check(r.left == 100 && r.top == 100, "placed at 1500 twips");
  Check(form.WidthTwips() == 7185 && form.HeightTwips() == 3780, "size read back in twips");
  const LONG styleBits = GetWindowLongW(form.hwnd(), GWL_STYLE);
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so it is compared with the full mask; a
  // plain & would also accept a window that has just one of them.
  Check((styleBits & WS_CAPTION) == WS_CAPTION && (styleBits & WS_SYSMENU) && !(styleBits & WS_THICKFRAME) &&
            !(styleBits & WS_MINIMIZEBOX) && !(styleBits & WS_MAXIMIZEBOX),
        "fixed single border with a close box only");
  form.Show();

  // What is drawn on the surface stays through any repaint.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 30));
  HGDIOBJ old = SelectObject(form.surface().dc(), pen);
  MoveToEx(form.surface().dc(), 0, 5, nullptr);
  // LineTo leaves out its end point, so the line covers x 0 to 399 at y 5, and the sample at (50,
  // 5) lies on it.
  LineTo(form.surface().dc(), 400, 5);
  SelectObject(form.surface().dc(), old);
  DeleteObject(pen);
  form.Refresh();
  Check(Shown(form.hwnd(), 50, 5) == RGB(0, 0, 30), "a line drawn on the surface shows");
  // The TRUE asks for the background to be erased as well, so a line that had been drawn on the
  // window and not on the surface would be lost here.
  InvalidateRect(form.hwnd(), nullptr, TRUE);
  UpdateWindow(form.hwnd());
  Check(Shown(form.hwnd(), 50, 5) == RGB(0, 0, 30), "and survives a repaint");
  Check(Composed(form.hwnd(), 50, 20, 473, 227) == RGB(192, 192, 192), "the back colour elsewhere");

  // Windowless controls over the surface.
  Label label;
  label.SetText(L"\u7121\u3057");  // "無し"
  label.SetFont(DialogFont());
  label.SetColour(RGB(255, 0, 0));
  label.Move(20, 30, 60, 13);
  form.Add(label);
  bool red = false;
  // Which pixels the glyphs cover depends on the font, so the label's whole 60 x 13 area is
  // searched for one of pure red. Every probe composes the window anew, up to 780 times when there
  // is none; the flag in both conditions stops at the first hit.
  for (int y = 30; y < 43 && !red; ++y)
    for (int x = 20; x < 80 && !red; ++x) red = Composed(form.hwnd(), x, y, 473, 227) == RGB(255, 0, 0);
  Check(red, "a label's text is drawn over the surface");
  // (79, 42) is the last pixel inside the label, 20 + 60 - 1 and 30 + 13 - 1, a corner that the
  // short text at the left does not reach.
  Check(Composed(form.hwnd(), 79, 42, 473, 227) == RGB(192, 192, 192), "its background is transparent");
  label.AutoSize();
  Check(label.bounds().right - label.bounds().left > 10 && label.bounds().bottom - label.bounds().top >= 10,
        "a label sized to its text");
  // The top byte here is 0x12, where an RGB value has 0x00 and a system colour 0x80.
  Check(!label.SetColour(0x12345678), "a colour that is neither RGB nor a system colour is refused");

  RectangleOutline outline;
  outline.Move(100, 60, 113, 21);
  form.Add(outline);
  // The outline spans x 100 to 212 and y 60 to 80: (100, 70) is on its left edge and (150, 70)
  // well inside. No colour was set, so black is the default border.
  Check(Composed(form.hwnd(), 100, 70, 473, 227) == RGB(0, 0, 0), "an outline's border");
  Check(Composed(form.hwnd(), 150, 70, 473, 227) == RGB(192, 192, 192), "an outline's inside is transparent");
  outline.SetVisible(false);
  Check(Composed(form.hwnd(), 100, 70, 473, 227) == RGB(192, 192, 192), "a hidden outline draws nothing");

  // A transparent child shows its parent's picture.
  TransparentChild child;
  Check(child.Make(form.hwnd()), "child control created");
  child.SetBackColour(RGB(0, 255, 0));
  Check(Composed(child.hwnd(), 5, 5, 40, 40) == RGB(0, 255, 0), "an opaque child shows its own surface");
  child.SetOpaque(false);
  // The child's (5, 5) is (205, 15) in the form, where the form shows its back colour.
  Check(Composed(child.hwnd(), 5, 5, 40, 40) == RGB(192, 192, 192), "a transparent child shows its parent");
  Check(Composed(child.hwnd(), 5, 0, 40, 40) != RGB(0, 255, 0), "including what is drawn there");

  // The combo box.
  Panel panel;
  Check(panel.Create(form.hwnd(), 12, 100, 200, 60, RGB(224, 224, 224)), "panel created");
  ComboBox combo;
  Check(combo.Create(panel.hwnd(), 92, 10, 41, 20), "combo box created");
  combo.SetFont(DialogFont());
  combo.AddItem(L"");
  // The empty item comes first, so item i reads as the number i and the count is 30 + 1.
  for (int i = 1; i <= 30; ++i) combo.AddItem(std::to_wstring(i));
  combo.SetText(L"5");
  Check(combo.ItemCount() == 31 && combo.Item(0).empty() && combo.Item(30) == L"30", "31 items");
  Check(combo.Text() == L"5", "the editable text");
  combo.SetEnabled(false);
  Check(!combo.Enabled(), "disabled");
  // The form is unloaded while its controls still exist; as later locals they are destroyed before
  // the form object when the function ends.
  form.Unload();
  Check(!form.alive(), "unloaded");
}

void CheckTimersAndModalLoop() {
  ModalForm form;
  FormStyle style;
  style.className = L"Tobrelle.ToolkitModal";
  style.caption = L"Tobrelle modal check";
  Check(form.Create(style, 0, 0, 3000, 2000), "modal form created");
  // The difference of two DWORD tick counts stays right even when the counter wraps between them.
  const DWORD start = GetTickCount();
  form.ShowModal();
  const DWORD took = GetTickCount() - start;
  Check(form.unloaded && !form.alive(), "an unload from a timer ends the modal loop");
  Check(form.ticks == 3, "three ticks of a 30 ms timer");
  // Three ticks of 30 ms are nominally 90 ms. The lower bound of 60 leaves room for the coarse
  // steps of GetTickCount, the upper one for a slow machine.
  Check(took >= 60 && took < 5000, "and they took their time: " + std::to_string(took) + " ms");

  // A WM_QUIT during the modal loop ends it and is kept for the outer loop.
  ModalForm quitting;
  // With its timer off this form cannot unload itself, so ShowModal can return here because of the
  // WM_QUIT alone.
  quitting.timer.SetEnabled(false);
  Check(quitting.Create(style, 0, 0, 3000, 2000), "second modal form created");
  PostQuitMessage(7);
  quitting.ShowModal();
  MSG msg;
  // Taking the message out also matters for what follows: a WM_QUIT left in the queue would reach
  // the next message loop on this thread.
  Check(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && msg.wParam == 7, "WM_QUIT passed on");
}

// Focus events raised in this process, as a screen reader's hook receives them.
std::vector<HWND> focusEvents;

// Keeps events about a window's client object as a whole, the pair that NotifyFocusChanged raises,
// and drops those about carets, items and other parts.
void CALLBACK RecordFocus(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (object == OBJID_CLIENT && child == CHILDID_SELF) focusEvents.push_back(window);
}

// A key as the message loop hands it to the dialog manager.
bool DialogKey(HWND dialog, UINT key) {
  // The message is built by hand and goes straight to IsDialogMessageW without passing through the
  // queue. It is addressed to the focused window, from which the dialog manager works out the
  // move; the lParam of 1 is a repeat count of one.
  MSG msg{GetFocus(), WM_KEYDOWN, key, 1, 0, {0, 0}};
  return IsDialogMessageW(dialog, &msg) != FALSE;
}

// Plays a container with three choices, valued 10, 11 and 12, and drives them by keys. The steps
// depend on each other: each key starts from the focus that the one before it left.
void CheckChoiceGroup() {
  Form form;
  FormStyle style;
  style.className = L"Tobrelle.ToolkitChoices";
  style.caption = L"Tobrelle choice check";
  style.dialog = true;
  Check(form.Create(style, 1500, 1500, 7185, 3780), "dialog form created");
  Panel panel;
  Check(panel.Create(form.hwnd(), 12, 16, 300, 120, RGB(224, 224, 224)), "panel created");
  Picture marks[3];
  Label labels[3];
  // The letter after each ampersand is the access key, so Alt+N belongs to the second choice.
  const wchar_t* texts[3] = {L"&CD", L"&No music", L"&File"};
  std::vector<ChoiceSpec> specs;
  for (int i = 0; i < 3; ++i) {
    marks[i].Move(20, 20 + 20 * i, 13, 13);
    labels[i].SetText(texts[i]);
    labels[i].SetShowsAccessKeys(true);
    labels[i].Move(36, 20 + 20 * i, 60, 13);
    panel.Add(marks[i]);
    panel.Add(labels[i]);
    // The values 10 to 12 differ from the indices 0 to 2, so a group that mixed up the two would
    // fail the checks below. Marks and labels go in by pointer and are declared before the group,
    // so they outlive it.
    specs.push_back({10 + i, &marks[i], &labels[i]});  // values of the container's own
  }
  ChoiceGroup group;
  Check(group.Create(panel, specs), "choices created");
  ComboBox after;  // the next control in reading order, a group of its own
  Check(after.Create(panel.hwnd(), 120, 20, 41, 20), "combo box after the choices");
  std::vector<int> chosen;
  // Records the value, then checks it as a container would. The list is still empty when the first
  // key is sent, which also shows that SetChecked and a plain SetFocus do not report a choice.
  group.onChoose = [&](int value) {
    chosen.push_back(value);
    group.SetChecked(value);
  };
  group.SetChecked(11);
  HWND cd = group.WindowOf(10), none = group.WindowOf(11), file = group.WindowOf(12);
  Check(group.TabStop() == none, "Tab enters the group at the checked choice");
  Check(SendMessageW(none, BM_GETCHECK, 0, 0) == BST_CHECKED && SendMessageW(cd, BM_GETCHECK, 0, 0) == BST_UNCHECKED,
        "the checked choice answers BM_GETCHECK");
  // No choice has the value -1, so this clears the group. Tab must still be able to enter it,
  // hence the first choice as the stop.
  group.SetChecked(-1);
  Check(group.TabStop() == cd, "with none checked, the first");
  group.SetChecked(11);

  // Set before the form shows and takes the focus, so that no event is missed. Out of context
  // means that the callback runs on this thread, when it next fetches messages.
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, RecordFocus,
                                       GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  Check(hook != nullptr, "focus events can be watched");
  form.Show();
  SetFocus(none);
  Check(GetFocus() == none, "a choice takes the focus");
  Check(DialogKey(form.hwnd(), VK_DOWN) && GetFocus() == file, "Down moves to the next choice");
  Check(chosen == std::vector<int>{12}, "and chooses it");
  // From 12 the focus must go round to 10 and not on to the combo box, which begins the next
  // group.
  Check(DialogKey(form.hwnd(), VK_DOWN) && GetFocus() == cd, "from the last, round to the first");
  Check(DialogKey(form.hwnd(), VK_UP) && GetFocus() == file, "Up goes back");
  Check(chosen == (std::vector<int>{12, 10, 12}), "each move chooses");
  // Bit 29 of the lParam says that Alt is held down, as it is in a WM_SYSCHAR from the keyboard.
  MSG alt{GetFocus(), WM_SYSCHAR, L'n', 1 << 29, 0, {0, 0}};
  Check(IsDialogMessageW(form.hwnd(), &alt) && GetFocus() == none && chosen.back() == 11,
        "Alt+N chooses \"&No music\" and moves the focus there");
  MSG pump;
  while (PeekMessageW(&pump, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&pump);
  // Looks for the two choices reached by the arrow keys. The pump above must run first, since it
  // is what delivers the queued events to RecordFocus.
  const bool announced = std::find(focusEvents.begin(), focusEvents.end(), file) != focusEvents.end() &&
                         std::find(focusEvents.begin(), focusEvents.end(), cd) != focusEvents.end();
  Check(announced, "each choice that took the focus announced it (" + std::to_string(focusEvents.size()) +
                       " focus events)");
  // A failed Check does not end the function, so the hook may be null here.
  if (hook) UnhookWinEvent(hook);
  form.Unload();
}

// A long music path on one line in its box: the middle left out, the drive and the file name whole, the
// line centred between the box's top and bottom; the whole path in a tooltip over it.
void CheckPathLabel() {
  Form form;
  FormStyle style;
  style.className = L"Tobrelle.ToolkitCheck";
  style.caption = L"Tobrelle path check";
  Check(form.Create(style, 1500, 1500, 7185, 3780), "form created");
  form.Show();
  Label path;
  path.SetFont(DialogFont());
  path.SetColour(RGB(0, 0, 0));
  path.SetBorder(true);
  path.SetElidesPathMiddle(true);
  path.Move(68, 116, 357, 33);  // the settings dialog's box at 96 DPI
  form.Add(path);
  const std::wstring fileName = L"\\\u66F2 final take.mp3";  // "\曲 final take.mp3"
  const std::wstring whole = L"C:\\Users\\Someone With A Long Name\\Music\\Collected Recordings of Many Years"
                             L"\\Second Disc of the Collection\\Another Folder Within It\\And One More" + fileName;
  path.SetText(whole);
  const std::wstring shown = path.ShownText();
  Check(path.text() == whole, "the label keeps the whole path");
  Check(shown != whole && shown.find(L"...") != std::wstring::npos, "a long path drawn with its middle left out");
  Check(shown.rfind(L"C:\\", 0) == 0, "the drive stays: " + std::to_string(shown.size()) + " characters shown");
  Check(shown.size() > fileName.size() && shown.compare(shown.size() - fileName.size(), fileName.size(), fileName) == 0,
        "the file name stays whole");
  const Font font(DialogFont());
  HDC screen = GetDC(nullptr);
  HGDIOBJ oldFont = SelectObject(screen, font.handle());
  SIZE extent{};
  GetTextExtentPoint32W(screen, shown.c_str(), static_cast<int>(shown.size()), &extent);
  SelectObject(screen, oldFont);
  ReleaseDC(nullptr, screen);
  Check(extent.cx <= 357 - 4, "what is drawn fits inside the border: " + std::to_string(extent.cx) + " pixels");
  // The ink on one line, as far from the box's top as from its bottom (within a pixel or two of the font's
  // own ascent and descent).
  int first = -1, last = -1;
  for (int y = 118; y < 147; ++y) {
    for (int x = 72; x < 420; ++x) {
      if (Composed(form.hwnd(), x, y, 473, 227) == RGB(0, 0, 0)) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  Check(first >= 0 && last - first < 16, "one line of ink: rows " + std::to_string(first) + " to " + std::to_string(last));
  const int above = first - 118, below = 146 - last;
  Check(std::abs(above - below) <= 3, "centred in the box: " + std::to_string(above) + " above, " +
                                         std::to_string(below) + " below");
  path.SetText(L"C:\\Music\\a.mp3");
  Check(path.ShownText() == L"C:\\Music\\a.mp3", "a short path is drawn whole");
  path.SetText(whole);

  ToolTip tip;
  Check(tip.Create(form, path, [&] { return path.text(); }), "tooltip made");
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = form.hwnd();
  tool.uId = 1;
  Check(SendMessageW(tip.hwnd(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)) != 0 &&
            EqualRect(&tool.rect, &path.bounds()),
        "the tip stands over the label");
  path.Move(68, 140, 357, 33);
  Check(SendMessageW(tip.hwnd(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)) != 0 &&
            EqualRect(&tool.rect, &path.bounds()),
        "and follows it when it moves");
  // What the tooltip asks its tool's window for when it is about to show.
  NMTTDISPINFOW ask{};
  ask.hdr.hwndFrom = tip.hwnd();
  ask.hdr.idFrom = 1;
  ask.hdr.code = TTN_GETDISPINFOW;
  SendMessageW(form.hwnd(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&ask));
  Check(ask.lpszText && std::wstring(ask.lpszText) == whole, "the tip shows the whole path");
  form.Unload();
}

void CheckCp932() {
  // "Tobrelle.dll が" in code page 932 and back, whatever the system's code page is.
  const std::string bytes = "Tobrelle.dll \x82\xaa";
  // The 13 ASCII characters take one byte each and the kana two, 82 AA: 15 bytes become 14 UTF-16
  // units.
  Check(WideFromCp932(bytes) == L"Tobrelle.dll \u304C", "code page 932 to UTF-16");
  Check(Cp932FromWide(L"\u8A2D\u5B9A") == "\x90\xdd\x92\xe8", "UTF-16 to code page 932");  // "設定"
}

}  // namespace

int main() {
  std::printf("ANSI code page %u\n", GetACP());
  CheckTwips();
  CheckFormAndSurface();
  CheckTimersAndModalLoop();
  CheckChoiceGroup();
  CheckPathLabel();
  CheckCp932();
  return tobrelle::checks::Finish();
}
