#pragma once
// Block 3's records. The tutorial components belong to cover mode, which
// registers the working extension into slot 3; without it this base reads
// and writes the block and refuses to build a chunk that has records in it.
#include "chunks/blocks/RecordExtension.h"

namespace ChunkSaveSystem {

class TutorialExtensionBase : public RecordExtension<TutorialExtensionData> {
 public:
  void ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms, std::span<const ChunkTransformData>) override {
    _datas.clear();
  }
  void WriteToTransforms(ChunkTransforms) override {}
  [[nodiscard]] std::string Check(TemplateProbes&) const override;
};

}  // namespace ChunkSaveSystem
