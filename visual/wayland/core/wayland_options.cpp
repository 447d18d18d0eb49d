/*
 * Builds one table of options and derives the parsing, the usage line and the help text from it,
 * so the three cannot disagree about which options exist. Parsing fills a WaylandOptions value and
 * only records -help and -version as flags; acting on them is left to the caller.
 */
#include "visual/wayland/core/wayland_options.h"

#include <iterator>

#include "visual/command_line/option_table.h"
#include "visual/linux_program/core/drawing_option_rows.h"

namespace tobrelle::visual {
namespace {

using Row = OptionRow<WaylandOptions>;

// What the drawing options mean on a desktop of outputs.
const DrawingOptionHelp kDrawingHelp = {
    .fps = "print each output's frame rate and load on standard error, once a second",
    .delay = "the shortest period from one frame's start to the next, in microseconds,\n"
             "0 ... 4294967295; each output draws when its compositor asks for a frame,\n"
             "never faster, so 0 draws at each output's refresh (default: 60 frames a second)",
    .seed = "seed the first output's random generator with N, the next ones with N+1 ...,\n"
            "0 ... 4294967295 (default: every output a random seed of its own)",
};

// After the drawing options and the look's.
const Row kOwnRows[] = {
    {.name = "idle",
     .kind = OptionKind::Number,
     .low = 1,
     .high = kMaxIdleSeconds,
     .apply = [](WaylandOptions& o, const OptionValue& v) { o.idleSeconds = static_cast<std::uint32_t>(v.number); },
     .valueName = "SECONDS",
     .help = "wait until the seat has been idle for SECONDS, cover the outputs, uncover them\n"
             "on input and wait again (default: cover at once, end on input)"},
    {.name = "help",
     .apply = [](WaylandOptions& o, const OptionValue&) { o.help = true; },
     .help = "print this text"},
    {.name = "version",
     .apply = [](WaylandOptions& o, const OptionValue&) { o.version = true; },
     .help = "print the program's name and version",
     .usage = InUsage::OrPrevious,
     .answersAlone = true},
};

// The order of insertion is the order of the table: the shared drawing rows come first, then this
// program's own.
std::vector<Row> WaylandOptionTable() {
  std::vector<Row> rows;
  AddDrawingOptionRows(rows, kDrawingHelp);
  rows.insert(rows.end(), std::begin(kOwnRows), std::end(kOwnRows));
  return rows;
}

// Filled during static initialization, in order of definition within this file, so it must stay
// below kDrawingHelp and kOwnRows, which it reads. Code that runs in another file's static
// initialization cannot count on it being filled yet.
const std::vector<Row> kWaylandOptionTable = WaylandOptionTable();

}  // namespace

std::optional<WaylandOptions> ParseWaylandOptions(const std::vector<std::string>& arguments, std::string& problem,
                                                  std::vector<std::string>& warnings) {
  WaylandOptions parsed;
  // Options are read into a local value, so when parsing fails the caller gets nothing rather than
  // a half-filled set. An --idle of 0 is such a failure, being below its row's minimum of 1.
  if (!ParseOptions(kWaylandOptionTable, OptionDashes::OneOrTwo, arguments, parsed, problem, warnings)) {
    return std::nullopt;
  }
  return parsed;
}

std::string WaylandUsage() {
  return OptionUsage("tobrelle-wayland", kWaylandOptionTable, OptionDashes::OneOrTwo) + "; -help lists them all";
}

// The 4 pixels in this text are typed by hand and must change together with kPointerSlackPixels.
std::string WaylandHelp() {
  return "tobrelle-wayland: three translucent veils drifting over their own fading trails, on every output of a\n"
         "Wayland desktop. Every input ends it as a key does (a button, a scroll, a touch, a pen; the pointer\n"
         "beyond 4 pixels), or with --idle uncovers the outputs.\n"
         "\n" +
         OptionHelp(kWaylandOptionTable, OptionDashes::OneOrTwo) +
         "\n"
         "Every option may also be written with two dashes (--veils). A look setting out of its range, or not\n"
         "a number, is drawn at its default, with a warning.\n";
}

}  // namespace tobrelle::visual
