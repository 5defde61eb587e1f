/*
 * Adds sticking and riding to the plain bullet. A bolt in the air uses the base class's step; once
 * it hits a solid part of a character, _shotRagdoll switches it to StepInBody, where the body
 * moves it and the code merely sweeps the path its tip has taken. While that character lives, only
 * the tip's position is tracked; after its death the sweep looks for walls to pin the body to and
 * for others to hit. _isDead ends both modes and leaves the bolt where it is.
 */
#include "shooting/projectiles/BoltController.h"

#include <algorithm>

#include "core/scene/CoroutineComponent.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/scene/SceneLinks.h"
#include "core/scene/TransformHandle.h"
#include "core/utils/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/killables/KillableRagdoll.h"
#include "shooting/projectiles/CallbackOnDisable.h"
#include "shooting/projectiles/ShotMath.h"

namespace Game {

namespace {

// Once the switching off that called it is over, the part hangs free again
// from where it was pinned from.
Platform::Routine ReleaseAtEndOfFrame(Platform::Handle<Platform::Rigidbody> body, TransformHandle oldParent) {
  co_await Platform::WaitForEndOfFrame();
  // The part may have been destroyed during the wait, so the handle is resolved only now. If the
  // old parent is gone, the part is freed but stays under the wall.
  Platform::Rigidbody* b = body.GetAlive();
  if (!b) co_return;
  b->SetKinematic(false);
  if (Platform::Transform* parent = oldParent.Get()) b->GetTransform().SetParent(parent, true);
}

// A pinned part switched off during play, while its character is still there,
// is released.
void ReleasePin(const Platform::Handle<Platform::Rigidbody>& body, const TransformHandle& oldParent,
                const Platform::Handle<Platform::Component>& character) {
  if (!DataStorage::Data::LevelState().GameStarted) return;
  Platform::Component* victim = character.GetAlive();
  if (!victim || !victim->GetGameObject().ActiveSelf()) return;
  // The routine runs on the scene's holder because the part itself is being switched off; without
  // a holder nothing is released.
  if (CoroutineComponent* host = DataStorage::Data::SceneLinks().CoroutineHolder())
    host->StartCoroutine(ReleaseAtEndOfFrame(body, oldParent));
}

}  // namespace

Platform::Transform& MakeScaleNormalizer(Platform::Transform& parent) {
  Platform::GameObject* go = Platform::Engine::Current().CreateGameObject("scaleNormalizer", &parent);
  Platform::Transform& t = go->GetTransform();
  t.SetLocalPositionAndRotation({0, 0, 0}, Platform::QuatIdentity);
  Platform::Vector3 product{1, 1, 1};
  // Multiplies the scales from the parent up to the root. A parent of scale 2 under one of scale 3
  // gives 6, so the child gets 1/6 and things under it keep their size. An axis with a zero
  // product stays at 1 to avoid dividing by zero.
  for (const Platform::Transform* p = &parent; p; p = p->Parent()) product *= p->LocalScale();
  t.SetLocalScale({product.x != 0 ? 1 / product.x : 1, product.y != 0 ? 1 / product.y : 1,
                   product.z != 0 ? 1 / product.z : 1});
  return t;
}

void BoltController::SetParts(Platform::Transform* arrowhead, std::vector<Platform::GameObject*> lifeEffects) {
  _arrowhead = arrowhead;
  _lifeEffects.assign(lifeEffects.begin(), lifeEffects.end());
}

// Bolts are reused, so the last flight's victim, pinned part and walls must be forgotten, and the
// effects that LifeEffectsOff hid are shown again.
void BoltController::PrepareSpawn() {
  BulletController::PrepareSpawn();
  _shotRagdoll = false;
  _stickObjects.clear();
  _rigidbodyToBlock.Reset();
  _killableRagdoll.Reset();
  for (auto& e : _lifeEffects)
    if (auto* go = e.GetAlive()) go->SetActive(true);
}

Platform::Vector3 BoltController::Tip() const {
  return _arrowhead ? _arrowhead->Position() : GetTransform().Position();
}

void BoltController::LifeEffectsOff() {
  for (auto& e : _lifeEffects)
    if (auto* go = e.GetAlive()) go->SetActive(false);
}

void BoltController::Step(float dt) {
  // Returning before the base step also stops the lifetime countdown, so a stuck bolt does not go
  // back to the pool by running out of time.
  if (_isDead) return;
  if (!_shotRagdoll) {
    BulletController::Step(dt);
    return;
  }
  StepInBody();
}

void BoltController::StepInBody() {
  const Platform::Vector3 tip = Tip();
  auto [direction, distance] = ShotMath::SegmentOf(_oldPosition, tip);
  auto* victim = dynamic_cast<KillableRagdoll*>(_killableRagdoll.GetAlive());
  if (victim && !victim->IsAlive()) {
    Platform::RaycastHit wall;
    if (Platform::Physics::Raycast(_oldPosition, direction, wall, distance, LayerMaskCustom::HardAll,
                                   Platform::QueryTriggerInteraction::Ignore)) {
      Platform::GameObject* object = wall.GetGameObject();
      // Each wall pins the part once per flight; without the list, later sweeps through the same
      // wall would add another normalizer and callback.
      const bool seen = std::find(_stickObjects.begin(), _stickObjects.end(), Platform::Handle<Platform::GameObject>(object)) !=
                        _stickObjects.end();
      if (object && !seen) {
        if (Platform::Rigidbody* body = _rigidbodyToBlock.GetAlive()) {
          // Pinned to the wall until the part is switched off.
          body->SetKinematic(true);
          // Must be read before the next line moves the part, or the release would put it back
          // under the wall.
          const TransformHandle oldParent = body->GetTransform().Parent();
          body->GetTransform().SetParent(&MakeScaleNormalizer(object->GetTransform()), true);
          body->GetGameObject().AddComponent<CallbackOnDisable>()->Init(
              [body = Platform::Handle<Platform::Rigidbody>(body), oldParent, character = _killableRagdoll] {
                ReleasePin(body, oldParent, character);
              });
        }
        _stickObjects.emplace_back(object);
      }
    }
    const int count = Platform::Physics::RaycastNonAlloc(_oldPosition, direction, TempHits, distance,
                                                         LayerMaskCustom::Character | LayerMaskCustom::Explosive |
                                                             LayerMaskCustom::SoftCustomInteraction);
    for (int i = 0; i < count; ++i) {
      const Platform::RaycastHit& hit = TempHits[static_cast<size_t>(i)];
      Platform::GameObject* go = hit.GetGameObject();
      if (!go) continue;
      const int layer = go->Layer();
      if (layer == LayerIndex(Layers::Enemy) || layer == LayerIndex(Layers::Hostage)) {
        auto* other = go->GetComponentInParent<KillableRagdoll>(true);
        // The bolt sits inside its victim, so the victim's own parts turn up in the sweep and are
        // skipped.
        if (!other || other == victim) continue;
        // Names the base version on purpose: this class's override would move the bolt into the
        // second character.
        BulletController::OnBulletHitCharacter(hit, direction);
        _isDead = true;
        // Checked after the shot, so a character this hit has just killed is skewered like one
        // that was already dead. One that survives is not attached.
        if (!other->IsAlive() && _arrowhead) go->GetTransform().SetParent(&MakeScaleNormalizer(*_arrowhead), true);
      } else if (layer == LayerIndex(Layers::Explosive)) {
        ReportCollision(go);
      } else {
        BulletController::OnBulletHit(hit, direction, false);
      }
    }
  }
  // Updated while the victim still lives too, so the first sweep after its death covers just the
  // last frame's movement.
  _oldPosition = tip;
}

void BoltController::OnBulletHitCharacter(const Platform::RaycastHit& hit, const Platform::Vector3& direction) {
  // Shoots first, so the checks below see the result. A template with destroyOnCharacterHit makes
  // this call Die, and Step then never reaches StepInBody for this flight.
  BulletController::OnBulletHitCharacter(hit, direction);
  Platform::Collider* collider = hit.GetCollider();
  auto* ragdoll = collider ? collider->GetGameObject().GetComponentInParent<KillableRagdoll>(true) : nullptr;
  if (ragdoll && ragdoll->IsSolidCollider(collider)) {
    Platform::Transform* base = ragdoll->GetBaseTransform(collider);
    if (base) GetTransform().SetParent(base, true);
    GetTransform().SetPosition(hit.point);
    Platform::Rigidbody* body = collider->GetGameObject().GetComponentInParent<Platform::Rigidbody>(true);
    // The capsule round the whole body has no rigid body of its own: the part
    // the bolt now rides in is the one to pin.
    if (!body && base) body = base->GetGameObject().GetComponentInParent<Platform::Rigidbody>(true);
    _rigidbodyToBlock = body;
    _killableRagdoll = ragdoll;
    _shotRagdoll = true;
    // Must follow SetPosition: taken earlier, the first sweep would also cover the jump to the hit
    // point.
    _oldPosition = Tip();
  }
  LifeEffectsOff();
}

void BoltController::OnBulletHit(const Platform::RaycastHit& hit, const Platform::Vector3& direction, bool withDeath) {
  BulletController::OnBulletHit(hit, direction, withDeath);
  Platform::GameObject* go = hit.GetGameObject();
  if (!go) return;
  const int layer = go->Layer();
  // Soft objects also arrive here, with withDeath false; the bolt flies on through them and sticks
  // only in the two hard layers.
  if (layer != LayerIndex(Layers::Hard) && layer != LayerIndex(Layers::HardCustomInteraction)) return;
  GetTransform().SetParent(&MakeScaleNormalizer(go->GetTransform()), true);
  GetTransform().SetPosition(hit.point);
}

// Replaces the base version without calling it: the body stays visible, no after-death time is set
// and no BulletDieEvent is sent.
void BoltController::Die() {
  LifeEffectsOff();
  _isDead = true;
}

}  // namespace Game
