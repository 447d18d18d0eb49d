#include "shell/toolkit/core/choice_marks.h"

#include <gtest/gtest.h>

namespace tobrelle::toolkit {
namespace {

TEST(ChoiceMarks, TheCheckedChoiceIsTheTabStopAndWhileNoneIsTheFirst) {
  constexpr ChoiceMarks kOff{false, false};
  constexpr ChoiceMarks kFirst{false, true};  // no choice checked: Tab still enters the group
  constexpr ChoiceMarks kOn{true, true};
  struct Case {
    std::vector<int> values;  // in the group's order (the dialog's: CD 1, none 0, file 2)
    int checked;
    std::vector<ChoiceMarks> marks;
  } const cases[] = {
      {{1, 0, 2}, 1, {kOn, kOff, kOff}},
      {{1, 0, 2}, 0, {kOff, kOn, kOff}},
      {{1, 0, 2}, 2, {kOff, kOff, kOn}},
      {{1, 0, 2}, 7, {kFirst, kOff, kOff}},   // a Source outside the choices
      {{1, 0, 2}, -1, {kFirst, kOff, kOff}},  // before anything is checked
      {{5}, 5, {kOn}},
      {{5}, 4, {kFirst}},
      {{3, 3}, 3, {kOn, kOn}},  // two choices of one value are checked together
      {{}, 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ChoiceMarksFor(c.values, c.checked), c.marks) << (&c - cases);
}

}  // namespace
}  // namespace tobrelle::toolkit
