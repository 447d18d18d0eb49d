#pragma once
// The cameras the veils are seen through, one place for the frame, the render set-up and what measures
// them. The trail pass takes its square through a wider camera than the picture on screen; the main pass
// enlarges that square to the whole window through the narrower one. Both look from the set-up's
// translation (z = -5) into the same depth range, which holds the veils wherever they bend.

namespace tobrelle::visual {

inline constexpr double kTrailPassFieldOfViewDegrees = 30.0;
inline constexpr double kMainPassFieldOfViewDegrees = 20.0;
inline constexpr double kNearPlane = 0.01;
inline constexpr double kFarPlane = 20.0;

}  // namespace tobrelle::visual
