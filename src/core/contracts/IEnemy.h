#pragma once
// A killable that attacks: the owner enemy bullets are fired for, driven in
// cover mode by the runners through these operations. The killable base is
// virtual so one killable class can serve both contracts.
#include "core/contracts/IKillable.h"

namespace Game {

class EnemyMovement;
namespace Skins {
class SkinContainer;
}

class IEnemy : public virtual IKillable {
 public:
  [[nodiscard]] virtual HandlerList<>& Killed() = 0;
  [[nodiscard]] virtual HandlerList<>& Annihilated() = 0;
  // The enemy no longer keeps its pattern open.
  [[nodiscard]] virtual bool IsDefeated() const = 0;
  [[nodiscard]] virtual EnemyMovement* MovementConfig() const = 0;
  virtual void SetMovementConfig(EnemyMovement* movement) = 0;
  [[nodiscard]] virtual float ExclamationMarkDelay() const = 0;  // seconds
  virtual void SetExclamationMarkDelay(float seconds) = 0;
  // Local height of the exclamation mark; boss skins set their own.
  virtual void SetExclamationPosY(float y) = 0;
  [[nodiscard]] virtual bool IsKillByGravity() const = 0;
  virtual void SetIsKillByGravity(bool value) = 0;
  [[nodiscard]] virtual Skins::SkinContainer* Skin() const = 0;
  virtual void StunEnable(float stunSpeed) = 0;
  virtual void StunDisable() = 0;
  virtual void ShowExclamationMark() = 0;
  virtual void HideExclamationMark() = 0;
  virtual void DeactivateByDifficulty() = 0;
  // Gives the ragdoll a velocity.
  virtual void SetVelocity(const Platform::Vector3& velocity) = 0;
  virtual void ShowWeapons(bool show) = 0;
};

}  // namespace Game
