#pragma once
// Radio choices that their container draws itself, as windowless marks and labels clicked with the mouse,
// made usable from the keyboard and readable by screen readers the way the platform's radio buttons are.
// Each choice gets a window of no size of its own, which speaks the dialog manager's language for an
// automatic radio button (WM_GETDLGCODE, BM_GETCHECK, BM_CLICK, the BS_AUTORADIOBUTTON style), so that
// IsDialogMessage moves through the group with the arrow keys and presses a choice by its access key. The
// windows take no pointer events and draw nothing. To the mouse a choice is its whole row, from its mark's
// left edge to its label's right edge, the gap between them included: a press of any mouse button there
// chooses it.
// Only the checked choice (or the first, while none is) is a tab stop, so Tab enters the group there; the
// focused choice shows a focus rectangle around its label once the keyboard has been used.
//
//   ChoiceGroup group;
//   group.Create(panel, {{1, &cdMark, &cdLabel}, {0, &noneMark, &noneLabel}});   // reading order
//   group.onChoose = [&](int value) { /* the same as a press on that mark */ };
//   group.SetChecked(current);                                             // after every choice

#include <functional>
#include <memory>
#include <vector>

#include "shell/toolkit/win32/container.h"
#include "shell/toolkit/win32/elements.h"

namespace tobrelle::toolkit {

struct ChoiceSpec {
  int value;             // what choosing it means to the container; told to onChoose
  const Element* mark;   // drawn by the container
  const Label* label;    // its text names the choice; "&" marks its access key
};

class ChoiceButton;

// A choice's row to the pointer: draws nothing, and meets the pointer over its mark, its label and what
// lies between them, wherever they stand now.
class ChoiceRow final : public Element {
 public:
  ChoiceRow(const Element& mark, const Label& label) : mark_(mark), label_(label) {}
  void Draw(HDC) const override {}
  RECT pointerArea() const override;

 private:
  const Element& mark_;
  const Label& label_;
};

class ChoiceGroup {
 public:
  ChoiceGroup();
  ~ChoiceGroup();
  ChoiceGroup(const ChoiceGroup&) = delete;
  ChoiceGroup& operator=(const ChoiceGroup&) = delete;

  // The choices' windows are made in container, in this order (the group's order for Tab and the arrow
  // keys); make them before the controls that come after them in reading order.
  bool Create(Container& container, const std::vector<ChoiceSpec>& choices);
  // The choice of this value shows as checked; any other value checks none.
  void SetChecked(int value);
  int checked() const { return checked_; }
  // The window that holds the keyboard focus for the choice of this value (null if there is none).
  HWND WindowOf(int value) const;
  // The window Tab enters the group by.
  HWND TabStop() const;

  // A choice chosen with the mouse, from the keyboard or by a screen reader.
  std::function<void(int value)> onChoose;

 private:
  friend class ChoiceButton;
  void Choose(int value);
  void ShowFocus(const ChoiceButton* focused);

  Container* container_ = nullptr;
  std::vector<std::unique_ptr<ChoiceButton>> buttons_;
  std::vector<std::unique_ptr<ChoiceRow>> rows_;
  FocusFrame focusFrame_;
  int checked_ = -1;
};

}  // namespace tobrelle::toolkit
