// The preview window shown in a host pane of the same process. Wine does not draw a child window into a
// host that belongs to another process, so the end-to-end test checks the real shell's window tree in
// the Display Properties' place, and the picture itself here, where Wine draws it.
//   preview-check SECONDS [unsettable-pixel-format | no-framebuffer-objects]
//     prints "ready PANE_HWND live DRAWING" (or "still"), then keeps the preview up for SECONDS; DRAWING says
//     how the frames reach the window (framebuffer, straight, canvas-back-buffer). With the second argument,
//     the veils' window is given a pixel format that does not exist, so that OpenGL cannot be set up in the
//     pane, or its context offers no framebuffer objects, as GDI's OpenGL 1.1 offers none.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "shell/preview/win32/preview_window.h"
#include "common/settings/win32/settings_platform.h"

namespace {

using tobrelle::shell::PreviewRenderPlatform;

// Asks for the format one past the last that the device offers: GDI refuses it, as it refuses a format
// that a driver cannot give to this window.
class UnsettablePixelFormat final : public PreviewRenderPlatform {
 public:
  using PreviewRenderPlatform::PreviewRenderPlatform;
  void SetPixelFormat(int, const tobrelle::visual::PixelFormatDescription& descriptor) override {
    tobrelle::visual::PixelFormatDescription ignored;
    PreviewRenderPlatform::SetPixelFormat(DescribePixelFormat(1, ignored) + 1, descriptor);
  }
};

class NoFramebufferObjects final : public PreviewRenderPlatform {
 public:
  using PreviewRenderPlatform::PreviewRenderPlatform;

 protected:
  bool CreateFramebuffer(int, int) override { return false; }
};

const char* DrawingName(tobrelle::shell::PreviewDrawing drawing) {
  switch (drawing) {
    case tobrelle::shell::PreviewDrawing::FramebufferCopiedIntoWindow: return "framebuffer";
    case tobrelle::shell::PreviewDrawing::StraightIntoWindow: return "straight";
    case tobrelle::shell::PreviewDrawing::CanvasBackBufferCopied: return "canvas-back-buffer";
  }
  return "?";
}

void CALLBACK TimeIsUp(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); }

}  // namespace

int main(int argc, char** argv) {
  const bool unsettable = argc == 3 && std::strcmp(argv[2], "unsettable-pixel-format") == 0;
  const bool noFramebuffers = argc == 3 && std::strcmp(argv[2], "no-framebuffer-objects") == 0;
  if (argc != 2 && !unsettable && !noFramebuffers) return 2;
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"PreviewCheckHost";
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  RegisterClassW(&wc);
  HWND frame = CreateWindowExW(0, wc.lpszClassName, L"Preview check", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE |
                               WS_CLIPCHILDREN, 100, 100, 400, 300, nullptr, nullptr, wc.hInstance, nullptr);
  HWND pane = CreateWindowExW(0, wc.lpszClassName, L"Preview pane", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 20,
                              20, 152, 112, frame, nullptr, wc.hInstance, nullptr);
  tobrelle::shell::LiveVeils::PlatformMaker makePlatform;
  if (unsettable) {
    makePlatform = [](HWND drawable, HWND window) {
      return std::make_unique<UnsettablePixelFormat>(drawable, window);
    };
  } else if (noFramebuffers) {
    makePlatform = [](HWND drawable, HWND window) {
      return std::make_unique<NoFramebufferObjects>(drawable, window);
    };
  }
  tobrelle::shell::PreviewWindow preview(makePlatform);
  // The look as the shell's preview reads it: from the settings file of the folder this program lies in.
  if (!preview.ShowIn(pane, tobrelle::common::LoadProgramLookSettings())) return 1;
  const bool live = preview.content() == tobrelle::shell::PreviewContent::LiveVeils;
  std::printf("ready %llu %s%s%s\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(pane)),
              live ? "live" : "still", live ? " " : "", live ? DrawingName(preview.drawing()) : "");
  std::fflush(stdout);
  SetTimer(nullptr, 0, static_cast<UINT>(std::atoi(argv[1])) * 1000, TimeIsUp);
  preview.RunUntilGone();
  return 0;
}
