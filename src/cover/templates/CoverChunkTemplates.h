#pragma once
// The object templates cover levels are authored from: floors and ramps the
// navigation mesh is baked from, the running hostage, spawn points, the
// checkpoint, the camera rail, the annihilator and the cover props.
namespace CoverMode {

// Template paths, as the template table names them.
inline constexpr const char* kCoverTemplatePaths[] = {
    "Prefabs/Chunk/CoverFloor",
    "Prefabs/Chunk/CoverRamp",
    "Prefabs/Chunk/CoverHostage",
    "Prefabs/Chunk/CoverSpawnPoint",
    "Prefabs/Chunk/CoverArmoredSpawnPoint",
    "Prefabs/Chunk/CoverCheckpoint",
    "Prefabs/Chunk/CoverRail",
    "Prefabs/Chunk/CoverAnnihilator",
    "Prefabs/Chunk/CoverBarrel",
    "Prefabs/Chunk/CoverBeam",
    "Prefabs/Chunk/CoverContainer",
    "Prefabs/Chunk/CoverPane",
    "Prefabs/Chunk/CoverPlow",
    "Prefabs/Chunk/CoverBridge",
    "Prefabs/Chunk/CoverElevator",
};

void RegisterCoverChunkTemplates();

}  // namespace CoverMode
