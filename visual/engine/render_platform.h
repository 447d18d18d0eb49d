#pragma once
// What the visual engine asks of the window system and the clock. The saver implements it with
// user32, gdi32, WGL and winmm for its window; the off-screen renderer with OSMesa and a scripted
// clock. The engine itself issues plain OpenGL 1.1 and GLU calls, which exist on both sides.

#include <cstdint>

namespace tobrelle::visual {

// The fields of a GDI pixel format that the engine's choice of format looks at.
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

// Client rectangle of the window in pixels (left and top are 0 for a window's client area).
struct ClientRectangle {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

class RenderPlatform {
 public:
  virtual ~RenderPlatform() = default;

  virtual void SetWindowTitle(const char* title) = 0;  // SetWindowTextA
  virtual void AcquireDeviceContext() = 0;             // GetDC
  virtual void ReleaseDeviceContext() = 0;             // ReleaseDC

  // DescribePixelFormat: 0 once index is past the last format the device offers.
  virtual int DescribePixelFormat(int index, PixelFormatDescription& out) = 0;
  virtual int ChoosePixelFormat(const PixelFormatDescription& wanted) = 0;
  // SetPixelFormat with the format's own descriptor (described again by the adapter), or with
  // `wanted` when the index came from ChoosePixelFormat.
  virtual void SetPixelFormat(int index, const PixelFormatDescription& descriptor) = 0;

  virtual void CreateRenderingContext() = 0;  // wglCreateContext
  virtual void MakeContextCurrent() = 0;      // wglMakeCurrent(dc, rc)
  virtual void ReleaseCurrentContext() = 0;   // wglMakeCurrent(none, none)
  virtual void DeleteRenderingContext() = 0;  // wglDeleteContext

  virtual ClientRectangle GetClientRect() = 0;
  virtual void SwapMainPlane() = 0;  // wglSwapLayerBuffers(dc, WGL_SWAP_MAIN_PLANE)

  virtual std::uint32_t Milliseconds() = 0;      // timeGetTime: wraps after about 49.7 days
  virtual std::uint32_t SecondsSinceEpoch() = 0;  // time(): the random generator's seed
};

}  // namespace tobrelle::visual
