#pragma once
// Command lines as data: a program lists its options once, as rows of a table (name, kind of value,
// range, what it sets, its help line), and the one parser here reads arguments against the table and
// writes the help text from it. A new option is a new row.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tobrelle::visual {

// What follows an option's name.
enum class OptionKind {
  Flag,      // nothing
  Number,    // decimal digits only, in [low, high]
  WindowId,  // an X window id: decimal, or 0x / 0X and hexadecimal digits; 1 ... 4294967295
  Size,      // WxH, each side decimal in [low, high]
  Text,      // any text; an empty one only where `low` is 0
};

// What a bad value (out of range, not a number) leads to.
enum class OnBadValue {
  Refuse,           // the command line is refused
  WarnAndIgnore,    // one warning; the option is taken as not given, so its default holds
};

// Where a row stands in the usage line (the help lists every row).
enum class InUsage {
  Listed,      // in brackets of its own, or bare where it is required
  OrPrevious,  // in the previous row's brackets: "[-root | -window]"
  LeftOut,     // only in the help; the usage ends in "[OPTION ...]"
};

// How the options are written on the command line.
enum class OptionDashes {
  OneOrTwo,  // -name and --name alike (the display mode: the daemon writes two, people one)
  Two,       // --name only
};

struct OptionValue {
  std::uint64_t number = 0;        // kNumber, kWindowId
  std::uint32_t width = 0;         // kSize
  std::uint32_t height = 0;        // kSize
  std::string_view text;           // every kind but kFlag: the argument as written
  std::string_view option;         // the option as written, with its dashes ("--veils")
  // Where a row that reads its own text (kText) says that a value fell back to a default: the
  // same list the parser's own warnings go to.
  std::vector<std::string>* warnings = nullptr;
};

template <typename Settings>
struct OptionRow {
  std::string_view name;           // without its dashes
  OptionKind kind = OptionKind::Flag;
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  // Writes the value into the settings; nothing for an option accepted without effect.
  std::function<void(Settings&, const OptionValue&)> apply;
  std::string_view valueName;      // how the help writes the value ("USECS"); empty for a flag
  std::string help;                // its lines in the help text; "\n" starts another
  OnBadValue onBadValue = OnBadValue::Refuse;
  bool required = false;           // the command line is refused without it
  InUsage usage = InUsage::Listed;
  // The whole answer of the command line (--version): given, no required option is asked for.
  bool answersAlone = false;
};

// Digits only in the given base (10 or 16): no sign, no blanks, nothing after them. The one number
// reader of every command line (and of XSCREENSAVER_WINDOW).
std::optional<std::uint64_t> ParseDigits(std::string_view text, int base);
// decimal, or 0x / 0X and hexadecimal digits; 1 ... 4294967295, nothing around it.
std::optional<std::uint32_t> ParseWindowId(std::string_view text);

// A row without its settings type: the parser and the help writer below are written once for every
// table.
struct OptionShape {
  std::string_view name;
  OptionKind kind;
  std::uint64_t low;
  std::uint64_t high;
  std::string_view valueName;
  std::string_view help;
  OnBadValue onBadValue;
  bool required;
  InUsage usage;
  bool answersAlone;
};

// The parse of one argument list against the shapes: for each argument that names an option, the row
// and its value (nothing when it was bad and the row ignores bad values). On a refused command line
// returns nothing and sets `problem` to a short reason; each ignored bad value adds a line to
// `warnings`.
struct ParsedOption {
  std::size_t row;
  OptionValue value;
};
std::optional<std::vector<ParsedOption>> ParseAgainst(const std::vector<OptionShape>& shapes,
                                                      OptionDashes dashes,
                                                      const std::vector<std::string>& arguments,
                                                      std::string& problem, std::vector<std::string>& warnings);

std::string HelpFromShapes(const std::vector<OptionShape>& shapes, OptionDashes dashes);
std::string UsageFromShapes(std::string_view program, const std::vector<OptionShape>& shapes, OptionDashes dashes);

// A table is any sequence of OptionRow<Settings>: an array of rows, or a vector a program builds from
// rows of its own and those of the look (look_option_rows.h). The shapes point into the table's rows.
template <typename Table>
std::vector<OptionShape> ShapesOf(const Table& table) {
  std::vector<OptionShape> shapes;
  for (const auto& row : table) {
    shapes.push_back({row.name, row.kind, row.low, row.high, row.valueName, row.help, row.onBadValue, row.required,
                      row.usage, row.answersAlone});
  }
  return shapes;
}

// Reads the arguments into `settings` (which holds the defaults) row by row; a later option replaces
// an earlier one. False, with `problem` set, on a refused command line: an unknown option, a missing
// value, a bad value of a refusing row or a missing required option (asked for only when no row that
// answers alone was given).
template <typename Table, typename Settings>
bool ParseOptions(const Table& table, OptionDashes dashes, const std::vector<std::string>& arguments,
                  Settings& settings, std::string& problem, std::vector<std::string>& warnings) {
  const std::optional<std::vector<ParsedOption>> parsed =
      ParseAgainst(ShapesOf(table), dashes, arguments, problem, warnings);
  if (!parsed) return false;
  for (const ParsedOption& option : *parsed) {
    const auto& row = *(std::begin(table) + option.row);
    if (!row.apply) continue;
    OptionValue value = option.value;
    value.warnings = &warnings;
    row.apply(settings, value);
  }
  return true;
}

// The help text: one line (or more) per row, the option and its value in a column of their own.
template <typename Table>
std::string OptionHelp(const Table& table, OptionDashes dashes) {
  return HelpFromShapes(ShapesOf(table), dashes);
}

// "usage: PROGRAM [-a N | -b] -c FILE [OPTION ...]": the rows as their InUsage places them, the optional
// ones in brackets.
template <typename Table>
std::string OptionUsage(std::string_view program, const Table& table, OptionDashes dashes) {
  return UsageFromShapes(program, ShapesOf(table), dashes);
}

}  // namespace tobrelle::visual
