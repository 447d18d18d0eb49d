/*
 * Combines window and monitor state into one answer on visibility, and works out the next monitor
 * query from the time of the last answer.
 */
#include "visual/display_mode/core/drawing_sight.h"

namespace tobrelle::visual {

void DrawingSight::Monitor(MonitorPower power, std::uint64_t nowUs) {
  monitorOff_ = power == MonitorPower::Off;
  asked_ = true;
  lastAnswerUs_ = nowUs;
}

bool DrawingSight::Seen() const { return mapped_ && !obscured_ && !monitorOff_; }

bool DrawingSight::AskMonitorAt(std::uint64_t nowUs) const { return MicrosecondsUntilAsk(nowUs) == 0; }

// With an answer at 5,000,000, a call at 5,300,000 gives 700,000. On, Off and NotKnown all start
// the same wait.
std::uint64_t DrawingSight::MicrosecondsUntilAsk(std::uint64_t nowUs) const {
  if (!monitorReported_ || !mapped_ || obscured_) return UINT64_MAX;
  if (!asked_) return 0;
  const std::uint64_t since = nowUs - lastAnswerUs_;  // a monotonic clock: never before the answer
  return since >= kMonitorAskPeriodUs ? 0 : kMonitorAskPeriodUs - since;
}

}  // namespace tobrelle::visual
