#pragma once
// What the live events plug into the lower areas at start-up: the chunk types
// of the event level being built, the energy spheres beside chunks and the
// event's enemy skin.
namespace Game::Meta {

void InstallLiveEventHooks();

}  // namespace Game::Meta
