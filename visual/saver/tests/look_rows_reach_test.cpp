// Every row of the look's table reaches what it drives: each value of a setting gives the programs
// something of its own to draw by, the engine's parameter record the hosts hand the set-up
// (ParametersWithLook) or, for the frame rate, the rate a saver window draws at. A row added to
// kLookFields that nothing reads, or a line of ApplyLook lost, fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/look/look_fields.h"
#include "visual/engine/look_parameters.h"
#include "visual/saver/core/window_frame_rates.h"

namespace tobrelle::visual {
namespace {

using common::LookField;
using common::LookSettings;

// A monitor's refresh that neither frame-rate setting gives by chance: the screen's is 75 a second.
constexpr std::uint32_t kMonitorHertz = 75;

// What a look drives in the programs, all of it.
struct Driven {
  VisualParameters parameters;
  FrameRate windowRate;

  friend bool operator==(const Driven&, const Driven&) = default;
};

Driven DrivenBy(const LookSettings& look) {
  return {ParametersWithLook(look), SaverWindowFrameRate(look.frameRate, kMonitorHertz)};
}

TEST(LookRows, TheDefaultLookDrivesTheFixedRecordAtTheScreensRate) {
  EXPECT_EQ(DrivenBy(common::kDefaultLook), (Driven{kFixedVisualParameters, {kMonitorHertz, 1}}));
}

TEST(LookRows, EachValueOfEveryRowDrivesSomethingOfItsOwn) {
  for (const LookField& field : common::kLookFields) {
    // The default first: every other value of the row must change what it drives, and no two values
    // may drive the same.
    std::vector<std::int32_t> values{field.range.fallback};
    for (std::int32_t value = field.range.low; value <= field.range.high; ++value) {
      if (value != field.range.fallback) values.push_back(value);
    }
    ASSERT_GT(values.size(), 1u) << field.option << " has one value only";
    std::vector<Driven> seen;
    for (const std::int32_t value : values) {
      LookSettings look = common::kDefaultLook;
      look.*field.member = value;
      const Driven driven = DrivenBy(look);
      const auto same = std::find(seen.begin(), seen.end(), driven);
      EXPECT_EQ(same, seen.end()) << field.option << " " << value << " drives what "
                                  << values[static_cast<std::size_t>(same - seen.begin())] << " does";
      seen.push_back(driven);
    }
  }
}

}  // namespace
}  // namespace tobrelle::visual
