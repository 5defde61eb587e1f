#pragma once
// What the reachability check's child plays after the road: the road stops as
// its first cover round begins, so a stand-in player plays that round on to
// its win, then the level after it as the bridge-and-elevator cover level.
#include <string>

namespace Platform {
class Engine;
}

namespace ReachTests {

// Plays on from a running cover round; a line a step on `log` says how far
// it came.
void PlayCoverLevels(Platform::Engine& engine, std::string& log);

}  // namespace ReachTests
