/*
 * Two characters for chunk tests that keep plain public fields in place of real combat behaviour.
 * The flow calls them through the game's own interfaces, and the test reads the fields afterwards
 * or sets them beforehand to steer what the queries answer. Health, life and defeat are all
 * answered from those flags, while shots, explosions, stuns and movement calls do nothing. The
 * handler lists can be subscribed to, but no method here raises them.
 */
#pragma once
// A chunk enemy for tests of the chunk flow: it records what the flow asks
// of it and is killed, defeated or woken only by the test or the flow.
#include <vector>

#include "core/contracts/IEnemy.h"
#include "platform/engine/Component.h"

namespace ChunkTests {

class FixtureEnemy final : public Platform::Component, public Game::IEnemy {
 public:
  FixtureEnemy() { SetFrameHooks(0); }

  bool killed = false;
  // Independent of `killed`: setting one leaves the other as it was, so a test can present a
  // defeated enemy that still counts as alive.
  bool defeated = false;
  bool active = false;
  // Counts every call, which tells a second wake-up from the first; `active` alone would look the
  // same after both.
  int activations = 0;
  // Causes in call order, with repeats kept.
  std::vector<Game::DamageCause> fullDamage;

  Game::HandlerList<>& Damaged() override { return _damaged; }
  Platform::GameObject& CharacterObject() const override { return GetGameObject(); }
  bool IsKilled() const override { return killed; }
  bool IsAlive() const override { return !killed; }
  Platform::Vector3 Center() const override { return Platform::Vector3{0, 0, 0}; }
  Game::HealthType GetHealthType() const override { return Game::HealthType::Simple; }
  // Derived from `killed`, so health and life cannot disagree: 1 before, 0 after.
  int32_t CurrentHealth() const override { return killed ? 0 : 1; }
  int32_t MaxHealth() const override { return 1; }
  float HealthBarHeight() const override { return 0; }
  void SetHealthBarHeight(float) override {}
  void SetExternalHealth(int32_t) override {}
  void Activate() override {
    active = true;
    ++activations;
  }
  void Deactivate() override { active = false; }
  void Shoot(float, const Platform::Vector3&, const Platform::Vector3&, float, float, Platform::Collider*, int32_t,
             bool, const Game::PlayerBulletEffect&, bool, Game::DamageCause) override {}
  void MakeInvincible() override {}
  // Kills at once and notes the cause, but does not raise Killed; a test whose listeners must hear
  // of the death has to raise the list itself.
  void SetFullDamage(Game::DamageCause cause) override {
    fullDamage.push_back(cause);
    killed = true;
  }
  bool CanKill(int32_t) const override { return true; }
  void Explode(Game::DamageCause, float, const Platform::Vector3&, int32_t, float) override {}
  // Sets the same flag as full damage but leaves `fullDamage` untouched, so the two ways to die
  // can be told apart.
  void Annihilate(bool, Game::DamageCause) override { killed = true; }

  Game::HandlerList<>& Killed() override { return _killed; }
  Game::HandlerList<>& Annihilated() override { return _annihilated; }
  bool IsDefeated() const override { return defeated; }
  Game::EnemyMovement* MovementConfig() const override { return nullptr; }
  void SetMovementConfig(Game::EnemyMovement*) override {}
  float ExclamationMarkDelay() const override { return 0; }
  void SetExclamationMarkDelay(float) override {}
  bool IsKillByGravity() const override { return false; }
  void SetIsKillByGravity(bool) override {}
  Game::Skins::SkinContainer* Skin() const override { return nullptr; }
  void StunEnable(float) override {}
  void StunDisable() override {}
  void ShowExclamationMark() override {}
  void HideExclamationMark() override {}
  // Switches off the whole game object, not just this component, and does not itself touch the
  // flags.
  void DeactivateByDifficulty() override { GetGameObject().SetActive(false); }
  void SetVelocity(const Platform::Vector3&) override {}
  void ShowWeapons(bool) override {}
  void SetExclamationPosY(float) override {}

 private:
  Game::HandlerList<> _damaged, _killed, _annihilated;
};

}  // namespace ChunkTests

#include "shooting/killables/KillableRagdoll.h"

namespace ChunkTests {

// A ragdoll character that only notes whether its chunk woke it; it makes no skin.
class FixtureRagdoll final : public Game::KillableRagdoll {
 public:
  bool active = false;
  int activations = 0;
  // Replaces the base version without calling it, as Activate and Deactivate below do.
  void Awake() override {}
  void Activate() override {
    active = true;
    ++activations;
  }
  void Deactivate() override { active = false; }
};

}  // namespace ChunkTests
