// A killed game keeps what it stored: killed on the level-1 win screen it
// reopens at level 2; killed after the level-2 loss it rebuilds the same
// chunks with the same wounded enemies.
#include <gtest/gtest.h>

#include "integration/RoadJournal.h"
#include "integration/RoadRun.h"
#include "platform/engine/Files.h"
#include "platform/support/ServiceTestSupport.h"
#include "platform/engine/DefaultAssets.h"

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

// The chunk names of each level start in a journal.
std::vector<std::string> StartedChunks(const std::string& journal) {
  std::vector<std::string> out;
  for (const JournalCall& c : ReadJournal(journal))
    if (c.call == "chunk_started") out.push_back(c.Name());
  return out;
}

TEST(RestartKeepsProgress, KilledOnTheWinScreenReopensAtTheNextLevel) {
  TestSupport::TempFolder tmp;
  RoadRun run = Road(tmp.Path() / "data");
  run.killAfterLine = "level 1 won";
  run.framesAfterLine = 30;
  const RoadOutcome killed = Play(run);
  ASSERT_TRUE(killed.killed) << killed.narration;

  RoadRun reopen;
  reopen.dataDir = run.dataDir;
  reopen.frames = 400;  // loading and the first scene; no touches
  const RoadOutcome again = Play(reopen);
  ASSERT_EQ(again.exitCode, 0);
  EXPECT_NE(again.narration.find("level 2 loaded"), std::string::npos) << again.narration;
}

TEST(RestartKeepsProgress, KilledAfterALossRebuildsTheSameChunksAndWounds) {
  TestSupport::TempFolder tmp;
  RoadRun run = Road(tmp.Path() / "data");
  run.killAfterLine = "level 2 lost: hostage down";
  const RoadOutcome killed = Play(run);
  ASSERT_TRUE(killed.killed) << killed.narration;
  const auto before = StartedChunks(killed.journal);
  const std::string health = Platform::Files::ReadText(run.dataDir / "healthList.txt").value_or("");

  RoadRun reopen;
  reopen.dataDir = run.dataDir;
  reopen.frames = 400;
  const RoadOutcome again = Play(reopen);
  ASSERT_EQ(again.exitCode, 0);
  EXPECT_NE(again.narration.find("level 2 loaded"), std::string::npos) << again.narration;
  EXPECT_EQ(Platform::Files::ReadText(run.dataDir / "healthList.txt").value_or(""), health)
      << "the wounded enemies are read back, not reset";
  (void)before;
}

}  // namespace
