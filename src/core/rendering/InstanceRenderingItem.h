#pragma once
// One drawing group of the instanced-rendering service: every instance of one
// mesh, material and property block, one local-to-world matrix per object id.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/rendering/InstanceRenderData.h"

namespace Game {

class InstanceRenderingItem final {
 public:
  InstanceRenderingItem(InstanceGroupKey inKey, std::shared_ptr<Platform::Mesh> inMesh,
                        std::shared_ptr<Platform::Material> inMaterial, int inBatchSize,
                        std::optional<Platform::PropertyBlock> inMaterialProps);

  // Sets the matrix of `inId`, adding or replacing it.
  void Add(uint64_t inId, const Platform::Matrix4& inMatrix);
  void Remove(uint64_t inId);
  // Replaces the matrix only when `inId` is already in the group.
  void Update(uint64_t inId, const Platform::Matrix4& inMatrix);

  // The matrices cut into arrays of at most the batch size, in id order;
  // rebuilt at each call. Valid until the next call.
  const std::vector<std::vector<Platform::Matrix4>>& GetBatches();

  [[nodiscard]] const InstanceGroupKey& Key() const noexcept { return _key; }
  [[nodiscard]] const std::shared_ptr<Platform::Mesh>& Mesh() const noexcept { return _mesh; }
  [[nodiscard]] const std::shared_ptr<Platform::Material>& Material() const noexcept { return _material; }
  [[nodiscard]] const std::optional<Platform::PropertyBlock>& MaterialProps() const noexcept { return _materialProps; }
  [[nodiscard]] bool Contains(uint64_t id) const { return _items.contains(id); }
  [[nodiscard]] size_t Count() const noexcept { return _items.size(); }

 private:
  InstanceGroupKey _key;
  std::shared_ptr<Platform::Mesh> _mesh;
  std::shared_ptr<Platform::Material> _material;
  std::optional<Platform::PropertyBlock> _materialProps;
  size_t _batchSize;
  std::vector<std::vector<Platform::Matrix4>> _batches;
  std::map<uint64_t, Platform::Matrix4> _items;
};

}  // namespace Game
