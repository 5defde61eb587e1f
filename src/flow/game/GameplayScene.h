#pragma once
// The classic level scene, built in code: the driver with the scene's links,
// the game root the chunks go under, the camera rig (rig, animated holder,
// camera parent, camera), the helicopter, the backdrop switcher, the
// screens' canvas and the hint collector on it.
#include "platform/engine/Math.h"
#include "shooting/camera/CameraRig.h"

namespace Game {

inline constexpr const char* kMainCameraAnimator = kMainCameraController;
inline constexpr const char* kHelicopterAnimator = "Animators/Helicopter";
// The rig stands on the tower's axis (or the street's line) and carries the
// camera out to where the helicopter hovers, looking back at the floors.
inline constexpr Platform::Vector3 kCameraOffset{0, 1.6f, -12};
// The player's figure stands below the camera with its eyes at the lens:
// enemy shots aim at its head, muzzles sit just under the view.
inline constexpr float kEyeHeight = 1.6f;

// The scene is named LevelSceneLoader::kGameplayScene.
void RegisterGameplayScene();

}  // namespace Game
