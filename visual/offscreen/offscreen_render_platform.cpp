/*
 * Gives the engine an OSMesa context that draws into pixels_, a buffer this object owns. The
 * context is created, then made current, which ties it to the buffer; ShowFrame finishes the
 * drawing and counts a swap, and ReadFinishedFrame copies the picture out.
 */
#include "visual/offscreen/offscreen_render_platform.h"

#include <GL/osmesa.h>

#include <cstring>

namespace tobrelle::visual {
namespace {

OSMesaContext AsContext(void* context) { return static_cast<OSMesaContext>(context); }

}  // namespace

OffscreenRenderPlatform::OffscreenRenderPlatform(std::int32_t width, std::int32_t height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

// The body runs before the members are destroyed, so the context is gone before the buffer it
// draws into.
OffscreenRenderPlatform::~OffscreenRenderPlatform() {
  if (context_ != nullptr) {
    ReleaseCurrentContext();
    DeleteRenderingContext();
  }
}

void OffscreenRenderPlatform::CreateRenderingContext() {
  if (context_ != nullptr) return;
  // No depth, stencil or accumulation buffer: the engine uses none.
  context_ = OSMesaCreateContextExt(OSMESA_RGBA, 0, 0, 0, nullptr);
}

bool OffscreenRenderPlatform::MakeContextCurrent() {
  if (context_ == nullptr) return false;
  // OSMesa keeps the pointer to the buffer, so pixels_ must not be resized while the context is
  // current.
  current_ = OSMesaMakeCurrent(AsContext(context_), pixels_.data(), GL_UNSIGNED_BYTE, width_,
                               height_) == GL_TRUE;
  return current_;
}

void OffscreenRenderPlatform::ReleaseCurrentContext() {
  OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
  current_ = false;
}

void OffscreenRenderPlatform::DeleteRenderingContext() {
  if (context_ == nullptr) return;
  OSMesaDestroyContext(AsContext(context_));
  context_ = nullptr;
}

void OffscreenRenderPlatform::ShowFrame() {
  // A swap waits for the frame to be complete; the buffer then holds what the window would show.
  glFinish();
  ++swapCount_;
}

std::vector<std::uint8_t> OffscreenRenderPlatform::ReadFinishedFrame() const {
  // glFinish needs a current context; after a release the pixels can still be read.
  if (current_) glFinish();
  const std::size_t w = static_cast<std::size_t>(width_);
  const std::size_t h = static_cast<std::size_t>(height_);
  std::vector<std::uint8_t> rgb(w * h * 3);
  for (std::size_t row = 0; row < h; ++row) {
    // Turns the picture over: at height 480, target row 0 comes from source row 479. Copying 3 of
    // every 4 bytes drops the alpha.
    const std::uint8_t* source = pixels_.data() + (h - 1 - row) * w * 4;
    std::uint8_t* target = rgb.data() + row * w * 3;
    for (std::size_t x = 0; x < w; ++x) std::memcpy(target + x * 3, source + x * 4, 3);
  }
  return rgb;
}

}  // namespace tobrelle::visual
