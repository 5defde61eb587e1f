#pragma once
// What the reachability check's child plays after the road: a stand-in player
// plays a cover round the road stopped in on to its win, then the
// bridge-and-elevator cover level, which the road does not meet.
#include <string>

namespace Platform {
class Engine;
}

namespace ReachTests {

// Plays on from where the road stopped; a line a step on `log` says how far
// it came.
void PlayCoverLevels(Platform::Engine& engine, std::string& log);

}  // namespace ReachTests
