/*
 * Turns enumerators, the character that ended a level and identifier names into the strings
 * analytics sends. The functions keep no state, and each returns a new string. An unlisted value
 * gives a fixed fallback instead of an error.
 */
#include "services/analytics/AnalyticsTexts.h"

#include <cctype>

namespace Analytics {

std::string DifficultyText(Game::GlobalSettings::GameDifficulty difficulty) {
  using D = Game::GlobalSettings::GameDifficulty;
  // Without a default case, a compiler that warns about unhandled enumerators points here when one
  // is added; the return after the switch covers values outside the enumeration.
  switch (difficulty) {
    case D::Tutorial:
      return "tutorial";
    case D::Easy:
      return "easy";
    case D::Normal:
      return "normal";
    case D::Hard:
      return "hard";
  }
  return "unknown";
}

std::string LevelTypeText(std::optional<Game::LevelType> type) {
  if (!type) return "unknown";
  using T = Game::LevelType;
  switch (*type) {
    case T::Simple:
      return "regular";
    case T::Hostage:
      return "hostage";
    case T::Boss:
      return "boss";
    case T::Hard:
      return "hard";
    case T::CoverMode:
      return "cover";
  }
  return "unknown";
}

std::string CoverFailText(Game::DamageCause cause) {
  using C = Game::DamageCause;
  switch (cause) {
    case C::Shot:
      return "shot";
    case C::Explosion:
      return "bomb";
    case C::Fall:
      return "fall";
    case C::Eaten:
      return "eaten";
    case C::Squashed:
      return "squashed";
    default:
      return "";
  }
}

std::string ClassicFailText(const FailCharacter* character, bool isExplosion, const std::string& gunType) {
  if (!character) return "";
  switch (character->kind) {
    case FailCharacter::Kind::Hostage:
      // Hostage Bob gives "Bob_Pistol" when shot with a pistol and "Bob_bomb" after an explosion,
      // where gunType is ignored.
      return character->objectName + "_" + (isExplosion ? "bomb" : gunType);
    case FailCharacter::Kind::Enemy:
      // The underscore is written even without a segment, so enemy Guard then gives "Guard_".
      return character->objectName + "_" + character->pathSegmentName;
    case FailCharacter::Kind::Other:
      break;
  }
  return character->objectName;
}

std::string GunTypeText(Game::Configs::GunType type) {
  using G = Game::Configs::GunType;
  switch (type) {
    case G::Pistol:
      return "Pistol";
    case G::Automate:
      return "Automate";
    case G::Shotgun:
      return "Shotgun";
    case G::Smg:
      return "Smg";
    case G::Laser:
      return "Laser";
    case G::Rocket:
      return "Rocket";
    case G::Grenade:
      return "Grenade";
    case G::Crossbow:
      return "Crossbow";
    case G::Minigun:
      return "Minigun";
    case G::Special:
      return "Special";
  }
  return "";
}

// Index 0 is treated apart so that no underscore leads the result. Each later capital counts by
// itself: "WinX3" gives "win_x3" and "AdsTV" gives "ads_t_v".
std::string ToUnderscoreCase(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 4);
  for (size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, bytes above 127 are negative, and the cctype functions are undefined
    // for negative values other than EOF.
    const auto c = static_cast<unsigned char>(text[i]);
    if (i == 0) {
      out += static_cast<char>(std::tolower(c));
    } else if (std::isupper(c)) {
      out += '_';
      out += static_cast<char>(std::tolower(c));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string ToLowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace Analytics
