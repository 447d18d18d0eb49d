#pragma once
// What one veil hands OpenGL in a frame: its vertices with their colours, worked out once for both
// passes, and its triangle strips without the stretches that cannot add anything to the picture.
//
// A veil is drawn as gridSize triangle strips; strip i runs through vertex (i + 1, j), then (i, j)
// for j = 0 ... gridSize, so its triangle k is formed by its vertices k, k + 1 and k + 2. Two kinds
// of triangle are left out, each because OpenGL would make no change to the picture for it:
// - A vertex's colour is red + I - 1, green + I - 1, blue + I - 1 (I its intensity), and OpenGL
//   clamps a vertex colour to 0 ... 1 before it interpolates, so a triangle whose three vertices are
//   at or below 0 in every channel is black in every fragment, and black adds nothing under GL_ONE,
//   GL_ONE blending (its alpha of 1 leaves the buffer's alpha as the clear set it, at 1). About a
//   third are, mostly the large ones where the sheet faces the eye.
// - A triangle whose three vertices lie beyond the same plane of the camera's view volume lies
//   wholly outside it, and clipping leaves nothing of it. Only vertices beyond a plane by a margin
//   far above the rounding of OpenGL's own transform count as beyond it. Most of a sheet, which
//   spans about 7 units, is outside the cameras' few units of view.
//
// What is drawn is still the same strips: each drawn piece of a strip starts at an even triangle of
// it, so that every triangle keeps its three vertices in the order and at the position in a strip
// that it had in the whole one, and OpenGL forms it exactly as in the whole: a piece is one glDrawArrays
// of GL_TRIANGLE_STRIP over arrays that hold each strip's vertices in its order, which OpenGL defines as
// the same colours and positions, the same floats, given vertex by vertex between glBegin and glEnd.
// A piece that has to start one triangle early takes a left-out triangle with it, which adds nothing.

#include <cstdint>
#include <memory>

#include "visual/engine/camera.h"
#include "visual/engine/veil_grid.h"

namespace tobrelle::visual {

class VeilStrips {
 public:
  // Allocates the packed vertices, their marks and the strips of a grid of `cellsPerSide` cells
  // (>= 0), four allocations; false, with nothing held, when memory runs out (the veil then draws
  // nothing).
  bool Allocate(std::int32_t cellsPerSide);
  bool Allocated() const { return vertices_ != nullptr; }

  // Takes the grid's positions and intensities and the veil's colour as they stand. Allocates
  // nothing. The grid has the size given to Allocate.
  void Pack(const VeilGrid& grid, float red, float green, float blue);

  // Chooses the pieces that can add anything seen through `view` (whatever lies outside the view
  // volume when it is null) and draws them with the current matrices, blending and texture state.
  // The model-view matrix is the set-up's translation and the projection the one `view` describes.
  // Needs a current OpenGL context. Leaves the current colour undefined, as a draw from a colour
  // array does, and the vertex and colour arrays disabled.
  void Draw(const ViewVolume* view);
  // Only the choice of Draw, without OpenGL.
  void ChoosePieces(const ViewVolume* view);

  // For tests: the pieces chosen by the last Draw, as first triangle of strip `strip` (even) and
  // triangles drawn from there.
  struct Piece {
    std::int32_t strip = 0;
    std::int32_t firstTriangle = 0;
    std::int32_t triangles = 0;
  };
  std::int32_t PieceCount() const { return pieceCount_; }
  Piece PieceAt(std::int32_t k) const;

 private:
  // A piece: an offset into indices_ and a number of indices.
  struct Run {
    std::int32_t first = 0;
    std::int32_t count = 0;
  };

  std::int32_t cellsPerSide_ = 0;
  // The vertex (i, j) of the grid, where Pack put it.
  const float* PackedVertex(std::int32_t i, std::int32_t j) const;

  std::unique_ptr<float[]> vertices_;          // x, y, z, r, g, b per vertex of every strip, in strip order
  std::unique_ptr<std::uint8_t[]> marks_;      // per grid vertex: black, and the view planes it is beyond
  std::unique_ptr<std::uint32_t[]> indices_;   // the grid vertex of every strip's vertex, strip after strip
  std::unique_ptr<Run[]> runs_;                // at most cellsPerSide pieces per strip
  std::int32_t pieceCount_ = 0;
};

}  // namespace tobrelle::visual
