/*
 * Looks up, converts and stores the named values of a control. Reads go through Find and then try
 * the kinds a value can hold, converting between flags, numbers and texts where that makes sense.
 * Write and Set go through Locate, which uses the same name match, so neither adds a second entry
 * under a name differing only in case.
 */
#include "shell/toolkit/core/property_bag.h"

#include <algorithm>

#include "common/text/plain_text.h"

namespace tobrelle::toolkit {

namespace {

// A decimal whole number with an optional sign, white space around it allowed.
std::optional<int64_t> ParseWhole(std::wstring_view text) {
  const std::optional<std::string> ascii = common::AsciiOnly(common::TrimWhiteSpace(text));
  return ascii ? common::ReadWholeNumber(*ascii) : std::nullopt;
}

bool IsWord(std::wstring_view text, std::wstring_view word) {
  return common::SameIgnoringAsciiCase(common::TrimWhiteSpace(text), word);
}

}  // namespace

bool NamesMatch(std::string_view a, std::string_view b) { return common::SameIgnoringAsciiCase(a, b); }

// The pointer leads into entries_, so a later Write or Set that adds or removes an entry can leave
// it dangling.
const PropertyValue* PropertyBag::Find(std::string_view name) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return NamesMatch(e.name, name); });
  return it == entries_.end() ? nullptr : &it->value;
}

std::vector<PropertyBag::Entry>::iterator PropertyBag::Locate(std::string_view name) {
  return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return NamesMatch(e.name, name); });
}

std::optional<bool> PropertyBag::ReadBool(std::string_view name, bool fallback) const {
  const PropertyValue* v = Find(name);
  if (!v) return fallback;
  if (auto b = std::get_if<bool>(v)) return *b;
  if (auto i = std::get_if<int32_t>(v)) return *i != 0;
  if (auto s = std::get_if<std::wstring>(v)) {
    // Words are tried before numbers: "False" and "0" give false, "-1" gives true, and "maybe"
    // gives no value.
    if (IsWord(*s, L"True")) return true;
    if (IsWord(*s, L"False")) return false;
    if (auto n = ParseWhole(*s)) return *n != 0;
  }
  return std::nullopt;
}

std::optional<int32_t> PropertyBag::ReadInt(std::string_view name, int32_t fallback, int32_t min, int32_t max) const {
  const PropertyValue* v = Find(name);
  // The fallback is returned as it is, without being held to min and max.
  if (!v) return fallback;
  std::optional<int64_t> value;
  // True counts as -1, so a read limited to 0..1 fails on a stored true but accepts false as 0.
  if (auto b = std::get_if<bool>(v)) value = *b ? -1 : 0;
  if (auto i = std::get_if<int32_t>(v)) value = *i;
  if (auto s = std::get_if<std::wstring>(v)) value = ParseWhole(*s);
  // The 64-bit value is compared before the cast, so a number too large for 32 bits fails instead
  // of wrapping.
  if (!value || *value < min || *value > max) return std::nullopt;
  return static_cast<int32_t>(*value);
}

std::optional<std::wstring> PropertyBag::ReadString(std::string_view name, const std::wstring& fallback) const {
  const PropertyValue* v = Find(name);
  if (!v) return fallback;
  if (auto s = std::get_if<std::wstring>(v)) return *s;
  if (auto b = std::get_if<bool>(v)) return std::wstring(*b ? L"True" : L"False");
  if (auto i = std::get_if<int32_t>(v)) return std::to_wstring(*i);
  return std::nullopt;
}

std::optional<FontSpec> PropertyBag::ReadFont(std::string_view name, const FontSpec& fallback) const {
  const PropertyValue* v = Find(name);
  if (!v) return fallback;
  if (auto f = std::get_if<FontSpec>(v)) return *f;
  return std::nullopt;
}

void PropertyBag::Write(std::string_view name, const PropertyValue& value, const PropertyValue& fallback) {
  auto it = Locate(name);
  // Variants are equal only when they hold the same kind: int32_t 1 does not match a fallback of
  // true and would be stored.
  if (value == fallback) {
    if (it != entries_.end()) entries_.erase(it);
    return;
  }
  if (it != entries_.end()) {
    // An overwritten entry keeps its place in the order and the spelling of its first name.
    it->value = value;
  } else {
    entries_.push_back({std::string(name), value});
  }
}

void PropertyBag::Set(std::string_view name, const PropertyValue& value) {
  auto it = Locate(name);
  if (it != entries_.end()) {
    it->value = value;
  } else {
    entries_.push_back({std::string(name), value});
  }
}

}  // namespace tobrelle::toolkit
