#pragma once
// What the button's rules ask of the window that shows the button. Every call may fail (false, or no
// value); the rules then skip that step and go on, as the button never reports a failure.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/toolkit/core/font_spec.h"
#include "shell/toolkit/core/hover_state.h"

namespace tobrelle::toolkit {

class CommandFace {
 public:
  virtual ~CommandFace() = default;

  // Recomposes the face with this skin and gradient direction and lays out the caption.
  virtual bool PaintFace(Skin skin, bool gradientReversed) = 0;

  virtual bool SetCaptionEnabled(bool enabled) = 0;
  virtual bool SetCaptionColour(uint32_t colour) = 0;  // 0x00BBGGRR
  virtual std::optional<uint32_t> CaptionColour() const = 0;
  virtual std::wstring CaptionText() const = 0;
  virtual bool SetCaptionText(const std::wstring& text) = 0;
  virtual toolkit::FontSpec CaptionFont() const = 0;
  virtual bool SetCaptionFont(const toolkit::FontSpec& font) = 0;

  // Opaque shows the painted face; transparent shows only the caption over the container.
  virtual bool SetBackgroundOpaque(bool opaque) = 0;
  virtual bool BackgroundOpaque() const = 0;

  virtual bool StartHoverTimer(unsigned intervalMs) = 0;
  // Whether the window under the pointer is the button's own; no value when the pointer query fails.
  virtual std::optional<bool> PointerOverOwnWindow() = 0;

  // The persisted property of this name no longer matches the stored set.
  virtual void ReportChanged(std::string_view property) = 0;
  virtual void RaiseClick() = 0;
};

}  // namespace tobrelle::toolkit
