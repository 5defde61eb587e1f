#pragma once
// Block 11: the presence flag and the whole-level record of a cover level.
// Cover mode registers its extension into slot 11; a chunk whose flag is 1
// is refused before anything is built until cover levels can be applied.
#include "chunks/blocks/IChunkSaveExtension.h"
#include "chunks/format/CoverModeRecords.h"

namespace ChunkSaveSystem {

class CoverModeExtensionBase : public IChunkSaveExtension {
 public:
  void ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms, std::span<const ChunkTransformData>) override {
    _data = CoverModeExtensionData{};
  }
  void WriteToTransforms(ChunkTransforms) override {}
  void SaveData(BinaryWriter& writer) const override { SaveCoverBlock(writer, _data); }
  void LoadData(BinaryReader& reader) override { LoadCoverBlock(reader, _data); }
  [[nodiscard]] std::string Check(TemplateProbes&) const override;
  void Assign(ChunkBlocks& blocks) override { _data = std::move(blocks.cover); }
  void Collect(ChunkBlocks& blocks) const override { blocks.cover = _data; }

  [[nodiscard]] const CoverModeExtensionData& Data() const noexcept { return _data; }

 protected:
  CoverModeExtensionData _data;
};

}  // namespace ChunkSaveSystem
