#pragma once
// The preview window: the saver inside the Display Properties dialog's preview pane, its veils drawn live, or
// the still picture where OpenGL cannot be set up there. The window becomes a child of the host window
// whose handle came with the switch, so it goes when the host goes; and when it goes, the shell has
// nothing left to do.

#include <windows.h>

#include <utility>

#include "shell/preview/core/preview_content.h"
#include "shell/preview/win32/live_veils.h"
#include "shell/toolkit/win32/elements.h"
#include "shell/toolkit/win32/form.h"

namespace tobrelle::shell {

class PreviewWindow final : public toolkit::Form {
 public:
  // The adapter that draws the veils; by default the preview's own WGL adapter.
  explicit PreviewWindow(LiveVeils::PlatformMaker makePlatform = {}) : makePlatform_(std::move(makePlatform)) {}

  // False when there is no host to show the preview in. The veils are drawn in the given look.
  bool ShowIn(HWND host, const common::LookSettings& look);
  // What ShowIn put into the window.
  PreviewContent content() const { return content_; }
  // How the live veils' frames reach the window.
  PreviewDrawing drawing() const { return live_.drawing(); }
  // The shell's message loop for as long as the preview lasts, with the frames of the live veils.
  int RunUntilGone();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LiveVeils::PlatformMaker makePlatform_;
  LiveVeils live_;
  PreviewContent content_ = PreviewContent::Still;
  toolkit::Bitmap picture_;
  toolkit::Picture Img_Prev;
};

}  // namespace tobrelle::shell
