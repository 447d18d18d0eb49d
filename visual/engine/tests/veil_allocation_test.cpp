// What a veil allocates, and what it does when memory runs out while it builds its grid. The
// sanitizer build's leak check at exit covers the memory of every partly built grid.

#include <gtest/gtest.h>

#include "visual/engine/tests/counting_allocator.h"
#include "visual/engine/veil.h"

namespace tobrelle::visual {
namespace {

using testing::AllocationCounter;

// One array of rows, 26 rows, 676 vertex records.
constexpr long kGridAllocations = 1 + 26 + 26 * 26;
// Then the strips: packed vertices, their marks, indices, pieces.
constexpr long kStripAllocations = 4;

TEST(VeilAllocation, OneAllocationPerRowAndVertexFourForTheStripsAndNoneWhileAnimating) {
  const VisualParameters parameters = kFixedVisualParameters;
  RandomGenerator random;
  random.Seed(11);
  GlowThreshold glow;

  AllocationCounter::Arm();
  Veil veil(parameters, random);
  const long built = AllocationCounter::Count();
  AllocationCounter::Arm();
  for (int frame = 0; frame < 5; ++frame) veil.Update(0.016f, parameters, glow);
  const long animating = AllocationCounter::Count();
  AllocationCounter::Disarm();

  EXPECT_EQ(built, kGridAllocations + kStripAllocations);
  EXPECT_EQ(animating, 0);
}

TEST(VeilAllocation, ShortOfMemoryTheVeilHasNoGridButTakesItsDrawsAndAnimates) {
  const VisualParameters parameters = kFixedVisualParameters;
  // The array of rows, the first row, its first and last vertex, the second row, a vertex in
  // the middle, the very last vertex.
  const long failures[] = {0, 1, 2, 27, 28, 29, 400, kGridAllocations - 1};
  for (long failAt : failures) {
    RandomGenerator healthyDraws;
    healthyDraws.Seed(21);
    const Veil healthy(parameters, healthyDraws);

    RandomGenerator random;
    random.Seed(21);
    AllocationCounter::Arm(failAt);
    Veil veil(parameters, random);
    AllocationCounter::Disarm();

    EXPECT_FALSE(veil.grid.HasVertices()) << failAt;
    EXPECT_EQ(veil.grid.CellsPerSide(), 0) << failAt;
    // The veils built after this one get the same draws as without the failure.
    EXPECT_EQ(random.State(), healthyDraws.State()) << failAt;
    EXPECT_EQ(veil.wavePhase, healthy.wavePhase) << failAt;
    EXPECT_EQ(veil.hue, healthy.hue) << failAt;

    GlowThreshold glow;
    veil.Update(1.0f, parameters, glow);
    EXPECT_NE(veil.wavePhase, healthy.wavePhase) << failAt;
    EXPECT_GT(veil.red + veil.green + veil.blue, 0.0f) << failAt;
  }
}

TEST(VeilAllocation, ShortOfMemoryForItsStripsTheVeilAnimatesAndDrawsNothing) {
  const VisualParameters parameters = kFixedVisualParameters;
  for (long failAt = kGridAllocations; failAt < kGridAllocations + kStripAllocations; ++failAt) {
    RandomGenerator random;
    random.Seed(21);
    AllocationCounter::Arm(failAt);
    Veil veil(parameters, random);
    AllocationCounter::Disarm();

    EXPECT_TRUE(veil.grid.HasVertices()) << failAt;
    EXPECT_FALSE(veil.strips.Allocated()) << failAt;
    GlowThreshold glow;
    veil.Update(1.0f, parameters, glow);
    veil.strips.ChoosePieces(nullptr);
    EXPECT_EQ(veil.strips.PieceCount(), 0) << failAt;
  }
}

}  // namespace
}  // namespace tobrelle::visual
