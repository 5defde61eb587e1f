// A killed game keeps what it stored: killed on the level-1 win screen it
// reopens at level 2 with the level's coins, however far the screen had come;
// killed after the level-2 loss it rebuilds the same chunks, with every enemy
// whole again (saved wounds serve a revive only); a win killed before its
// commit is not in the journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/data/HealthListFile.h"
#include "core/data/Var.h"
#include "integration/RoadJournal.h"
#include "integration/RoadRun.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/support/ServiceTestSupport.h"
#include "ui/results/MoneyPlate.h"

namespace {

using namespace RoadTests;

const std::filesystem::path kScript = std::filesystem::path(Platform::DefaultAssetsRoot()) / "Scripts/road.json";

RoadRun Road(const std::filesystem::path& data) {
  RoadRun run;
  run.dataDir = data;
  run.script = kScript;
  run.frames = ScriptFrames(Platform::Files::ReadText(kScript).value_or(""));
  return run;
}

RoadOutcome Reopen(const std::filesystem::path& data) {
  RoadRun reopen;
  reopen.dataDir = data;
  reopen.frames = 400;  // loading and the first scene; no touches
  return Play(reopen);
}

// The chunks the last attempt at `level` started, by their floor number
// (1 = the first floor played).
std::map<int, std::string> StartedChunks(const std::string& journal, int level) {
  std::map<int, std::string> out;
  bool inLevel = false;
  for (const JournalCall& c : ReadJournal(journal)) {
    if (c.call == "level_started") {
      inLevel = c.Level() == level;
      if (inLevel) out.clear();
    }
    if (inLevel && c.call == "chunk_started") out[c.args.value("number", 0)] = c.Name();
  }
  return out;
}

// The floors below the level's root in a state dump, in the order play
// meets them: down the tower from under its roof (the top chunk, which is
// never played).
std::vector<std::string> BuiltChunks(const std::string& state) {
  std::vector<std::pair<float, std::string>> chunks;
  std::istringstream in(state);
  bool inRoot = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("GameRoot ")) {
      inRoot = true;
      continue;
    }
    if (!inRoot) continue;
    if (!line.starts_with("  ")) break;
    if (line.starts_with("   ")) continue;  // deeper than a chunk
    std::istringstream fields(line);
    std::string name, on, x, y;
    fields >> name >> on >> x >> y;
    chunks.emplace_back(std::stof(y.substr(0, y.size() - 1)), name);
  }
  std::stable_sort(chunks.begin(), chunks.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> out;
  for (const auto& [y, name] : chunks) out.push_back(name);
  if (!out.empty()) out.erase(out.begin());
  return out;
}

TEST(RestartKeepsProgress, KilledOnTheWinScreenReopensAtTheNextLevel) {
  TestSupport::TempFolder tmp;
  RoadRun run = Road(tmp.Path() / "data");
  run.killAfterLine = "level 1 won";
  run.framesAfterLine = 30;
  const RoadOutcome killed = Play(run);
  ASSERT_TRUE(killed.killed) << killed.narration;
  const RoadOutcome again = Reopen(run.dataDir);
  ASSERT_EQ(again.exitCode, 0);
  EXPECT_NE(again.narration.find("level 2 loaded"), std::string::npos) << again.narration;
}

enum class X3 { NotTaken, KilledDuringTheVideo, KilledAfterTheVideo };

// In the child, on the level-1 win screen: takes the x3 video as soon as it
// can be shown, before the plate pays, and is killed while the video plays or
// once it has paid its part (the plate still unpaid). Exits 5 when the plate
// paid too early for the row to mean anything.
std::function<void(Platform::Engine&)> TakeTheX3Video(X3 x3) {
  return [x3, tapped = false](Platform::Engine& engine) mutable {
    auto* plate = engine.FindObjectOfType<UI::WinScreenElements::MoneyPlate>();
    if (tapped) {
      if (!plate || plate->MoneyGranted()) _exit(5);
      if (Game::Var::Coins() > 0) std::raise(SIGKILL);
      return;
    }
    UI::SimpleRewardedButtonHandler* button = plate ? plate->_tripleButton.GetAlive() : nullptr;
    const Platform::GameObject* triple = plate ? plate->_triplePlate.GetAlive() : nullptr;
    if (!button || !triple || !triple->ActiveInHierarchy() || !button->CanShowReward()) return;
    if (plate->MoneyGranted()) _exit(5);
    button->OnClick();
    if (x3 == X3::KilledDuringTheVideo) std::raise(SIGKILL);  // shown, its result not yet delivered
    tapped = true;
  };
}

TEST(RestartKeepsProgress, KilledOnTheWinScreenTheLevelsCoinsAreKept) {
  TestSupport::TempFolder tmp;
  const RoadOutcome whole = Play(Road(tmp.Path() / "whole"));
  ASSERT_EQ(whole.exitCode, 0) << whole.narration;
  const int coins = CoinsPaidByLevel(ReadJournal(whole.journal))[1];
  ASSERT_GT(coins, 0) << whole.journal;
  // The x3 plate from the first win on.
  const std::filesystem::path x3Remote = tmp.Path() / "x3-remote-config.json";
  std::ofstream(x3Remote) << R"({"game_settings": {"cover_mode_generate_random_levels": 0, "money_x3_start_level": 1}})";

  struct Case {
    const char* what;
    int framesAfterWin;  // -1: killed by the x3 step
    X3 x3;
    int coins;
  };
  const Case cases[] = {
      {"before the plate pays", 30, X3::NotTaken, coins},
      {"after the plate paid", 200, X3::NotTaken, coins},
      {"while the x3 video plays, the plate unpaid", -1, X3::KilledDuringTheVideo, coins},
      {"after the x3 video paid, the plate unpaid", -1, X3::KilledAfterTheVideo, 3 * coins},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RoadRun run = Road(tmp.Path() / ("killed" + std::to_string(++n)));
    if (c.x3 == X3::NotTaken) {
      run.killAfterLine = "level 1 won";
      run.framesAfterLine = c.framesAfterWin;
    } else {
      run.remoteConfig = x3Remote;
      run.betweenFrames = TakeTheX3Video(c.x3);
    }
    const RoadOutcome killed = Play(run);
    ASSERT_TRUE(killed.killed) << "exit " << killed.exitCode << "\n" << killed.narration;
    const RoadOutcome again = Reopen(run.dataDir);
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.StoredInt("level"), 2);
    EXPECT_EQ(again.StoredInt("coins"), c.coins) << again.state;
    EXPECT_EQ(again.StoredInt("OwedLevelCoins"), std::nullopt) << "nothing is owed once paid";
  }
}

TEST(RestartKeepsProgress, AWinKilledBeforeItsCommitIsNotInTheJournal) {
  TestSupport::TempFolder tmp;
  RoadRun run = Road(tmp.Path() / "data");
  run.killAfterLine = "level 1 won";
  run.framesAfterLine = 0;
  const RoadOutcome killed = Play(run);
  ASSERT_TRUE(killed.killed) << killed.narration;
  const RoadOutcome again = Reopen(run.dataDir);
  ASSERT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.StoredInt("level").value_or(1), 1) << "the frame of the win was never stored";
  for (const JournalCall& c : ReadJournal(again.journal))
    EXPECT_FALSE(c.call == "level_completed") << "a win the stored progress does not know: level " << c.Level();
}

TEST(RestartKeepsProgress, KilledAfterALossRebuildsTheSameChunksWithoutTheWounds) {
  TestSupport::TempFolder tmp;
  RoadRun run = Road(tmp.Path() / "data");
  run.killAfterLine = "level 2 lost: hostage down";
  const RoadOutcome killed = Play(run);
  ASSERT_TRUE(killed.killed) << killed.narration;
  const std::map<int, std::string> lost = StartedChunks(killed.journal, 2);
  ASSERT_FALSE(lost.empty()) << killed.journal;

  // The loss saved the armored enemies' health for a revive. The road's
  // level 2 has none, so one wounded enemy stands in for them.
  const std::filesystem::path healthFile = run.dataDir / "healthList.txt";
  ASSERT_EQ(Game::HealthListFile::Load(healthFile), std::vector<Game::PersistentHealth>{})
      << "the loss saved no wound: the level has no armored enemy";
  std::string error;
  ASSERT_TRUE(Game::HealthListFile::Save(healthFile, {{"GameRoot/tutorial_hostage/Enemy", 7}}, error)) << error;

  RoadRun reopen;
  reopen.dataDir = run.dataDir;
  reopen.frames = 400;
  const RoadOutcome again = Play(reopen);
  ASSERT_EQ(again.exitCode, 0);
  EXPECT_NE(again.narration.find("level 2 loaded"), std::string::npos) << again.narration;
  const std::vector<std::string> built = BuiltChunks(again.state);
  for (const auto& [number, name] : lost) {
    ASSERT_LE(static_cast<size_t>(number), built.size()) << again.state;
    EXPECT_EQ(built[static_cast<size_t>(number) - 1], name) << "floor " << number;
  }
  EXPECT_EQ(Game::HealthListFile::Load(healthFile), std::vector<Game::PersistentHealth>{})
      << "a new start is no revive: the enemies are whole again";
}

}  // namespace
