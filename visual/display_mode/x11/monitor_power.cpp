/*
 * Asks the X server through DPMS whether it can report on a monitor and whether that monitor is
 * on.
 */
#include "visual/display_mode/x11/monitor_power.h"

#include <X11/Xmd.h>
#include <X11/extensions/dpms.h>

namespace tobrelle::visual {

bool ServerReportsMonitor(Display* display) {
  int eventBase = 0;
  int errorBase = 0;
  return DPMSQueryExtension(display, &eventBase, &errorBase) && DPMSCapable(display);
}

MonitorPower ReadMonitorPower(Display* display) {
  CARD16 level = DPMSModeOn;
  BOOL enabled = False;
  // A failed query counts the same as DPMS switched off.
  if (!DPMSInfo(display, &level, &enabled) || !enabled) return MonitorPower::NotKnown;
  return level == DPMSModeOn ? MonitorPower::On : MonitorPower::Off;
}

}  // namespace tobrelle::visual
