/*
 * Gives one output its surface and draws the engine into it, in the role of a layer surface or of
 * a fullscreen xdg_toplevel. The constructor only asks for a size; the compositor's configure
 * event leads to Configured, which has SetUpAt build the platform and the engine and draw the
 * first frame. After that, a frame callback tells the schedule that the compositor wants another
 * frame, and the owner's call of DrawIfDue draws it. A set engine_ means the cover has a size and
 * a context, and DrawIfDue and TearDown both go by it.
 */
#include "visual/wayland/client/output_cover.h"

#include <cstdio>
#include <utility>

#include "visual/host/core/engine_host.h"
#include "visual/host/posix/monotonic_clock.h"
#include "visual/wayland/protocols/wlr-layer-shell-unstable-v1-client-protocol.h"
#include "visual/wayland/protocols/xdg-shell-client-protocol.h"

namespace tobrelle::visual {
namespace {

constexpr std::uint64_t kMicrosecondsPerSecond = 1'000'000;
constexpr std::uint32_t kAllEdges = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                    ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;
// Over the whole output, whatever other layer surfaces keep for themselves (panels, docks).
constexpr std::int32_t kIgnoreExclusiveZones = -1;
constexpr std::uint32_t kKeyboardExclusive = 1;

OutputCover* CoverOf(void* data) { return static_cast<OutputCover*>(data); }

}  // namespace

// The acknowledgement goes out before Configured, which may draw at once: the commit of that frame
// has to follow the ack of the size it answers.
const zwlr_layer_surface_v1_listener OutputCover::kLayerListener = {
    .configure =
        [](void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t width, std::uint32_t height) {
          zwlr_layer_surface_v1_ack_configure(layer, serial);
          CoverOf(data)->Configured(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
        },
    .closed = [](void* data, zwlr_layer_surface_v1*) { CoverOf(data)->closed_ = true; },
};

// xdg-shell tells a size in two events: the toplevel's configure leaves it in pendingWidth_ and
// pendingHeight_, and this one ends the sequence and applies it.
const xdg_surface_listener OutputCover::kXdgSurfaceListener = {
    .configure =
        [](void* data, xdg_surface* surface, std::uint32_t serial) {
          xdg_surface_ack_configure(surface, serial);
          OutputCover* cover = CoverOf(data);
          cover->Configured(cover->pendingWidth_, cover->pendingHeight_);
        },
};

// A callback answers once, so it is destroyed and cleared here; a null frameCallback_ is what lets
// Draw ask for the next. Nothing is drawn inside the listener, as the frame may not be due yet.
const wl_callback_listener OutputCover::kFrameListener = {
    .done =
        [](void* data, wl_callback* callback, std::uint32_t) {
          OutputCover* cover = CoverOf(data);
          wl_callback_destroy(callback);
          cover->frameCallback_ = nullptr;
          cover->schedule_.CompositorAsked();
        },
};

// Closing only sets closed_: destroying the cover inside its own listener would take the object
// from under the running call, so the owner asks Closed() later.
const xdg_toplevel_listener OutputCover::kToplevelListener = {
    .configure =
        [](void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array*) {
          CoverOf(data)->pendingWidth_ = width;
          CoverOf(data)->pendingHeight_ = height;
        },
    .close = [](void* data, xdg_toplevel*) { CoverOf(data)->closed_ = true; },
    .configure_bounds = [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
    .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
};

OutputCover::OutputCover(const CoverContext& context, wl_output* output, std::string outputName,
                         std::uint32_t seed, std::int32_t fallbackWidth, std::int32_t fallbackHeight)
    : context_(context),
      outputName_(std::move(outputName)),
      seed_(seed),
      fallbackWidth_(fallbackWidth),
      fallbackHeight_(fallbackHeight),
      surface_(wl_compositor_create_surface(context.compositor)),
      schedule_(context.delayUs) {
  if (context.layerShell != nullptr) {
    layerSurface_ = zwlr_layer_shell_v1_get_layer_surface(context.layerShell, surface_, output,
                                                         ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "tobrelle");
    zwlr_layer_surface_v1_add_listener(layerSurface_, &kLayerListener, this);
    // Anchored to all four edges and given no size, the surface gets its width and height from the
    // compositor's configure.
    zwlr_layer_surface_v1_set_anchor(layerSurface_, kAllEdges);
    zwlr_layer_surface_v1_set_exclusive_zone(layerSurface_, kIgnoreExclusiveZones);
    zwlr_layer_surface_v1_set_keyboard_interactivity(layerSurface_, kKeyboardExclusive);
  } else {
    xdgSurface_ = xdg_wm_base_get_xdg_surface(context.wmBase, surface_);
    xdg_surface_add_listener(xdgSurface_, &kXdgSurfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
    xdg_toplevel_set_title(toplevel_, "Tobrelle");
    xdg_toplevel_set_app_id(toplevel_, "tobrelle");
    xdg_toplevel_set_fullscreen(toplevel_, output);
  }
  // Nothing attached: the compositor answers with the size to draw at.
  wl_surface_commit(surface_);
}

OutputCover::~OutputCover() {
  // Rendering ends while the wl_surface under it still exists. The toplevel then goes before its
  // xdg_surface, as xdg-shell requires, and the wl_surface last.
  TearDown();
  if (frameCallback_ != nullptr) wl_callback_destroy(frameCallback_);
  if (toplevel_ != nullptr) xdg_toplevel_destroy(toplevel_);
  if (xdgSurface_ != nullptr) xdg_surface_destroy(xdgSurface_);
  if (layerSurface_ != nullptr) zwlr_layer_surface_v1_destroy(layerSurface_);
  wl_surface_destroy(surface_);
}

// The engine fits its viewport, camera and trail image to the surface once, at set-up: a surface of a
// new size gets a set-up of its own, and its first frame at once.
void OutputCover::Configured(std::int32_t width, std::int32_t height) {
  // Both sides fall back together: a configure of 0 x 0 on an output with a mode of 1920 x 1080
  // gives 1920 x 1080, and so would 1280 x 0.
  if (width <= 0 || height <= 0) {
    width = fallbackWidth_;
    height = fallbackHeight_;
  }
  // A configure can also tell a mere change of state, so the same size leaves a running engine
  // alone. Without an engine, as after a failed set-up, the same size is tried again.
  if (width <= 0 || height <= 0 || (engine_ && width == width_ && height == height_)) return;
  SetUpAt(width, height);
}

void OutputCover::SetUpAt(std::int32_t width, std::int32_t height) {
  TearDown();
  width_ = width;
  height_ = height;
  platform_ = std::make_unique<EglRenderPlatform>(*context_.egl, surface_, width, height);
  engine_ = std::make_unique<VisualEngine>();
  if (SetUpEngine(*engine_, *platform_, seed_, *context_.parameters) == RenderSetUpResult::NoContext) {
    std::fprintf(stderr, "tobrelle-wayland: no OpenGL context for the cover of %s\n", outputName_.c_str());
    // With engine_ empty again, DrawIfDue answers UINT64_MAX and this cover asks for no wake-up.
    TearDown();
    return;
  }
  schedule_ = CoverFrameSchedule(context_.delayUs);
  schedule_.FirstFrameDrawn(MonotonicMicroseconds());
  Draw();
}

void OutputCover::TearDown() {
  if (!engine_) return;
  // Each cover has a context of its own, and another cover's may be current; the engine's OpenGL
  // objects can only be deleted in the context they belong to.
  platform_->MakeContextCurrent();
  TearDownRendering(*engine_, *platform_);
  engine_.reset();
  platform_.reset();
}

void OutputCover::Draw() {
  const std::uint64_t start = MonotonicMicroseconds();
  if (!platform_->MakeContextCurrent()) return;
  // Asked before the swap, which commits the frame: the compositor answers once it wants the next. One
  // still unanswered (from before a new size) answers for this frame too.
  if (frameCallback_ == nullptr) {
    frameCallback_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frameCallback_, &kFrameListener, this);
  }
  DrawFrame(*engine_, *platform_, MonotonicMilliseconds());
  if (!context_.showFps) return;
  const std::uint64_t shown = MonotonicMicroseconds();
  meter_.FrameShown(shown, shown - start);
  // At most one line a second: after a report at 5,000,000 the next comes at 6,000,000 or later. A
  // load of 0.25 is written as 25%.
  if (meter_.FramesPerSecond() > 0.0 && shown - lastReportUs_ >= kMicrosecondsPerSecond) {
    lastReportUs_ = shown;
    std::fprintf(stderr, "tobrelle-wayland: %s: %.1f frames a second, load %.0f%%\n", outputName_.c_str(),
                 meter_.FramesPerSecond(), 100.0 * meter_.Load());
  }
}

std::uint64_t OutputCover::DrawIfDue(std::uint64_t now) {
  if (!engine_) return UINT64_MAX;
  if (schedule_.DrawNow(now)) Draw();
  return schedule_.MicrosecondsUntilDue(now);
}

}  // namespace tobrelle::visual
