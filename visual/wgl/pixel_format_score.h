#pragma once
// The WGL adapter's choice of pixel format: a score over every format the device offers. A hardware
// driver's own formats (+2000) rank above generic accelerated ones (+1000) above the software
// renderer; within a class each depth bit counts 2 and each colour bit 1 up to 16 bits, about 1/2
// above. Platform-free, so that the rules are tested natively; the adapter translates GDI's
// PIXELFORMATDESCRIPTOR to and from PixelFormatDescription.

#include <cstdint>
#include <optional>
#include <span>

namespace tobrelle::visual {

// The fields of a GDI pixel format that the choice looks at.
struct PixelFormatDescription {
  std::uint32_t flags = 0;      // PFD_* bits
  std::uint8_t pixelType = 0;   // 0 RGBA, 1 colour index
  std::uint8_t colorBits = 0;
  std::uint8_t depthBits = 0;
};

inline constexpr std::uint32_t kPfdDoubleBuffer = 0x01;
inline constexpr std::uint32_t kPfdDrawToWindow = 0x04;
inline constexpr std::uint32_t kPfdSupportOpenGl = 0x20;
inline constexpr std::uint32_t kPfdGenericFormat = 0x40;
inline constexpr std::uint32_t kPfdGenericAccelerated = 0x1000;
inline constexpr std::uint8_t kPfdTypeRgba = 0;

// A device context's pixel formats, as GDI offers them.
class PixelFormatDevice {
 public:
  virtual ~PixelFormatDevice() = default;

  // DescribePixelFormat: 0 once index is past the last format the device offers.
  virtual int DescribePixelFormat(int index, PixelFormatDescription& out) = 0;
  virtual int ChoosePixelFormat(const PixelFormatDescription& wanted) = 0;
  // SetPixelFormat with the format's own descriptor (described again by the adapter), or with
  // `wanted` when the index came from ChoosePixelFormat.
  virtual void SetPixelFormat(int index, const PixelFormatDescription& descriptor) = 0;
};

// The format's score, or nothing when it cannot serve: it must support OpenGL, draw to a
// window, be double-buffered and be RGBA.
std::optional<int> ScorePixelFormat(const PixelFormatDescription& format);

// Keeps the best format seen so far. Formats are offered in index order; of equal scores the
// first (lower index) stays. A score must exceed 0 to count.
class PixelFormatRanking {
 public:
  void Consider(int index, const PixelFormatDescription& format);
  int BestIndex() const { return bestIndex_; }  // 1-based; 0 when none passed

 private:
  int bestIndex_ = 0;
  int bestScore_ = 0;
};

// The best of `formats`, which are indexed from 1 as the device numbers them; 0 for none.
int FindBestPixelFormat(std::span<const PixelFormatDescription> formats);

// What goes to ChoosePixelFormat when no offered format passes: an RGBA, double-buffered,
// window, OpenGL format with 24 colour and 24 depth bits, the main plane, nothing else.
PixelFormatDescription FallbackPixelFormat();

// Walks the device's formats (index 1, 2, ... until DescribePixelFormat returns 0), sets the
// best, or the device's own choice for the fallback descriptor when none passes.
void SelectPixelFormat(PixelFormatDevice& device);

}  // namespace tobrelle::visual
