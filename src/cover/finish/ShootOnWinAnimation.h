#pragma once
// The player's weapon celebrating a won cover level: a shot without a target
// a little above the player's forward each time the weapon may fire again,
// until the win activity takes the component away. It shares the weapon and
// the shot logic with the round, which is let go while the finish plays.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Game {

class DirectShooter;
class ShootLogic;

class ShootOnWinAnimation final : public Platform::Component {
 public:
  static inline constexpr float SHOOT_INTERVAL = 0.1f;  // seconds added to the weapon's rate
  static inline constexpr float kUpTilt = 5;             // degrees above the player's forward

  ShootOnWinAnimation() { SetFrameHooks(kUpdate); }

  // The first shot comes on the next frame.
  void Init(std::shared_ptr<DirectShooter> shooter, std::shared_ptr<ShootLogic> logic);
  void Update() override;
  void OnDestroy() override;

  [[nodiscard]] const Platform::Vector3& PlayerForward() const noexcept { return _playerForward; }

 private:
  std::shared_ptr<DirectShooter> _shooter;
  std::shared_ptr<ShootLogic> _shootLogic;
  float _timePassed = 0;
  Platform::Vector3 _playerForward{0, 0, 1};
};

}  // namespace Game
