#pragma once
// The level's boosters (shields, the weapon booster); one per gameplay scene,
// owned by the level services.
namespace Game {

enum class BoosterType { Shield = 0, Weapon = 1 };

class BoosterManager final {
 public:
  BoosterManager() = default;
};

}  // namespace Game
