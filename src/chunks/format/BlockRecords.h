#pragma once
// The records of blocks 1 to 10 and 12, field by field in file order. Every
// record starts with the object id it configures.
#include <cstdint>
#include <vector>

#include "chunks/format/AnimationCurveData.h"
#include "chunks/format/BinaryReader.h"
#include "chunks/format/BinaryWriter.h"

namespace ChunkSaveSystem {

// A target or linked-enemy id that names no object of the chunk; capture
// writes it for references that leave the chunk.
inline constexpr uint16_t kNoObjectId = 65535;

// Block 1 (2 bytes).
class PatternControllerExtensionData {
 public:
  PatternControllerExtensionData() = default;
  explicit PatternControllerExtensionData(uint16_t id) : _id(id) {}
  [[nodiscard]] uint16_t Id() const noexcept { return _id; }
  void LoadData(BinaryReader& reader) { _id = reader.ReadUInt16(); }
  void SaveData(BinaryWriter& writer) const { writer.WriteUInt16(_id); }
  bool operator==(const PatternControllerExtensionData&) const = default;

 private:
  uint16_t _id = 0;
};

// Block 2 (10 bytes).
struct RoundPatternBoundsExtensionData {
  uint16_t Id = 0;
  float AdditionalDegree = 0;
  float StartDirection = 0;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const RoundPatternBoundsExtensionData&) const = default;
};

inline constexpr int32_t kEnergySphereTutorial = 4;  // configures the tutorial its template carries

// Block 3 (12 bytes). Refuses a Type that is no tutorial.
struct TutorialExtensionData {
  uint16_t Id = 0;
  float StartProgress = 0;
  uint16_t TargetObject = 0;
  int32_t Type = 0;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const TutorialExtensionData&) const = default;
};

// Block 4 (6 bytes).
struct DifficultyEnemyEnablerData {
  uint16_t Id = 0;
  bool EnableOnDefault = true, EnableOnEasy = true, EnableOnNormal = true, EnableOnHard = true;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const DifficultyEnemyEnablerData&) const = default;
};

// Block 5 phases (16 bytes each).
struct EnemyPhaseData {
  float AttentionPercent = 0, StartShootPercent = 0, EndShootPercent = 0, ShootDelta = 0;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const EnemyPhaseData&) const = default;
};

// Block 5 (31 bytes plus 16 per phase). Refuses poses outside their enums.
struct EnemyData {
  uint16_t Id = 0;
  float AttentionPercent = 0, ShootPercent = 0;
  int32_t IdleState = 1, AimShootState = 0, AfterShootState = 1;
  float StunTime = 0;
  bool KillByGravity = false;
  std::vector<EnemyPhaseData> Phases;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const EnemyData&) const = default;
};

// Block 6 (18 bytes plus the curve plus 2 per enemy).
struct PathSegmentData {
  uint16_t Id = 0;
  float SegmentStart = 0, SegmentEnd = 0, RestoreTime = 0;
  AnimationCurveData TimeCurve;
  std::vector<uint16_t> LinkedEnemies;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const PathSegmentData&) const = default;
};

// Block 7 (27 bytes). Refuses an effect that is no pool item kind.
struct ExplosiveData {
  uint16_t Id = 0;
  float Radius = 0, Force = 0, Delay = 0;
  int32_t Damage = 0;
  bool IsSequence = false;
  float AgentRadius = 0;
  int32_t EplosionPrefab = 0;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const ExplosiveData&) const = default;
};

// Block 8 (6 bytes).
struct RigidbodyData {
  uint16_t Id = 0;
  float Mass = 1;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const RigidbodyData&) const = default;
};

// Block 9 children (19 bytes each): position and scale in hundredths, angles
// in tenths of a degree.
struct ChildTransformData {
  bool _isActive = true;
  int16_t _positionX = 0, _positionY = 0, _positionZ = 0;
  int16_t _rotationX = 0, _rotationY = 0, _rotationZ = 0;
  int16_t _scaleX = 100, _scaleY = 100, _scaleZ = 100;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const ChildTransformData&) const = default;
};

// Block 9 (6 bytes plus 19 per child).
struct ChildTransformLinkData {
  uint16_t Id = 0;
  std::vector<ChildTransformData> ChildrenData;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const ChildTransformLinkData&) const = default;
};

// Block 10 (10 bytes plus the curve): end point in hundredths.
struct AirEnemyMovementData {
  uint16_t Id = 0;
  int16_t EndPointX = 0, EndPointY = 0, EndPointZ = 0;
  AnimationCurveData MovementCurve;
  bool Loop = false;
  bool StartOnAttention = false;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const AirEnemyMovementData&) const = default;
};

// Block 12 (2 bytes).
struct HiddenData {
  uint16_t Id = 0;
  void LoadData(BinaryReader& reader) { Id = reader.ReadUInt16(); }
  void SaveData(BinaryWriter& writer) const { writer.WriteUInt16(Id); }
  bool operator==(const HiddenData&) const = default;
};

// Smallest size of each record, for checking counts against the bytes left.
template <typename Record>
inline constexpr size_t kMinRecordBytes = 2;
template <>
inline constexpr size_t kMinRecordBytes<RoundPatternBoundsExtensionData> = 10;
template <>
inline constexpr size_t kMinRecordBytes<TutorialExtensionData> = 12;
template <>
inline constexpr size_t kMinRecordBytes<DifficultyEnemyEnablerData> = 6;
template <>
inline constexpr size_t kMinRecordBytes<EnemyData> = 31;
template <>
inline constexpr size_t kMinRecordBytes<PathSegmentData> = 18 + kEmptyCurveBytes;
template <>
inline constexpr size_t kMinRecordBytes<ExplosiveData> = 27;
template <>
inline constexpr size_t kMinRecordBytes<RigidbodyData> = 6;
template <>
inline constexpr size_t kMinRecordBytes<ChildTransformLinkData> = 6;
template <>
inline constexpr size_t kMinRecordBytes<AirEnemyMovementData> = 10 + kEmptyCurveBytes;

// An int32 count, then that many records; each record is named in errors.
template <typename Record>
void ReadRecords(BinaryReader& reader, std::vector<Record>& out) {
  const int32_t count = reader.ReadCount(kMinRecordBytes<Record>, "record");
  out.clear();
  out.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    reader.SetRecord(i);
    out[static_cast<size_t>(i)].LoadData(reader);
  }
  reader.SetRecord(-1);
}

template <typename Record>
void WriteRecords(BinaryWriter& writer, const std::vector<Record>& records) {
  writer.WriteCount(records.size(), "records");
  for (const auto& r : records) r.SaveData(writer);
}

}  // namespace ChunkSaveSystem
