/*
 * Checks two choices about frame rates: the rate a window draws at, given the look's setting and
 * the monitor's reported refresh, and which one of several windows waits for its monitor's
 * refresh. Both tests are plain tables of input and expected answer.
 */
#include "visual/saver/core/window_frame_rates.h"

#include <gtest/gtest.h>

namespace tobrelle::visual {
namespace {

TEST(SaverWindowFrameRate, TheScreensRefreshOrSixty) {
  const struct {
    std::int32_t setting;
    std::uint32_t reported;
    // Numerator and denominator: a reported 59 is taken as 60000/1001, about 59.94 a second, not
    // as 59/1.
    FrameRate rate;
  } cases[] = {
      {common::kFrameRateOfTheScreen, 144, {144, 1}},
      {common::kFrameRateOfTheScreen, 60, {60, 1}},
      {common::kFrameRateOfTheScreen, 0, {60, 1}},  // no rate reported: the default
      {common::kFrameRateOfTheScreen, 59, {60000, 1001}},
      {common::kFrameRateSixty, 144, {60, 1}},
      {common::kFrameRateSixty, 59, {60, 1}},  // sixty, whatever the monitor reports
      {common::kFrameRateSixty, 0, {60, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(SaverWindowFrameRate(c.setting, c.reported), c.rate) << c.reported;
}

TEST(WindowThatWaitsForItsRefresh, TheFastestMonitorsTheFirstAmongEqualsThePrimary) {
  const FrameRate r60{60, 1}, r144{144, 1}, r5994{60000, 1001};
  const struct {
    std::vector<PacedWindowRate> windows;
    // An index into `windows`. Rates compare as fractions: in the last row 60000/1001 is about
    // 59.94, so the 60/1 window at index 1 wins, although the other is the primary and has the
    // larger numerator.
    std::size_t waits;
    const char* why;
  } cases[] = {
      {{{r60, true}}, 0, "one monitor"},
      {{{r60, true}, {r60, false}}, 0, "equal rates: the primary"},
      {{{r60, false}, {r60, true}}, 1, "the primary listed second"},
      {{{r60, true}, {r144, false}}, 1, "a faster secondary: the primary's waits would take its frames"},
      {{{r144, true}, {r60, false}}, 0, "a faster primary"},
      {{{r60, true}, {r144, false}, {r144, false}}, 1, "two fast secondaries: the first"},
      {{{r144, false}, {r60, false}, {r144, true}}, 2, "the primary among the fastest"},
      {{{r5994, true}, {r60, false}}, 1, "59.94 is slower than 60"},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowThatWaitsForItsRefresh(c.windows), c.waits) << c.why;
}

}  // namespace
}  // namespace tobrelle::visual
