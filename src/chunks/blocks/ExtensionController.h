#pragma once
// The twelve extension blocks in their fixed order. Blocks whose components
// belong to a higher area (3: tutorials, 11: cover levels) are filled by that
// area at start-up through RegisterSlot; until then a base that reads and
// writes the block but refuses to apply records stands in the slot.
#include <array>
#include <memory>

#include "chunks/blocks/IChunkSaveExtension.h"

namespace ChunkSaveSystem {

class ExtensionController final {
 public:
  using Factory = std::unique_ptr<IChunkSaveExtension> (*)();
  // Only blocks 3 and 11 take registrations; null restores the base.
  static void RegisterSlot(int block, Factory factory);

  ExtensionController();

  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  void ReadFromTransforms(const ChunkPrefabConfig& config, ChunkTransforms transforms,
                          std::span<const ChunkTransformData> transformsData);
  void WriteToTransforms(ChunkTransforms transforms);
  // The first block's complaint, or empty.
  [[nodiscard]] std::string Check(TemplateProbes& probes) const;
  void Assign(ChunkBlocks& blocks);
  void Collect(ChunkBlocks& blocks) const;

  // Block 1..12.
  [[nodiscard]] IChunkSaveExtension& Extension(int block) { return *_extensions.at(static_cast<size_t>(block - 1)); }

 private:
  std::array<std::unique_ptr<IChunkSaveExtension>, kBlockCount> _extensions;
};

}  // namespace ChunkSaveSystem
