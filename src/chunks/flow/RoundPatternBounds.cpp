/*
 * Finds both directions by turns about one shared vertical axis, so the angles add up: a start
 * fraction of 0.25 with 30 additional degrees lies -90 and then -120 degrees from the root's
 * forward.
 */
#include "chunks/flow/RoundPatternBounds.h"

#include "platform/engine/Transform.h"

namespace ChunkSaveSystem {

Platform::Vector3 RoundPatternBounds::PatternStartDirection() const {
  return Platform::AngleAxis(-360.0f * patternStartDirection, Platform::Vec3::Up) * GetTransform().Forward();
}

Platform::Vector3 RoundPatternBounds::NonFirstPatterStart() const {
  return Platform::AngleAxis(-secondChunkAdditionalDegree, Platform::Vec3::Up) * PatternStartDirection();
}

}  // namespace ChunkSaveSystem
