#pragma once
// One extension block of a chunk file: its records and the four operations
// (capture from a built tree, apply to one, write, read), plus the check the
// loader runs on template probes before it builds anything.
#include <span>
#include <string>

#include "chunks/format/BinaryReader.h"
#include "chunks/format/BinaryWriter.h"
#include "chunks/format/ChunkFile.h"
#include "core/configs/ChunkPrefabConfig.h"

namespace Platform {
class Transform;
}

namespace ChunkSaveSystem {

class TemplateProbes;

using ChunkTransforms = std::span<Platform::Transform* const>;

class IChunkSaveExtension {
 public:
  virtual ~IChunkSaveExtension() = default;

  // Capture: builds this block's records from a built tree (authoring only).
  virtual void ReadFromTransforms(const ChunkPrefabConfig& config, ChunkTransforms transforms,
                                  std::span<const ChunkTransformData> transformsData) = 0;
  // Apply: the records' effect on the built tree; only called after Check passed.
  virtual void WriteToTransforms(ChunkTransforms transforms) = 0;
  virtual void SaveData(BinaryWriter& writer) const = 0;
  virtual void LoadData(BinaryReader& reader) = 0;

  // What applying would not find (a component a template must carry); empty
  // when every record can be applied.
  [[nodiscard]] virtual std::string Check(TemplateProbes& probes) const = 0;
  // Moves this block's records out of / copies them into a whole-file record set.
  virtual void Assign(ChunkBlocks& blocks) = 0;
  virtual void Collect(ChunkBlocks& blocks) const = 0;
};

}  // namespace ChunkSaveSystem
