#include "visual/engine/perspective.h"

#include <array>

#include "visual/engine/camera.h"
#include "visual/engine/gl.h"

namespace tobrelle::visual {

// glMultMatrixd, as gluPerspective ends: over the identity the product is the matrix itself, rounded to
// OpenGL's floats exactly as GLU's would be.
void MultiplyByPerspective(double fieldOfViewDegrees, float aspectRatio) {
  const std::array<double, 16> matrix = PerspectiveMatrix(fieldOfViewDegrees, aspectRatio);
  glMultMatrixd(matrix.data());
}

}  // namespace tobrelle::visual
