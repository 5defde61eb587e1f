#pragma once
// The classic level scene, built in code: the driver with the scene's links,
// the game root the chunks go under, the camera rig (rig, animated holder,
// camera parent, camera), the helicopter, the backdrop switcher and the
// screens' canvas.
namespace Game {

inline constexpr const char* kMainCameraAnimator = "Animators/MainCamera";
inline constexpr const char* kHelicopterAnimator = "Animators/Helicopter";

// The scene is named LevelSceneLoader::kGameplayScene.
void RegisterGameplayScene();

}  // namespace Game
