#pragma once
// The live-event energy: the real count is Var::EnergyCount; the displayed
// count (VisualEnergyCount) is what the event screens show. First use sets the
// displayed count from the store.
#include <cstdint>
#include <string>

#include "core/types/CurrencySources.h"

namespace Game::Meta {

class EnergyAgent final {
 public:
  EnergyAgent() = delete;
  using EnergyChangeSource = Game::EnergyChangeSource;

  [[nodiscard]] static int32_t VisualEnergyCount();
  // Raises Events::ShouldUpdateEnergyLabelEvent.
  static void SetVisualEnergyCount(int32_t value);
  static void ResetVisualEnergyCount();
  [[nodiscard]] static int32_t GetRealEnergyCount();
  // Event start and end set the count outright: no source, no analytics.
  static void SetRealEnergyCount(int32_t count, bool silent);
  // Analytics first, then the store. The store keeps the count at 0 or
  // above: a change past 0 is reported as the change actually stored.
  static void ChangeRealEnergyCount(int32_t delta, EnergyChangeSource source, const std::string& enemyType,
                                    bool silent);

  static void ResetForTests();
};

}  // namespace Game::Meta
