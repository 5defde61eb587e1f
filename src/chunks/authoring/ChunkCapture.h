#pragma once
// Authoring side of chunk files: a built object tree back to records.
#include <span>
#include <vector>

#include "chunks/blocks/IChunkSaveExtension.h"
#include "chunks/format/ChunkFile.h"
#include "core/configs/ChunkPrefabConfig.h"

namespace ChunkSaveSystem {

// `records` carry each object's Name and PrefabId (what the tree was made
// from); the capture fills Ids and poses, writes a parent record for every
// object whose parent is another object of the list (in object order), and
// runs every block's capture step. Throws ChunkWriteError on a value that
// does not fit its field.
[[nodiscard]] ChunkFile CaptureChunk(const ChunkPrefabConfig& config, ChunkTransforms transforms,
                                     std::vector<ChunkTransformData> records);

}  // namespace ChunkSaveSystem
