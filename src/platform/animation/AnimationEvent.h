#pragma once
// Animation events: calls a state's clip makes at set points of its playback.
// The animator hands each one to every component on its own object that
// implements IAnimationEventReceiver; receivers pick the events they know by
// function name.
#include <cstdint>
#include <string>

namespace Platform {

class Animator;

struct AnimationEvent {
  float normalizedTime = 0;  // 0 = start of the state, 1 = its end
  std::string functionName;
  int32_t intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
  // Filled in when the event fires.
  int32_t stateHash = 0;
  int layer = 0;
};

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  // Called after the animator's frame update, in the order the events were
  // reached. The receiver may change the animator (parameters, Play) or
  // destroy objects; later events of the same frame are still delivered.
  virtual void OnAnimationEvent(Animator& animator, const AnimationEvent& event) = 0;
};

}  // namespace Platform
