/*
 * Carries three kinds of block record between live components and _datas. Reading stores a
 * matching object's index as its id, and writing uses that id as an index again, so both
 * directions need the same object order and ids within the list. Reading starts from an empty
 * list, so an extension can be reused.
 */
#include "chunks/blocks/ChunkRootExtensions.h"

#include "chunks/flow/PatternController.h"
#include "chunks/flow/RoundPatternBounds.h"
#include "platform/engine/GameObject.h"

namespace ChunkSaveSystem {

void PatternControllerExtension::ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms transforms,
                                                    std::span<const ChunkTransformData>) {
  _datas.clear();
  for (size_t i = 0; i < transforms.size(); ++i)
    if (transforms[i]->GetGameObject().GetComponent<PatternController>()) _datas.emplace_back(static_cast<uint16_t>(i));
}

// Adds without looking for an existing component, so it should run once per freshly built tree.
void PatternControllerExtension::WriteToTransforms(ChunkTransforms transforms) {
  for (const auto& d : _datas) transforms[d.Id()]->GetGameObject().AddComponent<PatternController>();
}

void RoundPatternBoundsExtension::ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms transforms,
                                                     std::span<const ChunkTransformData>) {
  _datas.clear();
  for (size_t i = 0; i < transforms.size(); ++i)
    if (auto* b = transforms[i]->GetGameObject().GetComponent<RoundPatternBounds>())
      _datas.push_back({static_cast<uint16_t>(i), b->secondChunkAdditionalDegree, b->patternStartDirection});
}

void RoundPatternBoundsExtension::WriteToTransforms(ChunkTransforms transforms) {
  for (const auto& d : _datas) {
    auto* b = transforms[d.Id]->GetGameObject().AddComponent<RoundPatternBounds>();
    b->secondChunkAdditionalDegree = d.AdditionalDegree;
    b->patternStartDirection = d.StartDirection;
  }
}

// Looks at the object's own flag, not at whether a parent is off. A hidden parent with two active
// children gives one record; recording the children too would keep them off once the parent is
// switched on.
void HiddenExtension::ReadFromTransforms(const ChunkPrefabConfig&, ChunkTransforms transforms,
                                         std::span<const ChunkTransformData>) {
  _datas.clear();
  for (size_t i = 0; i < transforms.size(); ++i)
    if (!transforms[i]->GetGameObject().ActiveSelf()) _datas.push_back({static_cast<uint16_t>(i)});
}

void HiddenExtension::WriteToTransforms(ChunkTransforms transforms) {
  for (const auto& d : _datas) transforms[d.Id]->GetGameObject().SetActive(false);
}

}  // namespace ChunkSaveSystem
