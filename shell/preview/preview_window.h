#pragma once
// Tesvarin_R: the still picture of the saver inside the Display Properties dialog's preview pane. The
// window becomes a child of the host window whose handle came with the switch, so it goes when the
// host goes; and when it goes, the shell has nothing left to do.

#include <windows.h>

#include "elements.h"
#include "form.h"

namespace tobrelle::shell {

class PreviewWindow final : public toolkit::Form {
 public:
  // False when there is no host to show the picture in.
  bool ShowIn(HWND host);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  toolkit::Bitmap picture_;
  toolkit::Picture Img_Prev;
};

}  // namespace tobrelle::shell
