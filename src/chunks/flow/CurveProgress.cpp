/*
 * Turns the camera rig's heading or world x into progress through the current chunk. Storing a
 * chunk makes the layout look up its bounds component once, and Update then samples the rig
 * against those bounds while the chunk is active and no transition runs. Chunk and bounds are held
 * through handles and resolved at each use, so a destroyed one reads as null and the measurement
 * falls back to 0.
 */
#include "chunks/flow/CurveProgress.h"

#include <algorithm>
#include <cmath>

#include "chunks/flow/PatternController.h"
#include "chunks/flow/RoundPatternBounds.h"
#include "chunks/flow/StraightPatternBounds.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinks.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace Game {

ChunkSaveSystem::PatternController* CurveProgress::CurrentPattern() const noexcept { return _currentPattern.GetAlive(); }

void CurveProgress::SetCurrentPattern(ChunkSaveSystem::PatternController* pattern) {
  // The handle must be stored first, because RecalculateBounds reads the chunk back through
  // CurrentPattern.
  _currentPattern = pattern;
  RecalculateBounds();
}

IPatternChunk* CurveProgress::CurrentChunk() const noexcept { return CurrentPattern(); }

void CurveProgress::SetInTransition(bool inTransition) noexcept {
  _inTransition = inTransition;
  _patternPercent = 0;
}

void CurveProgress::Update() {
  const ChunkSaveSystem::PatternController* pattern = CurrentPattern();
  if (!pattern || pattern->isInactivePattern || _inTransition) return;
  _patternPercent = GetPatternPercent();
}

Platform::Transform* CurveProgress::Rig() {
  Platform::Transform* holder = DataStorage::Data::SceneLinks().MainCameraHolder;
  return holder ? holder->Parent() : nullptr;
}

void AroundTowerCurveProgress::RecalculateBounds() {
  auto* pattern = CurrentPattern();
  _bounds = pattern ? pattern->GetGameObject().GetComponent<ChunkSaveSystem::RoundPatternBounds>() : nullptr;
  if (pattern && !_bounds)
    Platform::Log::Error("CurveProgress: chunk '{}' has no round bounds; its progress reads 0", pattern->GetName());
}

float AroundTowerCurveProgress::GetPatternPercent() {
  const auto* bounds = _bounds.GetAlive();
  const Platform::Transform* rig = Rig();
  if (!bounds || !rig) return 0;
  const Platform::Vector3 f = glm::normalize(rig->Forward());
  const Platform::Vector3 s = glm::normalize(bounds->PatternStartDirection());
  const Platform::Vector3 u{-f.x, 0, -f.z};
  const Platform::Vector3 v{s.x, 0, s.z};
  const float lengths = glm::length(u) * glm::length(v);
  // A direction pointing straight up or down has no horizontal part, and dividing by its length
  // would give no usable angle.
  if (lengths <= 0) return 0;
  // Rounding can push the quotient slightly past 1, where acos returns NaN.
  const float cosine = std::clamp(glm::dot(u, v) / lengths, -1.0f, 1.0f);
  // acos gives 0 to 180 only, so the sign of the cross product's y picks the half turn: with start
  // (0, 0, -1), a forward of (-1, 0, 0) reads 90 degrees or 0.25, and (1, 0, 0) reads 270 or 0.75.
  float theta = glm::degrees(std::acos(cosine));
  // Rounding must not make a rig standing on the start direction read a full turn.
  if (u.z * v.x - u.x * v.z < 0 && theta > kStartTolerance) theta = 360.0f - theta;
  return theta * kAngleToPercent;
}

void BetweenBuildingsCurveProgress::RecalculateBounds() {
  auto* pattern = CurrentPattern();
  _bounds = pattern ? pattern->GetGameObject().GetComponent<ChunkSaveSystem::StraightPatternBounds>() : nullptr;
  if (pattern && !_bounds)
    Platform::Log::Error("CurveProgress: chunk '{}' has no straight bounds; its progress reads 0", pattern->GetName());
}

float BetweenBuildingsCurveProgress::GetPatternPercent() {
  const auto* bounds = _bounds.GetAlive();
  const Platform::Transform* rig = Rig();
  if (!bounds || !rig) return 0;
  const float x = rig->Position().x;
  const float start = bounds->PatternStart();
  const float span = bounds->PatternMaxBound() - start;
  // A chunk that ends where it starts is done as soon as the rig is there.
  if (span == 0) return x >= start ? 1.0f : 0.0f;
  // With start 10 and end 50, x 20 gives 0.25 and x 60 stays at 1. A street running towards
  // negative x works too, since both differences change sign.
  return std::clamp((x - start) / span, 0.0f, 1.0f);
}

}  // namespace Game
