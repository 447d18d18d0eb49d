/*
 * Checks how a button's properties are read, written and changed by running CommandRules against a
 * FakeCommandFace. The fake holds caption, font, colour and background and records paints and
 * change reports, which the tests compare after a step. Many tests first read an empty
 * PropertyBag, because that enables the button; a rules object that never read one starts disabled
 * and refreshes without painting. Forget then clears the records, so that the checks see only the
 * call under test.
 */
#include <gtest/gtest.h>

#include "shell/toolkit/core/command_rules.h"
#include "shell/toolkit/tests/fake_command_face.h"

namespace tobrelle::toolkit {
namespace {

using toolkit::DialogFont;
using toolkit::FontSpec;
using toolkit::PropertyBag;

std::vector<std::string> Names(const PropertyBag& bag) {
  std::vector<std::string> names;
  // Entries keeps writing order, so comparing names checks both the order and what was left out.
  for (const auto& e : bag.Entries()) names.push_back(e.name);
  return names;
}

TEST(CommandProperties, AnEmptyStoredSetGivesEveryDefault) {
  FakeCommandFace face;
  // Starts away from the defaults, so black and opaque below must come from the read.
  face.captionColour = 0x123456;
  face.opaque = false;
  CommandRules rules(face);
  rules.ReadProperties(PropertyBag{}, DialogFont());
  EXPECT_TRUE(rules.enabledFlag());
  EXPECT_EQ(face.caption, L"Command1");
  EXPECT_EQ(face.font, DialogFont()) << "the container's font";
  EXPECT_EQ(rules.firstRun(), 1);
  EXPECT_EQ(face.captionColour, 0u) << "black caption";
  EXPECT_TRUE(face.opaque);
  EXPECT_EQ(face.LastSkin(), Skin::Normal) << "the read ends with RefreshFace";
}

TEST(CommandProperties, TheDialogsLayoutHoldsOnlyCaptionAndFontInAnyCase) {
  FakeCommandFace face;
  CommandRules rules(face);
  PropertyBag bag;
  // Lower case here and capitals in the next test reach the same properties.
  bag.Set("caption", std::wstring(L"その他の作品"));
  FontSpec bold = DialogFont();
  bold.weight = toolkit::kFontWeightBold;
  bag.Set("font", bold);
  rules.ReadProperties(bag, DialogFont());
  EXPECT_EQ(rules.Caption(), L"その他の作品");
  EXPECT_EQ(rules.Font(), bold);
  EXPECT_TRUE(rules.enabledFlag());
}

TEST(CommandProperties, AStepThatFailsIsSkippedAndTheRestAreRead) {
  FakeCommandFace face;
  face.caption = L"before";
  // The default would be opaque, so a face still transparent shows the failed Visible step was
  // skipped, not defaulted.
  face.opaque = false;
  CommandRules rules(face);
  PropertyBag bag;
  bag.Set("Enabled", std::wstring(L"perhaps"));   // fails: the flag stays False
  bag.Set("Caption", std::wstring(L"設定"));
  bag.Set("FirstRun", int32_t{300});              // fails: not an unsigned 8-bit value
  bag.Set("FontColour", int32_t{0xFF});
  bag.Set("Visible", int32_t{2});                 // fails: neither opaque nor transparent
  rules.ReadProperties(bag, DialogFont());
  EXPECT_FALSE(rules.enabledFlag());
  EXPECT_EQ(face.caption, L"設定");
  EXPECT_EQ(rules.firstRun(), 0);
  EXPECT_EQ(face.captionColour, 0xFFu);
  EXPECT_FALSE(face.opaque);
  EXPECT_TRUE(face.paints.empty()) << "RefreshFace does nothing while disabled";
}

TEST(CommandProperties, WrittenInOrderWithoutDefaultsAndCommandReadsBackAsCommand1) {
  FakeCommandFace face;
  CommandRules rules(face);
  // Gives the enabled flag and FirstRun 1, which writing leaves out; a fresh object holds False
  // and 0 and would store both.
  rules.ReadProperties(PropertyBag{}, DialogFont());

  // The caption has two defaults: "Command" when writing, "Command1" when reading. Writing
  // "Command" therefore stores nothing, and the read back turns it into "Command1".
  face.caption = L"Command";
  PropertyBag defaults;
  rules.WriteProperties(defaults, DialogFont());
  EXPECT_TRUE(defaults.Entries().empty()) << "every value equals its writing default";

  FakeCommandFace readBack;
  CommandRules again(readBack);
  again.ReadProperties(defaults, DialogFont());
  EXPECT_EQ(readBack.caption, L"Command1");

  face.caption = L"ｷｬﾝｾﾙ";
  face.captionColour = 0x0000FF;
  face.opaque = false;
  FontSpec other = DialogFont();
  other.sizePoints = 12;
  face.font = other;
  rules.SetEnabled(false);
  PropertyBag all;
  rules.WriteProperties(all, DialogFont());
  // FirstRun is missing because the first read left it at 1.
  const std::vector<std::string> order = {"Enabled", "Caption", "Font", "FontColour", "Visible"};
  EXPECT_EQ(Names(all), order);
  // The fallbacks differ from the expected values, so an absent name could not pass.
  EXPECT_EQ(all.ReadInt("visible", 1), 0);
  EXPECT_EQ(all.ReadInt("fontcolour", 0), 0xFF);

  FakeCommandFace copyFace;
  CommandRules copy(copyFace);
  copy.ReadProperties(all, DialogFont());
  EXPECT_FALSE(copy.enabledFlag());
  EXPECT_EQ(copyFace.caption, L"ｷｬﾝｾﾙ");
  EXPECT_EQ(copyFace.font, other);
  EXPECT_EQ(copyFace.captionColour, 0xFFu);
  EXPECT_FALSE(copyFace.opaque);
}

TEST(CommandProperties, FirstRunZeroIsWrittenBeforeTheFont) {
  FakeCommandFace face;
  CommandRules rules(face);  // never given a stored set: FirstRun 0
  FontSpec other = DialogFont();
  other.italic = true;
  face.font = other;
  face.caption = L"x";
  PropertyBag bag;
  rules.WriteProperties(bag, DialogFont());
  // Enabled is stored because the flag is still False; FontColour and Visible are not, as the fake
  // starts with their defaults.
  const std::vector<std::string> order = {"Enabled", "Caption", "FirstRun", "Font"};
  EXPECT_EQ(Names(bag), order);
}

TEST(CommandProperties, AnInstanceWithoutAStoredSetBecomesEnabledWhenEnabledIsRead) {
  FakeCommandFace face;
  CommandRules rules(face);
  // enabledFlag only looks; Enabled below changes the flag, so the order of these two checks
  // matters.
  EXPECT_FALSE(rules.enabledFlag());
  EXPECT_TRUE(rules.Enabled());
  EXPECT_EQ(rules.firstRun(), 1);
  const std::vector<Paint> expected = {{Skin::Normal, false}};  // the refresh did nothing, then the enabled face
  EXPECT_EQ(face.paints, expected);
}

TEST(CommandProperties, ReadingEnabledDoesNotReEnableAStoredDisabledButton) {
  FakeCommandFace face;
  CommandRules rules(face);
  PropertyBag bag;
  bag.Set("Enabled", false);
  rules.ReadProperties(bag, DialogFont());
  // The stored set has no FirstRun, which reads as 1, and this call leaves False alone, unlike on
  // the fresh instance above.
  EXPECT_FALSE(rules.Enabled());
  EXPECT_EQ(face.LastSkin(), Skin::Disable);
}

TEST(CommandProperties, VisibleSwitchesTheBackgroundAndReadsAs255Or0) {
  FakeCommandFace face;
  CommandRules rules(face);
  rules.ReadProperties(PropertyBag{}, DialogFont());
  face.Forget();
  rules.SetVisible(1);
  EXPECT_TRUE(face.opaque);
  // The setter takes 1 but the read gives 255, so the two must not be compared directly.
  EXPECT_EQ(rules.Visible(), 255);
  EXPECT_EQ(face.LastSkin(), Skin::Normal);
  face.Forget();
  rules.SetVisible(0);
  EXPECT_FALSE(face.opaque);
  EXPECT_TRUE(face.paints.empty());
  EXPECT_EQ(rules.Visible(), 0);
  EXPECT_TRUE(face.paints.empty()) << "reading a transparent Visible refreshes nothing";
  EXPECT_EQ(face.changed, std::vector<std::string>{"Visible"});
}

TEST(CommandProperties, FontColourReportsOnlyWhenTheCaptionTookTheColour) {
  FakeCommandFace face;
  CommandRules rules(face);
  rules.ReadProperties(PropertyBag{}, DialogFont());
  face.Forget();
  rules.SetFontColour(0x00FF00);
  EXPECT_EQ(face.captionColour, 0x00FF00u);
  EXPECT_EQ(face.changed, std::vector<std::string>{"FontColour"});
  EXPECT_EQ(face.LastSkin(), Skin::Normal);
  face.Forget();
  rules.SetFontColour(0x80000012);  // refused by the caption
  EXPECT_TRUE(face.changed.empty());
  EXPECT_EQ(face.LastSkin(), Skin::Normal) << "the refresh runs all the same";
  EXPECT_EQ(rules.FontColour(), 0x00FF00u);
  face.failColourRead = true;
  // A failed read gives black, not the last colour.
  EXPECT_EQ(rules.FontColour(), 0u);
}

TEST(CommandProperties, ARefreshStepThatFailsTurnsTheCaptionBlackAndGoesOn) {
  FakeCommandFace face;
  CommandRules rules(face);
  rules.ReadProperties(PropertyBag{}, DialogFont());
  // A colour other than black first, so the 0 below can come only from the failed step, which
  // overwrites the green just set.
  rules.SetFontColour(0x0000FF);
  face.Forget();
  face.failCaptionEnabled = true;
  rules.SetFontColour(0x00FF00);
  EXPECT_EQ(face.captionColour, 0u);
  EXPECT_EQ(face.LastSkin(), Skin::Normal);
}

TEST(CommandProperties, CaptionAndFontWritesReportAndPaintNothing) {
  FakeCommandFace face;
  CommandRules rules(face);
  rules.ReadProperties(PropertyBag{}, DialogFont());
  face.Forget();
  rules.SetCaption(L"...");
  // FontSpec{} differs from DialogFont, so an ignored write would show.
  rules.SetFont(FontSpec{});
  EXPECT_EQ(face.caption, L"...");
  EXPECT_EQ(face.font, FontSpec{});
  const std::vector<std::string> expected = {"Caption", "Font"};
  EXPECT_EQ(face.changed, expected);
  EXPECT_TRUE(face.paints.empty());
}

}  // namespace
}  // namespace tobrelle::toolkit
