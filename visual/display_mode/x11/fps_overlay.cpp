/*
 * Turns a server font into OpenGL display lists and writes two lines of text with them. The
 * constructor only loads the font; the lists need a current context, so the first Draw that finds
 * listBase_ at 0 makes them, and ContextGone leads back there. Draw then writes both lines twice,
 * a black pass and a white one over it, between pushes and pops of the state it changes.
 */
#include "visual/display_mode/x11/fps_overlay.h"

#include <GL/gl.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace tobrelle::visual {
namespace {

constexpr int kFirstGlyph = 32;  // printable ASCII
constexpr int kGlyphCount = 95;
constexpr int kScale = 2;        // "fixed" is 13 pixels high; the other modes' text about 20 to 26
constexpr int kMargin = 10;
constexpr int kShadow = kScale;  // a dark copy below and to the right keeps the text readable on light veils

// One glyph's pixels, doubled, as glBitmap wants them: rows from the bottom up, each row padded to bytes.
std::vector<GLubyte> DoubledBitmap(XImage* image, int x0, int width, int height) {
  // A glyph 6 wide and 13 high gives rows of 12 bits in 2 bytes, and 26 rows: 52 bytes.
  const int outWidth = width * kScale;
  const int rowBytes = (outWidth + 7) / 8;
  std::vector<GLubyte> bits(static_cast<std::size_t>(rowBytes * height * kScale), 0);
  for (int y = 0; y < height * kScale; ++y) {
    // XImage rows run from the top down, so the order is turned over: with height 13, y = 0 and 1
    // read row 12 and y = 25 reads row 0.
    const int sourceRow = height - 1 - y / kScale;
    for (int x = 0; x < outWidth; ++x) {
      if (XGetPixel(image, x0 + x / kScale, sourceRow) != 0) {
        // The leftmost pixel is a byte's high bit: x = 9 sets 0x40 in the row's second byte.
        bits[static_cast<std::size_t>(y * rowBytes + x / 8)] |= static_cast<GLubyte>(0x80 >> (x % 8));
      }
    }
  }
  return bits;
}

}  // namespace

FpsOverlay::FpsOverlay(Display* display) : display_(display), font_(XLoadQueryFont(display, "fixed")) {}

FpsOverlay::~FpsOverlay() {
  if (font_ != nullptr) XFreeFont(display_, font_);
}

// Every glyph drawn once into a one-bit pixmap, read back, and turned into one list each.
bool FpsOverlay::MakeGlyphLists() {
  // The widest glyph sets the cell for all of them, so glyph i starts at i * advance in the
  // pixmap.
  const int advance = font_->max_bounds.width;
  const int height = font_->ascent + font_->descent;
  if (advance <= 0 || height <= 0) return false;
  const Window root = DefaultRootWindow(display_);
  const Pixmap pixmap = XCreatePixmap(display_, root, static_cast<unsigned>(advance * kGlyphCount),
                                      static_cast<unsigned>(height), 1);
  XGCValues values{};
  values.font = font_->fid;
  values.foreground = 0;
  const GC gc = XCreateGC(display_, pixmap, GCFont | GCForeground, &values);
  // A new pixmap's contents are undefined: without this fill, stray bits would show up as glyph
  // pixels.
  XFillRectangle(display_, pixmap, gc, 0, 0, static_cast<unsigned>(advance * kGlyphCount), static_cast<unsigned>(height));
  XSetForeground(display_, gc, 1);
  char glyphs[kGlyphCount];
  for (int i = 0; i < kGlyphCount; ++i) glyphs[i] = static_cast<char>(kFirstGlyph + i);
  for (int i = 0; i < kGlyphCount; ++i) XDrawString(display_, pixmap, gc, i * advance, font_->ascent, &glyphs[i], 1);
  XImage* image = XGetImage(display_, pixmap, 0, 0, static_cast<unsigned>(advance * kGlyphCount),
                            static_cast<unsigned>(height), 1, XYPixmap);
  XFreeGC(display_, gc);
  XFreePixmap(display_, pixmap);
  if (image == nullptr) return false;

  // glGenLists gives 0 when it fails; listBase_ then still reads as not made, and the next Draw
  // tries again.
  listBase_ = glGenLists(kGlyphCount);
  if (listBase_ != 0) {
    // Pixel-store settings are client state, which the glPushAttrib in Draw does not save. The
    // rows are padded to whole bytes, so the default alignment of 4 would read them skewed.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < kGlyphCount; ++i) {
      const std::vector<GLubyte> bits = DoubledBitmap(image, i * advance, advance, height);
      glNewList(listBase_ + static_cast<unsigned>(i), GL_COMPILE);
      // The origin lies the doubled descent above the bitmap's bottom row, which puts the raster
      // position on the baseline. Each call moves it one doubled cell to the right, so a string
      // needs only one glRasterPos.
      glBitmap(advance * kScale, height * kScale, 0.0f, static_cast<float>(font_->descent * kScale),
               static_cast<float>(advance * kScale), 0.0f, bits.data());
      glEndList();
    }
    glPopClientAttrib();
  }
  XDestroyImage(image);
  return listBase_ != 0;
}

void FpsOverlay::Draw(double framesPerSecond, double load, int width, int height) {
  if (font_ == nullptr) return;
  if (listBase_ == 0 && !MakeGlyphLists()) return;
  char lines[2][32];
  std::snprintf(lines[0], sizeof lines[0], "FPS:  %5.1f", framesPerSecond);
  std::snprintf(lines[1], sizeof lines[1], "Load: %5.1f%%", load * 100.0);
  const int lineHeight = (font_->ascent + font_->descent) * kScale;

  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  // Character codes then serve as list offsets: 'F' is 70 and calls listBase_ + 38.
  glListBase(listBase_ - kFirstGlyph);
  for (int pass = 0; pass < 2; ++pass) {
    const int offset = pass == 0 ? kShadow : 0;
    if (pass == 0) {
      // The colour has to be set before glRasterPos, which stores the current colour for the
      // bitmaps that follow.
      glColor3f(0.0f, 0.0f, 0.0f);
    } else {
      glColor3f(1.0f, 1.0f, 1.0f);
    }
    for (int line = 0; line < 2; ++line) {
      // "FPS:" above "Load:", the last line on the margin.
      glRasterPos2i(kMargin + offset, kMargin - offset + (1 - line) * lineHeight + font_->descent * kScale);
      glCallLists(static_cast<GLsizei>(std::strlen(lines[line])), GL_UNSIGNED_BYTE, lines[line]);
    }
  }

  // glPopAttrib restores no matrices, so each stack is popped by hand, the model-view one first
  // because it is still the current mode.
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopAttrib();  // gives back the matrix mode, viewport, enables, colour and list base
}

}  // namespace tobrelle::visual
