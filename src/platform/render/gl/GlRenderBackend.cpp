/*
 * Draws a FrameData into an offscreen target, which is then stretched to the window or published
 * as a named texture. DrawFrame sets the order: GatherMeshes turns world and preview meshes into
 * sorted draw lists and one instance buffer, then come sky, meshes, effects and UI, with previews
 * drawn in the middle of the UI where their command stands. The lists point into the frame's
 * meshes, materials and property blocks, so the frame must outlive the call. Passes leave OpenGL
 * state changed, and so each one sets the state it depends on. The context must be current from
 * construction to destruction.
 */
#include "platform/render/gl/GlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace Platform::Gl {

namespace {
constexpr int kEffectFloats = 9;  // position 3, colour 4, uv 2
// Position 2, texture coordinates 2, place within the quad 2, colour 4, then fill method, origin
// and amount. AddUiQuad and the attribute offsets of _uiVao follow this order.
constexpr int kUiFloats = 13;

Vector4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

void PushEffectVertex(std::vector<float>& out, const Vector3& p, const Color& c, float u, float v) {
  for (float f : {p.x, p.y, p.z, c.r, c.g, c.b, c.a, u, v}) out.push_back(f);
}

// Corners go round the quad, and the triangles 0-1-2 and 0-2-3 share its diagonal. A quad
// therefore adds 6 vertices, or 54 floats.
void PushEffectQuad(std::vector<float>& out, const Vector3 corners[4], const Color& c) {
  static constexpr float kU[4] = {0, 1, 1, 0}, kV[4] = {0, 0, 1, 1};
  for (int i : {0, 1, 2, 0, 2, 3}) PushEffectVertex(out, corners[i], c, kU[i], kV[i]);
}

// Attributes are pairs of size and offset, both in floats, and take locations 0, 1, 2 and so on in
// list order. The vertex array holds the buffer's name, so it survives Stream giving that buffer
// new storage.
GLuint MakeVertexArray(GLuint buffer, int strideFloats, std::initializer_list<std::pair<int, int>> attributes) {
  GLuint vao = 0;
  glCreateVertexArrays(1, &vao);
  glVertexArrayVertexBuffer(vao, 0, buffer, 0, strideFloats * static_cast<GLsizei>(sizeof(float)));
  GLuint location = 0;
  for (auto [size, offset] : attributes) {
    glEnableVertexArrayAttrib(vao, location);
    glVertexArrayAttribFormat(vao, location, size, GL_FLOAT, GL_FALSE, static_cast<GLuint>(offset) * sizeof(float));
    glVertexArrayAttribBinding(vao, location, 0);
    ++location;
  }
  return vao;
}

void Stream(GLuint buffer, const void* data, size_t bytes) {
  // Orphaning the old storage lets the driver keep drawing from it meanwhile.
  glNamedBufferData(buffer, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}
}  // namespace

GlRenderBackend::GlRenderBackend(GlBackendOptions options) : _options(std::move(options)) {
  // The version comes as major times ten plus minor, so 4.5 reads as 45. The direct state access
  // calls used throughout (glCreate..., glNamed...) are core from that version on.
  int version = epoxy_gl_version();
  if (version < 45)
    throw GlError(fmt::format("OpenGL 4.5 is needed; the driver gives {}.{}", version / 10, version % 10));
  _lit = BuildProgram("lit", Shaders::kLitVertex, Shaders::kLitFragment);
  _sky = BuildProgram("sky", Shaders::kSkyVertex, Shaders::kSkyFragment);
  _effect = BuildProgram("effect", Shaders::kEffectVertex, Shaders::kEffectFragment);
  _ui = BuildProgram("ui", Shaders::kUiVertex, Shaders::kUiFragment);
  _shadowProgram = BuildProgram("shadow", Shaders::kShadowVertex, Shaders::kShadowFragment);

  glCreateBuffers(1, &_instanceBuffer);
  glCreateBuffers(1, &_effectBuffer);
  glCreateBuffers(1, &_uiBuffer);
  glNamedBufferData(_instanceBuffer, sizeof(InstanceRecord), nullptr, GL_STREAM_DRAW);
  _effectVao = MakeVertexArray(_effectBuffer, kEffectFloats, {{3, 0}, {4, 3}, {2, 7}});
  _uiVao = MakeVertexArray(_uiBuffer, kUiFloats, {{2, 0}, {2, 2}, {2, 4}, {4, 6}, {3, 10}});
  // The core profile refuses to draw without a vertex array bound, even when no attributes are
  // read, as for the sky.
  glCreateVertexArrays(1, &_emptyVao);
  GLint maxRender = 0, maxTexture = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRender);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  // A target pairs a texture with a renderbuffer of the same size, so the smaller limit counts. If
  // the driver reports nothing usable, the member keeps its initial value.
  if (maxRender > 0 && maxTexture > 0) _maxTargetSize = std::min(maxRender, maxTexture);
  _textures = std::make_unique<GlTextureCache>();
  // The instance buffer must exist by now, because the cache ties each vertex array it makes to
  // that name.
  _meshes = std::make_unique<GlMeshCache>(_instanceBuffer);

  _font = Font::Default();
  if (_font) {
    glCreateTextures(GL_TEXTURE_2D, 1, &_fontTexture);
    glTextureStorage2D(_fontTexture, 1, GL_R8, _font->AtlasSize(), _font->AtlasSize());
    // Atlas rows are one byte per texel with no padding. The default alignment of 4 would shift
    // rows whenever the atlas width is not a multiple of 4, so it is put back only after the
    // upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTextureSubImage2D(_fontTexture, 0, 0, 0, _font->AtlasSize(), _font->AtlasSize(), GL_RED, GL_UNSIGNED_BYTE,
                        _font->Atlas().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTextureParameteri(_fontTexture, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTextureParameteri(_fontTexture, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTextureParameteri(_fontTexture, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTextureParameteri(_fontTexture, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Ink as alpha under white: text and flat shapes then draw alike.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTextureParameteriv(_fontTexture, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  } else {
    Log::Error("no UI font could be loaded from {}: text will not be drawn", kDefaultFontPath);
  }
  _instances.reserve(4096);
  _uiVertices.reserve(4096);
}

GlRenderBackend::~GlRenderBackend() {
  // The caches delete their own OpenGL objects, and the mesh vertex arrays refer to the instance
  // buffer, so they go before that buffer is deleted below.
  _meshes.reset();
  _textures.reset();
  ReleaseTarget(_screen);
  for (auto& [name, t] : _renderTargets) ReleaseTarget(t);
  if (_fontTexture) glDeleteTextures(1, &_fontTexture);
  GLuint vaos[3] = {_effectVao, _uiVao, _emptyVao};
  glDeleteVertexArrays(3, vaos);
  GLuint buffers[3] = {_instanceBuffer, _effectBuffer, _uiBuffer};
  glDeleteBuffers(3, buffers);
  for (GLuint p : {_lit, _sky, _effect, _ui, _shadowProgram}) glDeleteProgram(p);
  if (_shadowFramebuffer) glDeleteFramebuffers(1, &_shadowFramebuffer);
  if (_shadowMap) glDeleteTextures(1, &_shadowMap);
}

// Texture storage made with glTextureStorage2D cannot be resized, so a new size means new objects.
// The size is written after ReleaseTarget, which resets the whole struct.
void GlRenderBackend::EnsureTarget(Target& t, int width, int height) {
  if (t.framebuffer && t.width == width && t.height == height) return;
  ReleaseTarget(t);
  t.width = width;
  t.height = height;
  glCreateTextures(GL_TEXTURE_2D, 1, &t.color);
  glTextureStorage2D(t.color, 1, GL_RGBA8, width, height);
  glTextureParameteri(t.color, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTextureParameteri(t.color, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTextureParameteri(t.color, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTextureParameteri(t.color, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glCreateRenderbuffers(1, &t.depth);
  glNamedRenderbufferStorage(t.depth, GL_DEPTH24_STENCIL8, width, height);
  glCreateFramebuffers(1, &t.framebuffer);
  glNamedFramebufferTexture(t.framebuffer, GL_COLOR_ATTACHMENT0, t.color, 0);
  glNamedFramebufferRenderbuffer(t.framebuffer, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  GLenum status = glCheckNamedFramebufferStatus(t.framebuffer, GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw GlError(fmt::format("render target {}x{} is incomplete (status 0x{:x})", width, height, status));
}

void GlRenderBackend::ReleaseTarget(Target& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  // Zeroed names make a second release harmless and make EnsureTarget build the target afresh.
  t = Target{};
}

// The frame goes to _screen first even when it will be presented, so ReadPixels has something to
// read and the world can be drawn at a lower resolution than the window.
void GlRenderBackend::Render(const FrameData& frame) {
  DrawFrame(frame, _screen, _options.screenScale);
  _hasFrame = true;
  if (_options.present) {
    int w = _screen.width, h = _screen.height;
    // The callback may overwrite w and h with the window's size in pixels. Without it the copy is
    // one to one.
    if (_options.drawableSize) _options.drawableSize(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A blit obeys the scissor box of the framebuffer it writes to, so a leftover box would cut
    // the picture.
    glDisable(GL_SCISSOR_TEST);
    glBlitNamedFramebuffer(_screen.framebuffer, 0, 0, 0, _screen.width, _screen.height, 0, 0, w, h,
                           GL_COLOR_BUFFER_BIT, GL_LINEAR);
    _options.present();
  }
  // Only Render ages the mesh cache. Frames drawn by RenderToTexture stamp the meshes they use but
  // do not move the idle count on.
  _meshes->EndFrame();
}

// Draws at full scale into a target kept under the name, and so reuses its storage while the size
// stays the same. An empty name or a size of zero or less is refused before a target is made.
bool GlRenderBackend::RenderToTexture(const FrameData& frame, const std::string& name, PixelImage* readBack) {
  if (name.empty() || frame.width <= 0 || frame.height <= 0) return false;
  Target& t = _renderTargets[name];
  DrawFrame(frame, t);
  // Published again after each draw, because EnsureTarget may have replaced the texture on a
  // change of size.
  _textures->Publish(name, t.color);
  return readBack ? Read(t, *readBack) : true;
}

bool GlRenderBackend::ReadPixels(PixelImage& out) { return _hasFrame && Read(_screen, out); }

// Writes four bytes per pixel, rows following each other without gaps and the bottom row first, as
// OpenGL orders them. A 2x3 target gives 24 bytes. A target that was never drawn gives false and
// leaves the image alone.
bool GlRenderBackend::Read(const Target& t, PixelImage& out) {
  if (!t.color) return false;
  out.width = t.width;
  out.height = t.height;
  out.rgba.resize(static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTextureImage(t.color, 0, GL_RGBA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(out.rgba.size()), out.rgba.data());
  return true;
}

void GlRenderBackend::DrawFrame(const FrameData& frame, Target& target, float scale) {
  _stats = {};
  // A scale that is not finite, zero or negative counts as 1, and a larger one is capped at 1.
  // DrawPreview and DrawUi read _scale later to turn frame units into target pixels.
  _scale = std::isfinite(scale) && scale > 0 ? std::min(scale, 1.0f) : 1.0f;
  // At scale 0.5 a 1920x1080 frame gives a 960x540 target. The lower bound matters for tiny
  // frames: a size of 1 at scale 0.25 rounds to 0 and is raised to 1.
  auto pixels = [&](int size) { return std::clamp(static_cast<int>(std::lround(size * _scale)), 1, _maxTargetSize); };
  EnsureTarget(target, pixels(frame.width), pixels(frame.height));
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, target.width, target.height);
  // glClear obeys the scissor box and the write masks, so anything left from earlier drawing is
  // reset before the clear.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  Color clear = frame.hasCamera ? frame.camera.clearColor : Color{0, 0, 0, 0};
  // With a camera the picture is opaque whatever the clear colour's alpha. Without one it starts
  // transparent, so a UI-only texture can be laid over something else.
  glClearColor(clear.r, clear.g, clear.b, frame.hasCamera ? 1.0f : clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // Runs without a camera too, since previews carry their own. It must come before any mesh is
  // drawn because it fills the instance buffer that world and preview draws share.
  GatherMeshes(frame);
  if (frame.hasCamera) {
    if (frame.camera.clearToSkybox) DrawSky(frame);
    DrawMeshes(frame, target);
    DrawEffects(frame);
  }
  DrawUi(frame, target);
  glBindVertexArray(0);
}

void GlRenderBackend::DrawSky(const FrameData& frame) {
  const CameraState& cam = frame.camera;
  // The sky only needs the camera's rotation: drop the translation.
  Matrix4 view = cam.view;
  // The fourth column holds the translation. With it gone, moving the camera leaves the sky where
  // it is.
  view[3] = Vector4(0, 0, 0, 1);
  Matrix4 inverse = glm::inverse(cam.projection * view);
  glUseProgram(_sky);
  glUniformMatrix4fv(Uniform(_sky, "uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
  const RenderSettings& s = frame.settings;
  glUniform3f(Uniform(_sky, "uTop"), s.skyTop.r, s.skyTop.g, s.skyTop.b);
  glUniform3f(Uniform(_sky, "uHorizon"), s.skyHorizon.r, s.skyHorizon.g, s.skyHorizon.b);
  // With the depth test off nothing is written to depth either, so the cleared depth stands and
  // meshes drawn next cover the sky.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Appends one instance record per model and a single draw that covers them, in either the opaque
// or the transparent list. A null mesh or material, a count of zero or a mesh without triangles
// adds nothing.
void GlRenderBackend::AddMesh(const Mesh* mesh, const Material* material, const Matrix4* models,
                              const PropertyBlock* props, size_t propsCount, size_t count, bool instanced,
                              bool castShadows, const Vector3& eye, std::vector<MeshDraw>& opaque,
                              std::vector<MeshDraw>& transparentDraws) {
  if (!mesh || !material || count == 0) return;
  const GlMeshCache::Entry* entry = _meshes->Get(*mesh);
  if (!entry) return;
  bool transparent = material->transparent;
  auto first = static_cast<GLuint>(_instances.size());
  // Instances beyond the given blocks fall back to the material: with 3 blocks for 5 models, the
  // last two use its colour and the defaults below.
  for (size_t i = 0; i < count; ++i) {
    // A count of one with many instances is one block shared by all.
    const PropertyBlock* p = propsCount == 1 ? props : i < propsCount ? &props[i] : nullptr;
    InstanceRecord r;
    r.model = models[i];
    r.color = ToVec(p && p->color ? *p->color : material->color);
    float opacity = p && p->opacity ? std::clamp(*p->opacity, 0.0f, 1.0f) : 1.0f;
    // The material's rim unless the block overrides it.
    float rimSize = 0.5f;
    if (auto it = material->floats.find("_RimSize"); it != material->floats.end()) rimSize = it->second;
    if (p)
      if (auto it = p->floats.find("_RimSize"); it != p->floats.end()) rimSize = it->second;
    r.params = {p && p->fill ? *p->fill : 1.0f, opacity, p && p->dissolve ? *p->dissolve : 0.0f, rimSize};
    // Later sources win: the material's "_RimColor", then the block's rim field, then the block's
    // own "_RimColor" further down.
    r.rim = Vector4(0);
    if (auto it = material->colors.find("_RimColor"); it != material->colors.end()) r.rim = ToVec(it->second);
    if (p && p->rim) r.rim = ToVec(*p->rim);
    // A negative w means no dissolve. A "_Fill" that is present is raised to at least 0 so it
    // cannot be taken for that, and without "_Point" the instance's own position is used.
    r.death = Vector4(0, 0, 0, -1);
    // White with a power of 0 is the neutral value when the block sets neither property.
    r.final = Vector4(1, 1, 1, 0);
    if (p) {
      if (auto f = p->GetFloat("_Fill")) {
        Vector4 point = p->GetVector("_Point").value_or(Vector4(models[i][3]));
        r.death = Vector4(Vector3(point), std::max(*f, 0.0f));
      }
      if (auto c = p->GetColor("_FinalColor")) r.final = Vector4(c->r, c->g, c->b, 0);
      if (auto power = p->GetFloat("_PlaneColorPower")) r.final.w = std::clamp(*power, 0.0f, 1.0f);
      if (auto c = p->GetColor("_RimColor")) r.rim = ToVec(*c);
    }
    // A draw cannot be split between passes, so one faded instance moves the whole batch to the
    // transparent list, where it also stops casting a shadow.
    if (opacity < 1.0f) transparent = true;
    _instances.push_back(r);
  }
  // A batch is sorted as a whole by its first instance. Its instances are not ordered among
  // themselves.
  float depth = glm::distance(eye, Vector3(models[0][3]));
  // One texture serves the whole draw, so only the first block's "_MainTex" is looked at. The
  // pointer refers to a string in the material or the frame, not to a copy.
  const std::string* texture = &material->texture;
  if (propsCount > 0)
    if (auto it = props[0].textures.find("_MainTex"); it != props[0].textures.end()) texture = &it->second;
  MeshDraw draw{entry, material, texture, first, static_cast<GLsizei>(count), instanced, castShadows, depth};
  (transparent ? transparentDraws : opaque).push_back(draw);
}

// Draws the shadow casters' depth as seen from the light and returns the matrix used, which UseLit
// needs to look up the same map. It switches framebuffer, viewport and program, and puts back the
// first two.
Matrix4 GlRenderBackend::DrawShadowMap(const FrameData& frame, const Target& target) {
  if (!_shadowMap) {
    glCreateTextures(GL_TEXTURE_2D, 1, &_shadowMap);
    glTextureStorage2D(_shadowMap, 1, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize);
    glTextureParameteri(_shadowMap, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTextureParameteri(_shadowMap, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // With this mode a lookup yields the result of comparing against the stored depth instead of
    // the depth itself.
    glTextureParameteri(_shadowMap, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTextureParameteri(_shadowMap, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTextureParameteri(_shadowMap, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTextureParameteri(_shadowMap, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glCreateFramebuffers(1, &_shadowFramebuffer);
    glNamedFramebufferTexture(_shadowFramebuffer, GL_DEPTH_ATTACHMENT, _shadowMap, 0);
    // There is no colour attachment, so drawing and reading colour are switched off for this
    // framebuffer.
    glNamedFramebufferDrawBuffer(_shadowFramebuffer, GL_NONE);
    glNamedFramebufferReadBuffer(_shadowFramebuffer, GL_NONE);
  }
  const CameraState& cam = frame.camera;
  const RenderSettings& s = frame.settings;
  // Normalizing a zero vector would give NaN, so a missing direction becomes straight down.
  Vector3 light = glm::length(s.lightDirection) > 1e-6f ? glm::normalize(s.lightDirection) : Vector3(0, -1, 0);
  // The distance is a diameter: 60 gives a radius of 30. A distance that is not finite gives 20,
  // and the floor of 1 keeps the projection from collapsing.
  float radius = std::max(1.0f, std::isfinite(s.shadowDistance) ? s.shadowDistance * 0.5f : 20.0f);
  Vector3 forward(glm::inverse(cam.view)[2]);
  // The third column of the inverse view is the camera's forward axis. Centring one radius ahead
  // puts the covered region in front of the camera: with radius 30 it runs from the camera to 60
  // units ahead.
  Vector3 focus = cam.position + glm::normalize(forward) * radius;
  // An up vector parallel to the light would leave lookAt without a sideways axis, so a nearly
  // vertical light uses z instead.
  Vector3 up = std::abs(light.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  // The light's eye stands three radii back and the far plane lies at six, so the focus is about
  // mid-depth. For radius 30 that is 90 units back in a range of 0.1 to 180, which leaves room for
  // casters outside the view.
  Matrix4 lightView = glm::lookAtLH(focus - light * (radius * 3), focus, up);
  Matrix4 lightProjection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, radius * 6);
  Matrix4 lightViewProjection = lightProjection * lightView;

  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // thin quads cast shadows too
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths slightly away from the light, so that a lit surface does not shadow
  // itself through rounding.
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(_shadowProgram);
  glUniformMatrix4fv(Uniform(_shadowProgram, "uLightViewProjection"), 1, GL_FALSE, &lightViewProjection[0][0]);
  // Transparent draws are not in this list and cast no shadow. Records are read from the shared
  // instance buffer, already filled by GatherMeshes.
  for (const MeshDraw& d : _opaque) {
    if (!d.castShadows) continue;
    glBindVertexArray(d.mesh->vao);
    glDrawElementsInstancedBaseInstance(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr, d.count,
                                        d.firstInstance);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, target.width, target.height);
  return lightViewProjection;
}

// Sends only the records that differ from _uploaded, which mirrors what the buffer holds. The
// closing swap makes this frame's records the new mirror, so _instances must not be read as
// current afterwards.
void GlRenderBackend::UploadInstances() {
  constexpr size_t kRecord = sizeof(InstanceRecord);
  const size_t n = _instances.size();
  if (n > _instanceCapacity) {
    // Capacity at least doubles: 101 records with room for 100 give 200, while 500 give 500. New
    // storage has undefined contents, so the mirror is emptied and every record counts as changed.
    _instanceCapacity = std::max(n, _instanceCapacity * 2);
    glNamedBufferData(_instanceBuffer, static_cast<GLsizeiptr>(_instanceCapacity * kRecord), nullptr, GL_DYNAMIC_DRAW);
    _uploaded.clear();
  }
  // Runs of changed records, merged across short unchanged gaps.
  constexpr size_t kGap = 16;
  // Compares raw bytes, which works because a record is nothing but floats. Records past the end
  // of the mirror count as changed even if the buffer has room for them.
  auto same = [&](size_t i) {
    return i < _uploaded.size() && std::memcmp(&_instances[i], &_uploaded[i], kRecord) == 0;
  };
  size_t i = 0;
  while (i < n) {
    if (same(i)) {
      ++i;
      continue;
    }
    // Scans ahead for the end of the run. If records 0 and 5 changed, the gap of 4 is bridged and
    // 0 to 5 go in one call. If 0 and 20 changed, the scan stops after 16 unchanged records and
    // only record 0 is sent this time.
    size_t end = i + 1, unchanged = 0;
    for (size_t j = end; j < n && unchanged < kGap; ++j) {
      if (same(j)) {
        ++unchanged;
      } else {
        unchanged = 0;
        end = j + 1;
      }
    }
    glNamedBufferSubData(_instanceBuffer, static_cast<GLintptr>(i * kRecord), static_cast<GLsizeiptr>((end - i) * kRecord),
                         &_instances[i]);
    _stats.instanceBytesUploaded += static_cast<int64_t>((end - i) * kRecord);
    i = end;
  }
  // The scratch of the next frame is the old copy; both keep their storage.
  std::swap(_uploaded, _instances);
}

namespace {
// Ties keep the submission order (firstInstance grows with it), as a stable
// sort would, without its scratch buffer.
template <typename Draw>
void SortDraws(Draw* begin, Draw* end, bool transparent) {
  // Opaque draws are grouped by material to save rebinding, while transparent ones go from far to
  // near so that blending comes out right. The render queue outranks both. As firstInstance
  // differs between draws, the order is complete.
  std::sort(begin, end, [transparent](const Draw& a, const Draw& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (transparent) {
      if (a.depth != b.depth) return a.depth > b.depth;
    } else if (a.material != b.material) {
      return a.material < b.material;
    }
    return a.firstInstance < b.firstInstance;
  });
}

std::array<int, 4> PixelBox(Vector2 min, Vector2 max, float scale = 1.0f) {
  min *= scale;
  max *= scale;
  const int x0 = static_cast<int>(std::floor(min.x)), y0 = static_cast<int>(std::floor(min.y));
  const int x1 = static_cast<int>(std::ceil(max.x)), y1 = static_cast<int>(std::ceil(max.y));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

// World and preview records go into one array and are uploaded once, so a draw needs only its
// first index to find its own. Sorting moves the draws, not the records.
void GlRenderBackend::GatherMeshes(const FrameData& frame) {
  _instances.clear();
  _opaque.clear();
  _transparent.clear();
  _previewOpaque.clear();
  _previewTransparent.clear();
  _previewRanges.clear();
  if (frame.hasCamera) {
    const Vector3& eye = frame.camera.position;
    for (const DrawItem& item : frame.items)
      AddMesh(item.mesh, item.material, &item.model, &item.props, 1, 1, false, item.castShadows, eye, _opaque,
              _transparent);
    // A shared block is passed with a count of 1, which AddMesh applies to all matrices. Batches
    // are passed as shadow casters.
    for (const InstancedBatch& b : frame.batches)
      AddMesh(b.mesh, b.material, b.matrices.data(), b.sharedProps ? &*b.sharedProps : b.props.data(),
              b.sharedProps ? 1 : b.props.size(), b.matrices.size(), true, true, eye, _opaque, _transparent);
    SortDraws(_opaque.data(), _opaque.data() + _opaque.size(), false);
    SortDraws(_transparent.data(), _transparent.data() + _transparent.size(), true);
  }
  for (const UiPreview& p : frame.previews) {
    // Ranges are kept as indices because the vectors may move while later previews are added.
    PreviewRange range{_previewOpaque.size(), 0, _previewTransparent.size(), 0};
    // A preview that claims more items than exist is cut short, and one that starts past the end
    // gets none.
    const size_t end = std::min(p.firstItem + p.itemCount, frame.previewItems.size());
    for (size_t i = p.firstItem; i < end; ++i) {
      const DrawItem& item = frame.previewItems[i];
      AddMesh(item.mesh, item.material, &item.model, &item.props, 1, 1, false, false, p.camera.position,
              _previewOpaque, _previewTransparent);
    }
    range.opaqueEnd = _previewOpaque.size();
    range.transparentEnd = _previewTransparent.size();
    // Sorting stays within the preview's own range, so draws never cross over into another
    // preview.
    SortDraws(_previewOpaque.data() + range.opaqueBegin, _previewOpaque.data() + range.opaqueEnd, false);
    SortDraws(_previewTransparent.data() + range.transparentBegin, _previewTransparent.data() + range.transparentEnd,
              true);
    // Pushed even when empty, so that range i still belongs to frame.previews[i].
    _previewRanges.push_back(range);
  }
  if (!_instances.empty()) UploadInstances();
}

// Prepares the lit program and the depth and culling state for DrawList. It sets the state in full
// because the sky, shadow and UI passes change it, and it must follow DrawShadowMap, which selects
// another program.
void GlRenderBackend::UseLit(const CameraState& cam, const RenderSettings& s, const Vector3& lightDirection, bool fog,
                             bool shadows, const Matrix4& lightViewProjection) {
  Matrix4 viewProjection = cam.projection * cam.view;
  glUseProgram(_lit);
  glUniformMatrix4fv(Uniform(_lit, "uLightViewProjection"), 1, GL_FALSE, &lightViewProjection[0][0]);
  glUniform1i(Uniform(_lit, "uShadows"), shadows ? 1 : 0);
  // Unit 1 is kept for the shadow map, while DrawList rebinds unit 0 as textures change.
  glUniform1i(Uniform(_lit, "uShadowMap"), 1);
  if (_shadowMap) glBindTextureUnit(1, _shadowMap);
  glUniformMatrix4fv(Uniform(_lit, "uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  // The same fallback as in DrawShadowMap, so shading and shadows agree on where the light comes
  // from.
  Vector3 light = glm::length(lightDirection) > 1e-6f ? glm::normalize(lightDirection) : Vector3(0, -1, 0);
  glUniform3f(Uniform(_lit, "uLightDirection"), light.x, light.y, light.z);
  glUniform3f(Uniform(_lit, "uLightColor"), s.lightColor.r, s.lightColor.g, s.lightColor.b);
  glUniform3f(Uniform(_lit, "uAmbient"), s.ambient.r, s.ambient.g, s.ambient.b);
  glUniform3f(Uniform(_lit, "uCameraPosition"), cam.position.x, cam.position.y, cam.position.z);
  // The shader gets 0 for no fog, 1 for linear, 2 for exponential and 3 for any other mode. Both
  // the caller and the settings can turn fog off.
  int fogMode = !fog || !s.fog ? 0 : s.fogMode == FogMode::Linear ? 1 : s.fogMode == FogMode::Exponential ? 2 : 3;
  glUniform1i(Uniform(_lit, "uFogMode"), fogMode);
  glUniform4f(Uniform(_lit, "uFogColor"), s.fogColor.r, s.fogColor.g, s.fogColor.b, s.fogColor.a);
  glUniform3f(Uniform(_lit, "uFogParams"), s.fogStart, s.fogEnd, s.fogDensity);
  glUniform1i(Uniform(_lit, "uTexture"), 0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // our meshes wind clockwise seen from the front
}

// Draws a sorted range with the lit program, which UseLit must have made current. World and
// preview lists both come through here.
void GlRenderBackend::DrawList(const MeshDraw* begin, const MeshDraw* end) {
  const GLint emission = Uniform(_lit, "uEmission"), missing = Uniform(_lit, "uMissing");
  const Material* bound = nullptr;
  const std::string* boundTexture = nullptr;
  for (const MeshDraw* d = begin; d != end; ++d) {
    // Texture names are compared by address, not by text. Equal names stored in two places cost
    // one extra bind but give the same picture.
    if (d->material != bound || d->texture != boundTexture) {
      bound = d->material;
      boundTexture = d->texture;
      GLuint texture = _textures->Get(*d->texture);
      glBindTextureUnit(0, texture);
      glUniform1i(missing, texture == _textures->Magenta() ? 1 : 0);
      glUniform3f(emission, d->material->emission.r, d->material->emission.g, d->material->emission.b);
    }
    glBindVertexArray(d->mesh->vao);
    // The base instance offsets the per-instance attributes, so this draw reads its records
    // starting at firstInstance.
    glDrawElementsInstancedBaseInstance(GL_TRIANGLES, d->mesh->indexCount, GL_UNSIGNED_INT, nullptr, d->count,
                                        d->firstInstance);
    ++_stats.drawCalls;
    if (d->instanced) ++_stats.instancedDrawCalls;
    _stats.instances += d->count;
    // A mesh of 36 indices drawn 10 times counts as 120 triangles.
    _stats.triangles += static_cast<int64_t>(d->mesh->indexCount / 3) * d->count;
  }
}

namespace {
// Opaque meshes first, writing depth; then the transparent ones blended over them.
template <typename Opaque, typename Transparent>
void OpaqueThenTransparent(GLint transparentFlag, Opaque&& drawOpaque, Transparent&& drawTransparent) {
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glUniform1i(transparentFlag, 0);
  drawOpaque();
  glEnable(GL_BLEND);
  // Alpha uses a factor of one so that an opaque target stays opaque: a source alpha of 0.5 over 1
  // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are still tested against the opaque depth but write none, so they cannot
  // hide one another.
  glDepthMask(GL_FALSE);
  glUniform1i(transparentFlag, 1);
  drawTransparent();
  // Turned back on because a later depth clear would do nothing with the mask off.
  glDepthMask(GL_TRUE);
}
}  // namespace

void GlRenderBackend::DrawMeshes(const FrameData& frame, const Target& target) {
  if (_opaque.empty() && _transparent.empty()) return;
  const RenderSettings& s = frame.settings;
  // Without shadows the matrix is just a placeholder, and uShadows is sent as 0.
  Matrix4 lightViewProjection(1.0f);
  if (s.shadows) lightViewProjection = DrawShadowMap(frame, target);
  UseLit(frame.camera, s, s.lightDirection, true, s.shadows, lightViewProjection);
  auto opaque = [&] { DrawList(_opaque.data(), _opaque.data() + _opaque.size()); };
  auto transparent = [&] { DrawList(_transparent.data(), _transparent.data() + _transparent.size()); };
  OpaqueThenTransparent(Uniform(_lit, "uTransparent"), opaque, transparent);
}

// Draws one preview's models between two UI runs. It leaves the program, depth, culling and
// scissor state changed, so DrawUi sets its own state again afterwards.
void GlRenderBackend::DrawPreview(const FrameData& frame, int index, const Target& target) {
  if (index < 0 || static_cast<size_t>(index) >= _previewRanges.size() ||
      static_cast<size_t>(index) >= frame.previews.size())
    return;
  const PreviewRange& range = _previewRanges[static_cast<size_t>(index)];
  if (range.opaqueBegin == range.opaqueEnd && range.transparentBegin == range.transparentEnd) return;
  const UiPreview& p = frame.previews[static_cast<size_t>(index)];
  const std::array<int, 4> viewport = PixelBox(p.viewportMin, p.viewportMax, _scale);
  const std::array<int, 4> clip = PixelBox(p.clipMin, p.clipMax, _scale);
  if (viewport[2] <= 0 || viewport[3] <= 0 || clip[2] <= 0 || clip[3] <= 0) return;
  // The viewport places and sizes the model, while the scissor box cuts it to the visible part of
  // the UI.
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glEnable(GL_SCISSOR_TEST);
  glScissor(clip[0], clip[1], clip[2], clip[3]);
  // Its own depth: what the world left there must not hide the model.
  glDepthMask(GL_TRUE);
  // The clear obeys the scissor box but not the viewport, so only depth inside the clip box is
  // lost.
  glClear(GL_DEPTH_BUFFER_BIT);
  // Previews use their own camera and light direction, without fog or shadows. Light colour and
  // ambient still come from the frame.
  UseLit(p.camera, frame.settings, p.lightDirection, false, false, Matrix4(1.0f));
  const MeshDraw* opaqueBegin = _previewOpaque.data();
  const MeshDraw* transparentBegin = _previewTransparent.data();
  auto opaque = [&] { DrawList(opaqueBegin + range.opaqueBegin, opaqueBegin + range.opaqueEnd); };
  auto transparent = [&] {
    DrawList(transparentBegin + range.transparentBegin, transparentBegin + range.transparentEnd);
  };
  OpaqueThenTransparent(Uniform(_lit, "uTransparent"), opaque, transparent);
  glViewport(0, 0, target.width, target.height);
}

// Builds lines and particles as camera-facing quads in one buffer, lines first, so two draws can
// share it. They are blended in the order given, without sorting.
void GlRenderBackend::DrawEffects(const FrameData& frame) {
  if (frame.lines.empty() && frame.particles.empty()) return;
  const CameraState& cam = frame.camera;
  _effectVertices.clear();
  for (const LineItem& line : frame.lines) {
    Vector3 along = line.to - line.from;
    Vector3 toEye = cam.position - (line.from + line.to) * 0.5f;
    // The cross product is perpendicular to both the line and the direction to the eye, so the
    // ribbon turns its flat side to the camera.
    Vector3 side = glm::cross(along, toEye);
    float length = glm::length(side);
    // The length is zero for a line with no extent or one pointing straight at the eye. Written as
    // a negation, the test also rejects NaN.
    if (!(length > 1e-8f)) continue;
    // Brings the side vector to half the width: with width 0.2 and length 4 the factor is 0.025,
    // which leaves 0.1 on either side.
    side *= line.width * 0.5f / length;
    Vector3 corners[4] = {line.from - side, line.from + side, line.to + side, line.to - side};
    PushEffectQuad(_effectVertices, corners, line.color);
  }
  auto lineVertices = static_cast<GLsizei>(_effectVertices.size() / kEffectFloats);
  Matrix4 cameraToWorld = glm::inverse(cam.view);
  // The first two columns of the camera's world matrix are its right and up axes, so particles
  // stay parallel to the screen.
  Vector3 right(cameraToWorld[0]), up(cameraToWorld[1]);
  for (const ParticleItem& p : frame.particles) {
    Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
    Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
    PushEffectQuad(_effectVertices, corners, p.color);
  }
  auto allVertices = static_cast<GLsizei>(_effectVertices.size() / kEffectFloats);
  if (allVertices == 0) return;
  Stream(_effectBuffer, _effectVertices.data(), _effectVertices.size() * sizeof(float));
  Matrix4 viewProjection = cam.projection * cam.view;
  glUseProgram(_effect);
  glUniformMatrix4fv(Uniform(_effect, "uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  glEnable(GL_DEPTH_TEST);
  // Effects are hidden by solid meshes but write no depth, so overlapping quads do not cut into
  // each other.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(_effectVao);
  GLint round = Uniform(_effect, "uRound");
  if (lineVertices > 0) {
    glUniform1i(round, 0);
    glDrawArrays(GL_TRIANGLES, 0, lineVertices);
    ++_stats.drawCalls;
  }
  if (allVertices > lineVertices) {
    glUniform1i(round, 1);
    glDrawArrays(GL_TRIANGLES, lineVertices, allVertices - lineVertices);
    ++_stats.drawCalls;
  }
  glDepthMask(GL_TRUE);
}

// Corners carry their place within the quad (0 to 1) apart from the texture coordinates, because a
// glyph or flat shape covers only a small window of the atlas.
void GlRenderBackend::AddUiQuad(Vector2 min, Vector2 max, float uL, float uR, float vB, float vT,
                                const Color& c, float method, float origin, float amount) {
  UiVertex corners[4] = {
      {min.x, min.y, uL, vB, 0, 0, c.r, c.g, c.b, c.a, method, origin, amount},
      {max.x, min.y, uR, vB, 1, 0, c.r, c.g, c.b, c.a, method, origin, amount},
      {max.x, max.y, uR, vT, 1, 1, c.r, c.g, c.b, c.a, method, origin, amount},
      {min.x, max.y, uL, vT, 0, 1, c.r, c.g, c.b, c.a, method, origin, amount},
  };
  for (int i : {0, 1, 2, 0, 2, 3}) _uiVertices.push_back(corners[i]);
}

// Looks a location up once per program and name. The address is compared first as a shortcut, then
// the text. The name's pointer is stored, so callers must pass strings that live on, such as
// literals. A location of -1 is remembered too, and OpenGL ignores values sent to it.
GLint GlRenderBackend::Uniform(GLuint program, const char* name) {
  for (const CachedUniform& u : _uniforms)
    if (u.program == program && (u.name == name || std::strcmp(u.name, name) == 0)) return u.location;
  GLint location = glGetUniformLocation(program, name);
  _uniforms.push_back({program, name, location});
  return location;
}

// Glyph positions are kept per ordinal, the text's place among the texts drawn this frame, and
// laid out again when a layout input changes. Colour is not one of them, so fading a text costs no
// layout. An inserted text shifts the later slots, which are then laid out anew.
void GlRenderBackend::AddText(const UiDrawCommand& cmd, size_t ordinal) {
  if (_textLines.size() <= ordinal) _textLines.resize(ordinal + 1);
  TextLines& lines = _textLines[ordinal];
  if (lines.text != cmd.text || lines.fontSize != cmd.fontSize || lines.min != cmd.min || lines.max != cmd.max ||
      lines.alignment != cmd.alignment || lines.wrap != cmd.wrap) {
    lines.text = cmd.text;
    lines.fontSize = cmd.fontSize;
    lines.min = cmd.min;
    lines.max = cmd.max;
    lines.alignment = cmd.alignment;
    lines.wrap = cmd.wrap;
    lines.glyphs.clear();
    _font->Layout(cmd.text, cmd.fontSize, cmd.min, cmd.max, cmd.alignment, cmd.wrap, lines.glyphs);
  }
  for (const Font::Quad& g : lines.glyphs) {
    // Clip each glyph to the text's rectangle, moving its atlas window along.
    Vector2 lo = glm::max(g.min, cmd.min), hi = glm::min(g.max, cmd.max);
    if (lo.x >= hi.x || lo.y >= hi.y) continue;
    Vector2 span = g.max - g.min;
    // Moves the atlas coordinate in proportion to the cut: a glyph from 10 to 20 with u from 0.2
    // to 0.4, cut at 15, gets 0.3.
    auto u = [&](float x) { return g.uvMin.x + (x - g.min.x) / span.x * (g.uvMax.x - g.uvMin.x); };
    // Measured from the top edge, because v grows downwards in the atlas while y grows upwards on
    // screen.
    auto v = [&](float y) { return g.uvMin.y + (g.max.y - y) / span.y * (g.uvMax.y - g.uvMin.y); };
    AddUiQuad(lo, hi, u(lo.x), u(hi.x), v(lo.y), v(hi.y), cmd.color, 0, 0, 1);
  }
}

// Works in two steps: the commands become one vertex list cut into runs of equal texture and mask,
// then the list is uploaded once and the runs are drawn in order. Order matters, since later
// shapes cover earlier ones.
void GlRenderBackend::DrawUi(const FrameData& frame, const Target& target) {
  if (frame.ui.empty()) return;
  _uiVertices.clear();
  _uiRuns.clear();
  std::vector<std::array<int, 4>>& masks = _masks;
  masks.clear();
  size_t texts = 0;
  int previews = 0;
  GLuint texture = 0;
  // A run copies the mask in force when it starts, so a mask change needs a new run even if the
  // texture stays.
  auto beginRun = [&](GLuint tex) {
    texture = tex;
    UiRun run{static_cast<GLint>(_uiVertices.size()), 0, tex, !masks.empty(), {}, -1};
    if (!masks.empty()) run.scissor = masks.back();
    _uiRuns.push_back(run);
  };
  // There is always a run open, so the count update at the end of the loop has one to work on.
  beginRun(_textures->White());
  for (const UiDrawCommand& cmd : frame.ui) {
    switch (cmd.kind) {
      case UiDrawCommand::Kind::Rect:
      case UiDrawCommand::Kind::Image: {
        float amount = std::clamp(cmd.fillAmount, 0.0f, 1.0f);
        auto method = static_cast<float>(cmd.fillMethod), origin = static_cast<float>(cmd.fillOrigin);
        if (cmd.texture.empty() && _fontTexture) {
          // Flat shapes sample the font's solid corner, so they batch with text.
          if (texture != _fontTexture) beginRun(_fontTexture);
          Vector2 uv = _font->SolidUv();
          AddUiQuad(cmd.min, cmd.max, uv.x, uv.x, uv.y, uv.y, cmd.color, method, origin, amount);
          break;
        }
        GLuint tex = _textures->Get(cmd.texture);
        if (tex != texture) beginRun(tex);
        AddUiQuad(cmd.min, cmd.max, 0, 1, 0, 1, cmd.color, method, origin, amount);
        break;
      }
      case UiDrawCommand::Kind::Text:
        if (!_font || !_fontTexture || cmd.text.empty()) break;
        if (_fontTexture != texture) beginRun(_fontTexture);
        // The number grows only for texts that are drawn, so empty ones do not use up a layout
        // slot.
        AddText(cmd, texts++);
        break;
      case UiDrawCommand::Kind::PushMask: {
        int x0 = static_cast<int>(std::floor(cmd.min.x)), y0 = static_cast<int>(std::floor(cmd.min.y));
        int x1 = static_cast<int>(std::ceil(cmd.max.x)), y1 = static_cast<int>(std::ceil(cmd.max.y));
        // A nested mask can only shrink the visible area. Inside a mask from 0 to 100, one from 50
        // to 150 becomes 50 to 100, and one from 120 to 150 gets width 0 and shows nothing.
        if (!masks.empty()) {
          const auto& m = masks.back();
          x0 = std::max(x0, m[0]);
          y0 = std::max(y0, m[1]);
          x1 = std::min(x1, m[0] + m[2]);
          y1 = std::min(y1, m[1] + m[3]);
        }
        masks.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
        beginRun(texture);
        break;
      }
      case UiDrawCommand::Kind::PopMask:
        // A pop without an open mask is ignored apart from starting a new run.
        if (!masks.empty()) masks.pop_back();
        beginRun(texture);
        break;
      case UiDrawCommand::Kind::Preview:
        if (cmd.preview < 0) break;
        // The preview gets a run of its own without vertices, and another is opened after it, so
        // that shapes from later commands are drawn on top of the model.
        beginRun(texture);
        _uiRuns.back().preview = cmd.preview;
        ++previews;
        beginRun(texture);
        break;
    }
    // Updated after each command, so a run's count is already final when the next command opens
    // another.
    _uiRuns.back().count = static_cast<GLsizei>(_uiVertices.size()) - _uiRuns.back().first;
  }
  if (_uiVertices.empty() && previews == 0) return;
  if (!_uiVertices.empty()) Stream(_uiBuffer, _uiVertices.data(), _uiVertices.size() * sizeof(UiVertex));
  GLint uiMissing = Uniform(_ui, "uMissing");
  auto useUi = [&] {
    glUseProgram(_ui);
    // Uses the frame's size, not the target's, so UI coordinates mean the same at any scale and
    // the viewport does the shrinking.
    glUniform2f(Uniform(_ui, "uScreen"), static_cast<float>(std::max(1, frame.width)),
                static_cast<float>(std::max(1, frame.height)));
    glUniform1i(Uniform(_ui, "uTexture"), 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_uiVao);
  };
  useUi();
  for (const UiRun& run : _uiRuns) {
    if (run.preview >= 0) {
      DrawPreview(frame, run.preview, target);
      // The preview switched program, vertex array, depth test and culling, so the UI state is set
      // again before the next run.
      useUi();
      continue;
    }
    if (run.count <= 0) continue;
    if (run.scissored) {
      glEnable(GL_SCISSOR_TEST);
      const auto& m = run.scissor;
      // Masks stay in frame units until here. At scale 0.5 a mask at x 10 of width 31 spans 5 to
      // 20.5, which rounds out to x 5 and width 16.
      const std::array<int, 4> box = PixelBox(Vector2(m[0], m[1]), Vector2(m[0] + m[2], m[1] + m[3]), _scale);
      glScissor(box[0], box[1], box[2], box[3]);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTextureUnit(0, run.texture);
    glUniform1i(uiMissing, run.texture == _textures->Magenta() ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
    ++_stats.uiDrawCalls;
  }
  // The last run or preview may have left the scissor test on, which would limit whatever is drawn
  // next.
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace Platform::Gl
