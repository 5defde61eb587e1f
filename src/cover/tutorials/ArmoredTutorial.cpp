/*
 * Waits for a damaged enemy in plain view, freezes the game over it and swallows shots until one
 * hits it. The damage listener gives way to the shot listener at the start, so the tutorial begins
 * once. Update is the way out when the target can no longer be shot. Completions thaw the game and
 * save at once.
 */
#include "cover/tutorials/ArmoredTutorial.h"

#include "core/contracts/IEnemy.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/KillableEvents.h"
#include "core/utils/Layers.h"
#include "core/utils/LocalisedString.h"
#include "cover/tutorials/TutorialMessageLink.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "shooting/camera/KillCameraAnimator.h"
#include "shooting/weapons/ShotEvents.h"

namespace CoverMode {

namespace {

// Whether a shot at the enemy's centre meets another body or a wall first: a
// ragdoll killed by the same bullet still stands in front while the game is
// frozen, and no tap could then answer the tutorial.
bool Covered(const Platform::Camera& camera, const Game::IEnemy& enemy) {
  // Enemy is in the mask, so the ray can also meet the target itself; the last line tells the two
  // apart.
  constexpr uint32_t kInTheWay = Game::LayerMaskCustom::Enemy | Game::LayerMaskCustom::Explosive |
                                 Game::LayerMaskCustom::HardAll;
  const Platform::Vector3 eye = camera.GetTransform().Position();
  const Platform::Vector3 to = enemy.Center() - eye;
  const float reach = glm::length(to);
  // With the camera at the centre there is no direction to divide out.
  if (reach <= 0) return false;
  Platform::RaycastHit hit;
  // The ray ends at the enemy's centre, so things behind it do not count.
  if (!Platform::Physics::Raycast(eye, to / reach, hit, reach, kInTheWay, Platform::QueryTriggerInteraction::Ignore))
    return false;
  const Platform::GameObject* go = hit.GetGameObject();
  // A hit on a child collider is traced up to its enemy, so the target's own body does not cover
  // it. A hit without an object counts as cover.
  return !go || go->GetComponentInParent<Game::IEnemy>() != &enemy;
}

}  // namespace

ArmoredTutorial::ArmoredTutorial() {
  tutorialType = TutorialType::Armored;
  // The base constructor asks for no frame hooks, and this tutorial needs Update.
  SetFrameHooks(kUpdate);
}

void ArmoredTutorial::Start() {
  BaseTutorial::Start();
  if (IsTutorialComplete()) {
    Platform::Destroy(&GetGameObject());
    return;
  }
  Game::GlobalEventDispatcher::Instance().AddListener(*this, &ArmoredTutorial::OnEnemyDamaged);
}

void ArmoredTutorial::OnDestroy() {
  BaseTutorial::OnDestroy();
  // Which listener is live depends on how far the tutorial got, so both are taken off.
  auto& bus = Game::GlobalEventDispatcher::Instance();
  bus.RemoveListener(*this, &ArmoredTutorial::OnEnemyDamaged);
  bus.RemoveListener(*this, &ArmoredTutorial::OnPlayerFired);
}

Game::IEnemy* ArmoredTutorial::TargetEnemy() const {
  const Platform::GameObject* go = _targetEnemy.GetAlive();
  return go ? go->GetComponent<Game::IEnemy>() : nullptr;
}

void ArmoredTutorial::OnEnemyDamaged(const Game::EnemyDamagedEvent& e) {
  if (!e.Enemy || Game::KillCameraAnimator::IsAnimation()) return;
  const Platform::Camera* camera = Platform::Camera::Main();
  if (!camera) return;
  const Platform::Vector3 v = camera->WorldToViewportPoint(e.Enemy->Center());
  // Drops points behind the camera or outside the 0 to 1 viewport, such as x 1.2. The listener
  // stays on, so a later hit can still start the tutorial.
  if (v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) return;
  if (Covered(*camera, *e.Enemy)) return;

  auto& bus = Game::GlobalEventDispatcher::Instance();
  bus.RemoveListener(*this, &ArmoredTutorial::OnEnemyDamaged);
  StartTutorial();
  _targetEnemy = &e.Enemy->CharacterObject();
  ITutorialMessageHost* host = TutorialMessageLink::Host();
  // Its closing is not listened to: the shot at the enemy completes it.
  if (!host || !host->Show({})) {
    // Without a message the player would face an unexplained freeze, so the game thaws at once.
    CompleteTutorial(true, false);
    return;
  }
  host->Init(e.Enemy->Center(), Game::LocalisedString::GetLocalisedString("tutorial_armored"), false);
  bus.AddListener(*this, &ArmoredTutorial::OnPlayerFired);
}

void ArmoredTutorial::OnPlayerFired(const Game::PlayerFiredEvent& e) {
  Game::IEnemy* target = TargetEnemy();
  const Platform::GameObject* hit = e.Info.GetGameObject();
  auto& bus = Game::GlobalEventDispatcher::Instance();
  // A miss, a wall or another enemy loses the shot and leaves the tutorial running.
  if (!target || !hit || hit->GetComponentInParent<Game::IEnemy>() != target) {
    bus.Dispatch(Game::SuppressNextShot{});
    return;
  }
  bus.RemoveListener(*this, &ArmoredTutorial::OnPlayerFired);
  // The shot is steered to the enemy's centre before the completion thaws the game.
  bus.Dispatch(Game::ForceNextShot{target->Center()});
  if (ITutorialMessageHost* host = TutorialMessageLink::Host()) host->Hide();
  CompleteTutorial(true, false);
}

void ArmoredTutorial::Update() {
  // A frozen game must thaw: an enemy gone or down can never be shot.
  if (!Frozen()) return;
  // A killed enemy's object may still be alive, so both conditions are tested.
  if (Game::IEnemy* target = TargetEnemy(); target && !target->IsKilled()) return;
  Game::GlobalEventDispatcher::Instance().RemoveListener(*this, &ArmoredTutorial::OnPlayerFired);
  if (ITutorialMessageHost* host = TutorialMessageLink::Host()) host->Hide();
  CompleteTutorial(true, false);
}

}  // namespace CoverMode
