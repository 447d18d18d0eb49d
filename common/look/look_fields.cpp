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

}  // namespace

LookSettings WithinRanges(const LookSettings& look) {
  LookSettings checked = look;
  for (const LookField& field : kLookFields) checked.*field.member = field.range.Or(look.*field.member);
  return checked;
}

}  // namespace tobrelle::common
