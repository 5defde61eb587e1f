#pragma once
// The main hostage's shield booster, "Prefabs/Cover/HostageShield": the
// activator with the hostage shield's tuning. The cover level's build puts
// one under the level's main hostage; it removes itself at the start
// animation when no shield can be used.
namespace Game {

class CoverPatternController;

inline constexpr const char* kHostageShieldTemplate = "Prefabs/Cover/HostageShield";

void RegisterHostageShieldTemplate();
// Logs and does nothing for a level without a main hostage.
void AttachHostageShield(CoverPatternController& pattern);

}  // namespace Game
