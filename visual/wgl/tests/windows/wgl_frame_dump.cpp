// Test helper, never shipped: draws frames of the visual engine in a plain window through
// WglRenderPlatform, from a given seed and on a clock stepped by a given time, and writes the last
// frame, as it stands in the back buffer when it is swapped, to a binary PPM file. A Wine test compares it with tobrelle-render's picture of the same frames.
//
//   tobrelle-wgl-frame-dump SEED WIDTH HEIGHT FRAMES STEP_MS OUT.ppm [TRAIL_DETAIL]
//
// TRAIL_DETAIL is the trail image's side as tobrelle-render's --trail-detail takes it (256 ... 2048); the
// fixed look's 256 without it.
//
// Prints the pixel format chosen, the renderer and whether the set-up completed; exit code 0 when the file
// was written, 1 when something failed, 2 for bad arguments.

#include <windows.h>

#include <GL/gl.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/look/look_settings.h"
#include "visual/engine/look_parameters.h"
#include "visual/engine/visual_engine.h"
#include "visual/wgl/pixel_format_score.h"
#include "visual/wgl/wgl_render_platform.h"

namespace {

using namespace tobrelle::visual;

class ScriptedWglPlatform : public WglRenderPlatform {
 public:
  ScriptedWglPlatform(HWND window, int width, int height)
      : WglRenderPlatform(window), width_(width), height_(height) {}

  void CaptureNextSwap() { capture_ = true; }
  const std::vector<unsigned char>& Captured() const { return captured_; }
  int FormatSet() const { return formatSet_; }
  const PixelFormatDescription& FormatSetDescription() const { return formatSetDescription_; }

  void SetPixelFormat(int index, const PixelFormatDescription& descriptor) override {
    formatSet_ = index;
    formatSetDescription_ = descriptor;
    WglRenderPlatform::SetPixelFormat(index, descriptor);
  }
  void ShowFrame() override {
    if (capture_) {
      captured_.assign(static_cast<std::size_t>(width_) * height_ * 3, 0);
      glReadBuffer(GL_BACK);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, captured_.data());
      capture_ = false;
    }
    WglRenderPlatform::ShowFrame();
  }

 private:
  int width_;
  int height_;
  bool capture_ = false;
  std::vector<unsigned char> captured_;
  int formatSet_ = 0;
  PixelFormatDescription formatSetDescription_;
};

void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

bool WritePpm(const char* path, int width, int height, const std::vector<unsigned char>& bottomUp) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  std::fprintf(file, "P6\n%d %d\n255\n", width, height);
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  for (int y = height - 1; y >= 0; --y) {
    std::fwrite(bottomUp.data() + static_cast<std::size_t>(y) * stride, 1, stride, file);
  }
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7 && argc != 8) {
    std::fprintf(stderr, "usage: tobrelle-wgl-frame-dump SEED WIDTH HEIGHT FRAMES STEP_MS OUT.ppm [TRAIL_DETAIL]\n");
    return 2;
  }
  tobrelle::common::LookSettings look;
  if (argc == 8) {
    const auto side = static_cast<std::uint32_t>(std::strtoul(argv[7], nullptr, 10));
    look.trailDetail = std::countr_zero(side);
    if (!std::has_single_bit(side) || !tobrelle::common::kTrailDetailRange.Holds(look.trailDetail)) return 2;
  }
  const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
  const int width = std::atoi(argv[2]);
  const int height = std::atoi(argv[3]);
  const int frames = std::atoi(argv[4]);
  const auto step = static_cast<std::uint32_t>(std::strtoul(argv[5], nullptr, 10));
  if (width <= 0 || height <= 0 || frames <= 0) return 2;

  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = "TobrelleWglFrameDump";
  if (RegisterClassA(&windowClass) == 0) return 1;
  HWND window = CreateWindowExA(0, windowClass.lpszClassName, "frame dump",
                                WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                                width, height, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  PumpMessages();

  ScriptedWglPlatform platform(window, width, height);
  VisualEngine engine;
  ApplyFixedParameters(engine);
  ApplyLook(look, engine.parameters);
  const RenderSetUpResult setUp = SetUpRendering(engine, platform, seed);
  const std::optional<int> score = ScorePixelFormat(platform.FormatSetDescription());
  std::printf("pixel format %d score %d colour %d depth %d flags 0x%x\n", platform.FormatSet(),
              score.value_or(-1), platform.FormatSetDescription().colorBits,
              platform.FormatSetDescription().depthBits, platform.FormatSetDescription().flags);
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::printf("renderer %s\n", renderer != nullptr ? renderer : "(none)");
  std::printf("trail %d ready %d\n", engine.render.trailSize, setUp == RenderSetUpResult::Ready ? 1 : 0);

  std::uint32_t clock = 0;
  for (int k = 0; k < frames; ++k) {
    PumpMessages();
    if (k == frames - 1) platform.CaptureNextSwap();
    DrawFrame(engine, platform, clock);
    clock += step;
  }
  const bool written = !platform.Captured().empty() &&
                       WritePpm(argv[6], width, height, platform.Captured());
  TearDownRendering(engine, platform);
  DestroyWindow(window);
  std::fflush(stdout);
  return written ? 0 : 1;
}
