/*
 * Finds a caption's access key and strips its marks, both by a scan from the left that takes "&&"
 * as a pair.
 */
#include "shell/toolkit/core/access_key.h"

#include <cwctype>

namespace tobrelle::toolkit {

wchar_t AccessKeyOf(const std::wstring& text) {
  // The bound keeps text[i + 1] in range; size() - 1 would wrap on empty text.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != L'&') continue;
    if (text[i + 1] == L'&') {
      ++i;  // a plain "&"
      continue;
    }
    return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(text[i + 1])));
  }
  return 0;
}

std::wstring WithoutAccessMarks(const std::wstring& text) {
  std::wstring read;
  read.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&') {
      if (i + 1 == text.size()) break;  // a mark with nothing after it draws nothing
      // The character after a mark is copied whatever it is, so "A&&B" gives "A&B".
      ++i;
    }
    read += text[i];
  }
  return read;
}

std::wstring AccessKeyShortcut(const std::wstring& text) {
  const wchar_t key = AccessKeyOf(text);
  if (key == 0) return {};
  return std::wstring(L"Alt+") + key;
}

}  // namespace tobrelle::toolkit
