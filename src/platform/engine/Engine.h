#pragma once
// The engine: owns every game object, runs the frame loop and holds the
// services (time, input, resources, rendering, scenes, subsystems).
//
// One frame (Step):
//   1. input: the script or window feeds events; Input::BeginFrame
//   2. Start for components enabled since the last frame
//   3. fixed steps: while the scaled-time accumulator holds a fixed step (at
//      most maxFixedStepsPerFrame): FixedUpdate hooks, then subsystems'
//      OnFixedStep (physics simulates and reports contacts)
//   4. Update hooks, then subsystems' OnUpdate
//   5. routines waiting on frames, time or conditions
//   6. LateUpdate hooks, then subsystems' OnLateUpdate
//   7. rendering
//   8. routines waiting for the end of the frame
//   9. end of frame: deferred destroys, a pending scene load, asynchronous
//      resource requests, preferences commit
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/render/Render.h"

namespace Platform {

class PreferencesStore;

// Engine-wide services with frame hooks (physics, navigation, audio...).
class EngineSubsystem {
 public:
  virtual ~EngineSubsystem() = default;
  virtual void OnFrameBegin() {}
  virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnRender(FrameData& /*frame*/) {}
  // After every subsystem's OnRender: for what covers the whole UI (the
  // publisher SDK's ad cards).
  virtual void OnRenderOverlay(FrameData& /*frame*/) {}
  virtual void OnEndOfFrame() {}
  // Before the objects of the old scene are destroyed.
  virtual void OnSceneUnloading() {}
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}
  // An object with components changed layer.
  virtual void OnLayerChanged(GameObject& /*object*/) {}
  // An object gained its first or lost its last component taking trigger
  // (or collision) hooks.
  virtual void OnContactListenersChanged(GameObject& /*object*/) {}
};

struct EngineConfig {
  std::filesystem::path assetsRoot = DefaultAssetsRoot();
  uint64_t seed = 1;
  int screenWidth = 540;
  int screenHeight = 960;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists() noexcept;

  // --- objects ---
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // Runs the template's builder; the root is named "<name>(Clone)" and its
  // creation hooks have run when this returns. Null (and a log line) for an
  // unknown template.
  GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  // Deferred to the end of the frame; safe during any iteration.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Destroy after `seconds` of scaled time.
  void Destroy(GameObject* object, float seconds);
  void DestroyImmediate(GameObject* object);
  void DontDestroyOnLoad(GameObject* object);
  // Root objects in creation order.
  [[nodiscard]] const std::vector<GameObject*>& Roots() const {
    if (_rootHoles) CompactRoots();
    return _roots;
  }
  // First active object with that name, searching every root depth first.
  GameObject* Find(std::string_view name) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* r : Roots())
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (GameObject* r : Roots()) r->GetComponentsInChildren<T>(out, includeInactive);
  }

  // Batch construction: while a batch is open, new components get no hooks;
  // when the outermost batch closes, Awake/OnEnable run on everything built.
  void BeginConstruction();
  void EndConstruction();

  // --- frame ---
  // One frame of `unscaledDeltaTime` real seconds.
  void Step(float unscaledDeltaTime);
  void SetInputScript(std::optional<InputScript> script) { _script = std::move(script); }
  [[nodiscard]] InputScript* GetInputScript() { return _script ? &*_script : nullptr; }
  void RequestQuit() { _quit = true; }
  [[nodiscard]] bool QuitRequested() const noexcept { return _quit; }
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);

  // --- scenes ---
  // At the end of the frame: destroys the current scene's objects (except kept
  // ones) and builds the named scene. False for an unknown name.
  bool LoadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  [[nodiscard]] const std::string& ActiveSceneName() const noexcept { return _sceneName; }
  // Called after each scene load with the scene's name.
  std::vector<std::function<void(const std::string&)>> sceneLoaded;
  // Called after the next scene load only, then forgotten.
  std::vector<std::function<void(const std::string&)>> sceneLoadedOnce;

  // --- services ---
  TimeState& GetTime() noexcept { return _time; }
  Input& GetInput() noexcept { return _input; }
  Resources& GetResources() noexcept { return _resources; }
  RenderWorld& Rendering() noexcept { return _render; }
  void SetRenderBackend(std::unique_ptr<IRenderBackend> backend);
  IRenderBackend& RenderBackend() noexcept { return *_backend; }

  // May be called from inside a subsystem's own frame hook (services created on
  // first use); the new subsystem joins the hook pass under way.
  template <typename T>
  T* AddSubsystem(std::unique_ptr<T> s) {
    T* raw = s.get();
    _subsystems.push_back(std::move(s));
    return raw;
  }
  template <typename T>
  T* GetSubsystem() const {
    for (auto& s : _subsystems)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Routines (hosted by components).
  RoutineId StartRoutine(Component& host, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& host);
  [[nodiscard]] size_t RoutineCount() const noexcept { return _liveRoutines; }

  // Grows whenever a component is attached, enabled or disabled, an object
  // is activated, deactivated, reparented or destroyed: caches of the object
  // tree (the UI layout) compare it to know they may be stale.
  [[nodiscard]] uint64_t StructureRevision() const noexcept { return _structureRevision; }

  // --- internal, for GameObject and Component ---
  void OnComponentAttached(Component& c);
  void OnActivationChanged(GameObject& root, bool nowActive);
  void OnComponentEnabledChanged(Component& c);
  void OnLayerChanged(GameObject& go);
  void OnContactListenersChanged(GameObject& go);
  void AddRoot(GameObject* go);
  void RemoveRoot(GameObject* go);
  [[nodiscard]] size_t RootIndexOf(const GameObject* go) const;

 private:
  // Slots are reused; a RoutineId carries the slot and its generation, so
  // finding, stopping and advancing an entry costs the same at any count.
  struct RoutineEntry {
    uint32_t generation = 0;
    bool used = false;
    bool running = false;  // inside its resume: its frame is freed when that returns
    int32_t order = -1;    // position in _routineOrder
    int32_t hostPrev = -1, hostNext = -1;
    int32_t nextFree = -1;
    Component* host = nullptr;  // unlinked before the host is freed
    Routine::Handle handle;
    // The innermost running routine; parents wait for their children.
    std::vector<Routine::Handle> stack;
  };
  struct DelayedDestroy {
    Handle<GameObject> object;
    double at;
  };

  static void MarkDestroying(GameObject& go);
  void Wake(GameObject& go);
  void Enable(Component& c);
  void Disable(Component& c);
  void AddToFrameList(Component& c);
  void RemoveFromFrameList(Component& c);
  void CompactFrameList();
  void RunHook(uint8_t hook);
  void FlushStarts();
  void TickRoutines(bool endOfFrame);
  bool AdvanceRoutine(int32_t slot, bool endOfFrame);
  // Destroys the routine's frame now, or marks it stopped while it is running.
  void KillRoutine(int32_t slot);
  void DestroyRoutineFrames(const Component& host);
  [[nodiscard]] bool HostsRunningRoutine(const GameObject& go) const;
  void FreeDeferredTrees();
  void ProcessDestroys();
  void DestroyNow(GameObject* go);
  void CallDestroyHooks(GameObject& go);
  void FreeTree(GameObject* go);
  void DoSceneLoad();
  void ActivateTree(GameObject& go);
  void ForEachLiveComponent(const std::function<void(Component&)>& notice);

  EngineConfig _config;
  TimeState _time;
  Input _input;
  Resources _resources;
  RenderWorld _render;
  std::unique_ptr<IRenderBackend> _backend;
  std::vector<std::unique_ptr<EngineSubsystem>> _subsystems;
  std::optional<InputScript> _script;

  // Removal leaves a hole, filled at the next Roots() call: destroying many
  // objects in a frame stays linear.
  mutable std::vector<GameObject*> _roots;
  mutable bool _rootHoles = false;
  void CompactRoots() const;
  std::vector<Component*> _frameList;
  bool _frameListHoles = false;
  std::vector<Handle<Component>> _pendingStarts;
  std::vector<Handle<GameObject>> _pendingDestroyObjects;
  std::vector<Handle<Component>> _pendingDestroyComponents;
  std::vector<DelayedDestroy> _delayedDestroys;
  int _constructionDepth = 0;
  std::vector<Handle<GameObject>> _constructed;
  // The children being walked by an activation change, all levels on one
  // stack that keeps its storage (a copy per object allocated at every spawn).
  std::vector<Transform*> _treeWalk;

  std::vector<RoutineEntry> _routines;
  std::vector<int32_t> _routineOrder;  // slots in start order; -1 for a stopped one
  bool _routineOrderHoles = false;
  int32_t _freeRoutine = -1;
  size_t _liveRoutines = 0;
  int _resumeDepth = 0;
  bool _tickingRoutines = false;
  // Trees whose host of a running routine was destroyed from inside that
  // routine: freed once the routine has suspended and its frame is gone.
  std::vector<GameObject*> _deferredFrees;

  std::string _sceneName;
  std::string _pendingScene;
  std::shared_ptr<AsyncOperation> _pendingSceneOp;
  uint32_t _sceneGeneration = 1;
  uint64_t _structureRevision = 0;
  bool _quit = false;
  bool _shuttingDown = false;
};

// Shorthands for game code.
inline GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr) {
  return Engine::Current().Instantiate(tpl, parent);
}
inline void Destroy(GameObject* go) { Engine::Current().Destroy(go); }
inline void Destroy(Component* c) { Engine::Current().Destroy(c); }

}  // namespace Platform
