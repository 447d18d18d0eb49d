#include "visual/saver/win32/monitor_window.h"

#include "visual/engine/look_parameters.h"
#include "visual/host/core/instance_seed.h"
#include "visual/host/win32/performance_counter.h"
#include "visual/host/win32/seed_sources.h"
#include "visual/saver/core/saver_input_rules.h"
#include "visual/saver/core/saver_window_start.h"
#include "visual/saver/win32/before_window_shows.h"
#include "visual/saver/win32/win32_saver_window_start.h"
#include "visual/wgl/wgl_swap_control.h"

namespace tobrelle::visual {

namespace {

constexpr DWORD kSaverStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

void PostClose(HWND window) { PostMessageA(window, WM_CLOSE, 0, 0); }

}  // namespace

MonitorWindow::MonitorWindow(MonitorWindowOwner& owner, const SaverWindowPlan& plan, FrameRate rate,
                             std::uint64_t ticksPerSecond)
    : owner_(owner), area_(plan.area), primary_(plan.primary), ticksPerSecond_(ticksPerSecond), rate_(rate),
      pacer_(PacerAtRate(ticksPerSecond, rate)) {}

MonitorWindow::~MonitorWindow() {
  if (hwnd_ != nullptr && !destroyed_) SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
}

bool MonitorWindow::Create(HINSTANCE instance) {
  const auto width = static_cast<int>(area_.width());
  const auto height = static_cast<int>(area_.height());
  return CreateWindowExA(WS_EX_TOPMOST, kSaverClassName, kTitleAtCreation, kSaverStyle, area_.left, area_.top, width,
                         height, nullptr, nullptr, instance, this) != nullptr;
}

void MonitorWindow::Destroy() {
  if (hwnd_ != nullptr && !destroyed_) DestroyWindow(hwnd_);
}

void MonitorWindow::KeepFrameRate(FrameRate rate) {
  if (rate == rate_) return;
  rate_ = rate;
  pacer_ = PacerAtRate(ticksPerSecond_, rate);
}

void MonitorWindow::DrawNextFrame() {
  if (!renderReady_ || !render_ || !render_->MakeCurrentForFrame()) return;
  if (swapsWaitAsked_ != swapsWait_) {
    // A driver without swap control leaves the pacer alone to hold the rate.
    SetSwapsWaitForRefresh(swapsWait_);
    swapsWaitAsked_ = swapsWait_;
  }
  DrawFrame(engine_, *render_, PerformanceCounterMilliseconds());
}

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
      owner_.WindowCreated();
      SetCursor(nullptr);
      return false;
    case WM_DESTROY:
      // A window that goes for any reason but its monitor's going takes the whole saver with it.
      owner_.WindowDestroyed(*this, retiring_);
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

// Stage 2: rendering comes up with the window and goes down with it.
void MonitorWindow::CreateOrDestroy(UINT message) {
  if (message == WM_CREATE) {
    render_.emplace(hwnd_);
    Win32SaverWindowStart system(hwnd_);
    const std::uint32_t seed = InstanceSeed(ReadSeedSources(reinterpret_cast<std::uintptr_t>(hwnd_)));
    StartSaverWindow(system, engine_, *render_, seed, ParametersWithLook(owner_.look()));
    renderReady_ = true;
    notifications_.emplace(hwnd_);
    BeforeWindowShows();
  } else if (message == WM_DESTROY) {
    notifications_.reset();
    renderReady_ = false;
    if (render_) TearDownRendering(engine_, *render_);
    render_.reset();
    destroyed_ = true;
  }
}

// Stage 3: the saver's own rules; whatever they leave goes to the default procedure.
LRESULT MonitorWindow::ApplySaverRules(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    // Applies even while the password dialog is up.
    if (!owner_.CloseRequested(hwnd_)) return 0;
    // Destroys this window; its destruction takes every other monitor's window along.
    return DefWindowProcA(hwnd_, message, wParam, lParam);
  }
  // What the system says of the display and the session counts whatever the windows are doing.
  if (message == WM_POWERBROADCAST && wParam == PBT_POWERSETTINGCHANGE && lParam != 0) {
    const auto report = ReadDisplayStateReport(*reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam));
    if (report) owner_.DisplayStateReported(report->setting, report->value);
    return TRUE;
  }
  if (message == WM_WTSSESSION_CHANGE) {
    owner_.SessionChanged(static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam));
    return 0;
  }
  if (owner_.PasswordDialogUp()) return DefWindowProcA(hwnd_, message, wParam, lParam);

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
      owner_.CloseCausingInput();
      PostClose(hwnd_);
      break;
    case WM_SETCURSOR:
      SetCursor(nullptr);
      return TRUE;
    case WM_MOUSEMOVE:
      // The message's own coordinates are client-relative and may lag; the owner reads the system's
      // position, which is the truth.
      if (owner_.MouseMoveCloses()) PostClose(hwnd_);
      break;
    case WM_DISPLAYCHANGE:
      // Every top-level window hears of the change; the first one re-plans, the others find it done. This
      // window itself may be gone afterwards; its object stays until the loop's next frame step.
      owner_.DisplaysChanged();
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

}  // namespace tobrelle::visual
