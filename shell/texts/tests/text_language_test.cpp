#include "shell/texts/core/text_language.h"

#include <gtest/gtest.h>

namespace tobrelle::texts {
namespace {

TEST(TextLanguage, OnlyAJapaneseDisplayLanguageReadsTheJapaneseTexts) {
  struct Case {
    std::uint16_t uiLanguage;
    TextLanguage expected;
  } const cases[] = {
      {0x0411, TextLanguage::Japanese},  // ja-JP
      {0x0011, TextLanguage::Japanese},  // Japanese with a neutral region
      {0x0409, TextLanguage::English},   // en-US
      {0x0809, TextLanguage::English},   // en-GB
      {0x0407, TextLanguage::English},   // de-DE
      {0x0404, TextLanguage::English},   // zh-TW: East Asian, not Japanese
      {0x0412, TextLanguage::English},   // ko-KR
      {0x0000, TextLanguage::English},   // neutral: no language known
      {0x0C11, TextLanguage::Japanese},  // an unknown sub-language of Japanese: only the primary counts
      {0x0811, TextLanguage::Japanese},
      {0x0211, TextLanguage::English},   // primary language 0x211: all ten bits of it count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextLanguageFor(c.uiLanguage), c.expected) << std::hex << c.uiLanguage;
  }
}

TEST(TextLanguage, EachLanguageHasItsTable) {
  EXPECT_EQ(ResourceLanguageOf(TextLanguage::Japanese), 0x0411);
  EXPECT_EQ(ResourceLanguageOf(TextLanguage::English), 0x0409);
}

TEST(DialogFontFor, JapaneseKeepsTheDialogsFaceEnglishTakesTheSystemsMessageFont) {
  toolkit::FontSpec system;
  system.name = L"Segoe UI";
  system.sizePoints = 9;
  EXPECT_EQ(DialogFontFor(TextLanguage::Japanese, system), toolkit::DialogFont());
  EXPECT_EQ(DialogFontFor(TextLanguage::English, system), system);
}

}  // namespace
}  // namespace tobrelle::texts
