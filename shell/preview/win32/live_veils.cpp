#include "shell/preview/win32/live_veils.h"

#include "shell/toolkit/win32/window.h"
#include "visual/engine/look_parameters.h"
#include "visual/host/core/engine_host.h"
#include "visual/host/win32/performance_counter.h"
#include "visual/pacing/timer_due_time.h"

namespace tobrelle::shell {
namespace {

constexpr std::uint64_t kFramesPerSecond = 30;
// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION (Windows 10 1803 on): a timer that keeps its due time to well
// under a millisecond instead of the system's tick of about 15.6 ms. Older systems refuse the flag and
// get the ordinary timer, on which the pacer still keeps 30 frames a second on average.
constexpr DWORD kHighResolutionTimer = 0x00000002;

HANDLE CreateFrameTimer() {
  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_MODIFY_STATE | SYNCHRONIZE);
  return timer != nullptr ? timer : CreateWaitableTimerW(nullptr, FALSE, nullptr);
}

}  // namespace

// The window the veils are rendered in where the preview window itself would show nothing of them: never
// shown, of the preview window's size, its class with its own device context, which the WGL adapter holds
// from set-up to teardown.
class LiveVeils::Canvas final : public toolkit::Window {
 public:
  bool Create(HWND parent) {
    RECT client{};
    GetClientRect(parent, &client);
    toolkit::WindowSpec spec = toolkit::ChildWindowSpec(L"Tobrelle.PreviewVeils", WS_CLIPSIBLINGS, parent, 0, 0,
                                                        client.right, client.bottom);
    spec.classStyle = CS_OWNDC;
    return CreateWindowFromSpec(spec);
  }

  void Destroy() { DestroyOwnWindow(); }
};

LiveVeils::LiveVeils()
    : ticksPerSecond_(visual::PerformanceCounterFrequency()), pacer_(ticksPerSecond_, kFramesPerSecond) {}

LiveVeils::~LiveVeils() {
  Stop();
  if (frameTimer_ != nullptr) CloseHandle(frameTimer_);
}

PreviewContent LiveVeils::Start(HWND window, PreviewDrawable drawable, const PlatformMaker& makePlatform,
                                const common::LookSettings& look) {
  LiveVeilsSetUp setUp;
  // A fresh engine: its glow threshold and its clock are taken once per set-up.
  engine_ = visual::VisualEngine{};
  window_ = window;
  HWND drawableWindow = window;
  if (drawable == PreviewDrawable::HiddenCanvas) {
    canvas_ = std::make_unique<Canvas>();
    drawableWindow = canvas_->Create(window) ? canvas_->hwnd() : nullptr;
  }
  setUp.drawableCreated = drawableWindow != nullptr;
  if (setUp.drawableCreated) {
    RECT client{};
    GetClientRect(drawableWindow, &client);
    setUp.drawableWidth = client.right;
    setUp.drawableHeight = client.bottom;
  }
  if (setUp.drawableCreated && setUp.drawableWidth > 0 && setUp.drawableHeight > 0) {
    platform_ = makePlatform ? makePlatform(drawableWindow, window)
                             : std::make_unique<PreviewRenderPlatform>(drawableWindow, window);
    const visual::RenderSetUpResult rendering =
        visual::SetUpEngine(engine_, *platform_, visual::ParametersWithLook(look));
    setUp.contextCurrent = rendering != visual::RenderSetUpResult::kNoContext;
    setUp.engineReady = rendering == visual::RenderSetUpResult::kReady;
    if (frameTimer_ == nullptr && ticksPerSecond_ != 0) frameTimer_ = CreateFrameTimer();
    setUp.frameTimerCreated = frameTimer_ != nullptr;
  }

  if (ChoosePreviewContent(setUp) == PreviewContent::Still) {
    Stop();
    canvas_.reset();
    return PreviewContent::Still;
  }
  running_ = true;
  Arm(0);  // the first frame at once
  return PreviewContent::LiveVeils;
}

void LiveVeils::Stop() {
  running_ = false;
  if (frameTimer_ != nullptr) CancelWaitableTimer(frameTimer_);
  armed_ = false;
  if (platform_) {
    visual::TearDownRendering(engine_, *platform_);
    platform_.reset();
  }
  if (canvas_) canvas_->Destroy();
}

void LiveVeils::Arm(std::uint64_t ticks) {
  LARGE_INTEGER due{};
  due.QuadPart = visual::WaitableTimerDueTime(ticks, ticksPerSecond_);
  armed_ = SetWaitableTimer(frameTimer_, &due, 0, nullptr, nullptr, FALSE) != FALSE;
}

void LiveVeils::OnFrameTimer() {
  armed_ = false;
  if (!running_) return;
  // A hidden pane (the settings on another page) or a minimised dialog: no frames until it shows again.
  if (!IsWindowVisible(window_) || IsIconic(GetAncestor(window_, GA_ROOT))) return;
  visual::DrawFrameIfDue(pacer_, visual::PerformanceCounterNow(), [this] { visual::DrawFrame(engine_, *platform_); });
  Arm(pacer_.TicksUntilDue(visual::PerformanceCounterNow()));
}

bool LiveVeils::hasFrame() const { return running_ && platform_->hasFrame(); }

PreviewDrawing LiveVeils::drawing() const {
  return platform_ ? platform_->drawing() : PreviewDrawing::StraightIntoWindow;
}

bool LiveVeils::drawsStraightIntoWindow() const {
  return running_ && platform_->drawing() == PreviewDrawing::StraightIntoWindow;
}

void LiveVeils::PaintLastFrame(HDC dc) const {
  if (running_) platform_->PaintLastFrame(dc);
}

bool LiveVeils::PaintWindow() {
  OnWindowPainted();
  if (!hasFrame()) return false;
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  PaintLastFrame(dc);
  EndPaint(window_, &paint);
  return true;
}

void LiveVeils::OnWindowPainted() {
  if (running_ && !armed_) Arm(0);
}

}  // namespace tobrelle::shell
