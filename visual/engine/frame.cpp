#include "visual/engine/camera.h"
#include "visual/engine/frame_clock.h"
#include "visual/engine/gl.h"
#include "visual/engine/trail_motion.h"
#include "visual/engine/trail_quad.h"
#include "visual/engine/visual_engine.h"

namespace tobrelle::visual {
namespace {

void MeasureFrameStep(FrameState& frame, std::uint32_t now) {
  // The first frame has no frame before it: its step is 0.
  if (!frame.started) frame.LastClock = now;
  const std::uint32_t previous = frame.LastClock;
  frame.LastClock = now;
  frame.FrameStep = NextFrameStep(previous, now, frame.FrameStep);
}

void UpdateVeils(VisualEngine& engine) {
  RenderState& render = engine.render;
  for (std::int32_t k = 0; k < render.veilCount; ++k) {
    render.veils[k]->Update(engine.frame.FrameStep, engine.parameters, engine.glowThreshold);
  }
}

// With texture object 0 bound, which never gets an image: the veils show their vertex colours.
void DrawVeils(const RenderState& render) {
  glBindTexture(GL_TEXTURE_2D, 0);
  for (std::int32_t k = 0; k < render.veilCount; ++k) render.veils[k]->Draw();
}

void SetPerspective(double fieldOfViewDegrees, float aspectRatio) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(fieldOfViewDegrees, aspectRatio, kNearPlane, kFarPlane);
  // Back to the model-view matrix, which keeps the set-up's translation.
  glMatrixMode(GL_MODELVIEW);
}

// Renders the dimmed, turned, shifted old trail and the veils through a 30 degree camera into
// the T x T square in the lower-left corner of the back buffer, and takes that square back as
// the new trail image.
void RenderTrailPass(const RenderState& render, const FrameState& frame,
                     const TrailTransform& transform) {
  const std::int32_t t = render.trailSize;
  glViewport(0, 0, t, t);
  SetPerspective(kTrailPassFieldOfViewDegrees, render.aspectRatio);
  // Only the square: the main pass clears the whole buffer before anything outside it is seen.
  glScissor(0, 0, t, t);
  glEnable(GL_SCISSOR_TEST);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  // The default texture environment (modulate) multiplies the old image by the brightness.
  const float b = frame.TrailBrightness;
  glColor3f(b, b, b);
  glBindTexture(GL_TEXTURE_2D, render.trailTexture);
  DrawTrailQuad(transform, render.aspectRatio);
  DrawVeils(render);

  // Straight from the back buffer into the texture: no round trip through client memory, which
  // would stall until the square is drawn and send the same bytes back again.
  glReadBuffer(GL_BACK);
  glBindTexture(GL_TEXTURE_2D, render.trailTexture);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, t, t);
}

// The picture on screen: the trail image just taken, enlarged through the 20 degree camera to
// the whole window, and the veils over it. The clear removes the trail pass's square.
void RenderMainPass(const RenderState& render, const FrameState& frame,
                    const TrailTransform& transform) {
  const Viewport& viewport = render.windowViewport;
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  SetPerspective(kMainPassFieldOfViewDegrees, render.aspectRatio);
  glClear(GL_COLOR_BUFFER_BIT);

  // The trail texture is still bound from the copy.
  const float b = frame.TrailBrightness;
  glColor3f(b, b, b);
  DrawTrailQuad(transform, render.aspectRatio);
  DrawVeils(render);
}

}  // namespace

void DrawFrame(VisualEngine& engine, RenderPlatform& window, std::uint32_t milliseconds) {
  RenderState& render = engine.render;
  FrameState& frame = engine.frame;
  if (!render.ready) return;

  const bool firstFrame = !frame.started;
  MeasureFrameStep(frame, milliseconds);
  frame.started = true;

  UpdateVeils(engine);

  if (firstFrame) {
    frame.TrailBrightness = static_cast<float>(engine.parameters.TrailStrength) * kTrailBrightnessPerStrength;
  }
  const TrailTransform transform =
      AdvanceTrailMotion(frame, render.motionSpeed, render.envelopeSpeed);

  RenderTrailPass(render, frame, transform);
  RenderMainPass(render, frame, transform);

  glFlush();
  window.SwapMainPlane();
}

}  // namespace tobrelle::visual
