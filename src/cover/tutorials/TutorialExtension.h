#pragma once
// Block 3 with the tutorial components: adds a classic Tutorial, or sets the
// start of the EnergySphereTutorial the template carries.
#include "chunks/blocks/TutorialExtensionBase.h"

namespace CoverMode {

class TutorialExtension final : public ChunkSaveSystem::TutorialExtensionBase {
 public:
  void ReadFromTransforms(const ChunkSaveSystem::ChunkPrefabConfig&, ChunkSaveSystem::ChunkTransforms transforms,
                          std::span<const ChunkSaveSystem::ChunkTransformData>) override;
  void WriteToTransforms(ChunkSaveSystem::ChunkTransforms transforms) override;
  [[nodiscard]] std::string Check(ChunkSaveSystem::TemplateProbes& probes) const override;
};

// Puts the tutorial and cover-level extensions into their slots (3 and 11)
// of every chunk loader, registers the cover object templates and chunk
// source keys and hands the skins the plough ragdoll; called at start-up (and by tools and tests that load chunks
// with tutorials or cover levels).
void RegisterChunkExtensions();

}  // namespace CoverMode
