/*
 * Drives the twelve extension blocks as one unit: the constructor builds one extension object per
 * block, and the remaining methods pass their arguments to those objects in block order. A chunk
 * is read through LoadData or filled through Assign; Check must then return empty before
 * WriteToTransforms runs. Capture goes the other way, from ReadFromTransforms to SaveData or
 * Collect. Two factory pointers shared by the whole program decide which class stands in blocks 3
 * and 11.
 */
#include "chunks/blocks/ExtensionController.h"

#include <fmt/format.h>

#include <cassert>

#include "chunks/blocks/ChunkRootExtensions.h"
#include "chunks/blocks/CoverModeExtensionBase.h"
#include "chunks/blocks/EnemyExtensions.h"
#include "chunks/blocks/PropExtensions.h"
#include "chunks/blocks/TutorialExtensionBase.h"

namespace ChunkSaveSystem {

namespace {

// Null means the base class is used; the constructor tests for this when it fills the slot.
ExtensionController::Factory g_tutorialFactory = nullptr;
ExtensionController::Factory g_coverFactory = nullptr;

}  // namespace

std::string TutorialExtensionBase::Check(TemplateProbes&) const {
  if (_datas.empty()) return {};
  return fmt::format("block 3 {}: {} tutorial records but no tutorial support is registered", BlockName(3),
                     _datas.size());
}

std::string CoverModeExtensionBase::Check(TemplateProbes&) const {
  if (!_data.IsCorrect) return {};
  return fmt::format("block 11 {}: the chunk holds a cover-mode level record, which cannot be built yet",
                     BlockName(11));
}

// Affects only controllers constructed afterwards, because the factory is called in the
// constructor and existing extension objects are not replaced.
void ExtensionController::RegisterSlot(int block, Factory factory) {
  assert(block == 3 || block == kCoverBlock);
  if (block == 3)
    g_tutorialFactory = factory;
  else if (block == kCoverBlock)
    g_coverFactory = factory;
}

// Index i holds block i + 1, so _extensions[4] is block 5. The stream is read and written in this
// order, so moving an entry changes the file layout.
ExtensionController::ExtensionController() {
  _extensions[0] = std::make_unique<PatternControllerExtension>();
  _extensions[1] = std::make_unique<RoundPatternBoundsExtension>();
  _extensions[2] = g_tutorialFactory ? g_tutorialFactory() : std::make_unique<TutorialExtensionBase>();
  _extensions[3] = std::make_unique<DifficultyEnemyEnablerExtension>();
  _extensions[4] = std::make_unique<EnemyExtension>();
  _extensions[5] = std::make_unique<PathSegmentExtension>();
  _extensions[6] = std::make_unique<ExplosiveExtension>();
  _extensions[7] = std::make_unique<RigidbodyExtension>();
  _extensions[8] = std::make_unique<ChildTransformLinkExtension>();
  _extensions[9] = std::make_unique<AirEnemyMovementExtension>();
  _extensions[10] = g_coverFactory ? g_coverFactory() : std::make_unique<CoverModeExtensionBase>();
  _extensions[11] = std::make_unique<HiddenExtension>();
}

void ExtensionController::LoadData(BinaryReader& reader) {
  for (size_t i = 0; i < _extensions.size(); ++i) {
    // TemplateProbes::Error builds the same "number name" label to find a block among the reader's
    // marks, so the two formats must stay equal.
    reader.SetBlock(fmt::format("{} {}", i + 1, BlockName(static_cast<int>(i + 1))));
    _extensions[i]->LoadData(reader);
  }
  reader.SetBlock("");
}

void ExtensionController::SaveData(BinaryWriter& writer) const {
  for (const auto& e : _extensions) e->SaveData(writer);
}

void ExtensionController::ReadFromTransforms(const ChunkPrefabConfig& config, ChunkTransforms transforms,
                                             std::span<const ChunkTransformData> transformsData) {
  for (auto& e : _extensions) e->ReadFromTransforms(config, transforms, transformsData);
}

void ExtensionController::WriteToTransforms(ChunkTransforms transforms) {
  for (auto& e : _extensions) e->WriteToTransforms(transforms);
}

std::string ExtensionController::Check(TemplateProbes& probes) const {
  // Blocks after the first failing one are not examined.
  for (const auto& e : _extensions)
    if (std::string error = e->Check(probes); !error.empty()) return error;
  return {};
}

void ExtensionController::Assign(ChunkBlocks& blocks) {
  for (auto& e : _extensions) e->Assign(blocks);
}

void ExtensionController::Collect(ChunkBlocks& blocks) const {
  for (const auto& e : _extensions) e->Collect(blocks);
}

}  // namespace ChunkSaveSystem
