#pragma once
// Blocks 4, 5, 6 and 10: enemy difficulty switches, behaviour settings and
// phases, slow-motion path segments and flights.
#include "chunks/blocks/RecordExtension.h"

namespace ChunkSaveSystem {

// Block 4: the DifficultyEnemyEnabler the template carries.
class DifficultyEnemyEnablerExtension final : public RecordExtension<DifficultyEnemyEnablerData> {
 public:
  void ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms transforms,
                          std::span<const ChunkTransformData>) override;
  void WriteToTransforms(ChunkTransforms transforms) override;
  [[nodiscard]] std::string Check(TemplateProbes& probes) const override;
};

// Block 5: the Enemy the template carries; phases are replaced, not merged.
class EnemyExtension final : public RecordExtension<EnemyData> {
 public:
  void ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms transforms,
                          std::span<const ChunkTransformData>) override;
  void WriteToTransforms(ChunkTransforms transforms) override;
  [[nodiscard]] std::string Check(TemplateProbes& probes) const override;
};

// Block 6: adds a PathSegment; a linked object without an Enemy (or the id
// 65535) leaves an empty link.
class PathSegmentExtension final : public RecordExtension<PathSegmentData> {
 public:
  void ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms transforms,
                          std::span<const ChunkTransformData>) override;
  void WriteToTransforms(ChunkTransforms transforms) override;
};

// Block 10: sets, or adds, an AirEnemyMovement.
class AirEnemyMovementExtension final : public RecordExtension<AirEnemyMovementData> {
 public:
  void ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms transforms,
                          std::span<const ChunkTransformData>) override;
  void WriteToTransforms(ChunkTransforms transforms) override;
};

}  // namespace ChunkSaveSystem
