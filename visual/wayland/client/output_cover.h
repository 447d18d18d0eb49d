#pragma once
// One output's cover: a surface of its own on that output, either a layer surface of the overlay layer
// (over every window, fullscreen ones too, taking the keyboard) or, where the compositor has no layer
// shell, a fullscreen xdg_toplevel; and the engine drawing into it, with veils of its own.
//
// The surface is shown only by the first frame's commit: before the compositor has said the surface's
// size nothing is attached, so the output never shows a cover without veils. Every later frame is drawn
// from the surface's frame callback (cover_frame_schedule.h): at the output's own refresh within the
// pace of -delay, and not at all while the compositor shows the surface nowhere.

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "visual/linux_program/core/frame_rate_meter.h"
#include "visual/engine/visual_engine.h"
#include "visual/wayland/client/egl_render_platform.h"
#include "visual/wayland/core/cover_frame_schedule.h"

struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;
struct xdg_wm_base;
struct xdg_surface;
struct xdg_toplevel;
struct zwlr_layer_surface_v1_listener;
struct xdg_surface_listener;
struct xdg_toplevel_listener;

namespace tobrelle::visual {

// What a cover is made with: the connection's globals and what the command line fixed.
struct CoverContext {
  wl_compositor* compositor = nullptr;
  zwlr_layer_shell_v1* layerShell = nullptr;  // none: a fullscreen xdg_toplevel, on wmBase
  xdg_wm_base* wmBase = nullptr;
  const EglDisplay* egl = nullptr;
  const VisualParameters* parameters = nullptr;
  std::optional<std::uint32_t> delayUs;
  bool showFps = false;
};

class OutputCover {
 public:
  // `fallbackWidth` x `fallbackHeight` is the output's mode: the size a fullscreen window takes when
  // the compositor leaves the choice to it.
  OutputCover(const CoverContext& context, wl_output* output, std::string outputName, std::uint32_t seed,
              std::int32_t fallbackWidth, std::int32_t fallbackHeight);
  ~OutputCover();
  OutputCover(const OutputCover&) = delete;
  OutputCover& operator=(const OutputCover&) = delete;

  wl_surface* surface() const { return surface_; }
  // The compositor took the surface away (its output went, or it closed the layer).
  bool Closed() const { return closed_; }

  // Draws the next frame if the compositor has asked for it and it is due at `now` (microseconds of the
  // monotonic clock); returns the microseconds until one is due without another word from the
  // compositor, UINT64_MAX while none is asked for (or the surface has no size yet).
  std::uint64_t DrawIfDue(std::uint64_t now);

 private:
  static const ::zwlr_layer_surface_v1_listener kLayerListener;
  static const ::xdg_surface_listener kXdgSurfaceListener;
  static const ::xdg_toplevel_listener kToplevelListener;
  static const ::wl_callback_listener kFrameListener;

  void Configured(std::int32_t width, std::int32_t height);
  void SetUpAt(std::int32_t width, std::int32_t height);
  void TearDown();
  void Draw();

  CoverContext context_;
  std::string outputName_;
  std::uint32_t seed_;
  std::int32_t fallbackWidth_;
  std::int32_t fallbackHeight_;
  wl_surface* surface_ = nullptr;
  zwlr_layer_surface_v1* layerSurface_ = nullptr;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  std::int32_t pendingWidth_ = 0;   // the toplevel's configure, until its surface's configure applies it
  std::int32_t pendingHeight_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  bool closed_ = false;
  std::unique_ptr<EglRenderPlatform> platform_;
  std::unique_ptr<VisualEngine> engine_;
  CoverFrameSchedule schedule_;
  wl_callback* frameCallback_ = nullptr;  // the frame asked for, until the compositor answers
  FrameRateMeter meter_;
  std::uint64_t lastReportUs_ = 0;
};

}  // namespace tobrelle::visual
