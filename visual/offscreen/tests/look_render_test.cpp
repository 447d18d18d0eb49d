// Each look setting changes the picture the way its name says, measured on tobrelle-render's
// frames: the veils by their hue families, the trail by how much of the veils' past stays in the
// image, the glow by how much of each sheet lights up, the speed by an exact relation with the
// time step.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/look/look_settings.h"
#include "visual/engine/look_parameters.h"
#include "visual/engine/random_generator.h"
#include "visual/engine/trail_motion.h"
#include "visual/engine/veil.h"
#include "visual/engine/visual_engine.h"
#include "visual/offscreen/headless_render.h"
#include "visual/offscreen/offscreen_render_platform.h"

namespace tobrelle::visual {
namespace {

constexpr std::int32_t kWidth = 160;
constexpr std::int32_t kHeight = 120;

std::vector<std::uint8_t> Render(const common::LookSettings& look, std::uint32_t seed, std::int32_t frames,
                                 std::uint32_t stepMs) {
  return RenderHeadless(
      {.seed = seed, .width = kWidth, .height = kHeight, .frames = frames, .stepMs = stepMs}, look);
}

// Share of the pixels with any channel at `threshold` or above.
double LitShare(const std::vector<std::uint8_t>& rgb, int threshold) {
  std::size_t lit = 0;
  for (std::size_t k = 0; k + 2 < rgb.size(); k += 3) {
    if (std::max({rgb[k], rgb[k + 1], rgb[k + 2]}) >= threshold) ++lit;
  }
  return static_cast<double>(lit) / static_cast<double>(rgb.size() / 3);
}

// Share of the pixels lit in `image` and dark in `reference`.
double LitOnlyIn(const std::vector<std::uint8_t>& image, const std::vector<std::uint8_t>& reference,
                 int threshold) {
  std::size_t count = 0;
  for (std::size_t k = 0; k + 2 < image.size(); k += 3) {
    const bool litHere = std::max({image[k], image[k + 1], image[k + 2]}) >= threshold;
    const bool litThere = std::max({reference[k], reference[k + 1], reference[k + 2]}) >= threshold;
    if (litHere && !litThere) ++count;
  }
  return static_cast<double>(count) / static_cast<double>(image.size() / 3);
}

// Hue on the colour circle, 0 ... 1, of a pixel with chroma; -1 for a grey one.
double Hue(int r, int g, int b) {
  const int high = std::max({r, g, b});
  const int low = std::min({r, g, b});
  const double chroma = high - low;
  if (chroma <= 0) return -1;
  double h = 0;
  if (high == r) {
    h = std::fmod((g - b) / chroma + 6.0, 6.0);
  } else if (high == g) {
    h = (b - r) / chroma + 2.0;
  } else {
    h = (r - g) / chroma + 4.0;
  }
  return h / 6.0;
}

double CircleDistance(double a, double b) {
  const double d = std::fabs(a - b);
  return std::min(d, 1.0 - d);
}

struct VeilColour {
  float hue;
  float saturation;
};

// The veils' colours as the set-up builds them for a seed: the same draws in the same order
// (the discarded ones, the trail speeds, then veil after veil), without a context to render in,
// so that many seeds can be looked at quickly.
std::vector<VeilColour> BuiltVeilColours(std::int32_t veils, std::uint32_t seed) {
  VisualParameters parameters = kFixedVisualParameters;
  ApplyLook(common::LookSettings{.veils = veils}, parameters);
  RandomGenerator random;
  random.Seed(seed);
  for (int k = 0; k < 20; ++k) random.Next();
  std::array<float, 4> motion{};
  std::array<float, 3> envelope{};
  DrawTrailSpeeds(random, parameters.swirlSpeed, motion, envelope);
  std::vector<VeilColour> colours;
  for (std::int32_t k = 0; k < parameters.veilCount; ++k) {
    const Veil veil(parameters, random);
    colours.push_back({veil.hue, veil.saturation});
  }
  return colours;
}

constexpr double kFamilyWidth = 0.05;  // hue distance within which a pixel belongs to a veil

// Six veils with hues far enough apart to tell their families apart in a picture, and colours
// strong enough to have a hue at all.
bool HuesAreSeparate(const std::vector<VeilColour>& colours) {
  for (std::size_t a = 0; a < colours.size(); ++a) {
    if (colours[a].saturation < 0.5f) return false;
    for (std::size_t b = a + 1; b < colours.size(); ++b) {
      if (CircleDistance(colours[a].hue, colours[b].hue) < 2.4 * kFamilyWidth) return false;
    }
  }
  return true;
}

// The first seed whose six veils are so (found by trying the seeds in turn with HuesAreSeparate;
// a search at every run would take half a minute).
constexpr std::uint32_t kSeedWithSeparateHues = 27050;

TEST(LookInPictures, NVeilsShowNHueFamilies) {
  const std::uint32_t seed = kSeedWithSeparateHues;
  const std::vector<VeilColour> six = BuiltVeilColours(6, seed);
  ASSERT_TRUE(HuesAreSeparate(six));
  for (std::int32_t veils = common::kVeilsRange.low; veils <= common::kVeilsRange.high; ++veils) {
    // One frame: the veils as built, with one dimmed copy of themselves, the colours not yet
    // drifted.
    const std::vector<std::uint8_t> rgb = Render(common::LookSettings{.veils = veils}, seed, 1, 0);
    std::vector<std::size_t> family(six.size(), 0);
    std::size_t coloured = 0;
    for (std::size_t k = 0; k + 2 < rgb.size(); k += 3) {
      const int r = rgb[k], g = rgb[k + 1], b = rgb[k + 2];
      if (std::max({r, g, b}) - std::min({r, g, b}) < 48) continue;
      ++coloured;
      const double h = Hue(r, g, b);
      for (std::size_t v = 0; v < six.size(); ++v) {
        if (CircleDistance(h, six[v].hue) <= kFamilyWidth) ++family[v];
      }
    }
    ASSERT_GT(coloured, 0u) << veils;
    for (std::size_t v = 0; v < six.size(); ++v) {
      const double share = static_cast<double>(family[v]) / static_cast<double>(coloured);
      if (static_cast<std::int32_t>(v) < veils) {
        EXPECT_GT(share, 0.04) << "veil " << v << " of " << veils << ", seed " << seed;
      } else {
        // Where two sheets cross, their colours add up to a hue of neither: a little of that
        // may fall near a veil that is not drawn, far less than any drawn veil shows.
        EXPECT_LT(share, 0.03) << "veil " << v << " not drawn with " << veils << ", seed " << seed;
      }
    }
  }
}

TEST(LookInPictures, ALongerTrailKeepsMoreOfTheVeilsPast) {
  // The veils are the same whatever the trail (it takes no random draws), so what a longer
  // trail lights beyond the shortest one's picture is past the veils left behind.
  constexpr std::uint32_t kSeed = 7;
  const std::vector<std::uint8_t> shortest = Render(common::LookSettings{.trail = common::kTrailRange.low}, kSeed, 120, 17);
  double previous = 0.0;
  for (std::int32_t trail : {60, 75, 90, common::kTrailRange.high}) {
    const double past = LitOnlyIn(Render(common::LookSettings{.trail = trail}, kSeed, 120, 17), shortest, 24);
    EXPECT_GT(past, previous + 0.01) << trail;
    previous = past;
  }
}

TEST(LookInPictures, MoreGlowLightsMoreOfEachSheet) {
  constexpr std::uint32_t kSeed = 5;
  double previous = 0.0;
  for (std::int32_t glow : {common::kGlowRange.low, 25, 40, common::kGlowRange.high}) {
    // The first frame, so that what is lit is the sheets themselves.
    const double lit = LitShare(Render(common::LookSettings{.glow = glow}, kSeed, 1, 0), 24);
    EXPECT_GT(lit, previous * 1.1) << glow;
    previous = lit;
  }
}

TEST(LookInPictures, TwiceTheSpeedIsTwiceTheTimeStepPixelForPixel) {
  // Every rate the speed scales doubles exactly, and the trail fades once a frame either way:
  // the same frames, byte for byte.
  struct Case {
    std::int32_t speed;
    std::uint32_t stepMs;
  };
  for (const Case& c : {Case{1, 34}, Case{2, 40}, Case{3, 34}, Case{4, 16}}) {
    const std::vector<std::uint8_t> slow = Render(common::LookSettings{.speed = c.speed}, 3, 40, c.stepMs);
    const std::vector<std::uint8_t> fast = Render(common::LookSettings{.speed = 2 * c.speed}, 3, 40, c.stepMs / 2);
    ASSERT_FALSE(slow.empty());
    EXPECT_TRUE(fast == slow) << "speed " << c.speed << " at " << c.stepMs << " ms";
  }
  // And the speed does move the picture: the same step at another speed is another frame.
  EXPECT_NE(Render(common::LookSettings{.speed = 4}, 3, 40, 17), Render(common::LookSettings{.speed = 3}, 3, 40, 17));
}

}  // namespace
}  // namespace tobrelle::visual
