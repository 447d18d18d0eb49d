// Any bytes as a run of writes and reads on a control's property set: it agrees at every step with a
// small model of its own (a list of names matched in ASCII case, a default never stored), and every
// stored text reads as a number, a truth value or neither exactly as a reader written here on its own
// says, whatever characters the text holds.
//
// The input is a run of records: one byte of operation, one byte of name (one of a few names, in one of
// their cases), then for texts a byte of length and that many UTF-16 code units, two bytes each.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/toolkit/core/property_bag.h"

namespace {

using tobrelle::toolkit::PropertyBag;
using tobrelle::toolkit::PropertyValue;

void Require(bool condition) {
  if (!condition) std::abort();
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::wstring Text() {
    std::wstring text;
    for (std::uint8_t n = Byte(); n > 0 && !Done(); --n) {
      const auto low = Byte();
      text.push_back(static_cast<wchar_t>(low | (Byte() << 8)));
    }
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// A few names, so that writes meet earlier ones; the byte's high bits choose the letters' case.
std::string Name(std::uint8_t byte) {
  static const char* const kNames[] = {"Caption", "Enabled", "Left", "Font", "TabIndex", "Ab", "aB", "X"};
  std::string name = kNames[byte & 7];
  for (std::size_t i = 0; i < name.size(); ++i) {
    const bool letter = Folded(name[i]) >= 'a' && Folded(name[i]) <= 'z';
    if (letter && ((byte >> (3 + i % 5)) & 1)) name[i] = static_cast<char>(name[i] ^ 0x20);
  }
  return name;
}
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Folded(a[i]) != Folded(b[i])) return false;
  }
  return true;
}

// The reference reader: ASCII white space around an optional sign and ASCII digits.
std::optional<std::int64_t> ReferenceWhole(std::wstring_view text) {
  const auto space = [](wchar_t c) { return c == L' ' || (c >= 9 && c <= 13); };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == L'-' || text.front() == L'+')) {
    negative = text.front() == L'-';
    text.remove_prefix(1);
  }
  while (text.size() > 1 && text.front() == L'0') text.remove_prefix(1);
  if (text.empty() || text.size() > 12) return std::nullopt;
  std::int64_t value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + (c - L'0');
  }
  return negative ? -value : value;
}

std::optional<bool> ReferenceWord(std::wstring_view text) {
  const auto space = [](wchar_t c) { return c == L' ' || (c >= 9 && c <= 13); };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  std::string word;
  for (wchar_t c : text) {
    if (c > 0x7F) return std::nullopt;
    word.push_back(Folded(static_cast<char>(c)));
  }
  if (word == "true") return true;
  if (word == "false") return false;
  return std::nullopt;
}

struct ModelEntry {
  std::string name;
  PropertyValue value;
};

const PropertyValue* Find(const std::vector<ModelEntry>& model, std::string_view name) {
  for (const ModelEntry& entry : model) {
    if (SameName(entry.name, name)) return &entry.value;
  }
  return nullptr;
}

PropertyValue Value(Input& input) {
  switch (input.Byte() % 3) {
    case 0:
      return (input.Byte() & 1) != 0;
    case 1:
      return static_cast<std::int32_t>(static_cast<std::int8_t>(input.Byte()));
    default:
      return input.Text();
  }
}

void CheckReads(const PropertyBag& bag, const std::vector<ModelEntry>& model, const std::string& name) {
  const PropertyValue* stored = Find(model, name);
  Require((bag.Find(name) == nullptr) == (stored == nullptr));
  if (!stored) {
    Require(bag.ReadInt(name, 5) == 5);
    Require(bag.ReadBool(name, true) == true);
    return;
  }
  Require(*bag.Find(name) == *stored);
  if (const auto* text = std::get_if<std::wstring>(stored)) {
    const std::optional<std::int64_t> whole = ReferenceWhole(*text);
    const bool fits = whole && *whole >= INT32_MIN && *whole <= INT32_MAX;
    Require(bag.ReadInt(name, 0) == (fits ? std::optional<std::int32_t>(static_cast<std::int32_t>(*whole)) : std::nullopt));
    const std::optional<bool> word = ReferenceWord(*text);
    const std::optional<bool> truth = word ? word : whole ? std::optional<bool>(*whole != 0) : std::nullopt;
    Require(bag.ReadBool(name, false) == truth);
    Require(bag.ReadString(name, L"") == *text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  PropertyBag bag;
  std::vector<ModelEntry> model;
  while (!input.Done()) {
    const std::uint8_t operation = input.Byte();
    const std::string name = Name(input.Byte());
    if (operation % 3 == 0) {
      const PropertyValue value = Value(input);
      bag.Set(name, value);
      bool found = false;
      for (ModelEntry& entry : model) {
        if (SameName(entry.name, name)) entry.value = value, found = true;
      }
      if (!found) model.push_back({name, value});
    } else if (operation % 3 == 1) {
      const PropertyValue value = Value(input);
      const PropertyValue fallback = (operation & 8) != 0 ? value : Value(input);
      bag.Write(name, value, fallback);
      std::vector<ModelEntry> kept;
      bool found = false;
      for (ModelEntry& entry : model) {
        if (!SameName(entry.name, name)) {
          kept.push_back(entry);
        } else if (!(value == fallback)) {
          kept.push_back({entry.name, value});
          found = true;
        }
      }
      if (!found && !(value == fallback)) kept.push_back({name, value});
      model = kept;
    }
    CheckReads(bag, model, name);
    // In the order written, each name once.
    Require(bag.Entries().size() == model.size());
    for (std::size_t i = 0; i < model.size(); ++i) {
      Require(SameName(bag.Entries()[i].name, model[i].name) && bag.Entries()[i].value == model[i].value);
    }
  }
  return 0;
}
