/*
 * Keeps named values in a plain vector and converts them when they are read. Find and Locate scan
 * it from the front, ignoring case, and the Read methods build on Find, returning the fallback
 * unconverted when the name is absent. Write and Set go through Locate, so a name is stored once.
 */
#include "shell/toolkit/core/property_bag.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cwctype>

namespace tobrelle::toolkit {

namespace {

std::wstring_view TrimBlanks(std::wstring_view s) {
  while (!s.empty() && std::iswspace(s.front())) s.remove_prefix(1);
  while (!s.empty() && std::iswspace(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(x) == std::towlower(y);
         });
}

// A decimal whole number with an optional sign, blanks around it allowed.
std::optional<int64_t> ParseWhole(std::wstring_view text) {
  text = TrimBlanks(text);
  // Twenty characters hold a sign and the nineteen digits an int64_t can need.
  if (text.empty() || text.size() > 20) return std::nullopt;
  std::string narrow;
  for (wchar_t c : text) {
    // Refused before the cast, which would cut a character such as U+0131 down to 0x31, the digit
    // 1.
    if (c > 0x7F) return std::nullopt;
    narrow.push_back(static_cast<char>(c));
  }
  const char* first = narrow.data();
  // std::from_chars accepts a minus sign but no plus, so the plus is stepped over.
  if (*first == '+') ++first;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(first, narrow.data() + narrow.size(), value);
  // "12x" converts but stops at the x, so the end is checked as well as the error.
  if (ec != std::errc() || end != narrow.data() + narrow.size()) return std::nullopt;
  return value;
}

}  // namespace

bool NamesMatch(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const PropertyValue* PropertyBag::Find(std::string_view name) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return NamesMatch(e.name, name); });
  // Use the pointer before the next Write or Set, either of which may move the entries.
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
    if (EqualsIgnoringCase(TrimBlanks(*s), L"True")) return true;
    if (EqualsIgnoringCase(TrimBlanks(*s), L"False")) return false;
    // Text such as "-1" counts as true, "0" as false.
    if (auto n = ParseWhole(*s)) return *n != 0;
  }
  return std::nullopt;
}

std::optional<int32_t> PropertyBag::ReadInt(std::string_view name, int32_t fallback, int32_t min, int32_t max) const {
  const PropertyValue* v = Find(name);
  if (!v) return fallback;
  std::optional<int64_t> value;
  // True reads as -1, so it fails when min is 0.
  if (auto b = std::get_if<bool>(v)) value = *b ? -1 : 0;
  if (auto i = std::get_if<int32_t>(v)) value = *i;
  if (auto s = std::get_if<std::wstring>(v)) value = ParseWhole(*s);
  // Compared as 64-bit, so the text 3000000000 fails here instead of wrapping in the cast.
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
  // Variants compare equal only when they hold the same type: int32_t 0 does not equal a default
  // of bool false, and would be stored.
  if (value == fallback) {
    if (it != entries_.end()) entries_.erase(it);
    return;
  }
  if (it != entries_.end()) {
    // Replacing keeps the entry's position and the spelling it was first stored with.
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
