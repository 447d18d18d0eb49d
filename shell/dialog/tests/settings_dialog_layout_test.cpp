#include "shell/dialog/core/settings_dialog_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/toolkit/core/twips.h"

namespace tobrelle::dialog {
namespace {

constexpr int kDpis[] = {96, 120, 144, 168, 192, 288};

std::string Name(SettingsControl control) { return "control " + std::to_string(static_cast<int>(control)); }

bool Inside(const PixelBox& inner, const PixelBox& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

bool Overlap(const PixelBox& a, const PixelBox& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

std::vector<SettingsControl> In(PlacedIn in) {
  std::vector<SettingsControl> found;
  for (const SettingsControlRow& row : kSettingsControlRows) {
    if (row.in == in) found.push_back(row.control);
  }
  return found;
}

// Each control keeps its place and size in twips at every DPI, as the form it stands on does: each number
// is its design pixels' twips carried into the DPI's pixels by the toolkit's rounding.
TEST(SettingsDialogLayout, EveryControlKeepsItsTwipsAtEachDpi) {
  for (int dpi : kDpis) {
    const SettingsDialogLayout layout = SettingsDialogLayoutAt(dpi);
    const double tpp = toolkit::TwipsPerPixelFromDpi(dpi, dpi).x;
    auto px = [tpp](int design) { return toolkit::TwipsToPixels(design * 15, tpp); };
    for (const SettingsControlRow& row : kSettingsControlRows) {
      const PixelBox expected{px(row.place.x), px(row.place.y), px(row.place.width), px(row.place.height)};
      EXPECT_EQ(layout[row.control], expected) << Name(row.control) << " at " << dpi;
    }
    EXPECT_EQ(layout.panel, (PixelBox{px(12), px(16), px(453), px(169)})) << dpi;
  }
}

// What must hold at any DPI for the dialog to read: the panel's controls inside it and apart, but for the
// heading in its frame; the buttons under the panel in one row, apart; the mark pictures beyond the right
// edge of everything shown.
TEST(SettingsDialogLayout, ControlsStandApartInsideWhatHoldsThem) {
  const std::vector<SettingsControl> inPanel = In(PlacedIn::Panel);
  const std::vector<SettingsControl> buttons = {SettingsControl::LookButton, SettingsControl::OtherWorksButton,
                                                SettingsControl::SetButton, SettingsControl::CancelButton};
  for (int dpi : kDpis) {
    const SettingsDialogLayout layout = SettingsDialogLayoutAt(dpi);
    const PixelBox panel{0, 0, layout.panel.width, layout.panel.height};
    for (std::size_t i = 0; i < inPanel.size(); ++i) {
      const std::string what = Name(inPanel[i]) + " at " + std::to_string(dpi);
      EXPECT_TRUE(Inside(layout[inPanel[i]], panel)) << what << ": outside the panel";
      for (std::size_t j = i + 1; j < inPanel.size(); ++j) {
        const bool framed = inPanel[i] == SettingsControl::HeadingFrame && inPanel[j] == SettingsControl::Heading;
        EXPECT_EQ(Overlap(layout[inPanel[i]], layout[inPanel[j]]), framed) << what << " and " << Name(inPanel[j]);
      }
    }
    EXPECT_TRUE(Inside(layout[SettingsControl::Heading], layout[SettingsControl::HeadingFrame])) << dpi;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const PixelBox& button = layout[buttons[i]];
      const std::string what = Name(buttons[i]) + " at " + std::to_string(dpi);
      EXPECT_GT(button.y, layout.panel.bottom()) << what << ": not under the panel";
      EXPECT_EQ(button.y, layout[SettingsControl::SetButton].y) << what;
      EXPECT_EQ(button.height, layout[SettingsControl::SetButton].height) << what;
      EXPECT_GE(button.x, layout.panel.x) << what;
      EXPECT_LE(button.right(), layout.panel.right()) << what;
      if (i + 1 < buttons.size()) {
        EXPECT_LT(button.right(), layout[buttons[i + 1]].x) << what << ": touches the next";
      }
    }
    EXPECT_EQ(layout[SettingsControl::CancelButton].right(), layout.panel.right()) << dpi << ": under the panel's end";
    for (SettingsControl source : {SettingsControl::UnselectedMarkSource, SettingsControl::SelectedMarkSource}) {
      EXPECT_GT(layout[source].x, layout.panel.right() + DesignToPixels(kPanelPlace.x, dpi)) << Name(source) << dpi;
      EXPECT_EQ(layout[source].width, DesignToPixels(kMarkPictureSize, dpi)) << Name(source) << dpi;
      EXPECT_EQ(layout[source].height, layout[source].width) << Name(source) << dpi;
    }
  }
}

// The three choices read from the top as the audio CD, no music and the music file, each mark in one
// column with its label after it on its line; the track list on the audio CD's line, its label after it;
// the file button and the path under the last choice, the button in the labels' column.
TEST(SettingsDialogLayout, ChoicesStandAsTheyAreRead) {
  constexpr int kCd = 1, kNone = 0, kFile = 2;
  for (int dpi : kDpis) {
    const SettingsDialogLayout layout = SettingsDialogLayoutAt(dpi);
    const std::string at = " at " + std::to_string(dpi);
    int above = -1;
    for (int source : {kCd, kNone, kFile}) {
      const PixelBox& mark = layout[kChoiceControls[source].mark];
      const PixelBox& label = layout[kChoiceControls[source].label];
      const std::string what = "source " + std::to_string(source) + at;
      EXPECT_GT(mark.y, above) << what << ": out of order";
      above = mark.bottom();
      EXPECT_EQ(mark.x, layout[kChoiceControls[kCd].mark].x) << what;
      EXPECT_EQ(mark.width, mark.height) << what << ": a square mark";
      EXPECT_GE(mark.width, DesignToPixels(kMarkPictureSize, dpi)) << what << ": smaller than its picture";
      EXPECT_EQ(label.y, mark.y) << what;
      EXPECT_EQ(label.height, mark.height) << what;
      EXPECT_GT(label.x, mark.right()) << what;
      EXPECT_EQ(label.x, layout[kChoiceControls[kCd].label].x) << what;
    }
    const PixelBox& cdLabel = layout[SettingsControl::CdLabel];
    const PixelBox& list = layout[SettingsControl::RepeatList];
    const PixelBox& repeat = layout[SettingsControl::RepeatLabel];
    EXPECT_GT(list.x, cdLabel.right()) << at;
    EXPECT_LE(list.y, cdLabel.y) << at;
    EXPECT_GE(list.bottom(), cdLabel.bottom()) << at;
    EXPECT_GT(repeat.x, list.right()) << at;
    EXPECT_EQ(repeat.y, cdLabel.y) << at;
    const PixelBox& fileButton = layout[SettingsControl::FileButton];
    const PixelBox& path = layout[SettingsControl::FilePath];
    EXPECT_GT(fileButton.y, layout[SettingsControl::FileLabel].bottom()) << at;
    EXPECT_EQ(fileButton.x, cdLabel.x) << at;
    EXPECT_EQ(path.y, fileButton.y) << at;
    EXPECT_GT(path.x, fileButton.right()) << at;
  }
}

}  // namespace
}  // namespace tobrelle::dialog
