#pragma once
// The WGL adapter as the preview pane needs it. The veils are rendered into the back buffer of a hidden
// canvas as in the saver, and each finished frame is read back and put into the preview window through
// GDI instead of being swapped: what a swap shows of a child window inside another program's window is up
// to the window system (Wine 8 shows nothing of a child window's OpenGL drawable, nor of anything drawn
// on that window), while GDI reaches every window the shell draws in, and the last frame can be painted
// again whenever the pane is exposed.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "visual/wgl/wgl_render_platform.h"

namespace tobrelle::shell {

class PreviewRenderPlatform : public visual::WglRenderPlatform {
 public:
  // Renders in `canvas`, shows the frames in `window`.
  PreviewRenderPlatform(HWND canvas, HWND window) : WglRenderPlatform(canvas), canvas_(canvas), window_(window) {}

  // The engine titles its window "Tesvarin_VC", the visual program's signal to show mode that the saver
  // is on screen: the preview keeps its canvas untitled.
  void SetWindowTitle(const char*) override {}
  void SwapMainPlane() override;

  bool hasFrame() const { return !frame_.empty(); }
  // Puts the last frame into `dc`, the window's; nothing before the first frame.
  void PaintLastFrame(HDC dc) const;

 private:
  HWND canvas_;
  HWND window_;
  int width_ = 0;   // of the last frame, pixels
  int height_ = 0;
  std::vector<std::uint32_t> frame_;  // BGRA, bottom row first: as OpenGL reads and a bottom-up DIB takes
};

}  // namespace tobrelle::shell
