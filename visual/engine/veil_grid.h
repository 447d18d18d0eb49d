#pragma once
// The vertex grid of one veil: (gridSize + 1) rows of (gridSize + 1) vertices, each vertex a
// separately allocated record, each row an array of references to them, held by an array of row
// references. The grid owns all of it.

#include <cstdint>

namespace tobrelle::visual {

struct VeilVertex {
  float x = 0.0f;          // position in model units, recomputed by every update
  float y = 0.0f;
  float z = 0.0f;
  float u = 0.0f;          // grid coordinate across the rows, -1 ... 1, fixed
  float v = 0.0f;          // grid coordinate along a row, -1 ... 1, fixed
  float r2 = 0.0f;         // u^2 + v^2, fixed
  float intensity = 0.0f;  // glow factor 0 ... 1; the border vertices keep 0 for ever
};

class VeilGrid {
 public:
  // Allocates the grid and fixes u, v and r2 of every vertex. When memory runs out part-way the
  // grid frees whatever it had obtained and stays empty (HasVertices() false); a veil without
  // vertices still animates its waves and colour but draws nothing.
  explicit VeilGrid(std::int32_t gridSize);
  ~VeilGrid();
  VeilGrid(const VeilGrid&) = delete;
  VeilGrid& operator=(const VeilGrid&) = delete;

  bool HasVertices() const { return rows_ != nullptr; }
  // Cells per side (D); rows and columns are indexed 0 ... D. 0 for an empty grid.
  std::int32_t CellsPerSide() const { return rows_ != nullptr ? cellsPerSide_ : 0; }
  VeilVertex& At(std::int32_t i, std::int32_t j) { return *rows_[i][j]; }
  const VeilVertex& At(std::int32_t i, std::int32_t j) const { return *rows_[i][j]; }

 private:
  void Free(std::int32_t rowsObtained, std::int32_t verticesInLastRow);

  std::int32_t cellsPerSide_ = 0;
  VeilVertex*** rows_ = nullptr;
};

}  // namespace tobrelle::visual
