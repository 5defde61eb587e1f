#pragma once
// The five cover tutorial logics, chosen by the tutorial's type (6 to 10).
// Each picks its target at the start as the nearest candidate: enemy
// runners and explosives from the main hostage, the explosive of a crushing
// and the obstacle from the tutorial zone itself.
#include <optional>
#include <vector>

#include "cover/tutorials/BaseCoverModeShootTutorialLogic.h"
#include "platform/engine/GameObject.h"

namespace Platform {
class BoxCollider;
}
namespace Game {
class EnemyDownEvent;
class EnemyRunnerController;
class EnemySpawnedEvent;
class Explosive;
class GlassDestroyer;
class ObstacleLogicBase;
}  // namespace Game

namespace CoverMode {

using Points = std::vector<std::optional<Platform::Vector3>>;

// Any enemy down, at any time after preparation, completes it (saved at the win).
class CoverModeKillEnemyTutorial final : public BaseCoverModeShootTutorialLogic {
 public:
  void Prepare(BaseTutorial& tutorial) override;
  void Destroy() override;
  void StartTutorial() override;
  [[nodiscard]] std::string GetTutorialMessage() const override;
  [[nodiscard]] bool CanShowMessage() const override;
  [[nodiscard]] Platform::Transform* GetTutorialTarget() const override;
  [[nodiscard]] Platform::Vector3 GetTutorialTargetPoint() const override;

 protected:
  void ChooseTarget() override;

 private:
  void OnEnemySpawned(const Game::EnemySpawnedEvent& e);
  void OnEnemyDown(const Game::EnemyDownEvent& e);
  [[nodiscard]] Game::EnemyRunnerController* FirstEnemy() const;

  std::vector<Platform::Handle<Game::EnemyRunnerController>> _activeEnemies;
  Platform::Handle<Game::EnemyRunnerController> _firstEnemy;
};

// Explosion (from the hostage) and crushing (from the zone) differ only there
// and in their text.
class CoverModeExplosiveTutorial : public BaseCoverModeShootTutorialLogic {
 public:
  void Prepare(BaseTutorial& tutorial) override;
  [[nodiscard]] bool CanShowMessage() const override;
  [[nodiscard]] Platform::Transform* GetTutorialTarget() const override;
  [[nodiscard]] Platform::Vector3 GetTutorialTargetPoint() const override;
  [[nodiscard]] Game::Explosive* TargetExplosive() const;

 protected:
  void ChooseTarget() override;
  [[nodiscard]] virtual Platform::Vector3 MeasureFrom() const = 0;

 private:
  std::vector<Platform::Handle<Game::Explosive>> _explosives;
  Platform::Handle<Game::Explosive> _targetExplosive;
};

class CoverModeExplosionTutorial final : public CoverModeExplosiveTutorial {
 public:
  [[nodiscard]] std::string GetTutorialMessage() const override;

 protected:
  [[nodiscard]] Platform::Vector3 MeasureFrom() const override { return HostagePosition(); }
};

class CoverModeCrushingTutorial final : public CoverModeExplosiveTutorial {
 public:
  [[nodiscard]] std::string GetTutorialMessage() const override;

 protected:
  [[nodiscard]] Platform::Vector3 MeasureFrom() const override { return ZonePosition(); }
};

// The shot must hit the hit box, moved onto the chosen pane; the forced shot
// goes to the pane's centre. Without a hit box it has no target.
class CoverModeBrokeGlassTutorial final : public BaseCoverModeShootTutorialLogic {
 public:
  void Prepare(BaseTutorial& tutorial) override;
  void StartTutorial() override;
  void OverrideCollider(Platform::BoxCollider* box) { _hitCollider = box; }
  [[nodiscard]] std::string GetTutorialMessage() const override;
  [[nodiscard]] bool CanShowMessage() const override;
  [[nodiscard]] Platform::Transform* GetTutorialTarget() const override;
  [[nodiscard]] Platform::Vector3 GetTutorialTargetPoint() const override;
  [[nodiscard]] Game::GlassDestroyer* TargetGlass() const;

 protected:
  void ChooseTarget() override;

 private:
  std::vector<Platform::Handle<Game::GlassDestroyer>> _glasses;
  Platform::Handle<Game::GlassDestroyer> _targetGlass;
  Platform::Handle<Platform::BoxCollider> _hitCollider;
};

// Skips itself when the obstacle's button was already pressed.
class CoverModeObstacleTutorial final : public BaseCoverModeShootTutorialLogic {
 public:
  void Prepare(BaseTutorial& tutorial) override;
  [[nodiscard]] std::string GetTutorialMessage() const override;
  [[nodiscard]] bool CanShowMessage() const override;
  [[nodiscard]] Platform::Transform* GetTutorialTarget() const override;
  [[nodiscard]] Platform::Vector3 GetTutorialTargetPoint() const override;

 protected:
  void ChooseTarget() override;

 private:
  std::vector<Platform::Handle<Game::ObstacleLogicBase>> _obstacles;
  Platform::Handle<Game::ObstacleLogicBase> _targetObstacle;
};

}  // namespace CoverMode
