/*
 * Stands in for enemies and hostages with components whose health number decides everything. One
 * template implements the shared character interface, and two final classes put it on the plain
 * killable and on the enemy interface. Kills, explosions and full damage all set health to zero,
 * and the alive, killed and defeated answers are worked out from it on demand. A test drives a
 * character by writing its public fields or calling Kill, with no events sent.
 */
#pragma once
// Characters for the round tests: health and a kill, nothing else. The
// shooting code's own characters are tested where they live.
#include "core/contracts/IEnemy.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace FlowTest {

// The interface is a parameter so that one set of overrides serves both IKillable and IEnemy, each
// of which has to declare these functions.
template <typename Interface>
class KillableOf : public Platform::Component, public Interface {
 public:
  KillableOf() { this->SetFrameHooks(0); }
  Game::HealthType type = Game::HealthType::Simple;
  int32_t health = 10, maxHealth = 10;

  // Sets the number and invokes no handler, so a round learns of the death only by asking IsKilled
  // or IsAlive.
  void Kill() { health = 0; }

  Game::HandlerList<>& Damaged() override { return _damaged; }
  Platform::GameObject& CharacterObject() const override {
    // The interface wants a mutable object from a const method, hence the cast.
    return const_cast<Platform::GameObject&>(this->GetGameObject());
  }
  bool IsKilled() const override { return health <= 0; }
  bool IsAlive() const override { return health > 0; }
  Platform::Vector3 Center() const override { return this->GetTransform().Position(); }
  Game::HealthType GetHealthType() const override { return type; }
  int32_t CurrentHealth() const override { return health; }
  int32_t MaxHealth() const override { return maxHealth; }
  float HealthBarHeight() const override { return 0; }
  void SetHealthBarHeight(float) override {}
  // Sets the maximum and the current health together, so the character is at full health
  // afterwards, whatever it had lost.
  void SetExternalHealth(int32_t m) override { maxHealth = health = m; }
  void Activate() override {}
  void Deactivate() override {}
  // Shots leave the health as it is; a test that wants a wounded character writes health itself.
  void Shoot(float, const Platform::Vector3&, const Platform::Vector3&, float, float, Platform::Collider*, int32_t, bool,
             const Game::PlayerBulletEffect&, bool, Game::DamageCause) override {}
  void MakeInvincible() override {}
  void SetFullDamage(Game::DamageCause) override { health = 0; }
  // Damage equal to the health is enough: with 10 health, 10 kills and 9 does not.
  bool CanKill(int32_t damage) const override { return damage >= health; }
  void Explode(Game::DamageCause, float, const Platform::Vector3&, int32_t, float) override { health = 0; }
  void Annihilate(bool, Game::DamageCause) override { health = 0; }

 private:
  Game::HandlerList<> _damaged;
};

// Hostages and other characters that are no enemies.
class FixtureKillable final : public KillableOf<Game::IKillable> {};

// Adds the enemy side with neutral answers. Killed and Annihilated exist for subscribers but are
// not invoked here, not even by Annihilate, and IsDefeated follows the health.
class FixtureEnemy final : public KillableOf<Game::IEnemy> {
 public:
  Game::HandlerList<>& Killed() override { return _killed; }
  Game::HandlerList<>& Annihilated() override { return _annihilated; }
  bool IsDefeated() const override { return IsKilled(); }
  // Null stands for an enemy without movement settings, and Skin answers the same way, so code
  // under test that asks for either gets no object.
  Game::EnemyMovement* MovementConfig() const override { return nullptr; }
  void SetMovementConfig(Game::EnemyMovement*) override {}
  float ExclamationMarkDelay() const override { return 0; }
  void SetExclamationMarkDelay(float) override {}
  void SetExclamationPosY(float) override {}
  bool IsKillByGravity() const override { return false; }
  void SetIsKillByGravity(bool) override {}
  Game::Skins::SkinContainer* Skin() const override { return nullptr; }
  void StunEnable(float) override {}
  void StunDisable() override {}
  void ShowExclamationMark() override {}
  void HideExclamationMark() override {}
  void DeactivateByDifficulty() override {}
  void SetVelocity(const Platform::Vector3&) override {}
  void ShowWeapons(bool) override {}

 private:
  Game::HandlerList<> _killed, _annihilated;
};

}  // namespace FlowTest
