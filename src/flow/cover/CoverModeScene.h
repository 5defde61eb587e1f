#pragma once
// The cover level scene, built in code: the driver with the scene's links,
// the game root the level goes under, the main camera (with the brain the
// level's cameras drive) under its holder and rig, the player, the screens.
// Also the cover camera set the levels name, with its start and end
// timelines, the look-alike and the real helicopter.
namespace Game {

inline constexpr const char* kCoverCameraRigTemplate = "Prefabs/Cover/CameraRig";
inline constexpr const char* kCoverStartTimeline = "Timelines/CoverStart";
inline constexpr float kCoverStartDuration = 3.2f;  // seconds of the flight in
inline constexpr float kCoverStartGameSignal = 2.4f;  // shooting begins here
inline constexpr float kCoverStartArcStart = 0.3f;  // the helicopter's arc, smoothed
inline constexpr float kCoverStartArcEnd = 2.0f;
inline constexpr int kCoverStartCameraPriority = 15;
inline constexpr const char* kCoverEndTimeline = "Timelines/CoverEnd";
inline constexpr const char* kCoverNetController = "Animators/Net";
inline constexpr float kCoverEndDuration = 4;        // seconds of the finish
inline constexpr float kCoverEndGameSignal = 3.6f;   // the win goes on here
inline constexpr float kCoverWinJumpTime = 1;        // seconds of a hostage's jump
inline constexpr float kCoverWinGravity = -9.8f;     // m/s^2 of the jump
inline constexpr float kCoverCabinFieldOfView = 55;

// The scene is named LevelSceneLoader::kCoverScene.
void RegisterCoverModeScene();

}  // namespace Game
