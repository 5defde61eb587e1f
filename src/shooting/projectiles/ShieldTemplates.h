#pragma once
// The pooled wave a hostage's shield booster throws ("Pool/Shield"). The
// bulletproof screen ("Pool/ShieldDecor") is the pool's own timed plate, whose
// first child is what its activator turns toward the player.
namespace Game {

void RegisterShieldTemplates();

}  // namespace Game
