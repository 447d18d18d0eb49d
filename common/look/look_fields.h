#pragma once
// The look's settings as one table: a row for each field of LookSettings, with everything that
// names it, bounds it or writes it anywhere. The options of tobrelle and tobrelle-render, their help,
// the settings file's keys, the reading and writing of values and the look dialog's sliders all
// walk this table; a setting added here is taken by each of them (its mapping onto the engine's
// parameters is visual/engine/look_parameters.cpp's; a setting of the Windows programs alone, such as the
// frame rate, is no option on the command line). The display mode's settings description
// (tobrelle.xml) and manual page are held against it by a test.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/look/look_settings.h"

namespace tobrelle::common {

// How a value is written as text in options and in the settings file.
enum class LookTextForm {
  WholeNumber,     // "3"
  PaceMultiplier,  // a number of thirds of the normal pace as the multiplier it stands for, "1.00"
  PowerOfTwo,      // an exponent as the power of two it stands for, "1024"; its range as a list of them
  Word,            // one word for each value from the range's low end up, the row's `words`: "Screen"
};

// How the look dialog shows a value beside its slider.
enum class LookShownForm {
  WholeNumber,       // "3"
  TrailBrightness,   // the brightness kept from one frame to the next, "0.89"
  PaceMultiplier,    // "x1.00"
  PowerOfTwo,        // "1024"
  Word,              // the row's words in the dialog's language, one for each value from the low end up
};

struct LookField {
  std::string_view option;   // the option without its dashes: -veils, --veils
  std::string_view fileKey;  // its key in the settings file's look section
  std::int32_t LookSettings::*member;
  LookRange range;
  LookTextForm textForm;
  std::string_view valueName;  // how the help writes the option's value
  // Its help line; "{range}" stands for its ends as "LOW ... HIGH" (every value, "256, 512, 1024 or 2048",
  // for a power of two) and "{default}" for its default, both written from the range; "\n" starts another
  // line.
  std::string_view help;
  LookShownForm shownForm;
  // The dialog's name for it in each of the shell's languages, "&" before its access key, which is the
  // same key in both.
  std::wstring_view japaneseLabel;
  std::wstring_view englishLabel;
  // For the Word forms: the words of the settings file and of the dialog in each language.
  std::span<const std::string_view> words{};
  std::span<const std::wstring_view> japaneseWords{};
  std::span<const std::wstring_view> englishWords{};
  // False for a setting of the Windows programs alone: tobrelle and tobrelle-render take no option for it.
  bool onCommandLine = true;
};

// The frame rate's words, in the order of its values (look_settings.h).
inline constexpr std::string_view kFrameRateWords[] = {"Screen", "60"};
inline constexpr std::wstring_view kFrameRateJapaneseWords[] = {L"画面", L"60/秒"};
inline constexpr std::wstring_view kFrameRateEnglishWords[] = {L"Screen", L"60/s"};

inline constexpr LookField kLookFields[] = {
    {.option = "veils",
     .fileKey = "Veils",
     .member = &LookSettings::veils,
     .range = kVeilsRange,
     .textForm = LookTextForm::WholeNumber,
     .valueName = "N",
     .help = "how many veils, {range} (default {default})",
     .shownForm = LookShownForm::WholeNumber,
     .japaneseLabel = L"ｳﾞｪｰﾙの数(&V)",
     .englishLabel = L"&Veils"},
    {.option = "trail",
     .fileKey = "Trail",
     .member = &LookSettings::trail,
     .range = kTrailRange,
     .textForm = LookTextForm::WholeNumber,
     .valueName = "N",
     .help = "how long the trails last: the brightness a trail keeps from frame to frame,\n"
             "in about hundredths, {range} (default {default})",
     .shownForm = LookShownForm::TrailBrightness,
     .japaneseLabel = L"残像の長さ(&T)",
     .englishLabel = L"&Trails"},
    {.option = "speed",
     .fileKey = "Speed",
     .member = &LookSettings::speed,
     .range = kSpeedRange,
     .textForm = LookTextForm::PaceMultiplier,
     .valueName = "X",
     .help = "how fast the veils swirl and drift, {range} times the normal pace, in thirds\n"
             "(default {default})",
     .shownForm = LookShownForm::PaceMultiplier,
     .japaneseLabel = L"速さ(&S)",
     .englishLabel = L"&Speed"},
    {.option = "glow",
     .fileKey = "Glow",
     .member = &LookSettings::glow,
     .range = kGlowRange,
     .textForm = LookTextForm::WholeNumber,
     .valueName = "N",
     .help = "how wide the veils' glowing edges are, {range} (default {default})",
     .shownForm = LookShownForm::WholeNumber,
     .japaneseLabel = L"縁の輝き(&G)",
     .englishLabel = L"&Glow"},
    {.option = "trail-detail",
     .fileKey = "TrailDetail",
     .member = &LookSettings::trailDetail,
     .range = kTrailDetailRange,
     .textForm = LookTextForm::PowerOfTwo,
     .valueName = "N",
     .help = "how fine the trails are: the trail image's side in pixels, {range}\n"
             "(default {default}), lowered to what fits the picture",
     .shownForm = LookShownForm::PowerOfTwo,
     .japaneseLabel = L"残像の解像度(&D)",
     .englishLabel = L"Trail &detail"},
    // On Linux XScreenSaver's -delay paces the display mode, 60 frames a second unless told otherwise.
    {.option = "frame-rate",
     .fileKey = "FrameRate",
     .member = &LookSettings::frameRate,
     .range = kFrameRateRange,
     .textForm = LookTextForm::Word,
     .valueName = "WHEN",
     .help = "how often a frame is drawn: Screen, once for every refresh of its monitor,\n"
             "or 60, sixty a second (default {default})",
     .shownForm = LookShownForm::Word,
     .japaneseLabel = L"ﾌﾚｰﾑﾚｰﾄ(&F)",
     .englishLabel = L"&Frame rate",
     .words = kFrameRateWords,
     .japaneseWords = kFrameRateJapaneseWords,
     .englishWords = kFrameRateEnglishWords,
     .onCommandLine = false},
};

inline constexpr std::size_t kLookFieldCount = std::size(kLookFields);

// The first rows, which the look was first saved with: every settings file with a look holds their keys.
// A row added since (at the end) is missing from a file an earlier version saved, which is still whole
// and reads that setting as its default.
inline constexpr std::size_t kFirstLookFieldCount = 4;
static_assert(kFirstLookFieldCount <= kLookFieldCount);

// Every field inside its range; a field outside falls back to its default.
LookSettings WithinRanges(const LookSettings& look);

}  // namespace tobrelle::common
