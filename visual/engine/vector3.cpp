/*
 * Scales vectors in place and forms right-handed cross products: x cross y gives z.
 */
#include "visual/engine/vector3.h"

#include <cmath>

namespace tobrelle::visual {

float Vector3::Normalize() {
  const float length = std::sqrt(x * x + y * y + z * z);
  // Squares of tiny components can underflow to 0, so x and z may be nonzero here.
  if (length == 0.0f) {
    y = 1.0f;
    return 0.0f;
  }
  const float scale = 1.0f / length;
  x *= scale;
  y *= scale;
  z *= scale;
  return length;
}

Vector3 Cross(const Vector3& a, const Vector3& b) {
  return Vector3(a.y * b.z - b.y * a.z, b.x * a.z - a.x * b.z, a.x * b.y - b.x * a.y);
}

}  // namespace tobrelle::visual
