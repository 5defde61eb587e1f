#pragma once
// The value vocabularies analytics peers parse: keep every text as it stands.
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/GlobalSettings.h"
#include "core/types/KillableTypes.h"
#include "core/types/LevelType.h"
#include "services/analytics/FailCharacter.h"

namespace Analytics {

// "tutorial", "easy", "normal", "hard"; "unknown" for any other value.
[[nodiscard]] std::string DifficultyText(Game::GlobalSettings::GameDifficulty difficulty);
// "regular", "hostage", "boss", "hard", "cover"; "unknown" for none or any other value.
[[nodiscard]] std::string LevelTypeText(std::optional<Game::LevelType> type);
// "shot", "bomb", "fall", "eaten", "squashed"; "" for Other, Cheat and the rest.
[[nodiscard]] std::string CoverFailText(Game::DamageCause cause);
// "<name>_bomb" or "<name>_<gun type>" for a hostage, "<name>_<path segment>"
// for an enemy (the segment may be empty), the name alone otherwise; "" for none.
[[nodiscard]] std::string ClassicFailText(const FailCharacter* character, bool isExplosion, const std::string& gunType);
// First character lower case; every later upper-case one becomes "_" and its
// lower case: NoEnergyAds -> no_energy_ads.
// The enumerator's name as sent: "Pistol", "Automate" ... "Special"; "" for others.
[[nodiscard]] std::string GunTypeText(Game::Configs::GunType type);
[[nodiscard]] std::string ToUnderscoreCase(std::string_view text);
[[nodiscard]] std::string ToLowerCase(std::string_view text);

}  // namespace Analytics
