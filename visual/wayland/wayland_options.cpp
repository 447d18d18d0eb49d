/*
 * Parses the command line by joining the display mode's drawing rows and this program's own rows
 * into one list of shapes. The parser reports each option as an index into that list, and the
 * index decides whether the row's apply writes to a ModeOptions or a WaylandOptions; the shared
 * fields are then copied across. Usage and help are built from the same joined list.
 */
#include "visual/wayland/wayland_options.h"

#include <string_view>

#include "visual/command_line/option_table.h"
#include "visual/display_mode/mode_options.h"

namespace tobrelle::visual {
namespace {

using OwnRow = OptionRow<WaylandOptions>;

// The bounds hold --idle to 1 ... 4294967, so the cast to 32 bits loses nothing.
const OwnRow kOwnRows[] = {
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
};

// Where a shared row's help speaks of an X window, what the same option does here.
struct HelpOnWayland {
  std::string_view name;
  std::string_view help;
};
constexpr HelpOnWayland kHelpOnWayland[] = {
    {"fps", "print each output's frame rate and load on standard error, once a second"},
    {"seed", "seed the first output's random generator with N, the next ones with N+1 ...,\n"
             "0 ... 4294967295 (default: every output a random seed of its own)"},
};

struct Table {
  std::vector<OptionRow<ModeOptions>> drawing = ModeDrawingRows();
  std::vector<OptionShape> shapes = ShapesOf(drawing);  // points into the rows above

  // Replaces the help in the shapes alone; the drawing rows stay as they are and still supply
  // apply.
  Table() {
    for (OptionShape& shape : shapes) {
      for (const HelpOnWayland& own : kHelpOnWayland) {
        if (own.name == shape.name) shape.help = own.help;
      }
    }
    // Own rows go after the drawing rows, which fixes the numbering ParseWaylandOptions relies on:
    // with N drawing rows, idle is N and help N + 1.
    for (const OptionShape& shape : ShapesOf(kOwnRows)) shapes.push_back(shape);
  }
  // A copy's shapes would still point into the rows of the table it was copied from.
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
};

}  // namespace

std::optional<WaylandOptions> ParseWaylandOptions(const std::vector<std::string>& arguments, std::string& problem,
                                                  std::vector<std::string>& warnings) {
  const Table table;
  const std::optional<std::vector<ParsedOption>> parsed =
      ParseAgainst(table.shapes, OptionDashes::OneOrTwo, arguments, problem, warnings);
  if (!parsed) return std::nullopt;
  // Starts from the display mode's defaults, which reach the result for whatever the line leaves
  // out.
  ModeOptions drawn;
  WaylandOptions options;
  for (const ParsedOption& option : *parsed) {
    OptionValue value = option.value;
    // Lets a row's apply add a warning of its own; set on a copy, since the parsed options are
    // const.
    value.warnings = &warnings;
    if (option.row < table.drawing.size()) {
      table.drawing[option.row].apply(drawn, value);
    } else {
      kOwnRows[option.row - table.drawing.size()].apply(options, value);
    }
  }
  options.showFps = drawn.showFps;
  options.delayUs = drawn.delayUs;
  options.seed = drawn.seed;
  options.look = drawn.look;
  return options;
}

std::string WaylandUsage() {
  // The temporary table lives until the full expression ends, so its shapes stay valid while the
  // text is built.
  return UsageFromShapes("tobrelle-wayland", Table().shapes, OptionDashes::OneOrTwo) + "; -help lists them all";
}

std::string WaylandHelp() {
  return "tobrelle-wayland: three translucent veils drifting over their own fading trails, on every output of a\n"
         "Wayland desktop. A key, a button or a move of the pointer ends it, or with --idle uncovers the outputs.\n"
         "\n" +
         HelpFromShapes(Table().shapes, OptionDashes::OneOrTwo) +
         "\n"
         "Every option may also be written with two dashes (--veils). A look setting out of its range, or not\n"
         "a number, is drawn at its default, with a warning.\n";
}

}  // namespace tobrelle::visual
