/*
 * Flattens the registered canvases into one list of nodes, from which both hit testing and drawing
 * are answered. Layout fills the list through Visit, parent before children, so walking it
 * forwards gives the paint order and backwards the hit order. Touches become pointer records, one
 * per finger, that Press creates, Move updates and Release ends; they hold handles because a
 * handler may destroy objects between two events. Hit results and draw commands reflect the last
 * Layout, so it has to run before either.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaFitter.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"

namespace Platform {

// What a parent hands down to its children. Visit changes its own copy, so one branch does not
// affect its siblings. The placement is in canvas units, the clip in screen pixels.
struct UiSystem::PlaceState {
  RectTransform::Placement placement;
  Rect clip;
  float alpha = 1;
  float scale = 1;
  bool blocks = true;
};

namespace {

// The nearest object, `from` or above it, with an enabled component implementing I.
template <typename I>
GameObject* FindHandler(GameObject* from) {
  for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) {
    for (const auto& c : t->GetGameObject().Components())
      if (c->IsActiveAndEnabled() && !c->IsDestroying() && dynamic_cast<I*>(c.get())) return &t->GetGameObject();
  }
  return nullptr;
}

// Calls `fn` on every enabled component of the object implementing I (a
// button and a sound on the same object both hear the press).
template <typename I, typename F>
void Dispatch(const Handle<GameObject>& target, F&& fn) {
  GameObject* go = target.GetAlive();
  // An object hidden since the press gets no further events, not even the end of a drag.
  if (!go || !go->ActiveInHierarchy()) return;
  std::vector<Handle<Component>> handlers;  // handlers may add or remove components
  for (const auto& c : go->Components())
    if (dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
  for (const Handle<Component>& h : handlers)
    if (Component* c = h.GetAlive(); c && c->IsActiveAndEnabled()) fn(*dynamic_cast<I*>(c));
}

// A canvas below another one is drawn as part of it, in its place.
bool IsNested(const Canvas& canvas) {
  // Starts at the parent, so a canvas does not count itself. A disabled canvas above does not
  // count either, and the inner one is then laid out as a root.
  for (const Transform* t = canvas.GetTransform().Parent(); t; t = t->Parent())
    if (Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->IsEnabled()) return true;
  return false;
}

}  // namespace

UiSystem::UiSystem() {
  if (Engine::Exists()) Sprites::RegisterLoader(Engine::Current().GetResources());
}

UiSystem& UiSystem::Ensure(Engine& engine) {
  if (UiSystem* ui = engine.GetSubsystem<UiSystem>()) return *ui;
  return *engine.AddSubsystem(std::make_unique<UiSystem>());
}

UiSystem* UiSystem::Find() { return Engine::Exists() ? Engine::Current().GetSubsystem<UiSystem>() : nullptr; }

void UiSystem::Register(Canvas* c) { _canvases.Add(c, c->_uiSlot); }
void UiSystem::Unregister(Canvas* c) { _canvases.Remove(c->_uiSlot); }
void UiSystem::Register(Selectable* s) { _selectables.Add(s, s->_uiSlot); }
void UiSystem::Unregister(Selectable* s) { _selectables.Remove(s->_uiSlot); }
void UiSystem::Register(SafeAreaFitter* f) { _fitters.Add(f, f->_uiSlot); }
void UiSystem::Unregister(SafeAreaFitter* f) { _fitters.Remove(f->_uiSlot); }

Vector2 UiSystem::ScreenSize() const {
  if (!Engine::Exists()) return {0, 0};
  const Input& in = Engine::Current().GetInput();
  return {static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())};
}

Rect UiSystem::SafeArea() const {
  Rect screen{0, 0, ScreenSize().x, ScreenSize().y};
  return _safeArea ? _safeArea->Intersect(screen) : screen;
}

// --- layout -------------------------------------------------------------------

void UiSystem::Layout() {
  // Nodes point at objects; a pass always starts from scratch.
  _nodes.clear();
  for (SafeAreaFitter* f : _fitters.Items())
    if (f) f->Apply();
  // Insertion sort: stable, and no scratch buffer for the handful of canvases.
  _sortedCanvases.clear();
  for (Canvas* c : _canvases.Items()) {
    if (!c) continue;
    // Walks back past canvases with a higher order only, so equal orders keep their list order:
    // with 0 and 5 placed, another 0 lands between them.
    auto at = _sortedCanvases.end();
    while (at != _sortedCanvases.begin() && (*(at - 1))->sortingOrder > c->sortingOrder) --at;
    _sortedCanvases.insert(at, c);
  }
  const Vector2 screen = ScreenSize();
  for (Canvas* canvas : _sortedCanvases) {
    RectTransform* rt = RectTransform::Of(canvas->GetGameObject());
    if (!rt || !canvas->GetGameObject().ActiveInHierarchy() || IsNested(*canvas)) continue;
    PlaceState root;
    root.scale = canvas->ScaleFactor();
    root.clip = Rect{0, 0, screen.x, screen.y};
    Visit(*rt, root);
  }
  for (Selectable* s : _selectables.Items())
    if (s) s->UpdateVisual();
  // Noted last, so that changes made during this very pass, by layout groups for instance, do not
  // make the result look stale.
  RememberLaidState();
}

void UiSystem::RememberLaidState() {
  _laidStructure = Engine::Exists() ? Engine::Current().StructureRevision() : 0;
  _laidPoses = Transform::GlobalChangeCount();
  _laidScreen = ScreenSize();
}

bool UiSystem::LayoutStale() const {
  const uint64_t structure = Engine::Exists() ? Engine::Current().StructureRevision() : 0;
  return structure != _laidStructure || Transform::GlobalChangeCount() != _laidPoses || ScreenSize() != _laidScreen;
}

// Appends a node for this element, then those of its active children, so a subtree is one unbroken
// run of the list. The end index is filled in on the way out: a parent at index 3 with two leaf
// children at 4 and 5 gets end 6.
void UiSystem::Visit(RectTransform& rt, const PlaceState& parent) {
  GameObject& go = rt.GetGameObject();
  const RectTransform::Siblings& ui = rt.UiSiblings();
  PlaceState here = parent;
  if (ui.canvas) {
    Vector2 size = ScreenSize() / parent.scale;
    here.placement = {Rect{0, 0, size.x, size.y}, {1, 1}};
  } else {
    here.placement = rt.PlaceIn(parent.placement);
  }
  // Alpha multiplies down the tree, 0.5 inside 0.5 giving 0.25, and once a group stops blocking
  // raycasts no group below it can turn that on again.
  if (CanvasGroup* g = ui.group; g && g->IsEnabled()) {
    here.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    here.blocks = here.blocks && g->blocksRaycasts;
  }
  const Rect r = here.placement.rect;
  // Kept as an index because visiting children grows the vector, which may move the nodes and
  // leave references to them dangling.
  const size_t index = _nodes.size();
  Node& node = _nodes.emplace_back();
  node.object = &go;
  node.pixels = Rect{r.x * here.scale, r.y * here.scale, r.width * here.scale, r.height * here.scale};
  node.clip = here.clip;
  node.alpha = here.alpha;
  node.scale = here.scale;
  if (Graphic* g = ui.graphic; g && g->IsEnabled()) {
    node.graphic = g;
    node.hittable = here.blocks && g->raycastTarget;
  }
  // The node took its clip before this, so a mask does not cut itself, only its children.
  if (Mask* m = ui.mask; m && m->IsEnabled()) {
    node.mask = m;
    here.clip = here.clip.Intersect(node.pixels);
  }

  // Runs before the children are visited, so they are placed with what it arranged. The size is
  // divided by the accumulated scale to get the element's own units, 200 at scale 2 giving 100;
  // the tiny floor avoids dividing by zero.
  if (LayoutGroup* layout = ui.layout; layout && layout->IsEnabled())
    layout->Arrange(rt, r.Size() / glm::max(here.placement.scale, Vector2{1e-6f, 1e-6f}));
  // In screen pixels: left edge 100, width 50, pivot 0.5 and canvas scale 2 give (100 + 25) * 2 =
  // 250.
  const Vector2 pivot = (r.Min() + r.Size() * rt.pivot) * here.scale;
  for (Transform* child : go.GetTransform().Children()) {
    GameObject& cgo = child->GetGameObject();
    if (!cgo.ActiveSelf()) continue;
    if (RectTransform* crt = RectTransform::Of(cgo)) {
      Visit(*crt, here);
      continue;
    }
    // A child without a rect transform becomes a single node and is not descended into here;
    // AppendPreview walks its subtree when drawing. Its clip includes this element's own mask.
    Node& preview = _nodes.emplace_back();
    preview.object = &cgo;
    preview.preview = true;
    preview.pixels = _nodes[index].pixels;
    preview.clip = here.clip;
    preview.alpha = here.alpha;
    preview.scale = here.scale;
    preview.pivot = pivot;
    preview.unitScale = here.placement.scale;
    preview.end = static_cast<uint32_t>(_nodes.size());
  }
  _nodes[index].end = static_cast<uint32_t>(_nodes.size());
}

// --- hit testing ----------------------------------------------------------------

int UiSystem::HitIndex(const Vector2& p) const {
  // From the back of the list, as later nodes are painted over earlier ones. Alpha plays no part:
  // a fully transparent target is still hit.
  for (size_t i = _nodes.size(); i-- > 0;) {
    const Node& n = _nodes[i];
    if (n.hittable && n.pixels.Contains(p) && n.clip.Contains(p)) return static_cast<int>(i);
  }
  return -1;
}

GameObject* UiSystem::Raycast(const Vector2& screen) const {
  int i = HitIndex(screen);
  return i < 0 ? nullptr : _nodes[static_cast<size_t>(i)].object;
}

void UiSystem::RaycastAll(const Vector2& p, std::vector<GameObject*>& out) const {
  out.clear();
  for (size_t i = _nodes.size(); i-- > 0;) {
    const Node& n = _nodes[i];
    if (n.hittable && n.pixels.Contains(p) && n.clip.Contains(p)) out.push_back(n.object);
  }
}

// --- pointers ---------------------------------------------------------------------

PointerEventData UiSystem::EventFor(const Pointer& p, const Vector2& position) const {
  // The delta is measured from lastPosition, so Move builds its event before updating that.
  // Release builds its event after Move, which leaves the delta of end-drag, up and click at zero.
  PointerEventData e;
  e.fingerId = p.fingerId;
  e.position = position;
  e.pressPosition = p.pressPosition;
  e.delta = position - p.lastPosition;
  e.canvasScale = p.canvasScale;
  e.target = p.target.GetAlive();
  return e;
}

void UiSystem::Press(Input& input, int fingerId, const Vector2& position) {
  std::erase_if(_pointers, [&](const Pointer& p) { return p.fingerId == fingerId; });
  int hit = HitIndex(position);
  if (hit < 0) return;
  const Node& node = _nodes[static_cast<size_t>(hit)];
  // Reached only on a hit: a press that misses stays with gameplay and gets no pointer, so
  // ProcessPointers ignores the rest of that touch.
  input.BlockFinger(fingerId);
  Pointer p;
  p.fingerId = fingerId;
  p.target = node.object;
  p.pressPosition = p.lastPosition = position;
  p.canvasScale = node.scale;
  p.seen = true;
  // Each kind of event is looked up separately, so a press on a label may send its click to a
  // button above it and its drag to a list further up.
  p.down = FindHandler<IPointerDownHandler>(node.object);
  p.up = FindHandler<IPointerUpHandler>(node.object);
  p.click = FindHandler<IPointerClickHandler>(node.object);
  p.drag = FindHandler<IDragHandler>(node.object);
  _pointers.push_back(p);
  const PointerEventData e = EventFor(p, position);
  Dispatch<IPointerDownHandler>(p.down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void UiSystem::Move(Pointer& p, const Vector2& position) {
  if (position == p.lastPosition) return;
  const PointerEventData e = EventFor(p, position);
  // The distance counts from the press, not the last move, so slow movement adds up. Without a
  // live drag handler no drag starts, however far the finger goes, and a click remains possible.
  // The move that starts a drag sends both OnBeginDrag and OnDrag.
  if (!p.dragging && p.drag.GetAlive() && glm::length(position - p.pressPosition) >= kDragThresholdPixels) {
    p.dragging = true;
    Dispatch<IDragHandler>(p.drag, [&](IDragHandler& h) { h.OnBeginDrag(e); });
  }
  if (p.dragging) Dispatch<IDragHandler>(p.drag, [&](IDragHandler& h) { h.OnDrag(e); });
  p.lastPosition = position;
}

void UiSystem::Release(Pointer& p, const Vector2& position, bool canceled) {
  Move(p, position);
  PointerEventData e = EventFor(p, position);
  if (p.dragging) Dispatch<IDragHandler>(p.drag, [&](IDragHandler& h) { h.OnEndDrag(e); });
  Dispatch<IPointerUpHandler>(p.up, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  if (!canceled && !p.dragging && p.click.GetAlive()) {
    Layout();  // the up handlers may have moved or scaled things
    int hit = HitIndex(position);
    // A click needs the release to resolve to the same handler as the press; another child of the
    // same button will do.
    GameObject* over = hit < 0 ? nullptr : FindHandler<IPointerClickHandler>(_nodes[static_cast<size_t>(hit)].object);
    if (over == p.click.GetAlive()) Dispatch<IPointerClickHandler>(p.click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  }
}

void UiSystem::ProcessPointers(Input& input) {
  for (Pointer& p : _pointers) p.seen = false;
  // Copy: handlers may create or destroy widgets and touch this list.
  const std::vector<Touch> touches = input.AllTouches();
  for (const Touch& t : touches) {
    if (t.phase == TouchPhase::Began) {
      Press(input, t.fingerId, t.position);
      continue;
    }
    auto it = std::find_if(_pointers.begin(), _pointers.end(), [&](const Pointer& p) { return p.fingerId == t.fingerId; });
    if (it == _pointers.end()) continue;
    it->seen = true;
    // Worked on as a copy, because handlers may reallocate the list; afterwards the pointer is
    // searched again by finger and written back only if still there.
    Pointer p = *it;
    if (t.phase == TouchPhase::Moved) {
      Move(p, t.position);
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      _pointers.erase(it);
      Release(p, t.position, t.phase == TouchPhase::Canceled);
      continue;
    }
    if (auto again = std::find_if(_pointers.begin(), _pointers.end(), [&](const Pointer& q) { return q.fingerId == p.fingerId; });
        again != _pointers.end())
      *again = p;
  }
  // A touch that began and ended between two frames shows only its start;
  // when its finger is gone, it ends where it was last seen.
  for (size_t i = 0; i < _pointers.size();) {
    if (_pointers[i].seen) {
      ++i;
      continue;
    }
    // The index stays put after the erase, as the next pointer moves into this slot.
    Pointer p = _pointers[i];
    _pointers.erase(_pointers.begin() + static_cast<std::ptrdiff_t>(i));
    Release(p, p.lastPosition, false);
  }
}

// --- drawing ------------------------------------------------------------------------

void UiSystem::Emit(std::vector<UiDrawCommand>& out, FrameData* frame) {
  std::vector<uint32_t>& maskEnds = _maskEnds;
  maskEnds.clear();
  for (uint32_t i = 0; i < _nodes.size(); ++i) {
    // A mask ends before the first node past its subtree: one at index 2 with end 5 is popped
    // ahead of node 5. Several can end at the same node, inner ones first.
    while (!maskEnds.empty() && maskEnds.back() == i) {
      AppendUiCommand(out).kind = UiDrawCommand::Kind::PopMask;
      maskEnds.pop_back();
    }
    Node& n = _nodes[i];
    if (n.preview) {
      if (frame && n.alpha > 0) AppendPreview(n, out, *frame);
      continue;
    }
    // A mask that hides its own graphic, or has zero alpha, still cuts its children, as it is
    // pushed below regardless.
    if (n.graphic && n.alpha > 0 && (!n.mask || n.mask->showMaskGraphic)) {
      UiEmitContext ctx{n.pixels, n.scale, n.alpha};
      n.graphic->Emit(ctx, out);
    }
    if (n.mask) {
      UiDrawCommand& push = AppendUiCommand(out);
      push.kind = UiDrawCommand::Kind::PushMask;
      push.min = n.pixels.Min();
      push.max = n.pixels.Max();
      maskEnds.push_back(n.end);
    }
  }
  // Masks whose subtree reaches the end of the list meet no later node and are closed here.
  while (!maskEnds.empty()) {
    AppendUiCommand(out).kind = UiDrawCommand::Kind::PopMask;
    maskEnds.pop_back();
  }
}

namespace {
// Depth a preview's camera sees on either side of its element, in canvas
// units: models stand a few hundred units out of their cards.
constexpr float kPreviewDepth = 10000;

void AppendMeshes(GameObject& go, std::vector<DrawItem>& out) {
  if (go.Layer() != kUiLayer) return;
  for (const auto& c : go.Components()) {
    if (!c->IsActiveAndEnabled() || c->IsDestroying()) continue;
    if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(c.get())) {
      skinned->AppendItems(out);
    } else if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && r->mesh && r->material) {
      DrawItem& item = out.emplace_back();
      item.mesh = r->mesh.get();
      item.material = r->material.get();
      item.model = r->GetTransform().LocalToWorldMatrix();
      // Brought to world space like the model matrix, so AppendPreview can carry both into the
      // element's space with one matrix.
      if (!r->properties.Empty()) {
        item.props = r->properties;
        PropertyBlock::PointToWorld(item.props, item.model);
      }
      item.layer = kUiLayer;
      item.castShadows = false;
    }
  }
}
}  // namespace

void UiSystem::AppendPreview(const Node& n, std::vector<UiDrawCommand>& out, FrameData& frame) {
  // A model may stand out of its element, as a figure's head above its card:
  // only the masks above cut it.
  const Rect clip = n.clip;
  if (clip.width <= 0 || clip.height <= 0) return;
  const Transform* element = n.object->GetTransform().Parent();
  if (!element) return;
  const size_t first = frame.previewItems.size();
  // Depth first through the active subtree, the root included.
  std::vector<GameObject*>& walk = _previewWalk;
  walk.assign(1, n.object);
  while (!walk.empty()) {
    GameObject* go = walk.back();
    walk.pop_back();
    AppendMeshes(*go, frame.previewItems);
    for (Transform* child : go->GetTransform().Children())
      if (child && child->GetGameObject().ActiveSelf()) walk.push_back(&child->GetGameObject());
  }
  if (frame.previewItems.size() == first) return;
  // From the world into the element's space, then into its canvas units.
  const Matrix4 toElement = glm::scale(Matrix4(1.0f), Vector3(n.unitScale, n.unitScale.x)) *
                            glm::inverse(element->LocalToWorldMatrix());
  for (size_t i = first; i < frame.previewItems.size(); ++i) {
    DrawItem& item = frame.previewItems[i];
    item.model = toElement * item.model;
    PropertyBlock::PointToWorld(item.props, toElement);
  }
  UiPreview& p = frame.previews.emplace_back();
  p.firstItem = first;
  p.itemCount = frame.previewItems.size() - first;
  p.viewportMin = p.clipMin = clip.Min();
  p.viewportMax = p.clipMax = clip.Max();
  p.elementMin = n.pixels.Min();
  p.elementMax = n.pixels.Max();
  // The view spans just the clip, in canvas units from the pivot. At scale 2 with the pivot at
  // 300, a clip from 100 to 500 gives -100 to 100. As the viewport is the same clip, one unit
  // still covers n.scale pixels.
  const Vector2 lo = (clip.Min() - n.pivot) / n.scale, hi = (clip.Max() - n.pivot) / n.scale;
  p.camera.view = Matrix4(1.0f);
  p.camera.projection = glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, -kPreviewDepth, kPreviewDepth);
  p.camera.position = {0, 0, -kPreviewDepth};
  p.camera.nearClip = -kPreviewDepth;
  p.camera.farClip = kPreviewDepth;
  p.camera.clearToSkybox = false;
  UiDrawCommand& cmd = AppendUiCommand(out);
  cmd.kind = UiDrawCommand::Kind::Preview;
  cmd.min = p.elementMin;
  cmd.max = p.elementMax;
  cmd.preview = static_cast<int>(frame.previews.size() - 1);
}

void UiSystem::OnFrameBegin() {
  // Touches hit what the last frame drew, unless objects were made, moved,
  // switched or destroyed since.
  if (LayoutStale()) Layout();
  ProcessPointers(Engine::Current().GetInput());
}

void UiSystem::OnRender(FrameData& frame) {
  // Not guarded by LayoutStale, which watches only structure, transforms and screen size: plain
  // fields such as a group's alpha or a canvas's sortingOrder feed the nodes too.
  Layout();
  Emit(frame.ui, &frame);
}

// Held fingers are dropped without up or click events. One still down then has no pointer, so it
// is ignored until it presses again.
void UiSystem::OnSceneUnloading() { _pointers.clear(); }

}  // namespace Platform
