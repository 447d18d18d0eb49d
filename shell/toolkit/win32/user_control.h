#pragma once
// A control of the shell's own making: a child window with a persistent surface, windowless parts and
// timers, that can take the keyboard focus, and that tells its container when one of its persisted
// properties no longer matches the stored set (onPropertyChanged, with the property's name).

#include <functional>
#include <string_view>

#include "shell/toolkit/win32/container.h"

namespace tobrelle::toolkit {

class UserControl : public Container {
 public:
  std::function<void(std::string_view property)> onPropertyChanged;

 protected:
  // Pixels in the parent's client area; a tab stop takes the focus by Tab and by a left-button press.
  bool CreateControl(HWND parent, const wchar_t* className, int x, int y, int width, int height, bool tabStop);
  void PropertyChanged(std::string_view name) const {
    if (onPropertyChanged) onPropertyChanged(name);
  }
};

}  // namespace tobrelle::toolkit
