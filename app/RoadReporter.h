#pragma once
// Tells what happens on the road, one line each, on its own stream (stdout in
// the binary): the loading scene lowers logging to errors, so the narration
// cannot ride on log lines. Lines: "level 2 loaded" (after "restart" when the
// lose screen's restart led there), "level 1 started, 3 chunks", "enemy down
// 3/4", "level 1 won", "level 2 lost: hostage down" (or "player killed"),
// and at the end of a headless run one summary line.
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/events/Handler.h"

namespace Platform {
class Engine;
}

namespace Game {
class EnemyDownEvent;
class EnemyReachedAgentEvent;
class HostageDownEvent;
class KillCameraFinished;
class LevelWinEvent;
class RoundStartedEvent;
}  // namespace Game

namespace App {

class RoadReporter final : public Game::HandlerOwner {
 public:
  explicit RoadReporter(std::FILE* out) : _out(out) {}
  RoadReporter(const RoadReporter&) = delete;
  RoadReporter& operator=(const RoadReporter&) = delete;

  // Listens from now on. Each level scene's end clears the bus, so the
  // listeners are put back after every scene load. The reporter must outlive
  // the engine's scene loads.
  void Attach(Platform::Engine& engine);

  void OnSceneLoaded(const std::string& scene);
  void OnRoundStarted(const Game::RoundStartedEvent& e);
  void OnEnemyDown(const Game::EnemyDownEvent& e);
  void OnLevelWin(const Game::LevelWinEvent& e);
  void OnKillCameraFinished(const Game::KillCameraFinished& e);
  // A cover round has no kill camera: its loss is told as it happens.
  void OnEnemyReachedAgent(const Game::EnemyReachedAgentEvent& e);
  void OnHostageDown(const Game::HostageDownEvent& e);
  // "summary: 2 levels won, 1 lost, 350 coins, 1800 frames, 30.0 s played":
  // the rounds told so far and the player's coins now.
  void Summary(int64_t frames, double seconds);

 private:
  void Listen();
  void Say(const std::string& line);
  void TellLoss(bool hostageDown);

  std::FILE* _out;
  int32_t _level = 0;
  int32_t _enemies = 0;
  int32_t _down = 0;
  int32_t _won = 0, _lost = 0;
  // A round ends once: a second hostage going down repeats the loss event.
  bool _roundOver = true;
};

}  // namespace App
