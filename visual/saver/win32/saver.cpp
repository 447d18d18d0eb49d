#include "visual/saver/win32/saver.h"

#include <algorithm>

#include "visual/pacing/paced_windows.h"
#include "visual/saver/core/saver_password.h"
#include "visual/saver/core/window_frame_rates.h"
#include "visual/saver/win32/monitors.h"
#include "visual/saver/win32/password_system.h"

namespace tobrelle::visual {

namespace {

CursorPoint CurrentCursor(CursorPoint fallback) {
  POINT point;
  if (!GetCursorPos(&point)) return fallback;
  return {point.x, point.y};
}

}  // namespace

void Saver::CoverMonitors() {
  if (!schedule_.LayoutAsked()) return;
  for (;;) {
    ApplyMonitorLayout();
    const AfterLayout after = schedule_.LayoutDone(LiveWindowCount());
    if (after == AfterLayout::EndSaver) End(nullptr);
    if (after != AfterLayout::LayOutAgain) return;
  }
}

bool Saver::DrawDueFrames(std::uint64_t now) {
  std::erase_if(windows_, [](const auto& w) { return w->destroyed(); });
  if (!visibility_.Seen()) return false;
  // The window whose swaps wait for its display last, so that the others' frames do not wait with it.
  std::vector<MonitorWindow*> order;
  for (bool waits : {false, true}) {
    for (const auto& w : windows_) {
      if (w->swapsWait() == waits) order.push_back(w.get());
    }
  }
  return visual::DrawDueFrames(
      order, now, [](MonitorWindow* w) -> FramePacer& { return w->pacer(); },
      [this](MonitorWindow* w) {
        if (!passwordDialogUp_) w->DrawNextFrame();
      });
}

std::optional<std::uint64_t> Saver::TicksUntilNextFrame(std::uint64_t now) const {
  if (!visibility_.Seen()) return std::nullopt;
  // Without windows (between a layout's last window going and the loop's end) a tick of 60 a second.
  return TicksUntilFirstDue(
      windows_, now, [](const auto& w) -> const FramePacer& { return w->pacer(); }, ticksPerSecond_ / 60);
}

void Saver::WindowCreated() {
  if (referenceTaken_) return;
  input_.OnCreate(CurrentCursor({}));
  referenceTaken_ = true;
}

// A window goes; unless its monitor went, the saver goes with it.
void Saver::WindowDestroyed(const MonitorWindow& window, bool retired) {
  if (schedule_.WindowDestroyed(retired)) End(&window);
}

bool Saver::CloseRequested(HWND window) {
  if (!input_.CloseRequestArmed()) return false;  // nothing has asked to close yet: dropped
  Win32PasswordSystem passwords(window);
  if (!CheckSaverPassword(passwords, passwordDialogUp_)) {
    input_.OnPasswordRefused(CurrentCursor(input_.referenceCursor()));
    return false;
  }
  return true;
}

bool Saver::MouseMoveCloses() { return input_.OnMouseMove(CurrentCursor(input_.referenceCursor())); }

std::size_t Saver::LiveWindowCount() const {
  return static_cast<std::size_t>(
      std::count_if(windows_.begin(), windows_.end(), [](const auto& w) { return w->live(); }));
}

void Saver::End(const MonitorWindow* destroyed) {
  PostQuitMessage(0);
  for (const auto& w : windows_) {
    if (w.get() != destroyed) w->Destroy();
  }
}

FrameRate Saver::FrameRateOver(const ScreenRectangle& area) const {
  return SaverWindowFrameRate(look_.frameRate, ReportedRefreshRate(area));
}

MonitorWindow* Saver::CreateMonitorWindow(const SaverWindowPlan& plan) {
  auto made = std::make_unique<MonitorWindow>(*this, plan, FrameRateOver(plan.area), ticksPerSecond_);
  if (!made->Create(instance_)) return nullptr;
  windows_.push_back(std::move(made));
  return windows_.back().get();
}

// Creates a window for each of the plans named; brings the primary one (or, failing that, any) to the
// foreground.
void Saver::CreateMonitorWindows(const std::vector<SaverWindowPlan>& plans, const std::vector<std::size_t>& which) {
  HWND foreground = nullptr;
  for (std::size_t k : which) {
    MonitorWindow* made = CreateMonitorWindow(plans[k]);
    if (made != nullptr && (plans[k].primary || foreground == nullptr)) foreground = made->hwnd();
  }
  if (foreground != nullptr) SetForegroundWindow(foreground);
}

// Makes the windows match the monitors. Windows whose monitor is unchanged keep their animation; new
// areas get new windows before the old ones go, so that the title "Tesvarin_VC" never disappears and the
// foreground never passes to another program (which would end the saver).
void Saver::ApplyMonitorLayout() {
  const std::vector<SaverWindowPlan> plans = PlanSaverWindows(ListMonitors(), PrimaryScreenFromMetrics());
  std::vector<MonitorWindow*> live;
  std::vector<ScreenRectangle> areas;
  for (const auto& w : windows_) {
    if (w->live()) {
      live.push_back(w.get());
      areas.push_back(w->area());
    }
  }
  const LayoutChange change = CompareLayouts(areas, plans);
  if (!change.unchanged()) {
    const bool atStart = schedule_.firstLayout();
    CreateMonitorWindows(plans, change.create);
    // A pointer that the system moved off a monitor that went is no move of the user's.
    if (!atStart) input_.OnLayoutChanged(CurrentCursor(input_.referenceCursor()));
    for (std::size_t k : change.retire) live[k]->MarkRetiring();
    for (std::size_t k : change.retire) live[k]->Destroy();
  }
  KeepFrameRates();
}

// A monitor may change its rate and keep its place: every window takes its monitor's rate again, and the
// one that waits for its display is chosen again among them.
void Saver::KeepFrameRates() {
  std::vector<MonitorWindow*> live;
  std::vector<PacedWindowRate> rates;
  for (const auto& w : windows_) {
    if (!w->live()) continue;
    w->KeepFrameRate(FrameRateOver(w->area()));
    live.push_back(w.get());
    rates.push_back({w->frameRate(), w->primary()});
  }
  const std::size_t waits = WindowThatWaitsForItsRefresh(rates);
  for (std::size_t i = 0; i < live.size(); ++i) live[i]->SetSwapsWait(i == waits);
}

}  // namespace tobrelle::visual
