/*
 * Tests an animator for a controller, then a trigger, then a state, and stops at the first one
 * lacking, so a call logs one line at most.
 */
#include "ui/map/MapAnimatorCheck.h"

#include "platform/engine/Log.h"

namespace UI::MapAnimatorCheck {

bool Leads(const Platform::Animator* animator, std::string_view trigger, std::string_view state,
           const std::string& who) {
  if (!animator || !animator->Controller()) {
    Platform::Log::Error("Map: {} has no animator controller", who);
    return false;
  }
  // Lookups go by hash, while the log keeps the readable names.
  if (!animator->HasParameter(Platform::Animator::StringToHash(trigger))) {
    Platform::Log::Error("Map: {}'s animator has no trigger \"{}\"", who, trigger);
    return false;
  }
  if (!animator->HasState(0, Platform::Animator::StringToHash(state))) {
    Platform::Log::Error("Map: {}'s animator has no state \"{}\" (after \"{}\")", who, state, trigger);
    return false;
  }
  return true;
}

}  // namespace UI::MapAnimatorCheck
