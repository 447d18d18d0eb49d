/*
 * Turns the command line into a RenderArguments and prints its usage text, both from one table of
 * option rows. A row pairs a name, a kind and a range with a small function that stores the parsed
 * value in its field. The request's rows come first, then the look's shared rows, then the output
 * path and the version switch. The parser and the usage text read the same table, so an option
 * added as a row reaches both.
 */
#include "visual/offscreen/render_arguments.h"

#include <cstdint>
#include <iterator>
#include <limits>

#include "visual/command_line/look_option_rows.h"
#include "visual/command_line/option_table.h"

namespace tobrelle::visual {
namespace {

// The largest window the off-screen context renders.
constexpr std::uint64_t kMaxSide = 16384;
// The largest value the unsigned 32-bit fields hold: a seed of 4294967295 survives the narrowing
// cast in its row, while one more would wrap to 0.
constexpr std::uint64_t kMaxU32 = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kMaxI32 = std::numeric_limits<std::int32_t>::max();

// Before the look's.
const OptionRow<RenderArguments> kRequestRows[] = {
    {.name = "seed",
     .kind = OptionKind::Number,
     .high = kMaxU32,
     .apply = [](RenderArguments& a, const OptionValue& v) { a.request.seed = static_cast<std::uint32_t>(v.number); },
     .valueName = "N",
     .help = "seed of the random generator"},
    {.name = "size",
     .kind = OptionKind::Size,
     .low = 1,
     .high = kMaxSide,
     .apply =
         [](RenderArguments& a, const OptionValue& v) {
           // One low and high pair bounds both sides, so each is 1 to 16384 and fits the signed
           // field.
           a.request.width = static_cast<std::int32_t>(v.width);
           a.request.height = static_cast<std::int32_t>(v.height);
         },
     .valueName = "WxH",
     .help = "the window's size"},
    {.name = "frames",
     .kind = OptionKind::Number,
     .low = 1,
     .high = kMaxI32,
     .apply = [](RenderArguments& a, const OptionValue& v) { a.request.frames = static_cast<std::int32_t>(v.number); },
     .valueName = "K",
     .help = "frames drawn; the last one is written"},
    {.name = "step-ms",
     .kind = OptionKind::Number,
     .high = kMaxU32,
     .apply = [](RenderArguments& a, const OptionValue& v) { a.request.stepMs = static_cast<std::uint32_t>(v.number); },
     .valueName = "MS",
     .help = "milliseconds each frame advances the clock"},
    {.name = "rate",
     .kind = OptionKind::Number,
     .low = 1,
     .high = 1000,
     .apply =
         [](RenderArguments& a, const OptionValue& v) {
           // Only the rate is stored and stepMs stays as it was. At 60 the frames fall at 16, 33
           // and 50 ms, a pattern no whole-millisecond step can give.
           a.request.framesPerSecond = static_cast<std::uint32_t>(v.number);
         },
     .valueName = "HZ",
     .help = "frames a second, in place of --step-ms: frame K at K x 1000 / HZ ms, rounded down,\n"
             "as the saver's clock reads on a monitor of HZ hertz"},
};

// After the look's.
const OptionRow<RenderArguments> kLastRows[] = {
    {.name = "out",
     .kind = OptionKind::Text,
     .low = 1,  // no empty path
     .apply = [](RenderArguments& a, const OptionValue& v) { a.outPath = std::string(v.text); },
     .valueName = "FILE.png",
     .help = "the PNG file written",
     .required = true},
    {.name = "version",
     .apply = [](RenderArguments& a, const OptionValue&) { a.version = true; },
     .help = "print the program's name and version, and write nothing",
     .answersAlone = true},
};

std::vector<OptionRow<RenderArguments>> RenderOptionTable() {
  std::vector<OptionRow<RenderArguments>> rows(std::begin(kRequestRows), std::end(kRequestRows));
  AddLookOptionRows(rows, &RenderArguments::look);
  rows.insert(rows.end(), std::begin(kLastRows), std::end(kLastRows));
  return rows;
}

// Built during static initialisation, after the row arrays above it; another source file's static
// initialiser must not rely on it being filled.
const std::vector<OptionRow<RenderArguments>> kRenderOptionTable = RenderOptionTable();

}  // namespace

std::string RenderUsage() { return OptionUsage("tobrelle-render", kRenderOptionTable, OptionDashes::Two); }

std::optional<RenderArguments> ParseRenderArguments(const std::vector<std::string>& arguments,
                                                    std::string& problem, std::vector<std::string>& warnings) {
  RenderArguments parsed;
  // On failure the partly filled result is dropped, so a caller never sees half-applied options.
  if (!ParseOptions(kRenderOptionTable, OptionDashes::Two, arguments, parsed, problem, warnings)) return std::nullopt;
  return parsed;
}

}  // namespace tobrelle::visual
