// Builds a GL shader program from the bodies of its two shaders, written in the subset that
// GLSL 3.30 core and GLSL ES 3.00 share; the version line is put in front here. Needs a current
// GL context.
#pragma once

#include <string>

namespace gb {

/// The program's name; what the compiler or linker said is appended to `error`, which stays
/// as it was when all went well. `defines` (lines of `#define`) go between the version line
/// and each body, so one source can serve several variants.
unsigned LinkGlProgram(const char* vertexBody, const char* fragmentBody, std::string& error,
                       const char* defines = "");

}  // namespace gb
