#pragma once
// A windowless label made readable by screen readers as the platform's static text: a window of no size
// that takes neither the focus nor the pointer, whose name is the label's text as it stands now.
//
//   AccessibleLabel reader;
//   reader.Create(panel, fileLabel);                     // after the label has its place

#include "shell/toolkit/win32/container.h"
#include "shell/toolkit/win32/elements.h"

namespace tobrelle::toolkit {

class AccessibleLabel final : public Container, private AccessibleDescriber {
 public:
  bool Create(Container& container, const Label& label);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  AccessibleFacts Describe() override;
  const Label* label_ = nullptr;
};

}  // namespace tobrelle::toolkit
