#include "shell/show/win32/show_mode_window.h"

#include "common/program_names.h"

namespace tobrelle::shell {

namespace {
constexpr char kVisualWindowTitle[] = TOBRELLE_VISUAL_WINDOW_TITLE;
}  // namespace

ShowModeWindow::ShowModeWindow(music::MusicModule& music, const MusicSettings& settings, bool cursorHidden)
    : show_(*this, music, settings, cursorHidden) {}

ShowModeWindow::~ShowModeWindow() = default;

bool ShowModeWindow::Load(const std::string& visualProgramPath) {
  toolkit::FormStyle style;
  style.className = L"Tobrelle.ShowMode";
  style.caption = TOBRELLE_WIDE(TOBRELLE_SHOW_WINDOW_TITLE);
  style.border = toolkit::BorderStyle::None;
  style.controlBox = false;
  style.showInTaskbar = false;
  if (!Create(style, 0, 0, 0, 0)) return false;
  const unsigned intervals[3] = {kTimer1IntervalMs, kTimer2IntervalMs, kTimer3IntervalMs};
  for (int i = 0; i < 3; ++i) {
    ShowTimer timer = static_cast<ShowTimer>(i);
    timers_[i] = std::make_unique<toolkit::WindowTimer>(*this, intervals[i], show_.TimerEnabled(timer),
                                                        [this, timer] { show_.OnTimer(timer); });
  }
  show_.Load(visualProgramPath);
  return true;
}

LRESULT ShowModeWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Log-off or shutdown: the music stops and the cursor comes back even if the visual program runs on.
  // WM_QUERYENDSESSION only asks, and another program may still cancel the log-off; the session ends
  // only with WM_ENDSESSION and a non-zero wParam.
  if (message == WM_QUERYENDSESSION) return TRUE;
  if (message == WM_ENDSESSION) {
    if (wParam != 0) show_.Unload();
    return 0;
  }
  return Form::HandleMessage(message, wParam, lParam);
}

void ShowModeWindow::OnUnload() { show_.Unload(); }

void ShowModeWindow::StartProgram(const std::string& path) {
  // The path is both the program to run and, quoted, its whole command line: a folder with blanks in its
  // name can then never make the system start another program that happens to lie at a prefix of it.
  std::string commandLine = "\"" + path + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process)) {
    // Show mode neither waits for the visual program nor keeps its process.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

bool ShowModeWindow::VisualWindowExists() { return FindWindowA(nullptr, kVisualWindowTitle) != nullptr; }

void ShowModeWindow::SetTimerEnabled(ShowTimer timer, bool enabled) {
  if (auto& t = timers_[static_cast<int>(timer)]) t->SetEnabled(enabled);
}

void ShowModeWindow::ShowCursorAgain() { ShowCursor(TRUE); }

void ShowModeWindow::EndProcess() { ExitProcess(0); }

std::uint32_t ShowModeWindow::Milliseconds() { return GetTickCount(); }

}  // namespace tobrelle::shell
