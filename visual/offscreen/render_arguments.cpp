#include "visual/offscreen/render_arguments.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "visual/command_line/option_table.h"
#include "visual/engine/look_text.h"

namespace tobrelle::visual {
namespace {

// The largest window the off-screen context renders.
constexpr std::uint64_t kMaxSide = 16384;
constexpr std::uint64_t kMaxU32 = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kMaxI32 = std::numeric_limits<std::int32_t>::max();

// A look setting reads its own text: out of its range or not a number it draws its default, with a
// warning, as the display mode does.
void ReadLookOption(std::string_view name, RenderArguments& a, const OptionValue& v) {
  ApplyLookOption(name, v.option, v.text, a.look, *v.warnings);
}

const OptionRow<RenderArguments> kRenderOptionTable[] = {
    {.name = "seed",
     .kind = OptionKind::kNumber,
     .high = kMaxU32,
     .apply = [](RenderArguments& a, const OptionValue& v) { a.request.seed = static_cast<std::uint32_t>(v.number); },
     .valueName = "N",
     .help = "seed of the random generator"},
    {.name = "size",
     .kind = OptionKind::kSize,
     .low = 1,
     .high = kMaxSide,
     .apply =
         [](RenderArguments& a, const OptionValue& v) {
           a.request.width = static_cast<std::int32_t>(v.width);
           a.request.height = static_cast<std::int32_t>(v.height);
         },
     .valueName = "WxH",
     .help = "the window's size"},
    {.name = "frames",
     .kind = OptionKind::kNumber,
     .low = 1,
     .high = kMaxI32,
     .apply = [](RenderArguments& a, const OptionValue& v) { a.request.frames = static_cast<std::int32_t>(v.number); },
     .valueName = "K",
     .help = "frames drawn; the last one is written"},
    {.name = "step-ms",
     .kind = OptionKind::kNumber,
     .high = kMaxU32,
     .apply = [](RenderArguments& a, const OptionValue& v) { a.request.stepMs = static_cast<std::uint32_t>(v.number); },
     .valueName = "MS",
     .help = "milliseconds each frame advances the clock"},
    {.name = "veils",
     .kind = OptionKind::kText,
     .apply = [](RenderArguments& a, const OptionValue& v) { ReadLookOption("veils", a, v); },
     .valueName = "N",
     .help = "how many veils, 1 ... 6"},
    {.name = "trail",
     .kind = OptionKind::kText,
     .apply = [](RenderArguments& a, const OptionValue& v) { ReadLookOption("trail", a, v); },
     .valueName = "N",
     .help = "the brightness a trail keeps from frame to frame, in about hundredths, 50 ... 95"},
    {.name = "speed",
     .kind = OptionKind::kText,
     .apply = [](RenderArguments& a, const OptionValue& v) { ReadLookOption("speed", a, v); },
     .valueName = "X",
     .help = "the veils' pace, 0.33 ... 3 times the normal one, in thirds"},
    {.name = "glow",
     .kind = OptionKind::kText,
     .apply = [](RenderArguments& a, const OptionValue& v) { ReadLookOption("glow", a, v); },
     .valueName = "N",
     .help = "how wide the veils' glowing edges are, 10 ... 60"},
    {.name = "out",
     .kind = OptionKind::kText,
     .low = 1,  // no empty path
     .apply = [](RenderArguments& a, const OptionValue& v) { a.outPath = std::string(v.text); },
     .valueName = "FILE.png",
     .help = "the PNG file written",
     .required = true},
};

}  // namespace

std::string RenderUsage() { return OptionUsage("tobrelle-render", kRenderOptionTable, OptionDashes::kTwo); }

std::optional<RenderArguments> ParseRenderArguments(const std::vector<std::string>& arguments,
                                                    std::string& problem) {
  RenderArguments parsed;
  std::vector<std::string> warnings;  // only the look's rows add any
  if (!ParseOptions(kRenderOptionTable, OptionDashes::kTwo, arguments, parsed, problem, warnings)) return std::nullopt;
  parsed.warnings = std::move(warnings);
  return parsed;
}

}  // namespace tobrelle::visual
