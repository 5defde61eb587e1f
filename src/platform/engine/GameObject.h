#pragma once
// A scene object: name, activity, layer, tag, a transform and components.
// Create objects through the engine (Engine::CreateGameObject or Instantiate);
// destroy them with Destroy, which takes effect at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace Platform {

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;

  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  [[nodiscard]] bool ActiveSelf() const noexcept { return _activeSelf; }
  [[nodiscard]] bool ActiveInHierarchy() const noexcept;
  // Runs OnEnable/OnDisable (and a first Awake) on every object below whose
  // activity in the hierarchy changes.
  void SetActive(bool active);

  [[nodiscard]] int Layer() const noexcept { return _layer; }
  void SetLayer(int layer);
  // Counts layer changes of objects with components, so kept query answers know to go stale.
  [[nodiscard]] static uint64_t LayerChanges() noexcept { return s_layerChanges; }
  // Whether a component here (not marked for destruction) takes trigger or
  // collision hooks.
  [[nodiscard]] bool HearsTriggers() const noexcept { return _triggerListeners > 0; }
  [[nodiscard]] bool HearsCollisions() const noexcept { return _collisionListeners > 0; }
  [[nodiscard]] const std::string& Tag() const noexcept { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return _tag == tag; }

  [[nodiscard]] Transform& GetTransform() noexcept { return _transform; }
  [[nodiscard]] const Transform& GetTransform() const noexcept { return _transform; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->_contactHooks = Component::ContactHooksOf<T>();
    Attach(std::move(c));
    return raw;
  }

  // First component of type T (a class or an interface) on this object.
  template <typename T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
  }
  // Depth first, this object first; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.Children())
      if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    GetComponents(out);
    for (Transform* child : _transform.Children())
      child->GetGameObject().GetComponentsInChildren(out, includeInactive);
  }
  // This object first, then each ancestor.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &_transform; t; t = t->Parent()) {
      const GameObject& go = t->GetGameObject();
      if (!includeInactive && !go.ActiveInHierarchy()) continue;
      if (T* c = go.GetComponent<T>()) return c;
    }
    return nullptr;
  }

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const noexcept { return _components; }
  // Room for this many components in all, so adding up to them in play grows no list.
  void ReserveComponents(size_t count) { _components.reserve(count); }

  // Objects kept across scene loads (only roots can be kept).
  [[nodiscard]] bool KeptAcrossScenes() const noexcept { return _kept; }
  // The scene load generation this object belongs to.
  [[nodiscard]] uint32_t SceneGeneration() const noexcept { return _sceneGeneration; }

 private:
  friend class Engine;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c);
  // A component taking contact hooks came (+1) or is marked for destruction (-1).
  void CountListener(const Component& c, int delta);
  void OnParentChanged(bool wasActiveInHierarchy);
  [[nodiscard]] size_t RootIndex() const;

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  uint16_t _triggerListeners = 0;
  uint16_t _collisionListeners = 0;
  static inline uint64_t s_layerChanges = 0;
  bool _activeSelf = true;
  bool _kept = false;
  uint32_t _sceneGeneration = 0;
  int32_t _rootIndex = -1;
  Transform _transform{*this};
  std::vector<std::unique_ptr<Component>> _components;
};

template <typename T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

}  // namespace Platform
