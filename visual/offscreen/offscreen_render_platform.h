#pragma once
// A window for the visual engine without a window system: an OSMesa context rendering into
// memory, and a clock and a seed the caller scripts. OSMesa has a single buffer, which the engine draws into and reads back from exactly as
// it does with a window's back buffer; between frames it holds the frame last shown.

#include <cstdint>
#include <vector>

#include "visual/engine/render_platform.h"

namespace tobrelle::visual {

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
  ClientRectangle GetClientRect() override { return ClientRectangle{0, 0, width_, height_}; }
  void SwapMainPlane() override;
  std::uint32_t Milliseconds() override { return clock_; }
  std::uint32_t SecondsSinceEpoch() override { return seed_; }

 private:
  std::int32_t width_;
  std::int32_t height_;
  std::uint32_t seed_;
  std::uint32_t clock_ = 0;
  int swapCount_ = 0;
  void* context_ = nullptr;          // OSMesaContext
  bool current_ = false;
  std::vector<std::uint8_t> pixels_;  // RGBA, bottom row first: OSMesa's colour buffer
};

}  // namespace tobrelle::visual
