/*
 * Derives the offer's state from one stored start time and the remote durations, so no timer runs
 * and nothing is written when an offer ends.
 */
#include "meta/offers/GearsOfferService.h"

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Clock.h"

namespace Game::Offers {

namespace {
using Remote = Configs::RemoteConfigWrapper;
int64_t End() { return Var::GearsOfferStartedTimestamp() + Remote::GearsOfferDurationSeconds(); }
}  // namespace

int64_t GearsOfferService::GetTimestamp() { return Platform::Clock::Current().LocalNowSeconds(); }

bool GearsOfferService::IsOfferActive() {
  const int64_t now = GetTimestamp();
  // Both bounds are inclusive: in the final second the offer is active with 0 seconds left.
  return Var::GearsOfferStartedTimestamp() <= now && End() >= now;
}

int32_t GearsOfferService::GetSecondsLeft() {
  return IsOfferActive() ? static_cast<int32_t>(End() - GetTimestamp()) : 0;
}

void GearsOfferService::TryStartOffer() {
  const int64_t now = GetTimestamp();
  // Started at 1000 with duration 100 and interval 50, the next offer can start from 1151.
  if (End() + Remote::GearsOfferIntervalSeconds() >= now) return;
  if (Meta::EventUtils::IsRunningEvent() || !Var::GearsOfferUnlocked()) return;
  Var::SetGearsOfferStartedTimestamp(now);
  Var::SetCanShowGearsHeader(true);
}

}  // namespace Game::Offers
