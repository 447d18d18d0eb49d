#include "shell/toolkit/core/access_key.h"

#include <gtest/gtest.h>

namespace tobrelle::toolkit {
namespace {

TEST(AccessKey, IsTheLetterAfterTheFirstSingleMark) {
  struct Case {
    const wchar_t* text;
    wchar_t key;
    const wchar_t* name;
    const wchar_t* shortcut;
  } const cases[] = {
      {L"&Other works", L'O', L"Other works", L"Alt+O"},
      {L"&no music", L'N', L"no music", L"Alt+N"},  // the keyboard's letter is the capital
      {L"無し(&N)", L'N', L"無し(N)", L"Alt+N"},    // the Japanese way: the letter in brackets after the text
      {L"Tom && Jerry", 0, L"Tom & Jerry", L""},    // "&&" is a plain "&", no key
      {L"R&&&D", L'D', L"R&D", L"Alt+D"},
      {L"...", 0, L"...", L""},
      {L"end&", 0, L"end", L""},                    // a mark with nothing after it: no key, nothing drawn
      {L"", 0, L"", L""},
      {L"C:\\a&b\\tune.mp3", L'B', L"C:\\ab\\tune.mp3", L"Alt+B"},  // why a path's label takes no marks
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(AccessKeyOf(cases[i].text), cases[i].key) << i;
    EXPECT_EQ(WithoutAccessMarks(cases[i].text), cases[i].name) << i;
    EXPECT_EQ(AccessKeyShortcut(cases[i].text), cases[i].shortcut) << i;
  }
}

}  // namespace
}  // namespace tobrelle::toolkit
