#pragma once
// Blocks 1, 2 and 12: the chunk controller, the round bounds, hidden objects.
#include "chunks/blocks/RecordExtension.h"

namespace ChunkSaveSystem {

// Block 1: adds a PatternController.
class PatternControllerExtension final : public RecordExtension<PatternControllerExtensionData> {
 public:
  void ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms transforms,
                          std::span<const ChunkTransformData>) override;
  void WriteToTransforms(ChunkTransforms transforms) override;
};

// Block 2: adds a RoundPatternBounds with its two angles.
class RoundPatternBoundsExtension final : public RecordExtension<RoundPatternBoundsExtensionData> {
 public:
  void ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms transforms,
                          std::span<const ChunkTransformData>) override;
  void WriteToTransforms(ChunkTransforms transforms) override;
};

// Block 12: switches objects off, after every other block configured them.
class HiddenExtension final : public RecordExtension<HiddenData> {
 public:
  void ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms transforms,
                          std::span<const ChunkTransformData>) override;
  void WriteToTransforms(ChunkTransforms transforms) override;
};

}  // namespace ChunkSaveSystem
