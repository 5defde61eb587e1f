/*
 * Keeps the stored gears in Var apart from a displayed count held in a static. Both ways of
 * changing the gears end in SetRealGearsCount, which holds the count at 0 or above, sends
 * analytics with the pending item name and then writes the store. The displayed count follows at
 * once, through a tween, or, after a silent change, at a later reset.
 */
#include "meta/currency/GearsAgent.h"

#include <algorithm>
#include <cmath>

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "meta/currency/CurrencyMath.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "services/analytics/AnalyticsQueries.h"
#include "services/analytics/LogAnalytics.h"

namespace Game::Meta {

namespace {
struct State {
  bool used = false;
  int32_t visual = 0;
  std::string nextPurchasedItemName;
};
State& S() {
  static State state;
  return state;
}
State& Used() {
  State& s = S();
  if (!s.used) {
    s.used = true;
    s.nextPurchasedItemName.clear();
    GearsAgent::ResetVisualGearsCount();
  }
  return s;
}
}  // namespace

int32_t GearsAgent::VisualGearsCount() {
  return Used().visual;
}

void GearsAgent::SetVisualGearsCount(int32_t value) {
  S().used = true;
  S().visual = value;
  GlobalEventDispatcher::Instance().Dispatch(ShouldUpdateGearsLabelEvent{});
}

void GearsAgent::ResetVisualGearsCount() {
  SetVisualGearsCount(Var::Gears());
}

int32_t GearsAgent::GetRealGearsCount() {
  Used();
  return Var::Gears();
}

void GearsAgent::ChangeRealGearsCount(int32_t delta, GearsChangeSource source, bool silent) {
  Used();
  SetRealGearsCount(SaturatedSum(Var::Gears(), delta), source, silent);
}

void GearsAgent::ChangeRealGearsCountOverTime(int32_t delta, GearsChangeSource source, float seconds) {
  Used();
  const int32_t from = Var::Gears();
  // Silent, because a reset here would jump the display to its end before the tween starts. The
  // target is then read back from the store, since the limits may make it differ from the plain
  // sum.
  SetRealGearsCount(SaturatedSum(from, delta), source, true);
  const int32_t to = Var::Gears();
  // The count runs on a 0..1 progress turned into a double: a float would
  // lose whole gears above 2^24.
  Platform::Tweens::Value(0.0f, 1.0f, seconds, [from, to](const float& t) {
    const double value = from + (static_cast<double>(to) - from) * t;
    // Rounded up: from 10 to 13, halfway gives 11.5 and shows 12. The reset on kill reads the
    // store again, so it also picks up gears changed while the count ran.
    SetVisualGearsCount(static_cast<int32_t>(std::ceil(value)));
  }).OnKill([] { ResetVisualGearsCount(); });
}

void GearsAgent::SetNextPurchasedItemName(const std::string& name) {
  Used().nextPurchasedItemName = name;
}

void GearsAgent::SetRealGearsCount(int32_t count, GearsChangeSource source, bool silent) {
  // First use must be settled before the store is written, or a silent first change would show up
  // on the display at the next read.
  State& s = Used();
  const int32_t before = Var::Gears();
  // The store holds gears at 0 or above; report what it will keep.
  const int32_t stored = std::max<int32_t>(0, count);
  if (stored != count)
    Platform::Log::Warning("gears: {} would take the count from {} to {}; stored {}", Game::EnumeratorName(source),
                           before, count, stored);
  const std::string eventType =
      Analytics::AnalyticsQueries::IsRunningEvent() ? Analytics::AnalyticsQueries::GetCurrentEventData().eventType : "";
  Analytics::LogAnalytics::GearsAmountChanged(SaturatedDifference(stored, before), before, source, eventType,
                                              s.nextPurchasedItemName);
  // Cleared after the report, silent or not, so a name goes out with one change only.
  s.nextPurchasedItemName.clear();
  Var::SetGears(stored);
  if (!silent) ResetVisualGearsCount();
}

void GearsAgent::ResetForTests() {
  S() = State{};
}

}  // namespace Game::Meta
