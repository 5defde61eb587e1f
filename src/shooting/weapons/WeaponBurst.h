#pragma once
// The bullets of one shot. Once complete and every flight has ended, a shot
// none of whose bullets killed or set anything off is reported as missed.
#include <vector>

#include "shooting/projectiles/BulletController.h"

namespace Game {

class WeaponBurst final {
 public:
  [[nodiscard]] int BulletsCount() const noexcept { return static_cast<int>(_bullets.size()); }
  void AddBullet(BulletController* bullet) { _bullets.emplace_back(bullet); }
  // The bullet of that flight while it goes on; none outside 0 … count − 1.
  [[nodiscard]] BulletController* GetBullet(int index) const;
  void Complete() noexcept { _isComplete = true; }
  [[nodiscard]] bool IsAlive() const noexcept { return _isAlive; }
  [[nodiscard]] bool IsComplete() const noexcept { return _isComplete; }
  // Reports the miss once every flight has ended; then no longer alive.
  void Update();

 private:
  std::vector<FlightRef> _bullets;
  bool _isAlive = true;
  bool _isComplete = false;
};

}  // namespace Game
