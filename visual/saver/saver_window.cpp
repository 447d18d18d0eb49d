#include "visual/saver/saver_window.h"

#include <optional>

#include "visual/engine/visual_engine.h"
#include "visual/saver/paced_message_loop.h"
#include "visual/saver/saver_input_rules.h"
#include "visual/saver/win32_password_system.h"
#include "visual/wgl/wgl_render_platform.h"
#include "visual/wgl/wgl_swap_control.h"

namespace tobrelle::visual {

namespace {

constexpr char kSaverClassName[] = "WindowsScreenSaverClass";
constexpr char kTitleAtCreation[] = "Screensaver";  // becomes "Tesvarin_VC" while the window is created
constexpr int kIconResource = 7002;

// The visual program's process-wide state, owned by its one thread.
struct SaverProcess {
  HINSTANCE instance = nullptr;
  HWND window = nullptr;
  bool renderReady = false;       // frames are drawn only from the end of creation to the start of destruction
  bool passwordDialogUp = false;  // the system's dialog runs its own loop inside WM_CLOSE
  SaverInputRules input;
  VisualEngine engine;
  std::optional<WglRenderPlatform> render;
};

SaverProcess g_saver;

CursorPoint CurrentCursor(CursorPoint fallback) {
  POINT point;
  if (!GetCursorPos(&point)) return fallback;
  return {point.x, point.y};
}

void PostClose(HWND window) { PostMessageA(window, WM_CLOSE, 0, 0); }

// Stage 1: what every message of these kinds gets first, whatever else is going on.
// Returns true when the message is fully handled (its result in `result`).
bool FilterOnEntry(HWND window, UINT message, WPARAM wParam, LRESULT& result) {
  switch (message) {
    case WM_CREATE:
      g_saver.input.OnCreate(CurrentCursor({}));
      SetCursor(nullptr);
      return false;
    case WM_DESTROY:
      PostQuitMessage(0);
      return false;
    case WM_SYSCOMMAND:
      if (SaverInputRules::SwallowsSystemCommand(wParam)) {
        result = 0;
        return true;
      }
      return false;
    default:
      (void)window;
      return false;
  }
}

// Stage 2: rendering comes up with the window and goes down with it.
void CreateOrDestroy(HWND window, UINT message) {
  if (message == WM_CREATE) {
    g_saver.window = window;
    g_saver.render.emplace(window);
    ApplyFixedParameters(g_saver.engine, *g_saver.render);
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
    SetUpRendering(g_saver.engine, *g_saver.render);
    // Tear-free where the driver can; the frame pacer holds the rate whatever the answer.
    if (g_saver.engine.render.ready) SynchroniseSwapsWithDisplay();
    g_saver.renderReady = true;
  } else if (message == WM_DESTROY) {
    g_saver.renderReady = false;
    if (g_saver.render) TearDownRendering(g_saver.engine, *g_saver.render);
    g_saver.render.reset();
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
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (FilterOnEntry(window, message, wParam, result)) return result;
  CreateOrDestroy(window, message);
  return ApplySaverRules(window, message, wParam, lParam);
}

void RenderIfReady() {
  if (g_saver.renderReady && !g_saver.passwordDialogUp && g_saver.render) DrawFrame(g_saver.engine, *g_saver.render);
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

  int width = GetSystemMetrics(SM_CXSCREEN);
  int height = GetSystemMetrics(SM_CYSCREEN);

  // Another saver of this kind is already up: bring it forward rather than stacking a second one.
  HWND existing = FindWindowA(kSaverClassName, kTitleAtCreation);
  if (existing != nullptr && IsWindow(existing)) {
    SetForegroundWindow(existing);
    return 0;
  }

  if (!RegisterClassA(&saverClass)) return 0;
  HWND window = CreateWindowExA(WS_EX_TOPMOST, kSaverClassName, kTitleAtCreation,
                                WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, width, height,
                                nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 0;
  SetForegroundWindow(window);

  return RunPacedMessageLoop(RenderIfReady);
}

}  // namespace tobrelle::visual
