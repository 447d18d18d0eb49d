#pragma once
// A window with a persistent drawing surface that holds windowless controls and window timers: the common
// ground of forms, panels and user controls. Painting shows the surface (or, with a transparent
// background, whatever the parent shows beneath) and then draws the windowless controls over it.
//
// A track bar among its children stands on the container's picture: the container answers its
// WM_CTLCOLORSTATIC (the unthemed track bar's background) with a brush of its surface aligned to the bar,
// and WM_PRINTCLIENT (a themed, transparent one draws its parent through it) with its picture.
//
// Pointer events go to the topmost visible, enabled element under the pointer that has a handler, else
// to the container itself. A button press captures the pointer, so moves and the release keep going to
// whatever received the press even when the pointer has left the window.

#include <windows.h>

#include <vector>

#include "shell/toolkit/core/twips.h"
#include "shell/toolkit/win32/accessible.h"
#include "shell/toolkit/win32/elements.h"
#include "shell/toolkit/win32/mouse_event.h"
#include "shell/toolkit/win32/surface.h"
#include "shell/toolkit/win32/window.h"

namespace tobrelle::toolkit {

class WindowTimer;
class ToolTip;

// A pointer message of the window system, read: what happened and the button it names (for a move, the
// buttons held), in MouseEvent's codes.
struct PointerMessage {
  MouseAction action;
  int button;
};

class Container : public Window {
 public:
  DrawingSurface& surface() { return surface_; }
  const DrawingSurface& surface() const { return surface_; }

  void SetBackColour(COLORREF colour);
  COLORREF backColour() const { return backColour_; }
  // Clears the persistent surface to the back colour.
  void Cls();
  // Shows what is on the surface now: the window repaints from it.
  void Refresh();

  // With a transparent background the surface is not shown: the parent's picture shows through.
  void SetOpaque(bool opaque);
  bool opaque() const { return opaque_; }

  // Windowless controls; they stay the caller's, and leave the container when destroyed.
  void Add(Element& element);
  void Remove(Element& element);

  // Client area in pixels.
  int ScaleWidth() const;
  int ScaleHeight() const;

  // Position and size in pixels (a child: in its parent's client area; top level: on the screen).
  void MovePixels(int x, int y, int width, int height);
  RECT RectInParent() const;

  // Tooltips over its windowless controls (tool_tip.h), which follow them when the picture changes.
  void AddToolTip(ToolTip& tip);
  void RemoveToolTip(ToolTip& tip);

  // Draws the container's picture as it is shown (surface or backdrop, then the windowless controls).
  void ComposeTo(HDC dc);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  virtual void OnMouse(const MouseEvent&) {}
  virtual void OnResize() {}
  virtual void OnFocus(bool /*gained*/) {}
  virtual void OnCreated() {}
  // Left-button presses give the window the keyboard focus (controls that can take it).
  bool takesFocusOnClick = false;
  // Screen readers read the window as describer says; it tells them when it takes the focus. Call once
  // the window exists.
  void MakeAccessible(AccessibleDescriber& describer);

 private:
  friend class WindowTimer;
  Element* HitTest(POINT p) const;
  // Every pointer message: a press captures the pointer for whatever it fell on, the release that leaves
  // no button held lets it go.
  void OnPointer(const PointerMessage& message, WPARAM keys, POINT p);
  void Deliver(Element* target, MouseAction action, int button, WPARAM keys, POINT p);
  void ArmTimers();
  HBRUSH BackdropBrushFor(HDC dc, HWND control);

  DrawingSurface surface_;
  COLORREF backColour_ = RGB(192, 192, 192);
  bool opaque_ = true;
  std::vector<Element*> elements_;
  std::vector<WindowTimer*> timers_;
  std::vector<ToolTip*> tips_;
  Element* pressTarget_ = nullptr;  // while the pointer is captured
  bool capturing_ = false;
  bool accessible_ = false;
  HBRUSH backdrop_ = nullptr;  // the surface as a brush, made again after the surface has changed
  bool backdropStale_ = true;
};

// A window timer of a container, delivered through the thread's message loop. Created stopped unless
// told otherwise; an interval of 0 never ticks.
class WindowTimer {
 public:
  WindowTimer(Container& owner, unsigned intervalMs, bool enabled, std::function<void()> onTick);
  ~WindowTimer();
  WindowTimer(const WindowTimer&) = delete;
  WindowTimer& operator=(const WindowTimer&) = delete;

  bool SetEnabled(bool enabled);
  bool enabled() const { return enabled_; }
  bool SetInterval(unsigned intervalMs);
  unsigned interval() const { return intervalMs_; }

 private:
  friend class Container;
  bool Arm();
  void Tick();
  UINT_PTR id() const { return reinterpret_cast<UINT_PTR>(this); }

  Container& owner_;
  unsigned intervalMs_;
  bool enabled_;
  std::function<void()> onTick_;
};

}  // namespace tobrelle::toolkit
