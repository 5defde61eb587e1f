#pragma once
// Builds a chunk file's object tree under a parent. Everything the file says
// is checked first (format, ids, parent chains, what blocks configure on
// each template), so a chunk is built whole or not at all.
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Platform {
class GameObject;
class Transform;
struct BytesAsset;
}  // namespace Platform

namespace ChunkSaveSystem {

struct ChunkBuildResult {
  Platform::GameObject* root = nullptr;  // object 0
  std::string error;                     // offset, block and record of the fault
  [[nodiscard]] bool Ok() const noexcept { return root != nullptr; }
};

class ChunkEditor final : public Platform::Component {
 public:
  // Instances wake as they are made; block values are set after their Awake,
  // so components read block-set fields in Start. Objects without a parent
  // record stay directly under `root`.
  [[nodiscard]] static ChunkBuildResult InstantiateChunk(const Platform::BytesAsset& asset, Platform::Transform* root);
  // `objects`, when given, receives the built objects in id order.
  [[nodiscard]] static ChunkBuildResult InstantiateChunk(std::span<const uint8_t> bytes, Platform::Transform* root,
                                                         std::vector<Platform::Transform*>* objects = nullptr);
};

}  // namespace ChunkSaveSystem
