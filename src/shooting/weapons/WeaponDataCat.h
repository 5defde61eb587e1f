#pragma once
// The cat gun: the cat sitting on the gun leaves with each shot and grows
// back over the cat time; its renderer takes the masked look with the gun's.
#include <memory>

#include "platform/tween/Tween.h"
#include "shooting/weapons/WeaponData.h"

namespace Game {

class WeaponDataCat final : public WeaponData {
 public:
  // Scale of the cat right after a shot: nearly gone, never zero.
  static constexpr float kShotScale = 0.001f;

  // Template values: the cat model (a child of the gun), the seconds it takes
  // to grow back, its renderer and masked material.
  void SetCat(Platform::GameObject* cat, float catTimeout, Platform::MeshRenderer* catRenderer,
              std::shared_ptr<Platform::Material> catMaskedMaterial);

  void ShootEffects() override;
  void EnableMasking() override;

 private:
  Platform::Handle<Platform::GameObject> _catObject;
  float _catTimeout = 0.5f;
  Platform::Handle<Platform::MeshRenderer> _catRenderer;
  std::shared_ptr<Platform::Material> _catMaskedMaterial;
  Platform::Tween _regrowth;
};

}  // namespace Game
