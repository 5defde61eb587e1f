#pragma once
// Base of every behaviour on a game object. The engine calls the hooks:
//   Awake      once, when the object is first active (after the whole template
//              or scene that made it has been built)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, at the beginning of the first frame in which it is enabled
//   FixedUpdate / Update / LateUpdate  each frame while active and enabled
//   OnDisable  when it stops being active and enabled (also before destroy)
//   OnDestroy  once, when it is destroyed (only if Awake ran)
// Contact and trigger hooks are called by the physics after each step.
#include <concepts>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Platform {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  [[nodiscard]] GameObject& GetGameObject() const noexcept { return *_gameObject; }
  [[nodiscard]] Transform& GetTransform() const noexcept;
  [[nodiscard]] const std::string& Name() const;

  [[nodiscard]] bool IsEnabled() const noexcept { return _enabled; }
  void SetEnabled(bool enabled);
  [[nodiscard]] bool IsActiveAndEnabled() const noexcept;
  [[nodiscard]] bool HasStarted() const noexcept { return _started; }

  template <typename T>
  T* GetComponent() const;

  // Routines hosted by this component.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

  // Which per-frame hooks the engine should call; components that need none
  // (colliders, renderers) clear them so frames skip them cheaply.
  enum Hook : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllFrameHooks = 7 };
  [[nodiscard]] uint8_t FrameHooks() const noexcept { return _frameHooks; }

  // Which contact hooks the component's class overrides, found when it is
  // added: the physics forms no trigger pair that nobody on either side hears.
  enum ContactHook : uint8_t { kTriggerHooks = 1, kCollisionHooks = 2 };
  [[nodiscard]] uint8_t ContactHooks() const noexcept { return _contactHooks; }
  template <typename T>
  static constexpr uint8_t ContactHooksOf() noexcept;

 protected:
  void SetFrameHooks(uint8_t hooks) noexcept { _frameHooks = hooks; }

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _live = false;  // OnEnable ran and OnDisable has not
  bool _pendingStart = false;
  uint8_t _frameHooks = kAllFrameHooks;
  uint8_t _contactHooks = 0;
  int32_t _activeIndex = -1;  // slot in the engine's per-frame list
  int32_t _firstRoutine = -1;  // head of the engine's list of routines it hosts
};

// A hook that T cannot be seen to inherit unchanged (overridden, or not
// reachable from here) counts as taken.
template <typename T>
constexpr uint8_t Component::ContactHooksOf() noexcept {
  using TriggerHook = void (Component::*)(Collider&);
  using CollisionHook = void (Component::*)(const Collision&);
  constexpr bool inheritsTriggers = requires {
    requires std::same_as<decltype(&T::OnTriggerEnter), TriggerHook>;
    requires std::same_as<decltype(&T::OnTriggerStay), TriggerHook>;
    requires std::same_as<decltype(&T::OnTriggerExit), TriggerHook>;
  };
  constexpr bool inheritsCollisions = requires {
    requires std::same_as<decltype(&T::OnCollisionEnter), CollisionHook>;
    requires std::same_as<decltype(&T::OnCollisionStay), CollisionHook>;
    requires std::same_as<decltype(&T::OnCollisionExit), CollisionHook>;
  };
  return static_cast<uint8_t>((inheritsTriggers ? 0 : kTriggerHooks) | (inheritsCollisions ? 0 : kCollisionHooks));
}

}  // namespace Platform
