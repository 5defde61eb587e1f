#pragma once
// What can be shot, what hurt it, and the saved health of one armored enemy.
#include <cstdint>
#include <string>

namespace Game {

enum class HealthType : int32_t {
  Simple = 0,
  Armored = 1,
  Heroic = 2,
  Hostage = 3,
  HostageGirl = 4,
  CoverModeArmored = 5,
  CoverModeCockroach = 6,
  HostageSecondary = 7,
};

enum class DamageCause : int32_t {
  Shot = 1,
  Explosion = 2,
  Fall = 3,
  Eaten = 4,
  Squashed = 5,
  Other = 1000,
  Cheat = 1001,
};

// One armored enemy's remaining health, keyed by its full path in the scene.
class PersistentHealth {
 public:
  PersistentHealth() = default;
  PersistentHealth(std::string path, int32_t health) : _health(health), _path(std::move(path)) {}
  [[nodiscard]] int32_t Health() const noexcept { return _health; }
  [[nodiscard]] const std::string& Path() const noexcept { return _path; }
  bool operator==(const PersistentHealth&) const = default;

 private:
  int32_t _health = 0;
  std::string _path;
};

}  // namespace Game
