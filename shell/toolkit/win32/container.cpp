/*
 * Runs a window that keeps its picture on a drawing surface and routes window messages to
 * windowless elements, timers, tooltips and child track bars. HandleMessage is the hub: painting
 * goes through ComposeTo, pointer messages through OnPointer, HitTest and Deliver, and others to
 * the virtual hooks or the base window. Changes to the picture end in Refresh, which marks the
 * cached backdrop brush stale and invalidates the window for a later WM_PAINT. Elements and timers
 * are held as raw pointers and take themselves off the lists in their destructors. Timers made
 * before the window exists start at WM_CREATE.
 */
#include "shell/toolkit/win32/container.h"

#include "shell/toolkit/win32/tool_tip.h"
#include "shell/toolkit/win32/track_bar.h"

#include <windowsx.h>

#include <algorithm>

namespace tobrelle::toolkit {

namespace {

// Alt is not among a mouse message's key flags, so it is read from the key state, where a negative
// value means held. Shift with Alt gives 1 | 4 = 5.
int ShiftState(WPARAM keys) {
  int shift = 0;
  if (keys & MK_SHIFT) shift |= 1;
  if (keys & MK_CONTROL) shift |= 2;
  if (GetKeyState(VK_MENU) < 0) shift |= 4;
  return shift;
}

// A bit mask in the button codes of PointerMessageOf: left and middle together give 1 | 4 = 5. A
// release message no longer carries the button just let go, so the last release yields 0, on which
// OnPointer ends the capture.
int ButtonsHeld(WPARAM keys) {
  int held = 0;
  if (keys & MK_LBUTTON) held |= 1;
  if (keys & MK_RBUTTON) held |= 2;
  if (keys & MK_MBUTTON) held |= 4;
  return held;
}

// The pointer message as the controls receive it: a press or a release names its button, a move the
// buttons held.
PointerMessage PointerMessageOf(UINT message, WPARAM keys) {
  switch (message) {
    case WM_LBUTTONDOWN: return {MouseAction::Down, 1};
    case WM_RBUTTONDOWN: return {MouseAction::Down, 2};
    case WM_MBUTTONDOWN: return {MouseAction::Down, 4};
    case WM_LBUTTONUP: return {MouseAction::Up, 1};
    case WM_RBUTTONUP: return {MouseAction::Up, 2};
    case WM_MBUTTONUP: return {MouseAction::Up, 4};
    default: return {MouseAction::Move, ButtonsHeld(keys)};
  }
}

}  // namespace

void Container::SetBackColour(COLORREF colour) {
  backColour_ = colour;
  Cls();
}

void Container::Cls() {
  surface_.Clear(backColour_);
  Refresh();
}

void Container::Refresh() {
  // Only a mark: the brush is rebuilt when a track bar next asks for its background, so many
  // changes in a row cost one copy.
  backdropStale_ = true;
  for (ToolTip* tip : tips_) tip->Follow();
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

// The container keeps the returned brush and deletes it itself, so callers must not. An empty
// surface gives null, and because backdrop_ then stays null the next call tries again.
HBRUSH Container::BackdropBrushFor(HDC dc, HWND control) {
  if (backdropStale_ || !backdrop_) {
    if (backdrop_) DeleteObject(backdrop_);
    backdrop_ = nullptr;
    backdropStale_ = false;
    if (surface_.empty()) return nullptr;
    // A copy: the surface's own bitmap stays selected into its device context.
    HBITMAP copy = CreateCompatibleBitmap(surface_.dc(), surface_.width(), surface_.height());
    HDC copyDc = CreateCompatibleDC(surface_.dc());
    HGDIOBJ old = SelectObject(copyDc, copy);
    BitBlt(copyDc, 0, 0, surface_.width(), surface_.height(), surface_.dc(), 0, 0, SRCCOPY);
    SelectObject(copyDc, old);
    DeleteDC(copyDc);
    backdrop_ = CreatePatternBrush(copy);
    DeleteObject(copy);  // the brush keeps a copy of its pattern
  }
  // The brush's origin at the container's corner, seen from the control's.
  POINT corner{0, 0};
  // For a control at (20, 30) in the container, the corner maps to (-20, -30), and the pattern
  // continues the picture around the control without a seam.
  MapWindowPoints(hwnd(), control, &corner, 1);
  SetBrushOrgEx(dc, corner.x, corner.y, nullptr);
  return backdrop_;
}

void Container::AddToolTip(ToolTip& tip) { tips_.push_back(&tip); }

void Container::RemoveToolTip(ToolTip& tip) { tips_.erase(std::remove(tips_.begin(), tips_.end(), &tip), tips_.end()); }

void Container::SetOpaque(bool opaque) {
  opaque_ = opaque;
  Refresh();
}

void Container::Add(Element& element) {
  // A second entry in the list would draw the element twice. An element belongs to one container
  // at a time, so it leaves its old one first.
  if (element.container_ == this) return;
  if (element.container_) element.container_->Remove(element);
  element.container_ = this;
  elements_.push_back(&element);
  Refresh();
}

void Container::Remove(Element& element) {
  elements_.erase(std::remove(elements_.begin(), elements_.end(), &element), elements_.end());
  // The element may be in its destructor, so a press in progress must forget it. The capture
  // itself stays, and with a null target the remaining moves and the release go to OnMouse.
  if (pressTarget_ == &element) pressTarget_ = nullptr;
  element.container_ = nullptr;
  Refresh();
}

int Container::ScaleWidth() const {
  RECT r{};
  if (hwnd()) GetClientRect(hwnd(), &r);
  return r.right - r.left;
}

int Container::ScaleHeight() const {
  RECT r{};
  if (hwnd()) GetClientRect(hwnd(), &r);
  return r.bottom - r.top;
}

void Container::MovePixels(int x, int y, int width, int height) {
  if (hwnd()) MoveWindow(hwnd(), x, y, width, height, TRUE);
}

RECT Container::RectInParent() const {
  RECT r{};
  if (!hwnd()) return r;
  GetWindowRect(hwnd(), &r);
  // GetParent also returns the owner of a popup, so WS_CHILD is checked before leaving screen
  // coordinates. The rectangle is converted as its two corner points.
  if (HWND parent = GetParent(hwnd()); parent && (GetWindowLongW(hwnd(), GWL_STYLE) & WS_CHILD)) {
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  }
  return r;
}

void Container::ComposeTo(HDC dc) {
  HWND parent = GetParent(hwnd());
  if (opaque_ || !parent) {
    if (!surface_.empty()) BitBlt(dc, 0, 0, surface_.width(), surface_.height(), surface_.dc(), 0, 0, SRCCOPY);
  } else {
    // Transparent: let the parent draw what lies beneath this window into the same picture.
    POINT origin{0, 0};
    MapWindowPoints(hwnd(), parent, &origin, 1);
    POINT old{};
    // For a window at (40, 10) in its parent the viewport moves by (-40, -10), so the parent's
    // pixel (40, 10) lands on (0, 0) here. The shift is relative and so adds up through nested
    // transparent windows; it is undone before the elements draw in this window's own coordinates.
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, &old);
    SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
  }
  for (const Element* e : elements_) {
    if (e->visible()) e->Draw(dc);
  }
}

// Walks backwards because ComposeTo draws in list order, which leaves the last added element on
// top. An element without a handler is passed over, and the pointer reaches what lies beneath it.
Element* Container::HitTest(POINT p) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    Element* e = *it;
    if (e->visible() && e->enabled() && e->onMouse) {
      const RECT area = e->pointerArea();
      if (PtInRect(&area, p)) return e;
    }
  }
  return nullptr;
}

void Container::Deliver(Element* target, MouseAction action, int button, WPARAM keys, POINT p) {
  MouseEvent event{action, button, ShiftState(keys), p.x, p.y};
  if (target) {
    // Elements get coordinates relative to their pointer area: x 42 over an area starting at 30
    // arrives as 12. During a capture they can be negative or lie beyond the area.
    const RECT area = target->pointerArea();
    event.x -= area.left;
    event.y -= area.top;
    target->onMouse(event);
  } else {
    OnMouse(event);
  }
}

void Container::OnPointer(const PointerMessage& m, WPARAM keys, POINT p) {
  switch (m.action) {
    case MouseAction::Down:
      if (m.button == 1 && takesFocusOnClick && GetFocus() != hwnd()) SetFocus(hwnd());
      // Only the first press picks a target. A right press while the left button is held goes to
      // whatever took the left one, wherever the pointer is by then.
      if (!capturing_) {
        pressTarget_ = HitTest(p);
        SetCapture(hwnd());
        capturing_ = true;
      }
      Deliver(pressTarget_, m.action, m.button, keys, p);
      break;
    case MouseAction::Move:
      Deliver(capturing_ ? pressTarget_ : HitTest(p), m.action, m.button, keys, p);
      break;
    case MouseAction::Up: {
      // Held in a local because pressTarget_ is cleared before Deliver runs, here and again by the
      // WM_CAPTURECHANGED that ReleaseCapture sends.
      Element* target = capturing_ ? pressTarget_ : HitTest(p);
      // If left and right are down, releasing the left leaves 2, so the capture lasts until the
      // right one goes up too.
      if (ButtonsHeld(keys) == 0 && capturing_) {
        // Let go before the event runs: a handler may open a window of its own.
        capturing_ = false;
        pressTarget_ = nullptr;
        ReleaseCapture();
      }
      Deliver(target, m.action, m.button, keys, p);
      break;
    }
  }
}

void Container::MakeAccessible(AccessibleDescriber& describer) {
  accessible_ = true;
  AttachDescriber(hwnd(), &describer);
}

void Container::ArmTimers() {
  for (WindowTimer* t : timers_) t->Arm();
}

LRESULT Container::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      RECT r{};
      GetClientRect(hwnd(), &r);
      // The surface has its size and the timers are started before OnCreated, so an override can
      // draw at once.
      surface_.Resize(r.right, r.bottom, backColour_);
      ArmTimers();
      OnCreated();
      return 0;
    }
    case WM_SIZE:
      surface_.Resize(LOWORD(lParam), HIWORD(lParam), backColour_);
      // OnResize finds the surface already at its new size, and the Refresh after it shows
      // whatever it drew.
      OnResize();
      Refresh();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // everything is painted from the surface
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd(), &ps);
      const int w = ScaleWidth(), h = ScaleHeight();
      // The layers are composed off screen and copied in one step, so no half-drawn picture
      // flickers on the window.
      ScratchDc frame(dc, w, h);
      ComposeTo(frame.dc());
      BitBlt(dc, 0, 0, w, h, frame.dc(), 0, 0, SRCCOPY);
      EndPaint(hwnd(), &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      ComposeTo(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_CTLCOLORSTATIC:
      // A transparent container does not show its surface, so a brush made of it would not match;
      // the message then gets the default handling.
      if (TrackBar::FromHandle(reinterpret_cast<HWND>(lParam)) && opaque_) {
        if (HBRUSH brush = BackdropBrushFor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam))) {
          return reinterpret_cast<LRESULT>(brush);
        }
      }
      break;
    case WM_SETFOCUS:
      OnFocus(true);
      if (accessible_) NotifyFocusChanged(hwnd());
      return 0;
    case WM_GETOBJECT:
      if (accessible_) return AnswerGetObject(hwnd(), wParam, lParam);
      break;
    case WM_KILLFOCUS:
      OnFocus(false);
      return 0;
    case WM_TIMER: {
      const auto id = static_cast<UINT_PTR>(wParam);
      for (WindowTimer* t : timers_) {
        if (t->id() == id) {
          // Returns straight after the tick: the callback may create or destroy timers, which
          // would invalidate this loop over timers_.
          t->Tick();
          return 0;
        }
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      // The coordinates are read as signed values, since a captured pointer can be left of or
      // above the window: -5 must not become 65531.
      OnPointer(PointerMessageOf(message, wParam), wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (!header) break;
      if (ToolTip* tip = ToolTip::FromHandle(header->hwndFrom)) return tip->OnNotify(header);
      // A track bar among the container's controls is drawn on its picture.
      if (TrackBar* bar = TrackBar::FromHandle(header->hwndFrom); bar && header->code == NM_CUSTOMDRAW) {
        return bar->OnCustomDraw(*reinterpret_cast<NMCUSTOMDRAW*>(lParam), surface_.empty() ? nullptr : surface_.dc());
      }
      break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      // A track bar among the container's controls tells its parent of every move.
      if (TrackBar* bar = TrackBar::FromHandle(reinterpret_cast<HWND>(lParam))) {
        bar->OnMoved();
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      // Also comes when another window takes the capture in mid-press. The release may then never
      // arrive, so the press is dropped here and later events are hit-tested afresh.
      capturing_ = false;
      pressTarget_ = nullptr;
      return 0;
    case WM_DESTROY:
      for (WindowTimer* t : timers_) KillTimer(hwnd(), t->id());
      if (accessible_) DetachDescriber(hwnd());
      accessible_ = false;
      if (backdrop_) DeleteObject(backdrop_);
      backdrop_ = nullptr;
      break;
    default:
      break;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

// WindowTimer -------------------------------------------------------------------------------------------

WindowTimer::WindowTimer(Container& owner, unsigned intervalMs, bool enabled, std::function<void()> onTick)
    : owner_(owner), intervalMs_(intervalMs), enabled_(enabled), onTick_(std::move(onTick)) {
  owner_.timers_.push_back(this);
  Arm();
}

WindowTimer::~WindowTimer() {
  if (owner_.hwnd()) KillTimer(owner_.hwnd(), id());
  auto& timers = owner_.timers_;
  timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

// Setting a timer whose id is already running replaces it, so enabling again or changing the
// interval restarts the full period. False means only that SetTimer failed; stopping, or having no
// window yet, counts as success.
bool WindowTimer::Arm() {
  if (!owner_.hwnd()) return true;  // started when the window is made
  if (enabled_ && intervalMs_ > 0) return SetTimer(owner_.hwnd(), id(), intervalMs_, nullptr) != 0;
  KillTimer(owner_.hwnd(), id());
  return true;
}

bool WindowTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  return Arm();
}

bool WindowTimer::SetInterval(unsigned intervalMs) {
  intervalMs_ = intervalMs;
  return Arm();
}

void WindowTimer::Tick() {
  // KillTimer does not remove a WM_TIMER already in the queue, so a late one is dropped here.
  if (enabled_ && onTick_) onTick_();
}

}  // namespace tobrelle::toolkit
