/*
 * Asks Windows for the monitors, their refresh rates and the primary display's size, and returns
 * them as plain values. Nothing is cached, so each call sees the displays as they are then.
 */
#include "visual/saver/win32/monitors.h"

#include <windows.h>

namespace tobrelle::visual {

namespace {

// `list` carries the address of the caller's vector through the enumeration.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoA(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    reinterpret_cast<std::vector<MonitorDescription>*>(list)->push_back(
        MonitorDescription{{r.left, r.top, r.right, r.bottom}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  }
  // TRUE even after a failed query, since FALSE would end the enumeration and lose the monitors
  // that follow.
  return TRUE;
}

}  // namespace

std::vector<MonitorDescription> ListMonitors() {
  std::vector<MonitorDescription> monitors;
  // Without a device context and clip rectangle: every monitor of the virtual screen.
  if (!EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors))) monitors.clear();
  return monitors;
}

std::uint32_t ReportedRefreshRate(const ScreenRectangle& area) {
  const RECT rect{area.left, area.top, area.right, area.bottom};
  MONITORINFOEXW info{};
  info.cbSize = sizeof(info);
  // The EX structure is needed for the device name, and `cbSize` tells the system which of the two
  // it is filling.
  if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info)) return 0;
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  if (!EnumDisplaySettingsW(info.szDevice, ENUM_CURRENT_SETTINGS, &mode)) return 0;
  return mode.dmDisplayFrequency;
}

ScreenRectangle PrimaryScreenFromMetrics() {
  return ScreenRectangle{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace tobrelle::visual
