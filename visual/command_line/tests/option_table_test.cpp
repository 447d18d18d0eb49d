/*
 * Drives the parser and the text writers through small tables. Two case lists, one of accepted and
 * one of refused command lines, run against kTable, with a fresh Fixture for each case. Messages
 * are compared word for word, so a change of wording in the parser has to be repeated here. The
 * tests further down bring tables of their own for required rows, a row that answers alone, the
 * usage line and the help column.
 */
#include "visual/command_line/option_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tobrelle::visual {
namespace {

// A small program with one row of every kind and both answers to a bad value.
struct Fixture {
  bool flag = false;
  std::uint64_t count = 7;   // kept when -count's value is bad
  std::uint64_t strict = 0;  // -strict refuses a bad value
  std::uint32_t window = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::string name = "unset";
  std::string out;
};

// The help test expects these rows in this order, so a new or moved row changes its text too. Only
// "count" warns about a bad value; the others that read one keep the default, Refuse. "strict"
// leaves `low` at 0, and its `high` is the largest 32-bit number, so the case one above it still
// fits the parser's 64 bits and fails on the range alone. "ignored" has no `apply`, which
// ParseOptions skips.
const OptionRow<Fixture> kTable[] = {
    {.name = "flag", .apply = [](Fixture& f, const OptionValue&) { f.flag = true; }, .help = "a flag"},
    {.name = "count",
     .kind = OptionKind::Number,
     .low = 2,
     .high = 300,
     .apply = [](Fixture& f, const OptionValue& v) { f.count = v.number; },
     .valueName = "N",
     .help = "a count\nits second line",
     .onBadValue = OnBadValue::WarnAndIgnore},
    {.name = "strict",
     .kind = OptionKind::Number,
     .high = 4294967295u,
     .apply = [](Fixture& f, const OptionValue& v) { f.strict = v.number; },
     .valueName = "N",
     .help = "a number that must be right"},
    {.name = "window-id",
     .kind = OptionKind::WindowId,
     .apply = [](Fixture& f, const OptionValue& v) { f.window = static_cast<std::uint32_t>(v.number); },
     .valueName = "ID",
     .help = "a window"},
    {.name = "size",
     .kind = OptionKind::Size,
     .low = 1,
     .high = 16384,
     .apply =
         [](Fixture& f, const OptionValue& v) {
           f.width = v.width;
           f.height = v.height;
         },
     .valueName = "WxH",
     .help = "a size"},
    {.name = "name",
     .kind = OptionKind::Text,
     .apply = [](Fixture& f, const OptionValue& v) { f.name = std::string(v.text); },
     .valueName = "TEXT",
     .help = "any text"},
    {.name = "ignored", .kind = OptionKind::Text, .valueName = "X", .help = "accepted without effect"},
    {.name = "a-very-long-option-name", .help = "its help on a line of its own"},
};

// `expected` is the whole Fixture after parsing, defaults included, so a case also shows which
// fields must stay as they were.
struct GoodCase {
  std::vector<std::string> arguments;
  Fixture expected;
  std::vector<std::string> warnings;
};

// Starts from the defaults, so a case names just the fields it changes. The parameter is a plain
// function pointer: a lambda converts to it only if it captures nothing.
Fixture With(void (*change)(Fixture&)) {
  Fixture f;
  change(f);
  return f;
}

// A failure prints the index of the case in this list, counted from 0. The case with 9 and then x
// keeps 9 because the ignored value is dropped before anything is applied, so no default is
// written over the 9.
const GoodCase kGoodCases[] = {
    {{}, Fixture{}, {}},
    {{"-flag"}, With([](Fixture& f) { f.flag = true; }), {}},
    {{"--flag"}, With([](Fixture& f) { f.flag = true; }), {}},
    {{"-count", "2"}, With([](Fixture& f) { f.count = 2; }), {}},      // the low end
    {{"-count", "300"}, With([](Fixture& f) { f.count = 300; }), {}},  // the high end
    {{"-count", "5", "-count", "6"}, With([](Fixture& f) { f.count = 6; }), {}},  // the later one counts
    // a bad value warns and leaves the default, or the value given before it
    {{"-count", "1"}, Fixture{}, {"bad value '1' for -count; using the default"}},
    {{"-count", "301"}, Fixture{}, {"bad value '301' for -count; using the default"}},
    {{"--count", "abc"}, Fixture{}, {"bad value 'abc' for --count; using the default"}},
    {{"-count", "-5"}, Fixture{}, {"bad value '-5' for -count; using the default"}},
    {{"-count", "9", "-count", "x"}, With([](Fixture& f) { f.count = 9; }), {"bad value 'x' for -count; using the default"}},
    {{"-strict", "4294967295"}, With([](Fixture& f) { f.strict = 4294967295u; }), {}},
    {{"-window-id", "0x2a00007"}, With([](Fixture& f) { f.window = 0x2a00007; }), {}},
    {{"-window-id", "0XABCDEF"}, With([](Fixture& f) { f.window = 0xabcdef; }), {}},
    // Sixteen hexadecimal digits, leading zeros and all, as a 64-bit id is printed.
    {{"-window-id", "0x00000000000000ff"}, With([](Fixture& f) { f.window = 255; }), {}},
    {{"-window-id", "4294967295"}, With([](Fixture& f) { f.window = 4294967295u; }), {}},
    {{"-size", "1x16384"}, With([](Fixture& f) { f.width = 1, f.height = 16384; }), {}},
    {{"-name", ""}, With([](Fixture& f) { f.name = ""; }), {}},  // low 0: empty text allowed
    {{"-name", "-flag"}, With([](Fixture& f) { f.name = "-flag"; }), {}},  // a value is never an option
    {{"-ignored", "anything"}, Fixture{}, {}},
};

TEST(OptionTable, ReadsEveryKindIntoTheSettings) {
  for (std::size_t i = 0; i < std::size(kGoodCases); ++i) {
    const GoodCase& c = kGoodCases[i];
    Fixture f;
    std::string problem;
    std::vector<std::string> warnings;
    // ASSERT ends the test here on a refusal, since comparing the fields would then say nothing;
    // the EXPECT lines below let the remaining cases run. Fixture has no operator==, so a new
    // field needs a comparison of its own.
    ASSERT_TRUE(ParseOptions(kTable, OptionDashes::OneOrTwo, c.arguments, f, problem, warnings)) << i << ": " << problem;
    EXPECT_EQ(f.flag, c.expected.flag) << i;
    EXPECT_EQ(f.count, c.expected.count) << i;
    EXPECT_EQ(f.strict, c.expected.strict) << i;
    EXPECT_EQ(f.window, c.expected.window) << i;
    EXPECT_EQ(f.width, c.expected.width) << i;
    EXPECT_EQ(f.height, c.expected.height) << i;
    EXPECT_EQ(f.name, c.expected.name) << i;
    // Compares the full list, so a warning that no case asked for fails as well.
    EXPECT_EQ(warnings, c.warnings) << i;
  }
}

struct BadCase {
  std::vector<std::string> arguments;
  OptionDashes dashes;
  const char* problem;
};

constexpr auto kOneOrTwo = OptionDashes::OneOrTwo;
constexpr auto kTwo = OptionDashes::Two;

// Cases that look alike fail at different steps. For "-strict", 4294967296 is read and then found
// above `high`, while the number of twenty nines is already too long for ParseDigits. For
// "-window-id", "0x" is too short to count as hexadecimal and fails as decimal at the x, while
// 0x100000000 is read as 4294967296, one more than 32 bits hold. For "-size", "5x" leaves an empty
// height.
const BadCase kBadCases[] = {
    {{"-bogus"}, kOneOrTwo, "unknown option '-bogus'"},
    {{"---flag"}, kOneOrTwo, "unknown option '---flag'"},  // three dashes
    {{"-"}, kOneOrTwo, "unknown option '-'"},
    {{"--"}, kOneOrTwo, "unknown option '--'"},
    {{"flag"}, kOneOrTwo, "unknown option 'flag'"},  // no dash at all
    {{"-Flag"}, kOneOrTwo, "unknown option '-Flag'"},  // names are case-sensitive
    {{"-flag", "extra"}, kOneOrTwo, "unknown option 'extra'"},
    {{"-flag"}, kTwo, "unknown option '-flag'"},  // one dash where two are the rule
    {{"-count"}, kOneOrTwo, "-count needs a value"},  // even a row that ignores bad values
    {{"--flag", "--strict"}, kTwo, "--strict needs a value"},
    {{"-strict", "4294967296"}, kOneOrTwo, "bad value '4294967296' for -strict"},
    {{"-strict", "+5"}, kOneOrTwo, "bad value '+5' for -strict"},
    {{"-strict", " 5"}, kOneOrTwo, "bad value ' 5' for -strict"},
    {{"-strict", "10us"}, kOneOrTwo, "bad value '10us' for -strict"},
    {{"-strict", "0x10"}, kOneOrTwo, "bad value '0x10' for -strict"},  // hexadecimal only for window ids
    {{"-strict", ""}, kOneOrTwo, "bad value '' for -strict"},
    {{"-strict", "99999999999999999999"}, kOneOrTwo, "bad value '99999999999999999999' for -strict"},
    {{"-window-id", "0"}, kOneOrTwo, "bad value '0' for -window-id"},  // None is no window
    {{"-window-id", "0x"}, kOneOrTwo, "bad value '0x' for -window-id"},
    {{"-window-id", "0x1g"}, kOneOrTwo, "bad value '0x1g' for -window-id"},
    {{"-window-id", "-5"}, kOneOrTwo, "bad value '-5' for -window-id"},
    {{"-window-id", "0x100000000"}, kOneOrTwo, "bad value '0x100000000' for -window-id"},
    {{"-size", "0x5"}, kOneOrTwo, "bad value '0x5' for -size"},
    {{"-size", "16385x5"}, kOneOrTwo, "bad value '16385x5' for -size"},
    {{"-size", "5x"}, kOneOrTwo, "bad value '5x' for -size"},
    {{"-size", "5"}, kOneOrTwo, "bad value '5' for -size"},
    {{"-size", "5x5x5"}, kOneOrTwo, "bad value '5x5x5' for -size"},
};

TEST(OptionTable, RefusesWhatCannotBeRead) {
  for (std::size_t i = 0; i < std::size(kBadCases); ++i) {
    const BadCase& c = kBadCases[i];
    Fixture f;
    std::string problem;
    std::vector<std::string> warnings;
    EXPECT_FALSE(ParseOptions(kTable, c.dashes, c.arguments, f, problem, warnings)) << i;
    // std::string is compared with the C string by content, not by address.
    EXPECT_EQ(problem, c.problem) << i;
  }
}

struct Required {
  std::string out;
};
// "seed" has no `apply` and so changes nothing; it is there as an optional row to give without
// "out". The `low` of 1 on "out" is what refuses an empty file name.
const OptionRow<Required> kRequiredTable[] = {
    {.name = "seed", .kind = OptionKind::Number, .high = 9, .valueName = "N", .help = "a seed"},
    {.name = "out",
     .kind = OptionKind::Text,
     .low = 1,
     .apply = [](Required& r, const OptionValue& v) { r.out = std::string(v.text); },
     .valueName = "FILE",
     .help = "where",
     .required = true},
};

TEST(OptionTable, ARequiredOptionMustBeGivenAndRight) {
  Required r;
  std::string problem;
  std::vector<std::string> warnings;
  EXPECT_FALSE(ParseOptions(kRequiredTable, kTwo, {"--seed", "3"}, r, problem, warnings));
  EXPECT_EQ(problem, "--out is required");
  // The option is present but empty. Values are read before required rows are checked, so the
  // message is about the value and not about a missing option.
  EXPECT_FALSE(ParseOptions(kRequiredTable, kTwo, {"--out", ""}, r, problem, warnings));
  EXPECT_EQ(problem, "bad value '' for --out");
  EXPECT_TRUE(ParseOptions(kRequiredTable, kTwo, {"--out", "a.png"}, r, problem, warnings));
  EXPECT_EQ(r.out, "a.png");
  EXPECT_EQ(OptionUsage("prog", kRequiredTable, kTwo), "usage: prog [--seed N] --out FILE");
}

// --version is the whole answer: the required option is not asked for beside it, but the rest of the
// line is still read and a refused option still refuses it.
TEST(OptionTable, ARowThatAnswersAloneNeedsNoRequiredOption) {
  struct Asked {
    std::string out;
    bool version = false;
  };
  const OptionRow<Asked> table[] = {
      {.name = "out",
       .kind = OptionKind::Text,
       .low = 1,
       .apply = [](Asked& a, const OptionValue& v) { a.out = std::string(v.text); },
       .valueName = "FILE",
       .help = "where",
       .required = true},
      {.name = "version",
       .apply = [](Asked& a, const OptionValue&) { a.version = true; },
       .help = "the version",
       .answersAlone = true},
  };
  std::string problem;
  std::vector<std::string> warnings;
  Asked a;
  // Without `answersAlone` on its row this line would end in "--out is required".
  EXPECT_TRUE(ParseOptions(table, kTwo, {"--version"}, a, problem, warnings)) << problem;
  EXPECT_TRUE(a.version);
  Asked b;
  // Answering alone only lifts the required check: the other options on the line are still
  // applied.
  EXPECT_TRUE(ParseOptions(table, kTwo, {"--out", "x.png", "--version"}, b, problem, warnings)) << problem;
  EXPECT_EQ(b.out, "x.png");
  Asked c;
  // The unknown name is met while the arguments are read, before the parser looks for a row that
  // answers alone, so it wins although --version comes first.
  EXPECT_FALSE(ParseOptions(table, kTwo, {"--version", "--bogus"}, c, problem, warnings));
  EXPECT_EQ(problem, "unknown option '--bogus'");
  Asked d;
  EXPECT_FALSE(ParseOptions(table, kTwo, {}, d, problem, warnings));
  EXPECT_EQ(problem, "--out is required");
}

// Alternatives share one pair of brackets; rows left out of the usage are still options and still in
// the help, and the usage says there are more.
TEST(OptionTable, TheUsageGroupsAlternativesAndMarksRowsLeftOut) {
  // Order matters in this table: an OrPrevious row joins the group just before it, so "window" and
  // "window-id" must directly follow "root".
  const OptionRow<Required> table[] = {
      {.name = "root", .help = "a"},
      {.name = "window", .help = "b", .usage = InUsage::OrPrevious},
      {.name = "window-id", .kind = OptionKind::WindowId, .valueName = "ID", .help = "c", .usage = InUsage::OrPrevious},
      {.name = "quiet", .help = "d", .usage = InUsage::LeftOut},
      {.name = "fps", .help = "e"},
  };
  // The group of "root" takes in two rows and ends at "quiet", which is LeftOut. The closing
  // [OPTION ...] comes once and last, although "quiet" stands before "fps" in the table.
  EXPECT_EQ(OptionUsage("prog", table, kOneOrTwo), "usage: prog [-root | -window | -window-id ID] [-fps] [OPTION ...]");
  EXPECT_NE(OptionHelp(table, kOneOrTwo).find("  -quiet"), std::string::npos);
  Required r;
  std::string problem;
  std::vector<std::string> warnings;
  // Also mixes one dash and two on a single line. The parser doesn't look at `usage`, so the
  // brackets are a hint to the reader: "-root -window" together would be accepted too.
  EXPECT_TRUE(ParseOptions(table, kOneOrTwo, {"-quiet", "--window"}, r, problem, warnings)) << problem;
}

// With one dash "  -count N" is 10 characters and gets 14 blanks to reach column 24. The long name
// makes 26, so its help moves to the next line. Two dashes would make each start one longer, so
// this text holds for OneOrTwo.
TEST(OptionTable, HelpHasOneLineForEachLineOfEveryRowInAColumn) {
  const std::string help = OptionHelp(kTable, kOneOrTwo);
  EXPECT_EQ(help,
            "  -flag                 a flag\n"
            "  -count N              a count\n"
            "                        its second line\n"
            "  -strict N             a number that must be right\n"
            "  -window-id ID         a window\n"
            "  -size WxH             a size\n"
            "  -name TEXT            any text\n"
            "  -ignored X            accepted without effect\n"
            "  -a-very-long-option-name\n"
            "                        its help on a line of its own\n");
}

TEST(OptionTable, HelpGoesOnALineOfItsOwnWithoutTwoBlanksBeforeItsColumn) {
  // The help needs no settings, so an empty type will do for the rows.
  struct Named {};
  // "  -" and the name: 23 characters leave one blank before column 24, too few; 22 leave two.
  const OptionRow<Named> wraps[] = {{.name = "abcdefghijklmnopqrst", .help = "h"}};
  const OptionRow<Named> fits[] = {{.name = "abcdefghijklmnopqrs", .help = "h"}};
  EXPECT_EQ(OptionHelp(wraps, OptionDashes::OneOrTwo),
            "  -abcdefghijklmnopqrst\n"
            "                        h\n");
  EXPECT_EQ(OptionHelp(fits, OptionDashes::OneOrTwo), "  -abcdefghijklmnopqrs  h\n");
}

}  // namespace
}  // namespace tobrelle::visual
