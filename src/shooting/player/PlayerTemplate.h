#pragma once
// The player ("Prefabs/Player"): the player's skin, the weapon holder with
// a gun slot in each hand, and the shield bubble ("Prefabs/PlayerShield").
namespace Game {

inline constexpr const char* kPlayerTemplate = "Prefabs/Player";
inline constexpr const char* kPlayerShieldTemplate = "Prefabs/PlayerShield";

void RegisterPlayerTemplates();

}  // namespace Game
