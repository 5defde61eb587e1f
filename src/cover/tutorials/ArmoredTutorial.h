#pragma once
// The first enemy on screen that survives a hit is pointed at; only a shot at
// that enemy goes through, and the tutorial is saved at once.
#include "cover/tutorials/BaseTutorial.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Game {
class EnemyDamagedEvent;
class IEnemy;
class PlayerFiredEvent;
}  // namespace Game

namespace CoverMode {

class ArmoredTutorial final : public BaseTutorial {
 public:
  ArmoredTutorial();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The enemy pointed at; none before the start or once it is gone.
  [[nodiscard]] Game::IEnemy* TargetEnemy() const;

 private:
  void OnEnemyDamaged(const Game::EnemyDamagedEvent& e);
  void OnPlayerFired(const Game::PlayerFiredEvent& e);

  // The enemy by its object: it may be destroyed while the game is frozen.
  Platform::Handle<Platform::GameObject> _targetEnemy;
};

}  // namespace CoverMode
