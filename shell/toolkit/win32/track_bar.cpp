/*
 * Wraps the platform's horizontal slider, reports position changes once each, and repaints its
 * tick marks in a contrasting colour. Create stores the object in a window property, through which
 * FromHandle leads from a notifying window back to it. Moves then arrive at OnMoved, which
 * compares with last_, and drawing stages at OnCustomDraw, which lets the platform paint the ticks
 * and then has RedrawTicks recolour them against the parent's picture.
 */
#include "shell/toolkit/win32/track_bar.h"

#include <commctrl.h>
#include <oleacc.h>

#include <cstdint>
#include <vector>

#include "shell/toolkit/core/access_key.h"
#include "shell/toolkit/core/track_ticks.h"
#include "shell/toolkit/win32/window.h"

namespace tobrelle::toolkit {
namespace {

constexpr wchar_t kObjectProperty[] = L"Tobrelle.TrackBar";

bool RegisterTrackBarClass() {
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
  return InitCommonControlsEx(&controls) != FALSE;
}

// A 32-bit top-down picture of width x height pixels in a device context of its own.
class Pixels {
 public:
  Pixels(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, so at(x, y) can index rows downwards.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    if (bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  ~Pixels() {
    if (bitmap_) {
      // A bitmap cannot be deleted while selected into a device context, so the previous one goes
      // back first.
      SelectObject(dc_, old_);
      DeleteObject(bitmap_);
    }
    DeleteDC(dc_);
  }
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;

  bool ok() const { return bits_ != nullptr; }
  HDC dc() const { return dc_; }
  uint32_t& at(int x, int y) { return bits_[static_cast<size_t>(y) * width_ + x]; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  uint32_t* bits_ = nullptr;
};

// Splits a 32-bit bitmap pixel, which has red in the higher byte, unlike a COLORREF: 0x00FF8000
// gives 255, 128, 0. PixelOf is the inverse and leaves the top byte zero.
TickRgb RgbOf(uint32_t pixel) {
  return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
          static_cast<int>(pixel & 0xFF)};
}

uint32_t PixelOf(TickRgb c) {
  return (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | static_cast<uint32_t>(c.b);
}

}  // namespace

TrackBar::~TrackBar() {
  // The window may already have gone with its parent, so the handle is checked before it is used.
  if (hwnd_ && IsWindow(hwnd_)) {
    RemovePropW(hwnd_, kObjectProperty);
    DestroyWindow(hwnd_);  // its describer goes with the window (DescribePlatformControl)
  }
}

bool TrackBar::Create(HWND parent, int x, int y, int width, int height, const std::wstring& label, int low,
                      int high) {
  static const bool registered = RegisterTrackBarClass();
  if (!registered) return false;
  // Kept with its access marks, because Describe derives the keyboard shortcut from them; the
  // window text gets the label without them.
  label_ = label;
  // Its background is the parent's picture (the container answers WM_PRINTCLIENT with its surface).
  hwnd_ = CreateWindowExW(0, TRACKBAR_CLASSW, WithoutAccessMarks(label).c_str(),
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM |
                              TBS_TRANSPARENTBKGND,
                          x, y, width, height, parent, nullptr, ProgramInstance(), nullptr);
  if (!hwnd_) return false;
  SetPropW(hwnd_, kObjectProperty, this);
  DescribePlatformControl(hwnd_, this);
  SendMessageW(hwnd_, TBM_SETRANGEMIN, FALSE, low);
  SendMessageW(hwnd_, TBM_SETRANGEMAX, TRUE, high);
  SendMessageW(hwnd_, TBM_SETLINESIZE, 0, 1);
  // A page is about a tenth of the way, at least one step.
  const int page = (high - low) / 10;
  // Integer division gives 0 for a range shorter than ten, hence the floor: 0 to 50 pages by 5, 0
  // to 5 by 1.
  SendMessageW(hwnd_, TBM_SETPAGESIZE, 0, page > 0 ? page : 1);
  SendMessageW(hwnd_, TBM_SETTICFREQ, EvenTickStep(low, high), 0);
  last_ = Position();
  return true;
}

void TrackBar::Move(int x, int y, int width, int height) {
  if (hwnd_) MoveWindow(hwnd_, x, y, width, height, TRUE);
}

void TrackBar::SetPosition(int position) {
  if (!hwnd_) return;
  SendMessageW(hwnd_, TBM_SETPOS, TRUE, position);
  // Read back instead of copied, since the control clamps to its range: with ends 0 and 5, setting
  // 9 leaves last_ at 5. Updating it here also keeps OnMoved from reporting a position the program
  // set itself.
  last_ = Position();
}

int TrackBar::Position() const { return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, TBM_GETPOS, 0, 0)) : 0; }

TrackBar* TrackBar::FromHandle(HWND hwnd) {
  return hwnd ? static_cast<TrackBar*>(GetPropW(hwnd, kObjectProperty)) : nullptr;
}

AccessibleFacts TrackBar::Describe() {
  AccessibleFacts facts;
  facts.role = ROLE_SYSTEM_SLIDER;
  facts.name = WithoutAccessMarks(label_);
  const int position = Position();
  facts.value = valueText ? valueText(position) : std::to_wstring(position);
  facts.keyboardShortcut = AccessKeyShortcut(label_);
  return facts;
}

// Each stage is sent only if the one before asked for it: the whole bar's prepaint asks for the
// items, and the ticks' prepaint asks for a call after they are painted. With no parent picture
// the platform's own ticks stay.
LRESULT TrackBar::OnCustomDraw(const NMCUSTOMDRAW& draw, HDC behind) {
  switch (draw.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return draw.dwItemSpec == TBCD_TICS ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
    case CDDS_ITEMPOSTPAINT:
      if (draw.dwItemSpec == TBCD_TICS && behind) RedrawTicks(draw.hdc, behind);
      return CDRF_DODEFAULT;
    default: return CDRF_DODEFAULT;
  }
}

void TrackBar::RedrawTicks(HDC dc, HDC behind) const {
  // The ticks stand below the channel (TBS_BOTTOM), drawn before the thumb: there, whatever differs from
  // the parent's picture is a tick.
  RECT client{}, channel{};
  GetClientRect(hwnd_, &client);
  SendMessageW(hwnd_, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  // Only the strip under the channel is handled, so row 0 of both pictures is client row top: a
  // channel ending at 18 in a bar 30 high leaves 12 rows.
  const int top = channel.bottom, width = client.right, height = client.bottom - top;
  if (width <= 0 || height <= 0) return;
  Pixels drawn(width, height), parent(width, height);
  if (!drawn.ok() || !parent.ok()) return;
  POINT origin{0, top};
  // The parent's picture is in the parent's client coordinates: for a bar at (40, 100) and a top
  // of 18, copying starts at (40, 118).
  MapWindowPoints(hwnd_, GetParent(hwnd_), &origin, 1);
  BitBlt(drawn.dc(), 0, 0, width, height, dc, 0, top, SRCCOPY);
  BitBlt(parent.dc(), 0, 0, width, height, behind, origin.x, origin.y, SRCCOPY);
  std::vector<TickRgb> underTicks;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The top byte of these pixels carries no colour, so it is masked off; otherwise equal
      // colours could count as a tick.
      if ((drawn.at(x, y) & 0xFFFFFF) != (parent.at(x, y) & 0xFFFFFF)) underTicks.push_back(RgbOf(parent.at(x, y)));
    }
  }
  if (underTicks.empty()) return;
  // One colour serves all ticks and depends on every pixel under them, so a full pass collects
  // these before the second pass writes any.
  const uint32_t tick = PixelOf(TickColourOver(underTicks));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if ((drawn.at(x, y) & 0xFFFFFF) != (parent.at(x, y) & 0xFFFFFF)) drawn.at(x, y) = tick;
    }
  }
  BitBlt(dc, 0, top, width, height, drawn.dc(), 0, 0, SRCCOPY);
}

void TrackBar::OnMoved() {
  // A drag reports every step and its end again: only a new position is a change.
  const int position = Position();
  if (position == last_) return;
  // Stored before the callback, so that a SetPosition made inside onChange is not overwritten
  // afterwards.
  last_ = position;
  if (onChange) onChange(position);
}

}  // namespace tobrelle::toolkit
