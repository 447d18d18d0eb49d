#pragma once
// Show mode's hidden window. It is never shown; the single-instance test of a later start
// finds it by its caption "Tesvarin_Main". It only carries show mode's three timers and the system's
// end-of-session request to the rules in show_mode.h, and does the system's part of them.

#include <memory>
#include <string>

#include "shell/show/core/show_mode.h"
#include "shell/toolkit/win32/form.h"

namespace tobrelle::show {

class ShowModeWindow final : public toolkit::Form, private ShowModeSystem {
 public:
  ShowModeWindow(music::MusicModule& music, const shell::MusicSettings& settings, bool cursorHidden);
  ~ShowModeWindow() override;

  // Creates the hidden window with VisualWindowWatch running, then runs the load step.
  bool Load(const std::string& visualProgramPath);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnUnload() override;

 private:
  void StartProgram(const std::string& path) override;
  bool VisualWindowExists() override;
  void SetTimerEnabled(ShowTimer timer, bool enabled) override;
  void ShowCursorAgain() override;
  void EndProcess() override;
  std::uint32_t Milliseconds() override;

  ShowMode show_;
  std::unique_ptr<toolkit::WindowTimer> timers_[kShowTimerCount];
};

}  // namespace tobrelle::show
