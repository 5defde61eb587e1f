#pragma once
// A cover round played in the installed game, a frame at a time, and what a
// stand-in player does in it between frames.
#include <string>
#include <vector>

#include "core/contracts/IEnemy.h"
#include "core/contracts/IHitTarget.h"
#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/types/PlayerBulletEffect.h"
#include "core/types/UIScreens.h"
#include "cover/level/CoverPatternController.h"
#include "cover/obstacles/Obstacles.h"
#include "cover/runners/AgentRunnerController.h"
#include "cover/runners/EnemyRunnerController.h"
#include "flow/cover/CoverModeController.h"
#include "flow/cover/CoverModeGameController.h"
#include "integration/StandInPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "support/InstalledGame.h"
#include "ui/framework/ScreenManager.h"

namespace RoadTests {

// The running cover level's root.
inline Game::CoverPatternController* CoverLevel() {
  auto* cover = Game::DataStorage::Data::SceneLinks().Cover();
  return cover ? cover->PatternController() : nullptr;
}

inline bool ScreenShown(Game::UIScreens id) {
  UI::ScreenManager* screens = UI::ScreenManager::Instance();
  return screens && screens->TryGetScreen(id);
}
inline bool WinShown() {
  return ScreenShown(Game::UIScreens::LevelCompleteScreen);
}
inline bool LossShown() {
  return ScreenShown(Game::UIScreens::GameOverScreen);
}

// A player's shot at each runner that is up: the killable's own shot step,
// as a bullet that meets its body takes it.
inline void ShootTheRunners(Platform::Engine& engine) {
  std::vector<Game::EnemyRunnerController*> runners;
  engine.FindObjectsOfType(runners);
  for (Game::EnemyRunnerController* r : runners) {
    Game::IEnemy* enemy = r->Enemy();
    if (!enemy || !enemy->IsAlive()) continue;
    auto* body = r->GetGameObject().GetComponentInChildren<Platform::Collider>();
    enemy->Shoot(1, enemy->Center(), {0, 0, 1}, 0, 0, body, 100000, false, Game::PlayerBulletEffect{}, false,
                 Game::DamageCause::Shot);
  }
}

// Once the hostages stand at an obstacle, its button is shot; how many were.
inline int PressHeldObstacles(Platform::Engine& engine) {
  int presses = 0;
  std::vector<Game::ObstacleLogicBase*> obstacles;
  engine.FindObjectsOfType(obstacles);
  for (Game::ObstacleLogicBase* o : obstacles) {
    Game::ButtonActivated* button = o->Button();
    if (o->IsFinished() || o->Blockers().empty() || !button || button->IsDisabled()) continue;
    ++presses;
    if (auto* target = dynamic_cast<Game::IHitTarget*>(button)) {
      const auto* any = dynamic_cast<Game::ButtonAnyActivated*>(button);
      target->Shoot(1, any ? any->GetCenter() : button->GetTransform().Position(), {0, 0, 1});
    }
  }
  return presses;
}

// The main hostage waits at an obstacle.
inline bool HostageHeld() {
  Game::CoverPatternController* level = CoverLevel();
  Game::AgentRunnerController* hostage = level ? level->Agent() : nullptr;
  return hostage && hostage->GetGameObject().GetComponent<Game::RunBlocker>();
}

class CoverGameFixture : protected TestSupport::InstalledGame {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit CoverGameFixture(const std::string& name) : InstalledGame(name) {}

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Step(kFrame);
  }
  Game::CoverModeController* Driver() const { return engine->FindObjectOfType<Game::CoverModeController>(); }
  Game::CoverModeGameController* Round() const { return Driver() ? Driver()->Controller() : nullptr; }
  bool Playing() const { return Round() && Round()->IsStarted(); }
  static Game::CoverPatternController* Level() { return CoverLevel(); }

  // A fresh attempt, from the loading scene to a running round of the cover
  // level at `index` of the cover level list (the debug choice, kept after a
  // win), no checkpoint reached.
  bool StartCoverLevel(int index) {
    Platform::PreferencesStore::Current().SetInt("DebugCoverLevelIndex", index);
    Platform::PreferencesStore::Current().SetInt("DebugSaveCoverLevelIndex", 1);
    Game::Var::SetCurrentLevel(12);
    Game::Var::ResetCoverCheckpoint();
    if (!engine->LoadScene("Loading")) return false;
    return RoundRuns();
  }
  // Frames from the menu until the round runs, at most 15 s.
  bool RoundRuns() {
    for (int i = 0; i < 60 * 15; ++i) {
      StartFromTheMenu();
      if (Playing() && Level()) return true;
      Step();
    }
    return false;
  }
};

}  // namespace RoadTests
