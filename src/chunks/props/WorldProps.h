#pragma once
// Decor bound to the level's world: objects of one world only, the distant
// background, and buildings whose colliders are generated for cover levels.
#include <string>

#include "core/events/LevelEvents.h"
#include "core/events/UpdateWorldBackgroundEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Game {

// Keeps listening while hidden: a later world update may bring it back.
class WorldMonoObject final : public Platform::Component {
 public:
  WorldMonoObject() { SetFrameHooks(0); }
  void SetWorldId(std::string id) { _worldId = std::move(id); }

  void Start() override;
  void OnDestroy() override;

 private:
  void Apply();
  void OnWorldUpdated(const Events::WorldUpdatedEvent& event);
  std::string _worldId;
};

class BackgroundPartLoader final : public Platform::Component {
 public:
  BackgroundPartLoader() { SetFrameHooks(0); }
  void SetStartPart(bool isStartPart) noexcept { _isStartPart = isStartPart; }
  [[nodiscard]] Platform::GameObject* CurrentVisual() const noexcept { return _currentVisualObject.GetAlive(); }

  void OnEnable() override { Listen(true); }
  void OnDisable() override { Listen(false); }

 private:
  void Listen(bool on);
  void OnUpdateBackground(const UpdateWorldBackgroundEvent& event);
  bool _listening = false;
  Platform::Handle<Platform::GameObject> _currentVisualObject;
  bool _isStartPart = false;
};

class GeneratedBuilding final : public Platform::Component {
 public:
  GeneratedBuilding() { SetFrameHooks(0); }
  [[nodiscard]] const Platform::Vector3& ColliderSize() const noexcept { return _colliderSize; }
  void SetColliderSize(const Platform::Vector3& v) noexcept { _colliderSize = v; }
  [[nodiscard]] const Platform::Vector3& ColliderCenter() const noexcept { return _colliderCenter; }
  void SetColliderCenter(const Platform::Vector3& v) noexcept { _colliderCenter = v; }
  // Replaces every collider of the building with one box.
  void GenerateColliders();

 private:
  Platform::Vector3 _colliderSize{1, 1, 1};
  Platform::Vector3 _colliderCenter{0, 0, 0};
};

}  // namespace Game
