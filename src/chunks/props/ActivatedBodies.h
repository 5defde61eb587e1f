#pragma once
// Bodies their chunk switches: hidden and frozen until the chunk is active,
// then free to fall, and frozen or hidden again a little after its finish;
// the ragdolls of dead characters left on a finished chunk; explosives that
// cannot be touched before their chunk is active.
#include <vector>

#include "core/contracts/IActivatedElement.h"
#include "platform/engine/Component.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Render.h"
#include "shooting/killables/IRagdollElement.h"

namespace Game {

namespace Skins {
class BaseSkinBody;
class BaseSkinRagdoll;
}  // namespace Skins

class ActivatedRigidbody : public Platform::Component, public IActivatedElement {
 public:
  // How long after the finish a body that stayed near its start is frozen.
  static constexpr float kSleepTimeout = 2;
  // A body that fell further than this has left the level.
  static constexpr float kFallenDistance = 10;
  static constexpr float kMovingSpeed = 0.1f;

  ActivatedRigidbody() { SetFrameHooks(0); }

  void AddAdditionalRenderer(Platform::MeshRenderer* renderer) { _additionalRenderers.emplace_back(renderer); }

  void Init() override;
  void Enable() override;
  void Disable() override;
  [[nodiscard]] bool PrepareForUpdateDisable() override;
  void UpdateDisable(float deltaTime) override;

  // World position when enabled.
  Platform::Vector3 StartPosition{0, 0, 0};

 protected:
  static void Show(Platform::MeshRenderer* renderer, bool shown) {
    if (renderer) renderer->SetEnabled(shown);
  }
  [[nodiscard]] float Fallen() const;

  std::vector<Platform::Handle<Platform::MeshRenderer>> _additionalRenderers;
  Platform::Handle<Platform::Rigidbody> _rigidBody;
  Platform::Handle<Platform::MeshRenderer> _renderer;
  float _sleepTimeout = 0;
};

// Shown with its chunk but never let fall.
class NotReallyActivatedRigidbody final : public ActivatedRigidbody {
 public:
  void Enable() override;
};

class ActivatedRagdoll final : public Platform::Component, public IActivatedElement, public IRagdollElement {
 public:
  ActivatedRagdoll() { SetFrameHooks(0); }

  void SetDisableRenderWithRigidbody(bool v) noexcept { _disableRenderWithRigidbody = v; }
  // The character hands over its skin once it has made it.
  void Init(Skins::BaseSkinBody* skinBody, Skins::BaseSkinRagdoll* skinRagdoll) override;

  void Init() override {}
  void Enable() override {}
  void Disable() override {}
  [[nodiscard]] bool PrepareForUpdateDisable() override;
  void UpdateDisable(float deltaTime) override;

 private:
  Platform::Handle<Skins::BaseSkinBody> _skinBody;
  Platform::Handle<Skins::BaseSkinRagdoll> _skinRagdoll;
  float _sleepTimeout = 0;
  bool _disableRenderWithRigidbody = false;
};

class ActivatedExplosive final : public Platform::Component, public IActivatedElement {
 public:
  ActivatedExplosive() { SetFrameHooks(0); }

  void Setup(Platform::Collider* collider, Platform::Rigidbody* body, bool isKinematic) {
    _collider = collider;
    _rigidbody = body;
    _isKinematic = isKinematic;
  }

  void Init() override;
  void Enable() override;
  void Disable() override {}
  [[nodiscard]] bool PrepareForUpdateDisable() override { return false; }
  void UpdateDisable(float /*deltaTime*/) override {}

 private:
  Platform::Handle<Platform::Collider> _collider;
  Platform::Handle<Platform::Rigidbody> _rigidbody;
  bool _isKinematic = false;
};

}  // namespace Game
