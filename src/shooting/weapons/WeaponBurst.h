#pragma once
// The bullets of one shot. Once complete and every flight has ended, a shot
// none of whose bullets killed or set anything off is reported as missed.
// Each bullet's result is taken the first frame its flight is seen ended,
// complete or not: the pool may hand the object to another shot after that.
#include <vector>

#include "shooting/projectiles/BulletController.h"

namespace Game {

class WeaponBurst final {
 public:
  [[nodiscard]] int BulletsCount() const noexcept { return static_cast<int>(_bullets.size()); }
  void AddBullet(BulletController* bullet) { _bullets.push_back({FlightRef(bullet)}); }
  // The bullet of that flight while it goes on; none outside 0 … count − 1.
  [[nodiscard]] BulletController* GetBullet(int index) const;
  void Complete() noexcept { _isComplete = true; }
  [[nodiscard]] bool IsAlive() const noexcept { return _isAlive; }
  [[nodiscard]] bool IsComplete() const noexcept { return _isComplete; }
  // Once a frame: takes the results of flights that ended, then reports the
  // miss once complete and every flight has ended; then no longer alive.
  void Update();

 private:
  struct Bullet {
    FlightRef flight;
    bool ended = false;
    bool missed = false;
  };
  std::vector<Bullet> _bullets;
  bool _isAlive = true;
  bool _isComplete = false;
};

}  // namespace Game
