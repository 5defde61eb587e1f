#pragma once
// The OpenGL 4.5 core renderer. Needs a current context (the desktop window's,
// or a hidden one in tests) for its whole life. Each frame is drawn into an
// off-screen target of the frame's size, so it can always be read back; with
// a `present` callback it is then copied to the window and presented.
//
// With shadows on, opaque meshes that cast shadows are first drawn into a
// shadow map from the light, covering settings.shadowDistance ahead of the camera.
// Draw order: sky, opaque meshes (render queue, then material), transparent
// meshes (render queue, then far to near), lines and trails, particles, then
// the UI in command order. UI text is clipped to its rectangle; masks clip by
// scissor to the intersection of the open mask rectangles. A UI preview is
// drawn where its command stands, with its own camera into its viewport, cut
// by its clip, over a depth buffer cleared there; the meshes of the world and
// of every preview go to the GPU in one upload.
//
// Construction throws GlError when the context is older than 4.5 or a shader
// fails to build, carrying the driver's message.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/Render.h"
#include "platform/render/gl/GlMeshes.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/gl/GlTextures.h"

namespace Platform::Gl {

struct GlFrameStats {
  int drawCalls = 0;           // every mesh draw, single or instanced
  int instancedDrawCalls = 0;  // draws of InstancedBatches
  int64_t instances = 0;
  int64_t triangles = 0;
  int uiDrawCalls = 0;
  // Instance records sent to the GPU: only the ranges that changed since the
  // last draw are.
  int64_t instanceBytesUploaded = 0;
};

struct GlBackendOptions {
  // Called after each screen frame has been copied to the default framebuffer
  // at the size `drawableSize` gives (the frame's own size without one).
  std::function<void()> present;
  std::function<void(int& width, int& height)> drawableSize;
  // The share of the frame's pixels the screen frame is drawn at, stretched
  // on the way to the window: a cheaper picture of the same game (the UI's
  // and the game's screen coordinates stay the frame's).
  float screenScale = 1.0f;
};

class GlRenderBackend final : public IRenderBackend {
 public:
  explicit GlRenderBackend(GlBackendOptions options = {});
  ~GlRenderBackend() override;
  GlRenderBackend(const GlRenderBackend&) = delete;
  GlRenderBackend& operator=(const GlRenderBackend&) = delete;

  void Render(const FrameData& frame) override;
  [[nodiscard]] bool IsHeadless() const override { return false; }
  bool RenderToTexture(const FrameData& frame, const std::string& name, PixelImage* readBack) override;
  bool ReadPixels(PixelImage& out) override;

  // Counts of the last frame drawn, to the screen or to a texture.
  [[nodiscard]] const GlFrameStats& LastStats() const noexcept { return _stats; }
  [[nodiscard]] GlTextureCache& Textures() noexcept { return *_textures; }
  [[nodiscard]] const GlMeshCache& Meshes() const noexcept { return *_meshes; }

 private:
  struct Target {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };
  struct MeshDraw {
    const GlMeshCache::Entry* mesh;
    const Material* material;
    const std::string* texture;  // the material's, or the block's "_MainTex"
    GLuint firstInstance;
    GLsizei count;
    bool instanced;
    bool castShadows;
    float depth;  // distance from the camera, for transparent sorting
  };
  struct UiVertex {
    float x, y, u, v, lx, ly, r, g, b, a, method, origin, amount;
  };
  struct UiRun {
    GLint first;
    GLsizei count;
    GLuint texture;
    bool scissored;
    std::array<int, 4> scissor;  // x, y, width, height
    int preview = -1;            // a run that draws this preview instead
  };
  // A preview's draws in _previewOpaque and _previewTransparent.
  struct PreviewRange {
    size_t opaqueBegin, opaqueEnd, transparentBegin, transparentEnd;
  };

  void EnsureTarget(Target& t, int width, int height);
  static void ReleaseTarget(Target& t);
  void DrawFrame(const FrameData& frame, Target& target, float scale = 1.0f);
  void DrawSky(const FrameData& frame);
  // Fills the instance records and draw lists of the world and the previews.
  void GatherMeshes(const FrameData& frame);
  void DrawMeshes(const FrameData& frame, const Target& target);
  void DrawPreview(const FrameData& frame, int index, const Target& target);
  void UseLit(const CameraState& cam, const RenderSettings& s, const Vector3& lightDirection, bool fog,
              bool shadows, const Matrix4& lightViewProjection);
  void DrawList(const MeshDraw* begin, const MeshDraw* end);
  [[nodiscard]] Matrix4 DrawShadowMap(const FrameData& frame, const Target& target);
  void DrawEffects(const FrameData& frame);
  void DrawUi(const FrameData& frame, const Target& target);
  void AddMesh(const Mesh* mesh, const Material* material, const Matrix4* models, const PropertyBlock* props,
               size_t propsCount, size_t count, bool instanced, bool castShadows, const Vector3& eye,
               std::vector<MeshDraw>& opaque, std::vector<MeshDraw>& transparent);
  void AddUiQuad(Vector2 min, Vector2 max, float uL, float uR, float vB, float vT, const Color& color, float method,
                 float origin, float amount);
  void AddText(const UiDrawCommand& cmd, size_t ordinal);
  void UploadInstances();
  static bool Read(const Target& t, PixelImage& out);
  // Looked up once per program and name, not on every use.
  GLint Uniform(GLuint program, const char* name);

  GlBackendOptions _options;
  GLuint _lit = 0, _sky = 0, _effect = 0, _ui = 0;
  GLuint _instanceBuffer = 0, _effectVao = 0, _effectBuffer = 0, _uiVao = 0, _uiBuffer = 0, _emptyVao = 0;
  GLuint _fontTexture = 0;
  static constexpr int kShadowMapSize = 2048;  // texels per side
  GLuint _shadowProgram = 0, _shadowMap = 0, _shadowFramebuffer = 0;
  std::unique_ptr<GlTextureCache> _textures;
  std::unique_ptr<GlMeshCache> _meshes;
  std::shared_ptr<Font> _font;
  Target _screen;
  float _scale = 1.0f;  // the drawn target's pixels per frame pixel
  std::map<std::string, Target> _renderTargets;
  GlFrameStats _stats;
  bool _hasFrame = false;
  int _maxTargetSize = 4096;  // pixels per side the driver can render to

  // Per-frame scratch, kept to avoid allocating every frame.
  std::vector<InstanceRecord> _instances;
  std::vector<InstanceRecord> _uploaded;  // what the instance buffer holds
  size_t _instanceCapacity = 0;           // records the buffer has room for
  std::vector<MeshDraw> _opaque, _transparent;
  std::vector<MeshDraw> _previewOpaque, _previewTransparent;
  std::vector<PreviewRange> _previewRanges;  // one per FrameData::previews entry
  std::vector<float> _effectVertices;
  std::vector<UiVertex> _uiVertices;
  std::vector<UiRun> _uiRuns;
  std::vector<std::array<int, 4>> _masks;
  struct CachedUniform {
    GLuint program;
    const char* name;  // a literal: compared by address first
    GLint location;
  };
  std::vector<CachedUniform> _uniforms;
  // The glyphs of each text of the last frames, by its place among the
  // frame's texts: a text whose string, size, box and alignment are unchanged
  // is not broken into lines again.
  struct TextLines {
    std::string text;
    float fontSize = 0;
    Vector2 min{0, 0}, max{0, 0};
    int alignment = 0;
    bool wrap = false;
    std::vector<Font::Quad> glyphs;
  };
  std::vector<TextLines> _textLines;
};

}  // namespace Platform::Gl
