#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

#include "visual/engine/camera.h"
#include "visual/engine/gl.h"
#include "visual/engine/perspective.h"
#include "visual/engine/trail_motion.h"
#include "visual/engine/trail_size.h"
#include "visual/engine/visual_engine.h"

namespace tobrelle::visual {
namespace {

// The seed's first draws are thrown away.
constexpr int kDiscardedDraws = 20;

void CreateTrailTexture(RenderState& render) {
  const std::int32_t t = render.trailSize;
  const std::size_t bytes = static_cast<std::size_t>(t) * static_cast<std::size_t>(t) * 3;
  // Zero-filled, so the first trail pass brings back black.
  render.trailPixels.reset(new (std::nothrow) std::uint8_t[bytes]());

  // Rows of T x 3 bytes are packed without gaps both ways; with OpenGL's default alignment of 4
  // a trail of 1 or 2 pixels (a window narrower than 4 pixels) would be read and written past
  // the end of the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

  GLuint name = 0;
  glGenTextures(1, &name);
  render.trailTexture = name;
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  // Without a pixel buffer the image is left undefined; such a set-up never draws a frame.
  glTexImage2D(GL_TEXTURE_2D, 0, 3, t, t, 0, GL_RGB, GL_UNSIGNED_BYTE, render.trailPixels.get());
}

void BuildVeils(VisualEngine& engine) {
  RenderState& render = engine.render;
  const std::int32_t count = engine.parameters.veilCount;
  render.veils.reset(count > 0 ? new (std::nothrow) std::optional<Veil>[count] : nullptr);
  render.veilCount = render.veils ? count : 0;
  // In index order: each veil's draws follow those of the veil before it.
  for (std::int32_t k = 0; k < render.veilCount; ++k) {
    render.veils[k].emplace(engine.parameters, engine.random);
  }
}

// The whole client area, the camera looking down the z axis from 5 units away, a black picture and
// additive blending: what every frame draws into.
void SetUpViewAndBlending(RenderState& render, const PixelSize& size) {
  render.windowViewport = Viewport{0, 0, size.width, size.height};
  const Viewport& viewport = render.windowViewport;
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);

  render.aspectRatio = static_cast<float>(size.width) / static_cast<float>(size.height);

  // The frame routine replaces the projection on every pass.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  MultiplyByPerspective(kMainPassFieldOfViewDegrees, render.aspectRatio);
  // Nothing resets the model-view matrix for the rest of the run: every frame draws through
  // this translation.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -kEyeDistance);

  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);

  // All drawing adds; no depth test, lighting or culling.
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
}

}  // namespace

RenderSetUpResult SetUpRendering(VisualEngine& engine, RenderPlatform& window, std::uint32_t seed) {
  RenderState& render = engine.render;

  engine.random.Seed(seed);
  for (int k = 0; k < kDiscardedDraws; ++k) engine.random.Next();

  window.CreateRenderingContext();
  render.renderingContextCreated = true;
  const PixelSize size = window.DrawingSize();
  // Without a current context the calls below would go nowhere: nothing more is set up, and the
  // window is left as it is.
  if (!window.MakeContextCurrent()) return RenderSetUpResult::NoContext;

  SetUpViewAndBlending(render, size);

  const Viewport& viewport = render.windowViewport;
  // A fine trail detail may ask for more than the driver's textures take (a software renderer may
  // take no more than 1024): the trail then stops at that, as it stops at the window.
  GLint largestTexture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
  const std::int32_t largest = largestTexture > 0 ? largestTexture : INT32_MAX;
  const TrailSize trail = FitTrailSize(engine.parameters.trailSizeExponent, std::min(viewport.width, largest),
                                       std::min(viewport.height, largest));
  engine.parameters.trailSizeExponent = trail.exponent;
  render.trailSize = trail.size;

  glEnable(GL_TEXTURE_2D);
  CreateTrailTexture(render);

  DrawTrailSpeeds(engine.random, engine.parameters.swirlSpeed, render.motionSpeed,
                  render.envelopeSpeed);
  BuildVeils(engine);

  render.ready = render.trailPixels != nullptr;
  return render.ready ? RenderSetUpResult::Ready : RenderSetUpResult::NoTrailImage;
}

void TearDownRendering(VisualEngine& engine, RenderPlatform& window) {
  RenderState& render = engine.render;
  render.ready = false;

  render.veils.reset();
  render.veilCount = 0;

  if (render.renderingContextCreated) {
    window.ReleaseCurrentContext();
    // The trail texture goes with the context.
    window.DeleteRenderingContext();
    render.renderingContextCreated = false;
    render.trailTexture = 0;
  }
  render.trailPixels.reset();
}

}  // namespace tobrelle::visual
