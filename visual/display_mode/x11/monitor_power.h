#pragma once
// The monitor's power as the X server reports it through DPMS (libXext), for the drawing rules
// (drawing_sight.h). Xvfb and many remote servers have no DPMS: there the monitor is not known and
// taken as on.

#include <X11/Xlib.h>

#include "visual/display_mode/core/drawing_sight.h"

namespace tobrelle::visual {

// Whether the server has DPMS and a monitor it can report on.
bool ServerReportsMonitor(Display* display);
// One round trip: On, Off (standby, suspend or off), or NotKnown where DPMS is disabled.
MonitorPower ReadMonitorPower(Display* display);

}  // namespace tobrelle::visual
