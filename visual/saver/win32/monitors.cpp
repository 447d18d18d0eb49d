#include "visual/saver/win32/monitors.h"

#include <windows.h>

namespace tobrelle::visual {

namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoA(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    reinterpret_cast<std::vector<MonitorDescription>*>(list)->push_back(
        MonitorDescription{{r.left, r.top, r.right, r.bottom}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  }
  return TRUE;
}

}  // namespace

std::vector<MonitorDescription> ListMonitors() {
  std::vector<MonitorDescription> monitors;
  // Without a device context and clip rectangle: every monitor of the virtual screen.
  if (!EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors))) monitors.clear();
  return monitors;
}

ScreenRectangle PrimaryScreenFromMetrics() {
  return ScreenRectangle{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace tobrelle::visual
