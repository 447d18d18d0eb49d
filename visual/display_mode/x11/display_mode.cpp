#include "visual/display_mode/x11/display_mode.h"

#include <X11/keysym.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "visual/display_mode/core/drawing_sight.h"
#include "visual/display_mode/x11/fps_overlay.h"
#include "visual/display_mode/x11/monitor_power.h"
#include "visual/linux_program/core/frame_rate_meter.h"
#include "visual/display_mode/x11/target_window.h"
#include "visual/linux_program/posix/termination_signals.h"
#include "visual/display_mode/x11/x_errors.h"
#include "visual/engine/look_parameters.h"
#include "visual/engine/visual_engine.h"
#include "visual/glx/glx_render_platform.h"
#include "visual/host/core/engine_host.h"
#include "visual/host/core/instance_seed.h"
#include "visual/host/posix/monotonic_clock.h"
#include "visual/host/posix/seed_sources.h"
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

enum class Outcome { GoOn, End };

// Everything the loop keeps: one window, the engine drawn into it, what -fps shows.
class DisplayMode {
 public:
  DisplayMode(Display* display, const ModeOptions& options, TargetWindow target)
      : display_(display),
        options_(options),
        target_(target),
        platform_(display, target.window, target.visual),
        // Once for the window: a set-up after a resize draws the same veils again.
        seed_(options.seed ? *options.seed : InstanceSeed(ReadSeedSources(target.window))),
        overlay_(display),
        pacer_(PacerFor(options)),
        sight_(target.mapped, ServerReportsMonitor(display)) {
    if (options.showFps) {
      platform_.SetBeforeSwap([this] { overlay_.Draw(meter_.FramesPerSecond(), meter_.Load(), target_.width, target_.height); });
    }
  }

  ~DisplayMode() { TearDown(); }

  // False when no GLX context could be made current on the window. A set-up short of memory for
  // the trail image runs on with the window black.
  bool SetUp() {
    engine_ = std::make_unique<VisualEngine>();
    return SetUpEngine(*engine_, platform_, seed_, ParametersWithLook(options_.look)) != RenderSetUpResult::NoContext;
  }

  ProgramEnd Run(TerminationSignals& signals) {
    const int connection = ConnectionNumber(display_);
    for (;;) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (Handle(event) == Outcome::End) return {};
      }
      if (const int signal = signals.Arrived()) return {.signal = signal};
      // A request on the window failed: most likely its owner destroyed it and the destruction
      // event is on its way. Ask the server rather than wait for it.
      if (TakeXErrorNote() && !XWindowExists(display_, target_.window)) return {};

      if (resizePending_ && !Resize()) return {.exitCode = Fail("no GLX context for the resized window")};

      const std::uint64_t now = MonotonicMicroseconds();
      if (sight_.AskMonitorAt(now)) sight_.Monitor(ReadMonitorPower(display_), now);
      if (sight_.Seen() &&
          DrawFrameIfDue(pacer_, now, [this] { DrawFrame(*engine_, platform_, MonotonicMilliseconds()); })) {
        const std::uint64_t shown = MonotonicMicroseconds();
        meter_.FrameShown(shown, shown - now);
        continue;
      }
      // Nothing seen: no frame until an event of the window's, or the monitor's next answer.
      const std::uint64_t wait =
          std::min(sight_.Seen() ? pacer_.TicksUntilDue(now) : UINT64_MAX, sight_.MicrosecondsUntilAsk(now));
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
        if (event.xmap.window == target_.window) sight_.Mapped(true);
        break;
      case UnmapNotify:
        // Nothing of an unmapped window is seen: sleep until it comes back.
        if (event.xunmap.window == target_.window) sight_.Mapped(false);
        break;
      case VisibilityNotify:
        // Nor of one wholly covered by other windows.
        if (event.xvisibility.window == target_.window) {
          sight_.FullyObscured(event.xvisibility.state == VisibilityFullyObscured);
        }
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
        if (event.xdestroywindow.window == target_.window) return Outcome::End;
        break;
      case ClientMessage:
        if (target_.own && static_cast<Atom>(event.xclient.data.l[0]) == target_.deleteWindow) return Outcome::End;
        break;
      case KeyPress: {
        if (!target_.own) break;
        const KeySym key = XLookupKeysym(&event.xkey, 0);
        if (key == XK_Escape || key == XK_q || key == XK_Q) return Outcome::End;
        break;
      }
      default:
        break;
    }
    return Outcome::GoOn;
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
  std::uint32_t seed_;  // -seed N exactly, else the window's instance seed
  FpsOverlay overlay_;
  FrameRateMeter meter_;
  FramePacer pacer_;
  std::unique_ptr<VisualEngine> engine_;
  DrawingSight sight_;  // drawn into only while anyone can see it
  bool resizePending_ = false;
};

// With -pair the second window is a second process: each instance has its own window, loop and
// veils, and it ends with the first.
void StartPairedInstance(const ModeOptions& options) {
  const pid_t first = getpid();
  if (fork() != 0) return;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != first) _exit(0);  // the first ended before the second could follow it
  ModeOptions second = options;
  second.pair = false;
  second.geometry = BesideOwnWindow(options.geometry);
  const ProgramEnd end = RunDisplayMode(second);
  _exit(end.signal != 0 ? 0 : end.exitCode);
}

}  // namespace

ProgramEnd RunDisplayMode(const ModeOptions& options) {
  if (options.pair && options.target == ModeTarget::OwnWindow) StartPairedInstance(options);
  TerminationSignals signals;
  const char* displayName = options.displayName ? options.displayName->c_str() : nullptr;
  Display* display = XOpenDisplay(displayName);
  if (display == nullptr) {
    return {.exitCode = Fail(std::string("cannot open display '") + XDisplayName(displayName) + "'")};
  }
  if (options.synchronous) XSynchronize(display, True);
  InstallXErrorNote();

  std::string problem;
  const std::optional<TargetWindow> target = OpenTargetWindow(display, options, problem);
  if (!target) {
    XCloseDisplay(display);
    return {.exitCode = Fail(problem)};
  }
  ProgramEnd end;
  {
    DisplayMode mode(display, options, *target);
    end = mode.SetUp() ? mode.Run(signals) : ProgramEnd{.exitCode = Fail("no GLX context for the window")};
  }
  CloseTargetWindow(display, *target);
  XCloseDisplay(display);
  return end;
}

}  // namespace tobrelle::visual
