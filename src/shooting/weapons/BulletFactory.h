#pragma once
// Takes a weapon's bullet from the pool and puts it at the weapon's muzzle.
namespace Game {

class BulletController;
class WeaponData;

class BulletFactory final {
 public:
  BulletFactory() = delete;
  // At the current shoot point moved along its forward axis by the offset;
  // the rotation is left as the pool gave it. Null (logged) when the pool
  // has no bullet of that kind.
  static BulletController* CreateBullet(const WeaponData& weapon, float shootPointOffset);
};

}  // namespace Game
