#pragma once
// What one veil hands OpenGL in a frame: its vertices packed with their colours for client vertex
// arrays, and its triangle strips without the stretches that cannot add anything to the picture.
//
// A veil is drawn as GridSize triangle strips; strip i runs through vertex (i + 1, j), then (i, j)
// for j = 0 ... GridSize, so its triangle k is formed by its vertices k, k + 1 and k + 2. A vertex's
// colour is red + I - 1, green + I - 1, blue + I - 1 (I its intensity), and OpenGL clamps a vertex
// colour to 0 ... 1 before it interpolates, so a triangle whose three vertices are at or below 0 in
// every channel is black in every fragment, and black adds nothing under GL_ONE, GL_ONE blending
// (its alpha of 1 leaves the buffer's alpha as the clear set it, at 1). Such triangles are left out.
// About a third of them are, mostly the large ones where the sheet faces the eye.
//
// What is drawn is still the same strips: each drawn piece of a strip starts at an even triangle of
// it, so that every triangle keeps its three vertices in the order and at the position in a strip
// that it had in the whole one, and OpenGL forms it exactly as before. A piece that has to start one
// triangle early takes a left-out triangle with it, which adds nothing.

#include <cstdint>
#include <memory>

#include "visual/engine/veil_grid.h"

namespace tobrelle::visual {

class VeilStrips {
 public:
  // Allocates the packed vertices and the strips of a grid of `cellsPerSide` cells (>= 0), three
  // allocations; false, with nothing held, when memory runs out (the veil then draws nothing).
  bool Allocate(std::int32_t cellsPerSide);
  bool Allocated() const { return vertices_ != nullptr; }

  // Takes the grid's positions and intensities and the veil's colour as they stand, and chooses the
  // pieces of the strips to draw. Allocates nothing. The grid has the size given to Allocate.
  void Pack(const VeilGrid& grid, float red, float green, float blue);

  // Draws the pieces with the current matrices, blending and texture state, through client vertex
  // and colour arrays, which it enables for the draws and disables again. Needs a current OpenGL
  // context. Leaves the current colour undefined, as any draw from a colour array does.
  void Draw() const;

  // For tests: the pieces chosen by the last Pack, as first triangle of strip `strip` (even) and
  // triangles drawn from there.
  struct Piece {
    std::int32_t strip = 0;
    std::int32_t firstTriangle = 0;
    std::int32_t triangles = 0;
  };
  std::int32_t PieceCount() const { return pieceCount_; }
  Piece PieceAt(std::int32_t k) const;

 private:
  // A piece as glDrawElements takes it: an offset into indices_ and a number of indices.
  struct Run {
    std::int32_t first = 0;
    std::int32_t count = 0;
  };

  std::int32_t cellsPerSide_ = 0;
  std::unique_ptr<float[]> vertices_;          // x, y, z, r, g, b per grid vertex, row by row
  std::unique_ptr<std::uint32_t[]> indices_;   // every strip's vertices in order, strip after strip
  std::unique_ptr<Run[]> runs_;                // at most cellsPerSide pieces per strip
  std::int32_t pieceCount_ = 0;
};

}  // namespace tobrelle::visual
