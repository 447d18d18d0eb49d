#include "visual/engine/camera.h"
#include "visual/engine/frame_clock.h"
#include "visual/engine/gl.h"
#include "visual/engine/perspective.h"
#include "visual/engine/trail_motion.h"
#include "visual/engine/trail_quad.h"
#include "visual/engine/visual_engine.h"

namespace tobrelle::visual {
namespace {

void MeasureFrameStep(FrameState& frame, std::uint32_t now) {
  // The first frame has no frame before it: its step is 0.
  if (!frame.started) frame.lastClock = now;
  const std::uint32_t previous = frame.lastClock;
  frame.lastClock = now;
  frame.frameStep = NextFrameStep(previous, now, frame.frameStep);
}

void UpdateVeils(VisualEngine& engine) {
  RenderState& render = engine.render;
  for (std::int32_t k = 0; k < render.veilCount; ++k) {
    render.veils[k]->Update(engine.frame.frameStep, engine.parameters, engine.glowThreshold);
  }
}

// The trail image, dimmed by the default texture environment (modulate) to b = trailBrightness,
// through the trail transform. The quad is the first thing drawn after the clear, which covers
// all it can reach (the whole buffer, or the trail pass's viewport), and its two triangles share
// an edge whose pixels OpenGL gives to exactly one of them: every pixel it touches is still
// black, adding to black is writing, so the writes skip the blending. Where a pass leaves the clear
// out, the quad writes every pixel of its viewport, which the clear would have made black.
void DrawDimmedTrail(const RenderState& render, const FrameState& frame, const TrailTransform& transform) {
  const float b = frame.trailBrightness;
  glColor3f(b, b, b);
  glDisable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  DrawTrailQuad(transform, render.aspectRatio);
}

// Texturing off: the veils show their vertex colours, exactly as with texture object 0 bound,
// which never gets an image and so leaves texturing as if it were disabled. They add.
void DrawVeils(const RenderState& render, double fieldOfViewDegrees) {
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  const ViewVolume view = ViewVolumeOf(fieldOfViewDegrees, render.aspectRatio);
  for (std::int32_t k = 0; k < render.veilCount; ++k) render.veils[k]->Draw(view);
}

void SetPerspective(double fieldOfViewDegrees, float aspectRatio) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  MultiplyByPerspective(fieldOfViewDegrees, aspectRatio);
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
  // Only the square: the main pass clears or overwrites the whole buffer before anything outside it
  // is seen. Where the quad covers the square it writes every pixel of it itself, as in the main
  // pass; a clear of part of the buffer costs a draw of its own.
  if (!TrailQuadCoversViewport(transform, render.aspectRatio, kTrailPassFieldOfViewDegrees, t, t)) {
    glScissor(0, 0, t, t);
    glEnable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }

  glBindTexture(GL_TEXTURE_2D, render.trailTexture);
  DrawDimmedTrail(render, frame, transform);
  DrawVeils(render, kTrailPassFieldOfViewDegrees);

  // Through client memory: a copy inside OpenGL (glCopyTexSubImage2D) gives the same texels but
  // costs Mesa's threaded rasteriser more than the read and the upload.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, t, t, GL_RGB, GL_UNSIGNED_BYTE, render.trailPixels.get());
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t, t, GL_RGB, GL_UNSIGNED_BYTE, render.trailPixels.get());
}

// The picture on screen: the trail image just taken, enlarged through the 20 degree camera to
// the whole window, and the veils over it. The clear removes the trail pass's square; where the
// quad covers the whole window it writes every pixel itself, without blending and with the
// clear's alpha of 1 (an RGB texture's alpha is 1, and so is the colour's), so a clear would be
// written over unseen. The viewport is the whole buffer.
void RenderMainPass(const RenderState& render, const FrameState& frame,
                    const TrailTransform& transform) {
  const Viewport& viewport = render.windowViewport;
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  SetPerspective(kMainPassFieldOfViewDegrees, render.aspectRatio);
  if (!TrailQuadCoversViewport(transform, render.aspectRatio, kMainPassFieldOfViewDegrees, viewport.width,
                               viewport.height)) {
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // The trail texture is still bound from the read-back.
  DrawDimmedTrail(render, frame, transform);
  DrawVeils(render, kMainPassFieldOfViewDegrees);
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
    frame.trailBrightness = static_cast<float>(engine.parameters.trailStrength) * kTrailBrightnessPerStrength;
  }
  const TrailTransform transform =
      AdvanceTrailMotion(frame, render.motionSpeed, render.envelopeSpeed);

  RenderTrailPass(render, frame, transform);
  RenderMainPass(render, frame, transform);

  glFlush();
  window.ShowFrame();
}

}  // namespace tobrelle::visual
