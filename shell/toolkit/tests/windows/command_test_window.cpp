// A window holding the settings dialog's four buttons at their places, for driving them as a person would.
// It shows itself modally and, every 50 ms, writes what each button shows into the report file given as
// its argument, one line per button:
//   name clicks hover skin reversed focus left top right bottom      (the rectangle in screen pixels)
// The message WM_APP + 1 (wParam: button index 0..3, lParam: 0 or 1) writes that button's Enabled.

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "shell/toolkit/core/hover_state.h"
#include "shell/toolkit/win32/command.h"
#include "shell/toolkit/win32/form.h"

using namespace tobrelle;

namespace {

constexpr UINT kSetEnabledMessage = WM_APP + 1;

struct Slot {
  const char* name;
  const wchar_t* caption;
  bool inPanel;
  int x, y, w, h;
  toolkit::Command button;
  int clicks = 0;
};

class TestForm : public toolkit::Form {
 public:
  explicit TestForm(std::wstring reportPath) : reportPath_(std::move(reportPath)) {}

  bool Build() {
    toolkit::FormStyle style;
    style.className = L"Tobrelle.CommandTest";
    style.caption = L"Tobrelle Command Test";
    if (!Create(style, 1500, 1500, 7185, 3780)) return false;
    if (!panel_.Create(hwnd(), 12, 16, 453, 169, RGB(224, 224, 224))) return false;
    for (Slot& s : slots_) {
      toolkit::PropertyBag stored;
      stored.Set("caption", std::wstring(s.caption));
      stored.Set("font", toolkit::DialogFont());
      HWND parent = s.inPanel ? panel_.hwnd() : hwnd();
      if (!s.button.Create(parent, s.x, s.y, s.w, s.h, stored, toolkit::DialogFont())) return false;
      s.button.onClick = [&s] { ++s.clicks; };
    }
    for (Slot& s : slots_) s.button.Initialize();
    slots_[0].button.SetEnabled(false);  // as the dialog starts with no music file chosen
    // The focus starts on the disabled "...", which shows nothing of it: every other button starts Idle.
    SetInitialFocus(slots_[0].button.hwnd());
    return true;
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kSetEnabledMessage && wParam < 4) {
      slots_[wParam].button.SetEnabled(lParam != 0);
      return 0;
    }
    return Form::HandleMessage(message, wParam, lParam);
  }

 private:
  void WriteReport() {
    std::string text;
    HWND focus = GetFocus();
    for (Slot& s : slots_) {
      RECT r{};
      GetWindowRect(s.button.hwnd(), &r);
      const auto skin = s.button.lastSkin();
      char line[256];
      std::snprintf(line, sizeof line, "%s %d %d %s %d %d %ld %ld %ld %ld\n", s.name, s.clicks,
                    static_cast<int>(s.button.hoverState()),
                    skin ? std::string(toolkit::SkinName(*skin)).c_str() : "none",
                    s.button.gradientReversed() ? 1 : 0, focus == s.button.hwnd() ? 1 : 0, r.left, r.top, r.right,
                    r.bottom);
      text += line;
    }
    if (text == lastReport_) return;
    const std::wstring temporary = reportPath_ + L".tmp";
    if (FILE* f = _wfopen(temporary.c_str(), L"wb")) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
      if (MoveFileExW(temporary.c_str(), reportPath_.c_str(), MOVEFILE_REPLACE_EXISTING)) lastReport_ = text;
    }
  }

  std::wstring reportPath_;
  std::string lastReport_;
  toolkit::Panel panel_;
  Slot slots_[4] = {
      {"Cmd_BGM", L"...", true, 36, 116, 29, 21, {}},
      {"Cmd_Etc", L"\u305D\u306E\u4ED6\u306E\u4F5C\u54C1", false, 192, 200, 125, 25, {}},  // "その他の作品"
      {"Cmd_Set", L"\u8A2D\u5B9A", false, 320, 200, 73, 25, {}},                            // "設定"
      {"Cmd_Can", L"\uFF77\uFF6C\uFF9D\uFF7E\uFF99", false, 396, 200, 69, 25, {}},          // "ｷｬﾝｾﾙ"
  };
  toolkit::WindowTimer reporter_{*this, 50, true, [this] { WriteReport(); }};
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: command-test-window REPORT-FILE\n");
    return 2;
  }
  auto form = std::make_unique<TestForm>(argv[1]);
  if (!form->Build()) {
    std::fprintf(stderr, "could not build the test window\n");
    return 1;
  }
  form->ShowModal();
  return 0;
}
