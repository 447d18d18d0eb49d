#include "visual/saver/win32/display_notifications.h"

#include <wtsapi32.h>

#include <cstring>

namespace tobrelle::visual {
namespace {

// The settings' GUIDs as the SDK's winnt.h gives them (GUID_SESSION_DISPLAY_STATUS,
// GUID_CONSOLE_DISPLAY_STATE, GUID_MONITOR_POWER_ON), by DisplaySetting, without the SDK's GUID
// library.
constexpr GUID kSettingGuids[kDisplaySettingCount] = {
    {0x2b84c20e, 0xad23, 0x4ddf, {0x93, 0xdb, 0x05, 0xff, 0xbd, 0x7e, 0xfc, 0xa5}},
    {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}},
    {0x02731015, 0x4510, 0x4526, {0x99, 0xe6, 0xe5, 0xa1, 0x7e, 0xbd, 0x1a, 0xea}},
};

// wtsapi32 is delay-loaded from the system folder as the program starts (its other DLLs beyond the
// KnownDLLs are too); a system without it has no sessions to report, and its first call would end the
// program.
bool SessionNotificationsOffered() { return GetModuleHandleA("wtsapi32.dll") != nullptr; }

}  // namespace

DisplayNotifications::DisplayNotifications(HWND window) : window_(window) {
  for (int k = 0; k < kDisplaySettingCount; ++k) {
    settings_[k] = RegisterPowerSettingNotification(window, &kSettingGuids[k], DEVICE_NOTIFY_WINDOW_HANDLE);
  }
  sessionRegistered_ =
      SessionNotificationsOffered() && WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION) != FALSE;
}

DisplayNotifications::~DisplayNotifications() {
  for (HPOWERNOTIFY setting : settings_) {
    if (setting != nullptr) UnregisterPowerSettingNotification(setting);
  }
  if (sessionRegistered_) WTSUnRegisterSessionNotification(window_);
}

std::optional<DisplayStateReport> ReadDisplayStateReport(const POWERBROADCAST_SETTING& record) {
  if (record.DataLength < sizeof(DWORD)) return std::nullopt;
  for (int k = 0; k < kDisplaySettingCount; ++k) {
    if (IsEqualGUID(record.PowerSetting, kSettingGuids[k])) {
      DWORD value = 0;
      std::memcpy(&value, record.Data, sizeof value);
      return DisplayStateReport{static_cast<DisplaySetting>(k), value};
    }
  }
  return std::nullopt;
}

std::uint32_t OwnSessionId() {
  DWORD session = 0;
  if (!ProcessIdToSessionId(GetCurrentProcessId(), &session)) return 0;
  return session;
}

}  // namespace tobrelle::visual
