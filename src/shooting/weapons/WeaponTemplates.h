#pragma once
// The player's weapon models ("Weapons/<name>"), the pooled player bullets
// they fire ("Pool/<kind>") and the explosives rockets and grenades leave.
namespace Game {

// Registers every template not registered yet; safe to call again.
void RegisterWeaponTemplates();

}  // namespace Game
