/*
 * Implements CommandFace in memory: the setters store what they accept in public fields, the
 * getters answer from those same fields, and paints, colour writes, change reports and clicks pile
 * up until cleared. A test sets the fail flags or the pointer answer first, drives the rules, then
 * reads the fields directly. Forget clears the records between steps but leaves the stored state
 * and the flags alone.
 */
#pragma once
// A stand-in for the button's window that records what the rules ask of it and can be told to fail.

#include <optional>
#include <string>
#include <vector>

#include "shell/toolkit/core/command_face.h"

namespace tobrelle::toolkit {

struct Paint {
  Skin skin;
  bool reversed;
  bool operator==(const Paint&) const = default;
};

class FakeCommandFace : public CommandFace {
 public:
  // The attempt is recorded before the result is chosen, so a paint told to fail still shows in
  // paints and in LastSkin.
  bool PaintFace(Skin skin, bool reversed) override {
    paints.push_back({skin, reversed});
    return !failPaint;
  }
  bool SetCaptionEnabled(bool enabled) override {
    if (failCaptionEnabled) return false;
    captionEnabled = enabled;
    return true;
  }
  bool SetCaptionColour(uint32_t colour) override {
    // Logged ahead of the range check: 0x1000000 adds an entry here, yet returns false and leaves
    // captionColour as it was.
    colourWrites.push_back(colour);
    if (colour > 0xFFFFFF) return false;  // not a colour the caption can take
    captionColour = colour;
    return true;
  }
  std::optional<uint32_t> CaptionColour() const override {
    if (failColourRead) return std::nullopt;
    return captionColour;
  }
  std::wstring CaptionText() const override { return caption; }
  bool SetCaptionText(const std::wstring& text) override {
    caption = text;
    return true;
  }
  toolkit::FontSpec CaptionFont() const override { return font; }
  bool SetCaptionFont(const toolkit::FontSpec& f) override {
    font = f;
    return true;
  }
  bool SetBackgroundOpaque(bool o) override {
    opaque = o;
    return true;
  }
  bool BackgroundOpaque() const override { return opaque; }
  bool StartHoverTimer(unsigned intervalMs) override {
    timerInterval = intervalMs;
    return true;
  }
  std::optional<bool> PointerOverOwnWindow() override { return pointerOver; }
  void ReportChanged(std::string_view name) override { changed.emplace_back(name); }
  void RaiseClick() override { ++clicks; }

  std::optional<Skin> LastSkin() const {
    if (paints.empty()) return std::nullopt;
    return paints.back().skin;
  }
  void Forget() {
    paints.clear();
    changed.clear();
    colourWrites.clear();
    clicks = 0;
  }

  std::vector<Paint> paints;
  std::vector<std::string> changed;
  std::vector<uint32_t> colourWrites;
  int clicks = 0;
  bool captionEnabled = true;
  uint32_t captionColour = 0;
  std::wstring caption = L"Command";
  toolkit::FontSpec font;
  bool opaque = true;
  // Empty until the first StartHoverTimer; Forget does not reset it.
  std::optional<unsigned> timerInterval;
  std::optional<bool> pointerOver = true;
  bool failPaint = false;
  bool failCaptionEnabled = false;
  bool failColourRead = false;
};

}  // namespace tobrelle::toolkit
