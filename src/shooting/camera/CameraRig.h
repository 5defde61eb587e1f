#pragma once
// The gameplay camera rig ("Prefabs/CameraRig"): root (moved by the level's
// camera mover) → holder (animator, animation listener, zoom blend; the
// weapon kick moves it) → camera parent (blasts shake it) → main camera. Each rests at local
// zero, where kicks, shakes and kill cameras return.
namespace Game {

inline constexpr const char* kCameraRigTemplate = "Prefabs/CameraRig";
// The camera holder's moves: the level start, the customization screens, the
// death, and the slow-motion zoom's "Blend".
inline constexpr const char* kMainCameraController = "Animators/MainCamera";

// With the kill cameras' templates.
void RegisterCameraRigTemplate();

}  // namespace Game
