#pragma once
// The system's monitors as the monitor layout takes them. The program is per-monitor DPI aware (its
// manifest), so every rectangle is in physical pixels of its own monitor.

#include <cstdint>
#include <vector>

#include "visual/saver/core/monitor_layout.h"

namespace tobrelle::visual {

// Every monitor EnumDisplayMonitors lists, with GetMonitorInfoA's whole-monitor rectangle; a monitor the
// system cannot describe is left out. Empty when the system lists none.
std::vector<MonitorDescription> ListMonitors();

// The refresh rate, in whole hertz, that the display settings of the monitor nearest `area` report
// (EnumDisplaySettingsW with ENUM_CURRENT_SETTINGS on its device): 0 or 1 where the hardware's default
// rate is meant, 0 too where the system cannot tell.
std::uint32_t ReportedRefreshRate(const ScreenRectangle& area);

// The primary display's size from the system metrics, at (0, 0).
ScreenRectangle PrimaryScreenFromMetrics();

}  // namespace tobrelle::visual
