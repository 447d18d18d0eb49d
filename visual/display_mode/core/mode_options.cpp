/*
 * Turns the command line into a ModeOptions by way of one table of rows, which hold an option's
 * name, its help and, where it has an effect, a small function that writes into the options being
 * filled. ModeOptionTable joins the mode's own rows, the shared drawing rows and the rows for the
 * help into kModeOptionTable. Parser, usage line and help text read that same table, so a row
 * added there reaches all three, or only parser and help when it is marked InUsage::LeftOut. The
 * table is built during static initialisation, so nothing here may be called from another file's
 * static initialiser.
 */
#include "visual/display_mode/core/mode_options.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "visual/linux_program/core/drawing_option_rows.h"

namespace tobrelle::visual {
namespace {

using Row = OptionRow<ModeOptions>;

// Gives the options a string of their own, independent of the argument it came from. An empty text
// still sets the optional it is assigned to, so an empty title is a title given, not the default.
std::string Text(const OptionValue& value) { return std::string(value.text); }

// The toolkit's colour, border and font options: the veils bring their own colours, the windows have no
// border of the toolkit's, and the -fps text is always drawn in the one core font every server has.
constexpr const char* kNoToolkitLook = "accepted without effect: the veils have their own colours, no border";
// For -fn and -font, whose rows have no apply function but still declare a value of kind Text: the
// font's name after them has to be taken as their value, not read as an option.
constexpr const char* kNoToolkitFont = "accepted without effect: the -fps text is always the font \"fixed\"";

// The mode's own options, before the drawing options and the look's.
const Row kOwnRows[] = {
    {.name = "root",
     .apply = [](ModeOptions& o, const OptionValue&) { o.target = ModeTarget::Root; },
     .help = "draw on the root window, or on the window XSCREENSAVER_WINDOW names"},
    {.name = "window",
     .apply = [](ModeOptions& o, const OptionValue&) { o.target = ModeTarget::OwnWindow; },
     .help = "draw in a window of its own, 1280x720 (the default); Escape or q ends it",
     .usage = InUsage::OrPrevious},
    {.name = "window-id",
     .kind = OptionKind::WindowId,
     .apply =
         [](ModeOptions& o, const OptionValue& v) {
           // Target and id are set together, but a later -root changes the target alone: after
           // "-window-id 0x1a -root" the id 26 still stands in windowId beside target Root. Read
           // windowId only when the target is WindowId.
           o.target = ModeTarget::WindowId;
           // Depends on OptionKind::WindowId letting through nothing but 1 ... 4294967295, since
           // the cast keeps just the low 32 bits: 0x100000001 would turn into window 1.
           o.windowId = static_cast<std::uint32_t>(v.number);
         },
     .valueName = "ID",
     .help = "draw into the existing window ID (decimal, or hexadecimal after 0x)",
     .usage = InUsage::OrPrevious},
};

// Listed in the help only: the usage line names where the mode draws, its frame rate, its seed and the
// look, and ends in "[OPTION ...]".
const Row kRowsInHelpOnly[] = {
    {.name = "display",
     .kind = OptionKind::Text,
     .apply = [](ModeOptions& o, const OptionValue& v) { o.displayName = Text(v); },
     .valueName = "NAME",
     .help = "the X display to draw on (default: $DISPLAY)"},
    {.name = "geometry",
     .kind = OptionKind::Text,
     .apply = [](ModeOptions& o, const OptionValue& v) { o.geometry = Text(v); },
     .valueName = "GEOM",
     .help = "size and place of a window of its own, WxH+X+Y or a part of it"},
    {.name = "visual",
     .kind = OptionKind::Text,
     .apply = [](ModeOptions& o, const OptionValue& v) { o.visual = Text(v); },
     .valueName = "VISUAL",
     .help = "the visual of a window of its own: default, best, a class (TrueColor ...)\n"
             "or a visual id; one GLX cannot draw into warns and the default is taken"},
    {.name = "pair",
     .apply = [](ModeOptions& o, const OptionValue&) { o.pair = true; },
     .help = "two windows of its own side by side, each with veils of its own"},
    {.name = "sync",
     .apply = [](ModeOptions& o, const OptionValue&) { o.synchronous = true; },
     .help = "make every X request wait for the server (for debugging)"},
    {.name = "synchronous",
     .apply = [](ModeOptions& o, const OptionValue&) { o.synchronous = true; },
     .help = "the same as -sync"},
    {.name = "name",
     .kind = OptionKind::Text,
     .apply = [](ModeOptions& o, const OptionValue& v) { o.resourceName = Text(v); },
     .valueName = "NAME",
     .help = "the instance name of its own window's WM_CLASS (default: tobrelle)"},
    {.name = "title",
     .kind = OptionKind::Text,
     .apply = [](ModeOptions& o, const OptionValue& v) { o.title = Text(v); },
     .valueName = "TEXT",
     .help = "the title of a window of its own (default: Tobrelle)"},
    {.name = "iconic",
     .apply = [](ModeOptions& o, const OptionValue&) { o.iconic = true; },
     .help = "start a window of its own iconified; it draws once it is shown"},
    {.name = "install",
     .help = "accepted without effect: its own window always has its own colormap"},
    {.name = "noinstall",
     .help = "accepted without effect: the colormap is never the default one"},
    {.name = "mono",
     .help = "accepted without effect: OpenGL draws the veils in colour or not at all"},
    {.name = "xrm",
     .kind = OptionKind::Text,
     .valueName = "RESOURCE",
     .help = "accepted without effect: tobrelle reads no X resources, only its command line"},
    {.name = "bg", .kind = OptionKind::Text, .valueName = "COLOR", .help = kNoToolkitLook},
    {.name = "background", .kind = OptionKind::Text, .valueName = "COLOR", .help = kNoToolkitLook},
    {.name = "fg", .kind = OptionKind::Text, .valueName = "COLOR", .help = kNoToolkitLook},
    {.name = "foreground", .kind = OptionKind::Text, .valueName = "COLOR", .help = kNoToolkitLook},
    {.name = "bd", .kind = OptionKind::Text, .valueName = "COLOR", .help = kNoToolkitLook},
    {.name = "bordercolor", .kind = OptionKind::Text, .valueName = "COLOR", .help = kNoToolkitLook},
    {.name = "bw", .kind = OptionKind::Text, .valueName = "PIXELS", .help = kNoToolkitLook},
    {.name = "borderwidth", .kind = OptionKind::Text, .valueName = "PIXELS", .help = kNoToolkitLook},
    {.name = "fn", .kind = OptionKind::Text, .valueName = "FONT", .help = kNoToolkitFont},
    {.name = "font", .kind = OptionKind::Text, .valueName = "FONT", .help = kNoToolkitFont},
    {.name = "rv", .help = kNoToolkitLook},
    {.name = "reverse", .help = kNoToolkitLook},
    {.name = "xnllanguage",
     .kind = OptionKind::Text,
     .valueName = "LANG",
     .help = "accepted without effect: tobrelle shows no text in any language"},
    {.name = "selectionTimeout",
     .kind = OptionKind::Text,
     .valueName = "MS",
     .help = "accepted without effect: tobrelle owns no selection"},
    {.name = "help",
     .apply = [](ModeOptions& o, const OptionValue&) { o.help = true; },
     .help = "print this text"},
    {.name = "version",
     .apply = [](ModeOptions& o, const OptionValue&) { o.version = true; },
     .help = "print the program's name and version",
     .answersAlone = true},
};

// Only the wording is set here; the rows come from AddDrawingOptionRows. The delay counts from
// start to start, so 20000 gives 50 frames a second as long as a frame takes less than that to
// draw. The upper limits are the largest value that delayUs and seed can hold.
const DrawingOptionHelp kDrawingHelp = {
    .fps = "show the frame rate and the load in the lower-left corner",
    .delay = "the period from one frame's start to the next, in microseconds,\n"
             "0 ... 4294967295; 0 draws as fast as it can (default: 60 frames a second)",
    .seed = "seed the random generator with N, 0 ... 4294967295 (default: the clock,\n"
            "the window and the process, so that every screen shows veils of its own)",
};

// The order of the joins is the order of the rows in the table: where to draw, then the drawing
// options, then the rows marked as left out of the usage line.
std::vector<Row> ModeOptionTable() {
  std::vector<Row> rows(std::begin(kOwnRows), std::end(kOwnRows));
  AddDrawingOptionRows(rows, kDrawingHelp);
  // Taken by value because the row is changed and then moved from; the constant array keeps its
  // rows as they are.
  for (Row row : kRowsInHelpOnly) {
    // Marked here for the whole array, so a row added to kRowsInHelpOnly cannot forget it and
    // lengthen the usage line.
    row.usage = InUsage::LeftOut;
    rows.push_back(std::move(row));
  }
  return rows;
}

// Has to stay below the arrays and kDrawingHelp: objects of one file are initialised in the order
// they are defined, and further up the table could copy rows that do not exist yet.
const std::vector<Row> kModeOptionTable = ModeOptionTable();

}  // namespace

// Success may still leave lines in `warnings`: "-delay abc" gives options with delayUs empty and a
// warning, while an unknown option gives nothing and a `problem`.
std::optional<ModeOptions> ParseModeOptions(const std::vector<std::string>& arguments, std::string& problem,
                                            std::vector<std::string>& warnings) {
  ModeOptions parsed;
  if (!ParseOptions(kModeOptionTable, OptionDashes::OneOrTwo, arguments, parsed, problem, warnings)) {
    // What the arguments before the bad one had set goes away with `parsed`, so the caller gets no
    // half-filled options.
    return std::nullopt;
  }
  return parsed;
}

// Ends without a line break, unlike ModeHelp, so whoever prints it adds one.
std::string ModeUsage() {
  return OptionUsage("tobrelle", kModeOptionTable, OptionDashes::OneOrTwo) + "; -help lists them all";
}

// The closing paragraph promises two dashes for every option, which holds through
// OptionDashes::OneOrTwo here and in ParseModeOptions; change them together.
std::string ModeHelp() {
  return "tobrelle: three translucent veils drifting over their own fading trails, an XScreenSaver display mode.\n"
         "\n" +
         OptionHelp(kModeOptionTable, OptionDashes::OneOrTwo) +
         "\n"
         "Every option may also be written with two dashes (--root). A look setting out of its range, or not\n"
         "a number, is drawn at its default, with a warning.\n";
}

}  // namespace tobrelle::visual
