#pragma once
// The veils drawn live in the preview pane: the visual program's engine, rendered by the shell through
// the WGL adapter in the preview window, or in a hidden child window of it where a child window with an
// OpenGL pixel format would show nothing (see preview_drawing.h), one frame at a time as a waitable
// timer calls for it (30 frames a second at most, on the performance counter), and only while the pane
// is on screen.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "shell/preview/core/preview_content.h"
#include "shell/preview/win32/preview_render_platform.h"
#include "common/look/look_settings.h"
#include "visual/engine/visual_engine.h"
#include "visual/pacing/frame_pacer.h"

namespace tobrelle::shell {

class LiveVeils {
 public:
  // Makes the adapter that renders in `drawable` (the window itself or its canvas) and shows in `window`.
  using PlatformMaker = std::function<std::unique_ptr<PreviewRenderPlatform>(HWND drawable, HWND window)>;

  LiveVeils();
  LiveVeils(const LiveVeils&) = delete;
  LiveVeils& operator=(const LiveVeils&) = delete;
  ~LiveVeils();

  // Sets the engine up on `window` itself or on a canvas of its size that it is given, in the given look.
  // Anything but live veils releases everything again, so that the window shows what it showed before.
  // After a Stop it starts afresh: a new look is a new set-up, as the visual program makes one when it
  // starts.
  PreviewContent Start(HWND window, PreviewDrawable drawable, const PlatformMaker& makePlatform,
                       const common::LookSettings& look);
  // Tears the rendering down while its window still exists; safe to call more than once.
  void Stop();

  // Signalled when the next frame is due; null unless live.
  HANDLE frameTimer() const { return running_ ? frameTimer_ : nullptr; }
  // Draws a frame if one is due and the pane is on screen, then arms the timer for the next. While the
  // pane is hidden the timer stays idle; the window's next paint starts it again.
  void OnFrameTimer();
  // The window is being painted, so it is on screen: frames again if they had stopped.
  void OnWindowPainted();

  bool hasFrame() const;
  // How the frames reach the window; meaningful while live.
  PreviewDrawing drawing() const;
  // Whether the frames go straight into the window's own buffers, where GDI is not to paint over them.
  bool drawsStraightIntoWindow() const;
  // The last frame again, into the window's `dc` (its paint).
  void PaintLastFrame(HDC dc) const;
  // The window's WM_PAINT while live: frames again if they had stopped (OnWindowPainted) and the last frame
  // painted. False, and nothing painted, before the first frame: the window paints what it showed before.
  bool PaintWindow();

 private:
  class Canvas;

  void Arm(std::uint64_t ticks);

  std::uint64_t ticksPerSecond_ = 0;
  visual::FramePacer pacer_;
  HANDLE frameTimer_ = nullptr;
  HWND window_ = nullptr;
  bool running_ = false;
  bool armed_ = false;
  std::unique_ptr<Canvas> canvas_;
  std::unique_ptr<PreviewRenderPlatform> platform_;
  visual::VisualEngine engine_;
};

}  // namespace tobrelle::shell
