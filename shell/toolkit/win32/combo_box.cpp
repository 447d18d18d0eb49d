/*
 * Wraps one COMBOBOX window and passes calls on to it, so that text, items and enabled state live
 * in the control and not here. Create comes first; before it the text, item and enabled calls do
 * nothing or return empty, zero or false. The box and its inner text field each have a describer,
 * and both read the same name, text and enabled state when asked.
 */
#include "shell/toolkit/win32/combo_box.h"

#include <oleacc.h>

#include "shell/toolkit/win32/window.h"

namespace tobrelle::toolkit {

ComboBox::~ComboBox() {
  // A destroyed parent takes this window with it, so the handle may already be dead here.
  if (hwnd_ && IsWindow(hwnd_)) {
    DestroyWindow(hwnd_);  // its describer goes with the window (DescribePlatformControl)
  }
}

void ComboBox::SetAccessibleName(const std::wstring& name) {
  accessibleName_ = name;
  DescribePlatformControl(hwnd_, this);
  COMBOBOXINFO parts{};
  // GetComboBoxInfo fails unless the size is set.
  parts.cbSize = sizeof parts;
  if (hwnd_ && GetComboBoxInfo(hwnd_, &parts)) DescribePlatformControl(parts.hwndItem, &field_);
}

AccessibleFacts ComboBox::FieldDescriber::Describe() {
  AccessibleFacts facts;
  facts.role = ROLE_SYSTEM_TEXT;
  facts.name = box_.accessibleName_;
  facts.value = box_.Text();
  facts.state = box_.Enabled() ? 0 : STATE_SYSTEM_UNAVAILABLE;
  return facts;
}

AccessibleFacts ComboBox::Describe() {
  AccessibleFacts facts;
  facts.role = ROLE_SYSTEM_COMBOBOX;
  facts.name = accessibleName_;
  facts.value = Text();
  facts.state = Enabled() ? 0 : STATE_SYSTEM_UNAVAILABLE;
  return facts;
}

// A group of its own: the arrow keys are the field's and the list's, never a move to a neighbour.
bool ComboBox::Create(HWND parent, int x, int y, int width, int height, int listHeight) {
  // The platform counts the open list in a drop-down box's height: a field of 24 with the default
  // list of 200 asks for 224.
  hwnd_ = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWN |
                          CBS_AUTOHSCROLL, x, y, width, height + listHeight, parent, nullptr, ProgramInstance(),
                          nullptr);
  return hwnd_ != nullptr;
}

bool ComboBox::SetFont(const FontSpec& spec, int dpi) {
  if (!font_.Set(spec, dpi)) return false;
  // The control uses the font without owning it, so font_ has to keep it alive.
  if (hwnd_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.handle()), TRUE);
  return true;
}

void ComboBox::Move(int x, int y, int width, int height, int listHeight) {
  if (hwnd_) MoveWindow(hwnd_, x, y, width, height + listHeight, TRUE);
}

void ComboBox::SetText(const std::wstring& text) {
  if (hwnd_) SetWindowTextW(hwnd_, text.c_str());
}

std::wstring ComboBox::Text() const {
  if (!hwnd_) return {};
  const int n = GetWindowTextLengthW(hwnd_);
  // One more for the terminating null: "abc" needs 4, and the resize to the 3 copied cuts it off.
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  const int got = GetWindowTextW(hwnd_, text.data(), n + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

void ComboBox::AddItem(const std::wstring& item) {
  if (hwnd_) SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

int ComboBox::ItemCount() const {
  return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0)) : 0;
}

std::wstring ComboBox::Item(int index) const {
  if (!hwnd_) return {};
  const LRESULT n = SendMessageW(hwnd_, CB_GETLBTEXTLEN, index, 0);
  if (n == CB_ERR) return {};
  // CB_GETLBTEXT takes no buffer size and writes the null too, so the room must come from the
  // length asked just before.
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  SendMessageW(hwnd_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(n));
  return text;
}

void ComboBox::SetEnabled(bool enabled) {
  if (hwnd_) EnableWindow(hwnd_, enabled ? TRUE : FALSE);
}

bool ComboBox::Enabled() const { return hwnd_ && IsWindowEnabled(hwnd_); }

}  // namespace tobrelle::toolkit
