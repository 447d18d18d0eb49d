#pragma once
// The skinned push button's behaviour, free of any window system: which face it shows as the pointer,
// the focus and the mouse buttons change, when it raises Click, its public members and its persisted
// property set. The window that hosts it only translates its messages into these calls.

#include <cstdint>
#include <string>

#include "shell/toolkit/core/command_face.h"
#include "shell/toolkit/core/font_spec.h"
#include "shell/toolkit/core/hover_state.h"
#include "shell/toolkit/core/property_bag.h"

namespace tobrelle::toolkit {

enum MouseButton : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

inline constexpr unsigned kHoverIntervalMs = 100;

// Caption defaults of the stored set: the two sides differ, so a caption of exactly "Command" is not
// stored and reads back as "Command1".
inline constexpr const wchar_t* kCaptionWriteDefault = L"Command";
inline constexpr const wchar_t* kCaptionReadDefault = L"Command1";

class CommandRules {
 public:
  explicit CommandRules(CommandFace& face) : face_(face) {}

  // Public members, as the container uses them.
  void Initialize();
  uint8_t Visible();
  void SetVisible(uint8_t value);
  uint32_t FontColour();
  void SetFontColour(uint32_t colour);
  bool Enabled();
  void SetEnabled(bool enabled);
  std::wstring Caption() const;
  void SetCaption(const std::wstring& text);
  toolkit::FontSpec Font() const;
  void SetFont(const toolkit::FontSpec& font);

  // Events of the control's window (and of its caption, which forwards its own).
  void FocusGained();
  void FocusLost();
  void ButtonDown(int button);
  void MouseMove();
  void ButtonUp(int button);
  void HoverTick();
  void SizeChanged();

  // The keyboard and screen readers. Space on the focused button shows it pressed while the key is down
  // and raises Click when it comes up (a key repeat is no new press; losing the focus meanwhile cancels
  // it); Press raises Click at once (Enter, its access key, a screen reader's default action). A disabled
  // button does nothing, as with the mouse. The mouse's faces and state are left as they are.
  void SpaceDown();
  void SpaceUp();
  void Press();

  // The persisted set, in the order the container's stored layout is read and written.
  void ReadProperties(const toolkit::PropertyBag& bag, const toolkit::FontSpec& containerFont);
  void WriteProperties(toolkit::PropertyBag& bag, const toolkit::FontSpec& containerFont);

  // State as it is, without the side effects of the public members.
  HoverState hoverState() const { return hoverState_; }
  bool enabledFlag() const { return enabled_; }
  bool buttonHeld() const { return buttonHeld_; }
  bool spaceHeld() const { return spaceHeld_; }
  bool gradientReversed() const { return gradientReversed_; }
  uint8_t firstRun() const { return firstRun_; }

 private:
  void PaintSkin(Skin skin);
  void PointerLeave();
  void ApplyEnabledFace();
  void RefreshFace();
  void FirstRunStep();

  CommandFace& face_;
  HoverState hoverState_ = HoverState::NotStarted;
  bool enabled_ = false;
  bool buttonHeld_ = false;
  bool spaceHeld_ = false;
  bool gradientReversed_ = false;
  uint8_t firstRun_ = 0;
};

}  // namespace tobrelle::toolkit
