#pragma once
// Runs the road in a forked child, so that every run starts from the same
// process-wide state (settings hub, remote tables, stores) and a run can be
// killed like a phone killing the game. The child plays headless on the
// given data folder with a manual clock, a fixed seed and frame time, and the
// touch script; it leaves behind its narration, its final state and the
// analytics journal the SDK stand-in wrote.
#include <cstdint>
#include <filesystem>
#include <string>

namespace RoadTests {

struct RoadRun {
  std::filesystem::path dataDir;
  std::filesystem::path script;  // empty: no touches
  int64_t frames = 600;
  uint64_t seed = 7;
  float dt = 1.0f / 60.0f;
  std::string scene = "Loading";
  std::filesystem::path remoteConfig;  // empty: the classic-only file
  // Once the narration holds this line, `framesAfterLine` more frames run and
  // the child kills itself with SIGKILL (nothing is torn down or saved on the
  // way out).
  std::string killAfterLine;
  int framesAfterLine = 2;
};

struct RoadOutcome {
  bool killed = false;
  int exitCode = -1;
  std::string narration;  // the reporter's lines
  std::string journal;    // analytics.jsonl
  std::string state;      // stored keys, level state and object tree, as text
};

[[nodiscard]] RoadOutcome Play(const RoadRun& run);

// The classic-only remote file the demo passes.
[[nodiscard]] std::filesystem::path ClassicRemoteConfig();

}  // namespace RoadTests
