#pragma once
// The street furniture of cover levels that reacts to the running hostage:
// crates and a fence that break as the plow trails past, a trap whose
// barrels go off behind the hostage, a door knocked on and burst open, and a
// building whose colliders the level block generates, and the loader of the
// world's scenery at the street's start.
namespace CoverMode {

inline constexpr const char* kCoverPropTemplatePaths[] = {
    "Prefabs/Chunk/CoverCrates",
    "Prefabs/Chunk/CoverFence",
    "Prefabs/Chunk/CoverBarrelTrap",
    "Prefabs/Chunk/CoverDoor",
    "Prefabs/Chunk/CoverBuilding",
    "Prefabs/Chunk/CoverBackgroundStart",
};

// Piece values of the breakables, as their templates set them.
inline constexpr float kCratePieceDelay = 0.6f;   // longest random wait before a loose crate drops
inline constexpr float kCratePieceLifetime = 3;  // seconds a dropped crate stays
// The trap's barrels stand this far back along the street from its trigger,
// where the chasers run, well outside a blast's reach of the hostage.
inline constexpr float kTrapBarrelsBehind = 10;
inline constexpr const char* kDoorController = "Animators/CoverDoor";
inline constexpr const char* kDoorOpenSound = "DoorCrash";

void RegisterCoverPropTemplates();

}  // namespace CoverMode
