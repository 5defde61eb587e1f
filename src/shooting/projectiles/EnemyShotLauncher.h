#pragma once
// Plugs the enemy bullets into the skins' enemy guns at start-up.
namespace Game {

void InstallEnemyShots();

}  // namespace Game
