#include "visual/wgl/pixel_format_score.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tobrelle::visual {
namespace {

// A device that offers a list of formats and records what the choice asks of it.
class RecordingPixelFormatDevice : public PixelFormatDevice {
 public:
  std::vector<PixelFormatDescription> formats;  // offered as indices 1, 2, ...
  int chooseResult = 0;                         // what ChoosePixelFormat answers

  std::vector<std::string> calls;  // ChoosePixelFormat and SetPixelFormat, in order
  std::vector<int> described;      // indices asked of DescribePixelFormat
  int setIndex = -1;
  PixelFormatDescription setDescriptor;
  PixelFormatDescription chooseWanted;

  int DescribePixelFormat(int index, PixelFormatDescription& out) override {
    described.push_back(index);
    if (index < 1 || index > static_cast<int>(formats.size())) return 0;
    out = formats[static_cast<std::size_t>(index - 1)];
    return static_cast<int>(formats.size());
  }
  int ChoosePixelFormat(const PixelFormatDescription& wanted) override {
    calls.push_back("ChoosePixelFormat");
    chooseWanted = wanted;
    return chooseResult;
  }
  void SetPixelFormat(int index, const PixelFormatDescription& descriptor) override {
    calls.push_back("SetPixelFormat");
    setIndex = index;
    setDescriptor = descriptor;
  }
};

constexpr std::uint32_t kUsable = kPfdSupportOpenGl | kPfdDrawToWindow | kPfdDoubleBuffer;
constexpr std::uint32_t kHardware = kUsable;  // a driver's own format: generic bit clear
constexpr std::uint32_t kGenericAccelerated = kUsable | kPfdGenericFormat | kPfdGenericAccelerated;
constexpr std::uint32_t kSoftware = kUsable | kPfdGenericFormat;

PixelFormatDescription Format(std::uint32_t flags, int colorBits, int depthBits,
                              std::uint8_t pixelType = kPfdTypeRgba) {
  PixelFormatDescription format;
  format.flags = flags;
  format.pixelType = pixelType;
  format.colorBits = static_cast<std::uint8_t>(colorBits);
  format.depthBits = static_cast<std::uint8_t>(depthBits);
  return format;
}

TEST(PixelFormatScore, RanksDriverAboveAcceleratedAboveSoftware) {
  struct Case {
    PixelFormatDescription format;
    int score;
  };
  const Case cases[] = {
      {Format(kHardware, 32, 32), 2088},            // 32 + 64 - 8 + 2000
      {Format(kHardware, 32, 24), 2072},            // 32 + 48 - 8 + 2000
      {Format(kHardware, 24, 24), 2068},            // 24 + 48 - 4 + 2000
      {Format(kHardware, 16, 16), 2048},            // no colour penalty at 16 bits
      {Format(kGenericAccelerated, 24, 24), 1068},
      {Format(kSoftware, 32, 32), 88},
      {Format(kSoftware, 17, 0), 17},               // (16 - 17) / 2 truncates to 0
      {Format(kSoftware, 15, 16), 47},
      {Format(kSoftware, 8, 0), 8},
      // The accelerated bit only counts on a generic format.
      {Format(kHardware | kPfdGenericAccelerated, 16, 16), 2048},
      // Extra flags (stereo 0x02, GDI support 0x10) change nothing.
      {Format(kSoftware | 0x02 | 0x10, 24, 24), 68},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::optional<int> score = ScorePixelFormat(cases[i].format);
    ASSERT_TRUE(score.has_value()) << i;
    EXPECT_EQ(*score, cases[i].score) << i;
  }
}

TEST(PixelFormatScore, RejectsFormatsTheVeilsCannotUse) {
  const PixelFormatDescription rejected[] = {
      Format(kHardware & ~kPfdDoubleBuffer, 32, 32),   // single-buffered: would flicker
      Format(kHardware & ~kPfdDrawToWindow, 32, 32),   // bitmaps only
      Format(kHardware & ~kPfdSupportOpenGl, 32, 32),  // GDI only
      Format(kHardware, 8, 32, 1),                     // colour index
      Format(0, 32, 32),
  };
  for (std::size_t i = 0; i < std::size(rejected); ++i) {
    EXPECT_FALSE(ScorePixelFormat(rejected[i]).has_value()) << i;
  }
}

TEST(PixelFormatScore, FindsTheBestIndexAndKeepsTheFirstOfEqualScores) {
  struct Case {
    std::vector<PixelFormatDescription> formats;
    int best;  // 1-based as the device numbers them; 0 none
  };
  const Case cases[] = {
      {{}, 0},
      {{Format(kSoftware, 24, 24)}, 1},
      {{Format(kSoftware, 16, 16), Format(kHardware, 16, 16), Format(kSoftware, 32, 32)}, 2},
      // Equal scores: the lower index wins, also when a lower score sits between them.
      {{Format(kSoftware, 16, 16), Format(kSoftware, 32, 24), Format(kSoftware, 8, 0),
        Format(kSoftware, 32, 24)},
       2},
      // 24/24 (68) and 32/24 (72): four colour bits above 16 count only two.
      {{Format(kSoftware, 24, 24), Format(kSoftware, 32, 24)}, 2},
      // The best score is rejected when single-buffered; the next usable one is taken.
      {{Format(kHardware & ~kPfdDoubleBuffer, 32, 32), Format(kGenericAccelerated, 16, 16)}, 2},
      // Nothing usable.
      {{Format(kHardware, 8, 32, 1), Format(kSoftware & ~kPfdDrawToWindow, 24, 24)}, 0},
      // A score must exceed 0 to count.
      {{Format(kSoftware, 0, 0)}, 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(FindBestPixelFormat(cases[i].formats), cases[i].best) << i;
  }
}

TEST(SelectPixelFormat, SetsTheBestFormatDescribedAgain) {
  RecordingPixelFormatDevice device;
  device.formats = {Format(kSoftware, 16, 16), Format(kSoftware, 32, 24),
                    Format(kSoftware, 32, 24), Format(kSoftware & ~kPfdDoubleBuffer, 32, 32)};
  SelectPixelFormat(device);
  // Every index until the device answers 0, then the winner once more.
  EXPECT_EQ(device.described, (std::vector<int>{1, 2, 3, 4, 5, 2}));
  EXPECT_EQ(device.setIndex, 2);
  EXPECT_EQ(device.setDescriptor.colorBits, 32);
  EXPECT_EQ(device.setDescriptor.depthBits, 24);
  EXPECT_EQ(device.calls, (std::vector<std::string>{"SetPixelFormat"}));
}

TEST(SelectPixelFormat, LeavesTheChoiceToTheDeviceWhenNothingPasses) {
  RecordingPixelFormatDevice device;
  device.formats = {Format(kSoftware & ~kPfdDoubleBuffer, 32, 32), Format(kHardware, 8, 16, 1)};
  device.chooseResult = 7;
  SelectPixelFormat(device);
  EXPECT_EQ(device.calls, (std::vector<std::string>{"ChoosePixelFormat", "SetPixelFormat"}));
  EXPECT_EQ(device.chooseWanted.flags, kPfdDrawToWindow | kPfdSupportOpenGl | kPfdDoubleBuffer);
  EXPECT_EQ(device.chooseWanted.pixelType, kPfdTypeRgba);
  EXPECT_EQ(device.chooseWanted.colorBits, 24);
  EXPECT_EQ(device.chooseWanted.depthBits, 24);
  EXPECT_EQ(device.setIndex, 7);
  EXPECT_EQ(device.setDescriptor.flags, device.chooseWanted.flags);
  EXPECT_EQ(device.setDescriptor.colorBits, 24);
}

TEST(SelectPixelFormat, DeviceWithoutFormatsGetsTheFallback) {
  RecordingPixelFormatDevice device;
  device.chooseResult = 1;
  SelectPixelFormat(device);
  EXPECT_EQ(device.described, (std::vector<int>{1}));
  EXPECT_EQ(device.setIndex, 1);
}

// Pixel formats of a typical software OpenGL driver: single-buffered, colour-index and bitmap-only
// ones among double-buffered RGBA formats of different depths.
TEST(SelectPixelFormat, TakesTheBestOfATypicalSoftwareDriversList) {
  constexpr std::uint32_t kWindowGl = kPfdDrawToWindow | kPfdSupportOpenGl | kPfdGenericFormat;
  constexpr std::uint32_t kBitmapGl = 0x08 /* PFD_DRAW_TO_BITMAP */ | kPfdSupportOpenGl | kPfdGenericFormat;
  RecordingPixelFormatDevice device;
  device.formats = {
      Format(kWindowGl, 32, 32),                        // 1: single-buffered
      Format(kWindowGl | kPfdDoubleBuffer, 32, 16),     // 2: score 56
      Format(kWindowGl | kPfdDoubleBuffer, 24, 24),     // 3: score 68
      Format(kWindowGl | kPfdDoubleBuffer, 8, 32, 1),   // 4: colour index
      Format(kBitmapGl | kPfdDoubleBuffer, 32, 32),     // 5: bitmaps only
      Format(kWindowGl | kPfdDoubleBuffer, 32, 24),     // 6: score 72, the best
      Format(kWindowGl | kPfdDoubleBuffer, 16, 16),     // 7: score 48
      Format(kWindowGl | kPfdDoubleBuffer, 32, 24),     // 8: ties with 6
  };
  SelectPixelFormat(device);
  // Format 6 (32-bit colour, 24-bit depth: 72) beats 3 (24/24: 68) and ties with 8, which comes later.
  EXPECT_EQ(device.setIndex, 6);
}

}  // namespace
}  // namespace tobrelle::visual
