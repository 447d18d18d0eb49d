/*
 * The handlers only record the latest reports, display states and two independent session flags,
 * and Seen works its answer out from them on each call.
 */
#include "visual/saver/core/saver_visibility.h"

namespace tobrelle::visual {

void SaverVisibility::OnDisplayState(DisplaySetting setting, std::uint32_t value) {
  // The enumerator is the index, so the enum's order is the order of precedence in Seen.
  displayOff_[static_cast<int>(setting)] = value == kDisplayOff;
}

void SaverVisibility::OnSessionChange(std::uint32_t event, std::uint32_t session, std::uint32_t ownSession) {
  if (session != ownSession) return;
  switch (event) {
    case kSessionConsoleConnect:
    case kSessionRemoteConnect:
      disconnected_ = false;
      break;
    case kSessionConsoleDisconnect:
    case kSessionRemoteDisconnect:
      disconnected_ = true;
      break;
    case kSessionLock:
      locked_ = true;
      break;
    case kSessionUnlock:
      locked_ = false;
      break;
    default:
      break;
  }
}

bool SaverVisibility::Seen() const {
  if (disconnected_ || locked_) return false;
  for (const std::optional<bool>& off : displayOff_) {
    // A report of "on" ends the search too: session display 1 with console display 0 gives true.
    if (off) return !*off;
  }
  return true;
}

}  // namespace tobrelle::visual
