#pragma once
// A windowless label made readable by screen readers as the platform's static text: a window of no size
// that takes neither the focus nor the pointer, whose name is the label's text as it stands now.
//
// A label that names the control after it can also carry that control's access key, as a static text
// does in the platform's dialogs: Alt and the label's marked letter move the focus to the next control
// that takes it. Its window is then created just before that control's, so that the dialog manager finds
// the control next.
//
//   AccessibleLabel reader;
//   reader.Create(panel, fileLabel);                     // after the label has its place
//   nameReader.Create(panel, nameLabel, LabelAccessKey::LeadsToNextControl);

#include "shell/toolkit/win32/container.h"
#include "shell/toolkit/win32/elements.h"

namespace tobrelle::toolkit {

enum class LabelAccessKey { None, LeadsToNextControl };

class AccessibleLabel final : public Container, private AccessibleDescriber {
 public:
  bool Create(Container& container, const Label& label, LabelAccessKey key = LabelAccessKey::None);
  // What it reads while the label shows nothing ("No file chosen"), where silence would say nothing.
  void SetEmptyName(std::wstring name) { emptyName_ = std::move(name); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  AccessibleFacts Describe() override;
  const Label* label_ = nullptr;
  LabelAccessKey key_ = LabelAccessKey::None;
  std::wstring emptyName_;
};

}  // namespace tobrelle::toolkit
