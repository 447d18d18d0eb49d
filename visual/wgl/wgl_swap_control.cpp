#include "visual/wgl/wgl_swap_control.h"

#include <windows.h>

#include <GL/gl.h>
#include <GL/wglext.h>

namespace tobrelle::visual {

bool SetSwapsWaitForRefresh(bool wait) {
  // An extension function exists only for the context current when it is looked up, and a driver
  // without the extension gives none.
  const auto swapInterval =
      reinterpret_cast<PFNWGLSWAPINTERVALEXTPROC>(reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT")));
  if (swapInterval == nullptr) return false;
  return swapInterval(wait ? 1 : 0) != FALSE;
}

}  // namespace tobrelle::visual
