#pragma once
// The cameras the veils are seen through, one place for the frame, the render set-up and what measures
// them. The trail pass takes its square through a wider camera than the picture on screen; the main pass
// enlarges that square to the whole window through the narrower one. Both look from the set-up's
// translation (z = -5) into the same depth range, which holds the veils wherever they bend.

#include <array>
#include <cmath>

namespace tobrelle::visual {

inline constexpr double kTrailPassFieldOfViewDegrees = 30.0;
inline constexpr double kMainPassFieldOfViewDegrees = 20.0;
inline constexpr double kNearPlane = 0.01;
inline constexpr double kFarPlane = 20.0;
// How far the eye is from the model's origin: the set-up's model-view translation is (0, 0, -this).
inline constexpr float kEyeDistance = 5.0f;

// cot(fieldOfView / 2), the scale a perspective camera gives heights at unit distance: the angle taken to
// radians in the order GLU's gluPerspective takes it, so the matrices below are the ones it builds.
inline double HalfAngleCotangent(double fieldOfViewDegrees) {
  const double halfAngle = fieldOfViewDegrees / 2.0 * 3.14159265358979323846 / 180.0;
  return std::cos(halfAngle) / std::sin(halfAngle);
}

// What a camera sees of the model, as gluPerspective(fieldOfView, aspectRatio, kNearPlane, kFarPlane)
// after the set-up's translation makes it: a model point (x, y, z) at distance d = kEyeDistance - z in
// front of the eye is inside when |x * xScale| <= d, |y * yScale| <= d and kNearPlane <= d <= kFarPlane.
struct ViewVolume {
  double xScale = 1.0;  // cot(fieldOfView / 2) / aspectRatio
  double yScale = 1.0;  // cot(fieldOfView / 2)
};

inline ViewVolume ViewVolumeOf(double fieldOfViewDegrees, float aspectRatio) {
  const double cotangent = HalfAngleCotangent(fieldOfViewDegrees);
  return ViewVolume{cotangent / static_cast<double>(aspectRatio), cotangent};
}

// The projection matrix of gluPerspective(fieldOfView, aspectRatio, kNearPlane, kFarPlane), column by
// column as glMultMatrixd takes it, each element the same double: the Linux programs multiply by it
// themselves and so need no GLU.
inline std::array<double, 16> PerspectiveMatrix(double fieldOfViewDegrees, float aspectRatio) {
  const ViewVolume view = ViewVolumeOf(fieldOfViewDegrees, aspectRatio);
  const double depth = kFarPlane - kNearPlane;
  return {view.xScale, 0.0, 0.0, 0.0,
          0.0, view.yScale, 0.0, 0.0,
          0.0, 0.0, -(kFarPlane + kNearPlane) / depth, -1.0,
          0.0, 0.0, -2.0 * kNearPlane * kFarPlane / depth, 0.0};
}

}  // namespace tobrelle::visual
