/*
 * Keeps handles to a character's physical parts and resolves them on each request. SetRefs fills
 * them in one go, and from then on the getters, the head test and the head switches work from the
 * same handles. A reference that was not given comes back as null, so callers have to test what
 * they get. Derived bodies can replace the collider tests and switches, while the getters are
 * fixed.
 */
#pragma once
// The body role: the character's colliders, bone bodies and anchor nodes, and
// which colliders count as head or stop a projectile. References are set
// when the template is built.
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Game::Skins {

class BaseSkinBody : public Platform::Component {
 public:
  BaseSkinBody() { SetFrameHooks(0); }

  virtual void Init() {}
  // The head or the neck collider.
  [[nodiscard]] virtual bool IsHeadCollider(const Platform::Collider* target) const;
  // By default whatever is hit counts as solid, null included; a derived body can override this to
  // let some colliders through.
  [[nodiscard]] virtual bool IsSolidCollider(const Platform::Collider* /*target*/) const { return true; }
  virtual void DisableHeadCollider();
  virtual void TriggerHeadCollider(bool isTrigger);

  [[nodiscard]] Platform::Transform* HeadTransform() const { return TransformOf(_headTransform); }
  [[nodiscard]] Platform::Transform* TransformForShield() const { return TransformOf(_transformForShield); }
  [[nodiscard]] Platform::Rigidbody* HeadRigidbody() const { return _headRigidbody.Get(); }
  [[nodiscard]] Platform::Rigidbody* BodyRigidbody() const { return _bodyRigidbody.Get(); }
  [[nodiscard]] Platform::Collider* FullCollider() const { return _fullCollider.Get(); }
  [[nodiscard]] Platform::Collider* NeckCollider() const { return _neckCollider.Get(); }
  [[nodiscard]] Platform::Collider* HeadCollider() const { return _headCollider.Get(); }

  // Fields default to null, so a builder names only the parts its template has.
  struct Refs {
    Platform::GameObject* HeadTransform = nullptr;
    Platform::Rigidbody* HeadRigidbody = nullptr;
    Platform::Rigidbody* BodyRigidbody = nullptr;
    Platform::Collider* FullCollider = nullptr;
    Platform::Collider* HeadCollider = nullptr;
    Platform::Collider* NeckCollider = nullptr;
    Platform::GameObject* TransformForShield = nullptr;
  };
  void SetRefs(const Refs& refs);

 protected:
  // Anchors are kept as objects and turned into transforms here, so an empty handle yields null
  // instead of being dereferenced.
  static Platform::Transform* TransformOf(const Platform::Handle<Platform::GameObject>& h) {
    auto* go = h.Get();
    return go ? &go->GetTransform() : nullptr;
  }
  Platform::Handle<Platform::GameObject> _headTransform, _transformForShield;
  Platform::Handle<Platform::Rigidbody> _headRigidbody, _bodyRigidbody;
  Platform::Handle<Platform::Collider> _fullCollider, _headCollider, _neckCollider;
};

}  // namespace Game::Skins
