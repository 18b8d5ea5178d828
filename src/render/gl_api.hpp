// The OpenGL API the renderer draws with: OpenGL 3.3 core on the desktop, OpenGL ES 3.0
// (WebGL 2) when SOMA_GLES is defined. Only the renderer's own sources include it.
#pragma once

#ifdef SOMA_GLES
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
