#include "shell/preview/win32/drawing_probe.h"

#include "shell/toolkit/win32/window.h"

namespace tobrelle::preview {
namespace {

constexpr int kProbeSize = 8;  // pixels, each way

class ProbeWindow final : public toolkit::Window {
 public:
  bool Create(HWND parent) {
    toolkit::WindowSpec spec = toolkit::ChildWindowSpec(L"Tobrelle.PreviewProbe", WS_VISIBLE | WS_CLIPSIBLINGS,
                                                        parent, 0, 0, kProbeSize, kProbeSize);
    return CreateWindowFromSpec(spec);
  }
};

bool SetOpenGlPixelFormat(HDC dc) {
  PIXELFORMATDESCRIPTOR wanted{};
  wanted.nSize = sizeof(wanted);
  wanted.nVersion = 1;
  wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  wanted.iPixelType = PFD_TYPE_RGBA;
  wanted.cColorBits = 24;
  const int format = ChoosePixelFormat(dc, &wanted);
  return format != 0 && SetPixelFormat(dc, format, &wanted) != FALSE;
}

// Drawn and read back through a device context of the window's cache made after its pixel format was
// set (one made before may go on drawing into what the window showed then); two colours, so that a
// pixel that happened to have the first one already cannot pass.
bool DrawingReadsBack(HWND window) {
  HDC dc = GetDCEx(window, nullptr, DCX_CACHE);
  if (dc == nullptr) return false;
  bool shown = true;
  for (COLORREF colour : {RGB(0x12, 0x34, 0x56), RGB(0xED, 0xCB, 0xA9)}) {
    SetPixelV(dc, kProbeSize / 2, kProbeSize / 2, colour);
    shown = shown && GetPixel(dc, kProbeSize / 2, kProbeSize / 2) == colour;
  }
  ReleaseDC(window, dc);
  return shown;
}

}  // namespace

bool ChildWindowShowsDrawing(HWND parent) {
  ProbeWindow probe;
  if (!probe.Create(parent)) return false;
  // Held until the read-back, so that the read-back's device context cannot be this one again.
  HDC formatDc = GetDC(probe.hwnd());
  const bool shown = formatDc != nullptr && SetOpenGlPixelFormat(formatDc) && DrawingReadsBack(probe.hwnd());
  if (formatDc != nullptr) ReleaseDC(probe.hwnd(), formatDc);
  return shown;
}

}  // namespace tobrelle::preview
