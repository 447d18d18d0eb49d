#pragma once
// What the preview pane shows: the veils drawn live, or the still picture where live drawing cannot be
// set up there (no OpenGL context in the pane, no frame timer, a pane with nothing to draw on).

#include <cstdint>

namespace tobrelle::preview {

enum class PreviewContent { LiveVeils, Still };

// What the attempt to draw the veils in the pane came to.
struct LiveVeilsSetUp {
  bool drawableCreated = false;    // the window whose context draws the veils: the preview's own or a canvas
  std::int32_t drawableWidth = 0;  // its client size, pixels
  std::int32_t drawableHeight = 0;
  bool contextCurrent = false;     // a rendering context current on it, with its pixel format set
  bool engineReady = false;        // the engine's set-up completed (trail image and veils)
  bool frameTimerCreated = false;  // the host has a timer that wakes the veils for their frames
};

PreviewContent ChoosePreviewContent(const LiveVeilsSetUp& setUp);

}  // namespace tobrelle::preview
