#pragma once
// Which of a group of radio choices are tab stops, as the platform's dialogs keep them: the checked one,
// so that Tab enters the group there; while none is checked (no choice has that value), the first. The
// arrow keys reach the others.

#include <vector>

namespace tobrelle::toolkit {

struct ChoiceMarks {
  bool checked = false;
  bool tabStop = false;
  friend bool operator==(const ChoiceMarks&, const ChoiceMarks&) = default;
};

// For each choice's value, in the group's order, when the choice of `checked` is checked.
std::vector<ChoiceMarks> ChoiceMarksFor(const std::vector<int>& values, int checked);

}  // namespace tobrelle::toolkit
