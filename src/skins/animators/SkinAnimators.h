#pragma once
// Animator variants: enemy poses and shots, the boss's poses from its
// catalogue entry, the cover hostage, the cover runner and the player's gun
// poses. Only parameter names, kinds and values are fixed here; the state
// machines are assets.
#include <memory>

#include "platform/animation/AnimatorController.h"
#include "skins/roles/BaseSkinAnimator.h"

namespace Game::Skins {

class EnemySkinAnimator : public BaseSkinAnimator {
 public:
  // Blend values: idle and after-shot (state - 1) / 11, aim-shoot state / 8.
  void SetBlends(EnemyIdleState idle, EnemyAimShootState aim, EnemyIdleState afterShoot) override;
  void Shoot() override;
  void Aim() override;
  void Idle() override;
  void Stun() override;
  [[nodiscard]] static float IdleBlend(EnemyIdleState state);
  [[nodiscard]] static float AimShootBlend(EnemyAimShootState state);
};

class HeroicSkinAnimator final : public EnemySkinAnimator {
 public:
  // Ignores its arguments: the boss entry's poses hold.
  void SetBlends(EnemyIdleState idle, EnemyAimShootState aim, EnemyIdleState afterShoot) override;
};

class GameModeSkinAnimator final : public BaseSkinAnimator {
 public:
  void Init() override;
  void Idle() override;
  void Run() override;
  void Stun() override;
  void Fall() override;
  void Finish() override;
  void SetControllers(std::shared_ptr<const Platform::AnimatorController> classic,
                      std::shared_ptr<const Platform::AnimatorController> cover) {
    _defaultController = std::move(classic);
    _coverController = std::move(cover);
  }

 private:
  std::shared_ptr<const Platform::AnimatorController> _defaultController, _coverController;
};

class PlayerSkinAnimator final : public BaseSkinAnimator {
 public:
  void InitGunPose() override;
  void UpdateGunPose(const Configs::WeaponCustomizationConfig::SkinInfo& skinInfo, bool isShow) override;
};

class RunningSkinAnimator final : public BaseSkinAnimator {
 public:
  void Init() override;
  void Aim() override;
  void Stun() override;
  void Finish() override;
  void SetSpeed(float speed) override;
  int SkinIndex = 0;
};

}  // namespace Game::Skins
