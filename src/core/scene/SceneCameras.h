#pragma once
// The camera set of a cover level's camera template: the menu camera rig (its
// animator takes the menu's camera triggers), the helicopter the player rides under and the start timeline
// (its director plays the flight in; its signal lets the round shoot). For
// the finish: the end timeline, the look-alike helicopter the real one
// replaces, the cabin camera the zoom narrows, and the animator and camera
// of the helicopter's flight away.
#include "platform/animation/Animator.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class GameObject;
class Transform;
}

namespace Game {

class SceneCameras final : public Platform::Component {
 public:
  SceneCameras() { SetFrameHooks(0); }
  // Before the run the main camera and the helicopter sit in the menu rig.
  void StartMenuCamera(Platform::Transform* cameraTransform);
  void StopMenuCamera();

  Platform::Handle<Platform::GameObject> menuHelicopterRoot;
  Platform::Handle<Platform::GameObject> menuCameraAnimatorContent;
  Platform::Handle<Platform::GameObject> menuCamera;
  Platform::Handle<Platform::Animator> menuCameraAnimator;
  Platform::Handle<Platform::GameObject> helicopter;
  Platform::Handle<Platform::PlayableDirector> startTimeline;
  Platform::Handle<Platform::PlayableDirector> endTimeline;
  Platform::Handle<Platform::GameObject> fakeHelicopter;
  Platform::Handle<Platform::VirtualCamera> cabinCamera;
  Platform::Handle<Platform::Animator> endTimelineHelicopterAnimator;
  Platform::Handle<Platform::VirtualCamera> endTimeleineHelicopterAnimatorCamera;  // spelt as the camera set names it
};

}  // namespace Game
