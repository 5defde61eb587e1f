#pragma once
// The animator role: turns what the character does (aim, shoot, run, fall,
// poses) into parameters and triggers of its animator. Parameter hashes are
// computed once per class.
#include "core/types/EnemyPoses.h"
#include "platform/animation/Animator.h"
#include "core/catalogs/WeaponCustomizationConfig.h"

namespace Game::Skins {

class BaseSkinAnimator : public Platform::Component {
 public:
  BaseSkinAnimator() { SetFrameHooks(0); }

  virtual void Init() {}
  virtual void InitGunPose() {}
  virtual void UpdateGunPose(const Configs::WeaponCustomizationConfig::SkinInfo& /*skinInfo*/, bool /*isShow*/) {}
  virtual void SetBlends(EnemyIdleState /*idle*/, EnemyAimShootState /*aim*/, EnemyIdleState /*afterShoot*/) {}
  virtual void Shoot() {}
  virtual void Aim() {}
  virtual void Idle() {}
  virtual void Run() {}
  virtual void Stun() {}
  virtual void Fall() {}
  virtual void Finish() {}
  virtual void SetSpeed(float /*speed*/) {}

  // Switches the animator on or off (the owner pairs it with the ragdoll).
  void Enable(bool isEnable);
  // Binds the animator to the skeleton again (a hostage activated anew).
  void Rebind();

  [[nodiscard]] Platform::Animator* Animator() const { return _animator.Get(); }
  void SetAnimator(Platform::Animator* animator) { _animator = animator; }

 protected:
  Platform::Handle<Platform::Animator> _animator;
};

}  // namespace Game::Skins
