#pragma once
// Block 11 with the cover components: builds a cover level's root, hostage,
// finish, navigation mesh, camera rail, spawners, checkpoints and obstacles
// from its one record, and captures that record from a built level.
//
// Check refuses every record the apply could not carry out whole, naming the
// item and where it starts, so that a level is built completely or not at all.
#include <memory>

#include "chunks/blocks/CoverModeExtensionBase.h"
#include "core/cover/CoverModeLinks.h"

namespace CoverMode {

class CoverModeExtension final : public ChunkSaveSystem::CoverModeExtensionBase {
 public:
  CoverModeExtension() = default;

  void ReadFromTransforms(const ChunkSaveSystem::ChunkPrefabConfig& config,
                          ChunkSaveSystem::ChunkTransforms transforms,
                          std::span<const ChunkSaveSystem::ChunkTransformData> transformsData) override;
  void WriteToTransforms(ChunkSaveSystem::ChunkTransforms transforms) override;
  [[nodiscard]] std::string Check(ChunkSaveSystem::TemplateProbes& probes) const override;

  // The shared links, taken when a record first needs them, so classic
  // chunks never load "Configs/CoverModeLinks".
  [[nodiscard]] Game::CoverModeLinks& Links() const;
  [[nodiscard]] const ChunkSaveSystem::CoverModeExtensionData& Data() const noexcept { return _data; }
  void SetData(ChunkSaveSystem::CoverModeExtensionData data) { _data = std::move(data); }

  // The links every extension shares: loaded once, not per chunk, since
  // loading decodes every navigation mesh. Null forgets them, so the next
  // extension loads the packed asset again; tools and tests set their own.
  static void SetSharedLinks(std::shared_ptr<Game::CoverModeLinks> links);
  [[nodiscard]] static std::shared_ptr<Game::CoverModeLinks> SharedLinks();

 private:
  mutable std::shared_ptr<Game::CoverModeLinks> _config;  // taken on first need
};

// Puts the cover extension into slot 11 of every chunk loader.
void RegisterCoverModeExtension();

}  // namespace CoverMode
