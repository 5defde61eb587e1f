#pragma once
// The interactive props chunks place: glass pane, wall, crate stack, hanging
// decor, lamp, beam, vase, sofa, crate, table and chandelier.
namespace ChunkSaveSystem {

// Template paths, as the template table names them.
inline constexpr const char* kPropTemplatePaths[] = {
    "Prefabs/Chunk/Glass",        "Prefabs/Chunk/Wall", "Prefabs/Chunk/CrateStack", "Prefabs/Chunk/HangingDecor",
    "Prefabs/Chunk/Lamp",         "Prefabs/Chunk/Beam", "Prefabs/Chunk/Vase",       "Prefabs/Chunk/Sofa",
    "Prefabs/Chunk/Crate",        "Prefabs/Chunk/Table", "Prefabs/Chunk/Chandelier",
};

void RegisterPropTemplates();

}  // namespace ChunkSaveSystem
