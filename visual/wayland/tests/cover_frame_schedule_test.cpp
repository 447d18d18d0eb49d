#include "visual/wayland/core/cover_frame_schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tobrelle::visual {
namespace {

// What happens to a cover, in order: the compositor asks for a frame, or the loop looks at the clock.
struct Step {
  bool asked;           // the compositor's frame callback; otherwise a look at `atUs`
  std::uint64_t atUs;
  bool draws;           // what DrawNow says at a look
  std::uint64_t waitUs; // what MicrosecondsUntilDue says after the step
};

constexpr std::uint64_t kNever = UINT64_MAX;

Step Asked(std::uint64_t waitAtZeroUs = 0) { return {true, 0, false, waitAtZeroUs}; }
Step Look(std::uint64_t atUs, bool draws, std::uint64_t waitUs) { return {false, atUs, draws, waitUs}; }

struct ScheduleCase {
  const char* what;
  std::optional<std::uint32_t> delayUs;
  std::vector<Step> steps;  // after the first frame, drawn at 0
};

const ScheduleCase kCases[] = {
    {"nothing asked for: nothing drawn, however long", std::nullopt,
     {Look(16'667, false, kNever), Look(10'000'000, false, kNever)}},
    // a 30 Hz output asks every 33 ms: every one is drawn, within the 60 a second
    {"a slower output: every frame it asks for", std::nullopt,
     {Look(33'333, false, kNever), {true, 33'333, false, 0}, Look(33'333, true, kNever),
      Look(66'667, false, kNever), {true, 66'667, false, 0}, Look(66'667, true, kNever)}},
    // a 100 Hz output asks after 10 ms: the frame waits for the 60-a-second grid (due at 16 666.7 and
    // 33 333.3 us, waits rounded up), then is drawn
    // without another word from the compositor
    {"a faster output: no more than 60 a second", std::nullopt,
     {{true, 10'000, false, 6'667}, Look(10'000, false, 6'667), Look(16'667, true, kNever),
      {true, 26'667, false, 6'667}, Look(33'333, false, 1), Look(33'334, true, kNever)}},
    {"-delay 0: every frame the compositor asks for", 0u,
     {{true, 7'000, false, 0}, Look(7'000, true, kNever), {true, 14'000, false, 0}, Look(14'000, true, kNever),
      Look(21'000, false, kNever)}},
    {"-delay as the upper bound", 50'000u,
     {{true, 16'667, false, 33'333}, Look(16'667, false, 33'333), Look(50'000, true, kNever)}},
    // a frame asked for twice before it is drawn is still one frame
    {"asked twice, drawn once", 0u,
     {{true, 5'000, false, 0}, {true, 6'000, false, 0}, Look(6'000, true, kNever), Look(7'000, false, kNever)}},
};

TEST(CoverFrameSchedule, DrawsWhatTheCompositorAsksForWithinThePace) {
  for (const ScheduleCase& c : kCases) {
    CoverFrameSchedule schedule(c.delayUs);
    schedule.FirstFrameDrawn(0);
    EXPECT_EQ(schedule.MicrosecondsUntilDue(0), kNever) << c.what << ": the first frame asks for none";
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      if (step.asked) {
        schedule.CompositorAsked();
      } else {
        EXPECT_EQ(schedule.DrawNow(step.atUs), step.draws) << c.what << ", step " << i;
      }
      EXPECT_EQ(schedule.MicrosecondsUntilDue(step.atUs), step.waitUs) << c.what << ", step " << i;
    }
  }
}

TEST(CoverFrameSchedule, AFirstFrameAfterANewSetUpStartsThePaceAgain) {
  CoverFrameSchedule schedule(std::nullopt);
  schedule.FirstFrameDrawn(0);
  schedule.CompositorAsked();
  // A new size: its first frame is drawn at once, and what was asked for is answered by it.
  schedule.FirstFrameDrawn(5'000);
  EXPECT_EQ(schedule.MicrosecondsUntilDue(5'000), kNever);
  schedule.CompositorAsked();
  EXPECT_FALSE(schedule.DrawNow(15'000));
  EXPECT_TRUE(schedule.DrawNow(21'667));
}

}  // namespace
}  // namespace tobrelle::visual
