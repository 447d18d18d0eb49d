/*
 * Binds an OpenGL context to one window through GDI and WGL. CreateRenderingContext passes this
 * object to SelectPixelFormat, which calls back into the three pixel format methods, so they need
 * the device context fetched first. The handles and pixelFormatSet_ left by that step decide
 * whether MakeContextCurrent and MakeCurrentForFrame report success.
 */
#include "visual/wgl/wgl_render_platform.h"

namespace tobrelle::visual {
namespace {

static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

// Everything not named stays 0: the main plane, no alpha, accumulation, stencil or auxiliary
// buffers.
PIXELFORMATDESCRIPTOR ToDescriptor(const PixelFormatDescription& format) {
  PIXELFORMATDESCRIPTOR descriptor{};
  descriptor.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  descriptor.nVersion = 1;
  descriptor.dwFlags = format.flags;
  descriptor.iPixelType = format.pixelType;
  descriptor.cColorBits = format.colorBits;
  descriptor.cDepthBits = format.depthBits;
  return descriptor;
}

}  // namespace

WglRenderPlatform::WglRenderPlatform(HWND window) : window_(window) {}

int WglRenderPlatform::DescribePixelFormat(int index, PixelFormatDescription& out) {
  PIXELFORMATDESCRIPTOR descriptor{};
  const int count =
      ::DescribePixelFormat(deviceContext_, index, sizeof(PIXELFORMATDESCRIPTOR), &descriptor);
  // A failed query leaves out and the remembered descriptor as they were. With four formats,
  // asking for index 5 returns 0 and format 4 stays remembered.
  if (count == 0) return 0;
  described_ = descriptor;
  describedIndex_ = index;
  out.flags = descriptor.dwFlags;
  out.pixelType = descriptor.iPixelType;
  out.colorBits = descriptor.cColorBits;
  out.depthBits = descriptor.cDepthBits;
  return count;
}

int WglRenderPlatform::ChoosePixelFormat(const PixelFormatDescription& wanted) {
  // Forgets the last described format, so that SetPixelFormat builds its descriptor from the
  // fallback even if the index returned here was the last one described.
  describedIndex_ = 0;
  const PIXELFORMATDESCRIPTOR descriptor = ToDescriptor(wanted);
  return ::ChoosePixelFormat(deviceContext_, &descriptor);
}

void WglRenderPlatform::SetPixelFormat(int index, const PixelFormatDescription& descriptor) {
  const PIXELFORMATDESCRIPTOR full =
      (index == describedIndex_ && index != 0) ? described_ : ToDescriptor(descriptor);
  pixelFormatSet_ = ::SetPixelFormat(deviceContext_, index, &full) != FALSE;
}

void WglRenderPlatform::CreateRenderingContext() {
  deviceContext_ = GetDC(window_);
  // Must come before wglCreateContext, which needs a device context whose pixel format is already
  // set.
  SelectPixelFormat(*this);
  renderingContext_ = wglCreateContext(deviceContext_);
}

bool WglRenderPlatform::MakeContextCurrent() {
  const bool made = wglMakeCurrent(deviceContext_, renderingContext_) != FALSE;
  return made && pixelFormatSet_ && renderingContext_ != nullptr;
}

void WglRenderPlatform::ReleaseCurrentContext() { wglMakeCurrent(nullptr, nullptr); }

void WglRenderPlatform::DeleteRenderingContext() {
  // The context goes before its device context is released. Nulling both handles makes a second
  // call harmless and MakeCurrentForFrame return false.
  if (renderingContext_ != nullptr) wglDeleteContext(renderingContext_);
  renderingContext_ = nullptr;
  // With CS_OWNDC this gives nothing back, but it balances GetDC.
  if (deviceContext_ != nullptr) ReleaseDC(window_, deviceContext_);
  deviceContext_ = nullptr;
}

PixelSize WglRenderPlatform::DrawingSize() {
  // Zeroed, so a failed GetClientRect gives a size of 0 by 0.
  RECT client{};
  ::GetClientRect(window_, &client);
  return PixelSize{client.right - client.left, client.bottom - client.top};
}

void WglRenderPlatform::ShowFrame() { wglSwapLayerBuffers(deviceContext_, WGL_SWAP_MAIN_PLANE); }

bool WglRenderPlatform::MakeCurrentForFrame() {
  if (renderingContext_ == nullptr || deviceContext_ == nullptr || !pixelFormatSet_) return false;
  // Skips a needless wglMakeCurrent, which would flush the context already current.
  if (wglGetCurrentContext() == renderingContext_) return true;
  return wglMakeCurrent(deviceContext_, renderingContext_) != FALSE;
}

}  // namespace tobrelle::visual
