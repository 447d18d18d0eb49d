/*
 * Turns an argument list into row numbers and checked values, and builds the help and usage text
 * from the same shapes. ParseAgainst strips the dashes, finds the row, reads the value and looks
 * at required rows only after the last argument. It writes no settings itself, so a refusal late
 * in the line leaves them untouched. Results keep the order of the command line, and their texts
 * are views into the argument strings, which must outlive them.
 */
#include "visual/command_line/option_table.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace tobrelle::visual {
namespace {

// Sixteen hexadecimal digits fill 64 bits; more could only overflow.
constexpr std::size_t kMaxDigits = 16;
// Where the help lines start, after "  -option VALUE".
constexpr std::size_t kHelpColumn = 24;

std::string_view Dashes(OptionDashes dashes) { return dashes == OptionDashes::Two ? "--" : "-"; }

// The name an argument gives, or nothing when it names no option in this dash style.
std::optional<std::string_view> OptionName(std::string_view argument, OptionDashes dashes) {
  if (argument.size() < 2 || argument[0] != '-') return std::nullopt;
  if (argument[1] == '-') {
    argument.remove_prefix(2);
  } else if (dashes == OptionDashes::OneOrTwo) {
    argument.remove_prefix(1);
  } else {
    return std::nullopt;
  }
  // Refuses "--", which is empty by now, and "---flag", which is "-flag" by now. Emptiness is
  // tested first because the second test reads a character.
  if (argument.empty() || argument[0] == '-') return std::nullopt;
  return argument;
}

std::optional<OptionValue> ReadValue(const OptionShape& shape, std::string_view text) {
  OptionValue value;
  value.text = text;
  switch (shape.kind) {
    case OptionKind::Flag:
      return value;
    case OptionKind::Number: {
      const std::optional<std::uint64_t> number = ParseDigits(text, 10);
      if (!number || *number < shape.low || *number > shape.high) return std::nullopt;
      value.number = *number;
      return value;
    }
    case OptionKind::WindowId: {
      const std::optional<std::uint32_t> id = ParseWindowId(text);
      if (!id) return std::nullopt;
      value.number = *id;
      return value;
    }
    case OptionKind::Size: {
      // Splits at the first x: 5x5x5 gives "5" and "5x5", and ParseDigits refuses the second. 0x5
      // is width 0 and height 5 here, not a hexadecimal number.
      const std::size_t x = text.find('x');
      if (x == std::string_view::npos) return std::nullopt;
      const std::optional<std::uint64_t> width = ParseDigits(text.substr(0, x), 10);
      const std::optional<std::uint64_t> height = ParseDigits(text.substr(x + 1), 10);
      if (!width || !height || *width < shape.low || *width > shape.high || *height < shape.low ||
          *height > shape.high) {
        return std::nullopt;
      }
      // The range check has passed, so the narrowing keeps both values as long as the row's `high`
      // fits 32 bits.
      value.width = static_cast<std::uint32_t>(*width);
      value.height = static_cast<std::uint32_t>(*height);
      return value;
    }
    case OptionKind::Text:
      // Here `low` is a switch, not a minimum length: 1 and 5 alike refuse just the empty text.
      if (text.empty() && shape.low > 0) return std::nullopt;
      return value;
  }
  return std::nullopt;
}

std::string Spelling(const OptionShape& shape, OptionDashes dashes) {
  std::string spelling = std::string(Dashes(dashes)) + std::string(shape.name);
  if (shape.kind != OptionKind::Flag) spelling += " " + std::string(shape.valueName);
  return spelling;
}

}  // namespace

// For an unsigned type from_chars takes no sign, blank or 0x prefix, and it reports overflow. It
// stops without an error at the first character it can't use, so the end is compared too: "10us"
// reads as 10 and is refused for the "us" left over. Leading zeros count towards the length limit.
std::optional<std::uint64_t> ParseDigits(std::string_view text, int base) {
  if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> ParseWindowId(std::string_view text) {
  std::optional<std::uint64_t> value;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    value = ParseDigits(text.substr(2), 16);
  } else {
    value = ParseDigits(text, 10);
  }
  if (!value || *value == 0 || *value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

std::optional<std::vector<ParsedOption>> ParseAgainst(const std::vector<OptionShape>& shapes,
                                                      OptionDashes dashes,
                                                      const std::vector<std::string>& arguments,
                                                      std::string& problem, std::vector<std::string>& warnings) {
  std::vector<ParsedOption> parsed;
  std::vector<bool> given(shapes.size(), false);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const std::optional<std::string_view> name = OptionName(argument, dashes);
    const auto shape = std::find_if(shapes.begin(), shapes.end(),
                                    [&](const OptionShape& s) { return name && s.name == *name; });
    if (shape == shapes.end()) {
      problem = "unknown option '" + argument + "'";
      return std::nullopt;
    }
    const std::size_t row = static_cast<std::size_t>(shape - shapes.begin());
    std::string_view text;
    if (shape->kind != OptionKind::Flag) {
      if (i + 1 >= arguments.size()) {
        problem = argument + " needs a value";
        return std::nullopt;
      }
      // Takes the next argument as it stands, even with a dash in front, and steps past it so that
      // it isn't read as an option. `argument` still refers to the option itself.
      text = arguments[++i];
    }
    const std::optional<OptionValue> value = ReadValue(*shape, text);
    if (!value) {
      const std::string reason = "bad value '" + std::string(text) + "' for " + argument;
      if (shape->onBadValue == OnBadValue::Refuse) {
        problem = reason;
        return std::nullopt;
      }
      warnings.push_back(reason + "; using the default");
      // `given` stays unset, so a required row whose only value was ignored still counts as
      // missing.
      continue;
    }
    given[row] = true;
    parsed.push_back({row, *value});
    parsed.back().value.option = argument;
  }
  // Comes after the whole list is read, so a bad option beside such a row is still refused.
  for (std::size_t row = 0; row < shapes.size(); ++row) {
    if (shapes[row].answersAlone && given[row]) return parsed;
  }
  for (std::size_t row = 0; row < shapes.size(); ++row) {
    if (shapes[row].required && !given[row]) {
      problem = std::string(Dashes(dashes)) + std::string(shapes[row].name) + " is required";
      return std::nullopt;
    }
  }
  return parsed;
}

std::string HelpFromShapes(const std::vector<OptionShape>& shapes, OptionDashes dashes) {
  std::string help;
  for (const OptionShape& shape : shapes) {
    std::string line = "  " + Spelling(shape, dashes);
    std::string_view text = shape.help;
    // `first` lets a row with no help text still print its name.
    for (bool first = true; first || !text.empty(); first = false) {
      const std::size_t end = std::min(text.find('\n'), text.size());
      // A start of 22 characters stays on the line, one of 23 gets a line of its own. Continuation
      // lines start empty, so they just get the indent.
      if (line.size() + 2 > kHelpColumn) {  // at least two blanks before the help
        help += line + "\n";
        line.clear();
      }
      line.resize(kHelpColumn, ' ');
      help += line + std::string(text.substr(0, end)) + "\n";
      line.clear();
      text.remove_prefix(std::min(end + 1, text.size()));
    }
  }
  return help;
}

std::string UsageFromShapes(std::string_view program, const std::vector<OptionShape>& shapes, OptionDashes dashes) {
  std::string usage = "usage: " + std::string(program);
  bool leftOut = false;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const OptionShape& shape = shapes[i];
    if (shape.usage == InUsage::LeftOut) {
      leftOut = true;
      continue;
    }
    if (shape.usage == InUsage::OrPrevious) continue;  // written with the row it follows
    std::string group = Spelling(shape, dashes);
    // Gathers the alternatives that directly follow and stops at the first other row. Row `i`
    // alone decides whether the group has brackets.
    for (std::size_t next = i + 1; next < shapes.size() && shapes[next].usage == InUsage::OrPrevious; ++next) {
      group += " | " + Spelling(shapes[next], dashes);
    }
    usage += shape.required ? " " + group : " [" + group + "]";
  }
  if (leftOut) usage += " [OPTION ...]";
  return usage;
}

}  // namespace tobrelle::visual
