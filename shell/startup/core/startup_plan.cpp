/*
 * Picks the start-up outcome by tests in a fixed order, where the first match decides.
 */
#include "shell/startup/core/startup_plan.h"

#include "shell/startup/core/screen_saver_switches.h"

namespace tobrelle::startup {

StartupPlan PlanStartup(std::string_view arguments, const StartupFacts& facts) {
  StartupPlan plan;
  if (facts.anotherInstanceShowing) return plan;
  char letter = SwitchLetter(arguments);
  if (letter == 'P') {
    plan.outcome = StartupOutcome::Preview;
    return plan;
  }
  // Set before the test below, so a caller can plan once to learn whether to load, then again with
  // the real facts.
  plan.loadSettings = true;
  if (!facts.visualProgramPresent) {
    plan.outcome = StartupOutcome::ReportMissingVisual;
    return plan;
  }
  if (letter == 'C') {
    plan.outcome = StartupOutcome::Configure;
    return plan;
  }
  // A lone "s" has letter 0 and ends here.
  if (!arguments.empty() && letter != 'S') return plan;  // "/a", a lone letter, anything else
  plan.outcome = StartupOutcome::Show;
  plan.hideCursor = letter == 'S';
  return plan;
}

}  // namespace tobrelle::startup
