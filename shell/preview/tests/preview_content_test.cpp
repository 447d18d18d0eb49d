/*
 * Checks that ChoosePreviewContent answers LiveVeils for a whole set-up and Still as soon as one
 * part of it fails. Complete() supplies the sound starting point, and each table row spoils it in
 * its own way before the answer is compared.
 */
#include "shell/preview/core/preview_content.h"

#include <gtest/gtest.h>

namespace tobrelle::preview {
namespace {

// Has to lead to live veils by itself: a row that spoils one field shows something about that
// field only if nothing else could already have led to Still.
LiveVeilsSetUp Complete() {
  LiveVeilsSetUp setUp;
  setUp.drawableCreated = true;
  setUp.drawableWidth = 152;  // the standard pane
  setUp.drawableHeight = 112;
  setUp.contextCurrent = true;
  setUp.engineReady = true;
  setUp.frameTimerCreated = true;
  return setUp;
}

TEST(PreviewContentTest, LiveOnlyWhenEverythingCameUp) {
  struct Case {
    const char* what;
    void (*spoil)(LiveVeilsSetUp&);
    PreviewContent expected;
  };
  const Case cases[] = {
      {"a complete set-up", [](LiveVeilsSetUp&) {}, PreviewContent::LiveVeils},
      {"a one-pixel pane still has something to draw on",
       [](LiveVeilsSetUp& s) { s.drawableWidth = s.drawableHeight = 1; }, PreviewContent::LiveVeils},
      {"no window to draw in", [](LiveVeilsSetUp& s) { s.drawableCreated = false; }, PreviewContent::Still},
      {"a pane of no width", [](LiveVeilsSetUp& s) { s.drawableWidth = 0; }, PreviewContent::Still},
      {"a pane of no height", [](LiveVeilsSetUp& s) { s.drawableHeight = 0; }, PreviewContent::Still},
      {"a pane of negative size", [](LiveVeilsSetUp& s) { s.drawableWidth = -152; }, PreviewContent::Still},
      // A pixel format that cannot be set, a context that cannot be created or made current.
      {"no current context", [](LiveVeilsSetUp& s) { s.contextCurrent = false; }, PreviewContent::Still},
      {"no trail image or veils", [](LiveVeilsSetUp& s) { s.engineReady = false; }, PreviewContent::Still},
      {"no frame timer", [](LiveVeilsSetUp& s) { s.frameTimerCreated = false; }, PreviewContent::Still},
  };
  for (const Case& c : cases) {
    // Made anew for each row, so that no damage carries over: after the row that sets the width to
    // 0, the next starts at 152 x 112 again.
    LiveVeilsSetUp setUp = Complete();
    c.spoil(setUp);
    EXPECT_EQ(ChoosePreviewContent(setUp), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace tobrelle::preview
