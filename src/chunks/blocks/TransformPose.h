#pragma once
// Object and child poses between records and transforms. Loader and capture
// share one Euler convention (the platform's), so a captured rotation reads
// back as the same rotation, not necessarily the same three numbers.
#include "chunks/format/BlockRecords.h"
#include "chunks/format/ChunkTransformData.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace ChunkSaveSystem {

// Local position and scale as stored, rotation from tenths of a degree.
void GetTransformData(const ChunkTransformData& data, Platform::Transform& transform);
// The capture twin: pose as it is, Euler read-out × 10 rounded.
void SetTransformData(const Platform::Transform& transform, ChunkTransformData& data);

// Block 9 child entries: active flag and local pose in hundredths and tenths.
void ApplyChildTransform(const ChildTransformData& data, Platform::GameObject& child);
// Throws ChunkWriteError when a value does not fit its 16-bit field.
[[nodiscard]] ChildTransformData CaptureChildTransform(const Platform::GameObject& child);

}  // namespace ChunkSaveSystem
