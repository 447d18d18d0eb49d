// Any bytes as a look setting's text, as an option or the settings file give it: the whole numbers and the
// speed agree with small readers of their own (the speed's multiplies the digit string by three and rounds
// that), an option always leaves its setting inside its range, and every speed written reads back as itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "visual/engine/look_settings.h"
#include "visual/engine/look_text.h"

namespace {

using namespace tobrelle::visual;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool AllDigits(std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; }

std::optional<std::int32_t> ReferenceWholeNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 10 || !AllDigits(text)) return std::nullopt;
  const std::int64_t value = (negative ? -1 : 1) * std::stoll(std::string(text));
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Three times the number, worked out on its digits as at school, rounded half up.
std::optional<std::int32_t> ReferenceSpeed(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (!AllDigits(whole) || !AllDigits(fraction) || whole.size() + fraction.size() == 0 || whole.size() > 6) {
    return std::nullopt;
  }
  std::string digits = "0" + std::string(whole) + std::string(fraction);  // room for a carry
  int carry = 0;
  for (std::size_t i = digits.size(); i-- > 0;) {
    const int product = (digits[i] - '0') * 3 + carry;
    digits[i] = static_cast<char>('0' + product % 10);
    carry = product / 10;
  }
  const std::size_t wholeEnd = digits.size() - fraction.size();
  std::int64_t tripled = 0;
  for (std::size_t i = 0; i < wholeEnd; ++i) tripled = tripled * 10 + (digits[i] - '0');
  if (wholeEnd < digits.size() && digits[wholeEnd] >= '5') ++tripled;
  return static_cast<std::int32_t>(tripled);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Require(ReadLookWholeNumber(text) == ReferenceWholeNumber(text));
  Require(ReadLookSpeedMultiplier(text) == ReferenceSpeed(text));

  struct Setting {
    const char* name;
    std::int32_t LookSettings::*field;
    LookRange range;
  } const settings[] = {{"veils", &LookSettings::veils, kVeilsRange},
                        {"trail", &LookSettings::trail, kTrailRange},
                        {"speed", &LookSettings::speed, kSpeedRange},
                        {"glow", &LookSettings::glow, kGlowRange}};
  for (const Setting& setting : settings) {
    LookSettings look;
    std::vector<std::string> warnings;
    Require(ApplyLookOption(setting.name, "-x", text, look, warnings));
    Require(setting.range.Holds(look.*setting.field));
    Require(WithinRanges(look) == look);
    Require(warnings.size() <= 1);
    // A warning exactly when the text was not taken as it stands.
    const auto read = setting.field == &LookSettings::speed ? ReadLookSpeedMultiplier(text) : ReadLookWholeNumber(text);
    Require(warnings.empty() == (read && setting.range.Holds(*read)));
  }
  LookSettings look;
  std::vector<std::string> warnings;
  Require(!ApplyLookOption(text, "-x", "3", look, warnings) || text == "veils" || text == "trail" ||
          text == "speed" || text == "glow");

  if (size >= 1) {
    const std::int32_t speed = kSpeedRange.low + data[0] % (kSpeedRange.high - kSpeedRange.low + 1);
    Require(ReadLookSpeedMultiplier(WriteLookSpeedMultiplier(speed)) == speed);
  }
  return 0;
}
