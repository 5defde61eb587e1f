#pragma once
// A classic-mode in-level tutorial placed by a chunk: when its chunk's
// progress reaches startProgress it points at its target. Explosion: a
// message closed by any tap. KillEnemy: only a shot at the enemy goes
// through, and the completion is saved at the level win. A target already
// shot (or gone) completes it unseen.
#include <string>

#include "cover/tutorials/BaseTutorial.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/physics/RaycastHit.h"

namespace Game {
class PlayerFiredEvent;
}
namespace ChunkSaveSystem {
class PatternController;
}

namespace CoverMode {

class ITutorialMessageHost;

class Tutorial final : public BaseTutorial {
 public:
  Tutorial() { SetFrameHooks(kUpdate); }

  float startProgress = 0;
  Platform::Handle<Platform::GameObject> targetObject;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  [[nodiscard]] std::string GetTutorialMessage() const;
  // The hit object or one of its parents is the target.
  [[nodiscard]] bool WillShootTarget(const Platform::RaycastHit& hit) const;

 private:
  ITutorialMessageHost* CommonTutorialStart();
  void OnTutorialMessageClosed();
  void OnPlayerFiredBeforeTutorial(const Game::PlayerFiredEvent& e);
  void OnPlayerFiredDuringTutorial(const Game::PlayerFiredEvent& e);
  [[nodiscard]] bool WaitsForWin() const noexcept { return tutorialType == TutorialType::KillEnemy; }

  Platform::Handle<ChunkSaveSystem::PatternController> _pattern;
  bool _waitingForShot = false;
};

}  // namespace CoverMode
