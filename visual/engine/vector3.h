#pragma once
// A small 3-vector of 32-bit floats for the veil normals.

namespace tobrelle::visual {

class Vector3 {
 public:
  Vector3() = default;
  Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
  Vector3(const Vector3&) = default;
  Vector3& operator=(const Vector3&) = default;
  virtual ~Vector3() = default;

  // Scales the vector to unit length and returns the length it had. A vector of length exactly
  // 0 cannot be scaled: it becomes (x, 1, z), which for a true zero vector is (0, 1, 0), and 0 is
  // returned, so two coinciding neighbours on a veil give a defined direction instead of NaN.
  float Normalize();

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

Vector3 Cross(const Vector3& a, const Vector3& b);

}  // namespace tobrelle::visual
