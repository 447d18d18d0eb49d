/*
 * Runs the start-up order hide, load, loop; a failed load undoes the hide and skips the loop.
 */
#include "shell/show/core/show_mode_start.h"

namespace tobrelle::show {

int StartShowMode(ShowModeStartSystem& system, bool hideCursor) {
  if (hideCursor) system.HideCursor();
  if (!system.LoadShowModeWindow()) {
    if (hideCursor) system.ShowCursorAgain();
    return kShowModeWindowFailed;
  }
  return system.RunMessageLoop();
}

}  // namespace tobrelle::show
