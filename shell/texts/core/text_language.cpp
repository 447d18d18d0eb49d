/*
 * Maps a Windows language id to one of two text sets, and the set to its resource language and
 * dialog font.
 */
#include "shell/texts/core/text_language.h"

namespace tobrelle::texts {
namespace {

constexpr std::uint16_t kPrimaryLanguageMask = 0x03FF;
constexpr std::uint16_t kLangJapanese = 0x11;
constexpr std::uint16_t kJapaneseJapan = 0x0411;
constexpr std::uint16_t kEnglishUnitedStates = 0x0409;

}  // namespace

TextLanguage TextLanguageFor(std::uint16_t uiLanguage) {
  // 0x0C11 masks to 0x11 and is Japanese; 0x0211 keeps bit 9 and so is English.
  return (uiLanguage & kPrimaryLanguageMask) == kLangJapanese ? TextLanguage::Japanese : TextLanguage::English;
}

std::uint16_t ResourceLanguageOf(TextLanguage language) {
  return language == TextLanguage::Japanese ? kJapaneseJapan : kEnglishUnitedStates;
}

toolkit::FontSpec DialogFontFor(TextLanguage language, const toolkit::FontSpec& systemDialogFont) {
  return language == TextLanguage::Japanese ? toolkit::DialogFont() : systemDialogFont;
}

}  // namespace tobrelle::texts
