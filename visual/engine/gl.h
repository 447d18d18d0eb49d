#pragma once
// OpenGL 1.1 and GLU, as the engine calls them on every platform: opengl32/glu32 on Windows,
// OSMesa and GLU natively.

#include <GL/gl.h>
#include <GL/glu.h>
