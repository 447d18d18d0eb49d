#pragma once
// The platform's tooltip over a windowless element of a container: while the pointer rests on the element,
// a tip shows what `text` gives at that moment (the whole of a path the element shows shortened, say).
// The tip follows the element wherever the container's layout moves it.
//
//   toolkit::ToolTip tip;
//   tip.Create(panel, pathLabel, [&] { return pathLabel.text(); });

#include <windows.h>

#include <functional>
#include <string>

namespace tobrelle::toolkit {

class Container;
class Element;

class ToolTip {
 public:
  ToolTip() = default;
  ~ToolTip();
  ToolTip(const ToolTip&) = delete;
  ToolTip& operator=(const ToolTip&) = delete;

  bool Create(Container& container, const Element& area, std::function<std::wstring()> text);
  HWND hwnd() const { return hwnd_; }

  // The tooltip behind a window that notified its container; null for any other window.
  static ToolTip* FromHandle(HWND hwnd);
  // The container heard from the tooltip (WM_NOTIFY): the text it asks for, when it asks.
  LRESULT OnNotify(NMHDR* header);
  // The container's picture changed: the tip's area follows the element's place.
  void Follow();

 private:
  Container* container_ = nullptr;
  const Element* area_ = nullptr;
  std::function<std::wstring()> text_;
  std::wstring shown_;  // what the tip shows while it is up
  RECT placed_{0, 0, 0, 0};
  HWND hwnd_ = nullptr;
};

}  // namespace tobrelle::toolkit
