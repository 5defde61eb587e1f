#pragma once
// What the reachability check's child does last: what the binary does when a
// player sits at the window. Ads and purchases are asked in a dialog there;
// the child puts the window's choosers in, buys a coin pack and watches a
// rewarded video, each answered by a tap on the dialog's first button.
#include <string>

namespace App {
struct InstalledGame;
}
namespace Platform {
class Engine;
}

namespace ReachTests {

// A line on `log` says how far it came.
void AnswerTheWindowDialogs(Platform::Engine& engine, const App::InstalledGame& game, std::string& log);

}  // namespace ReachTests
