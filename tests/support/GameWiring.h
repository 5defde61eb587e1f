#pragma once
// Installs what app/main installs at start-up: the game's makers of the level
// and round services, the sinks of core's reports, analytics' queries and the
// customization adapters' ownership records. Every game test
// program runs it once before its first test (GameWiring.cpp).
namespace Game::Testing {

void InstallGameWiring();

}  // namespace Game::Testing
