/*
 * Maps each killable type to a fixed name through a switch, with a numeric fallback so that the
 * result is never empty.
 */
#include "core/types/HealthTypeName.h"

namespace Game {

std::string ToString(HealthType type) {
  switch (type) {
    case HealthType::Simple:
      return "Simple";
    case HealthType::Armored:
      return "Armored";
    case HealthType::Heroic:
      return "Heroic";
    case HealthType::Hostage:
      return "Hostage";
    case HealthType::HostageGirl:
      return "HostageGirl";
    case HealthType::CoverModeArmored:
      return "CoverModeArmored";
    case HealthType::CoverModeCockroach:
      return "CoverModeCockroach";
    case HealthType::HostageSecondary:
      return "HostageSecondary";
  }
  // A value cast from 8, for example, prints as "8".
  return std::to_string(static_cast<int>(type));
}

}  // namespace Game
