#pragma once
// The scenes of the level flow: "Loading" (start-up) and "GameplayScene"
// (classic levels). Called once at start-up.
namespace Game {

// keepLogLevel: the player chose a log level, which start-up then keeps.
void RegisterLevelFlowScenes(bool keepLogLevel);

}  // namespace Game
