/*
 * Turns game events into one-line reports and keeps the tally for the closing summary. A round
 * opens with OnRoundStarted, which stores its level and enemy count, and closes with the first win
 * or loss; _roundOver then mutes further kills and endings until the next start. All output goes
 * through Say.
 */
#include "RoadReporter.h"

#include <fmt/format.h>

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/events/KillableEvents.h"
#include "core/events/LevelEndEvents.h"
#include "core/events/RoundStartedEvent.h"
#include "core/settings/GlobalSettings.h"
#include "flow/level/LevelSceneLoader.h"
#include "meta/currency/MoneyAgent.h"
#include "platform/engine/Engine.h"

namespace App {

void RoadReporter::Attach(Platform::Engine& engine) {
  Listen();
  // This callback sits on the engine and not on the event bus, so clearing the bus leaves it in
  // place to restore the listeners.
  engine.sceneLoaded.push_back([this](const std::string& scene) { OnSceneLoaded(scene); });
}

void RoadReporter::Listen() {
  auto& bus = Game::GlobalEventDispatcher::Instance();
  // Removed first: a scene that did not clear the bus keeps the old ones.
  bus.RemoveListener(*this, &RoadReporter::OnRoundStarted);
  bus.RemoveListener(*this, &RoadReporter::OnEnemyDown);
  bus.RemoveListener(*this, &RoadReporter::OnLevelWin);
  bus.RemoveListener(*this, &RoadReporter::OnKillCameraFinished);
  bus.RemoveListener(*this, &RoadReporter::OnEnemyReachedAgent);
  bus.RemoveListener(*this, &RoadReporter::OnHostageDown);
  bus.AddListener(*this, &RoadReporter::OnRoundStarted);
  bus.AddListener(*this, &RoadReporter::OnEnemyDown);
  bus.AddListener(*this, &RoadReporter::OnLevelWin);
  bus.AddListener(*this, &RoadReporter::OnKillCameraFinished);
  bus.AddListener(*this, &RoadReporter::OnEnemyReachedAgent);
  bus.AddListener(*this, &RoadReporter::OnHostageDown);
}

void RoadReporter::OnSceneLoaded(const std::string& scene) {
  Listen();
  if (scene != Game::LevelSceneLoader::kGameplayScene && scene != Game::LevelSceneLoader::kCoverScene) return;
  // The lose screen's restart asks the next level scene to skip its menus.
  if (Game::GlobalSettings::Switches.StartImmediately) Say("restart");
  // The level is read from the game's data because _level still holds the previous round's number
  // until OnRoundStarted.
  Say(fmt::format("level {} loaded", Game::Var::CurrentLevel()));
}

void RoadReporter::OnRoundStarted(const Game::RoundStartedEvent& e) {
  // The reset does not depend on how the last round went: one left without a win or loss counts as
  // neither.
  _level = e.Level;
  _enemies = e.Enemies;
  _down = 0;
  _roundOver = false;
  Say(fmt::format("level {} started, {} chunk{}", e.Level, e.Chunks, e.Chunks == 1 ? "" : "s"));
}

void RoadReporter::OnEnemyDown(const Game::EnemyDownEvent&) {
  if (_roundOver) return;
  ++_down;
  Say(fmt::format("enemy down {}/{}", _down, _enemies));
}

void RoadReporter::OnLevelWin(const Game::LevelWinEvent&) {
  if (_roundOver) return;
  _roundOver = true;
  ++_won;
  Say(fmt::format("level {} won", _level));
}

void RoadReporter::OnKillCameraFinished(const Game::KillCameraFinished& e) {
  // Any reason other than HostageDown is told as "player killed".
  TellLoss(e.Reason == Game::GameOverReason::HostageDown);
}

void RoadReporter::OnEnemyReachedAgent(const Game::EnemyReachedAgentEvent&) { TellLoss(true); }

void RoadReporter::OnHostageDown(const Game::HostageDownEvent&) { TellLoss(true); }

void RoadReporter::TellLoss(bool hostageDown) {
  // Several events can report the same loss. The first one counts and sets the wording; a kill
  // camera finishing after it is ignored.
  if (_roundOver) return;
  _roundOver = true;
  ++_lost;
  Say(fmt::format("level {} lost: {}", _level, hostageDown ? "hostage down" : "player killed"));
}

void RoadReporter::Summary(int64_t frames, double seconds) {
  // A round still open is in neither total. The plural follows the wins alone: "1 level won", but
  // "0 levels won".
  Say(fmt::format("summary: {} level{} won, {} lost, {} coins, {} frames, {:.1f} s played", _won, _won == 1 ? "" : "s",
                  _lost, Game::Meta::MoneyAgent::GetCurrentAmountOfMoney(), frames, seconds));
}

void RoadReporter::Say(const std::string& line) {
  std::fputs(line.c_str(), _out);
  std::fputc('\n', _out);
  // Flushed per line, so a reader on a pipe sees each event as it happens and an abrupt end loses
  // no finished line.
  std::fflush(_out);
}

}  // namespace App
