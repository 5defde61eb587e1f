/*
 * Publishes the newest subsystem through g_current, which only that instance's destructor clears,
 * and lets each frame advance the normal tweens of its own manager.
 */
#include "platform/tween/TweenSubsystem.h"

#include "platform/engine/Time.h"

namespace Platform {

namespace {
TweenSubsystem* g_current = nullptr;
}

TweenSubsystem::TweenSubsystem() { g_current = this; }

TweenSubsystem::~TweenSubsystem() {
  if (g_current == this) g_current = nullptr;
}

TweenSubsystem* TweenSubsystem::Current() noexcept { return g_current; }

void TweenSubsystem::OnUpdate() { _manager.Update(UpdateType::Normal, Time::DeltaTime(), Time::UnscaledDeltaTime()); }

}  // namespace Platform
