/*
 * Works out the camera rig's target position and turn for a chunk, in three layouts. The base
 * class's GoToChunk calls these getters once per transit and feeds the results to its move and
 * turn tweens. Heights come from the chunk's root, turns from its round bounds, and the street
 * layout's x from its straight bounds. A null chunk yields a fallback value instead of a crash, so
 * a transit can still be built.
 */
#include "chunks/flow/ModePatternsUpdateLogics.h"

#include "chunks/flow/CottagesConfigAsset.h"
#include "chunks/flow/PatternController.h"
#include "chunks/flow/StraightPatternBounds.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace ChunkSaveSystem {

namespace {

Platform::Transform* RootOf(PatternController* p) { return p ? &p->GetTransform() : nullptr; }

float ChunkY(PatternController* p) {
  const Platform::Transform* root = RootOf(p);
  return root ? root->Position().y : PatternsUpdateLogic::kMissingChunkY;
}

}  // namespace

float AroundTowerPatternUpdateLogic::GetCameraAngle(PatternController* p) const {
  // RoundChunkAngle gives the raw turn, which the wrap shortens by one full turn if it reaches 360
  // either way.
  return WrapTowerAngle(RoundChunkAngle(p));
}

float AroundTowerPatternUpdateLogic::GetCameraY(PatternController* p) const { return ChunkY(p); }

float BetweenBuildingsPatternsUpdateLogic::GetCameraX(PatternController* p) const {
  const StraightPatternBounds* bounds = p ? p->GetGameObject().GetComponent<StraightPatternBounds>() : nullptr;
  if (!bounds) {
    Platform::Log::Error("PatternsUpdateLogic: chunk '{}' has no straight bounds; the rig goes to x 0",
                         p ? p->GetName() : std::string("(gone)"));
    return 0;
  }
  return bounds->PatternStart();
}

float BetweenBuildingsPatternsUpdateLogic::GetCameraY(PatternController* p) const { return ChunkY(p); }

CottagesPatternsUpdateLogic::CottagesPatternsUpdateLogic(PatternEnemies enemies,
                                                         const std::vector<PatternController*>& patterns,
                                                         Platform::Transform& cameraParent)
    : PatternsUpdateLogic(std::move(enemies), patterns, cameraParent), _config(LoadCottagesConfig()) {}

float CottagesPatternsUpdateLogic::GetCameraAngle(PatternController* p) const {
  // Unlike the tower's wrap, this one ends between -360 and 0, so a raw 30 becomes -330.
  return WrapCottagesAngle(RoundChunkAngle(p));
}

// The offset is given along the chunk's own right and forward axes and is subtracted, so it
// follows the chunk's rotation. An unturned chunk at x 10 with offset (3, 0, 5) gives 7; one whose
// forward is world +x gives 5.
float CottagesPatternsUpdateLogic::GetCameraX(PatternController* p) const {
  const Platform::Transform* root = RootOf(p);
  if (!root) return 0;
  const Platform::Vector3 c = CottageChunkOffset(_config.get());
  return root->Position().x - root->Right().x * c.x - root->Forward().x * c.z;
}

float CottagesPatternsUpdateLogic::GetCameraY(PatternController* p) const {
  const Platform::Transform* root = RootOf(p);
  if (!root) return kMissingChunkY;
  // Height uses the camera offset, not the chunk offset that x and z share.
  return root->Position().y + CottageCameraOffset(_config.get()).y;
}

float CottagesPatternsUpdateLogic::GetCameraZ(PatternController* p) const {
  const Platform::Transform* root = RootOf(p);
  if (!root) return 0;
  const Platform::Vector3 c = CottageChunkOffset(_config.get());
  // Must use the same offset and axes as GetCameraX, or the rig would miss the cottage once the
  // chunk is turned.
  return root->Position().z - root->Right().z * c.x - root->Forward().z * c.z;
}

}  // namespace ChunkSaveSystem
