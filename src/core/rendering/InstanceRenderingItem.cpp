/*
 * Keeps a group's matrices and ids in two dense arrays that share places, with a map from id to
 * place. Add and Remove must change all three together, so that Batch can hand out plain slices of
 * the matrix array.
 */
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

void InstanceRenderingItem::Add(uint64_t inId, const Platform::Matrix4& inMatrix) {
  // The size before the push is the new id's place. A repeated id only overwrites its matrix, so
  // it is never drawn twice.
  auto [it, added] = _index.try_emplace(inId, static_cast<uint32_t>(_matrices.size()));
  if (!added) {
    _matrices[it->second] = inMatrix;
    return;
  }
  _matrices.push_back(inMatrix);
  _ids.push_back(inId);
}

void InstanceRenderingItem::Remove(uint64_t inId) {
  auto it = _index.find(inId);
  if (it == _index.end()) return;
  const uint32_t place = it->second;
  _index.erase(it);
  const auto last = static_cast<uint32_t>(_matrices.size() - 1);
  // Removing place 1 of 4 moves place 3 into it and points the moved id at 1. The last place needs
  // no move.
  if (place != last) {
    _matrices[place] = _matrices[last];
    _ids[place] = _ids[last];
    _index[_ids[place]] = place;
  }
  _matrices.pop_back();
  _ids.pop_back();
}

void InstanceRenderingItem::Update(uint64_t inId, const Platform::Matrix4& inMatrix) {
  if (auto it = _index.find(inId); it != _index.end()) _matrices[it->second] = inMatrix;
}

std::span<const Platform::Matrix4> InstanceRenderingItem::Batch(size_t index) const {
  const size_t begin = index * _batchSize;
  // With 10 matrices and a batch size of 4, batch 2 starts at 8 and holds 2, and batch 3 is empty.
  if (begin >= _matrices.size()) return {};
  return {_matrices.data() + begin, std::min(_batchSize, _matrices.size() - begin)};
}

}  // namespace Game
