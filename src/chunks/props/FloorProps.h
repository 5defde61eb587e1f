#pragma once
// Props that care about the floor: objects that break into parts when they
// land, objects snapped onto the floor, and landing sounds.
#include <string>
#include <vector>

#include "chunks/props/RigidbodyActivated.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Game {

class DestroyerByFloor final : public Platform::Component {
 public:
  DestroyerByFloor() { SetFrameHooks(0); }
  struct Parts {
    Platform::Rigidbody* rigidbody = nullptr;
    Platform::Collider* collider = nullptr;
    RigidbodyScriptActivated* scriptActivated = nullptr;
    Platform::GameObject* fullObject = nullptr;
    Platform::GameObject* partsObject = nullptr;
  };
  void Setup(const Parts& parts);
  [[nodiscard]] bool IsDestroyed() const noexcept { return _isDestroyed; }

  void OnCollisionEnter(const Platform::Collision& collision) override;

 private:
  Platform::Handle<Platform::Rigidbody> _rigidbody;
  Platform::Handle<Platform::Collider> _collider;
  Platform::Handle<RigidbodyScriptActivated> _scriptActivated;
  Platform::Handle<Platform::GameObject> _fullObject;
  Platform::Handle<Platform::GameObject> _partsObject;
  bool _isDestroyed = false;
};

// On its first frame moves its object down onto the floor below, through
// anything else on the hard layer.
class SnapToFloor final : public Platform::Component {
 public:
  SnapToFloor() { SetFrameHooks(0); }
  void Start() override;
};

// Plays its sound once, the first level tick its object (or one of its extra
// points) is within reach of the floor.
class FloorSoundEffect : public Platform::Component {
 public:
  FloorSoundEffect() { SetFrameHooks(0); }
  void Setup(float checkDistance, std::string soundEffect) {
    _checkDistance = checkDistance;
    _soundEffect = std::move(soundEffect);
  }
  void AddPoint(Platform::Transform* point) { _additionalPoints.emplace_back(point ? &point->GetGameObject() : nullptr); }
  [[nodiscard]] bool IsChecking() const noexcept { return _checking; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  virtual void Init();
  void StartChecks();
  void StopChecks();

 private:
  void Tick();
  [[nodiscard]] bool Check(const Platform::Vector3& point) const;

  float _checkDistance = 0;
  std::string _soundEffect;
  std::vector<Platform::Handle<Platform::GameObject>> _additionalPoints;
  bool _checking = false;  // registered with the level timer
  bool _wanted = false;    // checks started and not yet done
};

// The landing sound of a waking prop, checked only once it has woken.
class FloorRigidbodyActivatedSoundEffect final : public FloorSoundEffect {
 public:
  void SetActivatedRigidbody(RigidbodyActivatedBase* prop) noexcept { _activatedRigidbody = prop; }
  void OnDestroy() override;

 protected:
  void Init() override;

 private:
  void OnPropActivated();
  void StopListening();
  Platform::Handle<RigidbodyActivatedBase> _activatedRigidbody;
  bool _listening = false;
};

}  // namespace Game
