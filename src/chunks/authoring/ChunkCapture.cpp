/*
 * Rebuilds a ChunkFile from a live object tree: list positions become Ids, poses and parent links
 * are read from the transforms, and the extensions then gather the blocks from those finished
 * records.
 */
#include "chunks/authoring/ChunkCapture.h"

#include <fmt/format.h>

#include <unordered_map>

#include "chunks/blocks/ExtensionController.h"
#include "chunks/blocks/TransformPose.h"
#include "platform/engine/Transform.h"

namespace ChunkSaveSystem {

ChunkFile CaptureChunk(const ChunkPrefabConfig& config, ChunkTransforms transforms,
                       std::vector<ChunkTransformData> records) {
  if (records.size() != transforms.size())
    throw ChunkWriteError(fmt::format("{} records for {} objects", records.size(), transforms.size()));
  ChunkFile file;
  std::unordered_map<const Platform::Transform*, uint16_t> index;
  // Filled completely before the next loop, because a parent may stand later in the list than its
  // child. A parent outside the list gets no record.
  for (size_t i = 0; i < transforms.size(); ++i) index.emplace(transforms[i], static_cast<uint16_t>(i));
  for (size_t i = 0; i < transforms.size(); ++i) {
    records[i].Id = static_cast<uint16_t>(i);
    SetTransformData(*transforms[i], records[i]);
    if (auto it = index.find(transforms[i]->Parent()); it != index.end())
      file.parents.push_back({static_cast<uint16_t>(i), it->second});
  }
  file.objects = std::move(records);
  ExtensionController extensions;
  extensions.ReadFromTransforms(config, transforms, file.objects);
  extensions.Collect(file.blocks);
  return file;
}

}  // namespace ChunkSaveSystem
