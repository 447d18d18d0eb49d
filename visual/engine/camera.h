#pragma once
// The cameras the veils are seen through, one place for the frame, the render set-up and what measures
// them. The trail pass takes its square through a wider camera than the picture on screen; the main pass
// enlarges that square to the whole window through the narrower one. Both look from the set-up's
// translation (z = -5) into the same depth range, which holds the veils wherever they bend.

#include <cmath>

namespace tobrelle::visual {

inline constexpr double kTrailPassFieldOfViewDegrees = 30.0;
inline constexpr double kMainPassFieldOfViewDegrees = 20.0;
inline constexpr double kNearPlane = 0.01;
inline constexpr double kFarPlane = 20.0;
// How far the eye is from the model's origin: the set-up's model-view translation is (0, 0, -this).
inline constexpr float kEyeDistance = 5.0f;

// What a camera sees of the model, as gluPerspective(fieldOfView, aspectRatio, kNearPlane, kFarPlane)
// after the set-up's translation makes it: a model point (x, y, z) at distance d = kEyeDistance - z in
// front of the eye is inside when |x * xScale| <= d, |y * yScale| <= d and kNearPlane <= d <= kFarPlane.
struct ViewVolume {
  double xScale = 1.0;  // cot(fieldOfView / 2) / aspectRatio
  double yScale = 1.0;  // cot(fieldOfView / 2)
};

inline ViewVolume ViewVolumeOf(double fieldOfViewDegrees, float aspectRatio) {
  const double halfAngle = fieldOfViewDegrees / 2.0 * 3.14159265358979323846 / 180.0;
  const double cotangent = std::cos(halfAngle) / std::sin(halfAngle);
  return ViewVolume{cotangent / static_cast<double>(aspectRatio), cotangent};
}

}  // namespace tobrelle::visual
