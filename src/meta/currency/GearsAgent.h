#pragma once
// The player's gears: the real count is Var::Gears, written at once; the
// displayed count (VisualGearsCount) is what the header counters show and may
// lag behind while a fly-in or a count-down runs. First use sets the
// displayed count from the store.
#include <cstdint>
#include <string>

#include "core/events/GameEvent.h"
#include "core/types/CurrencySources.h"

namespace Game::Meta {

// The displayed gears changed: gears counters redraw.
class ShouldUpdateGearsLabelEvent final : public GameEvent {};

class GearsAgent final {
 public:
  GearsAgent() = delete;
  using GearsChangeSource = Game::GearsChangeSource;

  [[nodiscard]] static int32_t VisualGearsCount();
  // Raises ShouldUpdateGearsLabelEvent.
  static void SetVisualGearsCount(int32_t value);
  static void ResetVisualGearsCount();
  [[nodiscard]] static int32_t GetRealGearsCount();
  // Analytics first, then the store; unless silent the displayed count
  // follows. The store keeps the count at 0 or above: a change past 0 is
  // reported as the change actually stored, with a warning.
  static void ChangeRealGearsCount(int32_t delta, GearsChangeSource source, bool silent);
  // Stores (and reports) at once, then counts the displayed number to the
  // stored one over `seconds`; the displayed count is reset to the store when
  // the count ends or is stopped (every tween is killed at level tear-down).
  static void ChangeRealGearsCountOverTime(int32_t delta, GearsChangeSource source, float seconds);
  // A name attached to the next gears change in analytics, then cleared.
  static void SetNextPurchasedItemName(const std::string& name);

  static void ResetForTests();

 private:
  static void SetRealGearsCount(int32_t count, GearsChangeSource source, bool silent);
};

}  // namespace Game::Meta
