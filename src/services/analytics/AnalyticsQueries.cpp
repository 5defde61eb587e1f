/*
 * Keeps one raw pointer per provider in a single shared record and forwards each query to it when
 * it is set. Without a provider a query answers with a neutral value: no level type, false, an
 * empty record, 0 or an empty string. Only the level type and price queries log the gap; the event
 * queries stay silent.
 */
#include "services/analytics/AnalyticsQueries.h"

#include "core/data/Var.h"
#include "platform/engine/Log.h"

namespace Analytics {

namespace {
struct Providers {
  ILevelTypeQuery* levelType = nullptr;
  IEventQuery* events = nullptr;
  IPriceQuery* price = nullptr;
  bool levelTypeMissingLogged = false;
  bool priceMissingLogged = false;
};
// Built on first use, so installing a provider does not depend on the order in which static
// objects are initialised.
Providers& Get() {
  static Providers providers;
  return providers;
}
}  // namespace

void AnalyticsQueries::InstallLevelTypeQuery(ILevelTypeQuery* query) {
  Get().levelType = query;
}
void AnalyticsQueries::InstallEventQuery(IEventQuery* query) {
  Get().events = query;
}
void AnalyticsQueries::InstallPriceQuery(IPriceQuery* query) {
  Get().price = query;
}

std::optional<Game::LevelType> AnalyticsQueries::GetLevelType(int level, bool isPrev) {
  Providers& p = Get();
  if (p.levelType) return p.levelType->GetLevelType(level, isPrev);
  if (!p.levelTypeMissingLogged) {
    // Never cleared again, so uninstalling the provider later does not repeat the warning.
    p.levelTypeMissingLogged = true;
    Platform::Log::Warning("analytics: no level choice installed; level types report \"unknown\"");
  }
  return std::nullopt;
}

bool AnalyticsQueries::IsRunningEvent() {
  return Get().events && Get().events->IsRunningEvent();
}

bool AnalyticsQueries::IsActiveCurrentEvent() {
  // The flag alone is not enough: once the provider says that no event runs, this is false even
  // while the flag is still set.
  return Game::Var::IsEventPlayActive && IsRunningEvent();
}

RunningEventInfo AnalyticsQueries::GetCurrentEventData() {
  return IsRunningEvent() ? Get().events->GetCurrentEventData() : RunningEventInfo{};
}

int AnalyticsQueries::GetTotalLevelIndex() {
  // Tests only for a provider, not for a running event, so the caller decides whether the index
  // means anything.
  return Get().events ? Get().events->GetTotalLevelIndex() : 0;
}

int AnalyticsQueries::GetCurrentWave() {
  return Get().events ? Get().events->GetCurrentWave() : 0;
}

std::string AnalyticsQueries::GetAnalyticsChunkDifficulty() {
  return Get().events ? Get().events->GetAnalyticsChunkDifficulty() : std::string();
}

std::string AnalyticsQueries::GetAnalyticsChunkDifficulty(int index) {
  return Get().events ? Get().events->GetAnalyticsChunkDifficulty(index) : std::string();
}

float AnalyticsQueries::GetPrice(const std::string& productId) {
  Providers& p = Get();
  if (p.price) return p.price->GetPrice(productId);
  if (!p.priceMissingLogged) {
    p.priceMissingLogged = true;
    Platform::Log::Warning("analytics: no store installed; prices report 0");
  }
  return 0;
}

}  // namespace Analytics
