// Any bytes as a look setting's text, as an option or the settings file give it: the whole numbers and the
// speed agree with small readers of their own (the speed's multiplies the digit string by three and rounds
// that), an option always leaves its setting inside its range, and every value written reads back as itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/look/look_fields.h"
#include "common/look/look_settings.h"
#include "common/look/look_text.h"

namespace {

using namespace tobrelle::common;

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

  for (const LookField& field : kLookFields) {
    LookSettings look;
    std::vector<std::string> warnings;
    ReadLookOption(field, "-x", text, look, warnings);
    Require(field.range.Holds(look.*field.member));
    Require(WithinRanges(look) == look);
    Require(warnings.size() <= 1);
    // A warning exactly when the text was not taken as it stands.
    const auto read = ReadLookValue(field, text);
    Require(warnings.empty() == (read && field.range.Holds(*read)));
    if (read && field.range.Holds(*read)) {
      Require(ReadLookValue(field, WriteLookValue(field, *read)) == read);
      Require(ReadLookValue(field, WriteLookValueShort(field, *read)) == read);
    }
  }

  if (size >= 1) {
    const std::int32_t speed = kSpeedRange.low + data[0] % (kSpeedRange.high - kSpeedRange.low + 1);
    Require(ReadLookSpeedMultiplier(WriteLookSpeedMultiplier(speed)) == speed);
  }
  return 0;
}
