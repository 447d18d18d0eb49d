/*
 * Wraps the platform's slider and reports its changes of position. Create ties the window to its
 * object with a window property, and FromHandle follows that property back, so the parent can pass
 * a notification on to OnMoved. last_ holds the position last known, and it decides whether a
 * notification counts as a change. The object also describes itself to screen readers from its
 * label and current position.
 */
#include "shell/toolkit/win32/track_bar.h"

#include <commctrl.h>
#include <oleacc.h>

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

}  // namespace

TrackBar::~TrackBar() {
  // The parent's destruction takes the control with it and hwnd_ is not cleared then, hence the
  // IsWindow test.
  if (hwnd_ && IsWindow(hwnd_)) {
    RemovePropW(hwnd_, kObjectProperty);
    DestroyWindow(hwnd_);  // its describer goes with the window (DescribePlatformControl)
  }
}

bool TrackBar::Create(HWND parent, int x, int y, int width, int height, const std::wstring& label, int low,
                      int high) {
  // The class must be registered before the window is created. It is tried once for the program,
  // and a failure is remembered too.
  static const bool registered = RegisterTrackBarClass();
  if (!registered) return false;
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
  // The first range message does not redraw; this one does, with both ends set.
  SendMessageW(hwnd_, TBM_SETRANGEMAX, TRUE, high);
  SendMessageW(hwnd_, TBM_SETLINESIZE, 0, 1);
  // A page is about a tenth of the way, at least one step.
  const int page = (high - low) / 10;
  // Integer division: a range of 0 to 25 gives a page of 2, while 0 to 5 gives 0 and is raised to
  // 1.
  SendMessageW(hwnd_, TBM_SETPAGESIZE, 0, page > 0 ? page : 1);
  SendMessageW(hwnd_, TBM_SETTICFREQ, EvenTickStep(low, high), 0);
  // Read back rather than assumed to be 0, since the range may start elsewhere.
  last_ = Position();
  return true;
}

void TrackBar::Move(int x, int y, int width, int height) {
  if (hwnd_) MoveWindow(hwnd_, x, y, width, height, TRUE);
}

void TrackBar::SetPosition(int position) {
  if (!hwnd_) return;
  SendMessageW(hwnd_, TBM_SETPOS, TRUE, position);
  // The control keeps a position within its range, so the one it really took is stored. An OnMoved
  // that finds this same position then calls nothing.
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

void TrackBar::OnMoved() {
  // A drag reports every step and its end again: only a new position is a change.
  const int position = Position();
  if (position == last_) return;
  last_ = position;
  // last_ is already updated here, so a nested OnMoved at the same position during the handler
  // stops at the comparison.
  if (onChange) onChange(position);
}

}  // namespace tobrelle::toolkit
