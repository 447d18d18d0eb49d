#include "shell/preview/core/preview_content.h"

namespace tobrelle::preview {

PreviewContent ChoosePreviewContent(const LiveVeilsSetUp& setUp) {
  // Without a frame timer the veils would stand still on their first frame: the still looks better.
  const bool live = setUp.drawableCreated && setUp.drawableWidth > 0 && setUp.drawableHeight > 0 &&
                    setUp.contextCurrent && setUp.engineReady && setUp.frameTimerCreated;
  return live ? PreviewContent::LiveVeils : PreviewContent::Still;
}

}  // namespace tobrelle::preview
