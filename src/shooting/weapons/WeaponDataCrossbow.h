#pragma once
// The crossbow: its own animator plays the string's "Shoot" with each shot.
#include "shooting/weapons/WeaponData.h"

namespace Platform {
class Animator;
}

namespace Game {

class WeaponDataCrossbow final : public WeaponData {
 public:
  static inline constexpr const char* kShootTrigger = "Shoot";

  void SetAnimator(Platform::Animator* animator);
  void ShootEffects() override;

 private:
  Platform::Handle<Platform::Animator> _animator;
};

}  // namespace Game
