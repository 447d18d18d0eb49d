// Checks, inside one process, the font the dialogs' controls get in each language: the face and height a
// control holds (WM_GETFONT) after it was given texts::DialogFontOnThisSystem, against what the system
// says. English: the system's message-box font (SPI_GETNONCLIENTMETRICS, lfMessageFont) at the screen's
// DPI; Japanese: "ＭＳ Ｐゴシック" 9.75 pt.
//
// Prints "LANGUAGE face NAME height H dpi D" per language, one line per failed check and "N passed, M
// failed"; exits 1 on any failure.

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/texts/win32/shell_texts.h"
#include "shell/toolkit/win32/combo_box.h"

using namespace tobrelle;

namespace {

int passed = 0;
int failed = 0;

void Check(bool ok, const char* what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAIL %s\n", what);
  }
}

std::string Utf8(const wchar_t* text) {
  char buffer[256] = "";
  WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr);
  return buffer;
}

void CheckLanguage(HWND parent, texts::TextLanguage language, const char* name) {
  toolkit::ComboBox box;
  Check(box.Create(parent, 0, 0, 60, 20), "the combo box is made");
  Check(box.SetFont(texts::DialogFontOnThisSystem(language)), "the font is made");
  LOGFONTW held{};
  const auto font = reinterpret_cast<HFONT>(SendMessageW(box.hwnd(), WM_GETFONT, 0, 0));
  Check(font != nullptr && GetObjectW(font, sizeof held, &held) == sizeof held, "WM_GETFONT gives the font");

  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  std::printf("%s face %s height %ld dpi %d\n", name, Utf8(held.lfFaceName).c_str(), held.lfHeight, dpi);

  if (language == texts::TextLanguage::Japanese) {
    Check(std::wstring(held.lfFaceName) == L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF", "Japanese: its own face");
    Check(held.lfHeight == -std::lround(9.75 * dpi / 72.0), "Japanese: 9.75 points at the screen's DPI");
    Check(held.lfCharSet == SHIFTJIS_CHARSET, "Japanese: Shift_JIS");
  } else {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    Check(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != 0, "the system's metrics");
    std::printf("%s message font %s height %ld\n", name, Utf8(metrics.lfMessageFont.lfFaceName).c_str(),
                metrics.lfMessageFont.lfHeight);
    Check(std::wstring(held.lfFaceName) == metrics.lfMessageFont.lfFaceName, "English: the message font's face");
    Check(std::labs(held.lfHeight) == std::labs(metrics.lfMessageFont.lfHeight), "English: the message font's height");
    Check(std::wstring(held.lfFaceName) != L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF", "English: not the Japanese face");
  }
}

}  // namespace

int main() {
  HWND parent = CreateWindowExW(0, L"STATIC", L"dialog-font-check", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  Check(parent != nullptr, "a parent window");
  CheckLanguage(parent, texts::TextLanguage::English, "English");
  CheckLanguage(parent, texts::TextLanguage::Japanese, "Japanese");
  DestroyWindow(parent);
  std::printf("%d passed, %d failed\n", passed, failed);
  std::fflush(stdout);
  return failed == 0 ? 0 : 1;
}
