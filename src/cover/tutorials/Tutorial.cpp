/*
 * Points the player at one target when the chunk has progressed far enough. Until then a listener
 * watches for an early hit, which completes the tutorial unseen. At the start Update removes that
 * listener and shows the message; for KillEnemy it adds a second listener that judges each shot.
 * Once the message is up, completion comes from its closing handler, so the code that ends the
 * wait only hides the message. OnDestroy removes both listeners, whichever stage was reached.
 */
#include "cover/tutorials/Tutorial.h"

#include "core/contracts/IKillable.h"
#include "core/contracts/IPatternProgress.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "core/services/GameServices.h"
#include "core/utils/LocalisedString.h"
#include "cover/tutorials/TutorialMessageLink.h"
#include "chunks/flow/PatternController.h"
#include "platform/engine/Log.h"
#include "shooting/explosions/Explosive.h"
#include "shooting/weapons/ShotEvents.h"

namespace CoverMode {

namespace {

Game::IKillable* KillableOf(const Platform::GameObject* go) {
  // A destroyed target and one without the component both give null, so callers treat them alike.
  return go ? go->GetComponent<Game::IKillable>() : nullptr;
}

}  // namespace

void Tutorial::Start() {
  BaseTutorial::Start();
  _pattern = GetGameObject().GetComponentInParent<ChunkSaveSystem::PatternController>(true);
  Game::GlobalEventDispatcher::Instance().AddListener(*this, &Tutorial::OnPlayerFiredBeforeTutorial);
}

void Tutorial::OnDestroy() {
  BaseTutorial::OnDestroy();
  auto& bus = Game::GlobalEventDispatcher::Instance();
  bus.RemoveListener(*this, &Tutorial::OnPlayerFiredBeforeTutorial);
  bus.RemoveListener(*this, &Tutorial::OnPlayerFiredDuringTutorial);
}

std::string Tutorial::GetTutorialMessage() const {
  switch (tutorialType) {
    case TutorialType::KillEnemy:
      return Game::LocalisedString::GetLocalisedString("tutorial_enemy");
    case TutorialType::Explosion:
      return Game::LocalisedString::GetLocalisedString("tutorial_explosion");
    default:
      return {};
  }
}

bool Tutorial::WillShootTarget(const Platform::RaycastHit& hit) const {
  const Platform::GameObject* target = targetObject.GetAlive();
  if (!target) return false;
  // Climbs from the hit transform to the root, so a hit on a nested part counts: for a hand below
  // an arm below the target, the third step matches. A hit without a transform ends the loop at
  // once and counts as a miss.
  for (const Platform::Transform* t = hit.GetTransform(); t; t = t->Parent())
    if (&t->GetGameObject() == target) return true;
  return false;
}

void Tutorial::Update() {
  if (TutorialStarted()) {
    // A frozen game must thaw: a target gone (or, for the kill, already down)
    // can never be shot, so its message closes, which completes.
    if (!Frozen() || !_waitingForShot) return;
    // Only KillEnemy gets this far, as no other type sets _waitingForShot.
    Game::IKillable* killable = KillableOf(targetObject.GetAlive());
    if (killable && !killable->IsKilled()) return;
    _waitingForShot = false;
    Game::GlobalEventDispatcher::Instance().RemoveListener(*this, &Tutorial::OnPlayerFiredDuringTutorial);
    // The wait was ended first, so the next frame does not hide the message again;
    // OnTutorialMessageClosed then restores the time.
    if (ITutorialMessageHost* host = TutorialMessageLink::Host()) host->Hide();
    return;
  }
  if (IsTutorialComplete()) return;
  ChunkSaveSystem::PatternController* pattern = _pattern.GetAlive();
  if (!pattern || pattern->isInactivePattern || !Game::DataStorage::Data::LevelState().GameStarted) return;
  Game::IPatternProgress* progress = Game::GameServices::Progress();
  // There is no upper bound: with startProgress 0.4 and frames at 0.38 and 0.47, the second one
  // starts it, so a jump in progress cannot miss the start.
  if (!progress || progress->InTransition() || progress->PatternPercent() < startProgress) return;

  auto& bus = Game::GlobalEventDispatcher::Instance();
  // The early listener must be gone before the message shows: it completes without restoring time,
  // which would be wrong for a frozen game.
  bus.RemoveListener(*this, &Tutorial::OnPlayerFiredBeforeTutorial);
  Platform::GameObject* target = targetObject.GetAlive();
  switch (tutorialType) {
    case TutorialType::Explosion: {
      auto* explosive = target ? target->GetComponent<Game::Explosive>() : nullptr;
      if (!explosive || explosive->IsDestroyed()) {
        // StartTutorial has not run yet, so there is no time to restore. The second argument is
        // what WaitsForWin gives for this type, and likewise in the KillEnemy case.
        CompleteTutorial(false, false);
        return;
      }
      // A null host means that CommonTutorialStart has already completed the tutorial, so nothing
      // more may be set up.
      if (ITutorialMessageHost* host = CommonTutorialStart())
        host->Init(explosive->GetCenter(), GetTutorialMessage(), true);
      return;
    }
    case TutorialType::KillEnemy: {
      Game::IKillable* killable = KillableOf(target);
      if (!killable || killable->IsKilled()) {
        CompleteTutorial(false, true);
        return;
      }
      if (ITutorialMessageHost* host = CommonTutorialStart()) {
        host->Init(killable->Center(), GetTutorialMessage(), false);
        // Set only with a message on screen, since Update and the shot handler both end the wait
        // by hiding it.
        _waitingForShot = true;
        bus.AddListener(*this, &Tutorial::OnPlayerFiredDuringTutorial);
      }
      return;
    }
    default:
      return;
  }
}

ITutorialMessageHost* Tutorial::CommonTutorialStart() {
  StartTutorial();
  ITutorialMessageHost* host = TutorialMessageLink::Host();
  if (host && host->Show(Game::Handler<>::Bind(*this, &Tutorial::OnTutorialMessageClosed))) return host;
  Platform::Log::Error("Tutorial {}: no message screen, completed unseen", static_cast<int>(tutorialType));
  // Time is restored because StartTutorial came first; without a message no closing would ever do
  // it.
  CompleteTutorial(true, WaitsForWin());
  return nullptr;
}

void Tutorial::OnTutorialMessageClosed() { CompleteTutorial(true, WaitsForWin()); }

void Tutorial::OnPlayerFiredBeforeTutorial(const Game::PlayerFiredEvent& e) {
  if (!WillShootTarget(e.Info)) return;
  // Nothing is frozen before the start, hence no time to restore.
  CompleteTutorial(false, WaitsForWin());
  Game::GlobalEventDispatcher::Instance().RemoveListener(*this, &Tutorial::OnPlayerFiredBeforeTutorial);
}

void Tutorial::OnPlayerFiredDuringTutorial(const Game::PlayerFiredEvent& e) {
  auto& bus = Game::GlobalEventDispatcher::Instance();
  if (!WillShootTarget(e.Info)) {
    // A miss is swallowed and the listener stays, so the player can try again.
    bus.Dispatch(Game::SuppressNextShot{});
    return;
  }
  bus.RemoveListener(*this, &Tutorial::OnPlayerFiredDuringTutorial);
  _waitingForShot = false;
  const Game::IKillable* killable = KillableOf(targetObject.GetAlive());
  // A hit on any part of the enemy is redirected to its centre; the original hit point serves only
  // if no killable is found.
  const Platform::Vector3 point = killable ? killable->Center() : e.Info.point;
  // Forced before the message closes: the close thaws the game, and the shot
  // must already be on its way to the target.
  bus.Dispatch(Game::ForceNextShot{point});
  if (ITutorialMessageHost* host = TutorialMessageLink::Host()) host->Hide();
}

}  // namespace CoverMode
