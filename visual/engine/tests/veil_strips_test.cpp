// Which pieces of a veil's strips are drawn: every triangle that can add anything exactly once,
// each piece from an even triangle of its strip, long runs of dark triangles left out.

#include "visual/engine/veil_strips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "visual/engine/random_generator.h"

namespace tobrelle::visual {
namespace {

constexpr std::int32_t kCells = 6;         // 7 x 7 vertices, strips of 12 triangles
constexpr float kGrey = 0.5f;              // a vertex is dark (red + I - 1 <= 0) when I <= 0.5
constexpr float kLit = 0.75f;
constexpr float kDark = 0.5f;              // exactly 0 in every channel: black, left out

// Vertex k of strip i: (i + 1, k / 2) for even k, (i, k / 2) for odd k.
const VeilVertex& StripVertex(const VeilGrid& grid, std::int32_t strip, std::int32_t k) {
  return grid.At(k % 2 == 0 ? strip + 1 : strip, k / 2);
}

bool TriangleAddsLight(const VeilGrid& grid, std::int32_t strip, std::int32_t t) {
  for (std::int32_t k = t; k < t + 3; ++k) {
    if (kGrey + StripVertex(grid, strip, k).intensity - 1.0f > 0.0f) return true;
  }
  return false;
}

// How often each triangle of each strip is drawn, checking every piece's shape on the way.
std::vector<std::vector<int>> DrawCounts(const VeilStrips& strips) {
  std::vector<std::vector<int>> counts(kCells, std::vector<int>(2 * kCells, 0));
  for (std::int32_t p = 0; p < strips.PieceCount(); ++p) {
    const VeilStrips::Piece piece = strips.PieceAt(p);
    EXPECT_EQ(piece.firstTriangle % 2, 0) << p;
    EXPECT_GE(piece.triangles, 1) << p;
    EXPECT_LE(piece.firstTriangle + piece.triangles, 2 * kCells) << p;
    for (std::int32_t t = piece.firstTriangle; t < piece.firstTriangle + piece.triangles; ++t) {
      ++counts[static_cast<std::size_t>(piece.strip)][static_cast<std::size_t>(t)];
    }
  }
  return counts;
}

void CheckEveryLitTriangleOnce(const VeilGrid& grid, const VeilStrips& strips, const std::string& name) {
  const auto counts = DrawCounts(strips);
  for (std::int32_t i = 0; i < kCells; ++i) {
    for (std::int32_t t = 0; t < 2 * kCells; ++t) {
      const int count = counts[static_cast<std::size_t>(i)][static_cast<std::size_t>(t)];
      EXPECT_LE(count, 1) << name << " strip " << i << " triangle " << t;
      if (TriangleAddsLight(grid, i, t)) {
        EXPECT_EQ(count, 1) << name << " strip " << i << " triangle " << t;
      }
    }
  }
}

void SetAll(VeilGrid& grid, float intensity) {
  for (std::int32_t i = 0; i <= kCells; ++i) {
    for (std::int32_t j = 0; j <= kCells; ++j) grid.At(i, j).intensity = intensity;
  }
}

TEST(VeilStrips, LitSheetIsDrawnAsItsWholeStrips) {
  VeilGrid grid(kCells);
  VeilStrips strips;
  ASSERT_TRUE(strips.Allocate(kCells));
  SetAll(grid, kLit);
  strips.Pack(grid, kGrey, kGrey, kGrey);
  strips.ChoosePieces(nullptr);
  ASSERT_EQ(strips.PieceCount(), kCells);
  for (std::int32_t i = 0; i < kCells; ++i) {
    EXPECT_EQ(strips.PieceAt(i).strip, i);
    EXPECT_EQ(strips.PieceAt(i).firstTriangle, 0);
    EXPECT_EQ(strips.PieceAt(i).triangles, 2 * kCells);
  }
}

TEST(VeilStrips, DarkSheetDrawsNothingWhateverOneChannelAlone) {
  VeilGrid grid(kCells);
  VeilStrips strips;
  ASSERT_TRUE(strips.Allocate(kCells));
  SetAll(grid, 0.0f);
  strips.Pack(grid, 1.0f, 1.0f, 1.0f);  // full colour, intensity 0: exactly 0 everywhere
  strips.ChoosePieces(nullptr);
  EXPECT_EQ(strips.PieceCount(), 0);
  // A colour above 1 in one channel lifts that channel above 0: the sheet shows again.
  strips.Pack(grid, 1.0f, 1.25f, 1.0f);
  strips.ChoosePieces(nullptr);
  EXPECT_EQ(strips.PieceCount(), kCells);
}

struct LitColumnCase {
  const char* name;
  std::vector<std::int32_t> litColumns;  // j of the lit vertices, on every row
  std::vector<VeilStrips::Piece> piecesOfStripZero;
};

TEST(VeilStrips, PiecesStartEvenAndLongDarkRunsAreLeftOut) {
  // A lit vertex column j touches triangles 2j - 2 ... 2j + 1 of every strip.
  const LitColumnCase cases[] = {
      {"left edge", {0}, {{0, 0, 2}}},
      {"right edge", {6}, {{0, 10, 2}}},
      // Triangles 4 ... 7; starting at 4, even.
      {"one inner column", {3}, {{0, 4, 4}}},
      // Triangles 2 ... 5 lit, then 6 ... 9 dark (4, left out), then 10 ... 11.
      {"two far apart", {2, 6}, {{0, 2, 4}, {0, 10, 2}}},
      // Triangles 0 ... 1 and 6 ... 9: the gap 2 ... 5 is 4 long and left out.
      {"gap of four", {0, 4}, {{0, 0, 2}, {0, 6, 4}}},
      // Triangles 0 ... 1 and 4 ... 7: the gap 2 ... 3 is short, drawn through.
      {"gap of two", {0, 3}, {{0, 0, 8}}},
  };
  for (const LitColumnCase& c : cases) {
    VeilGrid grid(kCells);
    VeilStrips strips;
    ASSERT_TRUE(strips.Allocate(kCells));
    SetAll(grid, kDark);
    for (std::int32_t i = 0; i <= kCells; ++i) {
      for (std::int32_t j : c.litColumns) grid.At(i, j).intensity = kLit;
    }
    strips.Pack(grid, kGrey, kGrey, kGrey);
    strips.ChoosePieces(nullptr);
    CheckEveryLitTriangleOnce(grid, strips, c.name);
    std::vector<VeilStrips::Piece> first;
    for (std::int32_t p = 0; p < strips.PieceCount(); ++p) {
      if (strips.PieceAt(p).strip == 0) first.push_back(strips.PieceAt(p));
    }
    ASSERT_EQ(first.size(), c.piecesOfStripZero.size()) << c.name;
    for (std::size_t k = 0; k < first.size(); ++k) {
      EXPECT_EQ(first[k].firstTriangle, c.piecesOfStripZero[k].firstTriangle) << c.name << " piece " << k;
      EXPECT_EQ(first[k].triangles, c.piecesOfStripZero[k].triangles) << c.name << " piece " << k;
    }
  }
}

TEST(VeilStrips, ScatteredLightIsDrawnOnceEverywhere) {
  RandomGenerator random;
  random.Seed(17);
  for (int pattern = 0; pattern < 200; ++pattern) {
    VeilGrid grid(kCells);
    VeilStrips strips;
    ASSERT_TRUE(strips.Allocate(kCells));
    for (std::int32_t i = 0; i <= kCells; ++i) {
      for (std::int32_t j = 0; j <= kCells; ++j) {
        grid.At(i, j).intensity = random.Next() % 5 == 0 ? kLit : kDark;
      }
    }
    strips.Pack(grid, kGrey, kGrey, kGrey);
    strips.ChoosePieces(nullptr);
    CheckEveryLitTriangleOnce(grid, strips, "pattern " + std::to_string(pattern));
  }
}

struct OutsideCase {
  const char* name;
  float x;  // of the vertices in columns j <= 2; the others stand at the origin
  float y;
  float z;
  std::int32_t trianglesDrawn;  // of each strip
};

TEST(VeilStrips, TrianglesWhollyBeyondOnePlaneOfTheViewAreLeftOut) {
  // A camera of 90 degrees, aspect 1: inside is |x|, |y| <= 5 - z, 0.01 <= 5 - z <= 20.
  const ViewVolume view{1.0, 1.0};
  const OutsideCase cases[] = {
      {"inside", 0.0f, 0.0f, 0.0f, 12},
      // Columns 0 ... 2 beyond the left plane: triangles 0 ... 3 have no other vertex; 4 and 5
      // reach column 3, inside. The piece starts at 4.
      {"left", -6.0f, 0.0f, 0.0f, 8},
      {"right", 6.0f, 0.0f, 0.0f, 8},
      {"below", 0.0f, -6.0f, 0.0f, 8},
      {"above", 0.0f, 6.0f, 0.0f, 8},
      {"behind the eye", 0.0f, 0.0f, 6.0f, 8},
      {"beyond the far plane", 0.0f, 0.0f, -16.0f, 8},
      // Just beyond a plane by less than the margin: drawn.
      {"on the left plane", -5.00001f, 0.0f, 0.0f, 12},
      // Left of one plane and above another, but not wholly beyond either with the others.
      {"left and above", -6.0f, 6.0f, 0.0f, 8},
  };
  for (const OutsideCase& c : cases) {
    VeilGrid grid(kCells);
    VeilStrips strips;
    ASSERT_TRUE(strips.Allocate(kCells));
    SetAll(grid, kLit);
    for (std::int32_t i = 0; i <= kCells; ++i) {
      for (std::int32_t j = 0; j <= 2; ++j) {
        grid.At(i, j).x = c.x;
        grid.At(i, j).y = c.y;
        grid.At(i, j).z = c.z;
      }
    }
    strips.Pack(grid, kGrey, kGrey, kGrey);
    strips.ChoosePieces(&view);
    ASSERT_EQ(strips.PieceCount(), kCells) << c.name;
    for (std::int32_t p = 0; p < kCells; ++p) {
      EXPECT_EQ(strips.PieceAt(p).triangles, c.trianglesDrawn) << c.name;
      EXPECT_EQ(strips.PieceAt(p).firstTriangle, 12 - c.trianglesDrawn) << c.name;
    }
    // Without a view every lit triangle is drawn.
    strips.ChoosePieces(nullptr);
    EXPECT_EQ(strips.PieceAt(0).triangles, 12) << c.name;
  }
}

}  // namespace
}  // namespace tobrelle::visual
