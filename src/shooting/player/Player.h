#pragma once
// The player character: its skin, gun pose and the head enemies aim at, the
// shield bubble it carries, and its death when an enemy bullet hits it. The
// skin container is set when the player's object is built; creation
// initialises it, starts the character animated in its menu gun pose and
// puts the shield under the body.
//
// Death slows time along the kill curve over the kill time (scaled time),
// then raises KillCameraFinished(PlayerKilled). The time request stays open
// until the scene's requests are cleared.
#include <string>

#include "core/catalogs/WeaponCustomizationConfig.h"
#include "core/catalogs/CharacterCustomizationConfig.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Transform.h"

namespace Game::Skins {
class SkinContainer;
}

namespace Game {

class ShieldBooster;

class Player final : public Platform::Component {
 public:
  Player() { SetFrameHooks(kUpdate); }

  void SetSkinContainer(Skins::SkinContainer* container);
  [[nodiscard]] Skins::SkinContainer* SkinContainer() const;
  // Template values: the shield's template, the time scale over the death
  // (0 … 1) and its length in seconds.
  void SetShieldPrefab(Platform::Template shield) { _shieldPrefab = std::move(shield); }
  void SetKillTimescale(Platform::AnimationCurve curve, float killTime);

  // The head of the skin's body; none without an initialised skin.
  [[nodiscard]] Platform::Transform* Head() const;
  [[nodiscard]] bool HasShield() const noexcept { return _shieldOwned && Shield(); }
  [[nodiscard]] ShieldBooster* Shield() const;
  [[nodiscard]] bool IsDead() const noexcept { return _isDead; }

  void StartGame() { UpdateGunPose(); }
  // The booster weapon's pose while one is granted, else the current skin's.
  void UpdateGunPose();
  void ChangePose(const Configs::WeaponCustomizationConfig::SkinInfo& weaponSkin, bool isShow);
  void SetInitialMenuAnimation();
  void SetSkin(const Configs::CharacterCustomizationConfig::SkinInfo& skin);
  // A living player is animated; a dead one is physical.
  void EnableAnimation(bool on);
  // Hit by an enemy bullet flying along `direction`; once.
  void Kill(const Platform::Vector3& direction);
  // The round was won: later bullets no longer kill.
  void Deactivate();

  void Awake() override;
  void Update() override;

 private:
  [[nodiscard]] float KillScale(float t);

  Platform::Handle<Skins::SkinContainer> _skinContainer;
  Platform::Template _shieldPrefab;
  Platform::AnimationCurve _killTimescaleCurve = Platform::AnimationCurve::Constant(0, 1, 0.2f);
  float _killTime = 1.5f;  // seconds
  bool _isKillTimescale = false;
  float _killTimer = 0;
  int32_t _timescaleToken = 0;
  bool _isDead = false;
  bool _warned = false;
  bool _shieldOwned = false;
  Platform::Handle<ShieldBooster> _shield;
};

}  // namespace Game
