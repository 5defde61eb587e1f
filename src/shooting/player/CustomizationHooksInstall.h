#pragma once
// The shooting side of the customization hooks: a chosen or won gun is
// rebuilt in the scene's weapon holder, a chosen or won outfit part dressed on
// the scene's player. Installed once at start-up; a scene without a holder or
// a player (the city) changes nothing and says so.
namespace Game {

void InstallCustomizationHooks();

}  // namespace Game
