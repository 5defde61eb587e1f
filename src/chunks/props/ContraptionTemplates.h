#pragma once
// Props whose parts are wired to each other in their templates: a hanging
// sign shot down by its chain, a gas cylinder a blast sets hissing, a shop
// awning that tears under what falls on it, decor of one world only, and the
// start marker that leaves as the round begins.
namespace ChunkSaveSystem {

// Template paths, as the template table names them.
inline constexpr const char* kContraptionTemplatePaths[] = {
    "Prefabs/Chunk/Sign",      "Prefabs/Chunk/GasCylinder", "Prefabs/Chunk/Awning",      "Prefabs/Chunk/PalmPlanter",
    "Prefabs/Chunk/SnowDrift", "Prefabs/Chunk/FlowerBox",   "Prefabs/Chunk/StartMarker",
};

void RegisterContraptionTemplates();

}  // namespace ChunkSaveSystem
