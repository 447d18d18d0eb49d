/*
 * Pins down how a PropertyBag stores and converts values, using bags built inside the tests so
 * that nothing carries over between them. A typed read has three outcomes: the converted value,
 * the caller's default when the name is absent, or an empty optional when the stored value does
 * not convert. Set stores unconditionally, while Write compares the value with a default first and
 * keeps only a difference. Entries() shows what is really held, and in what order.
 */
#include "shell/toolkit/core/property_bag.h"

#include <gtest/gtest.h>

namespace tobrelle::toolkit {
namespace {

TEST(PropertyBag, NamesMatchRegardlessOfCase) {
  PropertyBag bag;
  bag.Set("caption", std::wstring(L"設定"));
  EXPECT_EQ(bag.ReadString("Caption", L"Command1"), L"設定");
  EXPECT_EQ(bag.ReadString("CAPTION", L"Command1"), L"設定");
  bag.Set("CAPTION", std::wstring(L"ｷｬﾝｾﾙ"));
  ASSERT_EQ(bag.Entries().size(), 1u) << "a second spelling of the same name replaces, it does not add";
  // The entry keeps the spelling it was first stored under; the later Set changes only the value.
  EXPECT_EQ(bag.Entries()[0].name, "caption");
  EXPECT_EQ(bag.ReadString("Caption", L""), L"ｷｬﾝｾﾙ");
}

TEST(PropertyBag, AbsentNamesGiveTheirDefault) {
  // Being const, the bag accepts these calls only while the reads are const members.
  const PropertyBag bag;
  EXPECT_EQ(bag.ReadBool("Enabled", true), true);
  EXPECT_EQ(bag.ReadInt("FirstRun", 1, 0, 255), 1);
  EXPECT_EQ(bag.ReadString("Caption", L"Command1"), L"Command1");
  EXPECT_EQ(bag.ReadFont("Font", DialogFont()), DialogFont());
}

TEST(PropertyBag, ValuesThatDoNotConvertFailTheRead) {
  PropertyBag bag;
  bag.Set("Enabled", std::wstring(L"maybe"));
  bag.Set("FirstRun", int32_t{256});    // does not fit an unsigned 8-bit value
  bag.Set("Visible", std::wstring(L"1x"));
  bag.Set("Font", int32_t{3});
  bag.Set("Caption", DialogFont());
  // An unreadable value must not turn into the default, or a caller could not tell it from an
  // absent one.
  EXPECT_FALSE(bag.ReadBool("Enabled", true).has_value());
  EXPECT_FALSE(bag.ReadInt("FirstRun", 1, 0, 255).has_value());
  // The trailing letter fails this read, not the range: 1 alone would fit.
  EXPECT_FALSE(bag.ReadInt("Visible", 1, -32768, 32767).has_value());
  EXPECT_FALSE(bag.ReadFont("Font", DialogFont()).has_value());
  EXPECT_FALSE(bag.ReadString("Caption", L"Command1").has_value());
}

TEST(PropertyBag, NumbersAndBooleansConvertAsStoredLayoutsWriteThem) {
  struct Case {
    PropertyValue stored;
    // nullopt means the read must fail although the entry exists.
    std::optional<bool> asBool;
    std::optional<int32_t> asInt;
  } const cases[] = {
      {true, true, -1},
      {false, false, 0},
      {int32_t{0}, false, 0},
      {int32_t{1}, true, 1},
      {std::wstring(L" 7 "), true, 7},
      {std::wstring(L"-1"), true, -1},
      {std::wstring(L"true"), true, std::nullopt},
      {std::wstring(L"False"), false, std::nullopt},
      {std::wstring(L""), std::nullopt, std::nullopt},
      {std::wstring(L"\r\n12\t"), true, 12},                  // ASCII white space around it
      {std::wstring(L"+-5"), std::nullopt, std::nullopt},       // one sign at most
      {std::wstring(L"\x3000" L"7"), std::nullopt, std::nullopt},  // an ideographic space is none, in any locale
      {std::wstring(L"\x3000" L"TRUE"), std::nullopt, std::nullopt},
      {std::wstring(L"\x0661"), std::nullopt, std::nullopt},  // ARABIC-INDIC DIGIT ONE is no digit here
      {std::wstring(L"1\x0137"), std::nullopt, std::nullopt},  // U+0137 cut to one byte would be "7"
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    PropertyBag bag;
    bag.Set("X", cases[i].stored);
    EXPECT_EQ(bag.ReadBool("x", false), cases[i].asBool) << i;
    // No row expects 99, so a read that wrongly fell back on its default would show up.
    EXPECT_EQ(bag.ReadInt("x", 99), cases[i].asInt) << i;
  }
}

TEST(PropertyBag, WritingTheDefaultStoresNothingAndRemovesAnOldValue) {
  PropertyBag bag;
  bag.Write("Caption", std::wstring(L"Command"), std::wstring(L"Command"));
  EXPECT_TRUE(bag.Entries().empty());
  bag.Write("Caption", std::wstring(L"設定"), std::wstring(L"Command"));
  // False is stored because it differs from the default given here, true.
  bag.Write("Enabled", false, true);
  ASSERT_EQ(bag.Entries().size(), 2u);
  EXPECT_EQ(bag.Entries()[0].name, "Caption");
  EXPECT_EQ(bag.Entries()[1].name, "Enabled");
  // The other spelling still finds "Caption" and removes it, so "Enabled" moves from index 1 to 0.
  bag.Write("caption", std::wstring(L"Command"), std::wstring(L"Command"));
  ASSERT_EQ(bag.Entries().size(), 1u);
  EXPECT_EQ(bag.Entries()[0].name, "Enabled");
}

}  // namespace
}  // namespace tobrelle::toolkit
