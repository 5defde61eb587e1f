#pragma once
// What the reachability check's child does after the cover rounds in a build
// with the debug menu: opens the menu as a player does, by the round's debug
// button, switches each development aid on by a tap on its toggle, types a
// small crowd and switches huge crowds on, picks the crossbow from the weapon
// list and presses an action; closing rebuilds the round, where the crowd
// runs. A second opening switches the crowds off and jumps to a classic
// level, where the crossbow fires at the enemies in view.
#include <string>

namespace Platform {
class Engine;
}

namespace ReachTests {

// A line on `log` says how far it came.
void UseTheDebugMenu(Platform::Engine& engine, std::string& log);

}  // namespace ReachTests
