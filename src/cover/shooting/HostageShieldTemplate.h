#pragma once
// The main hostage's shield boosters. "Prefabs/Cover/HostageShield" throws a
// wave at an enemy that comes too close; "Prefabs/Cover/HostageBulletproofShield"
// raises a screen against the player's own bullets, which its guard sphere
// (shield layer) lets it see coming. The cover level's build puts both under
// the level's main hostage; each removes itself at the start animation when
// no shield can be used. The screen it raises ("Pool/ShieldDecor") is the
// pool's plate, kept standing on the floor.
namespace Game {

class CoverPatternController;

inline constexpr const char* kHostageShieldTemplate = "Prefabs/Cover/HostageShield";
inline constexpr const char* kHostageBulletproofShieldTemplate = "Prefabs/Cover/HostageBulletproofShield";
inline constexpr const char* kShieldDecorTemplate = "Pool/ShieldDecor";
// The bulletproof shield sits at the hostage's body centre, the guard round
// it: raised from there the screen clears the floor, and drops onto it.
inline constexpr float kShieldGuardRadius = 1.0f;
inline constexpr float kBulletproofShieldHeight = 0.9f;

void RegisterHostageShieldTemplate();
// Logs and does nothing for a level without a main hostage.
void AttachHostageShield(CoverPatternController& pattern);

}  // namespace Game
