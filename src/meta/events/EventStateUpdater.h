#pragma once
// Polls the live-event schedule about once a real second from the level
// timer, pauses and slow motion included; the first tick polls at once.
#include "core/events/Handler.h"

namespace Game::Meta {

class EventStateUpdater final : public HandlerOwner {
 public:
  static constexpr float kUpdateRate = 1.0f;  // unscaled seconds

  // Registers with the level timer (logged when the scene has none).
  EventStateUpdater();
  ~EventStateUpdater() override;
  EventStateUpdater(const EventStateUpdater&) = delete;
  EventStateUpdater& operator=(const EventStateUpdater&) = delete;

 private:
  void Update();
  float _eventsCurrentUpdateTime = kUpdateRate;
  bool _registered = false;
};

}  // namespace Game::Meta
