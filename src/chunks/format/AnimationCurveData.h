/*
 * Plain value records that stand between chunk file bytes and the engine's curve, the curve record
 * handing each key's work to the key record.
 */
#pragma once
// A keyframed curve as chunk files store it: post wrap, pre wrap, then the
// keys (12 bytes plus 28 per key).
#include <cstdint>
#include <vector>

#include "chunks/format/BinaryReader.h"
#include "chunks/format/BinaryWriter.h"
#include "platform/animation/AnimationCurve.h"

namespace ChunkSaveSystem {

// FromKeyframe fills the members by position, so reordering them changes what it stores.
struct KeyframeData {
  float _inTangent = 0, _inWeight = 0, _outTangent = 0, _outWeight = 0;
  int32_t _weightMode = 0;
  float _time = 0, _value = 0;

  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  [[nodiscard]] Platform::Keyframe ToKeyframe() const;
  [[nodiscard]] static KeyframeData FromKeyframe(const Platform::Keyframe& key);
  // Floats compare by value: a NaN makes even identical records unequal.
  bool operator==(const KeyframeData&) const = default;
};

struct AnimationCurveData {
  int32_t _postWrapMode = 0;
  int32_t _preWrapMode = 0;
  std::vector<KeyframeData> _keyframes;

  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  [[nodiscard]] Platform::AnimationCurve ToAnimationCurve() const;
  [[nodiscard]] static AnimationCurveData FromAnimationCurve(const Platform::AnimationCurve& curve);
  bool operator==(const AnimationCurveData&) const = default;
};

// Seven 4-byte fields; also the minimum size per key that LoadData passes to ReadCount.
inline constexpr size_t kKeyframeBytes = 28;
// Two wrap modes and the key count, 4 bytes each.
inline constexpr size_t kEmptyCurveBytes = 12;

}  // namespace ChunkSaveSystem
