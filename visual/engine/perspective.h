#pragma once
// The projection of every pass: the current matrix (the projection, loaded with the identity) times a
// perspective camera of the given field of view and the window's aspect ratio, looking into the depth range
// of camera.h. On Windows through glu32's gluPerspective; natively through camera.h's PerspectiveMatrix,
// the same matrix, so that the Linux programs link no GLU.

namespace tobrelle::visual {

void MultiplyByPerspective(double fieldOfViewDegrees, float aspectRatio);

}  // namespace tobrelle::visual
