#pragma once
// The countdown shared by the starter pack and the gun offer: a stamp (UTC
// seconds since 1970, -1 = never activated) plus a remote duration.
#include <cstdint>

#include "core/types/LastChanceState.h"

namespace Game::Offers {

class LastChanceTimer final {
 public:
  LastChanceTimer() = delete;
  // The state after an update at `now`. While the countdown runs a shown
  // last chance is offered again (the clock was set back); once it has run
  // out a running offer becomes a last chance. Refused stays refused: only a
  // new activation ends it. A never-activated offer keeps its state.
  [[nodiscard]] static LastChanceState Next(LastChanceState state, int64_t stamp, int64_t duration, int64_t now);
  // Seconds until the countdown ends; 0 once it has, or when never activated.
  [[nodiscard]] static int64_t SecondsLeft(int64_t stamp, int64_t duration, int64_t now);
};

}  // namespace Game::Offers
