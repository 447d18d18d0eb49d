#pragma once
// A window for the visual engine without a window system: an OSMesa context rendering into
// memory, a clock and a seed the caller scripts, and a device whose pixel formats the caller
// lists. OSMesa has a single buffer, which the engine draws into and reads back from exactly as
// it does with a window's back buffer; between frames it holds the frame last shown.

#include <cstdint>
#include <string>
#include <vector>

#include "visual/engine/render_platform.h"

namespace tobrelle::visual {

// Pixel formats of a typical software OpenGL driver: single-buffered, colour-index and
// bitmap-only ones among double-buffered RGBA formats of different depths.
std::vector<PixelFormatDescription> TypicalSoftwarePixelFormats();

class OffscreenRenderPlatform : public RenderPlatform {
 public:
  // A client area of width x height pixels (each 1 ... 16384); `seed` is what the clock's
  // seconds since 1970 read.
  OffscreenRenderPlatform(std::int32_t width, std::int32_t height, std::uint32_t seed);
  ~OffscreenRenderPlatform() override;
  OffscreenRenderPlatform(const OffscreenRenderPlatform&) = delete;
  OffscreenRenderPlatform& operator=(const OffscreenRenderPlatform&) = delete;

  // The scripted clock: every Milliseconds() reads this value until it is set again.
  void SetClock(std::uint32_t milliseconds) { clock_ = milliseconds; }
  void SetPixelFormats(std::vector<PixelFormatDescription> formats) { formats_ = std::move(formats); }

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  const std::string& WindowTitle() const { return title_; }
  int PixelFormatSet() const { return pixelFormatSet_; }  // 0 until SetPixelFormat
  int SwapCount() const { return swapCount_; }
  bool HasContext() const { return context_ != nullptr; }
  bool ContextIsCurrent() const { return current_; }
  bool DeviceContextHeld() const { return deviceContextHeld_; }

  // The frame last shown, as RGB bytes, rows from the top of the window down.
  std::vector<std::uint8_t> ReadFinishedFrame() const;

  void SetWindowTitle(const char* title) override { title_ = title; }
  void AcquireDeviceContext() override { deviceContextHeld_ = true; }
  void ReleaseDeviceContext() override { deviceContextHeld_ = false; }
  int DescribePixelFormat(int index, PixelFormatDescription& out) override;
  int ChoosePixelFormat(const PixelFormatDescription& wanted) override;
  void SetPixelFormat(int index, const PixelFormatDescription& descriptor) override;
  void CreateRenderingContext() override;
  void MakeContextCurrent() override;
  void ReleaseCurrentContext() override;
  void DeleteRenderingContext() override;
  ClientRectangle GetClientRect() override { return ClientRectangle{0, 0, width_, height_}; }
  void SwapMainPlane() override;
  std::uint32_t Milliseconds() override { return clock_; }
  std::uint32_t SecondsSinceEpoch() override { return seed_; }

 private:
  std::int32_t width_;
  std::int32_t height_;
  std::uint32_t seed_;
  std::uint32_t clock_ = 0;
  std::vector<PixelFormatDescription> formats_ = TypicalSoftwarePixelFormats();
  std::string title_;
  bool deviceContextHeld_ = false;
  int pixelFormatSet_ = 0;
  int swapCount_ = 0;
  void* context_ = nullptr;          // OSMesaContext
  bool current_ = false;
  std::vector<std::uint8_t> pixels_;  // RGBA, bottom row first: OSMesa's colour buffer
};

}  // namespace tobrelle::visual
