// tobrelle-probe: the end-to-end tests' eyes and hands inside Wine. Hidden windows have no X window,
// and window classes, styles and process ids are only visible from the Windows side.
//
//   tobrelle-probe windows                       one JSON line per top-level window, hidden ones too
//   tobrelle-probe post HWND MSG WPARAM LPARAM   PostMessageW; prints the result
//   tobrelle-probe send HWND MSG WPARAM LPARAM   SendMessageW; prints the result
//   tobrelle-probe settle HWND                   returns once the window's thread has taken every input that
//                                                reached it before the call (see Settle); prints "settled"
//   tobrelle-probe decoy-saver SECONDS           a "Screensaver" window of the saver class; prints
//                                                "ready HWND", then "activated" when it is brought forward
//                                                and "power GUID VALUE" for each power setting it is told of
//   tobrelle-probe activate SECONDS              a visible window of its own that takes the foreground
//   tobrelle-probe cursor                        prints "showing" or "hidden" for the global cursor
//   tobrelle-probe foreground                    prints the handle of the foreground window (0 for none)
//   tobrelle-probe show HWND SW                  ShowWindow(HWND, SW) on any process's window; prints the result
//   tobrelle-probe class-cursor HWND             prints the class cursor handle of a window (0 for none)
//   tobrelle-probe watch-end TITLE PID SECONDS   waits for the window titled TITLE to go, then for process
//                                                PID to end; prints "gone T" and "ended T" (GetTickCount64,
//                                                the same clock as the host's CLOCK_MONOTONIC, in ms)
//   tobrelle-probe monitors                      one JSON line per monitor: its rectangle, whether primary
//   tobrelle-probe children HWND                 one JSON line per child window (all descendants)
//   tobrelle-probe preview-host W H SECONDS      a borderless W x H child pane in a window, like the
//                                                Display Properties preview; prints "ready PANE_HWND"
//   tobrelle-probe text-ink FONT W H FORMAT GREY TEXT
//                                                TEXT drawn in black as a label draws it (DrawTextW at
//                                                0, 0 in a W x H rectangle, on a GREY background):
//                                                FONT "dialog" ("ＭＳ Ｐゴシック" 9.75 pt, Shift_JIS) or
//                                                "message" (the system's message-box font); FORMAT
//                                                "left", "centre", "wrap", "keys" (left, "&" marking
//                                                an access key) or "path" (one line, centred between
//                                                top and bottom, its middle elided); prints "font FACE asked FACE
//                                                HEIGHT" (the face used, the one asked for, its height)
//                                                and H lines of W grey levels in hex
//   tobrelle-probe combo-items HWND              the items of a combo box's list, one a line
//   tobrelle-probe accessible HWND               one JSON line for the window and each of its descendants:
//                                                what AccessibleObjectFromWindow (OBJID_CLIENT) answers,
//                                                as a screen reader reads it: role, name, value, state,
//                                                default action, keyboard shortcut, location
//   tobrelle-probe do-default HWND               accDoDefaultAction of the window's object; prints the HRESULT
//   tobrelle-probe focus                         prints the window with the keyboard focus in the foreground
//                                                thread (0 for none)
//   tobrelle-probe watch-focus SECONDS           prints "ready", then "focus HWND" for each focus event
//                                                (EVENT_OBJECT_FOCUS, any process) for SECONDS
//   tobrelle-probe set-event NAME SECONDS        sets the named event once it exists (waiting up to SECONDS
//                                                for its owner to create it); prints "set"
//   tobrelle-probe display-state PID SETTING VALUE
//                                                what Windows sends when a display changes state and Wine
//                                                never does: a POWERBROADCAST_SETTING of SETTING ("console"
//                                                GUID_CONSOLE_DISPLAY_STATE, "session"
//                                                GUID_SESSION_DISPLAY_STATUS, "monitor" GUID_MONITOR_POWER_ON)
//                                                with the DWORD VALUE (0 off, 1 on, 2 dimmed), written into
//                                                process PID, and WM_POWERBROADCAST PBT_POWERSETTINGCHANGE
//                                                sent to each of its top-level windows; prints how many
//   tobrelle-probe session-change PID EVENT SESSION
//                                                WM_WTSSESSION_CHANGE (EVENT a WTS_* code) sent to each
//                                                top-level window of process PID, for session SESSION
//                                                ("own": PID's own); prints how many
//
// Numbers may be decimal or 0x-hex. All output is UTF-8 and flushed line by line. TEXT is read from the
// wide command line; Wine makes that from the C library's character set, so non-ASCII text arrives whole
// only under a locale the C library has (C.UTF-8 here; ja_JP.UTF-8 is not generated).

#include <windows.h>
#include <oleacc.h>
#include <shellapi.h>

#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(size > 0 ? size - 1 : 0, '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

unsigned long long Number(const char* text) { return std::strtoull(text, nullptr, 0); }

BOOL CALLBACK PrintWindow(HWND window, LPARAM) {
  wchar_t title[512] = L"";
  wchar_t cls[256] = L"";
  GetWindowTextW(window, title, 512);
  GetClassNameW(window, cls, 256);
  RECT rect{};
  GetWindowRect(window, &rect);
  RECT client{};
  GetClientRect(window, &client);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  std::printf(
      "{\"hwnd\": %llu, \"cls\": %s, \"title\": %s, \"rect\": [%ld, %ld, %ld, %ld], "
      "\"client\": [%ld, %ld], \"style\": %lu, \"exstyle\": %lu, \"visible\": %s, \"pid\": %lu, "
      "\"parent\": %llu}\n",
      static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)), JsonString(Utf8(cls)).c_str(),
      JsonString(Utf8(title)).c_str(), rect.left, rect.top, rect.right, rect.bottom, client.right,
      client.bottom, static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
      static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)), IsWindowVisible(window) ? "true" : "false",
      static_cast<unsigned long>(pid),
      static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetParent(window))));
  return TRUE;
}

LRESULT CALLBACK DecoyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
    std::printf("activated\n");
    std::fflush(stdout);
  }
  if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) {
    std::printf("deactivated\n");
    std::fflush(stdout);
  }
  if (message == WM_POWERBROADCAST && wParam == PBT_POWERSETTINGCHANGE) {
    const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam);
    const GUID& g = setting->PowerSetting;
    DWORD value = 0;
    std::memcpy(&value, setting->Data, setting->DataLength < sizeof value ? setting->DataLength : sizeof value);
    std::printf("power %08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x %lu\n", static_cast<unsigned long>(g.Data1),
                g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                g.Data4[7], static_cast<unsigned long>(value));
    std::fflush(stdout);
    return TRUE;
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

// Runs the message loop until the window is gone or the time is up.
void Pump(DWORD seconds) {
  DWORD end = GetTickCount() + seconds * 1000;
  while (GetTickCount() < end) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

HWND MakeWindow(const wchar_t* cls, const wchar_t* title, DWORD style, DWORD exstyle, int x, int y, int w, int h) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DecoyProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = cls;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  RegisterClassW(&wc);
  return CreateWindowExW(exstyle, cls, title, style, x, y, w, h, nullptr, nullptr, wc.hInstance, nullptr);
}

BOOL CALLBACK PrintChild(HWND window, LPARAM) { return PrintWindow(window, 0); }

BOOL CALLBACK PrintMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  const RECT& r = info.rcMonitor;
  std::printf("{\"rect\": [%ld, %ld, %ld, %ld], \"primary\": %s}\n", r.left, r.top, r.right, r.bottom,
              (info.dwFlags & MONITORINFOF_PRIMARY) ? "true" : "false");
  return TRUE;
}

// The arguments as the system has them in wide characters: argv of main is in the ANSI code page.
std::wstring WideArgument(int index) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  std::wstring arg = args && index < count ? args[index] : L"";
  LocalFree(args);
  return arg;
}

HFONT MakeLabelFont(const std::string& which) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  LOGFONTW lf{};
  if (which == "message") {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    lf.lfHeight = -std::abs(metrics.lfMessageFont.lfHeight);
    lf.lfWeight = metrics.lfMessageFont.lfWeight;
    lf.lfCharSet = metrics.lfMessageFont.lfCharSet;
    wcscpy(lf.lfFaceName, metrics.lfMessageFont.lfFaceName);
  } else {
    lf.lfHeight = -static_cast<LONG>(9.75 * dpi / 72.0 + 0.5);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    wcscpy(lf.lfFaceName, L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF");
  }
  return CreateFontIndirectW(&lf);
}

int TextInk(const std::string& font, int width, int height, const std::string& format, int grey) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return 3;
  SelectObject(dc, bitmap);
  RECT r{0, 0, width, height};
  HBRUSH background = CreateSolidBrush(RGB(grey, grey, grey));
  FillRect(dc, &r, background);
  DeleteObject(background);
  HFONT handle = MakeLabelFont(font);
  SelectObject(dc, handle);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  // "keys": left, one line, "&" marking an access key (underlined), as a choice's label draws it.
  UINT flags = format == "keys" ? 0 : DT_NOPREFIX;
  flags |= format == "centre" ? DT_CENTER | DT_SINGLELINE
           : format == "wrap"   ? DT_WORDBREAK
           : format == "path"   ? DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS
                                : DT_SINGLELINE;
  const std::wstring text = WideArgument(7);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
  GdiFlush();
  wchar_t face[LF_FACESIZE] = L"";
  GetTextFaceW(dc, LF_FACESIZE, face);
  LOGFONTW asked{};
  GetObjectW(handle, sizeof asked, &asked);
  std::printf("font %s asked %s %ld\n", Utf8(face).c_str(), Utf8(asked.lfFaceName).c_str(), asked.lfHeight);
  const auto* pixels = static_cast<const unsigned char*>(bits);
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = pixels + (static_cast<size_t>(y) * width + x) * 4;
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", (p[0] + p[1] + p[2]) / 3);
      row += hex;
    }
    std::printf("%s\n", row.c_str());
  }
  DeleteDC(dc);
  DeleteObject(bitmap);
  DeleteObject(handle);
  return 0;
}

// The interface is named through the compiler (__uuidof from the platform header's declaration): the
// static uuid library's IID_IAccessible is not the interface's identifier.
IAccessible* AccessibleOf(HWND window) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object)))) {
    return nullptr;
  }
  return object;
}

std::string TextOf(HRESULT got, BSTR text) {
  std::string out = SUCCEEDED(got) && text ? JsonString(Utf8(text)) : "null";
  SysFreeString(text);
  return out;
}

BOOL CALLBACK PrintAccessible(HWND window, LPARAM) {
  wchar_t cls[256] = L"";
  GetClassNameW(window, cls, 256);
  std::printf("{\"hwnd\":%llu,\"class\":%s", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)),
              JsonString(Utf8(cls)).c_str());
  IAccessible* object = AccessibleOf(window);
  if (!object) {
    std::printf(",\"object\":false}\n");
    return TRUE;
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role, state;
  VariantInit(&role);
  VariantInit(&state);
  const bool hasRole = SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4;
  const bool hasState = SUCCEEDED(object->get_accState(self, &state)) && state.vt == VT_I4;
  BSTR name = nullptr, value = nullptr, action = nullptr, shortcut = nullptr;
  const HRESULT gotName = object->get_accName(self, &name);
  const HRESULT gotValue = object->get_accValue(self, &value);
  const HRESULT gotAction = object->get_accDefaultAction(self, &action);
  const HRESULT gotShortcut = object->get_accKeyboardShortcut(self, &shortcut);
  long left = 0, top = 0, width = 0, height = 0;
  const bool located = SUCCEEDED(object->accLocation(&left, &top, &width, &height, self));
  long children = -1;
  object->get_accChildCount(&children);
  std::printf(",\"object\":true,\"role\":%ld,\"state\":%ld,\"name\":%s,\"value\":%s,\"action\":%s,"
              "\"shortcut\":%s,\"children\":%ld",
              hasRole ? role.lVal : -1L, hasState ? state.lVal : -1L, TextOf(gotName, name).c_str(),
              TextOf(gotValue, value).c_str(), TextOf(gotAction, action).c_str(), TextOf(gotShortcut, shortcut).c_str(),
              children);
  if (located) std::printf(",\"location\":[%ld,%ld,%ld,%ld]", left, top, width, height);
  std::printf("}\n");
  VariantClear(&role);
  VariantClear(&state);
  object->Release();
  return TRUE;
}

// The top-level windows of one process, hidden ones too.
struct ProcessWindows {
  DWORD pid;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectProcessWindow(HWND window, LPARAM context) {
  auto* wanted = reinterpret_cast<ProcessWindows*>(context);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == wanted->pid) wanted->windows.push_back(window);
  return TRUE;
}

std::vector<HWND> WindowsOfProcess(DWORD pid) {
  ProcessWindows found{pid, {}};
  EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

// Sends the message to each window and returns how many answered. A window procedure that stalls does
// not stall the probe.
int SendToEach(const std::vector<HWND>& windows, UINT message, WPARAM wParam, LPARAM lParam) {
  int answered = 0;
  for (HWND window : windows) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result) != 0) ++answered;
  }
  return answered;
}

// The three display settings' GUIDs, as the Windows SDK defines them (winnt.h).
constexpr GUID kConsoleDisplayState{0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
constexpr GUID kSessionDisplayStatus{0x2b84c20e, 0xad23, 0x4ddf, {0x93, 0xdb, 0x05, 0xff, 0xbd, 0x7e, 0xfc, 0xa5}};
constexpr GUID kMonitorPowerOn{0x02731015, 0x4510, 0x4526, {0x99, 0xe6, 0xe5, 0xa1, 0x7e, 0xbd, 0x1a, 0xea}};

// A POWERBROADCAST_SETTING holding one DWORD, written into the process's memory, where the window
// procedure reads it as on Windows; -1 when the process could not be opened or written.
int SendDisplayState(DWORD pid, const GUID& setting, DWORD value) {
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
  if (process == nullptr) return -1;
  alignas(POWERBROADCAST_SETTING) unsigned char record[sizeof(POWERBROADCAST_SETTING) + sizeof(DWORD)] = {};
  auto* broadcast = reinterpret_cast<POWERBROADCAST_SETTING*>(record);
  broadcast->PowerSetting = setting;
  broadcast->DataLength = sizeof(DWORD);
  std::memcpy(broadcast->Data, &value, sizeof value);
  void* remote = VirtualAllocEx(process, nullptr, sizeof record, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  int answered = -1;
  if (remote != nullptr && WriteProcessMemory(process, remote, record, sizeof record, nullptr)) {
    answered = SendToEach(WindowsOfProcess(pid), WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                          reinterpret_cast<LPARAM>(remote));
  }
  if (remote != nullptr) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return answered;
}

void CALLBACK PrintFocus(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
  std::printf("focus %llu %ld %ld\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)), object,
              child);
}

int Usage() {
  std::fprintf(stderr, "usage: tobrelle-probe windows|post|send|decoy-saver|activate|cursor ...\n");
  return 2;
}

}  // namespace

// Wine turns a thread's X events into input messages only while that thread finds its queue empty, and
// handles sent messages before anything else. So a first WM_NULL may come back before the X event is
// even queued; by the second the input is queued; a third is handled only after the call that takes it
// from the queue. Input taken from the queue can no longer be merged with a later mouse move.
void Settle(HWND window) {
  for (int i = 0; i < 3; ++i) SendMessageW(window, WM_NULL, 0, 0);
}

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc < 2) return Usage();
  std::string verb = argv[1];
  if (verb == "windows") {
    EnumWindows(PrintWindow, 0);
    return 0;
  }
  if ((verb == "post" || verb == "send") && argc == 6) {
    HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(Number(argv[2])));
    UINT message = static_cast<UINT>(Number(argv[3]));
    WPARAM wParam = static_cast<WPARAM>(Number(argv[4]));
    LPARAM lParam = static_cast<LPARAM>(Number(argv[5]));
    long long result = verb == "post" ? PostMessageW(window, message, wParam, lParam)
                                      : static_cast<long long>(SendMessageW(window, message, wParam, lParam));
    std::printf("%lld\n", result);
    return 0;
  }
  if (verb == "set-event" && argc == 4) {
    const ULONGLONG deadline = GetTickCount64() + Number(argv[3]) * 1000;
    HANDLE event = nullptr;
    while ((event = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2])) == nullptr && GetTickCount64() < deadline) {
      Sleep(20);
    }
    if (event == nullptr) return 1;
    SetEvent(event);
    CloseHandle(event);
    std::printf("set\n");
    return 0;
  }
  if (verb == "display-state" && argc == 5) {
    const std::string setting = argv[3];
    const GUID* guid = setting == "console"   ? &kConsoleDisplayState
                       : setting == "session" ? &kSessionDisplayStatus
                       : setting == "monitor" ? &kMonitorPowerOn
                                              : nullptr;
    if (guid == nullptr) return Usage();
    const int answered = SendDisplayState(static_cast<DWORD>(Number(argv[2])), *guid, static_cast<DWORD>(Number(argv[4])));
    if (answered < 0) return 1;
    std::printf("%d\n", answered);
    return 0;
  }
  if (verb == "session-change" && argc == 5) {
    const DWORD pid = static_cast<DWORD>(Number(argv[2]));
    DWORD session = 0;
    if (std::string(argv[4]) == "own") {
      if (!ProcessIdToSessionId(pid, &session)) return 1;
    } else {
      session = static_cast<DWORD>(Number(argv[4]));
    }
    std::printf("%d\n", SendToEach(WindowsOfProcess(pid), WM_WTSSESSION_CHANGE, static_cast<WPARAM>(Number(argv[3])),
                                   static_cast<LPARAM>(session)));
    return 0;
  }
  if (verb == "settle" && argc == 3) {
    Settle(reinterpret_cast<HWND>(static_cast<UINT_PTR>(Number(argv[2]))));
    std::printf("settled\n");
    return 0;
  }
  if (verb == "decoy-saver" && argc == 3) {
    HWND window = MakeWindow(L"WindowsScreenSaverClass", L"Screensaver", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 50, 50,
                             200, 150);
    std::printf("ready %llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    std::fflush(stdout);
    Pump(static_cast<DWORD>(Number(argv[2])));
    return 0;
  }
  if (verb == "activate" && argc == 3) {
    HWND window =
        MakeWindow(L"TobrelleProbeActivate", L"Tobrelle probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 10, 10, 300, 200);
    SetForegroundWindow(window);
    std::printf("ready %llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    std::fflush(stdout);
    Pump(static_cast<DWORD>(Number(argv[2])));
    return 0;
  }
  if (verb == "cursor") {
    CURSORINFO info{};
    info.cbSize = sizeof info;
    GetCursorInfo(&info);
    std::printf("%s\n", (info.flags & CURSOR_SHOWING) ? "showing" : "hidden");
    return 0;
  }
  if (verb == "foreground") {
    std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetForegroundWindow())));
    return 0;
  }
  if (verb == "show" && argc == 4) {
    HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(Number(argv[2])));
    std::printf("%d\n", ShowWindow(window, static_cast<int>(Number(argv[3]))) ? 1 : 0);
    return 0;
  }
  if (verb == "watch-end" && argc == 5) {
    int size = MultiByteToWideChar(CP_UTF8, 0, argv[2], -1, nullptr, 0);
    std::wstring title(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, argv[2], -1, title.data(), size);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(Number(argv[3])));
    ULONGLONG end = GetTickCount64() + Number(argv[4]) * 1000;
    std::printf("watching\n");
    while (FindWindowW(nullptr, title.c_str()) != nullptr && GetTickCount64() < end) Sleep(1);
    std::printf("gone %llu\n", static_cast<unsigned long long>(GetTickCount64()));
    if (process != nullptr && WaitForSingleObject(process, static_cast<DWORD>(Number(argv[4]) * 1000)) == WAIT_OBJECT_0) {
      std::printf("ended %llu\n", static_cast<unsigned long long>(GetTickCount64()));
    }
    return 0;
  }
  if (verb == "monitors") {
    EnumDisplayMonitors(nullptr, nullptr, PrintMonitor, 0);
    return 0;
  }
  if (verb == "children" && argc == 3) {
    EnumChildWindows(reinterpret_cast<HWND>(static_cast<UINT_PTR>(Number(argv[2]))), PrintChild, 0);
    return 0;
  }
  if (verb == "preview-host" && argc == 5) {
    // Like the Display Properties dialog: a borderless child pane inside a top-level window.
    HWND frame = MakeWindow(L"TobrelleProbePreviewFrame", L"Preview host",
                            WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE | WS_CLIPCHILDREN, 0, 100, 100, 400, 300);
    HWND pane = CreateWindowExW(0, L"TobrelleProbePreviewFrame", L"Preview pane", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20,
                                static_cast<int>(Number(argv[2])), static_cast<int>(Number(argv[3])), frame,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    std::printf("ready %llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(pane)));
    std::fflush(stdout);
    Pump(static_cast<DWORD>(Number(argv[4])));
    return 0;
  }
  if (verb == "text-ink" && argc == 8) {
    return TextInk(argv[2], static_cast<int>(Number(argv[3])), static_cast<int>(Number(argv[4])), argv[5],
                   static_cast<int>(Number(argv[6])));
  }
  if (verb == "accessible" && argc == 3) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(Number(argv[2])));
    PrintAccessible(window, 0);
    EnumChildWindows(window, PrintAccessible, 0);
    CoUninitialize();
    return 0;
  }
  if (verb == "do-default" && argc == 3) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* object = AccessibleOf(reinterpret_cast<HWND>(static_cast<UINT_PTR>(Number(argv[2]))));
    if (!object) return 1;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    std::printf("0x%08lx\n", static_cast<unsigned long>(object->accDoDefaultAction(self)));
    object->Release();
    CoUninitialize();
    return 0;
  }
  if (verb == "focus") {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    HWND focus = GetGUIThreadInfo(0, &info) ? info.hwndFocus : nullptr;
    std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(focus)));
    return 0;
  }
  if (verb == "watch-focus" && argc == 3) {
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, PrintFocus, 0, 0,
                                         WINEVENT_OUTOFCONTEXT);
    if (!hook) return 1;
    std::printf("ready\n");
    Pump(static_cast<DWORD>(Number(argv[2])));
    UnhookWinEvent(hook);
    return 0;
  }
  if (verb == "combo-items" && argc == 3) {
    // The system carries these messages' texts across processes for its own combo boxes.
    HWND combo = reinterpret_cast<HWND>(static_cast<UINT_PTR>(Number(argv[2])));
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      wchar_t item[512] = L"";
      if (SendMessageW(combo, CB_GETLBTEXTLEN, i, 0) < 512) SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
      std::printf("%s\n", Utf8(item).c_str());
    }
    return 0;
  }
  if (verb == "class-cursor" && argc == 3) {
    HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(Number(argv[2])));
    std::printf("%llu\n", static_cast<unsigned long long>(GetClassLongPtrW(window, GCLP_HCURSOR)));
    return 0;
  }
  return Usage();
}
