#pragma once
// OpenGL 1.1, as the engine calls it on every platform: opengl32 on Windows, with glu32 for the
// perspective (perspective.h); natively OSMesa, GLX's libGL or GLVND's libOpenGL, and no GLU.

#include <GL/gl.h>
#ifdef _WIN32
#include <GL/glu.h>
#endif
