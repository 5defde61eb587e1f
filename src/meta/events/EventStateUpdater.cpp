/*
 * Adds up unscaled frame time and runs one schedule poll when kUpdateRate is reached. The
 * constructor hooks Update to the level timer and the destructor unhooks it, asking for the timer
 * again because it may be gone by then.
 */
#include "meta/events/EventStateUpdater.h"

#include "core/services/LevelServices.h"
#include "core/time/Timer.h"
#include "meta/events/EventManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Game::Meta {

EventStateUpdater::EventStateUpdater() {
  Timer* timer = LevelServices::Timer();
  if (!timer) {
    Platform::Log::Error("EventStateUpdater: the scene has no level timer; live events are not polled");
    return;
  }
  timer->AddUpdateListener(*this, &EventStateUpdater::Update);
  _registered = true;
}

EventStateUpdater::~EventStateUpdater() {
  if (!_registered) return;
  if (Timer* timer = LevelServices::Timer()) timer->RemoveUpdateListener(*this, &EventStateUpdater::Update);
}

void EventStateUpdater::Update() {
  _eventsCurrentUpdateTime += Platform::Time::UnscaledDeltaTime();
  if (_eventsCurrentUpdateTime < kUpdateRate) return;
  // Starting again from zero drops the overshoot: frames of 0.4 s poll every 1.2 s, and one long
  // frame causes a single poll.
  _eventsCurrentUpdateTime = 0;
  EventManager::Instance().UpdateEventsState();
}

}  // namespace Game::Meta
