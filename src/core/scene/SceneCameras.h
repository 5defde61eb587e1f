#pragma once
// The camera set of a cover level's camera template: the menu camera's
// animator, the helicopter the player rides under and the start timeline
// (its director plays the flight in; its signal lets the round shoot).
#include "platform/animation/Animator.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class GameObject;
}

namespace Game {

class SceneCameras final : public Platform::Component {
 public:
  SceneCameras() { SetFrameHooks(0); }
  Platform::Handle<Platform::Animator> menuCameraAnimator;
  Platform::Handle<Platform::GameObject> helicopter;
  Platform::Handle<Platform::PlayableDirector> startTimeline;
};

}  // namespace Game
