#include "shell/texts/win32/shell_texts.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "shell/texts/core/string_block.h"

namespace tobrelle::texts {
namespace {

std::optional<std::wstring> FindText(HINSTANCE module, UINT id, TextLanguage language) {
  HRSRC found = FindResourceExW(module, reinterpret_cast<LPCWSTR>(RT_STRING),
                                MAKEINTRESOURCEW(StringBlockOf(id)), ResourceLanguageOf(language));
  if (!found) return std::nullopt;
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return std::nullopt;
  const std::span<const std::uint8_t> block(static_cast<const std::uint8_t*>(data), SizeofResource(module, found));
  const std::optional<std::u16string> text = StringInBlock(block, id % kStringsPerBlock);
  if (!text) return std::nullopt;
  return std::wstring(text->begin(), text->end());
}

// The face the system gives message boxes and dialogs, at its size.
toolkit::FontSpec SystemDialogFont() {
  toolkit::FontSpec font;  // the toolkit's default face, should the system not answer
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return font;
  const LOGFONTW& message = metrics.lfMessageFont;
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  font.name = message.lfFaceName;
  // A negative height is the characters' height in pixels, which is what a size in points gives back.
  font.sizePoints = std::abs(message.lfHeight) * 72.0 / dpi;
  font.weight = message.lfWeight ? static_cast<int>(message.lfWeight) : toolkit::kFontWeightNormal;
  font.italic = message.lfItalic != 0;
  font.charset = message.lfCharSet;
  return font;
}

}  // namespace

TextLanguage UserTextLanguage() { return TextLanguageFor(GetUserDefaultUILanguage()); }

ShellTexts::ShellTexts(TextLanguage language, HINSTANCE module)
    : language_(language), module_(module ? module : GetModuleHandleW(nullptr)) {}

std::wstring ShellTexts::Get(UINT id) const {
  if (std::optional<std::wstring> text = FindText(module_, id, language_)) return *text;
  if (std::optional<std::wstring> english = FindText(module_, id, TextLanguage::English)) return *english;
  return {};
}

toolkit::FontSpec DialogFontOnThisSystem(TextLanguage language) {
  if (language == TextLanguage::Japanese) return toolkit::DialogFont();
  return DialogFontFor(language, SystemDialogFont());
}

}  // namespace tobrelle::texts
