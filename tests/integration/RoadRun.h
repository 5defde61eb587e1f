#pragma once
// Runs the road in a forked child, so that every run starts from the same
// process-wide state (settings hub, remote tables, stores) and a run can be
// killed like a phone killing the game. The child plays headless on the
// given data folder with a manual clock, a fixed seed and frame time, and the
// touch script; it leaves behind its narration, its final state and the
// analytics journal the SDK stand-in wrote.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Platform {
class Engine;
}

namespace RoadTests {

// A kill is SIGKILL inside a frame, after its updates and before its
// preferences commit: nothing of that frame is stored, nothing is torn down.
struct RoadRun {
  std::filesystem::path dataDir;
  std::filesystem::path script;  // empty: no touches
  std::filesystem::path remoteConfig;  // empty: the default remote values
  int64_t frames = 600;
  uint64_t seed = 7;
  float dt = 1.0f / 60.0f;
  std::string scene = "Loading";
  // Stored before the game starts, as earlier runs would have left them.
  std::map<std::string, int32_t> storedInts;
  std::map<std::string, std::string> storedTexts;
  // Killed in this frame (1 is the first); 0: not by frame.
  int64_t killInFrame = 0;
  // Killed `framesAfterLine` frames after the frame whose narration said this
  // line (0: in that frame).
  std::string killAfterLine;
  int framesAfterLine = 2;
  // Killed in the first frame this answers true, asked after the frame's
  // updates (where a live player's run decides by what it sees).
  std::function<bool()> killWhen;
  // Runs in the child between frames: what a test does in place of a player.
  std::function<void(Platform::Engine&)> betweenFrames;
  // Keeps the game's warnings (the loading scene lowers logging to errors
  // otherwise) in RoadOutcome::warnings.
  bool keepWarnings = false;
  // Runs in the child once the game is installed, before its first scene:
  // where a run draws in a window, it sets its renderer here.
  std::function<void(Platform::Engine&)> beforeFirstScene;
};

struct RoadOutcome {
  bool killed = false;
  int exitCode = -1;
  std::string narration;  // the reporter's lines
  std::string journal;    // analytics.jsonl
  std::string state;      // stored keys, level state and object tree, as text
  std::string warnings;   // "level|text" a line, with RoadRun::keepWarnings
  // A stored integer of `state`; none when the key is absent.
  [[nodiscard]] std::optional<int32_t> StoredInt(const std::string& key) const;
};

[[nodiscard]] RoadOutcome Play(const RoadRun& run);

// A remote file whose stage plan has no cover levels, for a test that needs
// classic levels where the default plan puts cover ones.
[[nodiscard]] std::filesystem::path ClassicRemoteConfig();

}  // namespace RoadTests
