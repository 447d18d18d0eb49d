#include "visual/engine/trail_quad.h"

#include "visual/engine/gl.h"

namespace tobrelle::visual {

void DrawTrailQuad(const TrailTransform& transform, float aspectRatio) {
  const float a2 = 2.0f * aspectRatio;
  glPushMatrix();
  glTranslatef(transform.shiftX, transform.shiftY, transform.shiftZ);
  glRotatef(transform.spinDegrees, 0.0f, 0.0f, 1.0f);
  glBegin(GL_TRIANGLE_STRIP);
  glTexCoord2f(-0.5f, -0.5f);
  glVertex3f(-a2, -2.0f, 1.25f);
  glTexCoord2f(1.5f, -0.5f);
  glVertex3f(a2, -2.0f, 1.25f);
  glTexCoord2f(-0.5f, 1.5f);
  glVertex3f(-a2, 2.0f, 1.25f);
  glTexCoord2f(1.5f, 1.5f);
  glVertex3f(a2, 2.0f, 1.25f);
  glEnd();
  glPopMatrix();
}

}  // namespace tobrelle::visual
