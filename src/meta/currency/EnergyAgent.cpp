/*
 * Keeps two counts of energy: the stored one in Var and a displayed one in a static that is filled
 * from the store on first use. A change is held at 0 or above, sent to analytics and only then
 * stored. Unless it is silent, the displayed count is then reset, which dispatches the label
 * event; after a silent change the two may differ until the next reset.
 */
#include "meta/currency/EnergyAgent.h"

#include <algorithm>

#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/ShouldUpdateEnergyLabelEvent.h"
#include "meta/currency/CurrencyMath.h"
#include "platform/engine/Log.h"
#include "services/analytics/LogAnalytics.h"

namespace Game::Meta {

namespace {
struct State {
  bool used = false;
  int32_t visual = 0;
};
State& S() {
  static State state;
  return state;
}
void Use() {
  if (!S().used) {
    S().used = true;
    EnergyAgent::ResetVisualEnergyCount();
  }
}
}  // namespace

int32_t EnergyAgent::VisualEnergyCount() {
  Use();
  return S().visual;
}

void EnergyAgent::SetVisualEnergyCount(int32_t value) {
  // Flag and value are written before the dispatch, so a listener that reads the count during the
  // event gets the new value.
  S().used = true;
  S().visual = value;
  GlobalEventDispatcher::Instance().Dispatch(Events::ShouldUpdateEnergyLabelEvent{});
}

void EnergyAgent::ResetVisualEnergyCount() {
  SetVisualEnergyCount(Var::EnergyCount());
}

int32_t EnergyAgent::GetRealEnergyCount() {
  Use();
  return Var::EnergyCount();
}

void EnergyAgent::SetRealEnergyCount(int32_t count, bool silent) {
  // First use is settled before the write: with 5 stored, a silent change to 8 leaves 5 on
  // display, not 8.
  Use();
  Var::SetEnergyCount(count);
  if (!silent) ResetVisualEnergyCount();
}

void EnergyAgent::ChangeRealEnergyCount(int32_t delta, EnergyChangeSource source, const std::string& enemyType,
                                        bool silent) {
  Use();
  const int32_t before = Var::EnergyCount();
  // With 3 stored and a delta of -5, -2 is wanted, 0 is stored and -3 is reported.
  const int32_t wanted = SaturatedSum(before, delta);
  // The store holds energy at 0 or above; report what it will keep.
  const int32_t stored = std::max<int32_t>(0, wanted);
  if (stored != wanted)
    Platform::Log::Warning("energy: {} would take the count from {} to {}; stored {}", Game::EnumeratorName(source),
                           before, wanted, stored);
  Analytics::LogAnalytics::EnergyAmountChanged(SaturatedDifference(stored, before), before, source, enemyType);
  SetRealEnergyCount(stored, silent);
}

void EnergyAgent::ResetForTests() {
  S() = State{};
}

}  // namespace Game::Meta
