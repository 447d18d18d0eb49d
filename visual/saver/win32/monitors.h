#pragma once
// The system's monitors as the monitor layout takes them. The program is per-monitor DPI aware (its
// manifest), so every rectangle is in physical pixels of its own monitor.

#include <vector>

#include "visual/saver/core/monitor_layout.h"

namespace tobrelle::visual {

// Every monitor EnumDisplayMonitors lists, with GetMonitorInfoA's whole-monitor rectangle; a monitor the
// system cannot describe is left out. Empty when the system lists none.
std::vector<MonitorDescription> ListMonitors();

// The primary display's size from the system metrics, at (0, 0).
ScreenRectangle PrimaryScreenFromMetrics();

}  // namespace tobrelle::visual
