#pragma once
// One drawing group of the instanced-rendering service: every instance of one
// mesh, material and property block, one local-to-world matrix per object id.
// The matrices stay in one array from frame to frame (an id keeps its place
// until removed; removal moves the last one into the gap), so a frame in
// which nothing moved copies nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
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

  // The matrices cut into runs of at most the batch size. Valid until the
  // group next changes.
  [[nodiscard]] size_t BatchCount() const noexcept { return (_matrices.size() + _batchSize - 1) / _batchSize; }
  [[nodiscard]] std::span<const Platform::Matrix4> Batch(size_t index) const;

  [[nodiscard]] const InstanceGroupKey& Key() const noexcept { return _key; }
  // Compares with a key's parts in place, without building one.
  [[nodiscard]] bool Matches(const Platform::Mesh* mesh, const Platform::Material* material,
                             const std::optional<Platform::PropertyBlock>& props) const {
    return _key.mesh == mesh && _key.material == material && _key.props == props;
  }
  [[nodiscard]] const std::shared_ptr<Platform::Mesh>& Mesh() const noexcept { return _mesh; }
  [[nodiscard]] const std::shared_ptr<Platform::Material>& Material() const noexcept { return _material; }
  [[nodiscard]] const std::optional<Platform::PropertyBlock>& MaterialProps() const noexcept { return _materialProps; }
  [[nodiscard]] bool Contains(uint64_t id) const { return _index.contains(id); }
  [[nodiscard]] size_t Count() const noexcept { return _matrices.size(); }

 private:
  InstanceGroupKey _key;
  std::shared_ptr<Platform::Mesh> _mesh;
  std::shared_ptr<Platform::Material> _material;
  std::optional<Platform::PropertyBlock> _materialProps;
  size_t _batchSize;
  std::vector<Platform::Matrix4> _matrices;
  std::vector<uint64_t> _ids;  // the id at each place
  std::unordered_map<uint64_t, uint32_t> _index;
};

}  // namespace Game
