/*
 * Loads the cottage settings and turns a missing configuration into zero offsets, so callers need
 * no null test.
 */
#include "chunks/flow/CottagesConfigAsset.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace ChunkSaveSystem {

// Returns null both when no engine exists and when loading fails, logging an error in either case.
std::shared_ptr<const Game::Configs::CottagesConfig> LoadCottagesConfig() {
  std::shared_ptr<const Game::Configs::CottagesConfig> config;
  if (Platform::Engine::Exists())
    config = Platform::Engine::Current().GetResources().Load<Game::Configs::CottagesConfig>(kCottagesConfigPath);
  if (!config) Platform::Log::Error("'{}' did not load; cottage offsets are 0", kCottagesConfigPath);
  return config;
}

// The pointer is only borrowed for the call; the caller keeps ownership.
Platform::Vector3 CottageChunkOffset(const Game::Configs::CottagesConfig* config) {
  return config ? config->ChunkOffset() : Platform::Vector3{0, 0, 0};
}

Platform::Vector3 CottageCameraOffset(const Game::Configs::CottagesConfig* config) {
  return config ? config->CameraOffset() : Platform::Vector3{0, 0, 0};
}

}  // namespace ChunkSaveSystem
