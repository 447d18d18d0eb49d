#include "visual/saver/win32/saver_window.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "common/program_names.h"
#include "common/settings/win32/settings_platform.h"
#include "common/look/look_settings.h"
#include "visual/engine/look_parameters.h"
#include "visual/engine/visual_engine.h"
#include "visual/saver/core/monitor_layout.h"
#include "visual/saver/core/saver_input_rules.h"
#include "visual/saver/core/saver_window_start.h"
#include "visual/saver/win32/monitors.h"
#include "visual/saver/win32/paced_message_loop.h"
#include "visual/saver/win32/password_system.h"
#include "visual/wgl/wgl_render_platform.h"
#include "visual/wgl/wgl_swap_control.h"

namespace tobrelle::visual {

namespace {

constexpr char kSaverClassName[] = TOBRELLE_SAVER_WINDOW_CLASS;
// Becomes TOBRELLE_VISUAL_WINDOW_TITLE while the window is created.
constexpr char kTitleAtCreation[] = TOBRELLE_SAVER_TITLE_AT_CREATION;
constexpr int kIconResource = TOBRELLE_SAVER_ICON;
constexpr DWORD kSaverStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// One monitor's window with an animation of its own. Every window carries the title "Tesvarin_VC", so
// that the shell sees the saver for as long as any part of it is on screen.
struct MonitorWindow {
  HWND window = nullptr;
  ScreenRectangle area;
  std::uint32_t seedOffset = 0;
  bool primary = false;      // on the primary monitor: brought to the foreground, swaps with the display
  bool renderReady = false;  // frames are drawn only from the end of creation to the start of destruction
  bool retiring = false;     // destroyed because its monitor went, not because the saver ends
  bool destroyed = false;
  VisualEngine engine;
  std::optional<WglRenderPlatform> render;
};

// The visual program's process-wide state, owned by its one thread. The input rules are the saver's as
// a whole: input on any monitor counts, and moves are measured in screen coordinates across monitors.
struct SaverProcess {
  HINSTANCE instance = nullptr;
  bool passwordDialogUp = false;  // the system's dialog runs its own loop inside WM_CLOSE
  bool ending = false;            // a window went for good: every other one follows, then the loop ends
  bool referenceTaken = false;    // moves are measured from the cursor at the first window's creation
  std::uint32_t windowsPlanned = 0;  // numbers every window of the run for its seed
  bool layingOut = false;            // windows are being made or retired for a layout
  bool layoutStale = false;          // the displays changed again meanwhile
  SaverInputRules input;
  // The look the user chose in the shell's settings, read once at the start: every window shows it.
  common::LookSettings look;
  std::vector<std::unique_ptr<MonitorWindow>> windows;
  MonitorWindow* creating = nullptr;  // the window CreateWindowExA is making; it has no handle yet
  int proceduresRunning = 0;  // window procedures on the stack: while any runs, no window record is freed
};

SaverProcess g_saver;

MonitorWindow* WindowFor(HWND window) {
  for (const auto& w : g_saver.windows) {
    if (w->window == window) return w.get();
  }
  MonitorWindow* creating = g_saver.creating;
  if (creating == nullptr) return nullptr;
  // The first message of a window in the making tells its handle.
  if (creating->window == nullptr) creating->window = window;
  return creating->window == window ? creating : nullptr;
}

bool IsLive(const MonitorWindow& w) { return !w.destroyed && !w.retiring && w.window != nullptr; }

bool AnyWindowLive() {
  return std::any_of(g_saver.windows.begin(), g_saver.windows.end(), [](const auto& w) { return IsLive(*w); });
}

CursorPoint CurrentCursor(CursorPoint fallback) {
  POINT point;
  if (!GetCursorPos(&point)) return fallback;
  return {point.x, point.y};
}

void PostClose(HWND window) { PostMessageA(window, WM_CLOSE, 0, 0); }

// The saver ends as a whole: the loop is told to end and every other window goes too.
void EndSaver(HWND destroyedWindow) {
  if (g_saver.ending) return;
  g_saver.ending = true;
  PostQuitMessage(0);
  for (const auto& w : g_saver.windows) {
    if (w->window != destroyedWindow && !w->destroyed && w->window != nullptr) DestroyWindow(w->window);
  }
}

MonitorWindow* CreateMonitorWindow(const SaverWindowPlan& plan) {
  auto made = std::make_unique<MonitorWindow>();
  made->area = plan.area;
  made->seedOffset = plan.seedOffset;
  made->primary = plan.primary;
  g_saver.creating = made.get();
  const auto width = static_cast<int>(plan.area.width());
  const auto height = static_cast<int>(plan.area.height());
  HWND window = CreateWindowExA(WS_EX_TOPMOST, kSaverClassName, kTitleAtCreation, kSaverStyle, plan.area.left,
                                plan.area.top, width, height, nullptr, nullptr, g_saver.instance, nullptr);
  g_saver.creating = nullptr;
  if (window == nullptr) return nullptr;
  made->window = window;
  g_saver.windows.push_back(std::move(made));
  return g_saver.windows.back().get();
}

// Creates a window for each of the plans named; brings the primary one (or, failing that, any) to the
// foreground.
void CreateMonitorWindows(const std::vector<SaverWindowPlan>& plans, const std::vector<std::size_t>& which) {
  HWND foreground = nullptr;
  for (std::size_t k : which) {
    MonitorWindow* made = CreateMonitorWindow(plans[k]);
    if (made != nullptr && (plans[k].primary || foreground == nullptr)) foreground = made->window;
  }
  if (foreground != nullptr) SetForegroundWindow(foreground);
}

// Makes the windows match the monitors. Windows whose monitor is unchanged keep their animation; new
// areas get new windows before the old ones go, so that the title "Tesvarin_VC" never disappears and the
// foreground never passes to another program (which would end the saver).
void ApplyMonitorLayout(bool atStart) {
  const std::vector<SaverWindowPlan> plans =
      PlanSaverWindows(ListMonitors(), PrimaryScreenFromMetrics(), g_saver.windowsPlanned);
  g_saver.windowsPlanned += static_cast<std::uint32_t>(plans.size());

  std::vector<MonitorWindow*> live;
  std::vector<ScreenRectangle> areas;
  for (const auto& w : g_saver.windows) {
    if (IsLive(*w)) {
      live.push_back(w.get());
      areas.push_back(w->area);
    }
  }
  const LayoutChange change = CompareLayouts(areas, plans);
  if (change.unchanged()) return;

  CreateMonitorWindows(plans, change.create);
  // A pointer that the system moved off a monitor that went is no move of the user's.
  if (!atStart) g_saver.input.OnLayoutChanged(CurrentCursor(g_saver.input.referenceCursor()));
  for (std::size_t k : change.retire) live[k]->retiring = true;
  for (std::size_t k : change.retire) DestroyWindow(live[k]->window);
  // Nothing could be made for the new layout: the saver ends rather than leave the desktop bare.
  if (!atStart && !AnyWindowLive()) EndSaver(nullptr);
}

// At start and whenever the displays change. Creating a window lets other threads' sent messages in, so a
// display change can arrive while windows are being made: it is taken up once the layout in hand is done.
void CoverMonitors(bool atStart) {
  if (g_saver.ending) return;
  if (g_saver.layingOut) {
    g_saver.layoutStale = true;
    return;
  }
  g_saver.layingOut = true;
  do {
    g_saver.layoutStale = false;
    ApplyMonitorLayout(atStart);
    atStart = false;
  } while (g_saver.layoutStale && !g_saver.ending);
  g_saver.layingOut = false;
}

// Windows destroyed during the handling of a message stay in the list until no window procedure runs.
void ForgetDestroyedWindows() {
  if (g_saver.proceduresRunning > 0) return;
  std::erase_if(g_saver.windows, [](const auto& w) { return w->destroyed; });
}

// Stage 1: what every message of these kinds gets first, whatever else is going on.
// Returns true when the message is fully handled (its result in `result`).
bool FilterOnEntry(MonitorWindow& self, UINT message, WPARAM wParam, LRESULT& result) {
  switch (message) {
    case WM_CREATE:
      if (!g_saver.referenceTaken) {
        g_saver.input.OnCreate(CurrentCursor({}));
        g_saver.referenceTaken = true;
      }
      SetCursor(nullptr);
      return false;
    case WM_DESTROY:
      // A window that goes for any reason but its monitor's going takes the whole saver with it.
      if (!self.retiring) EndSaver(self.window);
      return false;
    case WM_SYSCOMMAND:
      if (SaverInputRules::SwallowsSystemCommand(wParam)) {
        result = 0;
        return true;
      }
      return false;
    default:
      return false;
  }
}

// The title and the thread's priority, as a window's start asks for them.
class Win32SaverWindowStart final : public SaverWindowStartSystem {
 public:
  explicit Win32SaverWindowStart(HWND window) : window_(window) {}
  void SetWindowTitle(const char* title) override { SetWindowTextA(window_, title); }
  void LowerThreadPriority() override { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST); }

 private:
  HWND window_;
};

// Stage 2: rendering comes up with the window and goes down with it.
void CreateOrDestroy(MonitorWindow& self, UINT message) {
  if (message == WM_CREATE) {
    self.render.emplace(self.window, self.seedOffset);
    Win32SaverWindowStart system(self.window);
    const RenderSetUpResult setUp =
        StartSaverWindow(system, self.engine, *self.render, ParametersWithLook(g_saver.look));
    // Tear-free where the driver can; the frame pacer holds the rate whatever the answer. Only the
    // primary monitor's window waits for the display: swaps that each waited for a refresh of their own
    // would divide the rate by the number of monitors (the system's compositor keeps the others whole).
    if (self.primary && setUp == RenderSetUpResult::kReady) SynchroniseSwapsWithDisplay();
    self.renderReady = true;
  } else if (message == WM_DESTROY) {
    self.renderReady = false;
    if (self.render) TearDownRendering(self.engine, *self.render);
    self.render.reset();
    self.destroyed = true;
  }
}

// Stage 3: the saver's own rules; whatever they leave goes to the default procedure.
LRESULT ApplySaverRules(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    // Applies even while the password dialog is up.
    if (!g_saver.input.CloseRequestArmed()) return 0;  // nothing has asked to close yet: dropped
    Win32PasswordSystem passwords(window);
    if (!CheckSaverPassword(passwords, g_saver.passwordDialogUp)) {
      g_saver.input.OnPasswordRefused(CurrentCursor(g_saver.input.referenceCursor()));
      return 0;
    }
    // Destroys this window; its destruction takes every other monitor's window along.
    return DefWindowProcA(window, message, wParam, lParam);
  }
  if (g_saver.passwordDialogUp) return DefWindowProcA(window, message, wParam, lParam);

  switch (message) {
    case WM_SHOWWINDOW:
      if (wParam != 0) SetCursor(nullptr);
      break;
    case WM_ACTIVATEAPP:
      if (wParam != 0) break;
      [[fallthrough]];  // another program became active: as good as a key press
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      g_saver.input.OnCloseCausingInput();
      PostClose(window);
      break;
    case WM_SETCURSOR:
      SetCursor(nullptr);
      return TRUE;
    case WM_MOUSEMOVE:
      // The message's own coordinates are client-relative and may lag; the system's position is the truth.
      if (g_saver.input.OnMouseMove(CurrentCursor(g_saver.input.referenceCursor()))) PostClose(window);
      break;
    case WM_DISPLAYCHANGE:
      // Every top-level window hears of the change; the first one re-plans, the others find it done.
      // This window itself may be gone afterwards.
      CoverMonitors(false);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MonitorWindow* self = WindowFor(window);
  if (self == nullptr || self->destroyed) return DefWindowProcA(window, message, wParam, lParam);
  ++g_saver.proceduresRunning;
  LRESULT result = 0;
  if (!FilterOnEntry(*self, message, wParam, result)) {
    CreateOrDestroy(*self, message);
    result = ApplySaverRules(window, message, wParam, lParam);
  }
  --g_saver.proceduresRunning;
  return result;
}

void RenderIfReady() {
  ForgetDestroyedWindows();
  if (g_saver.passwordDialogUp) return;
  // The primary monitor's window last: its swap may wait for the display's refresh, and the other
  // monitors' frames should not wait with it.
  for (bool primary : {false, true}) {
    for (const auto& w : g_saver.windows) {
      if (w->primary != primary || !w->renderReady || !w->render) continue;
      // A window whose context could not be made keeps its black background.
      if (!w->render->MakeCurrentForFrame()) continue;
      DrawFrame(w->engine, *w->render);
    }
  }
}

int RunSaver(HINSTANCE instance) {
  g_saver.instance = instance;

  WNDCLASSA saverClass{};
  saverClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  saverClass.lpfnWndProc = SaverWindowProc;
  saverClass.hInstance = instance;
  saverClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconResource));
  saverClass.hCursor = nullptr;
  saverClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  saverClass.lpszClassName = kSaverClassName;

  // Another saver of this kind is already up: bring it forward rather than stacking a second one.
  HWND existing = FindWindowA(kSaverClassName, kTitleAtCreation);
  if (existing != nullptr && IsWindow(existing)) {
    SetForegroundWindow(existing);
    return 0;
  }

  if (!RegisterClassA(&saverClass)) return 0;
  // It lies beside the shell and starts with no arguments: the look comes from the shell's settings file.
  g_saver.look = common::LoadProgramLookSettings();
  // The primary display's size is read with the monitors, for a system that lists none.
  CoverMonitors(true);
  if (!AnyWindowLive()) return 0;

  return RunPacedMessageLoop(RenderIfReady);
}

}  // namespace tobrelle::visual
