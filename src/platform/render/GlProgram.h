// Builds a GL shader program from the bodies of its two shaders, written in the subset that
// GLSL 3.30 core and GLSL ES 3.00 share; the version line is put in front here. Needs a current
// GL context.
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/ui/UiTypes.h"

namespace gb {

/// The program's name; what the compiler or linker said is appended to `error`, which stays
/// as it was when all went well. `defines` (lines of `#define`) go between the version line
/// and each body, so one source can serve several variants.
unsigned LinkGlProgram(const char* vertexBody, const char* fragmentBody, std::string& error,
                       const char* defines = "");

/// Where the uniform `name` of `program` is; -1 when the program has none of that name.
int UniformAt(unsigned program, const char* name);
/// Sets the vec3 uniform `name` of `program`, the program in use, to a colour's red, green and
/// blue or to a vector.
void SetUniform(unsigned program, const char* name, Color c);
void SetUniform(unsigned program, const char* name, Vector3 v);

}  // namespace gb
