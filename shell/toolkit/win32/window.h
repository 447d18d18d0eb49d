#pragma once
// One C++ object per window: the static window procedure stores `this` at WM_NCCREATE and forwards every
// message to the object's HandleMessage. Windows only translate messages; what happens is decided by the
// rule objects they hand events to.

#include <windows.h>

#include <string>

namespace tobrelle::toolkit {

struct WindowSpec {
  const wchar_t* className = L"Tobrelle.Window";
  std::wstring title;
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  HWND parent = nullptr;
  HBRUSH background = nullptr;  // class background; null leaves all painting to the window
  HCURSOR cursor = nullptr;     // null: the arrow
  UINT classStyle = 0;          // CS_* bits of the class, when this spec registers it
};

// A child window of `parent` at (x, y), width x height pixels of the parent's client area.
inline WindowSpec ChildWindowSpec(const wchar_t* className, DWORD style, HWND parent, int x, int y, int width,
                                  int height) {
  WindowSpec spec;
  spec.className = className;
  spec.style = WS_CHILD | style;
  spec.x = x;
  spec.y = y;
  spec.width = width;
  spec.height = height;
  spec.parent = parent;
  return spec;
}

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND hwnd() const { return hwnd_; }
  bool alive() const { return hwnd_ != nullptr; }

  // The Window that owns hwnd, if it is one of this program's toolkit windows.
  static Window* FromHandle(HWND hwnd);

 protected:
  // Registers the class once per process (same procedure for every class) and creates the window.
  bool CreateWindowFromSpec(const WindowSpec& spec);
  void DestroyOwnWindow();

  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

HINSTANCE ProgramInstance();

}  // namespace tobrelle::toolkit
