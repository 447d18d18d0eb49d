#pragma once
// The look a user may choose: how many veils, how long their trails last, how fast they swirl
// and drift, how much they glow at their edges, how fine the trail image is and how often a frame
// is drawn. The record is what both programs read, from the settings file on Windows and from the
// options on Linux and in tobrelle-render; the visual engine writes it into its parameter record
// (visual/engine/look_parameters.h), and each default is exactly the value of the fixed record, so
// that a look left at its defaults draws the very frames of the fixed look. Its fields, their
// names, ranges and texts are the rows of one table, kLookFields (look_fields.h).

#include <cstdint>

namespace tobrelle::common {

struct LookSettings {
  std::int32_t veils = 3;   // how many veils
  std::int32_t trail = 90;  // the trail's brightness per frame, in units of 0.00990099
  // In thirds of the normal pace (kNormalSpeed): the trail's swirl and drift and, scaled with
  // it, the veils' waves and their colour drift.
  std::int32_t speed = 3;
  std::int32_t glow = 40;   // |n.z| in hundredths below which a vertex of a veil glows
  // The trail image's side as a power of two (8: 256 pixels), before the window lowers it to fit.
  std::int32_t trailDetail = 8;
  // How often the Windows programs draw a frame: kFrameRateOfTheScreen or kFrameRateSixty.
  std::int32_t frameRate = 0;

  friend bool operator==(const LookSettings&, const LookSettings&) = default;
};

// The values a setting may take, both ends included; any other value falls back to `fallback`.
struct LookRange {
  std::int32_t low;
  std::int32_t high;
  std::int32_t fallback;

  constexpr bool Holds(std::int64_t value) const { return value >= low && value <= high; }
  constexpr std::int32_t Or(std::int64_t value) const {
    return Holds(value) ? static_cast<std::int32_t>(value) : fallback;
  }
};

inline constexpr LookSettings kDefaultLook{};

// The speed of the fixed look, in thirds: the pace every rate of the veils is relative to.
inline constexpr std::int32_t kNormalSpeed = 3;

// One veil to six. Sheets add up: six are already bright, more would wash the screen out.
inline constexpr LookRange kVeilsRange{1, 6, kDefaultLook.veils};
// A trail brightness of 0.50 to 0.94 a frame (the default 0.89): at 0.5 a trail is gone within
// a few frames; beyond 0.94 the trail image fades slower than the veils feed it and the screen
// fills up with colour, and its 8-bit texels stop fading at ever brighter levels (a texel stays
// where dimming moves it by less than half a step: below 0.5 / (1 - b), 8 at 0.94); 101 would
// never fade at all.
inline constexpr LookRange kTrailRange{50, 95, kDefaultLook.trail};
// A third of the normal pace to three times it.
inline constexpr LookRange kSpeedRange{1, 9, kDefaultLook.speed};
// Thin edges (10) to wide ones (60): the more of a sheet glows, the more the veils add up, and
// beyond 60 the trail image of three veils is mostly full colour and white.
inline constexpr LookRange kGlowRange{10, 60, kDefaultLook.glow};
// A trail image of 256 to 2048 pixels a side. The main view enlarges the middle two thirds of it to the
// window's height: 256 is about six screen pixels a texel at 1080 lines, which shows as stair-steps along
// the trails, 1024 under two; 2048 is as fine as a 4K screen's 2160 lines need. Each step multiplies what the
// trail pass draws, reads back and uploads by four.
inline constexpr LookRange kTrailDetailRange{8, 11, kDefaultLook.trailDetail};

// A new frame for every refresh of the window's monitor (the default), or 60 frames a second whatever the
// monitor. The trail fades and turns once per frame, so at 120 Hz it lasts half as
// long in time: both pictures keep the same look at each moment, the faster one moving more smoothly.
inline constexpr std::int32_t kFrameRateOfTheScreen = 0;
inline constexpr std::int32_t kFrameRateSixty = 1;
inline constexpr LookRange kFrameRateRange{kFrameRateOfTheScreen, kFrameRateSixty, kDefaultLook.frameRate};

static_assert(kDefaultLook.speed == kNormalSpeed);

}  // namespace tobrelle::common
