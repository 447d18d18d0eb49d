/*
 * Writes the frame rate with OpenGL display lists made from an X font, one list for each
 * character. Draw makes the lists whenever listBase_ is 0, at first and after ContextGone, and
 * draws nothing without a font or lists.
 */
#include "visual/display_mode/fps_overlay.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <cstdio>
#include <cstring>

namespace tobrelle::visual {
namespace {

constexpr int kFirstGlyph = 32;  // printable ASCII
// The last glyph is 32 + 95 - 1 = 126, the tilde.
constexpr int kGlyphCount = 95;
constexpr int kMargin = 8;

}  // namespace

FpsOverlay::FpsOverlay(Display* display) : display_(display), font_(XLoadQueryFont(display, "fixed")) {}

FpsOverlay::~FpsOverlay() {
  if (font_ != nullptr) XFreeFont(display_, font_);
}

void FpsOverlay::Draw(double framesPerSecond, int width, int height) {
  if (font_ == nullptr) return;
  if (listBase_ == 0) {
    listBase_ = glGenLists(kGlyphCount);
    if (listBase_ == 0) return;
    glXUseXFont(font_->fid, kFirstGlyph, kGlyphCount, static_cast<int>(listBase_));
  }
  char text[32];
  std::snprintf(text, sizeof text, "FPS: %.1f", framesPerSecond);

  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  // The attribute stack does not hold the matrices, so both are pushed on their own.
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  glColor3f(1.0f, 1.0f, 1.0f);
  glRasterPos2i(kMargin, kMargin + font_->descent);
  // Makes a character's code its list number: 'F' is 70 and lands on listBase_ + 38.
  glListBase(listBase_ - kFirstGlyph);
  glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);

  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopAttrib();  // gives back the matrix mode, viewport, enables, colour and list base
}

}  // namespace tobrelle::visual
