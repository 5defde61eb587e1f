#pragma once
// The structural object templates of chunks ("Prefabs/Chunk/..."): the
// chunk root, floors, windows, doors, columns, roofs and stairs. Floors are
// hard ground tagged "Floor"; windows and doors link their moving parts
// for per-placement poses.
namespace ChunkSaveSystem {

inline constexpr float kFloorTileSize = 4.0f;  // metres across one floor tile

// Registers every template not registered yet; safe to call again.
void RegisterChunkTemplates();

}  // namespace ChunkSaveSystem
