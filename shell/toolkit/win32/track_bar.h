#pragma once
// The platform's own track bar (a slider): a whole number between two ends, moved with the mouse or with
// the arrow, Page and Home/End keys, and read by screen readers as the control it is. Its window text is
// its accessible name. Every move, by any means, calls onChange with the new position.

#include <windows.h>

#include <functional>
#include <string>

namespace tobrelle::toolkit {

class TrackBar {
 public:
  TrackBar() = default;
  ~TrackBar();
  TrackBar(const TrackBar&) = delete;
  TrackBar& operator=(const TrackBar&) = delete;

  // Pixels in the parent's client area; the parent must be a toolkit container (it passes the moves on).
  bool Create(HWND parent, int x, int y, int width, int height, const std::wstring& name, int low, int high);
  HWND hwnd() const { return hwnd_; }

  void SetPosition(int position);
  int Position() const;

  std::function<void(int position)> onChange;

  // The track bar behind a window that notified its parent; null for any other window.
  static TrackBar* FromHandle(HWND hwnd);
  // The parent heard of a move.
  void OnMoved();

 private:
  HWND hwnd_ = nullptr;
  int last_ = 0;
};

}  // namespace tobrelle::toolkit
