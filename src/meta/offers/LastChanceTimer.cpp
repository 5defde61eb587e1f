/*
 * Works on plain numbers and stores nothing, so both results depend on the arguments alone.
 */
#include "meta/offers/LastChanceTimer.h"

#include <algorithm>

namespace Game::Offers {

LastChanceState LastChanceTimer::Next(LastChanceState state, int64_t stamp, int64_t duration, int64_t now) {
  if (stamp == -1 || state == LastChanceState::Refused) return state;
  // The end second still counts as running: stamp 1000 plus 600 expires at 1601, though
  // SecondsLeft is already 0 at 1600.
  if (stamp + duration >= now) return LastChanceState::TimeNotExceeded;
  return state == LastChanceState::TimeNotExceeded ? LastChanceState::TimeExceeded : state;
}

int64_t LastChanceTimer::SecondsLeft(int64_t stamp, int64_t duration, int64_t now) {
  if (stamp == -1) return 0;
  return std::max<int64_t>(0, stamp + duration - now);
}

}  // namespace Game::Offers
