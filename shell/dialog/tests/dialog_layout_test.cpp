#include "shell/dialog/core/dialog_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/dialog/core/look_dialog_layout.h"
#include "shell/dialog/core/settings_dialog_layout.h"

namespace tobrelle::dialog {
namespace {

TEST(DialogClientSize, ReachesTheMarginBeyondTheRightmostAndTheLowest) {
  const struct {
    std::vector<PixelBox> boxes;
    int dpi;
    PixelSize client;
  } cases[] = {
      {{{12, 16, 453, 169}, {320, 200, 73, 25}, {396, 200, 69, 25}}, 96, {465 + 12, 225 + 12}},
      // The rightmost and the lowest need not be one box.
      {{{0, 300, 10, 10}, {500, 0, 20, 10}}, 96, {520 + 12, 310 + 12}},
      {{{18, 24, 680, 254}, {594, 300, 104, 38}}, 144, {698 + 18, 338 + 18}},
      {{{24, 32, 906, 338}}, 192, {930 + 24, 370 + 24}},
      {{{15, 20, 566, 211}}, 120, {581 + 15, 231 + 15}},
  };
  for (const auto& c : cases) {
    PixelSize found{};
    switch (c.boxes.size()) {
      case 1: found = ClientSizeAround({c.boxes[0]}, c.dpi); break;
      case 2: found = ClientSizeAround({c.boxes[0], c.boxes[1]}, c.dpi); break;
      default: found = ClientSizeAround({c.boxes[0], c.boxes[1], c.boxes[2]}, c.dpi); break;
    }
    EXPECT_EQ(found, c.client) << c.boxes.size() << " boxes at " << c.dpi;
  }
}

// Both dialogs at each DPI: every control the user sees stands inside the client area, which keeps the
// margin the panel has on the left to the right of the rightmost and below the lowest, so that the buttons
// stand as far from the bottom as the panel from the left edge, whatever frame the system puts around it.
struct Shown {
  std::string what;
  std::vector<PixelBox> boxes;  // in the client area
  PixelSize client;
};

std::vector<Shown> BothDialogsAt(int dpi) {
  std::vector<Shown> shown;
  const SettingsDialogLayout settings = SettingsDialogLayoutAt(dpi);
  Shown s{"settings dialog", {settings.panel}, settings.client};
  for (const SettingsControlRow& row : kSettingsControlRows) {
    if (row.control == SettingsControl::UnselectedMarkSource || row.control == SettingsControl::SelectedMarkSource) {
      continue;  // held outside, never seen
    }
    PixelBox box = settings[row.control];
    if (row.in == PlacedIn::Panel) box = {box.x + settings.panel.x, box.y + settings.panel.y, box.width, box.height};
    s.boxes.push_back(box);
  }
  shown.push_back(s);
  for (std::size_t rows : {std::size_t{1}, std::size_t{4}, std::size_t{5}, std::size_t{6}, std::size_t{12}}) {
    const LookDialogLayout look = LookDialogLayoutAt(dpi, {std::vector<int>(rows, 70), 30, 14});
    Shown l{"look dialog of " + std::to_string(rows) + " rows", {look.panel, look.setButton, look.cancelButton},
            look.client};
    const PixelBox pane = look.pane;
    l.boxes.push_back({pane.x + look.panel.x, pane.y + look.panel.y, pane.width, pane.height});
    for (const LookRowBoxes& row : look.rows) {
      for (const PixelBox& box : {row.name, row.slider, row.value}) {
        l.boxes.push_back({box.x + look.panel.x, box.y + look.panel.y, box.width, box.height});
      }
    }
    EXPECT_EQ(look.client, LookDialogClientSize(rows, dpi)) << l.what;
    shown.push_back(l);
  }
  return shown;
}

TEST(DialogClientSize, EveryControlStandsInsideTheClientAreaWithItsMargin) {
  for (int dpi : {96, 120, 144, 168, 192, 240, 288}) {
    for (const Shown& s : BothDialogsAt(dpi)) {
      const std::string what = s.what + " at " + std::to_string(dpi);
      const int margin = DesignToPixels(kDialogMargin, dpi);
      int left = s.client.width, right = 0, bottom = 0;
      for (const PixelBox& box : s.boxes) {
        EXPECT_GE(box.x, margin) << what;
        EXPECT_GE(box.y, margin) << what;
        EXPECT_LE(box.right(), s.client.width - margin) << what;
        EXPECT_LE(box.bottom(), s.client.height - margin) << what;
        left = std::min(left, box.x);
        right = std::max(right, box.right());
        bottom = std::max(bottom, box.bottom());
      }
      // The margins on the right and below are the one on the left.
      EXPECT_EQ(left, margin) << what;
      EXPECT_EQ(s.client.width - right, left) << what;
      EXPECT_EQ(s.client.height - bottom, left) << what;
    }
  }
}

}  // namespace
}  // namespace tobrelle::dialog
