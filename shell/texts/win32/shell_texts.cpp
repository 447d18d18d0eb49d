#include "shell/texts/win32/shell_texts.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "shell/texts/core/string_block.h"
#include "shell/toolkit/win32/screen.h"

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

using SystemParametersInfoForDpiFunction = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

// Looked up once: the call came with Windows 10 (1607).
SystemParametersInfoForDpiFunction ParametersForDpiCall() {
  static const auto call = reinterpret_cast<SystemParametersInfoForDpiFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
  return call;
}

// The metrics at `dpi` and the DPI their sizes are for: the system's own at that DPI where it can say
// them, else those of the system DPI, which a size in points then scales.
bool ReadNonClientMetrics(int dpi, NONCLIENTMETRICSW& metrics, int& metricsDpi) {
  metrics = {};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoForDpiFunction call = ParametersForDpiCall(); call && dpi > 0) {
    if (call(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi))) {
      metricsDpi = dpi;
      return true;
    }
  }
  metricsDpi = toolkit::SystemDpi();
  return SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != 0;
}

// The face the system gives message boxes and dialogs, at its size for `dpi`.
toolkit::FontSpec SystemDialogFont(int atDpi) {
  toolkit::FontSpec font;  // the toolkit's default face, should the system not answer
  NONCLIENTMETRICSW metrics{};
  int dpi = 96;
  if (!ReadNonClientMetrics(atDpi, metrics, dpi)) return font;
  const LOGFONTW& message = metrics.lfMessageFont;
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

toolkit::FontSpec DialogFontOnThisSystem(TextLanguage language, int dpi) {
  if (language == TextLanguage::Japanese) return toolkit::DialogFont();
  return DialogFontFor(language, SystemDialogFont(dpi));
}

}  // namespace tobrelle::texts
