/*
 * Holds a cover level in memory as a tree of plain structs, with CoverModeExtensionData at the top
 * owning its lists by value. Callers go through LoadCoverBlock and SaveCoverBlock, which deal with
 * the flag and let the record load or save itself and its items. The structs are coded field by
 * field, never copied as raw memory, so padding does not matter but the order of the reads and
 * writes does. The defaulted comparisons go through all members, nested lists included.
 */
#pragma once
// Block 11: a presence flag, then (flag 1) the whole-level record of a cover
// level. The block has no length, so reaching block 12 means parsing it; an
// empty record is 143 bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chunks/format/AnimationCurveData.h"
#include "chunks/format/BinaryReader.h"
#include "chunks/format/BinaryWriter.h"

namespace ChunkSaveSystem {

// Twelve bytes in the file. It serves for positions, sizes, directions and rotations alike, so a
// change to its encoding alters most of the records below.
struct Vec3Data {
  float x = 0, y = 0, z = 0;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  // Floats compare by value, so a vector holding NaN is unequal even to its own copy, and so is
  // each record that contains it.
  bool operator==(const Vec3Data&) const = default;
};

struct WaypointData {
  Vec3Data Position;
  float Roll = 0;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const WaypointData&) const = default;
};

// Has no load or save of its own; CoverModeExtensionData codes the curve and then the time itself.
struct CamrigPathItemData {
  AnimationCurveData Curve;
  float Time = 0;
  bool operator==(const CamrigPathItemData&) const = default;
};

struct SpawnTriggerData {
  uint16_t Id = 0;
  Vec3Data Size;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const SpawnTriggerData&) const = default;
};

// The values are stored in the file, so existing ones must keep their numbers.
// SpawnPointData::LoadData uses Armored as its upper limit.
enum class SpawnPointType : uint8_t { Default = 0, Armored = 1 };

// 27 bytes in the file. sizeof is larger because of alignment, so it cannot stand in for the item
// size that ReadList needs.
struct SpawnPointData {
  uint16_t Id = 0;
  uint16_t PrefabId = 0;
  uint16_t Count = 0;
  float Period = 0;
  uint16_t TriggerId = 0;
  float SpeedMin = 0, SpeedMax = 0;
  uint16_t SpawnEnemiesCount = 0;
  int32_t ArmoredHealth = 0;
  // Kept as the raw byte and not as SpawnPointType; loading refuses values above Armored, so a
  // loaded one converts to the enum without loss.
  uint8_t PointType = 0;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const SpawnPointData&) const = default;
};

struct KillingRigidbodyData {
  uint16_t Id = 0;
  float Impulse = 0;
  int32_t Damage = 0;
  Vec3Data StartVelocity;
  bool Annihilation = false;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const KillingRigidbodyData&) const = default;
};

struct KillingRigidbodyAnimatedData {
  uint16_t Id = 0;
  float Impulse = 0;
  int32_t Damage = 0;
  Vec3Data TargetPosition;
  Vec3Data TargetRotation;
  float Speed = 0, Acceleration = 0;
  bool Annihilation = false;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const KillingRigidbodyAnimatedData&) const = default;
};

struct CheckpointData {
  uint16_t Id = 0;
  uint16_t CheckpointNumber = 0;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const CheckpointData&) const = default;
};

// The only list item here of variable length: 10 bytes with both lists empty, plus 2 for each id.
struct ExplosionHandlerData {
  uint16_t Id = 0;
  std::vector<uint16_t> ExplosionTargetIds;
  std::vector<uint16_t> ActivateElementIds;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const ExplosionHandlerData&) const = default;
};

struct AnnihilatorData {
  uint16_t Id = 0;
  float Distance = 0;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const AnnihilatorData&) const = default;
};

struct SecondaryHostageData {
  uint16_t Id = 0;
  uint16_t PrefabId = 0;
  uint16_t TriggerId = 0;
  float InitialSpeed = 0;
  float DistanceToEqualSpeed = 0;
  // The largest 16-bit value marks "unset" here, whereas the other ids start at 0. Code that uses
  // this field as an index has to test for it first.
  uint16_t SpawnerId = 65535;  // unset
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const SecondaryHostageData&) const = default;
};

struct ObstacleLogicElevatorData {
  uint16_t Id = 0;
  float EnterTime = 0, ElevateTime = 0, ExitTime = 0;
  uint16_t HostagePoint = 0;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const ObstacleLogicElevatorData&) const = default;
};

struct BridgeImpulseData {
  uint16_t Id = 0;
  float Impulse = 0;
  Vec3Data Direction;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const BridgeImpulseData&) const = default;
};

struct GeneratedBuildingData {
  uint16_t Id = 0;
  Vec3Data ColliderSize;
  Vec3Data ColliderCenter;
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const GeneratedBuildingData&) const = default;
};

// Apart from IsCorrect, the members stand in file order. A new field needs a matching read and
// write at the same place, and if it has a fixed size or a count, kEmptyCoverRecordBytes grows
// with it.
struct CoverModeExtensionData {
  // Belongs to the block and not to the record: LoadData and SaveData here neither read nor write
  // it. Code that builds a record by hand must set it, or SaveCoverBlock writes only a 0.
  bool IsCorrect = false;  // the flag byte was 1
  uint16_t ControllerId = 0;
  Vec3Data CameraOffset;
  uint16_t CamerasPrefabId = 0;
  float CameraDeadZoneWidth = 0, CameraDeadZoneHeight = 0, CameraSoftZoneWidth = 0, CameraSoftZoneHeight = 0;
  uint16_t AgentId = 0;
  float AgentSpeed = 0;
  bool AgentEnabled = false;
  uint16_t FinishId = 0;
  Vec3Data FinishSize;
  uint16_t NavMeshId = 0;
  uint16_t NavMeshDataId = 0;
  uint16_t CameraRailId = 0;
  std::vector<WaypointData> Waypoints;
  std::vector<CamrigPathItemData> CamrigPath;  // curves and times, interleaved in the file
  std::vector<SpawnTriggerData> SpawnTriggers;
  std::vector<SpawnPointData> SpawnPoints;
  std::vector<uint16_t> SpawnPath;
  std::vector<Vec3Data> AgentWaypoints;
  std::vector<KillingRigidbodyData> KillingRigidbodies;
  std::vector<KillingRigidbodyAnimatedData> KillingAnimated;
  float LookAtSmoothing = 0, LookAtLeft = 0, LookAtRight = 0, LookAtUp = 0, LookAtDown = 0;
  float DistanceToDisableGlass = 0;
  std::vector<CheckpointData> Checkpoints;
  std::vector<ExplosionHandlerData> ExplosionHandlers;
  std::vector<AnnihilatorData> Annihilators;
  std::vector<SecondaryHostageData> SecondaryHostages;
  std::vector<ObstacleLogicElevatorData> Elevators;
  std::vector<BridgeImpulseData> BridgeImpulseDatas;
  std::vector<GeneratedBuildingData> GeneratedBuildingDatas;

  // The record without its flag byte.
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  // Every object id the record names, for range checks.
  [[nodiscard]] std::vector<uint16_t> ObjectIds() const;
  bool operator==(const CoverModeExtensionData&) const = default;
};

// The sum for a record whose lists are all empty: 59 bytes from ControllerId to CameraRailId, 24
// for the six look-at and glass floats, and fifteen list counts of 4 bytes, so 59 + 24 + 60 = 143.
// The flag byte is not included.
inline constexpr size_t kEmptyCoverRecordBytes = 143;

// The reader marks the level record as record 0 and each list item with this
// label ("spawn point 2"), so errors can name where an item starts.
[[nodiscard]] std::string CoverItemLabel(std::string_view list, size_t index);

// The whole block: flag 1 and the record when IsCorrect, else the byte 0.
void LoadCoverBlock(BinaryReader& reader, CoverModeExtensionData& data);
void SaveCoverBlock(BinaryWriter& writer, const CoverModeExtensionData& data);

}  // namespace ChunkSaveSystem
