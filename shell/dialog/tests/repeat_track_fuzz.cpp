// Any bytes as the text of the track list's edit field (UTF-16 code units, two bytes each): the track it
// stands for agrees with a small reader of its own that rounds on the digit strings, and every number the
// dialog can hold reads back as itself, whatever blanks and zeros surround it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/dialog/core/settings_dialog_rules.h"

namespace {

using tobrelle::dialog::RepeatTrackFromText;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

std::int16_t ReferenceTrack(std::wstring_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == L'+' || text.front() == L'-')) {
    negative = text.front() == L'-';
    text.remove_prefix(1);
  }
  const std::size_t point = text.find(L'.');
  std::wstring_view whole = text.substr(0, point);
  std::wstring_view fraction = point == std::wstring_view::npos ? std::wstring_view() : text.substr(point + 1);
  for (const std::wstring_view part : {whole, fraction}) {
    for (wchar_t c : part) {
      if (!IsDigit(c)) return 0;
    }
  }
  if (whole.empty() && fraction.empty()) return 0;
  while (!whole.empty() && whole.front() == L'0') whole.remove_prefix(1);
  while (!fraction.empty() && fraction.back() == L'0') fraction.remove_suffix(1);
  if (whole.size() > 6) return 0;  // far beyond 16 bits, however it rounds
  std::int64_t value = 0;
  for (wchar_t c : whole) value = value * 10 + (c - L'0');
  // Above a half, or exactly a half onto an odd number: up.
  const bool half = fraction == L"5";
  const bool aboveHalf = !fraction.empty() && (fraction[0] > L'5' || (fraction[0] == L'5' && fraction.size() > 1));
  if (aboveHalf || (half && value % 2 == 1)) ++value;
  if (negative) value = -value;
  if (value < -32768 || value > 32767) return 0;
  return static_cast<std::int16_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::wstring text;
  for (std::size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
  Require(RepeatTrackFromText(text) == ReferenceTrack(text));
  if (size >= 2) {
    const auto number = static_cast<std::int16_t>(data[0] | (data[1] << 8));
    const std::wstring written = std::to_wstring(number);
    Require(RepeatTrackFromText(written) == number);
    std::wstring padded = L" \t" + written + L".000 ";
    if (number >= 0) padded.insert(2, L"+00");
    Require(RepeatTrackFromText(padded) == number);
  }
  return 0;
}
