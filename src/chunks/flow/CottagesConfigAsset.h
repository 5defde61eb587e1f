#pragma once
// The cottages configuration as the cottage flow reads it: the chunk and
// camera offsets, 0 when the asset is missing (logged at load).
#include <memory>

#include "core/configs/TuningAssets.h"

namespace ChunkSaveSystem {

inline constexpr const char* kCottagesConfigPath = "Configs/CottagesConfig";

[[nodiscard]] std::shared_ptr<const Game::Configs::CottagesConfig> LoadCottagesConfig();
[[nodiscard]] Platform::Vector3 CottageChunkOffset(const Game::Configs::CottagesConfig* config);
[[nodiscard]] Platform::Vector3 CottageCameraOffset(const Game::Configs::CottagesConfig* config);

}  // namespace ChunkSaveSystem
