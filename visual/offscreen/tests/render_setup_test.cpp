// The render set-up and teardown on a real OpenGL context.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/look/look_settings.h"
#include "visual/engine/look_parameters.h"
#include "visual/offscreen/tests/frame_test_support.h"

namespace tobrelle::visual {
namespace {

using testing::EngineOnOffscreenWindow;

class RenderSetUp : public EngineOnOffscreenWindow {};

TEST_F(RenderSetUp, PreparesTheWindowForAdditiveDrawing) {
  SetUpEngine(640, 480, 1);

  const RenderState& render = engine.render;
  EXPECT_EQ(render.windowViewport.x, 0);
  EXPECT_EQ(render.windowViewport.y, 0);
  EXPECT_EQ(render.windowViewport.width, 640);
  EXPECT_EQ(render.windowViewport.height, 480);
  EXPECT_FLOAT_EQ(render.aspectRatio, 640.0f / 480.0f);
  EXPECT_EQ(render.trailSize, 256);
  EXPECT_EQ(engine.parameters.trailSizeExponent, 8);
  EXPECT_EQ(render.veilCount, 3);

  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  GLint source = 0, destination = 0;
  glGetIntegerv(GL_BLEND_SRC, &source);
  glGetIntegerv(GL_BLEND_DST, &destination);
  EXPECT_EQ(source, GL_ONE);
  EXPECT_EQ(destination, GL_ONE);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));

  // The model-view matrix is the translation to z = -5 (column-major: element 14).
  GLfloat modelView[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
  for (int k = 0; k < 16; ++k) {
    const float identity = (k % 5 == 0) ? 1.0f : 0.0f;
    EXPECT_FLOAT_EQ(modelView[k], k == 14 ? -5.0f : identity) << k;
  }
  // A 20 degree perspective: y scale 1 / tan 10 degrees, x scale that over the aspect ratio.
  GLfloat projection[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  const double yScale = 1.0 / std::tan(10.0 * M_PI / 180.0);
  EXPECT_NEAR(projection[5], yScale, 1e-4);
  EXPECT_NEAR(projection[0], yScale * 480.0 / 640.0, 1e-4);

  // The trail texture: T x T, bound, linear, clamped, black.
  GLint bound = 0, width = 0, height = 0, magFilter = 0, minFilter = 0, wrapS = 0, wrapT = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<std::uint32_t>(bound), render.trailTexture);
  EXPECT_NE(render.trailTexture, 0u);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
  EXPECT_EQ(width, 256);
  EXPECT_EQ(height, 256);
  EXPECT_EQ(magFilter, GL_LINEAR);
  EXPECT_EQ(minFilter, GL_LINEAR);
  EXPECT_EQ(wrapS, GL_CLAMP);
  EXPECT_EQ(wrapT, GL_CLAMP);
  std::vector<std::uint8_t> texels(256 * 256 * 3, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
  EXPECT_EQ(std::count(texels.begin(), texels.end(), 0), static_cast<long>(texels.size()));
}

TEST_F(RenderSetUp, TrailSizeFollowsTheWindowUpToTheTrailDetail) {
  struct Case {
    std::int32_t width, height;
    std::int32_t trailSize, exponent;
    std::int32_t trailDetail = common::kDefaultLook.trailDetail;
  };
  const Case cases[] = {
      {1024, 768, 256, 8}, {640, 480, 256, 8}, {200, 150, 128, 7},
      {100, 300, 64, 6},   {255, 1000, 128, 7},
      {1920, 1080, 1024, 10, 10}, {1920, 1080, 1024, 10, 11}, {1280, 720, 512, 9, 11},
      {2048, 2048, 2048, 11, 11}, {200, 150, 128, 7, 11},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    OffscreenRenderPlatform w(cases[i].width, cases[i].height);
    VisualEngine e;
    ApplyFixedParameters(e);
    ApplyLook(common::LookSettings{.trailDetail = cases[i].trailDetail}, e.parameters);
    SetUpRendering(e, w, 1);
    EXPECT_EQ(e.render.trailSize, cases[i].trailSize) << i;
    EXPECT_EQ(e.parameters.trailSizeExponent, cases[i].exponent) << i;
    GLint textureWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
    EXPECT_EQ(textureWidth, cases[i].trailSize) << i;
    DrawFrame(e, w, 0);
    EXPECT_EQ(w.SwapCount(), 1) << i;
    TearDownRendering(e, w);
  }
}

TEST_F(RenderSetUp, FirstVeilTakesThe28thDrawAfterSeeding) {
  const std::uint32_t seed = 1700000000u;  // a time of day in seconds
  SetUpEngine(320, 240, seed);

  // The draws of the documented recurrence, numbered from 1 after seeding.
  std::vector<float> draw(1, 0.0f);
  std::uint32_t s = seed;
  for (int k = 1; k <= 100; ++k) {
    s = s * 214013u + 2531011u;
    draw.push_back(static_cast<float>((s >> 16) & 0x7FFF));
  }
  // 1 ... 20 discarded; 21 ... 27 the oscillator speeds; 28 on the veils, 22 draws each.
  EXPECT_FLOAT_EQ(engine.render.motionSpeed[0], (0.025f + draw[21] * 0.025f / 32767) * 3);
  EXPECT_FLOAT_EQ(engine.render.motionSpeed[3], (0.1f + draw[24] * 0.1f / 32767) * 3);
  EXPECT_FLOAT_EQ(engine.render.envelopeSpeed[2], (0.0025f + draw[27] * 0.0025f / 32767) * 3);
  EXPECT_FLOAT_EQ(engine.render.veils[0]->wavePhase[0], draw[28] * 0.00019175345f);
  EXPECT_FLOAT_EQ(engine.render.veils[0]->saturationRate, 0.001f + draw[49] * 0.04f / 32767);
  EXPECT_FLOAT_EQ(engine.render.veils[1]->wavePhase[0], draw[50] * 0.00019175345f);
  EXPECT_FLOAT_EQ(engine.render.veils[2]->wavePhase[0], draw[72] * 0.00019175345f);
}

TEST_F(RenderSetUp, TearDownReleasesEverythingOnce) {
  SetUpEngine(160, 120, 3);
  DrawFrameAt(0);
  EXPECT_TRUE(window->HasContext());
  TearDownRendering(engine, *window);
  EXPECT_FALSE(window->HasContext());
  EXPECT_EQ(engine.render.veils, nullptr);
  EXPECT_EQ(engine.render.veilCount, 0);
  EXPECT_FALSE(engine.render.ready);
  // A second teardown, and a frame after it, do nothing.
  TearDownRendering(engine, *window);
  DrawFrameAt(16);
  EXPECT_EQ(window->SwapCount(), 1);
}

TEST_F(RenderSetUp, WindowsOfAFewPixelsKeepTheReadBackInsideTheBuffer) {
  // T of 1 and 2: rows of 3 and 6 bytes, which OpenGL's default alignment of 4 would pad.
  const std::int32_t sizes[][2] = {{1, 1}, {2, 2}, {3, 5}, {7, 2}};
  for (const auto& size : sizes) {
    OffscreenRenderPlatform w(size[0], size[1]);
    VisualEngine e;
    ApplyFixedParameters(e);
    SetUpRendering(e, w, 9);
    for (std::uint32_t frame = 0; frame < 5; ++frame) DrawFrame(e, w, frame * 40);
    EXPECT_EQ(w.SwapCount(), 5) << size[0] << "x" << size[1];
    TearDownRendering(e, w);
  }
}

TEST_F(RenderSetUp, TrailRowsArePackedWithoutGaps) {
  SetUpEngine(3, 5, 9);  // T = 2: rows of 6 bytes, not a multiple of 4
  ASSERT_EQ(engine.render.trailSize, 2);
  // The set-up's upload read the zeroed buffer's 12 bytes as two rows back to back: with rows
  // padded to 4 bytes it would have read past the buffer's end into the second row.
  EXPECT_EQ(TrailImage().rgb, std::vector<std::uint8_t>(2 * 2 * 3, 0));

  DarkenVeils();
  // Four different texels, uploaded with this test's own packing (restored afterwards).
  const std::uint8_t pattern[] = {255, 0, 0, 0, 255, 0, /* row 1 */ 0, 0, 255, 255, 255, 255};
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBindTexture(GL_TEXTURE_2D, engine.render.trailTexture);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 2, 2, GL_RGB, GL_UNSIGNED_BYTE, pattern);
  glPopClientAttrib();

  DrawFrameAt(0);

  // The trail pass took its square back row for row: the two rows of the dimmed pattern differ.
  const std::vector<std::uint8_t> texture = TrailImage().rgb;
  EXPECT_FALSE(std::equal(texture.begin(), texture.begin() + 6, texture.begin() + 6));
  EXPECT_GT(*std::max_element(texture.begin(), texture.end()), 0);
}

TEST_F(RenderSetUp, EveryFrameSwapsOnce) {
  SetUpEngine(64, 48, 4);
  for (std::uint32_t frame = 0; frame < 7; ++frame) DrawFrameAt(frame * 16);
  EXPECT_EQ(window->SwapCount(), 7);
}

}  // namespace
}  // namespace tobrelle::visual
