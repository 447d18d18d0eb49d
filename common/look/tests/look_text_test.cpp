// The look record's ranges, what falls back, and its text.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "common/look/look_fields.h"
#include "common/look/look_settings.h"
#include "common/look/look_text.h"

namespace tobrelle::common {
namespace {

// Each case puts one value into an otherwise default record, runs it through WithinRanges, and
// checks both that field and the rest of the record.
TEST(LookSettings, RangesKeepTheirEndsAndEverythingElseFallsBackToTheDefault) {
  struct Case {
    const char* name;
    const LookRange& range;
    std::int32_t LookSettings::*field;
    // Written out as plain numbers instead of being read from the range, so that changing a
    // constant in look_settings.h fails here until the case is changed too.
    std::int32_t low, high, fallback;
  };
  const Case cases[] = {
      {"veils", kVeilsRange, &LookSettings::veils, 1, 6, 3},
      {"trail", kTrailRange, &LookSettings::trail, 50, 95, 90},
      {"speed", kSpeedRange, &LookSettings::speed, 1, 9, 3},
      {"glow", kGlowRange, &LookSettings::glow, 10, 60, 40},
      {"trail-detail", kTrailDetailRange, &LookSettings::trailDetail, 8, 11, 8},
  };
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  for (const Case& c : cases) {
    EXPECT_EQ(c.range.low, c.low) << c.name;
    EXPECT_EQ(c.range.high, c.high) << c.name;
    EXPECT_EQ(c.range.fallback, c.fallback) << c.name;
    // For veils (1 to 6, default 3), 1, 6 and 2 are kept, while 0, 7, -1 and both 32-bit extremes
    // become 3. The entries for 0 and -1 rely on every range in the table starting above 0, and
    // the one for low + 1 on a range of at least two values.
    const std::pair<std::int32_t, std::int32_t> values[] = {
        {c.low, c.low},       {c.high, c.high},         {c.low + 1, c.low + 1},
        {c.low - 1, c.fallback}, {c.high + 1, c.fallback}, {0, c.fallback},
        {-1, c.fallback},     {kMin, c.fallback},       {kMax, c.fallback},
    };
    for (const auto& [given, kept] : values) {
      LookSettings look;
      look.*c.field = given;
      const LookSettings checked = WithinRanges(look);
      EXPECT_EQ(checked.*c.field, kept) << c.name << " " << given;
      // The others stay at their defaults.
      LookSettings others = checked;
      // With the field under test put back to its default, comparing the whole record shows
      // whether WithinRanges changed any other field.
      others.*c.field = LookSettings{}.*c.field;
      EXPECT_EQ(others, LookSettings{}) << c.name << " " << given;
    }
  }
}

TEST(LookText, WholeNumbers) {
  struct Case {
    std::string_view text;
    std::optional<std::int32_t> value;
  };
  // "2147483648" has ten digits and is refused only because it does not fit 32 bits; "99999999999"
  // is already refused for its length. The sign is not counted as a digit, so "-0000000005" is
  // still read.
  const Case cases[] = {
      {"3", 3},           {"06", 6},         {"-1", -1},          {"+4", 4},
      {"2147483647", 2147483647},            {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483648", std::nullopt},          {"99999999999", std::nullopt},
      // Ten digits at most, leading zeros counted: the settings file and the options never write more.
      {"0000000005", 5},  {"00000000005", std::nullopt}, {"-0000000005", -5},
      {"", std::nullopt}, {"-", std::nullopt}, {"3.0", std::nullopt}, {" 3", std::nullopt},
      {"3 ", std::nullopt}, {"x", std::nullopt}, {"0x10", std::nullopt}, {"1e2", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadLookWholeNumber(c.text), c.value) << c.text;
}

TEST(LookText, SpeedMultipliersRoundToTheNearestThird) {
  struct Case {
    std::string_view text;
    std::optional<std::int32_t> thirds;
  };
  // The result is three times the whole part plus the fraction's nearest third: "2.5" is 6 + 2 =
  // 8, and "999999.9" is 2999997 + 3 = 3000000, the fraction rounding up to a full unit. Six whole
  // digits are the limit, so "1234567" is refused, and unlike a whole number a multiplier takes no
  // sign.
  const Case cases[] = {
      {"1", 3},    {"1.0", 3},  {"1.", 3},    {".5", 2},   {"0.5", 2},  {"0.33", 1},
      {"0.34", 1}, {"0.1", 0},  {"0", 0},     {"3", 9},    {"2.5", 8},  {"1.16", 3},
      {"1.17", 4}, {"10", 30},  {"1.0000001", 3},
      // Every digit counts: the halfway points 1/6, 1/2 and 5/6 have no end.
      {"0.1667", 1},            {"0.1666", 0},             {"0.16666666666666666666667", 1},
      {"1.1667", 4},            {"0.8334", 3},             {"0.8333", 2},
      {"0.49999999999999999999", 1}, {"0.50000000000000000000", 2},
      {"2.8333333333333333334", 9},  {"999999.9", 3000000},
      {"", std::nullopt},       {".", std::nullopt},       {"-1", std::nullopt},
      {"1,5", std::nullopt},    {"1.5x", std::nullopt},    {" 1", std::nullopt},
      {"1e0", std::nullopt},    {"nan", std::nullopt},     {"1234567", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadLookSpeedMultiplier(c.text), c.thirds) << c.text;
}

TEST(LookText, EverySpeedWritesAMultiplierThatReadsBackAsItself) {
  EXPECT_EQ(WriteLookSpeedMultiplier(3), "1.00");
  EXPECT_EQ(WriteLookSpeedMultiplier(1), "0.33");
  EXPECT_EQ(WriteLookSpeedMultiplier(2), "0.67");
  EXPECT_EQ(WriteLookSpeedMultiplier(9), "3.00");
  // Two decimals do not hold a third exactly, but the reader's rounding recovers it: 2 is written
  // as "0.67", which lies between 1/2 and 5/6 and so reads as 2 again.
  for (std::int32_t speed = kSpeedRange.low; speed <= kSpeedRange.high; ++speed) {
    EXPECT_EQ(ReadLookSpeedMultiplier(WriteLookSpeedMultiplier(speed)), speed) << speed;
  }
}

// Looks the row up by its form, so the tests below do not depend on its place in the table.
const LookField& TrailDetail() {
  for (const LookField& field : kLookFields) {
    if (field.textForm == LookTextForm::PowerOfTwo) return field;
  }
  // ADD_FAILURE lets the function go on, which it must, as it has a reference to return; the first
  // row merely serves as a valid one after the failure is recorded.
  ADD_FAILURE() << "no row writes a power of two";
  return kLookFields[0];
}

// The trail's detail is written as the side it gives, read back as the exponent: only powers of two are
// sides; the range (8 ... 11) is the reader's to check.
TEST(LookText, PowersOfTwoReadAsTheirExponents) {
  const LookField& field = TrailDetail();
  struct Case {
    std::string_view text;
    std::optional<std::int32_t> exponent;
  };
  // "0", "-256" and "-2147483648" are valid whole numbers, refused because a side must be above
  // zero. The last needs that check in particular: as an unsigned number it has a single bit set
  // and would otherwise pass for a power of two.
  const Case cases[] = {
      {"256", 8},          {"512", 9},          {"1024", 10},            {"2048", 11},
      {"01024", 10},       {"+2048", 11},       {"1", 0},                {"1073741824", 30},
      {"4096", 12},        {"128", 7},  // powers of two outside the range still read; the range decides
      {"1000", std::nullopt},           {"300", std::nullopt},           {"0", std::nullopt},
      {"-256", std::nullopt},           {"2147483647", std::nullopt},    {"-2147483648", std::nullopt},
      {"10", std::nullopt},  // the exponent itself is not a side
      {"1024.0", std::nullopt},         {"", std::nullopt},              {"0x400", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadLookValue(field, c.text), c.exponent) << c.text;
  const std::pair<std::int32_t, std::string_view> written[] = {{8, "256"}, {9, "512"}, {10, "1024"}, {11, "2048"}};
  for (const auto& [exponent, text] : written) {
    EXPECT_EQ(WriteLookValue(field, exponent), text) << exponent;
    EXPECT_EQ(WriteLookValueShort(field, exponent), text) << exponent;
  }
}

TEST(LookText, ARangeIsWrittenAsItsEndsOrEveryPowerOfTwoInIt) {
  // The speed's upper end shows the short form at work: 9 thirds are "3.00" in the settings file
  // but "3" here.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"veils", "1 ... 6"}, {"speed", "0.33 ... 3"}, {"trail-detail", "256, 512, 1024 or 2048"}};
  for (const auto& [option, range] : cases) {
    bool found = false;
    for (const LookField& field : kLookFields) {
      if (field.option != option) continue;
      found = true;
      EXPECT_EQ(WriteLookRange(field), range) << option;
    }
    // Without this, an option missing from the table would skip the comparison and the case would
    // pass unchecked.
    EXPECT_TRUE(found) << option;
  }
  std::vector<std::string> warnings;
  // Starts at 10, not at the default 8, so that the comparison below fails if a refused text
  // leaves the old value in place.
  LookSettings look{.trailDetail = 10};
  ReadLookOption(TrailDetail(), "-trail-detail", "1000", look, warnings);
  EXPECT_EQ(look, LookSettings{});
  // The option appears as the caller spelled it, with one dash here, and the fallback as its side,
  // 2^8 = 256. Comparing the whole list also requires that there is exactly one warning.
  EXPECT_EQ(warnings, std::vector<std::string>{"-trail-detail '1000' is not allowed (256, 512, 1024 or 2048); using 256"});
}

}  // namespace
}  // namespace tobrelle::common
