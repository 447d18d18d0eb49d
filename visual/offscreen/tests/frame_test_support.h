#pragma once
// Shared by the tests of whole frames: an engine set up on an off-screen window, and reading and
// redrawing its images with the same OpenGL context.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "visual/engine/camera.h"
#include "visual/engine/gl.h"
#include "visual/engine/perspective.h"
#include "visual/engine/visual_engine.h"
#include "visual/offscreen/offscreen_render_platform.h"

namespace tobrelle::visual::testing {

// An RGB image with rows from the bottom up, as OpenGL numbers them.
struct GlImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> rgb;

  std::uint8_t At(std::int32_t x, std::int32_t y, int channel) const {
    return rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)) * 3 + static_cast<std::size_t>(channel)];
  }
  bool operator==(const GlImage&) const = default;
};

class EngineOnOffscreenWindow : public ::testing::Test {
 protected:
  void SetUpEngine(std::int32_t width, std::int32_t height, std::uint32_t seed) {
    window = std::make_unique<OffscreenRenderPlatform>(width, height);
    ApplyFixedParameters(engine);
    ASSERT_EQ(SetUpRendering(engine, *window, seed), RenderSetUpResult::Ready);
    ASSERT_TRUE(window->HasContext());
    ASSERT_TRUE(engine.render.ready);
  }
  void TearDown() override {
    if (window) TearDownRendering(engine, *window);
  }

  void DrawFrameAt(std::uint32_t milliseconds) {
    DrawFrame(engine, *window, milliseconds);
  }

  // The window as it shows the last frame.
  GlImage FinishedFrame() const {
    const std::vector<std::uint8_t> topDown = window->ReadFinishedFrame();
    GlImage image{window->Width(), window->Height(), topDown};
    const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
    for (std::int32_t y = 0; y < image.height; ++y) {
      std::copy_n(topDown.data() + static_cast<std::size_t>(image.height - 1 - y) * stride,
                  stride, image.rgb.data() + static_cast<std::size_t>(y) * stride);
    }
    return image;
  }

  // The trail image as the last trail pass took it back: the trail texture's texels. Binds the
  // trail texture, as the frame leaves it.
  GlImage TrailImage() const {
    const std::int32_t t = engine.render.trailSize;
    GlImage image{t, t, std::vector<std::uint8_t>(static_cast<std::size_t>(t) * t * 3)};
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, engine.render.trailTexture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
    glPopClientAttrib();
    return image;
  }

  // Draws only the veils, as they stand, through a camera of the given field of view into a
  // viewport of width x height at the lower-left corner of a cleared buffer, and reads that
  // viewport back. Uses the model-view matrix the engine left (its translation to z = -5).
  GlImage RenderVeilsAlone(double fieldOfViewDegrees, std::int32_t width, std::int32_t height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    MultiplyByPerspective(fieldOfViewDegrees, engine.render.aspectRatio);
    glMatrixMode(GL_MODELVIEW);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, 0);
    const ViewVolume view = ViewVolumeOf(fieldOfViewDegrees, engine.render.aspectRatio);
    for (std::int32_t k = 0; k < engine.render.veilCount; ++k) engine.render.veils[k]->Draw(view);
    GlImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
    return image;
  }

  // Replaces the trail image with one uniform grey level.
  void FillTrail(std::uint8_t level) {
    const std::int32_t t = engine.render.trailSize;
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(t) * t * 3, level);
    glBindTexture(GL_TEXTURE_2D, engine.render.trailTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t, t, GL_RGB, GL_UNSIGNED_BYTE, grey.data());
  }

  // Turns every veil's colour off; they still move but add nothing.
  void DarkenVeils() {
    for (std::int32_t k = 0; k < engine.render.veilCount; ++k) engine.render.veils[k]->value = 0.0f;
  }

  std::unique_ptr<OffscreenRenderPlatform> window;
  VisualEngine engine;
};

}  // namespace tobrelle::visual::testing
