#pragma once
// The gameplay camera rig ("Prefabs/CameraRig"): root (moved by the level's
// camera mover) → holder (animator, animation listener; the weapon kick moves
// it) → camera parent (blasts shake it) → main camera. Each rests at local
// zero, where kicks, shakes and kill cameras return.
namespace Game {

inline constexpr const char* kCameraRigTemplate = "Prefabs/CameraRig";

// With the kill cameras' templates.
void RegisterCameraRigTemplate();

}  // namespace Game
