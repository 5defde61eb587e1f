/*
 * Lists the hazard kinds and names them at compile time or at run time, without allocating.
 */
#pragma once
// Kinds of level hazards that hit characters.
#include <string_view>

namespace Game {
enum class KillingObjectType : int { Unknown = 0, BuildingPiece = 1, Trap = 2, Loader = 3, Bridge = 4 };

[[nodiscard]] constexpr std::string_view ToString(KillingObjectType type) noexcept {
  switch (type) {
    case KillingObjectType::BuildingPiece: return "BuildingPiece";
    case KillingObjectType::Trap: return "Trap";
    case KillingObjectType::Loader: return "Loader";
    case KillingObjectType::Bridge: return "Bridge";
    // Leaves the switch to share the final return with values outside the enumeration.
    case KillingObjectType::Unknown: break;
  }
  return "Unknown";
}
}  // namespace Game
