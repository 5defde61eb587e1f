#pragma once
// Blocks 7, 8 and 9: explosive settings, rigid-body masses and the poses of
// linked children. Blocks 8 and 9 store only what differs from the template.
#include "chunks/blocks/RecordExtension.h"

namespace ChunkSaveSystem {

// Block 7: the Explosive the template carries.
class ExplosiveExtension final : public RecordExtension<ExplosiveData> {
 public:
  void ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms transforms,
                          std::span<const ChunkTransformData>) override;
  void WriteToTransforms(ChunkTransforms transforms) override;
  [[nodiscard]] std::string Check(TemplateProbes& probes) const override;
};

// Block 8: the mass of the rigid body the template carries.
class RigidbodyExtension final : public RecordExtension<RigidbodyData> {
 public:
  void ReadFromTransforms(const ChunkPrefabConfig& config, ChunkTransforms transforms,
                          std::span<const ChunkTransformData> transformsData) override;
  void WriteToTransforms(ChunkTransforms transforms) override;
  [[nodiscard]] std::string Check(TemplateProbes& probes) const override;
};

// Block 9: activity and local pose of the template's linked descendants; a
// record needs an entry for every link (extra entries are ignored).
class ChildTransformLinkExtension final : public RecordExtension<ChildTransformLinkData> {
 public:
  void ReadFromTransforms(const ChunkPrefabConfig& config, ChunkTransforms transforms,
                          std::span<const ChunkTransformData> transformsData) override;
  void WriteToTransforms(ChunkTransforms transforms) override;
  [[nodiscard]] std::string Check(TemplateProbes& probes) const override;
};

// Masses closer than a millionth of the larger one count as equal.
[[nodiscard]] bool MassesApproximatelyEqual(float a, float b) noexcept;

}  // namespace ChunkSaveSystem
