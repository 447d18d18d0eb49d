#pragma once
// The visual program as a whole, owned by its one thread for the run: a window over each monitor, made
// and retired as the monitors change, and the input rules. The input rules are the saver's, not a
// window's: input on any monitor counts, and moves are measured in screen coordinates across monitors.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/look/look_settings.h"
#include "visual/host/win32/performance_counter.h"
#include "visual/saver/core/layout_schedule.h"
#include "visual/saver/core/monitor_layout.h"
#include "visual/saver/core/saver_input_rules.h"
#include "visual/saver/core/saver_visibility.h"
#include "visual/saver/win32/display_notifications.h"
#include "visual/saver/win32/monitor_window.h"
#include "visual/saver/win32/paced_message_loop.h"

namespace tobrelle::visual {

class Saver final : public PacedFrames, public MonitorWindowOwner {
 public:
  // `look`: the look the user chose in the shell's settings, read once at the start: every window shows it.
  Saver(HINSTANCE instance, const common::LookSettings& look) : instance_(instance), look_(look) {}

  // At start and whenever the displays change; a change that arrives while windows are being made is
  // taken up once the layout in hand is done.
  void CoverMonitors();

  bool AnyWindowLive() const { return LiveWindowCount() > 0; }

  // Draws the frame of every window that has one due, on each window's own schedule, unless the password
  // dialog is showing (its frames pass undrawn). The loop's frame step runs outside every window
  // procedure: windows destroyed meanwhile are freed here.
  // While no one can see the saver, it draws nothing and has no frame due: the loop sleeps on its messages
  // alone, and once it is seen again each window draws on its schedule, the veils where the clock has
  // taken them.
  bool DrawDueFrames(std::uint64_t now) override;
  std::optional<std::uint64_t> TicksUntilNextFrame(std::uint64_t now) const override;

  const common::LookSettings& look() const override { return look_; }
  void WindowCreated() override;
  void WindowDestroyed(const MonitorWindow& window, bool retired) override;
  bool PasswordDialogUp() const override { return passwordDialogUp_; }
  bool CloseRequested(HWND window) override;
  void CloseCausingInput() override { input_.OnCloseCausingInput(); }
  bool MouseMoveCloses() override;
  void DisplaysChanged() override { CoverMonitors(); }
  void DisplayStateReported(DisplaySetting setting, std::uint32_t value) override {
    visibility_.OnDisplayState(setting, value);
  }
  void SessionChanged(std::uint32_t event, std::uint32_t session) override {
    visibility_.OnSessionChange(event, session, ownSession_);
  }

 private:
  std::size_t LiveWindowCount() const;
  // The saver ends as a whole: the loop is told to end and every other window goes too.
  void End(const MonitorWindow* destroyed);
  FrameRate FrameRateOver(const ScreenRectangle& area) const;
  MonitorWindow* CreateMonitorWindow(const SaverWindowPlan& plan);
  void CreateMonitorWindows(const std::vector<SaverWindowPlan>& plans, const std::vector<std::size_t>& which);
  void ApplyMonitorLayout();
  void KeepFrameRates();

  HINSTANCE instance_;
  std::uint64_t ticksPerSecond_ = PerformanceCounterFrequency();
  common::LookSettings look_;
  SaverInputRules input_;
  LayoutSchedule schedule_;
  SaverVisibility visibility_;
  std::uint32_t ownSession_ = OwnSessionId();
  bool passwordDialogUp_ = false;  // the system's dialog runs its own loop inside WM_CLOSE
  bool referenceTaken_ = false;    // moves are measured from the cursor at the first window's creation
  std::vector<std::unique_ptr<MonitorWindow>> windows_;
};

}  // namespace tobrelle::visual
