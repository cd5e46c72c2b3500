#pragma once

#include <epoxy/gl.h>
#include <string_view>

namespace engine::desktop {

// Compiles and links a vertex and a fragment shader into a program; 0, with the driver's
// log logged under `what`, when either does not compile or the program does not link.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string_view what);

}  // namespace engine::desktop
