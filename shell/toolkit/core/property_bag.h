#pragma once
// A control's persisted property set: named values kept in the order they were written. Names are
// matched without regard to (ASCII) case. A value equal to its default is never stored, so a set holds
// only what differs from the defaults; reading an absent name gives the default.
//
// A read gives no value (std::nullopt) when the name is present but its value does not convert to the
// kind asked for (a word where a number belongs, a number out of range): the caller skips that step.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shell/toolkit/core/font_spec.h"

namespace tobrelle::toolkit {

using PropertyValue = std::variant<bool, int32_t, std::wstring, FontSpec>;

class PropertyBag {
 public:
  struct Entry {
    std::string name;
    PropertyValue value;
  };

  std::optional<bool> ReadBool(std::string_view name, bool fallback) const;
  // Whole numbers within [min, max]; anything else fails the read.
  std::optional<int32_t> ReadInt(std::string_view name, int32_t fallback, int32_t min = INT32_MIN,
                                 int32_t max = INT32_MAX) const;
  std::optional<std::wstring> ReadString(std::string_view name, const std::wstring& fallback) const;
  std::optional<FontSpec> ReadFont(std::string_view name, const FontSpec& fallback) const;

  // Stores value under name, or removes the name when value equals fallback.
  void Write(std::string_view name, const PropertyValue& value, const PropertyValue& fallback);
  // Stores value under name unconditionally (a container's layout data).
  void Set(std::string_view name, const PropertyValue& value);

  const PropertyValue* Find(std::string_view name) const;
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry>::iterator Locate(std::string_view name);
  std::vector<Entry> entries_;
};

bool NamesMatch(std::string_view a, std::string_view b);

}  // namespace tobrelle::toolkit
