#include "core/rendering/InstanceRenderingItem.h"

#include <algorithm>

namespace Game {

InstanceRenderingItem::InstanceRenderingItem(InstanceGroupKey inKey, std::shared_ptr<Platform::Mesh> inMesh,
                                             std::shared_ptr<Platform::Material> inMaterial, int inBatchSize,
                                             std::optional<Platform::PropertyBlock> inMaterialProps)
    : _key(std::move(inKey)),
      _mesh(std::move(inMesh)),
      _material(std::move(inMaterial)),
      _materialProps(std::move(inMaterialProps)),
      // A batch always holds at least one instance, so the cutting below ends.
      _batchSize(static_cast<size_t>(std::max(inBatchSize, 1))) {}

void InstanceRenderingItem::Add(uint64_t inId, const Platform::Matrix4& inMatrix) { _items[inId] = inMatrix; }

void InstanceRenderingItem::Remove(uint64_t inId) { _items.erase(inId); }

void InstanceRenderingItem::Update(uint64_t inId, const Platform::Matrix4& inMatrix) {
  if (auto it = _items.find(inId); it != _items.end()) it->second = inMatrix;
}

const std::vector<std::vector<Platform::Matrix4>>& InstanceRenderingItem::GetBatches() {
  const size_t n = _items.size();
  const size_t batchCount = n / _batchSize + (n % _batchSize > 0 ? 1 : 0);
  // Keep the arrays' storage from frame to frame; only their contents change.
  _batches.resize(batchCount);
  auto it = _items.begin();
  for (size_t i = 0; i < batchCount; ++i) {
    std::vector<Platform::Matrix4>& batch = _batches[i];
    batch.clear();
    for (size_t k = 0; k < _batchSize && it != _items.end(); ++k, ++it) batch.push_back(it->second);
  }
  return _batches;
}

}  // namespace Game
