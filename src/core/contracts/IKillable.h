#pragma once
// Every shootable character (enemies, hostages): health, damage by a shot or
// an explosion, kill, annihilation and activation. Bullets, explosions, level
// props and cover-mode runners call it; its skin only stores it.
#include <cstdint>

#include "core/events/HandlerList.h"
#include "core/types/PlayerBulletEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "core/types/KillableTypes.h"

namespace Platform {
class Collider;
}

namespace Game {

class IKillable {
 public:
  virtual ~IKillable() = default;

  // Raised after every damage that leaves the character alive.
  [[nodiscard]] virtual HandlerList<>& Damaged() = 0;
  [[nodiscard]] virtual Platform::GameObject& CharacterObject() const = 0;
  [[nodiscard]] virtual bool IsKilled() const = 0;
  [[nodiscard]] virtual bool IsAlive() const = 0;
  // The aim point of the character.
  [[nodiscard]] virtual Platform::Vector3 Center() const = 0;
  [[nodiscard]] virtual Game::HealthType GetHealthType() const = 0;
  [[nodiscard]] virtual int32_t CurrentHealth() const = 0;
  [[nodiscard]] virtual int32_t MaxHealth() const = 0;
  [[nodiscard]] virtual float HealthBarHeight() const = 0;
  virtual void SetHealthBarHeight(float height) = 0;

  // Component lookups on the character's object, and upwards through its parents.
  template <typename T>
  [[nodiscard]] T* GetKillableComponent() const {
    return CharacterObject().GetComponent<T>();
  }
  template <typename T>
  [[nodiscard]] T* GetKillableComponentInParent() const {
    return CharacterObject().GetComponentInParent<T>();
  }

  virtual void SetExternalHealth(int32_t maxHealth) = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  virtual void Shoot(float bulletImpulse, const Platform::Vector3& position, const Platform::Vector3& direction,
                     float upImpulse, float forwardImpulse, Platform::Collider* target, int32_t damage,
                     bool isFakeDamage, const PlayerBulletEffect& effects, bool secondaryBullet,
                     DamageCause damageCause) = 0;
  virtual void MakeInvincible() = 0;
  virtual void SetFullDamage(DamageCause damageCause) = 0;
  [[nodiscard]] virtual bool CanKill(int32_t damage) const = 0;
  virtual void Explode(DamageCause damageCause, float impulse, const Platform::Vector3& direction, int32_t damage,
                       float upImpulse) = 0;
  virtual void Annihilate(bool withPoints, DamageCause damageCause) = 0;
};

}  // namespace Game
