#include "visual/saver/win32/saver_window.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/look/look_settings.h"
#include "common/program_names.h"
#include "common/settings/win32/settings_platform.h"
#include "visual/engine/look_parameters.h"
#include "visual/engine/visual_engine.h"
#include "visual/host/core/instance_seed.h"
#include "visual/host/win32/performance_counter.h"
#include "visual/host/win32/seed_sources.h"
#include "visual/pacing/frame_pacer.h"
#include "visual/pacing/frame_rate.h"
#include "visual/pacing/paced_windows.h"
#include "visual/saver/core/layout_schedule.h"
#include "visual/saver/core/monitor_layout.h"
#include "visual/saver/core/saver_input_rules.h"
#include "visual/saver/core/saver_window_start.h"
#include "visual/saver/core/window_frame_rates.h"
#include "visual/saver/win32/monitors.h"
#include "visual/saver/win32/paced_message_loop.h"
#include "visual/saver/win32/password_system.h"
#include "visual/wgl/wgl_render_platform.h"
#include "visual/wgl/wgl_swap_control.h"

namespace tobrelle::visual {

namespace {

constexpr char kSaverClassName[] = TOBRELLE_SAVER_WINDOW_CLASS;
// Becomes TOBRELLE_VISUAL_WINDOW_TITLE while the window is created.
constexpr char kTitleAtCreation[] = TOBRELLE_SAVER_TITLE_AT_CREATION;
constexpr int kIconResource = TOBRELLE_SAVER_ICON;
constexpr DWORD kSaverStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

class Saver;

// One monitor's window with an animation of its own. Every window carries the title "Tesvarin_VC", so
// that the shell sees the saver for as long as any part of it is on screen. The window procedure finds
// the object from the window's handle: it is stored with the window at WM_NCCREATE.
class MonitorWindow {
 public:
  // `rate`: one frame per refresh of its monitor, or 60 a second, on a clock of `ticksPerSecond`.
  MonitorWindow(Saver& saver, const SaverWindowPlan& plan, FrameRate rate, std::uint64_t ticksPerSecond)
      : saver_(saver), area_(plan.area), primary_(plan.primary), ticksPerSecond_(ticksPerSecond), rate_(rate),
        pacer_(PacerAtRate(ticksPerSecond, rate)) {}
  // A window still up goes on without its object, to the default procedure.
  ~MonitorWindow() {
    if (hwnd_ != nullptr && !destroyed_) SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
  }
  MonitorWindow(const MonitorWindow&) = delete;
  MonitorWindow& operator=(const MonitorWindow&) = delete;

  // False when the system made no window.
  bool Create(HINSTANCE instance) {
    const auto width = static_cast<int>(area_.width());
    const auto height = static_cast<int>(area_.height());
    return CreateWindowExA(WS_EX_TOPMOST, kSaverClassName, kTitleAtCreation, kSaverStyle, area_.left, area_.top,
                           width, height, nullptr, nullptr, instance, this) != nullptr;
  }

  HWND hwnd() const { return hwnd_; }
  const ScreenRectangle& area() const { return area_; }
  bool primary() const { return primary_; }
  bool destroyed() const { return destroyed_; }
  bool live() const { return hwnd_ != nullptr && !destroyed_ && !retiring_; }

  // Its monitor went: its destruction does not end the saver.
  void MarkRetiring() { retiring_ = true; }
  void Destroy() {
    if (hwnd_ != nullptr && !destroyed_) DestroyWindow(hwnd_);
  }

  FramePacer& pacer() { return pacer_; }
  const FramePacer& pacer() const { return pacer_; }
  bool swapsWait() const { return swapsWait_; }

  // Its monitor's rate as it is now: a monitor switched to another rate gets a schedule at the new one.
  void KeepFrameRate(FrameRate rate) {
    if (rate == rate_) return;
    rate_ = rate;
    pacer_ = PacerAtRate(ticksPerSecond_, rate);
  }
  FrameRate frameRate() const { return rate_; }

  // Whether its swaps wait for its display's refresh; asked of the driver with its next frame, when its
  // context is current.
  void SetSwapsWait(bool wait) { swapsWait_ = wait; }

  // A frame at the clock's reading now. A window whose context could not be made keeps its black background.
  void DrawNextFrame() {
    if (!renderReady_ || !render_ || !render_->MakeCurrentForFrame()) return;
    if (swapsWaitAsked_ != swapsWait_) {
      // A driver without swap control leaves the pacer alone to hold the rate.
      SetSwapsWaitForRefresh(swapsWait_);
      swapsWaitAsked_ = swapsWait_;
    }
    DrawFrame(engine_, *render_, PerformanceCounterMilliseconds());
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  bool FilterOnEntry(UINT message, WPARAM wParam, LRESULT& result);
  void CreateOrDestroy(UINT message);
  LRESULT ApplySaverRules(UINT message, WPARAM wParam, LPARAM lParam);

  Saver& saver_;
  HWND hwnd_ = nullptr;  // from WM_NCCREATE on
  ScreenRectangle area_;
  bool primary_;             // on the primary monitor: brought to the foreground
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
};

// The saver as a whole, owned by its one thread for the run. The input rules are the saver's, not a
// window's: input on any monitor counts, and moves are measured in screen coordinates across monitors.
class Saver final : public PacedFrames {
 public:
  // `look`: the look the user chose in the shell's settings, read once at the start: every window shows it.
  Saver(HINSTANCE instance, const common::LookSettings& look) : instance_(instance), look_(look) {}

  // At start and whenever the displays change; a change that arrives while windows are being made is
  // taken up once the layout in hand is done.
  void CoverMonitors() {
    if (!schedule_.LayoutAsked()) return;
    for (;;) {
      ApplyMonitorLayout();
      const AfterLayout after = schedule_.LayoutDone(LiveWindowCount());
      if (after == AfterLayout::EndSaver) End(nullptr);
      if (after != AfterLayout::LayOutAgain) return;
    }
  }

  bool AnyWindowLive() const { return LiveWindowCount() > 0; }

  // Draws the frame of every window that has one due, on each window's own schedule, unless the password
  // dialog is showing (its frames pass undrawn). The loop's frame step runs outside every window
  // procedure: windows destroyed meanwhile are freed here.
  bool DrawDueFrames(std::uint64_t now) override {
    std::erase_if(windows_, [](const auto& w) { return w->destroyed(); });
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

  std::uint64_t TicksUntilNextFrame(std::uint64_t now) const override {
    // Without windows (between a layout's last window going and the loop's end) a tick of 60 a second.
    return TicksUntilFirstDue(
        windows_, now, [](const auto& w) -> const FramePacer& { return w->pacer(); }, ticksPerSecond_ / 60);
  }

 private:
  friend class MonitorWindow;

  std::size_t LiveWindowCount() const {
    return static_cast<std::size_t>(
        std::count_if(windows_.begin(), windows_.end(), [](const auto& w) { return w->live(); }));
  }

  // The saver ends as a whole: the loop is told to end and every other window goes too.
  void End(const MonitorWindow* destroyed) {
    PostQuitMessage(0);
    for (const auto& w : windows_) {
      if (w.get() != destroyed) w->Destroy();
    }
  }

  // A window goes; unless its monitor went, the saver goes with it.
  void WindowDestroyed(const MonitorWindow& window, bool retired) {
    if (schedule_.WindowDestroyed(retired)) End(&window);
  }

  FrameRate FrameRateOver(const ScreenRectangle& area) const {
    return SaverWindowFrameRate(look_.frameRate, ReportedRefreshRate(area));
  }

  MonitorWindow* CreateMonitorWindow(const SaverWindowPlan& plan) {
    auto made = std::make_unique<MonitorWindow>(*this, plan, FrameRateOver(plan.area), ticksPerSecond_);
    if (!made->Create(instance_)) return nullptr;
    windows_.push_back(std::move(made));
    return windows_.back().get();
  }

  // Creates a window for each of the plans named; brings the primary one (or, failing that, any) to the
  // foreground.
  void CreateMonitorWindows(const std::vector<SaverWindowPlan>& plans, const std::vector<std::size_t>& which) {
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
  void ApplyMonitorLayout() {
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
  void KeepFrameRates() {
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

  static CursorPoint CurrentCursor(CursorPoint fallback) {
    POINT point;
    if (!GetCursorPos(&point)) return fallback;
    return {point.x, point.y};
  }

  HINSTANCE instance_;
  std::uint64_t ticksPerSecond_ = PerformanceCounterFrequency();
  common::LookSettings look_;
  SaverInputRules input_;
  LayoutSchedule schedule_;
  bool passwordDialogUp_ = false;  // the system's dialog runs its own loop inside WM_CLOSE
  bool referenceTaken_ = false;    // moves are measured from the cursor at the first window's creation
  std::vector<std::unique_ptr<MonitorWindow>> windows_;
};

void PostClose(HWND window) { PostMessageA(window, WM_CLOSE, 0, 0); }

LRESULT CALLBACK MonitorWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* made = static_cast<MonitorWindow*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
    made->hwnd_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made));
  }
  auto* self = reinterpret_cast<MonitorWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // The handle outlives nothing of the object: once the window is gone its object may be freed.
  if (message == WM_NCDESTROY) SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  if (self == nullptr || self->destroyed_) return DefWindowProcA(window, message, wParam, lParam);
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT MonitorWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (FilterOnEntry(message, wParam, result)) return result;
  CreateOrDestroy(message);
  return ApplySaverRules(message, wParam, lParam);
}

// Stage 1: what every message of these kinds gets first, whatever else is going on.
// Returns true when the message is fully handled (its result in `result`).
bool MonitorWindow::FilterOnEntry(UINT message, WPARAM wParam, LRESULT& result) {
  switch (message) {
    case WM_CREATE:
      if (!saver_.referenceTaken_) {
        saver_.input_.OnCreate(Saver::CurrentCursor({}));
        saver_.referenceTaken_ = true;
      }
      SetCursor(nullptr);
      return false;
    case WM_DESTROY:
      // A window that goes for any reason but its monitor's going takes the whole saver with it.
      saver_.WindowDestroyed(*this, retiring_);
      return false;
    case WM_SYSCOMMAND:
      if (SaverInputRules::SwallowsSystemCommand(wParam)) {
        result = 0;
        return true;
      }
      return false;
    default:
      return false;
  }
}

// The title and the thread's priority, as a window's start asks for them.
class Win32SaverWindowStart final : public SaverWindowStartSystem {
 public:
  explicit Win32SaverWindowStart(HWND window) : window_(window) {}
  void SetWindowTitle(const char* title) override { SetWindowTextA(window_, title); }
  void LowerThreadPriority() override { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST); }

 private:
  HWND window_;
};

// Stage 2: rendering comes up with the window and goes down with it.
void MonitorWindow::CreateOrDestroy(UINT message) {
  if (message == WM_CREATE) {
    render_.emplace(hwnd_);
    Win32SaverWindowStart system(hwnd_);
    const std::uint32_t seed = InstanceSeed(ReadSeedSources(reinterpret_cast<std::uintptr_t>(hwnd_)));
    StartSaverWindow(system, engine_, *render_, seed, ParametersWithLook(saver_.look_));
    renderReady_ = true;
  } else if (message == WM_DESTROY) {
    renderReady_ = false;
    if (render_) TearDownRendering(engine_, *render_);
    render_.reset();
    destroyed_ = true;
  }
}

// Stage 3: the saver's own rules; whatever they leave goes to the default procedure.
LRESULT MonitorWindow::ApplySaverRules(UINT message, WPARAM wParam, LPARAM lParam) {
  SaverInputRules& input = saver_.input_;
  if (message == WM_CLOSE) {
    // Applies even while the password dialog is up.
    if (!input.CloseRequestArmed()) return 0;  // nothing has asked to close yet: dropped
    Win32PasswordSystem passwords(hwnd_);
    if (!CheckSaverPassword(passwords, saver_.passwordDialogUp_)) {
      input.OnPasswordRefused(Saver::CurrentCursor(input.referenceCursor()));
      return 0;
    }
    // Destroys this window; its destruction takes every other monitor's window along.
    return DefWindowProcA(hwnd_, message, wParam, lParam);
  }
  if (saver_.passwordDialogUp_) return DefWindowProcA(hwnd_, message, wParam, lParam);

  switch (message) {
    case WM_SHOWWINDOW:
      if (wParam != 0) SetCursor(nullptr);
      break;
    case WM_ACTIVATEAPP:
      if (wParam != 0) break;
      [[fallthrough]];  // another program became active: as good as a key press
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      input.OnCloseCausingInput();
      PostClose(hwnd_);
      break;
    case WM_SETCURSOR:
      SetCursor(nullptr);
      return TRUE;
    case WM_MOUSEMOVE:
      // The message's own coordinates are client-relative and may lag; the system's position is the truth.
      if (input.OnMouseMove(Saver::CurrentCursor(input.referenceCursor()))) PostClose(hwnd_);
      break;
    case WM_DISPLAYCHANGE:
      // Every top-level window hears of the change; the first one re-plans, the others find it done. This
      // window itself may be gone afterwards; its object stays until the loop's next frame step.
      saver_.CoverMonitors();
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

}  // namespace

int RunSaver(HINSTANCE instance) {
  WNDCLASSA saverClass{};
  saverClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  saverClass.lpfnWndProc = MonitorWindow::Procedure;
  saverClass.hInstance = instance;
  saverClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconResource));
  saverClass.hCursor = nullptr;
  saverClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  saverClass.lpszClassName = kSaverClassName;

  // Another saver of this kind is already up: bring it forward rather than stacking a second one.
  HWND existing = FindWindowA(kSaverClassName, kTitleAtCreation);
  if (existing != nullptr && IsWindow(existing)) {
    SetForegroundWindow(existing);
    return 0;
  }

  if (!RegisterClassA(&saverClass)) return 0;
  // It lies beside the shell and starts with no arguments: the look comes from the shell's settings file.
  Saver saver(instance, common::LoadProgramLookSettings());
  // The primary display's size is read with the monitors, for a system that lists none.
  saver.CoverMonitors();
  if (!saver.AnyWindowLive()) return 0;

  return RunPacedMessageLoop(saver);
}

}  // namespace tobrelle::visual
