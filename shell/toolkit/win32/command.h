#pragma once
// The shell's skinned push button `Command` (window class "Tesvarin.Command"): a child window that paints
// its face from six skins, shows a centred caption, follows the pointer with a 100 ms timer and raises
// Click. Its behaviour lives in CommandRules; this window only translates messages and paints.
//
// As the platform's push buttons, it shows which button Enter presses (BM_SETSTYLE with BS_DEFPUSHBUTTON,
// which the form sends to its default button and to a push button that takes the focus) by a second, darker
// ring inside its skin's outline (and answers WM_GETDLGCODE as the default push button meanwhile), and the
// keyboard focus by the platform's dotted focus rectangle inside the face, while the window's focus cues
// are shown.
//
//   Command ok;
//   toolkit::PropertyBag stored;                      // the container's layout for this button
//   stored.Set("caption", std::wstring(L"設定"));
//   stored.Set("font", toolkit::DialogFont());
//   ok.Create(form.hwnd(), 320, 200, 73, 25, stored, toolkit::DialogFont());
//   ok.onClick = [&] { ... };
//   ok.Initialize();                                  // once the container has loaded

#include <array>
#include <functional>
#include <optional>

#include "common/program_names.h"
#include "shell/toolkit/core/command_face.h"
#include "shell/toolkit/core/command_rules.h"
#include "shell/toolkit/core/property_bag.h"
#include "shell/toolkit/win32/container.h"
#include "shell/toolkit/win32/elements.h"
#include "shell/toolkit/win32/user_control.h"

namespace tobrelle::toolkit {

inline constexpr wchar_t kCommandClassName[] = TOBRELLE_WIDE(TOBRELLE_COMMAND_CLASS);
inline constexpr int kCaptionHeightTwips = 195;

// To the keyboard it is a push button of the dialog manager's kind (Space presses it, Enter presses it while it
// has the focus, BM_CLICK presses it, its caption's "&" marks its access key; a disabled button is no tab
// stop), and screen readers read it as the platform's push button named by its caption.
class Command : public toolkit::UserControl, private CommandFace, private toolkit::AccessibleDescriber {
 public:
  Command();

  // Creates the button in parent (pixels of the parent's client area), reads its stored set in order and
  // then gives it its size.
  // `dpi`: the DPI of the form it stands in (0: the system's), which its caption's font and height follow.
  bool Create(HWND parent, int x, int y, int width, int height, const toolkit::PropertyBag& stored,
              const toolkit::FontSpec& containerFont, int dpi = 0);
  // The form's DPI has changed: the caption's font and height follow; the caller then moves the button.
  void SetDpi(int dpi);

  // Public members.
  void Initialize() { rules_.Initialize(); }
  uint8_t Visible() { return rules_.Visible(); }
  void SetVisible(uint8_t value) { rules_.SetVisible(value); }
  uint32_t FontColour() { return rules_.FontColour(); }
  void SetFontColour(uint32_t colour) { rules_.SetFontColour(colour); }
  bool Enabled() {
    const bool enabled = rules_.Enabled();
    FollowEnabledWithTabStop();
    return enabled;
  }
  void SetEnabled(bool enabled) {
    rules_.SetEnabled(enabled);
    FollowEnabledWithTabStop();
  }
  std::wstring Caption() const { return rules_.Caption(); }
  void SetCaption(const std::wstring& text) { rules_.SetCaption(text); }
  toolkit::FontSpec Font() const { return rules_.Font(); }
  void SetFont(const toolkit::FontSpec& font) { rules_.SetFont(font); }
  // What a screen reader calls the button where its caption does not say what it does ("..."); empty: the
  // caption.
  void SetAccessibleName(std::wstring name) { accessibleName_ = std::move(name); }
  void WriteProperties(toolkit::PropertyBag& bag, const toolkit::FontSpec& containerFont) {
    rules_.WriteProperties(bag, containerFont);
  }

  // Event Click.
  std::function<void()> onClick;

  // What the button shows, for tests and diagnostics.
  HoverState hoverState() const { return rules_.hoverState(); }
  std::optional<Skin> lastSkin() const { return lastSkin_; }
  bool gradientReversed() const { return rules_.gradientReversed(); }
  RECT captionRect() const { return caption_.bounds(); }
  double captionTopTwips() const { return captionTopTwips_; }
  bool captionEnabled() const { return caption_.enabled(); }
  // Whether it shows itself as the button Enter presses, and the focus frame.
  bool showsDefault() const { return showsDefault_; }
  bool showsFocus() const { return focusFrame_.visible(); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnMouse(const toolkit::MouseEvent& event) override;
  void OnFocus(bool gained) override;
  void OnResize() override;

 private:
  // CommandFace
  bool PaintFace(Skin skin, bool gradientReversed) override;
  bool SetCaptionEnabled(bool enabled) override;
  bool SetCaptionColour(uint32_t colour) override;
  std::optional<uint32_t> CaptionColour() const override;
  std::wstring CaptionText() const override;
  bool SetCaptionText(const std::wstring& text) override;
  toolkit::FontSpec CaptionFont() const override;
  bool SetCaptionFont(const toolkit::FontSpec& font) override;
  bool SetBackgroundOpaque(bool opaque) override;
  bool BackgroundOpaque() const override;
  bool StartHoverTimer(unsigned intervalMs) override;
  std::optional<bool> PointerOverOwnWindow() override;
  void ReportChanged(std::string_view property) override;
  void RaiseClick() override;

  // AccessibleDescriber
  toolkit::AccessibleFacts Describe() override;
  bool DoDefaultAction() override;

  void FollowEnabledWithTabStop();
  void TakeDpi(int dpi);
  void PaintDefaultRing(HDC skin);
  void PlaceFocusFrame(bool focused);

  CommandRules rules_{*this};
  std::array<toolkit::Bitmap, 6> skins_;
  toolkit::Label caption_;
  toolkit::WindowTimer hoverTimer_;
  toolkit::FocusFrame focusFrame_;
  toolkit::TwipsPerPixel tpp_;
  int dpi_ = 96;
  bool showsDefault_ = false;
  bool hasFocus_ = false;
  double captionTopTwips_ = 0;
  std::optional<Skin> lastSkin_;
  std::wstring accessibleName_;
  bool created_ = false;
};

// Resource name of a skin picture ("COMMAND_NORMAL" ...), as command_skins.rc ships them.
const wchar_t* SkinResourceName(Skin skin);

}  // namespace tobrelle::toolkit
