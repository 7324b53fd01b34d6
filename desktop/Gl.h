#pragma once
// OpenGL for the desktop front end: the 3.3 core profile, used only through
// what OpenGL ES 3.0 also has (vertex arrays, buffers, GLSL programs, 2D
// textures of R8 and RGBA8, blending, depth and scissor), so a phone port
// needs only a different version line in the shaders.

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace desktop {

// The version line every shader starts with.
inline constexpr const char* kGlslVersion = "#version 330 core\n";

// A linked program from vertex and fragment sources (without the version
// line); 0 with the compiler's message in `error` when it fails.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace desktop
