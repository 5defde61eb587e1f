#pragma once
// The pooled shield items a hostage's shield booster throws and shows: the
// wave ("Pool/Shield") and the bulletproof screen ("Pool/ShieldDecor"),
// whose first child is the screen its activator turns toward the player.
namespace Game {

void RegisterShieldTemplates();

}  // namespace Game
