#include "shell/preview/core/preview_drawing.h"

namespace tobrelle::preview {

PreviewDrawable ChoosePreviewDrawable(bool childWindowShowsDrawing) {
  return childWindowShowsDrawing ? PreviewDrawable::PreviewWindow : PreviewDrawable::HiddenCanvas;
}

PreviewDrawing ChoosePreviewDrawing(PreviewDrawable drawable, bool framebufferObjects) {
  if (framebufferObjects) return PreviewDrawing::FramebufferCopiedIntoWindow;
  // A canvas is never on screen: only what is read back from it can be shown.
  return drawable == PreviewDrawable::PreviewWindow ? PreviewDrawing::StraightIntoWindow
                                                    : PreviewDrawing::CanvasBackBufferCopied;
}

}  // namespace tobrelle::preview
