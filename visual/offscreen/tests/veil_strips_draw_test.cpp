// The veils as the frame draws them (the pieces of their strips that can add anything in the
// camera's view) against the whole strips as they were always drawn: the same pixels, bit for bit, in both passes' cameras, for looks whose sheets
// face the eye a lot and little, in a wide and a tall window.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "visual/engine/camera.h"
#include "visual/engine/gl.h"
#include "visual/engine/perspective.h"
#include "common/look/look_settings.h"
#include "visual/engine/look_parameters.h"
#include "visual/engine/visual_engine.h"
#include "visual/host/core/engine_host.h"
#include "visual/offscreen/offscreen_render_platform.h"

namespace tobrelle::visual {
namespace {

// Every strip whole, each vertex given its colour by glColor3f and then its position, with
// texture object 0 bound: the veil as it was always drawn.
void DrawWholeStrips(Veil& veil) {
  const std::int32_t d = veil.grid.CellsPerSide();
  const auto emit = [&veil](const VeilVertex& p) {
    glColor3f(veil.red + p.intensity - 1.0f, veil.green + p.intensity - 1.0f, veil.blue + p.intensity - 1.0f);
    glVertex3fv(&p.x);
  };
  for (std::int32_t i = 0; i < d; ++i) {
    glBegin(GL_TRIANGLE_STRIP);
    for (std::int32_t j = 0; j <= d; ++j) {
      emit(veil.grid.At(i + 1, j));
      emit(veil.grid.At(i, j));
    }
    glEnd();
  }
}

// The veils alone, added up over a cleared buffer through a camera of the given field of view.
template <typename DrawVeil>
std::vector<std::uint8_t> VeilsThrough(const VisualEngine& engine, double fieldOfViewDegrees, std::int32_t width,
                                       std::int32_t height, bool textureZero, DrawVeil draw) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  MultiplyByPerspective(fieldOfViewDegrees, engine.render.aspectRatio);
  glMatrixMode(GL_MODELVIEW);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  if (textureZero) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  for (std::int32_t k = 0; k < engine.render.veilCount; ++k) draw(*engine.render.veils[k]);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

struct LookCase {
  common::LookSettings look;
  std::uint32_t seed;
  std::int32_t width = 320;
  std::int32_t height = 200;
};

TEST(VeilStripsDraw, PiecesDrawBitForBitWhatTheWholeStripsDraw) {
  const LookCase cases[] = {
      {common::LookSettings{}, 3},
      {common::LookSettings{.veils = 6}, 8},
      {common::LookSettings{.veils = 2, .glow = 10}, 5},  // thin edges: most of each sheet is dark
      {common::LookSettings{.veils = 4, .glow = 60}, 1},  // wide ones
      {common::LookSettings{.veils = 6}, 12, 90, 240},    // a tall window: the sides come close
  };
  for (const LookCase& c : cases) {
    OffscreenRenderPlatform window(c.width, c.height);
    VisualEngine engine;
    ASSERT_EQ(SetUpEngine(engine, window, c.seed, ParametersWithLook(c.look)), RenderSetUpResult::Ready);
    long triangles = 0;
    long drawn = 0;
    for (std::uint32_t clock = 0; clock <= 40000; clock += 8000) {
      DrawFrame(engine, window, clock);
      for (const double fieldOfView : {kTrailPassFieldOfViewDegrees, kMainPassFieldOfViewDegrees}) {
        const ViewVolume view = ViewVolumeOf(fieldOfView, engine.render.aspectRatio);
        const auto pieces = VeilsThrough(engine, fieldOfView, c.width, c.height, false, [&view](Veil& v) { v.Draw(view); });
        const auto whole = VeilsThrough(engine, fieldOfView, c.width, c.height, true, DrawWholeStrips);
        EXPECT_EQ(pieces, whole) << "seed " << c.seed << " veils " << c.look.veils << " at " << clock << " ms, "
                                 << fieldOfView << " degrees";
      }
      for (std::int32_t k = 0; k < engine.render.veilCount; ++k) {
        const VeilStrips& strips = engine.render.veils[k]->strips;  // as the main pass chose them
        triangles += 25 * 50;
        for (std::int32_t p = 0; p < strips.PieceCount(); ++p) drawn += strips.PieceAt(p).triangles;
      }
    }
    // Pixels alike because pieces were left out, not because nothing was: a good share of the
    // triangles was skipped, and many were drawn.
    EXPECT_LT(drawn, triangles * 85 / 100) << c.seed;
    EXPECT_GT(drawn, triangles / 10) << c.seed;
    TearDownRendering(engine, window);
  }
}

}  // namespace
}  // namespace tobrelle::visual
