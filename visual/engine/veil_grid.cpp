/*
 * Builds a square grid of separately allocated vertices and releases it through one routine,
 * whether construction stops part-way or the grid's life ends; a null row pointer marks a grid
 * that holds nothing.
 */
#include "visual/engine/veil_grid.h"

#include <new>

namespace tobrelle::visual {

VeilGrid::VeilGrid(std::int32_t gridSize) : cellsPerSide_(gridSize) {
  if (gridSize < 0) return;
  const std::int32_t count = gridSize + 1;
  // Equals 2 / gridSize, so coordinates run from -1 to 1: with 4 cells the step is 0.5 and index 3
  // gives 0.5.
  const float step = 1.0f / (static_cast<float>(gridSize) * 0.5f);

  rows_ = new (std::nothrow) VeilVertex**[count];
  if (rows_ == nullptr) return;
  for (std::int32_t i = 0; i < count; ++i) {
    rows_[i] = new (std::nothrow) VeilVertex*[count];
    if (rows_[i] == nullptr) {
      Free(i, count);
      return;
    }
    for (std::int32_t j = 0; j < count; ++j) {
      VeilVertex* vertex = new (std::nothrow) VeilVertex;
      if (vertex == nullptr) {
        // Row i exists but holds only j vertices; its later slots are uninitialised and must not
        // reach delete.
        Free(i + 1, j);
        return;
      }
      vertex->u = static_cast<float>(i) * step - 1.0f;
      vertex->v = static_cast<float>(j) * step - 1.0f;
      vertex->r2 = vertex->u * vertex->u + vertex->v * vertex->v;
      vertex->intensity = 0.0f;
      rows_[i][j] = vertex;
    }
  }
}

VeilGrid::~VeilGrid() {
  if (rows_ != nullptr) Free(cellsPerSide_ + 1, cellsPerSide_ + 1);
}

// Frees the vertex records, then the row arrays, then the array of rows. Rows before the last
// obtained one are complete; the last holds `verticesInLastRow` vertices.
void VeilGrid::Free(std::int32_t rowsObtained, std::int32_t verticesInLastRow) {
  const std::int32_t count = cellsPerSide_ + 1;
  for (std::int32_t i = 0; i < rowsObtained; ++i) {
    const std::int32_t vertices = (i == rowsObtained - 1) ? verticesInLastRow : count;
    for (std::int32_t j = 0; j < vertices; ++j) delete rows_[i][j];
  }
  for (std::int32_t i = 0; i < rowsObtained; ++i) delete[] rows_[i];
  delete[] rows_;
  // The destructor still runs after a failed build, and without this it would free everything
  // twice.
  rows_ = nullptr;
}

}  // namespace tobrelle::visual
