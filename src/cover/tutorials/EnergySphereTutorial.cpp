/*
 * Polls the chunk's progress each frame until it enters the start window, then shows a message and
 * hands control to events. From then on each player shot is either suppressed or redirected to the
 * sphere, and the first aimed one ends the tutorial through Finish. The sphere's collected event
 * is the other way out, both before the start and during the wait. _subscribed keeps the sphere's
 * handler from being added twice, and _waitingForShot tells whether a message is still waiting for
 * its shot.
 */
#include "cover/tutorials/EnergySphereTutorial.h"

#include "chunks/flow/PatternController.h"
#include "core/contracts/IEnergySphere.h"
#include "core/contracts/IPatternProgress.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/scene/Data.h"
#include "core/scene/LevelState.h"
#include "core/services/GameServices.h"
#include "core/utils/LocalisedString.h"
#include "cover/tutorials/TutorialMessageLink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Render.h"
#include "shooting/camera/KillCameraAnimator.h"
#include "shooting/weapons/ShotEvents.h"

namespace CoverMode {

EnergySphereTutorial::EnergySphereTutorial() {
  tutorialType = TutorialType::EnergySphere;
  SetFrameHooks(kUpdate);
}

Game::IEnergySphere* EnergySphereTutorial::Sphere() const { return GetGameObject().GetComponent<Game::IEnergySphere>(); }

void EnergySphereTutorial::Awake() { Subscribe(); }

void EnergySphereTutorial::Subscribe() {
  // Called from Awake and again from Start: the second call catches a sphere that was not found
  // the first time, and the flag makes it do nothing otherwise.
  if (_subscribed) return;
  if (Game::IEnergySphere* sphere = Sphere()) {
    sphere->CollectedEvent().Add(Game::Handler<>::Bind(*this, &EnergySphereTutorial::OnSphereCollected));
    _subscribed = true;
  }
}

void EnergySphereTutorial::Start() {
  BaseTutorial::Start();
  if (IsTutorialComplete()) {
    // The sphere goes with it.
    Platform::Destroy(&GetGameObject());
    return;
  }
  Subscribe();
  _pattern = GetGameObject().GetComponentInParent<ChunkSaveSystem::PatternController>(true);
  Game::IEnergySphere* sphere = Sphere();
  if (!sphere) {
    Platform::Log::Error("EnergySphereTutorial '{}': no energy sphere on its object", GetGameObject().Name());
    return;
  }
  if (ChunkSaveSystem::PatternController* pattern = _pattern.GetAlive())
    sphere->Init(pattern->GetTransform().Position());
}

void EnergySphereTutorial::OnDestroy() {
  BaseTutorial::OnDestroy();
  Game::GlobalEventDispatcher::Instance().RemoveListener(*this, &EnergySphereTutorial::OnPlayerFired);
  // The handler is bound anew for the removal, so it has to name the same object and method as the
  // one added in Subscribe.
  if (Game::IEnergySphere* sphere = _subscribed ? Sphere() : nullptr)
    sphere->CollectedEvent().RemoveFirst(Game::Handler<>::Bind(*this, &EnergySphereTutorial::OnSphereCollected));
  _subscribed = false;
}

void EnergySphereTutorial::Update() {
  if (TutorialStarted() || IsTutorialComplete() || Game::KillCameraAnimator::IsAnimation()) return;
  ChunkSaveSystem::PatternController* pattern = _pattern.GetAlive();
  if (!pattern || pattern->isInactivePattern || !Game::DataStorage::Data::LevelState().GameStarted) return;
  Game::IPatternProgress* progress = Game::GameServices::Progress();
  if (!progress || progress->InTransition()) return;
  const float p = progress->PatternPercent();
  // The window is half-open. With a start of 0.5, a frame at 0.45 waits, one at 0.55 starts the
  // tutorial and one at 0.65 is too late.
  if (p < _startProgress || p >= _startProgress + kWindow) return;

  StartTutorial();
  ITutorialMessageHost* host = TutorialMessageLink::Host();
  // Its closing is not listened to: the shot at the sphere completes it.
  if (!host || !host->Show({})) {
    Platform::Log::Error("EnergySphereTutorial: no message screen, completed unseen");
    // StartTutorial has already run, so time must be restored although no message was seen.
    CompleteTutorial(true, false);
    return;
  }
  host->Init(GetTransform().Position(), Game::LocalisedString::GetLocalisedString("tutorial_energy"), false);
  _waitingForShot = true;
  // Added only once the message is up, so earlier shots are neither judged nor suppressed.
  Game::GlobalEventDispatcher::Instance().AddListener(*this, &EnergySphereTutorial::OnPlayerFired);
}

void EnergySphereTutorial::OnPlayerFired(const Game::PlayerFiredEvent& e) {
  auto& bus = Game::GlobalEventDispatcher::Instance();
  const Platform::Camera* camera = Platform::Camera::Main();
  const Platform::Vector3 sphere = GetTransform().Position();
  bool aimed = false;
  if (camera) {
    const Platform::Vector3 c = camera->GetTransform().Position();
    const Platform::Vector3 toSphere = sphere - c, toHit = e.Info.point - c;
    // A zero-length vector cannot be normalised, so a camera exactly at the sphere or at the hit
    // point counts as not aimed. Only directions are compared: with the camera at the origin and
    // the sphere at (0, 0, 10), a hit at (0.5, 0, 20) gives about 0.9997 and passes, while (1, 0,
    // 20) gives about 0.9988 and fails.
    if (glm::dot(toSphere, toSphere) > 0 && glm::dot(toHit, toHit) > 0)
      aimed = glm::dot(glm::normalize(toSphere), glm::normalize(toHit)) > kAimCosine;
  }
  if (!aimed) {
    bus.Dispatch(Game::SuppressNextShot{});
    return;
  }
  // The shot is sent to the sphere's position, not to the point that was hit, which may lie well
  // behind it.
  bus.Dispatch(Game::ForceNextShot{sphere});
  Finish();
}

void EnergySphereTutorial::OnSphereCollected() {
  if (!TutorialStarted()) {
    CompleteTutorial(true, false);
    // Only this component is removed here, whereas Start removes the whole object.
    Platform::Destroy(this);
    return;
  }
  // Broken while frozen (an explosion): nothing is left to shoot, so thaw.
  if (_waitingForShot) Finish();
}

void EnergySphereTutorial::Finish() {
  // The flag and the listener go before the message is hidden, so a shot or a collection arriving
  // meanwhile cannot enter Finish again.
  _waitingForShot = false;
  Game::GlobalEventDispatcher::Instance().RemoveListener(*this, &EnergySphereTutorial::OnPlayerFired);
  if (ITutorialMessageHost* host = TutorialMessageLink::Host()) host->Hide();
  // Show was given no closing handler, so hiding the message completes nothing by itself.
  CompleteTutorial(true, false);
}

}  // namespace CoverMode
