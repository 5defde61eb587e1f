/*
 * Runs the life of game objects, components, routines and scenes on one engine instance. Step
 * drives a frame: times, starts, fixed steps, updates, routines, rendering, then the destroys and
 * scene load that were put off until then. Hooks may create, disable or destroy things at nearly
 * every point, so lists are walked by index, removed entries leave null or -1 holes that are
 * closed later, and handles are tested again after a hook. Objects built between BeginConstruction
 * and EndConstruction wake together when the outermost bracket closes. A routine's frame, and the
 * object tree hosting it, is not freed while that routine is running.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/ComponentTally.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectEnds.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Random.h"

namespace Platform {

namespace {
Engine* g_engine = nullptr;
}

Engine& Engine::Current() {
  assert(g_engine && "no engine exists");
  return *g_engine;
}

bool Engine::Exists() noexcept { return g_engine != nullptr; }

Engine::Engine(EngineConfig config)
    : _config(std::move(config)), _resources(_config.assetsRoot), _backend(std::make_unique<NullRenderBackend>()) {
  assert(!g_engine && "only one engine at a time");
  g_engine = this;
  Random::InitState(_config.seed);
  _input.SetScreenSize(_config.screenWidth, _config.screenHeight);
  _roots.reserve(256);
  _frameList.reserve(1024);
  // A blast destroys a few things at once: their lists are not grown mid-frame.
  _pendingDestroyComponents.reserve(64);
  _pendingDestroyObjects.reserve(64);
  // Room for the routines a blast's kills start at once.
  detail::ReserveRoutineFrames(8, 512);
}

// The order matters: roots are destroyed while the subsystems still exist, because
// CallDestroyHooks reports each object to them, and g_engine is cleared last so that hooks can
// still reach Current. Subsystems go in reverse order of their addition.
Engine::~Engine() {
  _shuttingDown = true;
  for (size_t si = 0; si < _subsystems.size(); ++si) _subsystems[si]->OnSceneUnloading();
  while (!Roots().empty()) DestroyImmediate(_roots.back());
  for (size_t i = 0; i < _routines.size(); ++i) KillRoutine(static_cast<int32_t>(i));
  _routines.clear();
  while (!_subsystems.empty()) _subsystems.pop_back();
  g_engine = nullptr;
}

void Engine::SetRenderBackend(std::unique_ptr<IRenderBackend> backend) {
  // A null backend is ignored, so RenderFrame has one to draw with at all times.
  if (backend) _backend = std::move(backend);
}

// --- objects -----------------------------------------------------------------

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
  auto* go = new GameObject(std::move(name));
  go->_sceneGeneration = _sceneGeneration;
  AddRoot(go);
  if (parent) go->GetTransform().SetParent(parent, false);
  // Listed even without components of its own; EndConstruction decides whether it wakes.
  if (_constructionDepth > 0) _constructed.emplace_back(go);
  return go;
}

namespace {
constexpr size_t kRootsRoom = 4096;
}  // namespace

void Engine::AddRoot(GameObject* go) {
  ++_structureRevision;
  if (go->_rootIndex >= 0) return;
  go->_rootIndex = static_cast<int32_t>(_roots.size());
  // Pooled objects become roots whenever they return: room for a level's worth from the start.
  if (_roots.capacity() < kRootsRoom) _roots.reserve(kRootsRoom);
  _roots.push_back(go);
}

// Leaves a hole instead of shifting the list, which keeps the other roots' indices valid. With
// roots A, B, C, removing B gives A, null, C; CompactRoots later moves C to index 1.
void Engine::RemoveRoot(GameObject* go) {
  ++_structureRevision;
  if (go->_rootIndex < 0) return;
  _roots[static_cast<size_t>(go->_rootIndex)] = nullptr;
  go->_rootIndex = -1;
  _rootHoles = true;
}

void Engine::CompactRoots() const {
  size_t w = 0;
  for (GameObject* r : _roots) {
    if (!r) continue;
    r->_rootIndex = static_cast<int32_t>(w);
    _roots[w++] = r;
  }
  _roots.resize(w);
  _rootHoles = false;
}

// Holes are closed first so that the index is the object's true rank among the roots. An object
// that is not a root gets the number of roots, one past the last index.
size_t Engine::RootIndexOf(const GameObject* go) const {
  if (_rootHoles) CompactRoots();
  return go->_rootIndex >= 0 ? static_cast<size_t>(go->_rootIndex) : _roots.size();
}

GameObject* Engine::Instantiate(const Template& tpl, Transform* parent) {
  const TemplateBuilder* builder = Registry::Instance().FindTemplate(tpl.path);
  if (!builder) {
    Log::Error("Instantiate: no template '{}'", tpl.path);
    return nullptr;
  }
  // The bracket holds back Awake until the name and parent are set, so hooks see the finished
  // object.
  BeginConstruction();
  GameObject* root = (*builder)();
  if (root) {
    root->SetName(root->Name() + "(Clone)");
    if (parent) root->GetTransform().SetParent(parent, false);
  }
  EndConstruction();
  return root;
}

GameObject* Engine::Instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  // This outer bracket makes the one inside the other Instantiate a nested one, so nothing wakes
  // before the position and rotation are set.
  BeginConstruction();
  GameObject* root = Instantiate(tpl, parent);
  if (root) root->GetTransform().SetPositionAndRotation(position, rotation);
  EndConstruction();
  return root;
}

void Engine::BeginConstruction() { ++_constructionDepth; }

// Only the outermost call wakes anything. The list is moved out first because a hook may open a
// construction of its own, which then fills and finishes a separate batch. An object can be listed
// several times, once when created and once per component; the repeats do no harm, since Wake
// skips what is already awake and live. Handles cover objects that an earlier hook destroyed.
void Engine::EndConstruction() {
  assert(_constructionDepth > 0);
  if (--_constructionDepth > 0) return;
  auto built = std::move(_constructed);
  _constructed.clear();
  for (auto& h : built)
    if (GameObject* go = h.GetAlive(); go && go->ActiveInHierarchy()) Wake(*go);
}

// Takes one component through Awake and OnEnable before touching the next, so a component's
// OnEnable can run before a later one's Awake. Disabled components are awoken too, but not
// enabled. Children are not visited: ActivateTree walks them, and EndConstruction lists them on
// their own.
void Engine::Wake(GameObject& go) {
  // Index loop: Awake may add components.
  for (size_t i = 0; i < go._components.size(); ++i) {
    Component& c = *go._components[i];
    if (c._destroying) continue;
    if (!c._awoken) {
      c._awoken = true;
      c.Awake();
    }
    // Tested after Awake, which may have disabled the component, enabled it already, deactivated
    // the object or destroyed it.
    if (c._enabled && !c._live && go.ActiveInHierarchy() && !c._destroying) Enable(c);
  }
}

namespace {
// The children of one object pushed on the walk stack, taken off again when
// done (also when a hook throws). Copied because hooks may reparent them.
class ChildrenOnStack {
 public:
  // Fixes the range of this level's children at entry. With two children on an empty stack the
  // range is 0 to 2; a grandchild is pushed at index 2 and gone again before index 1 is read.
  ChildrenOnStack(std::vector<Transform*>& stack, const Transform& parent) : _stack(stack), _base(stack.size()) {
    const auto& children = parent.Children();
    _stack.insert(_stack.end(), children.begin(), children.end());
    _end = _stack.size();
  }
  ~ChildrenOnStack() { _stack.resize(_base); }
  ChildrenOnStack(const ChildrenOnStack&) = delete;
  ChildrenOnStack& operator=(const ChildrenOnStack&) = delete;
  // By index: deeper levels push behind these and may move the storage.
  [[nodiscard]] size_t Begin() const noexcept { return _base; }
  [[nodiscard]] size_t End() const noexcept { return _end; }

 private:
  std::vector<Transform*>& _stack;
  size_t _base;
  size_t _end = 0;
};
}  // namespace

// Parents wake before their children. A child switched off itself fails the first test, and its
// whole branch stays asleep.
void Engine::ActivateTree(GameObject& go) {
  if (!go.ActiveInHierarchy() || go._destroying) return;
  Wake(go);
  const ChildrenOnStack children(_treeWalk, go.GetTransform());
  for (size_t i = children.Begin(); i < children.End(); ++i) ActivateTree(_treeWalk[i]->GetGameObject());
}

namespace {
std::function<void(const Component&)>& Tally() {
  static std::function<void(const Component&)> tally;
  return tally;
}
}  // namespace

void SetComponentTally(std::function<void(const Component&)> observer) { Tally() = std::move(observer); }

// During construction the object is only listed, and waking waits for EndConstruction. Otherwise
// Awake and OnEnable run before this returns, unless the object is inactive; then Awake waits for
// its activation.
void Engine::OnComponentAttached(Component& c) {
  ++_structureRevision;
  if (Tally()) Tally()(c);
  if (_constructionDepth > 0) {
    _constructed.emplace_back(&c.GetGameObject());
    return;
  }
  GameObject& go = c.GetGameObject();
  if (!go.ActiveInHierarchy()) return;
  c._awoken = true;
  c.Awake();
  if (c._enabled && !c._live && !c._destroying && go.ActiveInHierarchy()) Enable(c);
}

void Engine::OnLayerChanged(GameObject& go) {
  for (size_t si = 0; si < _subsystems.size(); ++si) _subsystems[si]->OnLayerChanged(go);
}

void Engine::OnContactListenersChanged(GameObject& go) {
  for (size_t si = 0; si < _subsystems.size(); ++si) _subsystems[si]->OnContactListenersChanged(go);
}

void Engine::OnActivationChanged(GameObject& root, bool nowActive) {
  ++_structureRevision;
  if (_constructionDepth > 0) {
    if (nowActive) _constructed.emplace_back(&root);
    return;
  }
  if (nowActive) {
    ActivateTree(root);
    return;
  }
  // Parents are disabled before their children. Components that are not live, such as those in
  // branches already switched off, get no second OnDisable.
  for (auto& c : root._components)
    if (c->_live) Disable(*c);
  const ChildrenOnStack children(_treeWalk, root.GetTransform());
  for (size_t i = children.Begin(); i < children.End(); ++i) OnActivationChanged(_treeWalk[i]->GetGameObject(), false);
}

void Engine::OnComponentEnabledChanged(Component& c) {
  ++_structureRevision;
  if (_constructionDepth > 0) return;
  if (c._enabled) {
    GameObject& go = c.GetGameObject();
    if (!go.ActiveInHierarchy() || c._live || c._destroying) return;
    if (!c._awoken) {
      c._awoken = true;
      c.Awake();
    }
    // Awake may have switched the component off again, or already enabled it through a nested
    // call.
    if (c._enabled && !c._live) Enable(c);
  } else if (c._live) {
    Disable(c);
  }
}

// _live is set before OnEnable because StartRoutine refuses a host that is not live, and OnEnable
// may start routines. _pendingStart keeps a component that is switched off and on before its first
// frame from being queued twice.
void Engine::Enable(Component& c) {
  c._live = true;
  AddToFrameList(c);
  if (!c._started && !c._pendingStart) {
    c._pendingStart = true;
    _pendingStarts.emplace_back(&c);
  }
  c.OnEnable();
}

// _live is cleared first, so a nested call returns at once. Routines are stopped before OnDisable
// runs, and one started from within OnDisable is refused.
void Engine::Disable(Component& c) {
  if (!c._live) return;
  c._live = false;
  RemoveFromFrameList(c);
  StopRoutines(c);
  c.OnDisable();
}

void Engine::AddToFrameList(Component& c) {
  // Components without frame hooks stay out of the list altogether. The hooks are read here, when
  // the component is enabled, while RunHook reads them again on each pass.
  if (c._frameHooks == 0 || c._activeIndex >= 0) return;
  c._activeIndex = static_cast<int32_t>(_frameList.size());
  _frameList.push_back(&c);
}

void Engine::RemoveFromFrameList(Component& c) {
  if (c._activeIndex < 0) return;
  // Nulled rather than erased because RunHook may be walking this list by index; an erase would
  // make it skip the next component.
  _frameList[static_cast<size_t>(c._activeIndex)] = nullptr;
  c._activeIndex = -1;
  _frameListHoles = true;
}

// Closes the holes while keeping the order in which components are called. It must not run during
// RunHook, so it is left to the end of the frame and to scene loading.
void Engine::CompactFrameList() {
  if (!_frameListHoles) return;
  size_t w = 0;
  for (size_t r = 0; r < _frameList.size(); ++r) {
    Component* c = _frameList[r];
    if (!c) continue;
    c->_activeIndex = static_cast<int32_t>(w);
    _frameList[w++] = c;
  }
  _frameList.resize(w);
  _frameListHoles = false;
}

// Sets flags through the whole tree and counts the ends; it runs no hooks and frees nothing.
void Engine::MarkDestroying(GameObject& go) {
  // Components first, then children, so lookups during the frame skip them.
  go._destroying = true;
  ObjectRegistry::CountGameObjectEnd();
  for (auto& c : go._components) c->_destroying = true;
  for (Transform* t : go.GetTransform().Children()) MarkDestroying(t->GetGameObject());
}

// Only marks and queues: the hooks run and the memory goes in ProcessDestroys, so pointers held
// during the frame stay usable until then. A second call for the same object does nothing.
void Engine::Destroy(GameObject* object) {
  if (!object || object->_destroying) return;
  object->_destroying = true;
  MarkDestroying(*object);
  _pendingDestroyObjects.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->_destroying) return;
  component->_destroying = true;
  // Contact listening ends at once, ahead of the component's removal.
  component->GetGameObject().CountListener(*component, -1);
  _pendingDestroyComponents.emplace_back(component);
}

void Engine::Destroy(GameObject* object, float seconds) {
  if (!object) return;
  if (seconds <= 0) {
    Destroy(object);
    return;
  }
  // Measured in scaled time: at time 10 with 2.5 seconds, the object goes in the first frame whose
  // time is 12.5 or more, and a time scale of 0 holds it back.
  _delayedDestroys.push_back({object, _time.time + seconds});
}

// Runs the hooks and frees the tree before returning, except that a tree hosting a running routine
// is freed only after that routine yields.
void Engine::DestroyImmediate(GameObject* object) {
  if (!object) return;
  object->_destroying = true;
  MarkDestroying(*object);
  DestroyNow(object);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // DoSceneLoad looks at roots only, so the mark goes on the root and the whole tree above and
  // around the object is kept.
  Transform* root = object->GetTransform().Root();
  root->GetGameObject()._kept = true;
}

// All live components of the object are disabled before the first OnDestroy, so each OnDestroy
// finds its siblings still present but switched off. Subsystems hear of the object next, and its
// children follow last.
void Engine::CallDestroyHooks(GameObject& go) {
  for (size_t i = 0; i < go._components.size(); ++i)
    if (go._components[i]->_live) Disable(*go._components[i]);
  for (size_t i = 0; i < go._components.size(); ++i) {
    Component& c = *go._components[i];
    if (c._awoken) {
      c._awoken = false;  // OnDestroy runs once
      c.OnDestroy();
    }
  }
  for (size_t si = 0; si < _subsystems.size(); ++si) _subsystems[si]->OnObjectDestroyed(go);
  // A copy, because the children's hooks may change the parent's list.
  std::vector<Transform*> children = go.GetTransform().Children();
  for (Transform* t : children) CallDestroyHooks(t->GetGameObject());
}

void Engine::FreeTree(GameObject* go) {
  // Destroying the frame of a coroutine that is still executing is undefined behaviour. The test
  // covers the whole tree, so either all of it waits in _deferredFrees or none does.
  if (_resumeDepth > 0 && HostsRunningRoutine(*go)) {
    _deferredFrees.push_back(go);
    return;
  }
  // Children last to first: detaching from the back keeps it linear.
  const std::vector<Transform*>& children = go->GetTransform().Children();
  while (!children.empty()) {
    Transform* t = children.back();
    t->DetachFromParent();
    FreeTree(&t->GetGameObject());
  }
  // Routine frames go before their hosts: their locals may still use them.
  for (auto& c : go->_components) {
    DestroyRoutineFrames(*c);
    // The frame list holds plain pointers, so the entry must be nulled before the component is
    // freed.
    RemoveFromFrameList(*c);
  }
  go->_components.clear();
  delete go;
}

void Engine::DestroyNow(GameObject* go) {
  ++_structureRevision;
  Handle<GameObject> h(go);
  CallDestroyHooks(*go);
  if (!h.Get()) return;  // a hook destroyed it immediately
  Transform& t = go->GetTransform();
  // The top is unlinked from its parent or the root list before freeing, so neither keeps a
  // pointer to freed memory, even when FreeTree puts the freeing off.
  if (t.Parent())
    t.DetachFromParent();
  else
    RemoveRoot(go);
  FreeTree(go);
}

void Engine::ProcessDestroys() {
  if (!_delayedDestroys.empty()) {
    // Destroy only marks and queues here, so no hook can change this list during the loop. Entries
    // whose object is already gone pass null, which Destroy accepts, and are erased below.
    for (auto& d : _delayedDestroys)
      if (d.at <= _time.time) Destroy(d.object.Get());
    std::erase_if(_delayedDestroys, [this](const DelayedDestroy& d) { return d.at <= _time.time || !d.object.Get(); });
  }
  // OnDestroy may destroy more: loop until nothing is pending.
  // The lists' storage goes back to them once worked through, so that a frame
  // that destroys something allocates nothing.
  while (!_pendingDestroyObjects.empty() || !_pendingDestroyComponents.empty()) {
    std::vector<Handle<Component>> components;
    // Swapped out so that requests made by OnDestroy land in an empty list and are handled by the
    // next pass of the outer loop.
    components.swap(_pendingDestroyComponents);
    for (auto& h : components) {
      Component* c = h.Get();
      if (!c) continue;
      if (c->_live) Disable(*c);
      if (c->_awoken) {
        c->_awoken = false;
        c->OnDestroy();
      }
      // OnDisable or OnDestroy may have freed the component, so the handle is asked again before c
      // is used.
      if (!h.Get()) continue;
      auto& list = c->GetGameObject()._components;
      ++_structureRevision;
      DestroyRoutineFrames(*c);
      RemoveFromFrameList(*c);
      auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    components.clear();
    // Given back only if no hook queued anything meanwhile; otherwise the swap would move those
    // requests into a list about to be dropped.
    if (_pendingDestroyComponents.empty()) _pendingDestroyComponents.swap(components);
    decltype(_pendingDestroyObjects) objects;
    objects.swap(_pendingDestroyObjects);
    for (auto& h : objects)
      if (GameObject* go = h.Get()) DestroyNow(go);
    objects.clear();
    if (_pendingDestroyObjects.empty()) _pendingDestroyObjects.swap(objects);
  }
}

// Searches depth first in root and child order and returns the first match. An inactive or dying
// object hides its whole branch. Entries are pushed in reverse because the stack pops the last one
// first: for children A and B, B is pushed, then A, and A is visited next.
GameObject* Engine::Find(std::string_view name) const {
  std::vector<const Transform*> stack;
  const auto& roots = Roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(&(*it)->GetTransform());
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    GameObject& go = t->GetGameObject();
    if (!go.ActiveInHierarchy() || go._destroying) continue;
    if (go.Name() == name) return &go;
    auto& ch = t->Children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

// --- frame -------------------------------------------------------------------

void Engine::FlushStarts() {
  // By index because Start may enable more components, which join the queue and start in the same
  // flush. One that was disabled before its turn loses its pending mark here, so its next Enable
  // queues it again.
  for (size_t i = 0; i < _pendingStarts.size(); ++i) {
    Component* c = _pendingStarts[i].Get();
    if (!c) continue;
    c->_pendingStart = false;
    if (!c->_live || c->_started || c->_destroying) continue;
    c->_started = true;
    c->Start();
  }
  _pendingStarts.clear();
}

void Engine::RunHook(uint8_t hook) {
  // Components enabled by a hook join the end of the list during the walk. New ones are passed
  // over until FlushStarts has started them in a later frame; ones started earlier are called in
  // this same pass.
  for (size_t i = 0; i < _frameList.size(); ++i) {
    Component* c = _frameList[i];
    if (!c || !c->_started || c->_destroying || !(c->_frameHooks & hook)) continue;
    switch (hook) {
      case Component::kFixedUpdate: c->FixedUpdate(); break;
      case Component::kUpdate: c->Update(); break;
      case Component::kLateUpdate: c->LateUpdate(); break;
      default: break;
    }
  }
}

// Advances one whole frame. A negative delta counts as zero.
void Engine::Step(float unscaledDeltaTime) {
  float dt = std::max(0.0f, unscaledDeltaTime);
  // Counted at the start, so a routine started between frames resumes in the next one.
  ++_time.frameCount;
  _time.unscaledDeltaTime = dt;
  _time.unscaledTime += dt;
  // The cap applies before the scale. With a real delta of 0.5, a maximum of 0.1 and a scale of
  // 0.5, game time moves 0.05 while unscaled time moves the full 0.5.
  _time.deltaTime = std::min(dt, _time.maximumDeltaTime) * _time.timeScale;
  _time.time += _time.deltaTime;

  if (_script) _script->Feed(_input, _time.unscaledTime);
  _input.BeginFrame();
  // By index: a hook may add a subsystem (a first sound, a first canvas).
  for (size_t si = 0; si < _subsystems.size(); ++si) _subsystems[si]->OnFrameBegin();
  FlushStarts();

  _time.fixedAccumulator += _time.deltaTime;
  int steps = 0;
  constexpr double kEpsilon = 1e-7;  // accumulated float error must not drop a step
  // With a fixed delta of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the
  // next frame. If the limit is five steps and 0.3 has accumulated, 0.2 is left and is cut to 0.02
  // below, one step's worth.
  while (_time.fixedAccumulator + kEpsilon >= _time.fixedDeltaTime && steps < _time.maxFixedStepsPerFrame) {
    _time.fixedAccumulator -= _time.fixedDeltaTime;
    _time.fixedTime += _time.fixedDeltaTime;
    _time.inFixedStep = true;
    RunHook(Component::kFixedUpdate);
    for (size_t si = 0; si < _subsystems.size(); ++si) _subsystems[si]->OnFixedStep(_time.fixedDeltaTime);
    _time.inFixedStep = false;
    ++steps;
  }
  // A frame too long for the step budget drops the backlog instead of spiralling.
  if (steps == _time.maxFixedStepsPerFrame) _time.fixedAccumulator = std::min<double>(_time.fixedAccumulator, _time.fixedDeltaTime);
  // The tolerance can let a step run slightly early and leave a tiny negative remainder.
  if (_time.fixedAccumulator < 0) _time.fixedAccumulator = 0;

  RunHook(Component::kUpdate);
  for (size_t si = 0; si < _subsystems.size(); ++si) _subsystems[si]->OnUpdate();
  // Waits other than EndOfFrame are checked here, after Update, so LateUpdate sees what the
  // routines changed; the second tick, after rendering, serves only EndOfFrame.
  TickRoutines(false);
  RunHook(Component::kLateUpdate);
  for (size_t si = 0; si < _subsystems.size(); ++si) _subsystems[si]->OnLateUpdate();

  for (size_t si = 0; si < _subsystems.size(); ++si) _subsystems[si]->OnRender(_render.PendingFrame());
  for (size_t si = 0; si < _subsystems.size(); ++si) _subsystems[si]->OnRenderOverlay(_render.PendingFrame());
  _render.RenderFrame(*_backend, _input.ScreenWidth(), _input.ScreenHeight());
  TickRoutines(true);

  // Destroys come after the last hooks and routines of the frame, and before a scene load, which
  // clears the remaining roots itself.
  ProcessDestroys();
  CompactFrameList();
  if (!_pendingScene.empty()) DoSceneLoad();
  _resources.AdvanceRequests();
  PreferencesStore::Current().CommitIfDirty();
  for (size_t si = 0; si < _subsystems.size(); ++si) _subsystems[si]->OnEndOfFrame();
}

void Engine::ForEachLiveComponent(const std::function<void(Component&)>& notice) {
  // Every live component, not only those with frame hooks. Gathered first as
  // handles: a notice may create or destroy objects.
  std::vector<Handle<Component>> live;
  std::vector<const Transform*> stack;
  const auto& roots = Roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(&(*it)->GetTransform());
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    for (auto& c : t->GetGameObject()._components)
      if (c->_live && !c->_destroying) live.emplace_back(c.get());
    const auto& children = t->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
  // Tested again for each one, since an earlier notice may have freed or disabled it.
  for (auto& h : live)
    if (Component* c = h.Get(); c && c->_live) notice(*c);
}

void Engine::SendApplicationPause(bool paused) {
  ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  ForEachLiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

// --- scenes ------------------------------------------------------------------

bool Engine::LoadScene(const std::string& name) {
  if (!Registry::Instance().FindScene(name)) {
    Log::Error("LoadScene: no scene '{}'", name);
    return false;
  }
  // Only notes the name; the load happens at the end of Step. A later request in the same frame
  // replaces this one.
  _pendingScene = name;
  return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!LoadScene(name)) {
    // An unknown scene gives an operation that is already done when the caller receives it.
    op->_done = true;
    return op;
  }
  op->_progress = 0.9f;
  _pendingSceneOp = op;
  return op;
}

void Engine::DoSceneLoad() {
  // Both are taken out before any callback runs, so a scene requested during this load is kept for
  // the end of a later Step.
  std::string name = std::exchange(_pendingScene, {});
  auto op = std::exchange(_pendingSceneOp, nullptr);
  for (size_t si = 0; si < _subsystems.size(); ++si) _subsystems[si]->OnSceneUnloading();
  // A copy, because DestroyNow removes entries from the root list.
  std::vector<GameObject*> old = Roots();
  for (GameObject* r : old) {
    if (r->_kept) continue;
    Handle<GameObject> h(r);
    if (!h.Get()) continue;
    r->_destroying = true;
    MarkDestroying(*r);
    DestroyNow(r);
  }
  // Settles destroys requested by the old scene's hooks before the new scene is built.
  ProcessDestroys();
  CompactFrameList();
  _sceneName = name;
  _time.sceneLoadTime = _time.time;
  ++_sceneGeneration;
  if (const SceneBuilder* builder = Registry::Instance().FindScene(name)) {
    // The bracket makes the scene's objects wake only after all of them exist, and before the
    // sceneLoaded callbacks.
    BeginConstruction();
    (*builder)();
    EndConstruction();
  }
  for (auto& cb : sceneLoaded) cb(name);
  // Moved out first, so a callback that adds another one-time callback has it called at the next
  // load, not in this loop.
  auto once = std::move(sceneLoadedOnce);
  sceneLoadedOnce.clear();
  for (auto& cb : once) cb(name);
  if (op) {
    op->_done = true;
    if (op->completed) op->completed();
  }
}

// --- routines ----------------------------------------------------------------

namespace {
// The slot is stored plus one so that the low half is never zero, which StopRoutine takes as no
// routine. Slot 2 of generation 3 gives 3 in both halves.
constexpr uint64_t RoutineIdOf(int32_t slot, uint32_t generation) {
  return (static_cast<uint64_t>(generation) << 32) | static_cast<uint64_t>(slot + 1);
}
}  // namespace

RoutineId Engine::StartRoutine(Component& host, Routine routine) {
  if (!routine.Valid()) return {};
  if (!host._live) {
    Log::Warning("StartCoroutine on inactive '{}' ignored", host.Name());
    return {};
  }
  int32_t slot = _freeRoutine;
  if (slot >= 0) {
    _freeRoutine = _routines[static_cast<size_t>(slot)].nextFree;
  } else {
    slot = static_cast<int32_t>(_routines.size());
    _routines.emplace_back();
  }
  RoutineEntry& e = _routines[static_cast<size_t>(slot)];
  // A reused slot gets a new generation, so an id kept from its previous routine no longer
  // matches.
  ++e.generation;
  e.used = true;
  e.running = false;
  e.nextFree = -1;
  e.host = &host;
  e.handle = routine.Release();
  e.stack.clear();
  e.stack.push_back(e.handle);
  e.hostPrev = -1;
  e.hostNext = host._firstRoutine;
  if (e.hostNext >= 0) _routines[static_cast<size_t>(e.hostNext)].hostPrev = slot;
  host._firstRoutine = slot;
  e.order = static_cast<int32_t>(_routineOrder.size());
  _routineOrder.push_back(slot);
  ++_liveRoutines;
  // Made before the first advance, during which the routine may start others, grow _routines and
  // leave e dangling. The returned id may belong to a routine that has already ended; stopping it
  // does nothing.
  RoutineId id{RoutineIdOf(slot, e.generation)};
  // Runs until its first wait now, as the game expects.
  if (!AdvanceRoutine(slot, false)) KillRoutine(slot);
  FreeDeferredTrees();
  return id;
}

// A running routine only has its stack emptied; AdvanceRoutine sees that when the resume returns
// and answers false, and its caller calls here again to free it. Otherwise the slot is unlinked
// from its host and put on the free list before the frame is destroyed, so code run by the frame's
// locals finds the lists consistent.
void Engine::KillRoutine(int32_t slot) {
  RoutineEntry& e = _routines[static_cast<size_t>(slot)];
  if (!e.used) return;
  e.stack.clear();
  if (e.running) return;  // its resume frees it on return
  Routine::Handle handle = std::exchange(e.handle, {});
  Component* host = e.host;
  if (e.hostPrev >= 0)
    _routines[static_cast<size_t>(e.hostPrev)].hostNext = e.hostNext;
  else if (host)
    host->_firstRoutine = e.hostNext;
  if (e.hostNext >= 0) _routines[static_cast<size_t>(e.hostNext)].hostPrev = e.hostPrev;
  if (e.order >= 0) {
    // A hole rather than an erase, since TickRoutines may be walking this list by index.
    _routineOrder[static_cast<size_t>(e.order)] = -1;
    _routineOrderHoles = true;
  }
  e.order = e.hostPrev = e.hostNext = -1;
  e.host = nullptr;
  e.used = false;
  e.nextFree = _freeRoutine;
  _freeRoutine = slot;
  --_liveRoutines;
  // Last: the frame's locals may start or stop routines as they go.
  if (handle) handle.destroy();
}

void Engine::StopRoutine(RoutineId id) {
  uint64_t low = id.value & 0xffffffffu;
  if (low == 0 || low > _routines.size()) return;
  auto slot = static_cast<int32_t>(low - 1);
  const RoutineEntry& e = _routines[static_cast<size_t>(slot)];
  if (e.used && e.generation == static_cast<uint32_t>(id.value >> 32)) KillRoutine(slot);
}

void Engine::StopRoutines(const Component& host) { DestroyRoutineFrames(host); }

void Engine::DestroyRoutineFrames(const Component& host) {
  // Restart from the head each time: a frame's locals may start or stop others.
  for (;;) {
    int32_t slot = host._firstRoutine;
    // A running routine cannot be freed yet, so it is told to end and stepped over; restarting at
    // it would loop forever.
    while (slot >= 0 && _routines[static_cast<size_t>(slot)].running) {
      _routines[static_cast<size_t>(slot)].stack.clear();
      slot = _routines[static_cast<size_t>(slot)].hostNext;
    }
    if (slot < 0) return;
    KillRoutine(slot);
  }
}

bool Engine::HostsRunningRoutine(const GameObject& go) const {
  for (const auto& c : go._components)
    for (int32_t s = c->_firstRoutine; s >= 0; s = _routines[static_cast<size_t>(s)].hostNext)
      if (_routines[static_cast<size_t>(s)].running) return true;
  for (const Transform* t : go.GetTransform().Children())
    if (HostsRunningRoutine(t->GetGameObject())) return true;
  return false;
}

void Engine::FreeDeferredTrees() {
  // Waits until no routine is being resumed, nested ones included, because a tree may host a
  // routine further down the call stack.
  if (_resumeDepth > 0 || _deferredFrees.empty()) return;
  auto trees = std::move(_deferredFrees);
  _deferredFrees.clear();
  for (GameObject* go : trees) FreeTree(go);
}

// Resumes the innermost routine while its wait is over. False when finished.
bool Engine::AdvanceRoutine(int32_t slot, bool endOfFrame) {
  const auto index = static_cast<size_t>(slot);
  // The stack holds the routine with its nested children, innermost last, and only the last is
  // resumed. True means it is waiting; false means the caller must kill it, because it finished,
  // was stopped, or its host is no longer live.
  bool fresh = true;  // the top has not been checked against its wait yet
  for (;;) {
    RoutineEntry* e = &_routines[index];
    if (!e->used || e->stack.empty()) return false;
    Component* host = e->host;
    if (!host || !host->_live || host->_destroying) return false;
    Routine::Handle top = e->stack.back();
    auto& p = top.promise();
    if (!fresh || p.wait != WaitKind::None) {
      bool ready = false;
      switch (p.wait) {
        case WaitKind::None: ready = true; break;
        // With p.frame at 10 the wait is over once frameCount is 11, so a routine cannot resume
        // twice in one frame through this wait.
        case WaitKind::Frame: ready = _time.frameCount > p.frame && !endOfFrame; break;
        case WaitKind::Scaled: ready = _time.time >= p.until && !endOfFrame; break;
        case WaitKind::Unscaled: ready = _time.unscaledTime >= p.until && !endOfFrame; break;
        case WaitKind::Until: ready = !endOfFrame && p.predicate && p.predicate(); break;
        case WaitKind::EndOfFrame: ready = endOfFrame; break;
        case WaitKind::Child: ready = false; break;
      }
      if (!ready) return true;
    }
    fresh = false;
    // Cleared before the resume so that whatever is found afterwards was set by this run of the
    // routine.
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    e->running = true;
    ++_resumeDepth;
    top.resume();
    --_resumeDepth;
    e = &_routines[index];  // the vector may have grown
    e->running = false;
    // Stopped during its own resume; this is tested before the frame is looked at again.
    if (e->stack.empty()) return false;
    if (top.done()) {
      e->stack.pop_back();
      if (e->stack.empty()) return false;
      // The parent resumes at once after its child ends.
      e->stack.back().promise().wait = WaitKind::None;
      fresh = true;
      continue;
    }
    if (p.wait == WaitKind::Child) {
      // The child runs at once, in the same call, up to its first wait; the parent stays below it
      // until the child is done.
      e->stack.push_back(p.child);
      fresh = true;
      continue;
    }
    return true;
  }
}

void Engine::TickRoutines(bool endOfFrame) {
  if (_routineOrder.empty()) return;
  // Remembers whether an outer tick is under way. A nested tick must leave the holes alone,
  // because closing them would shift entries under the outer loop's index.
  bool wasTicking = std::exchange(_tickingRoutines, true);
  // By index: routines started during the tick join it.
  for (size_t i = 0; i < _routineOrder.size(); ++i) {
    int32_t slot = _routineOrder[i];
    if (slot < 0) continue;
    if (!AdvanceRoutine(slot, endOfFrame)) KillRoutine(slot);
    FreeDeferredTrees();
  }
  _tickingRoutines = wasTicking;
  if (_tickingRoutines || !_routineOrderHoles) return;
  // Closes the holes in place, so routines keep resuming in the order they were started.
  size_t w = 0;
  for (int32_t slot : _routineOrder) {
    if (slot < 0) continue;
    _routines[static_cast<size_t>(slot)].order = static_cast<int32_t>(w);
    _routineOrder[w++] = slot;
  }
  _routineOrder.resize(w);
  _routineOrderHoles = false;
}

}  // namespace Platform
