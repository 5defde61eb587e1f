#pragma once
// Plugs the level flow into the screens, which sit below it: pause and
// resume, and level types for the stage strip. Called once at start-up.
namespace Game {

void BindScreensToLevelFlow();

}  // namespace Game
