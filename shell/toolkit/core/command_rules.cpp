#include "shell/toolkit/core/command_rules.h"

#include "shell/toolkit/core/skin_geometry.h"

namespace tobrelle::toolkit {

using toolkit::FontSpec;
using toolkit::PropertyBag;

// Public members ----------------------------------------------------------------------------------------

void CommandRules::Initialize() {
  hoverState_ = HoverState::Idle;
  face_.StartHoverTimer(kHoverIntervalMs);  // a failed start leaves the hover face uncancelled; nothing else
}

uint8_t CommandRules::Visible() {
  if (!face_.BackgroundOpaque()) return 0;
  RefreshFace();
  return 255;
}

void CommandRules::SetVisible(uint8_t value) {
  if (value != 0) {
    face_.SetBackgroundOpaque(true);
    RefreshFace();
  } else {
    face_.SetBackgroundOpaque(false);
  }
  face_.ReportChanged("Visible");
}

uint32_t CommandRules::FontColour() {
  const std::optional<uint32_t> colour = face_.CaptionColour();
  RefreshFace();
  return colour.value_or(0);
}

void CommandRules::SetFontColour(uint32_t colour) {
  if (!face_.SetCaptionColour(colour)) {
    RefreshFace();
    return;  // the stored set still matches: nothing changed
  }
  RefreshFace();
  face_.ReportChanged("FontColour");
}

bool CommandRules::Enabled() {
  FirstRunStep();
  ApplyEnabledFace();
  return enabled_;
}

void CommandRules::SetEnabled(bool enabled) {
  enabled_ = enabled;
  face_.ReportChanged("Enabled");
  ApplyEnabledFace();
}

std::wstring CommandRules::Caption() const { return face_.CaptionText(); }

void CommandRules::SetCaption(const std::wstring& text) {
  face_.SetCaptionText(text);
  face_.ReportChanged("Caption");
}

FontSpec CommandRules::Font() const { return face_.CaptionFont(); }

void CommandRules::SetFont(const FontSpec& font) {
  face_.SetCaptionFont(font);
  face_.ReportChanged("Font");
}

// Events ------------------------------------------------------------------------------------------------

void CommandRules::FocusGained() {
  if (!enabled_) return;
  if (hoverState_ != HoverState::Hover) {
    hoverState_ = HoverState::Focused;
    PaintSkin(Skin::Selected);
  } else {
    hoverState_ = HoverState::FocusedHover;
    PaintSkin(Skin::Pressed);
  }
}

void CommandRules::FocusLost() {
  spaceHeld_ = false;  // the key comes up elsewhere: no click
  if (!enabled_) return;
  if (hoverState_ == HoverState::Idle) return;
  hoverState_ = HoverState::Idle;
  PaintSkin(Skin::Normal);
}

void CommandRules::ButtonDown(int button) {
  if (!enabled_) return;
  if (button != LeftButton) return;
  buttonHeld_ = true;
  PaintSkin(Skin::Pressed);
}

void CommandRules::MouseMove() {
  if (!enabled_) return;
  if (hoverState_ == HoverState::Idle) {
    hoverState_ = HoverState::Hover;
    PaintSkin(Skin::HighLight);
  }
  if (hoverState_ == HoverState::Focused && !buttonHeld_) {
    hoverState_ = HoverState::FocusedHover;
    PaintSkin(Skin::HighLightSelect);
  }
}

void CommandRules::ButtonUp(int button) {
  if (!enabled_) return;
  if (button == LeftButton) {
    buttonHeld_ = false;
    if (hoverState_ == HoverState::Hover) PaintSkin(Skin::Normal);
    if (hoverState_ == HoverState::FocusedHover) PaintSkin(Skin::HighLightSelect);
  }
  // Where the pointer is does not matter: only a focused button whose pointer the timer saw leave
  // cancels the click.
  if (hoverState_ != HoverState::Focused && enabled_) face_.RaiseClick();
}

void CommandRules::HoverTick() {
  const std::optional<bool> over = face_.PointerOverOwnWindow();
  if (!over) return;  // the pointer query failed: this tick is skipped
  if (!*over) PointerLeave();
}

void CommandRules::SizeChanged() { ApplyEnabledFace(); }

void CommandRules::SpaceDown() {
  if (!enabled_ || spaceHeld_ || buttonHeld_) return;  // a repeat, or the mouse is pressing it already
  spaceHeld_ = true;
  PaintSkin(Skin::Pressed);
}

void CommandRules::SpaceUp() {
  if (!spaceHeld_) return;
  spaceHeld_ = false;
  if (!enabled_) return;  // disabled while the key was down: the disabled face stays, no click
  // Back to the face the focus and the pointer give it.
  PaintSkin(hoverState_ == HoverState::FocusedHover ? Skin::HighLightSelect
            : hoverState_ == HoverState::Focused    ? Skin::Selected
                                             : Skin::Normal);
  face_.RaiseClick();
}

void CommandRules::Press() {
  if (enabled_) face_.RaiseClick();
}

// Private operations ------------------------------------------------------------------------------------

void CommandRules::PaintSkin(Skin skin) {
  gradientReversed_ = NextGradientReversed(hoverState_, gradientReversed_);
  face_.PaintFace(skin, gradientReversed_);  // a paint that fails leaves the old face; nothing is reported
}

void CommandRules::PointerLeave() {
  if (!enabled_) return;
  if (hoverState_ == HoverState::Hover) {
    hoverState_ = HoverState::Idle;
    PaintSkin(Skin::Normal);
  } else if (hoverState_ == HoverState::FocusedHover) {
    hoverState_ = HoverState::Focused;
    PaintSkin(Skin::Selected);
  }
}

void CommandRules::ApplyEnabledFace() {
  if (!enabled_) {
    PaintSkin(Skin::Disable);
    face_.SetCaptionEnabled(false);
  } else {
    PaintSkin(Skin::Normal);
    face_.SetCaptionEnabled(true);
  }
}

void CommandRules::RefreshFace() {
  if (!enabled_) return;
  // Any step that fails turns the caption black and the refresh goes on.
  const auto blackOnFailure = [this](bool ok) {
    if (!ok) face_.SetCaptionColour(0);
  };
  blackOnFailure(face_.SetCaptionEnabled(true));
  if (firstRun_ == 0) blackOnFailure(face_.SetCaptionColour(0));
  PaintSkin(Skin::Normal);
}

void CommandRules::FirstRunStep() {
  if (firstRun_ != 0) return;
  RefreshFace();
  firstRun_ = 1;
  enabled_ = true;
}

// Persisted set -----------------------------------------------------------------------------------------

void CommandRules::ReadProperties(const PropertyBag& bag, const FontSpec& containerFont) {
  if (auto v = bag.ReadBool("Enabled", true)) enabled_ = *v;
  if (auto v = bag.ReadString("Caption", kCaptionReadDefault)) face_.SetCaptionText(*v);
  if (auto v = bag.ReadFont("Font", containerFont)) face_.SetCaptionFont(*v);
  if (auto v = bag.ReadInt("FirstRun", 1, 0, 255)) firstRun_ = static_cast<uint8_t>(*v);
  if (auto v = bag.ReadInt("FontColour", 0)) face_.SetCaptionColour(static_cast<uint32_t>(*v));
  // The background style knows only opaque (1) and transparent (0).
  if (auto v = bag.ReadInt("Visible", 1, 0, 1)) face_.SetBackgroundOpaque(*v == 1);
  RefreshFace();
}

void CommandRules::WriteProperties(PropertyBag& bag, const FontSpec& containerFont) {
  bag.Write("Enabled", enabled_, true);
  bag.Write("Caption", face_.CaptionText(), std::wstring(kCaptionWriteDefault));
  bag.Write("FirstRun", int32_t{firstRun_}, int32_t{1});
  bag.Write("Font", face_.CaptionFont(), containerFont);
  if (auto colour = face_.CaptionColour()) bag.Write("FontColour", static_cast<int32_t>(*colour), int32_t{0});
  bag.Write("Visible", int32_t{face_.BackgroundOpaque() ? 1 : 0}, int32_t{1});
  RefreshFace();
}

}  // namespace tobrelle::toolkit
