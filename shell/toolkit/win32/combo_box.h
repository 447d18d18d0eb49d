#pragma once
// The platform's own combo box: an editable text field with a drop-down list. Screen readers read it as
// the platform's combo box, named by the label that its container draws beside it (SetAccessibleName):
// the platform would look for a label window before it, and the shell's labels have no windows. The text
// field inside it, which takes the focus, reads by the same name.

#include <windows.h>

#include <string>

#include "shell/toolkit/win32/font.h"
#include "shell/toolkit/win32/accessible.h"

namespace tobrelle::toolkit {

class ComboBox : private AccessibleDescriber {
 public:
  ComboBox() = default;
  ~ComboBox();
  ComboBox(const ComboBox&) = delete;
  ComboBox& operator=(const ComboBox&) = delete;

  // Pixels in the parent's client area; listHeight is how far the list drops down below the field.
  bool Create(HWND parent, int x, int y, int width, int height, int listHeight = 200);
  HWND hwnd() const { return hwnd_; }

  // At the DPI of the window it stands in; 0: the system's.
  bool SetFont(const FontSpec& spec, int dpi = 0);
  // Pixels in the parent's client area, as Create takes them.
  void Move(int x, int y, int width, int height, int listHeight = 200);
  void SetText(const std::wstring& text);
  std::wstring Text() const;
  void AddItem(const std::wstring& item);
  int ItemCount() const;
  std::wstring Item(int index) const;
  void SetEnabled(bool enabled);
  bool Enabled() const;
  void SetAccessibleName(const std::wstring& name);

 private:
  AccessibleFacts Describe() override;

  // The text field's own object: an editable text named as the box is, its value the text.
  class FieldDescriber final : public AccessibleDescriber {
   public:
    explicit FieldDescriber(const ComboBox& box) : box_(box) {}
    AccessibleFacts Describe() override;

   private:
    const ComboBox& box_;
  };

  FieldDescriber field_{*this};
  HWND hwnd_ = nullptr;
  Font font_;
  std::wstring accessibleName_;
};

}  // namespace tobrelle::toolkit
