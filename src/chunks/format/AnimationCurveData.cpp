/*
 * Moves animation curves between the bytes of a chunk file, plain records and the engine's curve
 * type. Loading fills the records, from which ToAnimationCurve builds the engine curve;
 * FromAnimationCurve and SaveData lead back. The stream carries no field names, so each LoadData
 * and its SaveData must keep the same order.
 */
#include "chunks/format/AnimationCurveData.h"

namespace ChunkSaveSystem {

// Seven fields of 4 bytes make up kKeyframeBytes; a field added here must also go into SaveData
// and that constant.
void KeyframeData::LoadData(BinaryReader& reader) {
  _inTangent = reader.ReadSingle();
  _inWeight = reader.ReadSingle();
  _outTangent = reader.ReadSingle();
  _outWeight = reader.ReadSingle();
  _weightMode = reader.ReadInt32();
  _time = reader.ReadSingle();
  _value = reader.ReadSingle();
}

void KeyframeData::SaveData(BinaryWriter& writer) const {
  writer.WriteSingle(_inTangent);
  writer.WriteSingle(_inWeight);
  writer.WriteSingle(_outTangent);
  writer.WriteSingle(_outWeight);
  writer.WriteInt32(_weightMode);
  writer.WriteSingle(_time);
  writer.WriteSingle(_value);
}

Platform::Keyframe KeyframeData::ToKeyframe() const {
  // The constructor wants time and value first, whereas the record starts with the tangents.
  // Weights and mode are set afterwards.
  Platform::Keyframe k(_time, _value, _inTangent, _outTangent);
  k.inWeight = _inWeight;
  k.outWeight = _outWeight;
  k.weightedMode = static_cast<Platform::WeightedMode>(_weightMode);
  return k;
}

KeyframeData KeyframeData::FromKeyframe(const Platform::Keyframe& key) {
  // Filled by position, so the order must follow the member declarations; two swapped floats would
  // still compile.
  return {key.inTangent, key.inWeight, key.outTangent, key.outWeight, static_cast<int32_t>(key.weightedMode),
          key.time,      key.value};
}

void AnimationCurveData::LoadData(BinaryReader& reader) {
  _postWrapMode = reader.ReadInt32();
  _preWrapMode = reader.ReadInt32();
  // The count is checked against the bytes left before the resize, so a damaged one throws instead
  // of claiming huge memory: with 56 bytes left, 3 keys fail because only 2 fit.
  const int32_t count = reader.ReadCount(kKeyframeBytes, "keyframe");
  _keyframes.resize(static_cast<size_t>(count));
  for (auto& k : _keyframes) k.LoadData(reader);
}

void AnimationCurveData::SaveData(BinaryWriter& writer) const {
  writer.WriteInt32(_postWrapMode);
  writer.WriteInt32(_preWrapMode);
  writer.WriteCount(_keyframes.size(), "keyframes");
  for (const auto& k : _keyframes) k.SaveData(writer);
}

Platform::AnimationCurve AnimationCurveData::ToAnimationCurve() const {
  std::vector<Platform::Keyframe> keys;
  keys.reserve(_keyframes.size());
  for (const auto& k : _keyframes) keys.push_back(k.ToKeyframe());
  Platform::AnimationCurve curve(std::move(keys));
  curve.preWrapMode = static_cast<Platform::WrapMode>(_preWrapMode);
  curve.postWrapMode = static_cast<Platform::WrapMode>(_postWrapMode);
  return curve;
}

AnimationCurveData AnimationCurveData::FromAnimationCurve(const Platform::AnimationCurve& curve) {
  AnimationCurveData d;
  d._postWrapMode = static_cast<int32_t>(curve.postWrapMode);
  d._preWrapMode = static_cast<int32_t>(curve.preWrapMode);
  for (const auto& k : curve.Keys()) d._keyframes.push_back(KeyframeData::FromKeyframe(k));
  return d;
}

}  // namespace ChunkSaveSystem
