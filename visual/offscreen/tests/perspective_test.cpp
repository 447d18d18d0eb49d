// The Linux programs' own perspective against GLU's, on a real OpenGL context: the projection matrix
// OpenGL holds afterwards is the same bit for bit, for both cameras and the window shapes the programs
// meet, so that leaving GLU out changes no pixel.

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "visual/engine/camera.h"
#include "visual/engine/gl.h"
#include "visual/engine/perspective.h"
#include "visual/offscreen/offscreen_render_platform.h"

namespace tobrelle::visual {
namespace {

struct Projection {
  GLfloat m[16];
};

template <typename Multiply>
Projection ProjectionAfter(Multiply multiply) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  multiply();
  Projection p{};
  glGetFloatv(GL_PROJECTION_MATRIX, p.m);
  return p;
}

TEST(Perspective, IsGlusMatrixBitForBit) {
  OffscreenRenderPlatform window(16, 16);
  window.CreateRenderingContext();
  ASSERT_TRUE(window.HasContext());
  ASSERT_TRUE(window.MakeContextCurrent());
  // Client areas (width, height): a tobrelle-render default, monitors landscape and portrait, a square
  // preview, the thinnest and widest windows the programs take, and an odd one.
  const struct { std::int32_t width, height; } shapes[] = {
      {640, 480}, {1920, 1080}, {1366, 768}, {1280, 1024}, {1080, 1920}, {152, 112},
      {256, 256}, {1, 16384}, {16384, 1}, {333, 17}, {3840, 1080}};
  for (const double fieldOfView : {kTrailPassFieldOfViewDegrees, kMainPassFieldOfViewDegrees}) {
    for (const auto& shape : shapes) {
      const float aspect = static_cast<float>(shape.width) / static_cast<float>(shape.height);
      const Projection glu = ProjectionAfter([&] { gluPerspective(fieldOfView, aspect, kNearPlane, kFarPlane); });
      const Projection ours = ProjectionAfter([&] { MultiplyByPerspective(fieldOfView, aspect); });
      for (int k = 0; k < 16; ++k) {
        std::uint32_t gluBits = 0, ourBits = 0;
        std::memcpy(&gluBits, &glu.m[k], sizeof gluBits);
        std::memcpy(&ourBits, &ours.m[k], sizeof ourBits);
        EXPECT_EQ(ourBits, gluBits) << fieldOfView << " degrees, " << shape.width << " x " << shape.height
                                    << ", element " << k << ": " << ours.m[k] << " against " << glu.m[k];
      }
    }
  }
  window.ReleaseCurrentContext();
  window.DeleteRenderingContext();
}

}  // namespace
}  // namespace tobrelle::visual
