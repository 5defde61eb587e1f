#pragma once
// The cover level scene, built in code: the driver with the scene's links,
// the game root the level goes under, the main camera (with the brain the
// level's cameras drive) under its holder and rig, the player, the screens.
// Also the cover camera set the levels name, with its start timeline.
namespace Game {

inline constexpr const char* kCoverCameraRigTemplate = "Prefabs/Cover/CameraRig";
inline constexpr const char* kCoverStartTimeline = "Timelines/CoverStart";
inline constexpr float kCoverStartDuration = 3.2f;  // seconds of the flight in
inline constexpr float kCoverStartGameSignal = 2.4f;  // shooting begins here
inline constexpr int kCoverStartCameraPriority = 15;
inline constexpr float kCoverCabinFieldOfView = 55;

// The scene is named LevelSceneLoader::kCoverScene.
void RegisterCoverModeScene();

}  // namespace Game
