#pragma once
// A window for the visual engine without a window system: an OSMesa context rendering into memory.
// OSMesa has a single buffer, which the engine draws into and reads back from exactly as it does with a
// window's back buffer; between frames it holds the frame last shown.

#include <cstdint>
#include <vector>

#include "visual/engine/render_platform.h"

namespace tobrelle::visual {

class OffscreenRenderPlatform : public RenderPlatform {
 public:
  // A client area of width x height pixels (each 1 ... 16384).
  OffscreenRenderPlatform(std::int32_t width, std::int32_t height);
  ~OffscreenRenderPlatform() override;
  OffscreenRenderPlatform(const OffscreenRenderPlatform&) = delete;
  OffscreenRenderPlatform& operator=(const OffscreenRenderPlatform&) = delete;

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  int SwapCount() const { return swapCount_; }
  bool HasContext() const { return context_ != nullptr; }

  // The frame last shown, as RGB bytes, rows from the top of the window down.
  std::vector<std::uint8_t> ReadFinishedFrame() const;

  void CreateRenderingContext() override;
  bool MakeContextCurrent() override;
  void ReleaseCurrentContext() override;
  void DeleteRenderingContext() override;
  PixelSize DrawingSize() override { return PixelSize{width_, height_}; }
  void ShowFrame() override;

 private:
  std::int32_t width_;
  std::int32_t height_;
  int swapCount_ = 0;
  void* context_ = nullptr;          // OSMesaContext
  bool current_ = false;
  std::vector<std::uint8_t> pixels_;  // RGBA, bottom row first: OSMesa's colour buffer
};

}  // namespace tobrelle::visual
