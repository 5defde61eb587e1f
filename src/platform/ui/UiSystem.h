#pragma once
// The UI of the running engine. Each frame:
//   frame begin: lay out every canvas (unless nothing was made, moved,
//                switched or destroyed since the last layout), then turn this frame's touches into
//                pointer events, hit-testing front to back (top canvas first,
//                later siblings before earlier ones, children before their
//                parent). A touch that begins on a raycast target is blocked
//                from gameplay input (Input::IsFingerBlocked) until it ends.
//   render:      lay out (for this frame's changes) and append the flat
//                draw list, back to front, to the frame's UI commands.
// An object without a rect transform under a UI element is a preview root:
// the meshes on the UI layer below it are drawn in the element's place in
// that list (after the element and its earlier children, before its later
// ones), in the element's canvas units from its pivot, cut by its masks.
// Canvases, selectables and safe-area fitters register themselves when
// enabled; the first one adds this subsystem to the engine.
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Rect.h"

namespace Platform {

class Canvas;
class Graphic;
class Mask;
class RectTransform;
class SafeAreaFitter;
class Selectable;

class UiSystem final : public EngineSubsystem {
 public:
  UiSystem();
  // The engine's UI, added when missing.
  static UiSystem& Ensure(Engine& engine = Engine::Current());
  static UiSystem* Find();

  void Register(Canvas* c);
  void Unregister(Canvas* c);
  void Register(Selectable* s);
  void Unregister(Selectable* s);
  void Register(SafeAreaFitter* f);
  void Unregister(SafeAreaFitter* f);

  [[nodiscard]] Vector2 ScreenSize() const;
  // Screen pixels; the whole screen unless set. A set area is clipped to the screen.
  [[nodiscard]] Rect SafeArea() const;
  void SetSafeArea(std::optional<Rect> area) { _safeArea = area; }

  // Arranges layout groups and computes every element's screen rectangle.
  void Layout();
  // The frontmost raycast target at a screen point (after Layout), or null.
  [[nodiscard]] GameObject* Raycast(const Vector2& screen) const;
  // Every raycast target under the point, front to back.
  void RaycastAll(const Vector2& screen, std::vector<GameObject*>& out) const;
  // Pointer events for the input's touches this frame.
  void ProcessPointers(Input& input);
  // Appends the draw list of the last Layout; with `frame`, each preview too
  // (into its previews and previewItems), else previews are left out.
  void Emit(std::vector<UiDrawCommand>& out, FrameData* frame = nullptr);
  [[nodiscard]] size_t ElementCount() const noexcept { return _nodes.size(); }

  void OnFrameBegin() override;
  void OnRender(FrameData& frame) override;
  void OnSceneUnloading() override;

 private:
  struct Node {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    Rect pixels;
    Rect clip;  // screen pixels where it may draw and be hit
    float alpha = 1;
    float scale = 1;  // pixels per canvas unit
    bool hittable = false;
    bool preview = false;  // `object` is a preview root; pixels and clip are its element's
    Vector2 pivot{0, 0};   // a preview's origin in screen pixels: its element's pivot
    Vector2 unitScale{1, 1};  // a preview element's accumulated scale
    uint32_t end = 0;  // index past its subtree
  };
  struct Pointer {
    int fingerId = 0;
    Handle<GameObject> target;
    Handle<GameObject> down, up, click, drag;  // the objects whose handlers get each kind
    Vector2 pressPosition{0, 0}, lastPosition{0, 0};
    float canvasScale = 1;
    bool dragging = false;
    bool seen = false;
  };
  struct PlaceState;
  void Visit(RectTransform& rt, const PlaceState& parent);
  void AppendPreview(const Node& n, std::vector<UiDrawCommand>& out, FrameData& frame);
  [[nodiscard]] int HitIndex(const Vector2& screen) const;
  void Press(Input& input, int fingerId, const Vector2& position);
  void Move(Pointer& p, const Vector2& position);
  void Release(Pointer& p, const Vector2& position, bool canceled);
  [[nodiscard]] PointerEventData EventFor(const Pointer& p, const Vector2& position) const;
  void RememberLaidState();
  [[nodiscard]] bool LayoutStale() const;

  SlotList<Canvas> _canvases;
  std::vector<Canvas*> _sortedCanvases;
  SlotList<Selectable> _selectables;
  SlotList<SafeAreaFitter> _fitters;
  std::vector<Node> _nodes;
  std::vector<Pointer> _pointers;
  std::vector<uint32_t> _maskEnds;
  std::vector<GameObject*> _previewWalk;  // scratch of AppendPreview
  std::optional<Rect> _safeArea;
  // What the last layout saw, to skip the next one when nothing changed.
  uint64_t _laidStructure = ~0ull;
  uint64_t _laidPoses = ~0ull;
  Vector2 _laidScreen{-1, -1};
};

}  // namespace Platform
