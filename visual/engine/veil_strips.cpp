#include "visual/engine/veil_strips.h"

#include <cmath>
#include <cstring>
#include <new>

#include "visual/engine/gl.h"

namespace tobrelle::visual {
namespace {

constexpr int kFloatsPerVertex = 6;  // x, y, z, then r, g, b

// A run of fewer left-out triangles than this inside a strip is drawn through: it adds nothing
// either way, and one strip costs less than two.
constexpr std::int32_t kShortestGapLeftOut = 4;

// A vertex's marks: the colour OpenGL clamps to black in every channel, and each plane of the view
// volume it lies beyond. Three vertices sharing a mark make a triangle that changes nothing.
constexpr std::uint8_t kBlack = 1u << 0;
constexpr std::uint8_t kBeyondLeft = 1u << 1;
constexpr std::uint8_t kBeyondRight = 1u << 2;
constexpr std::uint8_t kBeyondBottom = 1u << 3;
constexpr std::uint8_t kBeyondTop = 1u << 4;
constexpr std::uint8_t kBeyondNear = 1u << 5;
constexpr std::uint8_t kBeyondFar = 1u << 6;

// OpenGL transforms in floats (about 1e-7 of the largest term); a point must be beyond a plane by
// a thousand times that before it counts as beyond.
constexpr double kMargin = 1e-4;

std::uint8_t PlanesBeyond(const float* vertex, const ViewVolume& view) {
  const double x = static_cast<double>(vertex[0]) * view.xScale;
  const double y = static_cast<double>(vertex[1]) * view.yScale;
  const double d = static_cast<double>(kEyeDistance) - static_cast<double>(vertex[2]);
  const double tolerance = kMargin * (std::fabs(x) + std::fabs(y) + std::fabs(d) + kFarPlane);
  std::uint8_t marks = 0;
  if (x < -d - tolerance) marks |= kBeyondLeft;
  if (x > d + tolerance) marks |= kBeyondRight;
  if (y < -d - tolerance) marks |= kBeyondBottom;
  if (y > d + tolerance) marks |= kBeyondTop;
  if (d < kNearPlane - tolerance) marks |= kBeyondNear;
  if (d > kFarPlane + tolerance) marks |= kBeyondFar;
  return marks;
}

template <typename T>
std::unique_ptr<T[]> Obtain(std::size_t count) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[count]);
}

}  // namespace

bool VeilStrips::Allocate(std::int32_t cellsPerSide) {
  const std::size_t d = static_cast<std::size_t>(cellsPerSide);
  const std::size_t perSide = d + 1;
  vertices_ = Obtain<float>(d * 2 * perSide * kFloatsPerVertex);
  marks_ = vertices_ ? Obtain<std::uint8_t>(perSide * perSide) : nullptr;
  indices_ = marks_ ? Obtain<std::uint32_t>(d * 2 * perSide) : nullptr;
  runs_ = indices_ ? Obtain<Run>(d * d) : nullptr;
  pieceCount_ = 0;
  if (runs_ == nullptr) {
    vertices_.reset();
    marks_.reset();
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

const float* VeilStrips::PackedVertex(std::int32_t i, std::int32_t j) const {
  // Vertex (i, j) is the odd vertex 2j + 1 of strip i, and the even vertex 2j of strip i - 1; the
  // last row is only the latter.
  const std::int32_t stripLength = 2 * cellsPerSide_ + 2;
  const std::int32_t position = i < cellsPerSide_ ? i * stripLength + 2 * j + 1 : (i - 1) * stripLength + 2 * j;
  return vertices_.get() + static_cast<std::ptrdiff_t>(position) * kFloatsPerVertex;
}

void VeilStrips::Pack(const VeilGrid& grid, float red, float green, float blue) {
  pieceCount_ = 0;
  if (!Allocated()) return;
  const std::int32_t d = cellsPerSide_;
  const std::ptrdiff_t stripFloats = static_cast<std::ptrdiff_t>(2 * d + 2) * kFloatsPerVertex;
  float* const vertices = vertices_.get();
  std::uint8_t* marks = marks_.get();
  for (std::int32_t i = 0; i <= d; ++i) {
    // Where row i goes: strip i - 1 takes it at its even vertices, strip i at its odd ones.
    float* even = i > 0 ? vertices + (i - 1) * stripFloats : nullptr;
    float* odd = i < d ? vertices + i * stripFloats + kFloatsPerVertex : nullptr;
    for (std::int32_t j = 0; j <= d; ++j) {
      const VeilVertex& p = grid.At(i, j);
      // Summed in this order: another rounds differently, and the render digests hold these floats.
      const float packed[kFloatsPerVertex] = {p.x, p.y, p.z, red + p.intensity - 1.0f,
                                              green + p.intensity - 1.0f, blue + p.intensity - 1.0f};
      if (even) {
        std::memcpy(even, packed, sizeof packed);
        even += 2 * kFloatsPerVertex;
      }
      if (odd) {
        std::memcpy(odd, packed, sizeof packed);
        odd += 2 * kFloatsPerVertex;
      }
      *marks++ = packed[3] <= 0.0f && packed[4] <= 0.0f && packed[5] <= 0.0f ? kBlack : 0;
    }
  }
}

void VeilStrips::ChoosePieces(const ViewVolume* view) {
  pieceCount_ = 0;
  if (!Allocated()) return;
  const std::int32_t d = cellsPerSide_;
  const std::int32_t perSide = d + 1;
  std::uint8_t* marks = marks_.get();
  if (d == 0) return;
  for (std::int32_t i = 0, k = 0; i < perSide; ++i) {
    for (std::int32_t j = 0; j < perSide; ++j, ++k) {
      marks[k] = static_cast<std::uint8_t>((marks[k] & kBlack) | (view ? PlanesBeyond(PackedVertex(i, j), *view) : 0));
    }
  }

  const std::int32_t triangles = 2 * d;
  const std::int32_t stripLength = triangles + 2;
  for (std::int32_t i = 0; i < d; ++i) {
    const std::uint32_t* strip = indices_.get() + static_cast<std::ptrdiff_t>(i) * stripLength;
    const auto drawn = [&](std::int32_t k) { return (marks[strip[k]] & marks[strip[k + 1]] & marks[strip[k + 2]]) == 0; };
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

void VeilStrips::Draw(const ViewVolume* view) {
  ChoosePieces(view);
  if (pieceCount_ == 0) return;
  // Each piece as a strip of its own, from arrays that hold every strip's vertices in its order: a
  // draw from arrays forms its triangles as glBegin(GL_TRIANGLE_STRIP), glColor3fv and glVertex3fv
  // for each of them in turn, and glEnd would, with the same floats, in one call instead of two a
  // vertex.
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, stride, vertices_.get());
  glColorPointer(3, GL_FLOAT, stride, vertices_.get() + 3);
  for (std::int32_t k = 0; k < pieceCount_; ++k) glDrawArrays(GL_TRIANGLE_STRIP, runs_[k].first, runs_[k].count);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

VeilStrips::Piece VeilStrips::PieceAt(std::int32_t k) const {
  const std::int32_t stripLength = 2 * cellsPerSide_ + 2;
  const Run& run = runs_[k];
  return Piece{run.first / stripLength, run.first % stripLength, run.count - 2};
}

}  // namespace tobrelle::visual
