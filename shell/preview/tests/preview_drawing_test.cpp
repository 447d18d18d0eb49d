/*
 * Runs the preview's two choices in sequence: whether a child window shows drawing picks the
 * drawable, and that drawable, with or without framebuffer objects, picks the way the frames
 * travel. The rows cover all four combinations of the two flags.
 */
#include "shell/preview/core/preview_drawing.h"

#include <gtest/gtest.h>

namespace tobrelle::preview {
namespace {

TEST(PreviewDrawingTest, WhatThePlatformOffersDecidesHowTheFramesAreDrawn) {
  struct Case {
    const char* what;
    bool childWindowShowsDrawing;
    bool framebufferObjects;
    PreviewDrawable drawable;
    PreviewDrawing drawing;
  };
  const Case cases[] = {
      {"a graphics driver's OpenGL", true, true, PreviewDrawable::PreviewWindow,
       PreviewDrawing::FramebufferCopiedIntoWindow},
      {"GDI's OpenGL 1.1: Remote Desktop, no driver", true, false, PreviewDrawable::PreviewWindow,
       PreviewDrawing::StraightIntoWindow},
      {"Wine 8 over Mesa: a child window shows nothing", false, true, PreviewDrawable::HiddenCanvas,
       PreviewDrawing::FramebufferCopiedIntoWindow},
      {"a child window shows nothing and no framebuffer objects", false, false, PreviewDrawable::HiddenCanvas,
       PreviewDrawing::CanvasBackBufferCopied},
  };
  for (const Case& c : cases) {
    const PreviewDrawable drawable = ChoosePreviewDrawable(c.childWindowShowsDrawing);
    EXPECT_EQ(drawable, c.drawable) << c.what;
    // Takes the drawable just chosen, not the expected one, so the two choices are tested as a
    // chain: false and false give the hidden canvas first, then its back buffer.
    EXPECT_EQ(ChoosePreviewDrawing(drawable, c.framebufferObjects), c.drawing) << c.what;
  }
}

}  // namespace
}  // namespace tobrelle::preview
