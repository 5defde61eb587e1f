/*
 * Passes a zone's engine callbacks on to its logic, which gets frames only once the tutorial has
 * started and a hostage contact only before that.
 */
#include "cover/tutorials/CoverModeTutorial.h"

#include "core/utils/Layers.h"
#include "cover/tutorials/BaseTutorialLogic.h"
#include "cover/tutorials/CoverTutorialLogics.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace CoverMode {

void CoverModeTutorial::Update() {
  if (BaseTutorialLogic* logic = Logic(); logic && TutorialStarted()) logic->Update();
}

void CoverModeTutorial::OnTriggerEnter(Platform::Collider& other) {
  // A zone can be entered by several hostage colliders, so contacts after the first start or after
  // completion are dropped here.
  if (TutorialStarted() || IsTutorialComplete()) return;
  if (other.GetGameObject().Layer() != Game::LayerIndex(Game::Layers::Hostage)) return;
  if (BaseTutorialLogic* logic = Logic()) logic->StartTutorial();
}

void CoverModeSoftTutorial::Start() {
  CoverModeTutorial::Start();
  // The cast is null for another kind of logic or for none, and the box is then not handed over.
  if (auto* glass = dynamic_cast<CoverModeBrokeGlassTutorial*>(Logic())) glass->OverrideCollider(_hitCollider.GetAlive());
}

void CoverModeSoftTutorial::CompleteTutorial(bool restoreTime, bool waitForWin) {
  CoverModeTutorial::CompleteTutorial(restoreTime, waitForWin);
  if (Platform::BoxCollider* box = _hitCollider.GetAlive()) box->GetGameObject().SetActive(false);
}

}  // namespace CoverMode
