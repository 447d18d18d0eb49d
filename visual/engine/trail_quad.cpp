#include "visual/engine/trail_quad.h"

#include <array>
#include <cmath>

#include "visual/engine/camera.h"
#include "visual/engine/gl.h"

namespace tobrelle::visual {
namespace {

constexpr float kQuadHalfHeight = 2.0f;
constexpr float kQuadDepth = 1.25f;

// Far more than OpenGL's own transform in floats is off (a part in 1e5 of coordinates a few times the
// window's size) and its snapping of vertices to the pixel grid (at most 1/32 of a pixel).
constexpr double kCoverMarginPixels = 1.0;

struct Point {
  double x = 0.0;
  double y = 0.0;
};

}  // namespace

void DrawTrailQuad(const TrailTransform& transform, float aspectRatio) {
  const float a2 = kQuadHalfHeight * aspectRatio;
  glPushMatrix();
  glTranslatef(transform.shiftX, transform.shiftY, transform.shiftZ);
  glRotatef(transform.spinDegrees, 0.0f, 0.0f, 1.0f);
  glBegin(GL_TRIANGLE_STRIP);
  glTexCoord2f(-0.5f, -0.5f);
  glVertex3f(-a2, -kQuadHalfHeight, kQuadDepth);
  glTexCoord2f(1.5f, -0.5f);
  glVertex3f(a2, -kQuadHalfHeight, kQuadDepth);
  glTexCoord2f(-0.5f, 1.5f);
  glVertex3f(-a2, kQuadHalfHeight, kQuadDepth);
  glTexCoord2f(1.5f, 1.5f);
  glVertex3f(a2, kQuadHalfHeight, kQuadDepth);
  glEnd();
  glPopMatrix();
}

bool TrailQuadCoversViewport(const TrailTransform& transform, float aspectRatio, double fieldOfViewDegrees,
                             std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0) return false;
  // The turn keeps the quad at one depth in front of the eye, so its picture is the quad's corners
  // projected and joined by straight edges: a convex outline, which holds the viewport where it holds
  // the viewport's four corners.
  const double distance = static_cast<double>(kEyeDistance) - kQuadDepth - transform.shiftZ;
  if (distance <= kNearPlane || distance >= kFarPlane) return false;
  const ViewVolume view = ViewVolumeOf(fieldOfViewDegrees, aspectRatio);
  const double turn = static_cast<double>(transform.spinDegrees) * 3.14159265358979323846 / 180.0;
  const double c = std::cos(turn);
  const double s = std::sin(turn);
  const double a2 = static_cast<double>(kQuadHalfHeight) * aspectRatio;
  const double h = kQuadHalfHeight;
  // Around the outline, in window pixels of the viewport.
  const std::array<Point, 4> model = {Point{-a2, -h}, Point{a2, -h}, Point{a2, h}, Point{-a2, h}};
  std::array<Point, 4> outline;
  for (std::size_t k = 0; k < model.size(); ++k) {
    const double x = c * model[k].x - s * model[k].y + transform.shiftX;
    const double y = s * model[k].x + c * model[k].y + transform.shiftY;
    outline[k] = Point{(x * view.xScale / distance + 1.0) * width / 2.0, (y * view.yScale / distance + 1.0) * height / 2.0};
  }
  const std::array<Point, 4> corners = {Point{0.0, 0.0}, Point{static_cast<double>(width), 0.0},
                                        Point{static_cast<double>(width), static_cast<double>(height)},
                                        Point{0.0, static_cast<double>(height)}};
  for (std::size_t k = 0; k < outline.size(); ++k) {
    const Point& from = outline[k];
    const Point& to = outline[(k + 1) % outline.size()];
    const double ex = to.x - from.x;
    const double ey = to.y - from.y;
    const double length = std::hypot(ex, ey);
    // Counter-clockwise: the inside is to the left of every edge, by the margin at least.
    for (const Point& corner : corners) {
      if ((ex * (corner.y - from.y) - ey * (corner.x - from.x)) / length < kCoverMarginPixels) return false;
    }
  }
  return true;
}

}  // namespace tobrelle::visual
