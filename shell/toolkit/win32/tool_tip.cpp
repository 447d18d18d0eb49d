/*
 * Lays a platform tooltip over one element's rectangle in a container. Create makes the popup,
 * registers a single tool for that rectangle and enrols the object with the container. The text is
 * not stored in the control: the popup asks for it by notification, FromHandle finds the object
 * through a window property, and OnNotify supplies the current text. Follow moves the rectangle
 * when the element has moved. Container and element are held by plain pointer, so both must
 * outlive the tip.
 */
#include "shell/toolkit/win32/tool_tip.h"

#include <commctrl.h>

#include "shell/toolkit/win32/container.h"
#include "shell/toolkit/win32/window.h"

namespace tobrelle::toolkit {
namespace {

constexpr wchar_t kObjectProperty[] = L"Tobrelle.ToolTip";
constexpr UINT_PTR kToolId = 1;

bool RegisterToolTipClass() {
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  return InitCommonControlsEx(&controls) != FALSE;
}

TTTOOLINFOW ToolOf(HWND container, const RECT& area) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_SUBCLASS;  // the tooltip watches the container's pointer messages itself
  tool.hwnd = container;
  tool.uId = kToolId;
  tool.rect = area;
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  return tool;
}

}  // namespace

ToolTip::~ToolTip() {
  if (hwnd_ && IsWindow(hwnd_)) {
    RemovePropW(hwnd_, kObjectProperty);
    DestroyWindow(hwnd_);
  }
  if (container_) container_->RemoveToolTip(*this);
}

bool ToolTip::Create(Container& container, const Element& area, std::function<std::wstring()> text) {
  static const bool registered = RegisterToolTipClass();
  if (!registered || !container.hwnd()) return false;
  text_ = std::move(text);
  area_ = &area;
  hwnd_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, container.hwnd(), nullptr,
                          ProgramInstance(), nullptr);
  if (!hwnd_) return false;
  SetPropW(hwnd_, kObjectProperty, this);
  placed_ = area.bounds();
  TTTOOLINFOW tool = ToolOf(container.hwnd(), placed_);
  if (!SendMessageW(hwnd_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) return false;
  // A long path is shown whole: wrapped at the width of the screen rather than cut at the tip's edge.
  SendMessageW(hwnd_, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN));
  // Set only once the tool is in place: after a failed Create the destructor still destroys the
  // popup, but does not ask the container to remove a tip it never got.
  container_ = &container;
  container.AddToolTip(*this);
  return true;
}

ToolTip* ToolTip::FromHandle(HWND hwnd) {
  return hwnd ? static_cast<ToolTip*>(GetPropW(hwnd, kObjectProperty)) : nullptr;
}

LRESULT ToolTip::OnNotify(NMHDR* header) {
  if (header->code == TTN_GETDISPINFOW) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    shown_ = text_ ? text_() : std::wstring();
    // The control reads through this pointer after the return, so the text lives in a member and
    // not in a local.
    info->lpszText = shown_.data();
  }
  return 0;
}

void ToolTip::Follow() {
  if (!hwnd_ || !container_ || EqualRect(&placed_, &area_->bounds())) return;
  placed_ = area_->bounds();
  TTTOOLINFOW tool = ToolOf(container_->hwnd(), placed_);
  SendMessageW(hwnd_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace tobrelle::toolkit
