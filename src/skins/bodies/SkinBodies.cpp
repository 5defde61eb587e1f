/*
 * Decides which colliders count as head or as solid, switches head colliders, and scales a
 * configurable character. The alien's answers and switches all walk the one list passed to
 * SetHeadColliders, skipping handles that have gone null. Init does nothing until SetSource has
 * given it a source with data.
 */
#include "skins/bodies/SkinBodies.h"

namespace Game::Skins {

bool AlienSkinBody::InHead(const Platform::Collider* target) const {
  for (const auto& h : _headColliders)
    if (target && h.Get() == target) return true;
  return false;
}

bool AlienSkinBody::IsHeadCollider(const Platform::Collider* target) const {
  // The neck counts as head here, yet IsSolidCollider keeps it solid unless it is also in the
  // list.
  return InHead(target) || (target && target == _neckCollider.Get());
}

bool AlienSkinBody::IsSolidCollider(const Platform::Collider* target) const { return !InHead(target); }

void AlienSkinBody::DisableHeadCollider() {
  for (const auto& h : _headColliders)
    if (auto* c = h.Get()) c->SetEnabled(false);
}

void AlienSkinBody::TriggerHeadCollider(bool isTrigger) {
  for (const auto& h : _headColliders)
    if (auto* c = h.Get()) c->SetTrigger(isTrigger);
}

void AlienSkinBody::SetHeadColliders(const std::vector<Platform::Collider*>& colliders) {
  _headColliders.assign(colliders.begin(), colliders.end());
}

bool RobotSkinBody::IsSolidCollider(const Platform::Collider* target) const {
  return !target || target != _headCollider.Get();
}

void RobotSkinBody::DisableHeadCollider() { BaseSkinBody::DisableHeadCollider(); }

void ConfigurableSkinBody::Init() {
  auto* source = _source.Get();
  const SkinPrefabConfig::SkinData* data = source ? source->GetData() : nullptr;
  if (!data) return;
  Platform::Transform* node = &GetTransform();
  // Stops early at a node without a parent; level 0 scales this object itself.
  for (int i = 0; i < ParentHierarchyLevel && node->Parent(); ++i) node = node->Parent();
  node->SetLocalScale(Platform::Vector3(1, 1, 1) * data->Scale);
}

}  // namespace Game::Skins
