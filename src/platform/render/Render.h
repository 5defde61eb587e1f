#pragma once
// What the game asks of rendering: cameras, meshes with materials and
// per-renderer property blocks, instanced batches, lines, particles, scene
// settings (fog, ambient, skybox) and the UI draw list. Each frame the engine
// gathers a FrameData and hands it to the backend: the null backend (headless
// runs and tests) only records it; the OpenGL backend (render/gl/) draws it.
// Effects (ParticleSystem, LineRenderer, TrailRenderer) add themselves to the
// frame as FrameContributors. A backend can also draw a FrameData into a named
// texture (RenderToTexture) that materials and UI images then use by name.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SlotList.h"

namespace Platform {

enum class BuiltinMesh { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad };

struct Mesh {
  std::string name;
  BuiltinMesh builtin = BuiltinMesh::None;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;
  // Backends upload a mesh once and keep it; bump after editing the arrays of a
  // mesh that has been drawn.
  uint32_t revision = 0;
  // Tells apart meshes that come to live at the same address.
  uint64_t serial = NextSerial();
  static std::shared_ptr<Mesh> Builtin(BuiltinMesh kind);
  static uint64_t NextSerial();
};

struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  Color emission{0, 0, 0, 1};
  std::string texture;  // resource path of a PNG, empty for none
  bool transparent = false;
  int renderQueue = 2000;
  bool enableInstancing = true;
  // Named float and colour parameters of the material's shader ("_RimSize",
  // "_RimColor"); a renderer's property block overrides them.
  std::map<std::string, float> floats;
  std::map<std::string, Color> colors;
};

// Names to values for a property block: one pointer while empty, as nearly
// every block is, so draw items stay small and cheap to make and drop. Reads
// of an empty table go to a shared empty map that nothing ever writes.
template <typename V>
class NamedValues {
 public:
  using Map = std::map<std::string, V, std::less<>>;
  using iterator = typename Map::iterator;
  using const_iterator = typename Map::const_iterator;

  NamedValues() noexcept = default;
  NamedValues(const NamedValues& other) : _map(other.empty() ? nullptr : std::make_unique<Map>(*other._map)) {}
  NamedValues(NamedValues&&) noexcept = default;
  NamedValues& operator=(NamedValues&&) noexcept = default;
  // Into a table that has entries, the map's own assignment reuses its nodes.
  NamedValues& operator=(const NamedValues& other) {
    if (this == &other) return *this;
    if (other.empty()) clear();
    else if (_map) *_map = *other._map;
    else _map = std::make_unique<Map>(*other._map);
    return *this;
  }

  [[nodiscard]] bool empty() const noexcept { return !_map || _map->empty(); }
  [[nodiscard]] size_t size() const noexcept { return _map ? _map->size() : 0; }
  void clear() noexcept {
    if (_map) _map->clear();
  }
  iterator begin() noexcept { return Held().begin(); }
  iterator end() noexcept { return Held().end(); }
  const_iterator begin() const noexcept { return Held().begin(); }
  const_iterator end() const noexcept { return Held().end(); }
  iterator find(std::string_view name) { return Held().find(name); }
  const_iterator find(std::string_view name) const { return Held().find(name); }
  [[nodiscard]] bool contains(std::string_view name) const { return _map && _map->contains(name); }
  size_t erase(std::string_view name) {
    if (!_map) return 0;
    auto it = _map->find(name);
    if (it == _map->end()) return 0;
    _map->erase(it);
    return 1;
  }
  template <typename... Args>
  std::pair<iterator, bool> emplace(Args&&... args) {
    return Own().emplace(std::forward<Args>(args)...);
  }
  V& operator[](std::string_view name) {
    Map& map = Own();
    if (auto it = map.find(name); it != map.end()) return it->second;
    return map.emplace(std::string(name), V{}).first->second;
  }
  friend bool operator==(const NamedValues& a, const NamedValues& b) {
    if (a.empty() || b.empty()) return a.empty() == b.empty();
    return *a._map == *b._map;
  }

 private:
  static Map& Shared() {
    static Map empty;
    return empty;
  }
  Map& Held() const noexcept { return _map ? *_map : Shared(); }
  Map& Own() {
    if (!_map) _map = std::make_unique<Map>();
    return *_map;
  }
  std::unique_ptr<Map> _map;
};

// Per-renderer overrides that do not need a material of their own. Named
// entries are shader properties by name ("_Fill", "_Point", "_FinalColor",
// "_PlaneColorPower", "_RimSize", "_RimColor", "_MainTex"). Setting a name
// that is already present allocates nothing, so a look written every frame
// costs no heap once its entries exist.
struct PropertyBlock {
  std::optional<Color> color;
  std::optional<float> fill;
  std::optional<float> opacity;
  std::optional<float> dissolve;
  std::optional<Color> rim;
  NamedValues<float> floats;
  NamedValues<Vector4> vectors;
  NamedValues<Color> colors;
  NamedValues<std::string> textures;  // resource paths of PNGs

  void SetFloat(std::string_view name, float value) { Put(floats, name, value); }
  void SetVector(std::string_view name, const Vector4& value) { Put(vectors, name, value); }
  void SetColor(std::string_view name, const Color& value) { Put(colors, name, value); }
  void SetTexture(std::string_view name, std::string_view path);
  [[nodiscard]] std::optional<float> GetFloat(std::string_view name) const { return Find(floats, name); }
  [[nodiscard]] std::optional<Vector4> GetVector(std::string_view name) const { return Find(vectors, name); }
  [[nodiscard]] std::optional<Color> GetColor(std::string_view name) const { return Find(colors, name); }
  [[nodiscard]] std::optional<std::string> GetTexture(std::string_view name) const { return Find(textures, name); }
  // "_Point" is written in the renderer's own space (a skinned renderer's root
  // bone); the frame carries it in world space.
  static void PointToWorld(PropertyBlock& block, const Matrix4& space);

  bool operator==(const PropertyBlock&) const = default;
  [[nodiscard]] bool Empty() const {
    return !color && !fill && !opacity && !dissolve && !rim && floats.empty() && vectors.empty() &&
           colors.empty() && textures.empty();
  }

 private:
  template <typename Table, typename V>
  static void Put(Table& table, std::string_view name, const V& value) {
    if (auto it = table.find(name); it != table.end()) it->second = value;
    else table.emplace(std::string(name), value);
  }
  template <typename V>
  static std::optional<V> Find(const NamedValues<V>& table, std::string_view name) {
    if (auto it = table.find(name); it != table.end()) return it->second;
    return std::nullopt;
  }
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.7f, 0.8f, 0.9f, 1};
  float fogStart = 50;
  float fogEnd = 300;
  float fogDensity = 0.01f;
  Color ambient{0.4f, 0.4f, 0.45f, 1};
  // Skybox: a vertical gradient; equal colours give a flat sky.
  Color skyTop{0.35f, 0.6f, 0.95f, 1};
  Color skyHorizon{0.75f, 0.85f, 1.0f, 1};
  std::string skyboxMaterial;
  Vector3 lightDirection{0.3f, -1.0f, 0.4f};
  Color lightColor{1, 0.97f, 0.9f, 1};
  bool shadows = false;           // one shadow map for the light, off by default
  float shadowDistance = 40.0f;  // world units ahead of the camera that get shadows
  int qualityLevel = 2;
};

struct CameraState {
  Matrix4 view{1.0f};
  Matrix4 projection{1.0f};
  Vector3 position{0, 0, 0};
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
  Color clearColor{0.2f, 0.3f, 0.5f, 1};
  bool clearToSkybox = true;
};

struct DrawItem {
  // User-provided so that emplace_back() does not zero the whole item before
  // the members below are set: renderers append hundreds of these a frame.
  DrawItem() noexcept {}
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Matrix4 model{1.0f};
  PropertyBlock props;
  int layer = 0;
  bool castShadows = true;
};

// At most 1023 instances; the instanced-rendering service splits larger groups.
struct InstancedBatch {
  static constexpr size_t kMaxInstances = 1023;
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  std::vector<Matrix4> matrices;
  std::vector<PropertyBlock> props;  // empty, or one per matrix
  // One block for every instance, in place of `props`.
  std::optional<PropertyBlock> sharedProps;
  // The block of instance i, or null for none.
  [[nodiscard]] const PropertyBlock* PropsOf(size_t i) const {
    if (sharedProps) return &*sharedProps;
    return i < props.size() ? &props[i] : nullptr;
  }
};

struct LineItem {
  Vector3 from{0, 0, 0}, to{0, 0, 0};
  Color color{1, 1, 1, 1};
  float width = 0.05f;
};

// One camera-facing square of a particle effect, in world units.
struct ParticleItem {
  Vector3 position{0, 0, 0};
  float size = 0.1f;
  Color color{1, 1, 1, 1};
};

// Objects on this layer are 3D previews placed under UI elements in canvas
// units: the UI draws them inside their element, the world camera never does.
inline constexpr int kUiLayer = 5;

// A flat UI draw command in screen pixels (origin bottom-left), drawn in order
// on top of the scene. The UI widget tree produces these. A Preview command
// draws FrameData::previews[preview] at that point of the list. (A new field
// must also be reset in RenderWorld::AppendUiCommand.)
struct UiDrawCommand {
  enum class Kind { Rect, Image, Text, PushMask, PopMask, Preview } kind = Kind::Rect;
  Vector2 min{0, 0}, max{0, 0};
  Color color{1, 1, 1, 1};
  std::string texture;  // image sprite path, empty for a flat rectangle
  int fillMethod = 0;   // 0 none, 1 horizontal, 2 vertical, 3 radial 360
  int fillOrigin = 0;
  float fillAmount = 1;
  std::string text;
  float fontSize = 24;
  int alignment = 4;  // 0..8, rows top to bottom, columns left to right
  bool wrap = true;
  int preview = -1;  // index into FrameData::previews, for Kind::Preview
};

// The meshes under one UI element, seen by a camera of their own: an
// orthographic view in the element's canvas units (origin at the element's
// pivot, y up, z away from the viewer) of the screen rectangle the open masks
// leave (the screen when there are none), drawn into that rectangle and cut
// to its clip. Depth is its own: the world drawn before does not hide it.
struct UiPreview {
  CameraState camera;
  Vector2 viewportMin{0, 0}, viewportMax{0, 0};  // screen pixels
  Vector2 clipMin{0, 0}, clipMax{0, 0};          // screen pixels, inside the viewport
  Vector2 elementMin{0, 0}, elementMax{0, 0};    // the element's own screen rectangle
  // Lit from the viewer's side, a little from above, so the front shows.
  Vector3 lightDirection{-0.25f, -0.5f, 1.0f};
  size_t firstItem = 0, itemCount = 0;  // in FrameData::previewItems
};

// NullRenderBackend::Render copies it field by field: a new field goes there too.
struct FrameData {
  int width = 540, height = 960;  // target size in pixels
  CameraState camera;
  bool hasCamera = false;
  RenderSettings settings;
  std::vector<DrawItem> items;
  std::vector<InstancedBatch> batches;
  std::vector<LineItem> lines;
  std::vector<ParticleItem> particles;
  std::vector<UiDrawCommand> ui;
  std::vector<UiPreview> previews;
  std::vector<DrawItem> previewItems;  // models in their preview's space
  void Clear() {
    hasCamera = false;
    items.clear();
    batches.clear();
    lines.clear();
    particles.clear();
    ui.clear();
    previews.clear();
    previewItems.clear();
  }
};

// RGBA8 pixels; rows run bottom to top, like screen pixels.
struct PixelImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  [[nodiscard]] bool Empty() const noexcept { return width <= 0 || height <= 0; }
  // The pixel at screen position (x, y), origin bottom-left; clear black outside.
  [[nodiscard]] std::array<uint8_t, 4> At(int x, int y) const;
};

// Appends a command to a UI draw list, reusing a past frame's storage when
// the list is the running engine's.
UiDrawCommand& AppendUiCommand(std::vector<UiDrawCommand>& out);

class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;
  virtual void Render(const FrameData& frame) = 0;
  // The engine's own frame, which it is done with once this returns: a
  // backend that keeps frames may take its contents and leave another
  // frame's storage in their place (the engine clears it).
  virtual void Present(FrameData& frame) { Render(frame); }
  [[nodiscard]] virtual bool IsHeadless() const = 0;
  // Draws `frame` into an off-screen texture of frame.width x frame.height kept
  // under `name`, which materials and UI images may then use as their texture.
  // Fills `readBack` when given. False when the backend cannot.
  virtual bool RenderToTexture(const FrameData& /*frame*/, const std::string& /*name*/, PixelImage* /*readBack*/) {
    return false;
  }
  // The pixels of the last frame drawn by Render. False when there are none.
  virtual bool ReadPixels(PixelImage& /*out*/) { return false; }
};

// Records what would have been drawn.
class NullRenderBackend final : public IRenderBackend {
 public:
  void Render(const FrameData& frame) override;
  // Keeps the engine's frame by swapping it with the last one: no copy.
  void Present(FrameData& frame) override;
  [[nodiscard]] bool IsHeadless() const override { return true; }
  // Records the request and hands back a transparent image of the frame's size.
  bool RenderToTexture(const FrameData& frame, const std::string& name, PixelImage* readBack) override;
  [[nodiscard]] int64_t Frames() const noexcept { return _frames; }
  [[nodiscard]] int64_t TextureRenders() const noexcept { return _textureRenders; }
  [[nodiscard]] const FrameData& LastFrame() const noexcept { return _last; }
  [[nodiscard]] size_t LastInstanceCount() const;

 private:
  int64_t _frames = 0;
  int64_t _textureRenders = 0;
  FrameData _last;
};

// Components that add to the frame besides mesh renderers (particles, lines,
// trails) register with the RenderWorld while enabled.
class FrameContributor {
 public:
  virtual ~FrameContributor() = default;
  virtual void Contribute(FrameData& frame) = 0;
};

class Camera final : public Component {
 public:
  Camera() { SetFrameHooks(0); }
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
  Color clearColor{0.2f, 0.3f, 0.5f, 1};
  float depth = 0;
  // The size in pixels of the texture this camera draws into; 0 means the
  // screen. Aspect and the screen-point conversions use it.
  int targetWidth = 0;
  int targetHeight = 0;
  // The enabled camera tagged "MainCamera" (or of highest depth otherwise).
  static Camera* Main();
  [[nodiscard]] float Aspect() const;
  [[nodiscard]] CameraState State() const;
  // Screen pixels (origin bottom-left) to a world ray from the camera.
  struct Ray {
    Vector3 origin, direction;
  };
  [[nodiscard]] Ray ScreenPointToRay(const Vector2& screen) const;
  // World point to screen pixels; z is the distance along the view direction.
  [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& world) const;
  // Screen pixels with z as distance from the camera to a world point.
  [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& world) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  [[nodiscard]] Vector2 PixelSize() const;
  // The view and projection of the last pose and settings asked about: the
  // HUD and aiming ask many times a frame of a camera that moved once.
  struct Matrices {
    bool valid = false;
    uint64_t stamp = 0;
    float fieldOfView = 0, nearClip = 0, farClip = 0, aspect = 0;
    Vector3 position{0, 0, 0};
    Matrix4 view{1.0f}, projection{1.0f};
    bool hasInverses = false;
    Matrix4 inverseView{1.0f}, inverseViewProjection{1.0f};
  };
  const Matrices& Current() const;
  const Matrices& CurrentWithInverses() const;
  mutable Matrices _matrices;
};

class MeshRenderer final : public Component {
 public:
  MeshRenderer() { SetFrameHooks(0); }
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  PropertyBlock properties;
  bool castShadows = true;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  ListSlot _renderSlot;
};

// Gathers the frame for the backend; owned by the engine.
class RenderWorld {
 public:
  void Register(MeshRenderer* r);
  void Unregister(MeshRenderer* r);
  void RegisterCamera(Camera* c);
  void UnregisterCamera(Camera* c);
  void AddContributor(FrameContributor* c);
  void RemoveContributor(FrameContributor* c);
  [[nodiscard]] const std::vector<Camera*>& Cameras() const noexcept { return _cameras; }

  RenderSettings settings;
  // Submitted during the frame (instanced groups, debug lines, UI).
  void DrawMeshInstanced(InstancedBatch batch) { _frame.batches.push_back(std::move(batch)); }
  // A batch appended to this frame, made of a past frame's storage (its
  // arrays keep their capacity, and their contents: the caller sets every field).
  InstancedBatch& NextInstancedBatch();
  void DrawLine(const LineItem& line) { _frame.lines.push_back(line); }
  std::vector<UiDrawCommand>& UiCommands() { return _frame.ui; }
  // Appends a default command to `out`; for this frame's UI list it reuses a
  // past frame's command, so its strings keep their storage.
  UiDrawCommand& AppendUiCommand(std::vector<UiDrawCommand>& out);
  FrameData& PendingFrame() { return _frame; }

  // Fills the frame from the renderers and hands it to the backend. With a
  // camera, renderers wholly outside its view are left out (unless they cast
  // shadows while shadows are on).
  void RenderFrame(IRenderBackend& backend, int screenWidth, int screenHeight);
  [[nodiscard]] size_t CulledLastFrame() const noexcept { return _culled; }
  int screenWidth = 540, screenHeight = 960;

 private:
  SlotList<MeshRenderer> _renderers;
  std::vector<Camera*> _cameras;
  std::vector<FrameContributor*> _contributors;
  FrameData _frame;
  // Batches of past frames, last-drawn first at the back, so each request of
  // a steady frame gets the storage it had the frame before.
  std::vector<InstancedBatch> _spareBatches;
  std::vector<UiDrawCommand> _spareUi;  // the same for UI commands
  size_t _busiestBatches = 0, _busiestUi = 0;  // the most a frame has had
  // A sphere round each mesh's vertices, in its own space.
  struct MeshBounds {
    uint64_t serial = 0;
    uint32_t revision = 0;
    size_t vertices = 0;
    Vector3 centre{0, 0, 0};
    float radius = 0;
  };
  const MeshBounds& BoundsOf(const Mesh& mesh);
  std::unordered_map<const Mesh*, MeshBounds> _meshBounds;
  size_t _culled = 0;
};

}  // namespace Platform
