#include "shell/toolkit/win32/message_box.h"

namespace tobrelle::toolkit {

int ShowMessageBox(HWND owner, std::wstring_view text, std::wstring_view caption, UINT type) {
  const std::wstring t(text), c(caption);
  return MessageBoxW(owner, t.c_str(), c.c_str(), type);
}

namespace {

// The length is passed explicitly, so the bytes need no terminating null and none is counted in n.
// A two-byte kanji in code page 932 comes out as one wchar_t, which is why n is asked for and not
// taken from bytes.size().
std::wstring WideFrom(UINT codePage, std::string_view bytes) {
  if (bytes.empty()) return {};
  const int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return out;
}

std::string BytesFrom(UINT codePage, std::wstring_view text) {
  if (text.empty()) return {};
  const int n =
      WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace

std::wstring WideFromCp932(std::string_view bytes) { return WideFrom(932, bytes); }

std::string Cp932FromWide(std::wstring_view text) { return BytesFrom(932, text); }

std::wstring WideFromAnsi(std::string_view bytes) { return WideFrom(CP_ACP, bytes); }

}  // namespace tobrelle::toolkit
