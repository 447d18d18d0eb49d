/*
 * Compares each value with the checked one, after a first search for any match.
 */
#include "shell/toolkit/core/choice_marks.h"

#include <algorithm>

namespace tobrelle::toolkit {

std::vector<ChoiceMarks> ChoiceMarksFor(const std::vector<int>& values, int checked) {
  const bool any = std::find(values.begin(), values.end(), checked) != values.end();
  std::vector<ChoiceMarks> marks;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const bool isChecked = values[i] == checked;
    // Values {0, 1, 2} with 5 checked leave the tab stop on 0.
    marks.push_back({isChecked, isChecked || (!any && i == 0)});
  }
  return marks;
}

}  // namespace tobrelle::toolkit
