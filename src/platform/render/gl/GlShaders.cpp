/*
 * Turns pairs of GLSL sources into linked programs and holds the sources for lit meshes, the
 * shadow map, the sky, effects and the UI. BuildProgram sends both stages through Compile and
 * links them; a failure at either step frees the GL objects made so far and throws with the
 * driver's log. The attribute locations and uniform names in the sources are a contract with the
 * code that draws: change one and the vertex layout or uniform lookup on the C++ side must follow.
 * The lit and shadow vertex shaders read the model matrix from the same locations, 3 to 6.
 */
#include "platform/render/gl/GlShaders.h"

#include <algorithm>
#include <vector>

namespace Platform::Gl {

namespace {
// Returns a shader object the caller must delete; on failure it is deleted here before the throw.
GLuint Compile(const std::string& name, GLenum stage, const char* source) {
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return s;
  GLint length = 0;
  glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing zero and is 0 when the driver has no log, so at least
  // one zeroed char keeps the buffer a valid, empty string.
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
  glDeleteShader(s);
  throw GlError("shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                ") failed to compile: " + std::string(log.data()));
}
}  // namespace

// The caller owns the returned program. It must run with a current context.
GLuint BuildProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The vertex shader is held by a bare id, so nothing else would free it when the fragment
    // stage throws.
    glDeleteShader(vs);
    throw;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Deleting an attached shader only marks it: it lives until the program goes. Doing this before
  // the link check covers success and failure alike.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return p;
  GLint length = 0;
  glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetProgramInfoLog(p, static_cast<GLsizei>(log.size()), nullptr, log.data());
  glDeleteProgram(p);
  throw GlError("shader '" + name + "' failed to link: " + std::string(log.data()));
}

namespace Shaders {

// Every drawn mesh is an instance: single renderers are batches of one.
const char* const kLitVertex = R"(#version 450 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;  // fill, opacity, dissolve, rim size
layout(location = 9) in vec4 iRim;     // rim colour, alpha is strength
layout(location = 10) in vec4 iDeath;  // dissolve origin (world), dissolve progress (negative: none)
layout(location = 11) in vec4 iFinal;  // colour the dissolve and the death flash turn to, flash power
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec4 vLightSpace;
out vec3 vNormal;
out vec2 vUv;
out vec3 vLocal;
out vec4 vColor;
flat out vec4 vParams;
flat out vec4 vRim;
flat out vec4 vDeath;
flat out vec4 vFinal;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // Inverse-transpose of a rotation-and-scale matrix without a per-vertex inverse.
  mat3 m = mat3(model);
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(scale2, vec3(1e-12)));
  vUv = aUv;
  vLocal = aPosition;
  vColor = iColor;
  vParams = iParams;
  vRim = iRim;
  vDeath = iDeath;
  vFinal = iFinal;
  vLightSpace = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// The cuts (fill along u, dissolve, death) come before the missing-texture exit, so a magenta mesh
// keeps its cut shape. For the death dissolve, progress 0.4 puts the front 1 m from the origin: a
// fragment at 0.8 m is discarded, one at 1 m has the full final colour, one at 1.3 m is untouched.
// Lit averages nine shadow comparisons, moved 0.002 towards the light against self-shadowing;
// outside the map counts as lit. Fog is mixed in last, so it also covers rim and flash: linear fog
// from 10 to 50 leaves 0.75 of the colour at distance 20.
const char* const kLitFragment = R"(#version 450 core
in vec3 vWorld;
in vec4 vLightSpace;
in vec3 vNormal;
in vec2 vUv;
in vec3 vLocal;
in vec4 vColor;
flat in vec4 vParams;
flat in vec4 vRim;
flat in vec4 vDeath;
flat in vec4 vFinal;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFogMode;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec4 uFogColor;
uniform vec3 uFogParams;  // start, end, density
uniform int uTransparent;
uniform int uMissing;  // the texture could not be loaded: flat magenta
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
out vec4 oColor;
float Lit() {
  if (uShadows == 0) return 1.0;
  vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - 0.002));
  return sum / 9.0;
}
float Hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1) * 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
  if (vUv.x > vParams.x) discard;
  if (vParams.z > 0.0 && Hash(floor(vLocal * 24.0)) < vParams.z) discard;
  // The dissolve eats the body outwards from its origin: at progress 1 a
  // sphere of 2.5 m (a whole character) is gone; a ragged edge of 0.15 m glows
  // in the final colour.
  float edge = 0.0;
  if (vDeath.w >= 0.0) {
    float front = vDeath.w * 2.5 - distance(vWorld, vDeath.xyz) + Hash(floor(vWorld * 40.0)) * 0.15;
    if (front > 0.15) discard;
    edge = clamp(front / 0.15 + 1.0, 0.0, 1.0) * step(0.0001, vDeath.w);
  }
  if (uMissing != 0) {
    oColor = vec4(1.0, 0.0, 1.0, 1.0);
    return;
  }
  vec4 base = vColor * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toLight = normalize(-uLightDirection);
  float diffuse = max(dot(n, toLight), 0.0);
  if (diffuse > 0.0) diffuse *= Lit();
  vec3 color = base.rgb * (uAmbient + uLightColor * diffuse) + uEmission;
  vec3 toEye = uCameraPosition - vWorld;
  float distance = length(toEye);
  if (vRim.a > 0.0) {
    float facing = 1.0 - max(dot(n, toEye / max(distance, 1e-4)), 0.0);
    color += vRim.rgb * vRim.a * pow(facing, 1.0 / max(vParams.w, 0.05));
  }
  color = mix(color, vFinal.rgb, clamp(max(vFinal.a, edge), 0.0, 1.0));
  if (uFogMode != 0) {
    float f = 1.0;
    if (uFogMode == 1) f = (uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 1e-4);
    else if (uFogMode == 2) f = exp(-uFogParams.z * distance);
    else { float d = uFogParams.z * distance; f = exp(-d * d); }
    color = mix(uFogColor.rgb, color, clamp(f, 0.0, 1.0));
  }
  oColor = vec4(color, uTransparent != 0 ? base.a * vParams.y : 1.0);
}
)";

// Depth from the light, for the shadow map; reads the same instance stream.
const char* const kShadowVertex = R"(#version 450 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Empty because the pass needs depth alone, which the rasteriser writes without any colour output.
const char* const kShadowFragment = R"(#version 450 core
void main() {}
)";

// Builds one triangle from gl_VertexID without vertex buffers: ids 0, 1 and 2 give (-1,-1), (3,-1)
// and (-1,3), which covers the whole screen with no diagonal seam. It must be drawn as three
// vertices starting at 0.
const char* const kSkyVertex = R"(#version 450 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Unprojects the pixel onto the near and far planes; their difference is the view ray, so the
// camera's position drops out. The power 0.6 makes the top colour come in quickly above the
// horizon: at up 0.1 it already has a share of about 0.25. Below, the horizon colour darkens to
// 0.8 of itself, reached at up -0.25.
const char* const kSkyFragment = R"(#version 450 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 oColor;
void main() {
  vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 direction = normalize(b.xyz / b.w - a.xyz / a.w);
  float up = direction.y;
  vec3 color = up >= 0.0 ? mix(uHorizon, uTop, pow(clamp(up, 0.0, 1.0), 0.6))
                         : uHorizon * mix(1.0, 0.8, clamp(-up * 4.0, 0.0, 1.0));
  oColor = vec4(color, 1.0);
}
)";

// Lines, trails and particles: camera-facing geometry built on the CPU.
const char* const kEffectVertex = R"(#version 450 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With uRound set, the quad's 0 to 1 UVs become a disc: corners beyond radius 1 are discarded and
// alpha fades from radius 0.6, down to half at 0.8. Otherwise the UVs are ignored and the plain
// vertex colour is drawn.
const char* const kEffectFragment = R"(#version 450 core
in vec4 vColor;
in vec2 vUv;
uniform int uRound;
out vec4 oColor;
void main() {
  float alpha = vColor.a;
  if (uRound != 0) {
    float r = length(vUv * 2.0 - 1.0);
    if (r > 1.0) discard;
    alpha *= 1.0 - smoothstep(0.6, 1.0, r);
  }
  oColor = vec4(vColor.rgb, alpha);
}
)";

// Positions are in uScreen's units with y upwards: on a screen 1920 wide, x 480 lands at -0.5. The
// fill values are flat, so all vertices of a quad should carry the same ones.
const char* const kUiVertex = R"(#version 450 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aFill;  // method, origin, amount
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
flat out vec3 vFill;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vColor = aColor;
  vFill = aFill;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Fill is measured on vLocal rather than vUv, so it doesn't depend on which part of a texture the
// quad shows. Methods 1 and 2 cut along x and y, and origin 1 starts from the far side. Method 3
// sweeps clockwise from the bottom, right, top or left for origins 0 to 3: from the top with
// amount 0.25, the upper right quarter stays. Any other method draws the whole quad.
const char* const kUiFragment = R"(#version 450 core
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
flat in vec3 vFill;
uniform sampler2D uTexture;
uniform int uMissing;
out vec4 oColor;
const float kTau = 6.28318530718;
void main() {
  int method = int(vFill.x + 0.5);
  int origin = int(vFill.y + 0.5);
  float amount = vFill.z;
  if (method == 1) {
    float t = origin == 1 ? 1.0 - vLocal.x : vLocal.x;
    if (t > amount) discard;
  } else if (method == 2) {
    float t = origin == 1 ? 1.0 - vLocal.y : vLocal.y;
    if (t > amount) discard;
  } else if (method == 3) {
    vec2 d = vLocal - 0.5;
    float angle = atan(d.x, d.y);  // 0 at the top, growing clockwise
    float start = origin == 0 ? 0.5 * kTau : origin == 1 ? 0.25 * kTau : origin == 2 ? 0.0 : 0.75 * kTau;
    float t = mod(angle - start + 2.0 * kTau, kTau) / kTau;
    if (t > amount) discard;
  }
  oColor = uMissing != 0 ? vec4(1.0, 0.0, 1.0, 1.0) : vColor * texture(uTexture, vUv);
}
)";

}  // namespace Shaders
}  // namespace Platform::Gl
