/*
 * Follows the base shot effects with the shoot trigger on the crossbow's animator, using a hash
 * computed once; a destroyed animator is skipped.
 */
#include "shooting/weapons/WeaponDataCrossbow.h"

#include "platform/animation/Animator.h"

namespace Game {

namespace {
const int32_t kShootId = Platform::Animator::StringToHash(WeaponDataCrossbow::kShootTrigger);
}  // namespace

void WeaponDataCrossbow::SetAnimator(Platform::Animator* animator) { _animator = animator; }

void WeaponDataCrossbow::ShootEffects() {
  WeaponData::ShootEffects();
  if (Platform::Animator* animator = _animator.GetAlive()) animator->SetTrigger(kShootId, kShootTrigger);
}

}  // namespace Game
