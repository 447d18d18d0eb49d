// Whole frames from the off-screen window, checked against what the geometry of the two passes
// says they must show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "visual/engine/trail_quad.h"
#include "visual/offscreen/tests/frame_test_support.h"

namespace tobrelle::visual {
namespace {

using testing::EngineOnOffscreenWindow;
using testing::GlImage;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTrailBrightness = 90 * static_cast<double>(kTrailBrightnessPerStrength);  // 0.891089

// The trail image sampled as OpenGL's linear filter with GL_CLAMP does: the coordinate clamped
// to 0 ... 1, then the four nearest texel centres, any outside the image taking the black
// border colour.
double SampleTrail(const GlImage& trail, double s, double t, int channel) {
  const auto clamp01 = [](double x) { return std::min(1.0, std::max(0.0, x)); };
  const double u = clamp01(s) * trail.width - 0.5;
  const double v = clamp01(t) * trail.height - 0.5;
  const int i0 = static_cast<int>(std::floor(u));
  const int j0 = static_cast<int>(std::floor(v));
  const double fu = u - i0;
  const double fv = v - j0;
  const auto texel = [&](int i, int j) -> double {
    if (i < 0 || j < 0 || i >= trail.width || j >= trail.height) return 0.0;
    return trail.At(i, j, channel);
  };
  return (1 - fu) * (1 - fv) * texel(i0, j0) + fu * (1 - fv) * texel(i0 + 1, j0) +
         (1 - fu) * fv * texel(i0, j0 + 1) + fu * fv * texel(i0 + 1, j0 + 1);
}

struct QuadPose {
  double shiftX, shiftY, shiftZ, spinDegrees;
  double brightness = kTrailBrightness;
};

// What the trail quad puts on window pixel (x, y) of the main pass: the 20 degree camera looks
// from the eye through the pixel centre; the model-view matrix is a translation to z = -5, then
// the quad's shift and turn; the quad lies at z = 1.25 of its own frame, and its texture's unit
// square covers x -a ... a, y -1 ... 1 of it.
double ExpectedTrailQuad(const GlImage& trail, const QuadPose& pose, double aspect,
                         std::int32_t width, std::int32_t height, int x, int y, int channel) {
  const double halfHeight = std::tan(10.0 * kPi / 180.0);
  const double nx = 2.0 * (x + 0.5) / width - 1.0;
  const double ny = 2.0 * (y + 0.5) / height - 1.0;
  const double depth = 5.0 - pose.shiftZ - 1.25;
  const double ex = nx * aspect * halfHeight * depth - pose.shiftX;
  const double ey = ny * halfHeight * depth - pose.shiftY;
  const double turn = pose.spinDegrees * kPi / 180.0;
  const double lx = std::cos(turn) * ex + std::sin(turn) * ey;
  const double ly = -std::sin(turn) * ex + std::cos(turn) * ey;
  const double s = lx / (2.0 * aspect) + 0.5;
  const double t = ly / 2.0 + 0.5;
  return pose.brightness * SampleTrail(trail, s, t, channel);
}

struct Agreement {
  double meanError = 0;       // mean |actual - expected| over the compared channels
  double withinFour = 0;      // fraction of them off by at most 4 levels
  long lit = 0;               // compared channels where the expectation is above 20
};

class FrameComposition : public EngineOnOffscreenWindow {};

TEST_F(FrameComposition, FirstTrailPassHoldsTheVeilsAlone) {
  SetUpEngine(640, 480, 11);
  DrawFrameAt(5000);
  // The texture started black, so the dimmed old trail added nothing to the square.
  const GlImage trail = TrailImage();
  const GlImage veils = RenderVeilsAlone(kTrailPassFieldOfViewDegrees, engine.render.trailSize, engine.render.trailSize);
  EXPECT_EQ(trail, veils);
  EXPECT_GT(std::count_if(trail.rgb.begin(), trail.rgb.end(), [](std::uint8_t c) { return c > 64; }),
            1000);
}

TEST_F(FrameComposition, FirstFrameShowsTheVeilsAndOneDimmedCopyTurnedAndShifted) {
  const std::int32_t width = 640, height = 480;
  SetUpEngine(width, height, 11);
  DrawFrameAt(5000);
  const GlImage frame = FinishedFrame();
  const GlImage trail = TrailImage();
  const GlImage veils = RenderVeilsAlone(kMainPassFieldOfViewDegrees, width, height);
  const double aspect = static_cast<double>(width) / height;

  // All phases are 0 at the first frame: a turn of 30 degrees and a shift of (0.2, 0.2, 0.8),
  // each at full envelope.
  const auto agreement = [&](const QuadPose& pose) {
    Agreement a;
    long compared = 0, close = 0;
    double errorSum = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        for (int c = 0; c < 3; ++c) {
          // Where the sum saturated, the copy cannot be separated from the veils.
          if (frame.At(x, y, c) == 255) continue;
          const double copy = frame.At(x, y, c) - veils.At(x, y, c);
          const double expected = ExpectedTrailQuad(trail, pose, aspect, width, height, x, y, c);
          const double error = std::abs(copy - expected);
          errorSum += error;
          ++compared;
          if (error <= 4) ++close;
          if (expected > 20) ++a.lit;
        }
      }
    }
    a.meanError = errorSum / compared;
    a.withinFour = static_cast<double>(close) / compared;
    return a;
  };

  const Agreement right = agreement({0.2, 0.2, 0.8, 30.0});
  EXPECT_GT(right.lit, 20000);  // the copy is a real part of the picture
  EXPECT_LT(right.meanError, 0.5);
  EXPECT_GT(right.withinFour, 0.999);

  // The comparison tells poses apart: the copy is not unturned, unshifted, turned the other
  // way or undimmed.
  EXPECT_GT(agreement({0.2, 0.2, 0.8, 0.0}).meanError, 5.0);
  EXPECT_GT(agreement({0.0, 0.0, 0.0, 30.0}).meanError, 5.0);
  EXPECT_GT(agreement({0.2, 0.2, 0.8, -30.0}).meanError, 5.0);
  EXPECT_GT(agreement({0.2, 0.2, 0.8, 30.0, 1.0}).meanError, 10 * right.meanError);
}

TEST_F(FrameComposition, UnfedImageFadesBy0891PerFrame) {
  SetUpEngine(640, 480, 12);
  DarkenVeils();
  FillTrail(200);
  // A still clock: every frame has step 0 and the same transform. Near the middle the grey
  // field is uniform, so moving it changes nothing there and only the dimming shows.
  const auto middle = [&] {
    const GlImage frame = FinishedFrame();
    double sum = 0;
    for (int y = 232; y < 248; ++y) {
      for (int x = 312; x < 328; ++x) {
        for (int c = 0; c < 3; ++c) sum += frame.At(x, y, c);
      }
    }
    return sum / (16 * 16 * 3);
  };
  std::vector<double> level;
  for (int frame = 0; frame <= 10; ++frame) {
    DrawFrameAt(777);
    level.push_back(middle());
  }
  // The first frame dims the grey twice: once into the trail, once onto the window.
  EXPECT_NEAR(level[0], 200 * kTrailBrightness * kTrailBrightness, 1.5);
  for (std::size_t k = 1; k < level.size(); ++k) {
    // One rounding to 8 bits per pass.
    EXPECT_NEAR(level[k], level[k - 1] * kTrailBrightness, 1.2) << k;
  }
  // About 0.316 of the brightness is left after 10 frames.
  EXPECT_NEAR(level[10] / level[0], std::pow(kTrailBrightness, 10), 0.02);
}

TEST_F(FrameComposition, TrailSquareNeverShowsInTheWindow) {
  // A wide window: the trail square (the left 256 columns) records the whole scene squeezed,
  // bright in its middle, while the main pass shows the far left of the scene there, where
  // this seed puts no veil.
  SetUpEngine(2048, 256, 2);
  DrawFrameAt(0);
  DrawFrameAt(16);
  const GlImage frame = FinishedFrame();
  const GlImage trail = TrailImage();
  long bright = 0, darkerInWindow = 0;
  for (int y = 0; y < trail.height; ++y) {
    for (int x = 0; x < trail.width; ++x) {
      for (int c = 0; c < 3; ++c) {
        if (trail.At(x, y, c) < 64) continue;
        ++bright;
        // Left over, the square would add to what the main pass draws: never darker.
        if (frame.At(x, y, c) + 32 < trail.At(x, y, c)) ++darkerInWindow;
      }
    }
  }
  ASSERT_GT(bright, 2000);
  EXPECT_GT(static_cast<double>(darkerInWindow) / bright, 0.9);
}

TEST_F(FrameComposition, DarkVerticesAddNothingWhateverTheColour) {
  SetUpEngine(320, 240, 13);
  for (std::int32_t k = 1; k < engine.render.veilCount; ++k) engine.render.veils[k]->value = 0.0f;
  Veil& veil = *engine.render.veils[0];
  veil.hue = 0.0f;
  veil.hueRate = 0.0f;
  veil.saturation = 0.5f;
  veil.saturationRate = 0.0f;
  veil.waveRate.fill(0.0f);
  // The sheet across the line of sight: every vertex has intensity 0.
  veil.wavePhase.fill(1.5707964f);
  veil.wavePhase[0] = 0.0f;
  veil.wavePhase[4] = 0.0f;
  DrawFrameAt(0);
  const GlImage facing = FinishedFrame();
  EXPECT_EQ(std::count(facing.rgb.begin(), facing.rgb.end(), 0),
            static_cast<long>(facing.rgb.size()));

  // The same veil turned nearly edge-on (x = 0.27 u^2 v, y = u, z = v: |n.z| <= 0.27) glows:
  // the picture above was black for a reason. Exactly edge-on it would cover no pixels.
  veil.wavePhase.fill(1.5707964f);
  veil.wavePhase[0] = 1.3f;
  veil.wavePhase[4] = 0.0f;
  veil.wavePhase[7] = 0.0f;
  DrawFrameAt(0);
  const GlImage edgeOn = FinishedFrame();
  EXPECT_GT(std::count_if(edgeOn.rgb.begin(), edgeOn.rgb.end(), [](std::uint8_t c) { return c > 100; }),
            100);
}

// Frames drawn at the given clock readings; the last one as the window shows it.
GlImage FrameAfter(const std::vector<std::uint32_t>& clock, std::uint32_t seed) {
  OffscreenRenderPlatform window(200, 150);
  VisualEngine engine;
  ApplyFixedParameters(engine);
  SetUpRendering(engine, window, seed);
  for (std::uint32_t reading : clock) DrawFrame(engine, window, reading);
  GlImage image{200, 150, window.ReadFinishedFrame()};
  TearDownRendering(engine, window);
  return image;
}

TEST(FrameClock, WrappedCounterKeepsThePreviousStep) {
  // Steps 0, 0.016, 0.016: the third reading wrapped past 2^32, so the second step is reused.
  const GlImage wrapped = FrameAfter({0xFFFFFFE0u, 0xFFFFFFF0u, 0x00000005u}, 21);
  const GlImage steady = FrameAfter({1000, 1016, 1032}, 21);
  EXPECT_EQ(wrapped, steady);
  // The picture does depend on the step: 5 ms or a huge step would look different.
  EXPECT_NE(FrameAfter({1000, 1016, 1021}, 21), steady);
  EXPECT_NE(FrameAfter({1000, 1016, 1016 + 0x7FFFFFFFu}, 21), steady);
}

TEST_F(FrameComposition, LongPauseIsOneStepWithEachPhaseReducedOnce) {
  SetUpEngine(64, 48, 14);
  DrawFrameAt(0);
  const float before = engine.render.veils[0]->wavePhase[0];
  const float rate = engine.render.veils[0]->waveRate[0];
  const float speed = engine.render.motionSpeed[3];
  // A pause of 60 s, as behind the password dialog: a single step of 60 s.
  DrawFrameAt(60000);
  EXPECT_FLOAT_EQ(engine.frame.frameStep, 60.0f);
  float expected = before + 60.0f * rate;
  if (expected > 6.2831855f) expected -= 6.2831855f;
  EXPECT_FLOAT_EQ(engine.render.veils[0]->wavePhase[0], expected);
  float motion = 60.0f * speed;
  if (motion > 6.2831855f) motion -= 6.2831855f;
  EXPECT_FLOAT_EQ(engine.frame.motionPhase[3], motion);
  EXPECT_GT(60.0f * speed, 2 * 6.2831855f);  // this one went past 4 pi ...
  EXPECT_GT(engine.frame.motionPhase[3], 6.2831855f);  // ... and stays above 2 pi for now
}

// Where the frame leaves out a pass's clear: the trail quad alone writes every pixel of the pass's
// viewport, so whatever the buffer held before makes no difference; where the check says no, it
// does. The trail pass draws into a square in the corner, through the window's aspect ratio.
TEST_F(FrameComposition, TrailQuadThatCoversTheViewportWritesEveryPixel) {
  struct Case {
    std::int32_t width;
    std::int32_t height;
    TrailTransform transform;
    double fieldOfView = kMainPassFieldOfViewDegrees;
    std::int32_t square = 0;  // the trail pass's viewport, or 0 for the whole window
  };
  const Case cases[] = {
      {640, 480, {0.2f, 0.2f, 0.8f, 30.0f}},
      {320, 180, {-0.2f, 0.1f, -0.8f, -30.0f}},
      {90, 240, {0.1f, -0.2f, 0.5f, 12.0f}},
      {600, 12, {0.0f, 0.0f, 0.0f, 30.0f}},  // turned, a wide strip shows the quad's corners
      {640, 480, {0.2f, 0.2f, 0.8f, 30.0f}, kTrailPassFieldOfViewDegrees, 256},
      {640, 480, {-0.2f, 0.2f, -0.8f, 30.0f}, kTrailPassFieldOfViewDegrees, 256},
      {1920, 1080, {0.2f, -0.2f, -0.8f, -30.0f}, kTrailPassFieldOfViewDegrees, 256},
      {1920, 1080, {0.0f, 0.0f, 0.0f, 0.0f}, kTrailPassFieldOfViewDegrees, 256},
  };
  for (const Case& c : cases) {
    engine = VisualEngine{};
    SetUpEngine(c.width, c.height, 4);
    FillTrail(200);
    const std::int32_t width = c.square > 0 ? c.square : c.width;
    const std::int32_t height = c.square > 0 ? c.square : c.height;
    const bool covers = TrailQuadCoversViewport(c.transform, engine.render.aspectRatio, c.fieldOfView, width, height);
    const auto drawnOver = [&](float red) {
      glViewport(0, 0, width, height);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      MultiplyByPerspective(c.fieldOfView, engine.render.aspectRatio);
      glMatrixMode(GL_MODELVIEW);
      glClearColor(red, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glDisable(GL_BLEND);
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, engine.render.trailTexture);
      glColor3f(0.5f, 0.5f, 0.5f);
      DrawTrailQuad(c.transform, engine.render.aspectRatio);
      GlImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
      glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
      return image;
    };
    EXPECT_EQ(drawnOver(1.0f) == drawnOver(0.0f), covers)
        << c.width << " x " << c.height << ", square " << c.square << (covers ? " (covers)" : " (does not cover)");
    TearDownRendering(engine, *window);
    window.reset();
  }
}

}  // namespace
}  // namespace tobrelle::visual
