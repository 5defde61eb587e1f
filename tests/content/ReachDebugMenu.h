#pragma once
// What the reachability check's child does after the cover rounds in a build
// with the debug menu: opens the menu as a player does, by the round's debug
// button, switches each development aid on by a tap on its toggle, then
// plays a touch and a second so the aids do their work.
#include <string>

namespace Platform {
class Engine;
}

namespace ReachTests {

// A line on `log` says how far it came.
void SwitchOnTheDebugAids(Platform::Engine& engine, std::string& log);

}  // namespace ReachTests
