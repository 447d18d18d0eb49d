/*
 * Checks, without opening a window, how a list of monitors becomes a list of saver windows and how
 * a new list is compared with the windows already open. PlanSaverWindows takes the monitors and
 * the primary screen from the system metrics and returns one plan per window. CompareLayouts then
 * sorts the current areas and the new plans into windows to keep, retire and create. Both are
 * driven by tables whose row names are traced, so a failure names its layout.
 */
#include "visual/saver/core/monitor_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tobrelle::visual {
namespace {

// One call of PlanSaverWindows and the window areas it must return. A monitor is written as its
// rectangle (left, top, right, bottom) followed by its primary flag.
struct LayoutCase {
  const char* name;
  std::vector<MonitorDescription> monitors;
  ScreenRectangle primaryScreen;  // what the system metrics say of the primary display
  std::vector<ScreenRectangle> windows;  // in order; the first is the primary window
};

// Right and bottom lie just outside the area: {1920, 0, 3840, 1080} is 1920 wide and only touches
// a neighbour that ends at 1920, so neither hides the other. The flagged primary moves to the
// front and the others keep their listed order, as the row with three monitors shows: the middle
// one comes first, then left, then right. The primary screen from the metrics is the answer only
// where no listed monitor has any area.
const LayoutCase kLayoutCases[] = {
    {"one monitor: the primary screen, exactly as without monitor support",
     {{{0, 0, 1024, 768}, true}},
     {0, 0, 1024, 768},
     {{0, 0, 1024, 768}}},
    {"two side by side, same size",
     {{{0, 0, 1920, 1080}, true}, {{1920, 0, 3840, 1080}, false}},
     {0, 0, 1920, 1080},
     {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}}},
    {"the primary listed second still comes first",
     {{{1920, 0, 3840, 1080}, false}, {{0, 0, 1920, 1080}, true}},
     {0, 0, 1920, 1080},
     {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}}},
    // Per-monitor DPI aware, a 3840 x 2160 panel at 200 % reports its physical pixels, not 1920 x 1080.
    {"a 200 % 4K monitor beside a 100 % small one: each its own size",
     {{{0, 0, 3840, 2160}, true}, {{3840, 0, 3840 + 200, 150}, false}},
     {0, 0, 3840, 2160},
     {{0, 0, 3840, 2160}, {3840, 0, 4040, 150}}},
    {"a portrait monitor above the primary, at negative coordinates",
     {{{0, 0, 1280, 1024}, true}, {{100, -1920, 1180, 0}, false}},
     {0, 0, 1280, 1024},
     {{0, 0, 1280, 1024}, {100, -1920, 1180, 0}}},
    {"a monitor left of the primary, at negative coordinates",
     {{{0, 0, 800, 600}, true}, {{-1024, 0, 0, 768}, false}},
     {0, 0, 800, 600},
     {{0, 0, 800, 600}, {-1024, 0, 0, 768}}},
    {"three in a row",
     {{{-1024, 0, 0, 768}, false}, {{0, 0, 1024, 768}, true}, {{1024, 0, 2048, 768}, false}},
     {0, 0, 1024, 768},
     {{0, 0, 1024, 768},
      {-1024, 0, 0, 768},
      {1024, 0, 2048, 768}}},
    // A switched-off output that some drivers still list: no window, nothing to draw on.
    {"a monitor of size 0 gets no window",
     {{{0, 0, 1024, 768}, true}, {{1024, 0, 1024, 0}, false}, {{1024, 0, 1024, 768}, false}},
     {0, 0, 1024, 768},
     {{0, 0, 1024, 768}}},
    {"a primary of size 0 leaves the first real monitor as the primary window",
     {{{0, 0, 0, 0}, true}, {{1024, 0, 1664, 480}, false}},
     {0, 0, 0, 0},
     {{1024, 0, 1664, 480}}},
    // Reversed corners are no area either.
    {"a monitor with reversed corners gets no window",
     {{{0, 0, 640, 480}, true}, {{2000, 900, 1000, 100}, false}},
     {0, 0, 640, 480},
     {{0, 0, 640, 480}}},
    // Clones of one picture (what Xvfb's Xinerama reports for two screens, both at the origin).
    {"a mirrored monitor of the same area gets no second window",
     {{{0, 0, 640, 480}, true}, {{0, 0, 640, 480}, false}},
     {0, 0, 640, 480},
     {{0, 0, 640, 480}}},
    {"a larger monitor listed after a smaller mirror inside it takes its place",
     {{{0, 0, 800, 600}, false}, {{0, 0, 1024, 768}, false}},
     {0, 0, 1024, 768},
     {{0, 0, 1024, 768}}},
    {"partly overlapping monitors each get a window",
     {{{0, 0, 1024, 768}, true}, {{1000, 0, 2024, 768}, false}},
     {0, 0, 1024, 768},
     {{0, 0, 1024, 768}, {1000, 0, 2024, 768}}},
    {"no primary flagged: the first listed is the primary window",
     {{{1920, 0, 3840, 1080}, false}, {{0, 0, 1920, 1080}, false}},
     {0, 0, 1920, 1080},
     {{1920, 0, 3840, 1080}, {0, 0, 1920, 1080}}},
    {"no monitors listed: the primary screen from the system metrics",
     {},
     {0, 0, 1024, 768},
     {{0, 0, 1024, 768}}},
    {"only monitors of size 0: the primary screen from the system metrics",
     {{{0, 0, 0, 768}, true}},
     {0, 0, 640, 480},
     {{0, 0, 640, 480}}},
    {"tiny monitors get windows of their size",
     {{{0, 0, 3, 2}, true}, {{3, 0, 4, 1}, false}},
     {0, 0, 3, 2},
     {{0, 0, 3, 2}, {3, 0, 4, 1}}},
};

// The primary mark of a plan follows its place, not the monitor's flag: index 0 has it even where
// no monitor was flagged or the flagged one had no area.
TEST(MonitorLayoutTest, EachMonitorWithAreaGetsOneWindowOfItsOwnSize) {
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.name);
    const std::vector<SaverWindowPlan> plans = PlanSaverWindows(c.monitors, c.primaryScreen);
    // Stops here on a wrong count, since the loop below indexes both vectors with the same k.
    ASSERT_EQ(plans.size(), c.windows.size());
    for (std::size_t k = 0; k < plans.size(); ++k) {
      EXPECT_EQ(plans[k].area, c.windows[k]) << k;
      EXPECT_EQ(plans[k].primary, k == 0) << k;
    }
  }
}

// The widest rectangle 32-bit coordinates allow. Its width is 2147483647 - (-2147483648) =
// 4294967295, which does not fit in 32 bits, so the sides have to be widened to 64 bits before
// they are subtracted, as the expected value does with kMax.
TEST(MonitorLayoutTest, ExtremeCoordinatesDoNotOverflow) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const auto plans = PlanSaverWindows({{{kMin, kMin, kMax, kMax}, true}}, {0, 0, 1, 1});
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(plans[0].area, (ScreenRectangle{kMin, kMin, kMax, kMax}));
  EXPECT_EQ(plans[0].area.width(), std::int64_t{kMax} - kMin);
  EXPECT_EQ(plans[0].area.height(), std::int64_t{kMax} - kMin);
}

// Areas of the open windows, areas wanted now, and the expected split. The numbers in `retire` are
// indices into `current`, those in `create` indices into `wanted`. In each row every current
// window is in exactly one of `keep` and `retire`.
struct ChangeCase {
  const char* name;
  std::vector<ScreenRectangle> current;
  std::vector<ScreenRectangle> wanted;
  std::vector<std::size_t> keep, retire, create;
};

// kLeft and kLeftLarger share their top left corner and differ only in size, so a comparison by
// position alone would wrongly keep the old window.
const ScreenRectangle kLeft{0, 0, 1024, 768};
const ScreenRectangle kRight{1024, 0, 2048, 768};
const ScreenRectangle kLeftLarger{0, 0, 1280, 1024};

// In the row with the new resolution, window 1 still matches kRight and stays, window 0 matches
// nothing and is retired, and wanted area 0 has no window and is created. That is why 0 stands in
// both lists there. The last row shows that a wanted area is used up by the first window that
// matches it.
const ChangeCase kChangeCases[] = {
    {"the same layout changes nothing", {kLeft, kRight}, {kLeft, kRight}, {0, 1}, {}, {}},
    {"the same areas in another order change nothing", {kRight, kLeft}, {kLeft, kRight}, {0, 1}, {}, {}},
    {"a monitor plugged in gets a window", {kLeft}, {kLeft, kRight}, {0}, {}, {1}},
    {"a monitor unplugged loses its window", {kLeft, kRight}, {kLeft}, {0}, {1}, {}},
    {"a new resolution is a new window in place of the old", {kLeft, kRight}, {kLeftLarger, kRight}, {1}, {0}, {0}},
    {"everything replaced", {kLeft}, {kRight}, {}, {0}, {0}},
    {"two windows over one area: one is kept, the other retired", {kLeft, kLeft}, {kLeft}, {0}, {1}, {}},
};

// Turns each row's wanted areas into plans, as PlanSaverWindows would deliver them, and compares
// all three index lists in order.
TEST(MonitorLayoutTest, ANewLayoutKeepsWhatStillFitsAndReplacesTheRest) {
  for (const ChangeCase& c : kChangeCases) {
    SCOPED_TRACE(c.name);
    std::vector<SaverWindowPlan> wanted;
    for (const ScreenRectangle& area : c.wanted) {
      // Only the area is filled in; the primary mark keeps its default, so these rows test
      // matching by area alone.
      SaverWindowPlan plan;
      plan.area = area;
      wanted.push_back(plan);
    }
    const LayoutChange change = CompareLayouts(c.current, wanted);
    EXPECT_EQ(change.keep, c.keep);
    EXPECT_EQ(change.retire, c.retire);
    EXPECT_EQ(change.create, c.create);
    // Keeping every window is not enough to be unchanged: with a monitor plugged in, nothing is
    // retired, yet one window has to be created.
    EXPECT_EQ(change.unchanged(), c.retire.empty() && c.create.empty());
  }
}

}  // namespace
}  // namespace tobrelle::visual
