#pragma once
// One monitor's window of the visual program, with an animation of its own. Every window carries the title
// "Tesvarin_VC", so that the shell sees the saver for as long as any part of it is on screen. What concerns
// the saver as a whole (the input rules, the password, the monitors) the window hands to its owner.

#include <windows.h>

#include <cstdint>
#include <optional>

#include "common/look/look_settings.h"
#include "common/program_names.h"
#include "visual/engine/visual_engine.h"
#include "visual/pacing/frame_pacer.h"
#include "visual/pacing/frame_rate.h"
#include "visual/saver/core/monitor_layout.h"
#include "visual/saver/core/saver_visibility.h"
#include "visual/saver/win32/display_notifications.h"
#include "visual/wgl/wgl_render_platform.h"

namespace tobrelle::visual {

inline constexpr char kSaverClassName[] = TOBRELLE_SAVER_WINDOW_CLASS;
// Becomes TOBRELLE_VISUAL_WINDOW_TITLE while the window is created.
inline constexpr char kTitleAtCreation[] = TOBRELLE_SAVER_TITLE_AT_CREATION;

class MonitorWindow;

// What a window asks of the saver it belongs to.
class MonitorWindowOwner {
 public:
  virtual ~MonitorWindowOwner() = default;
  // The look every window shows.
  virtual const common::LookSettings& look() const = 0;
  // A window is being created (before its rendering is set up).
  virtual void WindowCreated() = 0;
  // A window is being destroyed; `retired` when because its monitor went.
  virtual void WindowDestroyed(const MonitorWindow& window, bool retired) = 0;
  // While the password dialog is up, its own loop runs inside a WM_CLOSE and the windows take no input.
  virtual bool PasswordDialogUp() const = 0;
  // A close request reached `window`: true when the saver is to close (closing was armed and the
  // password, where the system asks one, was given).
  virtual bool CloseRequested(HWND window) = 0;
  // A key, a button or the loss of activation: the caller posts a close request.
  virtual void CloseCausingInput() = 0;
  // A mouse move: true when the caller is to post a close request.
  virtual bool MouseMoveCloses() = 0;
  // The displays changed.
  virtual void DisplaysChanged() = 0;
  // A display setting reported a state (display_notifications.h).
  virtual void DisplayStateReported(DisplaySetting setting, std::uint32_t value) = 0;
  // A session change (WM_WTSSESSION_CHANGE): its WTS_* event and the session it concerns.
  virtual void SessionChanged(std::uint32_t event, std::uint32_t session) = 0;
};

// The window procedure finds the object from the window's handle: it is stored with the window at
// WM_NCCREATE.
class MonitorWindow {
 public:
  // `rate`: one frame per refresh of its monitor, or 60 a second, on a clock of `ticksPerSecond`.
  MonitorWindow(MonitorWindowOwner& owner, const SaverWindowPlan& plan, FrameRate rate, std::uint64_t ticksPerSecond);
  // A window still up goes on without its object, to the default procedure.
  ~MonitorWindow();
  MonitorWindow(const MonitorWindow&) = delete;
  MonitorWindow& operator=(const MonitorWindow&) = delete;

  // False when the system made no window.
  bool Create(HINSTANCE instance);

  HWND hwnd() const { return hwnd_; }
  const ScreenRectangle& area() const { return area_; }
  bool primary() const { return primary_; }
  bool destroyed() const { return destroyed_; }
  bool live() const { return hwnd_ != nullptr && !destroyed_ && !retiring_; }

  // Its monitor went: its destruction does not end the saver.
  void MarkRetiring() { retiring_ = true; }
  void Destroy();

  FramePacer& pacer() { return pacer_; }
  const FramePacer& pacer() const { return pacer_; }
  bool swapsWait() const { return swapsWait_; }

  // Its monitor's rate as it is now: a monitor switched to another rate gets a schedule at the new one.
  void KeepFrameRate(FrameRate rate);
  FrameRate frameRate() const { return rate_; }

  // Whether its swaps wait for its display's refresh; asked of the driver with its next frame, when its
  // context is current.
  void SetSwapsWait(bool wait) { swapsWait_ = wait; }

  // A frame at the clock's reading now. A window whose context could not be made keeps its black background.
  void DrawNextFrame();

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  bool FilterOnEntry(UINT message, WPARAM wParam, LRESULT& result);
  void CreateOrDestroy(UINT message);
  LRESULT ApplySaverRules(UINT message, WPARAM wParam, LPARAM lParam);

  MonitorWindowOwner& owner_;
  HWND hwnd_ = nullptr;  // from WM_NCCREATE on
  ScreenRectangle area_;
  bool primary_;              // on the primary monitor: brought to the foreground
  bool renderReady_ = false;  // frames are drawn only from the end of creation to the start of destruction
  bool retiring_ = false;     // destroyed because its monitor went, not because the saver ends
  bool destroyed_ = false;
  std::uint64_t ticksPerSecond_;
  FrameRate rate_;
  FramePacer pacer_;
  bool swapsWait_ = false;
  std::optional<bool> swapsWaitAsked_;  // what the driver was last asked, nothing before the first frame
  VisualEngine engine_;
  std::optional<WglRenderPlatform> render_;
  std::optional<DisplayNotifications> notifications_;  // from the end of creation to the start of destruction
};

}  // namespace tobrelle::visual
