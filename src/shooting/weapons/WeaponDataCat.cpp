/*
 * Lets a cat on the gun react to its shots: after the base effects a shot shrinks the cat to a
 * thousandth, and a linear tween grows it to scale 1 over the timeout.
 */
#include "shooting/weapons/WeaponDataCat.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Render.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace Game {

void WeaponDataCat::SetCat(Platform::GameObject* cat, float catTimeout, Platform::MeshRenderer* catRenderer,
                           std::shared_ptr<Platform::Material> catMaskedMaterial) {
  _catObject = cat;
  _catTimeout = catTimeout;
  _catRenderer = catRenderer;
  _catMaskedMaterial = std::move(catMaskedMaterial);
}

void WeaponDataCat::ShootEffects() {
  WeaponData::ShootEffects();
  Platform::GameObject* cat = _catObject.GetAlive();
  if (!cat) return;
  Platform::Transform& t = cat->GetTransform();
  // A shot before the cat is back starts it again from nothing.
  _regrowth.Kill();
  t.SetLocalScale(Platform::Vector3{kShotScale});
  // Kept so the next shot can kill it; two tweens would otherwise both drive the scale.
  _regrowth = Platform::Tweens::Scale(t, 1.0f, _catTimeout).SetEase(Platform::Ease::Linear);
}

void WeaponDataCat::EnableMasking() {
  WeaponData::EnableMasking();
  // A cat set without a masked material keeps its own.
  if (auto* r = _catRenderer.GetAlive(); r && _catMaskedMaterial) r->material = _catMaskedMaterial;
}

}  // namespace Game
