#pragma once
// Launches one enemy bullet from a gun. The shooting code, which owns enemy
// bullets, installs the launcher at start-up; until then an enemy's shot is
// refused with a log line and nothing flies.
#include <functional>

#include "skins/weapons/ISkinGun.h"

namespace Game {
class IEnemy;
}

namespace Game::Skins {

class EnemyShots final {
 public:
  EnemyShots() = delete;
  // (gun, owner): take the pooled bullet of gun.BulletPrefab() at the shoot
  // point and launch it at the player's head with the gun's dispersion and
  // impulse, owned by `owner`.
  using Launcher = std::function<void(ISkinGun& gun, IEnemy* owner)>;
  static void Install(Launcher launcher);
  [[nodiscard]] static bool IsInstalled() noexcept;
  // False when no launcher is installed (logged once).
  static bool Launch(ISkinGun& gun, IEnemy* owner);
};

}  // namespace Game::Skins
