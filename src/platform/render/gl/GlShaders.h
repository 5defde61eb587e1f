#pragma once
// The renderer's GLSL programs and how they are built. A program that fails to
// compile or link throws GlError carrying the driver's own message, so the
// game stops at start-up with the reason instead of showing a black window.
#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

namespace Platform::Gl {

class GlError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Compiles and links a vertex and fragment shader pair; `name` appears in the error.
[[nodiscard]] GLuint BuildProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);

namespace Shaders {
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
}  // namespace Shaders

}  // namespace Platform::Gl
