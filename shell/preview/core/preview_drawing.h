#pragma once
// How the preview's frames reach the pane, from what the platform offers there. The frames are best
// drawn into a framebuffer object in a context of the preview window's own and put into the window
// through GDI: an object's pixels belong to the context, so reading them back is defined whether or not
// the window is on screen, composed or covered. Without framebuffer objects (Microsoft's GDI OpenGL 1.1)
// the frames go straight into the preview window's own buffers, as Windows savers draw their previews.
// A window system that shows nothing drawn into a child window that has an OpenGL pixel format (Wine 8,
// neither the context's frames nor GDI's) gets the context on a hidden canvas instead, its frames read
// back and put into the preview window, which keeps no pixel format and so shows what GDI puts there.

namespace tobrelle::preview {

// The window whose device context the rendering context is made on.
enum class PreviewDrawable { PreviewWindow, HiddenCanvas };

// Where each frame is drawn and how it reaches the preview window.
enum class PreviewDrawing {
  FramebufferCopiedIntoWindow,  // a framebuffer object, read back and put into the window through GDI
  StraightIntoWindow,           // the preview window's own back buffer, swapped onto the window
  CanvasBackBufferCopied,       // the hidden canvas's back buffer, read back and put into the window
};

// `childWindowShowsDrawing`: what GDI draws into a child window of the pane that has an OpenGL pixel
// format reads back from a device context of that window (a window that shows nothing gives nothing).
PreviewDrawable ChoosePreviewDrawable(bool childWindowShowsDrawing);

// `framebufferObjects`: the context has the entry points of framebuffer objects, core or
// GL_EXT_framebuffer_object, and an object of the pane's size is complete.
PreviewDrawing ChoosePreviewDrawing(PreviewDrawable drawable, bool framebufferObjects);

}  // namespace tobrelle::preview
