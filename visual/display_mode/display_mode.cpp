#include "visual/display_mode/display_mode.h"

#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "visual/display_mode/fps_overlay.h"
#include "visual/display_mode/frame_rate_meter.h"
#include "visual/display_mode/target_window.h"
#include "visual/display_mode/termination_signals.h"
#include "visual/display_mode/x_errors.h"
#include "visual/engine/visual_engine.h"
#include "visual/glx/glx_render_platform.h"
#include "visual/host/core/engine_host.h"
#include "visual/host/posix/monotonic_clock.h"
#include "visual/pacing/frame_pacer.h"

namespace tobrelle::visual {
namespace {

constexpr std::uint64_t kMicrosecondsPerSecond = 1'000'000;
constexpr std::uint64_t kDefaultFramesPerSecond = 60;

FramePacer PacerFor(const ModeOptions& options) {
  if (options.delayUs) return FramePacer(*options.delayUs, 1);
  return FramePacer(kMicrosecondsPerSecond, kDefaultFramesPerSecond);
}

int Fail(const std::string& problem) {
  std::fprintf(stderr, "tobrelle: %s\n", problem.c_str());
  return 1;
}

enum class Outcome { kGoOn, kEnd };

// Everything the loop keeps: one window, the engine drawn into it, what -fps shows.
class DisplayMode {
 public:
  DisplayMode(Display* display, const ModeOptions& options, TargetWindow target)
      : display_(display),
        options_(options),
        target_(target),
        platform_(display, target.window, target.visual, options.seed),
        overlay_(display),
        pacer_(PacerFor(options)),
        drawing_(!target.own) {
    if (options.showFps) {
      platform_.SetBeforeSwap([this] { overlay_.Draw(meter_.FramesPerSecond(), target_.width, target_.height); });
    }
  }

  ~DisplayMode() { TearDown(); }

  // False when no GLX context could be made current on the window. A set-up short of memory for
  // the trail image runs on with the window black.
  bool SetUp() {
    engine_ = std::make_unique<VisualEngine>();
    return SetUpEngine(*engine_, platform_) != RenderSetUpResult::kNoContext;
  }

  int Run(TerminationSignals& signals) {
    const int connection = ConnectionNumber(display_);
    for (;;) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (Handle(event) == Outcome::kEnd) return 0;
      }
      if (signals.Arrived()) return 0;
      // A request on the window failed: most likely its owner destroyed it and the destruction
      // event is on its way. Ask the server rather than wait for it.
      if (TakeXErrorNote() && !XWindowExists(display_, target_.window)) return 0;

      if (resizePending_ && !Resize()) return Fail("no GLX context for the resized window");

      const std::uint64_t now = MonotonicMicroseconds();
      if (drawing_ && DrawFrameIfDue(pacer_, now, [this] { DrawFrame(*engine_, platform_); })) {
        meter_.FrameShown(MonotonicMicroseconds());
        continue;
      }
      const std::uint64_t wait = drawing_ ? pacer_.TicksUntilDue(now) : UINT64_MAX;
      XFlush(display_);
      pollfd waits[2] = {{connection, POLLIN, 0}, {signals.Descriptor(), POLLIN, 0}};
      const int timeoutMs =
          wait == UINT64_MAX ? -1 : static_cast<int>(std::min<std::uint64_t>((wait + 999) / 1000, INT32_MAX));
      poll(waits, signals.Descriptor() >= 0 ? 2 : 1, timeoutMs);
    }
  }

 private:
  Outcome Handle(XEvent& event) {
    switch (event.type) {
      case MapNotify:
        if (event.xmap.window == target_.window) drawing_ = true;
        break;
      case UnmapNotify:
        // Nothing of an unmapped window is seen: sleep until it comes back.
        if (event.xunmap.window == target_.window) drawing_ = false;
        break;
      case ConfigureNotify:
        if (event.xconfigure.window == target_.window &&
            (event.xconfigure.width != target_.width || event.xconfigure.height != target_.height)) {
          target_.width = event.xconfigure.width;
          target_.height = event.xconfigure.height;
          resizePending_ = true;
        }
        break;
      case DestroyNotify:
        if (event.xdestroywindow.window == target_.window) return Outcome::kEnd;
        break;
      case ClientMessage:
        if (target_.own && static_cast<Atom>(event.xclient.data.l[0]) == target_.deleteWindow) return Outcome::kEnd;
        break;
      case KeyPress: {
        if (!target_.own) break;
        const KeySym key = XLookupKeysym(&event.xkey, 0);
        if (key == XK_Escape || key == XK_q || key == XK_Q) return Outcome::kEnd;
        break;
      }
      default:
        break;
    }
    return Outcome::kGoOn;
  }

  // The engine fits its viewport, camera and trail image to the window once, at set-up: a window
  // of a new size gets a set-up of its own.
  // Its first frame is drawn at once: what the window showed no longer fits it.
  bool Resize() {
    resizePending_ = false;
    TearDown();
    pacer_ = PacerFor(options_);
    return SetUp();
  }

  void TearDown() {
    if (!engine_) return;
    TearDownRendering(*engine_, platform_);
    overlay_.ContextGone();
    engine_.reset();
  }

  Display* display_;
  ModeOptions options_;
  TargetWindow target_;
  GlxRenderPlatform platform_;
  FpsOverlay overlay_;
  FrameRateMeter meter_;
  FramePacer pacer_;
  std::unique_ptr<VisualEngine> engine_;
  bool drawing_;  // while the window is mapped; one of our own is drawn into once it is mapped
  bool resizePending_ = false;
};

}  // namespace

int RunDisplayMode(const ModeOptions& options) {
  TerminationSignals signals;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return Fail(std::string("cannot open display '") + XDisplayName(nullptr) + "'");
  InstallXErrorNote();

  std::string problem;
  const std::optional<TargetWindow> target = OpenTargetWindow(display, options, problem);
  if (!target) {
    XCloseDisplay(display);
    return Fail(problem);
  }
  int result = 0;
  {
    DisplayMode mode(display, options, *target);
    result = mode.SetUp() ? mode.Run(signals) : Fail("no GLX context for the window");
  }
  CloseTargetWindow(display, *target);
  XCloseDisplay(display);
  return result;
}

}  // namespace tobrelle::visual
