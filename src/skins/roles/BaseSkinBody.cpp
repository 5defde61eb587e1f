/*
 * Implements the default head test and head collider switches over references that may be unset.
 */
#include "skins/roles/BaseSkinBody.h"

namespace Game::Skins {

bool BaseSkinBody::IsHeadCollider(const Platform::Collider* target) const {
  // Without the null test a null target would equal an unset collider and count as a head.
  return target && (target == _headCollider.Get() || target == _neckCollider.Get());
}

void BaseSkinBody::DisableHeadCollider() {
  if (auto* c = _headCollider.Get()) c->SetEnabled(false);
}

void BaseSkinBody::TriggerHeadCollider(bool isTrigger) {
  if (auto* c = _headCollider.Get()) c->SetTrigger(isTrigger);
}

// Every reference is overwritten, so a field left null in r clears the earlier one.
void BaseSkinBody::SetRefs(const Refs& r) {
  _headTransform = r.HeadTransform;
  _headRigidbody = r.HeadRigidbody;
  _bodyRigidbody = r.BodyRigidbody;
  _fullCollider = r.FullCollider;
  _headCollider = r.HeadCollider;
  _neckCollider = r.NeckCollider;
  _transformForShield = r.TransformForShield;
}

}  // namespace Game::Skins
