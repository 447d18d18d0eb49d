/*
 * Holds a frame back until two conditions meet: a request, kept in asked_, and the pace, kept in
 * pacer_. FirstFrameDrawn starts the pace without a request; after that DrawNow uses up one
 * request per frame.
 */
#include "visual/wayland/core/cover_frame_schedule.h"

namespace tobrelle::visual {
namespace {

constexpr std::uint64_t kMicrosecondsPerSecond = 1'000'000;
constexpr std::uint64_t kDefaultFramesPerSecond = 60;

FramePacer PacerFor(std::optional<std::uint32_t> delayUs) {
  if (delayUs) return FramePacer(*delayUs, 1);
  // The period is passed as a ratio because 1'000'000 / 60 is about 16666.67 microseconds, which
  // no whole delay can express.
  return FramePacer(kMicrosecondsPerSecond, kDefaultFramesPerSecond);
}

}  // namespace

CoverFrameSchedule::CoverFrameSchedule(std::optional<std::uint32_t> delayUs) : pacer_(PacerFor(delayUs)) {}

void CoverFrameSchedule::FirstFrameDrawn(std::uint64_t nowUs) {
  pacer_.FrameStarted(nowUs);
  asked_ = false;
}

bool CoverFrameSchedule::DrawNow(std::uint64_t nowUs) {
  // A request that comes too early stays set, so a later call draws it without a new one.
  if (!asked_ || pacer_.TicksUntilDue(nowUs) != 0) return false;
  pacer_.FrameStarted(nowUs);
  asked_ = false;
  return true;
}

std::uint64_t CoverFrameSchedule::MicrosecondsUntilDue(std::uint64_t nowUs) const {
  return asked_ ? pacer_.TicksUntilDue(nowUs) : UINT64_MAX;
}

}  // namespace tobrelle::visual
