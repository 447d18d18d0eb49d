#include "shell/dialog/core/cursor_zoom.h"

#include <gtest/gtest.h>

#include <vector>

namespace tobrelle::dialog {
namespace {

// Records what the system's animation is asked for; DrawAnimatedRects itself draws nothing visible
// to a test.
class RecordingZoom final : public ZoomPlatform {
 public:
  struct Animation {
    std::uintptr_t window;
    int animation;
    ScreenRect from, to;
  };
  std::optional<ScreenPoint> cursor;
  std::optional<ScreenRect> windowRect;
  std::vector<Animation> animations;

  std::optional<ScreenPoint> CursorPosition() override { return cursor; }
  std::optional<ScreenRect> WindowRect(std::uintptr_t) override { return windowRect; }
  void AnimateRects(std::uintptr_t window, int animation, const ScreenRect& from, const ScreenRect& to) override {
    animations.push_back({window, animation, from, to});
  }
};

TEST(CursorZoom, SavedPointFromThePointer) {
  struct Case {
    std::optional<ScreenPoint> cursor;
    SavedCursorPoint saved;
  } const cases[] = {
      {ScreenPoint{300, 200}, {300, 200}},
      {ScreenPoint{-1200, 40}, {-1200, 40}},  // a monitor left of the main one
      {std::nullopt, {0, 0}},                 // the query failed
      {ScreenPoint{40000, 7}, {0, 7}},        // beyond 16 bits: that coordinate cannot be kept
      {ScreenPoint{32767, -32768}, {32767, -32768}},
  };
  for (const Case& c : cases) {
    RecordingZoom zoom;
    zoom.cursor = c.cursor;
    EXPECT_EQ(SaveCursorPoint(zoom), c.saved) << (&c - cases);
  }
}

TEST(CursorZoom, OpensFromThePointAndClosesBackIntoTheSamePoint) {
  RecordingZoom zoom;
  zoom.cursor = ScreenPoint{100, 650};
  const SavedCursorPoint saved = SaveCursorPoint(zoom);
  zoom.windowRect = ScreenRect{272, 172, 751, 424};
  ZoomOpenFromCursor(zoom, 0x1234, saved);
  // The pointer moves and the window moves before the dialog closes: the close uses the saved point
  // and the window's rectangle at that moment.
  zoom.cursor = ScreenPoint{900, 10};
  zoom.windowRect = ScreenRect{10, 20, 489, 272};
  ZoomCloseToCursor(zoom, 0x1234, saved);

  ASSERT_EQ(zoom.animations.size(), 2u);
  const auto& open = zoom.animations[0];
  EXPECT_EQ(open.window, 0x1234u);
  EXPECT_EQ(open.animation, 3);  // IDANI_CAPTION
  EXPECT_EQ(open.from, (ScreenRect{100, 650, 100, 650}));
  EXPECT_EQ(open.to, (ScreenRect{272, 172, 751, 424}));
  const auto& close = zoom.animations[1];
  EXPECT_EQ(close.animation, 3);
  EXPECT_EQ(close.from, (ScreenRect{10, 20, 489, 272}));
  EXPECT_EQ(close.to, (ScreenRect{100, 650, 100, 650}));
}

TEST(CursorZoom, AFailedPointerQueryZoomsFromTheOrigin) {
  RecordingZoom zoom;
  zoom.windowRect = ScreenRect{272, 172, 751, 424};
  const SavedCursorPoint saved = SaveCursorPoint(zoom);
  ZoomOpenFromCursor(zoom, 1, saved);
  ZoomCloseToCursor(zoom, 1, saved);
  ASSERT_EQ(zoom.animations.size(), 2u);
  EXPECT_EQ(zoom.animations[0].from, (ScreenRect{0, 0, 0, 0}));
  EXPECT_EQ(zoom.animations[1].to, (ScreenRect{0, 0, 0, 0}));
}

}  // namespace
}  // namespace tobrelle::dialog
