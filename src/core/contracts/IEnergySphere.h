#pragma once
// The live event's energy sphere as the chunks and the energy tutorial see
// it; the meta-game's sphere implements it.
#include "core/events/HandlerList.h"
#include "platform/engine/Math.h"

namespace Game {

class IEnergySphere {
 public:
  virtual ~IEnergySphere() = default;
  // The flight box around the chunk's base, and full health.
  virtual void Init(const Platform::Vector3& basePosition) = 0;
  // Ends the sphere without paying (its chunk is done).
  virtual void Hide() = 0;
  // Raised once when it breaks, after its energy is paid.
  [[nodiscard]] virtual HandlerList<>& CollectedEvent() noexcept = 0;
};

}  // namespace Game
