#pragma once
// OpenGL ES 3.0 natively (libGLESv2) and WebGL2 on the web: the same header and one code path.

#include <GLES3/gl3.h>
