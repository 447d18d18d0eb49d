#pragma once
// The platform's own track bar (a slider): a whole number between two ends, moved with the mouse or with
// the arrow, Page and Home/End keys. Every move, by any means, calls onChange with the new position.
//
// Its ticks stand out from the picture behind them (black or white, whichever contrasts the more): the
// platform draws them where it puts them, in a grey of its own that can vanish into a background of the
// same lightness, and they are redrawn over that picture in the colour chosen for it.
//
// Screen readers read it as a slider named by the label drawn beside it, whose value is what that label's
// neighbour shows (valueText: "x1.00", not the position 3 the platform would say), and whose access key is
// the label's. The platform's own object would look for a label window before it, and would say the bare
// position.

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "shell/toolkit/win32/accessible.h"

namespace tobrelle::toolkit {

class TrackBar : private AccessibleDescriber {
 public:
  TrackBar() = default;
  ~TrackBar();
  TrackBar(const TrackBar&) = delete;
  TrackBar& operator=(const TrackBar&) = delete;

  // Pixels in the parent's client area; the parent must be a toolkit container (it passes the moves on).
  // `label` is the text of the label beside it, access mark and all ("&Veils").
  bool Create(HWND parent, int x, int y, int width, int height, const std::wstring& label, int low, int high);
  HWND hwnd() const { return hwnd_; }
  // Pixels in the parent's client area.
  void Move(int x, int y, int width, int height);

  void SetPosition(int position);
  int Position() const;

  std::function<void(int position)> onChange;
  // What a position reads as; without it, the position's number.
  std::function<std::wstring(int position)> valueText;

  // The track bar behind a window that notified its parent; null for any other window.
  static TrackBar* FromHandle(HWND hwnd);
  // The parent heard of a move.
  void OnMoved();
  // The parent heard that the bar is being drawn (NM_CUSTOMDRAW); `behind` holds the parent's picture in
  // its client coordinates, which the bar stands on.
  LRESULT OnCustomDraw(const NMCUSTOMDRAW& draw, HDC behind);

 private:
  AccessibleFacts Describe() override;
  void RedrawTicks(HDC dc, HDC behind) const;

  HWND hwnd_ = nullptr;
  int last_ = 0;
  std::wstring label_;
};

}  // namespace tobrelle::toolkit
