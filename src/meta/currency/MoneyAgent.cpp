/*
 * Changes the stored coins and keeps a second stored amount, the coins owed for won levels.
 * OweLevelCoins adds to that debt, PayLevelCoins moves an amount into the coins and takes it off
 * the debt, and PayOwedLevelCoins settles whatever is left.
 */
#include "meta/currency/MoneyAgent.h"

#include <algorithm>

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "meta/currency/CurrencyMath.h"
#include "services/analytics/LogAnalytics.h"

namespace Game::Meta {

int32_t MoneyAgent::GetCurrentAmountOfMoney() {
  return Var::Coins();
}

bool MoneyAgent::ChangeMoneyAmount(int32_t delta, MoneyChangeSource source, const std::string& itemId, bool silent) {
  const int32_t coins = Var::Coins();
  // In 64 bits: -INT32_MIN does not exist, and stored coins may be negative
  // (a damaged store, the debug menu) and must still take income.
  if (delta < 0 && static_cast<int64_t>(coins) + delta < 0) return false;
  const int32_t after = SaturatedSum(coins, delta);
  // At the upper limit less is applied than asked: 10 below INT32_MAX, a delta of 25 reports 10.
  const int32_t applied = SaturatedDifference(after, coins);
  Analytics::LogAnalytics::MoneyAmountChanged(applied, source, itemId);
  Var::SetCoins(after);
  if (!silent) GlobalEventDispatcher::Instance().Dispatch(MoneyAmountChangedEvent(applied));
  return true;
}

void MoneyAgent::OweLevelCoins(int32_t amount) {
  if (amount > 0) Var::SetOwedLevelCoins(SaturatedSum(Var::OwedLevelCoins(), amount));
}

void MoneyAgent::PayLevelCoins(int32_t amount) {
  ChangeMoneyAmount(amount, MoneyChangeSource::Level, "win", true);
  // The max keeps a negative amount from raising the debt.
  Var::SetOwedLevelCoins(SaturatedDifference(Var::OwedLevelCoins(), std::max(0, amount)));
}

void MoneyAgent::PayOwedLevelCoins() {
  // A debt above 0 is income, which is not refused, so this ends with nothing owed.
  if (const int32_t owed = Var::OwedLevelCoins(); owed > 0) PayLevelCoins(owed);
}

void MoneyAgent::SetMoneyAmount(int32_t amount) {
  const int32_t before = Var::Coins();
  Var::SetCoins(amount);
  GlobalEventDispatcher::Instance().Dispatch(MoneyAmountChangedEvent(SaturatedDifference(amount, before)));
}

}  // namespace Game::Meta
