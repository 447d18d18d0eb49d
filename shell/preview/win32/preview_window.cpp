#include "shell/preview/win32/preview_window.h"

#include "shell/preview/win32/drawing_probe.h"
#include "shell/toolkit/core/twips.h"
#include "shell/toolkit/win32/message_loop.h"
#include "shell/toolkit/win32/screen.h"

namespace tobrelle::shell {

bool PreviewWindow::ShowIn(HWND host, const common::LookSettings& look) {
  // A number that names no window would leave a stray borderless window and a process with no end.
  if (!IsWindow(host)) return false;
  // Asked of the host before the preview window joins it, on a window of the probe's own: whether the
  // window system shows what is drawn into a child window there once it has an OpenGL pixel format.
  const PreviewDrawable drawable = ChoosePreviewDrawable(ChildWindowShowsDrawing(host));
  RECT hostRect{};
  GetWindowRect(host, &hostRect);
  toolkit::TwipsPerPixel tpp = toolkit::ScreenTwipsPerPixel();
  int widthTwips = toolkit::PixelsToTwips16(hostRect.right - hostRect.left, tpp.x);
  int heightTwips = toolkit::PixelsToTwips16(hostRect.bottom - hostRect.top, tpp.y);

  toolkit::FormStyle style;
  style.className = L"Tobrelle.Preview";
  style.caption = L"Preview Window";
  style.border = toolkit::BorderStyle::None;
  style.controlBox = false;
  style.showInTaskbar = false;
  style.backColour = RGB(0, 0, 0);
  // The rendering context may be made on this window: it keeps one device context for its life.
  style.classStyle = CS_OWNDC;
  if (!Create(style, 0, 0, widthTwips, heightTwips)) return false;

  // A borderless form is a pop-up; a window cannot be both, and a pop-up's "parent" is only its owner.
  // A window that OpenGL draws into clips its children and siblings out of its pixels.
  SetWindowLongA(hwnd(), GWL_STYLE,
                 (GetWindowLongA(hwnd(), GWL_STYLE) & ~WS_POPUP) | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
  SetParent(hwnd(), host);
  MoveTwips(0, 0, widthTwips, heightTwips);

  picture_ = toolkit::Bitmap::FromResource(L"PREVIEW");
  Img_Prev.SetBitmap(picture_.handle());
  Add(Img_Prev);
  Img_Prev.Move(0, 0, toolkit::TwipsToPixels(widthTwips, tpp.x), toolkit::TwipsToPixels(heightTwips, tpp.y));
  // Inside another program's dialog: shown there, but never activated or brought forward.
  ShowWithoutActivating();
  // The veils' frames take the picture's place; where they cannot be drawn, the picture stays in view.
  content_ = live_.Start(hwnd(), drawable, makePlatform_, look);
  return true;
}

int PreviewWindow::RunUntilGone() {
  HANDLE frameTimer = live_.frameTimer();
  if (frameTimer == nullptr) return toolkit::RunMessageLoop();
  return toolkit::RunMessageLoopServing(frameTimer, [this] { live_.OnFrameTimer(); });
}

LRESULT PreviewWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Frames swapped onto the window are not to be wiped black before the next one comes.
  if (message == WM_ERASEBKGND && live_.drawsStraightIntoWindow() && live_.hasFrame()) return 1;
  // Before the first frame the form paints the picture.
  if (message == WM_PAINT && content_ == PreviewContent::LiveVeils && live_.PaintWindow()) return 0;
  // The host took its child with it: the preview, and with it the shell, ends. The rendering goes first,
  // while its canvas still exists (a parent hears of its end before its children).
  if (message == WM_DESTROY) {
    live_.Stop();
    PostQuitMessage(0);
  }
  return Form::HandleMessage(message, wParam, lParam);
}

}  // namespace tobrelle::shell
