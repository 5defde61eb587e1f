#pragma once
// Installs the game's own makers of the level and round services (camera
// mover, boosters, touch input, cover services, chunk progress, cover
// motion, the pause reset) into core. Called once at start-up, before the
// first scene.
namespace Game {

void InstallGameServiceFactories();

}  // namespace Game
