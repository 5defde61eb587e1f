#pragma once
// The player's coins (Var::Coins). Every earning and spending goes through
// here: analytics hears of it before the store is written, and the screens
// through MoneyAmountChangedEvent unless the change is silent (the screen that
// made a silent change raises the event when its animation ends).
#include <cstdint>
#include <string>

#include "core/events/GameEvent.h"
#include "core/types/CurrencySources.h"

namespace Game::Meta {

class MoneyAgent final {
 public:
  MoneyAgent() = delete;
  using MoneyChangeSource = Game::MoneyChangeSource;

  class MoneyAmountChangedEvent final : public GameEvent {
   public:
    explicit MoneyAmountChangedEvent(int32_t delta) : _delta(delta) {}
    [[nodiscard]] int32_t Delta() const noexcept { return _delta; }

   private:
    int32_t _delta;
  };

  [[nodiscard]] static int32_t GetCurrentAmountOfMoney();
  // Refuses (false, nothing stored, logged or raised) a spend that would end
  // below 0; income is always taken, held at INT32_MAX. Analytics and the
  // event carry the change actually applied.
  static bool ChangeMoneyAmount(int32_t delta, MoneyChangeSource source, const std::string& itemId, bool silent);
  // A won level's coins are owed from the frame of the win, so they are
  // stored in the same commit as the level that moved on; a kill before the
  // win screen pays them leaves them to the next start.
  static void OweLevelCoins(int32_t amount);
  // Grants a won level's coins (source Level, item "win", silent) and takes
  // them off what is owed, in the same frame.
  static void PayLevelCoins(int32_t amount);
  // At start-up: pays whatever a killed win screen left owed.
  static void PayOwedLevelCoins();
  // Debug menu only: stores `amount` and raises the event with the
  // difference (also 0); no analytics.
  static void SetMoneyAmount(int32_t amount);
};

}  // namespace Game::Meta
