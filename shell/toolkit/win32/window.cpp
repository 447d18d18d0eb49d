/*
 * Joins a C++ object to a platform window and routes the window's messages to the object's virtual
 * HandleMessage. The object's address travels through the creation call, is stored in the window's
 * user data at WM_NCCREATE and is removed at WM_NCDESTROY. hwnd_ is set and cleared at those same
 * two moments, so it is null whenever no window exists.
 */
#include "shell/toolkit/win32/window.h"

namespace tobrelle::toolkit {

namespace {
// Marks a window as one of ours, so FromHandle never reads another program's user data as a pointer.
constexpr wchar_t kOwnerProperty[] = L"Tobrelle.Window";
}  // namespace

HINSTANCE ProgramInstance() { return GetModuleHandleW(nullptr); }

Window::~Window() { DestroyOwnWindow(); }

Window* Window::FromHandle(HWND hwnd) {
  // The property is tested before the user data is read, and the process after it, because a
  // window of the same kind in another process holds an address that means nothing here.
  if (!hwnd || !GetPropW(hwnd, kOwnerProperty)) return nullptr;
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != GetCurrentProcessId()) return nullptr;
  return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

bool Window::CreateWindowFromSpec(const WindowSpec& spec) {
  WNDCLASSEXW wc{};
  // A class is registered at its first use. Later windows of the same className share that first
  // style, cursor and background, whatever their own spec says.
  if (!GetClassInfoExW(ProgramInstance(), spec.className, &wc)) {
    wc = {};
    wc.cbSize = sizeof wc;
    wc.style = spec.classStyle;  // no CS_DBLCLKS anywhere: a quick second click arrives as a plain button down
    wc.lpfnWndProc = &Window::Procedure;
    wc.hInstance = ProgramInstance();
    wc.hCursor = spec.cursor ? spec.cursor : LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = spec.background;
    wc.lpszClassName = spec.className;
    if (!RegisterClassExW(&wc)) return false;
  }
  HWND created = CreateWindowExW(spec.exStyle, spec.className, spec.title.c_str(), spec.style, spec.x, spec.y,
                                 spec.width, spec.height, spec.parent, nullptr, ProgramInstance(), this);
  // hwnd_ was already set by Procedure during the call, so the handle is only tested here.
  return created != nullptr;
}

void Window::DestroyOwnWindow() {
  // When this runs from ~Window the derived parts are gone, and the messages of destruction reach
  // only Window's own HandleMessage. A derived class that must handle them has to destroy the
  // window earlier.
  if (hwnd_) DestroyWindow(hwnd_);  // WM_NCDESTROY clears hwnd_
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultHandling(message, wParam, lParam);
}

LRESULT Window::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* self = nullptr;
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    self = static_cast<Window*>(cs->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    SetPropW(hwnd, kOwnerProperty, reinterpret_cast<HANDLE>(1));
  } else {
    self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  // A top-level window gets WM_GETMINMAXINFO before WM_NCCREATE, when no object is attached yet.
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The handler runs first because it still needs hwnd_. The object is used again afterwards, so
    // it must not be deleted while handling this message.
    const LRESULT result = self->HandleMessage(message, wParam, lParam);
    RemovePropW(hwnd, kOwnerProperty);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return result;
  }
  return self->HandleMessage(message, wParam, lParam);
}

}  // namespace tobrelle::toolkit
