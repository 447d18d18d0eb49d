#include "common/look/look_fields.h"

namespace tobrelle::common {
namespace {

constexpr bool EveryDefaultIsItsFallback() {
  for (const LookField& field : kLookFields) {
    if (kDefaultLook.*field.member != field.range.fallback || !field.range.Holds(field.range.fallback)) return false;
  }
  return true;
}
static_assert(EveryDefaultIsItsFallback());

// A row written in words has one for every value of its range, in the file and in both languages.
constexpr bool EveryValueHasItsWords() {
  for (const LookField& field : kLookFields) {
    const auto values = static_cast<std::size_t>(field.range.high - field.range.low + 1);
    const bool file = field.textForm != LookTextForm::Word || field.words.size() == values;
    const bool shown = field.shownForm != LookShownForm::Word ||
                       (field.japaneseWords.size() == values && field.englishWords.size() == values);
    if (!file || !shown) return false;
  }
  return true;
}
static_assert(EveryValueHasItsWords());

}  // namespace

LookSettings WithinRanges(const LookSettings& look) {
  LookSettings checked = look;
  for (const LookField& field : kLookFields) checked.*field.member = field.range.Or(look.*field.member);
  return checked;
}

}  // namespace tobrelle::common
