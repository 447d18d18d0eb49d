#include "shell/texts/core/string_block.h"

#include <gtest/gtest.h>

#include <vector>

namespace tobrelle::texts {
namespace {

// A block as the resource compiler writes it: for each of the sixteen places a length, then the text.
std::vector<std::uint8_t> Block(const std::vector<std::u16string>& places) {
  std::vector<std::uint8_t> bytes;
  auto unit = [&bytes](char16_t u) {
    bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(u >> 8));
  };
  for (unsigned i = 0; i < kStringsPerBlock; ++i) {
    const std::u16string text = i < places.size() ? places[i] : u"";
    unit(static_cast<char16_t>(text.size()));
    for (char16_t c : text) unit(c);
  }
  return bytes;
}

TEST(StringBlock, ANumberFallsIntoItsBlockOfSixteen) {
  const struct {
    unsigned id, block;
  } cases[] = {{0, 1}, {1, 1}, {15, 1}, {16, 2}, {7200, 451}, {7215, 451}, {7216, 452}};
  for (const auto& c : cases) EXPECT_EQ(StringBlockOf(c.id), c.block) << c.id;
}

TEST(StringBlock, EachPlaceGivesItsOwnText) {
  const std::vector<std::uint8_t> block = Block({u"BGM", u"", u"\u97F3\u697DCD", u"x"});
  const struct {
    unsigned place;
    std::optional<std::u16string> text;
  } cases[] = {
      {0, u"BGM"},
      {1, std::nullopt},  // empty: the table does not hold that number
      {2, u"\u97F3\u697DCD"},  // "音楽CD": code units above 0xFF, both bytes count
      {3, u"x"},
      {15, std::nullopt},
      {16, std::nullopt},  // beyond the block
  };
  for (const auto& c : cases) EXPECT_EQ(StringInBlock(block, c.place), c.text) << c.place;
}

TEST(StringBlock, ABlockCutShortGivesNothingPastItsEnd) {
  std::vector<std::uint8_t> block = Block({u"one", u"two"});
  // Cut in the middle of "two": its length still says three units.
  block.resize(2 + 6 + 2 + 4);
  EXPECT_EQ(StringInBlock(block, 0), u"one");
  EXPECT_EQ(StringInBlock(block, 1), std::nullopt);
  EXPECT_EQ(StringInBlock(block, 2), std::nullopt);
  // An odd byte count: the last half unit is not read.
  EXPECT_EQ(StringInBlock(std::vector<std::uint8_t>{3}, 0), std::nullopt);
  EXPECT_EQ(StringInBlock(std::vector<std::uint8_t>{}, 0), std::nullopt);
}

}  // namespace
}  // namespace tobrelle::texts
