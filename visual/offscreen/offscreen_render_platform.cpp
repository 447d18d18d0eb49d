#include "visual/offscreen/offscreen_render_platform.h"

#include <GL/osmesa.h>

#include <cstring>

namespace tobrelle::visual {
namespace {

OSMesaContext AsContext(void* context) { return static_cast<OSMesaContext>(context); }

PixelFormatDescription Format(std::uint32_t flags, std::uint8_t pixelType, std::uint8_t colorBits,
                              std::uint8_t depthBits) {
  PixelFormatDescription format;
  format.flags = flags;
  format.pixelType = pixelType;
  format.colorBits = colorBits;
  format.depthBits = depthBits;
  return format;
}

}  // namespace

std::vector<PixelFormatDescription> TypicalSoftwarePixelFormats() {
  constexpr std::uint32_t kWindowGl = kPfdDrawToWindow | kPfdSupportOpenGl | kPfdGenericFormat;
  constexpr std::uint32_t kBitmapGl = 0x08 /* PFD_DRAW_TO_BITMAP */ | kPfdSupportOpenGl |
                                      kPfdGenericFormat;
  return {
      Format(kWindowGl, kPfdTypeRgba, 32, 32),                     // 1: single-buffered
      Format(kWindowGl | kPfdDoubleBuffer, kPfdTypeRgba, 32, 16),  // 2: score 56
      Format(kWindowGl | kPfdDoubleBuffer, kPfdTypeRgba, 24, 24),  // 3: score 68
      Format(kWindowGl | kPfdDoubleBuffer, 1, 8, 32),              // 4: colour index
      Format(kBitmapGl | kPfdDoubleBuffer, kPfdTypeRgba, 32, 32),  // 5: bitmaps only
      Format(kWindowGl | kPfdDoubleBuffer, kPfdTypeRgba, 32, 24),  // 6: score 72, the best
      Format(kWindowGl | kPfdDoubleBuffer, kPfdTypeRgba, 16, 16),  // 7: score 48
      Format(kWindowGl | kPfdDoubleBuffer, kPfdTypeRgba, 32, 24),  // 8: ties with 6
  };
}

OffscreenRenderPlatform::OffscreenRenderPlatform(std::int32_t width, std::int32_t height,
                                                 std::uint32_t seed)
    : width_(width),
      height_(height),
      seed_(seed),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

OffscreenRenderPlatform::~OffscreenRenderPlatform() {
  if (context_ != nullptr) {
    ReleaseCurrentContext();
    DeleteRenderingContext();
  }
}

int OffscreenRenderPlatform::DescribePixelFormat(int index, PixelFormatDescription& out) {
  if (index < 1 || index > static_cast<int>(formats_.size())) return 0;
  out = formats_[static_cast<std::size_t>(index - 1)];
  return static_cast<int>(formats_.size());
}

int OffscreenRenderPlatform::ChoosePixelFormat(const PixelFormatDescription&) {
  // Whatever is asked, the memory buffer is 8-bit RGBA: the device's one real format.
  return 1;
}

void OffscreenRenderPlatform::SetPixelFormat(int index, const PixelFormatDescription&) {
  pixelFormatSet_ = index;
}

void OffscreenRenderPlatform::CreateRenderingContext() {
  if (context_ != nullptr) return;
  // No depth, stencil or accumulation buffer: the engine uses none.
  context_ = OSMesaCreateContextExt(OSMESA_RGBA, 0, 0, 0, nullptr);
}

void OffscreenRenderPlatform::MakeContextCurrent() {
  if (context_ == nullptr) return;
  current_ = OSMesaMakeCurrent(AsContext(context_), pixels_.data(), GL_UNSIGNED_BYTE, width_,
                               height_) == GL_TRUE;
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

void OffscreenRenderPlatform::SwapMainPlane() {
  // A swap waits for the frame to be complete; the buffer then holds what the window would show.
  glFinish();
  ++swapCount_;
}

std::vector<std::uint8_t> OffscreenRenderPlatform::ReadFinishedFrame() const {
  if (current_) glFinish();
  const std::size_t w = static_cast<std::size_t>(width_);
  const std::size_t h = static_cast<std::size_t>(height_);
  std::vector<std::uint8_t> rgb(w * h * 3);
  for (std::size_t row = 0; row < h; ++row) {
    const std::uint8_t* source = pixels_.data() + (h - 1 - row) * w * 4;
    std::uint8_t* target = rgb.data() + row * w * 3;
    for (std::size_t x = 0; x < w; ++x) std::memcpy(target + x * 3, source + x * 4, 3);
  }
  return rgb;
}

}  // namespace tobrelle::visual
