#include "cover/tutorials/BaseCoverModeShootTutorialLogic.h"

#include "core/events/GlobalEventDispatcher.h"
#include "core/services/LevelServices.h"
#include "core/time/Timer.h"
#include "cover/camera/CoverModeCameraZoom.h"
#include "cover/level/CoverPatternController.h"
#include "cover/runners/AgentRunnerController.h"
#include "cover/tutorials/BaseTutorial.h"
#include "cover/tutorials/TutorialFovUpdater.h"
#include "cover/tutorials/TutorialMessageLink.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/RaycastHit.h"
#include "shooting/weapons/ShotEvents.h"

namespace CoverMode {

void BaseCoverModeShootTutorialLogic::Prepare(BaseTutorial& tutorial) {
  BaseTutorialLogic::Prepare(tutorial);
  _pattern = tutorial.GetGameObject().GetComponentInParent<Game::CoverPatternController>(true);
  if (const Game::CoverPatternController* pattern = Pattern())
    _zoom = pattern->GetGameObject().GetComponentInParent<Game::CoverModeCameraZoom>(true);
}

Game::CoverPatternController* BaseCoverModeShootTutorialLogic::Pattern() const { return _pattern.GetAlive(); }
Game::CoverModeCameraZoom* BaseCoverModeShootTutorialLogic::Zoom() const { return _zoom.GetAlive(); }

void BaseCoverModeShootTutorialLogic::Destroy() { StopListening(); }

Platform::Vector3 BaseCoverModeShootTutorialLogic::ZonePosition() const {
  return _tutorial ? _tutorial->GetTransform().Position() : Platform::Vector3{0, 0, 0};
}

Platform::Vector3 BaseCoverModeShootTutorialLogic::HostagePosition() const {
  const Game::CoverPatternController* pattern = Pattern();
  const Game::AgentRunnerController* agent = pattern ? pattern->Agent() : nullptr;
  return agent ? agent->GetTransform().Position() : ZonePosition();
}

void BaseCoverModeShootTutorialLogic::DefaultComplete() {
  if (_tutorial) _tutorial->CompleteTutorial(false, true);
}

void BaseCoverModeShootTutorialLogic::StartTutorial() {
  if (!_tutorial) return;
  ChooseTarget();
  if (!GetTutorialTarget() || !CanShowMessage()) {
    DefaultComplete();
    return;
  }
  ITutorialMessageHost* host = CommonTutorialStart();
  if (!host) return;
  host->Init(GetTutorialTargetPoint(), GetTutorialMessage(), false);
  ZoomIn();
  _showing = true;
  _listening = true;
  Game::GlobalEventDispatcher::Instance().AddListener(*this, &BaseCoverModeShootTutorialLogic::OnPlayerFiredDuringTutorial);
}

void BaseCoverModeShootTutorialLogic::Update() {
  if (!_showing || !_listening) return;
  ITutorialMessageHost* host = TutorialMessageLink::Host();
  // A target gone by other means can no longer be shot: the message closes,
  // and its closing thaws the game.
  if (!GetTutorialTarget() || !CanShowMessage()) {
    StopListening();
    if (host) host->Hide();
    return;
  }
  if (host) host->SetPosition(GetTutorialTargetPoint());
}

void BaseCoverModeShootTutorialLogic::OnPlayerFiredDuringTutorial(const Game::PlayerFiredEvent& e) {
  auto& bus = Game::GlobalEventDispatcher::Instance();
  const Platform::Transform* target = GetTutorialTarget();
  bool hits = false;
  // The touch hit: aim assist has already carried it onto a runner.
  for (const Platform::Transform* t = e.InfoBeforeCorrection.GetTransform(); t && target && !hits; t = t->Parent())
    hits = t == target;
  if (!hits) {
    bus.Dispatch(Game::SuppressNextShot{});
    return;
  }
  const Platform::Vector3 point = GetTutorialTargetPoint();
  StopListening();
  // Forced before the message closes: the close thaws the game, and the shot
  // must already be on its way.
  bus.Dispatch(Game::ForceNextShot{point});
  if (ITutorialMessageHost* host = TutorialMessageLink::Host()) host->Hide();
}

void BaseCoverModeShootTutorialLogic::OnTutorialMessageClosed() {
  StopListening();
  _showing = false;
  if (_tutorial) _tutorial->CompleteTutorial(true, true);
  ZoomOut();
}

// The zoom runs on real time: the game is frozen while it zooms in.
void BaseCoverModeShootTutorialLogic::ZoomIn() {
  Game::CoverModeCameraZoom* zoom = Zoom();
  if (!zoom || zoom->InitialFoV() <= 0) return;
  const float initial = zoom->InitialFoV();
  zoom->SetFovUpdater(std::make_shared<TutorialFovUpdater>(initial, kZoomShare * initial, true));
}

// Back out over a second of real time; the slow-motion zoom takes over again
// once a second of game time has passed.
void BaseCoverModeShootTutorialLogic::ZoomOut() {
  Game::CoverModeCameraZoom* zoom = Zoom();
  if (!zoom || zoom->InitialFoV() <= 0) return;
  const float initial = zoom->InitialFoV();
  _zoomOut = std::make_shared<TutorialFovUpdater>(initial, kZoomShare * initial, false);
  zoom->SetFovUpdater(_zoomOut);
  if (Game::Timer* timer = Game::LevelServices::Timer())
    timer->AddDelayListener(*this, &BaseCoverModeShootTutorialLogic::ResetZoom, TutorialFovUpdater::ZOOM_TIME);
}

void BaseCoverModeShootTutorialLogic::ResetZoom() {
  Game::CoverModeCameraZoom* zoom = Zoom();
  // A later tutorial's zoom in is left alone.
  if (zoom && _zoomOut && zoom->FovUpdater() == _zoomOut.get()) zoom->ResetFovUpdater();
  _zoomOut.reset();
}

void BaseCoverModeShootTutorialLogic::StopListening() {
  if (!_listening) return;
  _listening = false;
  Game::GlobalEventDispatcher::Instance().RemoveListener(*this,
                                                         &BaseCoverModeShootTutorialLogic::OnPlayerFiredDuringTutorial);
}

}  // namespace CoverMode
