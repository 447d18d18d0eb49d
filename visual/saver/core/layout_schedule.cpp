/*
 * A request made while a layout is in hand only marks it stale, and LayoutDone turns that mark
 * into one more round.
 */
#include "visual/saver/core/layout_schedule.h"

namespace tobrelle::visual {

bool LayoutSchedule::LayoutAsked() {
  if (ending_) return false;
  if (layingOut_) {
    stale_ = true;
    return false;
  }
  layingOut_ = true;
  stale_ = false;
  return true;
}

AfterLayout LayoutSchedule::LayoutDone(std::size_t liveWindows) {
  const bool atStart = !firstDone_;
  firstDone_ = true;
  if (!atStart && liveWindows == 0 && !ending_) {
    ending_ = true;
    layingOut_ = false;
    return AfterLayout::EndSaver;
  }
  // layingOut_ stays true here: the caller lays out again and calls LayoutDone directly, since
  // LayoutAsked would answer false.
  if (stale_ && !ending_) {
    stale_ = false;
    return AfterLayout::LayOutAgain;
  }
  layingOut_ = false;
  stale_ = false;
  return AfterLayout::Done;
}

bool LayoutSchedule::WindowDestroyed(bool retired) {
  if (retired || ending_) return false;
  ending_ = true;
  return true;
}

}  // namespace tobrelle::visual
