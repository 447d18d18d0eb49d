#pragma once
// Windowless controls: labels, pictures, rectangle outlines and focus rectangles. They have no window of
// their own; their container draws them over its persistent surface whenever it paints, in the order they
// were added, and hands them the pointer events that fall on them.

#include <windows.h>

#include <string>

#include "shell/toolkit/win32/font.h"
#include "shell/toolkit/win32/mouse_event.h"

namespace tobrelle::toolkit {

class Container;

class Element {
 public:
  virtual ~Element();
  virtual void Draw(HDC dc) const = 0;

  // Pixels, in the container's client area.
  void Move(int x, int y, int width, int height);
  const RECT& bounds() const { return bounds_; }
  void SetVisible(bool visible);
  bool visible() const { return visible_; }
  void SetEnabled(bool enabled);
  bool enabled() const { return enabled_; }

  // Pointer events on the element (its pointer area), while it is visible and enabled; without a handler
  // they go to the container.
  MouseHandler onMouse;
  // Where the pointer meets it, in the container's client area: its bounds, unless it says otherwise.
  virtual RECT pointerArea() const { return bounds_; }

 protected:
  void Changed() const;  // shows the change: the container repaints

 private:
  friend class Container;
  Container* container_ = nullptr;
  RECT bounds_{0, 0, 0, 0};
  bool visible_ = true;
  bool enabled_ = true;
};

enum class TextAlignment { Left, Centre, Right };

// Text on a transparent background. A disabled label draws its text greyed and embossed.
class Label : public Element {
 public:
  void Draw(HDC dc) const override;

  void SetText(std::wstring text);
  const std::wstring& text() const { return text_; }
  // At the DPI of the window it is drawn in; 0: the system's.
  bool SetFont(const FontSpec& spec, int dpi = 0);
  const FontSpec& font() const { return font_.spec(); }
  int fontDpi() const { return font_.dpi(); }
  // 0x00BBGGRR, or a system colour 0x800000nn; anything else is refused.
  bool SetColour(COLORREF colour);
  COLORREF colour() const { return colour_; }
  void SetAlignment(TextAlignment alignment);
  void SetWordWrap(bool wrap);
  // One line, centred between the top and the bottom, its middle left out ("C:\\Music\\...\\Song.mp3") where
  // it is too long, so that a path keeps its start and its file name whole (the platform's DT_PATH_ELLIPSIS).
  // The text itself stays whole: text() and screen readers have all of it.
  void SetElidesPathMiddle(bool elides);
  void SetBorder(bool thinSingleLine);
  // "&" in the text marks an access key, drawn underlined ("&&" draws "&"); off, "&" is drawn as it is.
  void SetShowsAccessKeys(bool shows);
  bool showsAccessKeys() const { return showsAccessKeys_; }
  // Sizes the label to its text, keeping its top-left corner.
  void AutoSize();
  // The text's width and height as it is drawn (access marks left out) in the label's font, measured by
  // GetTextExtentPoint32 on one line.
  SIZE TextExtent() const;
  // The text as it is drawn in the label's bounds now (with its middle left out where it elides it).
  std::wstring ShownText() const;

 private:
  UINT Format() const;
  RECT TextArea() const;
  std::wstring text_;
  Font font_;
  COLORREF colour_ = 0;
  TextAlignment alignment_ = TextAlignment::Left;
  bool wordWrap_ = false;
  bool elidesPathMiddle_ = false;
  bool border_ = false;
  bool showsAccessKeys_ = false;
};

// A bitmap shown at the picture's top-left corner, clipped to its bounds. The bitmap is not owned.
class Picture : public Element {
 public:
  void Draw(HDC dc) const override;
  void SetBitmap(HBITMAP bitmap);
  HBITMAP bitmap() const { return bitmap_; }

 private:
  HBITMAP bitmap_ = nullptr;
};

// A rectangle's one-pixel outline with a transparent inside.
class RectangleOutline : public Element {
 public:
  void Draw(HDC dc) const override;
  void SetColour(COLORREF colour);

 private:
  COLORREF colour_ = 0;
};

// The platform's dotted focus rectangle, drawn over whatever lies beneath it: shows which windowless
// control has the keyboard focus.
class FocusFrame : public Element {
 public:
  void Draw(HDC dc) const override;
};

// A bitmap owned by the program, e.g. loaded from its resources.
class Bitmap {
 public:
  Bitmap() = default;
  explicit Bitmap(HBITMAP handle) : handle_(handle) {}
  ~Bitmap();
  Bitmap(Bitmap&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Bitmap& operator=(Bitmap&& other) noexcept;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  static Bitmap FromResource(const wchar_t* name);
  HBITMAP handle() const { return handle_; }
  SIZE size() const;

 private:
  HBITMAP handle_ = nullptr;
};

}  // namespace tobrelle::toolkit
