/*
 * Lets gluPerspective multiply the current matrix, so the projection must be selected and reset
 * beforehand.
 */
#include "visual/engine/perspective.h"

#include "visual/engine/camera.h"
#include "visual/engine/gl.h"

namespace tobrelle::visual {

void MultiplyByPerspective(double fieldOfViewDegrees, float aspectRatio) {
  gluPerspective(fieldOfViewDegrees, aspectRatio, kNearPlane, kFarPlane);
}

}  // namespace tobrelle::visual
