#include "visual/engine/veil_strips.h"

#include <new>
#include <type_traits>

#include "visual/engine/gl.h"

namespace tobrelle::visual {
namespace {

constexpr int kFloatsPerVertex = 6;  // x, y, z, then r, g, b
constexpr GLsizei kVertexStride = kFloatsPerVertex * sizeof(float);
static_assert(std::is_same_v<GLuint, std::uint32_t>);

// A run of fewer left-out triangles than this inside a strip is drawn through: it adds nothing
// either way, and one draw costs less than two.
constexpr std::int32_t kShortestGapLeftOut = 4;

// The colour OpenGL clamps to black in every channel.
bool IsDark(const float* vertex) { return vertex[3] <= 0.0f && vertex[4] <= 0.0f && vertex[5] <= 0.0f; }

template <typename T>
std::unique_ptr<T[]> Obtain(std::size_t count) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[count]);
}

}  // namespace

bool VeilStrips::Allocate(std::int32_t cellsPerSide) {
  const std::size_t d = static_cast<std::size_t>(cellsPerSide);
  const std::size_t perSide = d + 1;
  vertices_ = Obtain<float>(perSide * perSide * kFloatsPerVertex);
  indices_ = vertices_ ? Obtain<std::uint32_t>(d * 2 * perSide) : nullptr;
  runs_ = indices_ ? Obtain<Run>(d * d) : nullptr;
  pieceCount_ = 0;
  if (runs_ == nullptr) {
    vertices_.reset();
    indices_.reset();
    cellsPerSide_ = 0;
    return false;
  }
  cellsPerSide_ = cellsPerSide;
  const std::uint32_t n = static_cast<std::uint32_t>(perSide);
  std::uint32_t* index = indices_.get();
  for (std::uint32_t i = 0; i < d; ++i) {
    for (std::uint32_t j = 0; j < n; ++j) {
      *index++ = (i + 1) * n + j;
      *index++ = i * n + j;
    }
  }
  return true;
}

void VeilStrips::Pack(const VeilGrid& grid, float red, float green, float blue) {
  pieceCount_ = 0;
  if (!Allocated()) return;
  const std::int32_t d = cellsPerSide_;
  float* out = vertices_.get();
  for (std::int32_t i = 0; i <= d; ++i) {
    for (std::int32_t j = 0; j <= d; ++j, out += kFloatsPerVertex) {
      const VeilVertex& p = grid.At(i, j);
      out[0] = p.x;
      out[1] = p.y;
      out[2] = p.z;
      // The very expression the colour always had, so the same floats reach OpenGL.
      out[3] = red + p.intensity - 1.0f;
      out[4] = green + p.intensity - 1.0f;
      out[5] = blue + p.intensity - 1.0f;
    }
  }

  const std::int32_t triangles = 2 * d;
  const std::int32_t stripLength = triangles + 2;
  for (std::int32_t i = 0; i < d; ++i) {
    const std::uint32_t* strip = indices_.get() + static_cast<std::ptrdiff_t>(i) * stripLength;
    const auto drawn = [&](std::int32_t k) {
      return !(IsDark(vertices_.get() + strip[k] * kFloatsPerVertex) &&
               IsDark(vertices_.get() + strip[k + 1] * kFloatsPerVertex) &&
               IsDark(vertices_.get() + strip[k + 2] * kFloatsPerVertex));
    };
    std::int32_t k = 0;
    while (k < triangles) {
      while (k < triangles && !drawn(k)) ++k;
      if (k == triangles) break;
      // Even, so that every triangle keeps its place in the strip; triangle k - 1 is a left-out one.
      const std::int32_t first = k & ~1;
      std::int32_t end = k;
      for (;;) {
        while (end < triangles && drawn(end)) ++end;
        std::int32_t next = end;
        while (next < triangles && !drawn(next)) ++next;
        if (next == triangles || next - end >= kShortestGapLeftOut) break;
        end = next;
      }
      runs_[pieceCount_++] = Run{i * stripLength + first, end - first + 2};
      k = end;
    }
  }
}

void VeilStrips::Draw() const {
  if (pieceCount_ == 0) return;
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, kVertexStride, vertices_.get());
  glColorPointer(3, GL_FLOAT, kVertexStride, vertices_.get() + 3);
  // Each piece as a strip of its own: by definition the very glColor3fv / glVertex3fv calls of
  // its vertices between glBegin(GL_TRIANGLE_STRIP) and glEnd.
  for (std::int32_t k = 0; k < pieceCount_; ++k) {
    glDrawElements(GL_TRIANGLE_STRIP, runs_[k].count, GL_UNSIGNED_INT, indices_.get() + runs_[k].first);
  }
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

VeilStrips::Piece VeilStrips::PieceAt(std::int32_t k) const {
  const std::int32_t stripLength = 2 * cellsPerSide_ + 2;
  const Run& run = runs_[k];
  return Piece{run.first / stripLength, run.first % stripLength, run.count - 2};
}

}  // namespace tobrelle::visual
