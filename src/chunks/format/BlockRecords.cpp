/*
 * Moves block records between memory and file bytes, one field at a time. A LoadData and its
 * SaveData form a pair that must keep the same fields, order and widths, because the file carries
 * no field tags. Enum-like numbers are checked on both sides: on reading as they are met, on
 * writing before the record's first byte. Nested lists are a count followed by their items, and on
 * reading that count is tested against the bytes left before the vector grows.
 */
#include "chunks/format/BlockRecords.h"

#include <fmt/format.h>

#include "core/pool/PoolItemType.h"
#include "core/types/TutorialType.h"
#include "shooting/enemies/EnemyStates.h"

namespace ChunkSaveSystem {

namespace {

// Tests the two ends only, so it relies on the tutorial values running without gaps between them.
// A kind added outside these ends is refused by both load and save until the range is widened.
constexpr bool IsTutorialType(int32_t v) noexcept {
  return v >= static_cast<int32_t>(CoverMode::TutorialType::KillEnemy) &&
         v <= static_cast<int32_t>(CoverMode::TutorialType::CoverModeObstacle);
}

int32_t ReadEnum(BinaryReader& reader, bool (*valid)(int32_t), const char* what) {
  // Kept before reading so that the error points at the value itself; when the value is checked,
  // the reader already stands four bytes further on.
  const size_t at = reader.Position();
  const int32_t v = reader.ReadInt32();
  if (!valid(v)) reader.Fail(fmt::format("{} {} is not a known value", what, v), at);
  return v;
}

}  // namespace

void RoundPatternBoundsExtensionData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  AdditionalDegree = reader.ReadSingle();
  StartDirection = reader.ReadSingle();
}
void RoundPatternBoundsExtensionData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  writer.WriteSingle(AdditionalDegree);
  writer.WriteSingle(StartDirection);
}

void TutorialExtensionData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  StartProgress = reader.ReadSingle();
  TargetObject = reader.ReadUInt16();
  Type = ReadEnum(
      reader, [](int32_t v) { return IsTutorialType(v); }, "tutorial type");
}
void TutorialExtensionData::SaveData(BinaryWriter& writer) const {
  // Tested before the first write, so a refused record leaves no partial bytes in the writer.
  if (!IsTutorialType(Type)) throw ChunkWriteError(fmt::format("tutorial type {} is not a known value", Type));
  writer.WriteUInt16(Id);
  writer.WriteSingle(StartProgress);
  writer.WriteUInt16(TargetObject);
  writer.WriteInt32(Type);
}

void DifficultyEnemyEnablerData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  // Any non-zero byte reads as true and is written back as 1, so a flag stored as 2 loads but does
  // not come back byte for byte.
  EnableOnDefault = reader.ReadBool();
  EnableOnEasy = reader.ReadBool();
  EnableOnNormal = reader.ReadBool();
  EnableOnHard = reader.ReadBool();
}
void DifficultyEnemyEnablerData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  writer.WriteBool(EnableOnDefault);
  writer.WriteBool(EnableOnEasy);
  writer.WriteBool(EnableOnNormal);
  writer.WriteBool(EnableOnHard);
}

// A phase has no id of its own; it belongs to the enemy whose list holds it. Its four floats make
// up the 16 bytes that EnemyData passes to ReadCount.
void EnemyPhaseData::LoadData(BinaryReader& reader) {
  AttentionPercent = reader.ReadSingle();
  StartShootPercent = reader.ReadSingle();
  EndShootPercent = reader.ReadSingle();
  ShootDelta = reader.ReadSingle();
}
void EnemyPhaseData::SaveData(BinaryWriter& writer) const {
  writer.WriteSingle(AttentionPercent);
  writer.WriteSingle(StartShootPercent);
  writer.WriteSingle(EndShootPercent);
  writer.WriteSingle(ShootDelta);
}

void EnemyData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  AttentionPercent = reader.ReadSingle();
  ShootPercent = reader.ReadSingle();
  IdleState = ReadEnum(reader, Game::IsEnemyIdleState, "idle state");
  AimShootState = ReadEnum(reader, Game::IsEnemyAimShootState, "aim-shoot state");
  // This pose is drawn from the idle set, so it shares the idle test, here and in SaveData.
  AfterShootState = ReadEnum(reader, Game::IsEnemyIdleState, "after-shoot state");
  StunTime = reader.ReadSingle();
  KillByGravity = reader.ReadBool();
  // Phases are read by hand rather than through ReadRecords, which would replace the enemy's
  // record index in error texts and then reset it to -1. A count of 3 needs 48 bytes left, or
  // ReadCount refuses it.
  const int32_t count = reader.ReadCount(16, "phase");
  Phases.resize(static_cast<size_t>(count));
  for (auto& p : Phases) p.LoadData(reader);
}
void EnemyData::SaveData(BinaryWriter& writer) const {
  if (!Game::IsEnemyIdleState(IdleState) || !Game::IsEnemyAimShootState(AimShootState) ||
      !Game::IsEnemyIdleState(AfterShootState))
    throw ChunkWriteError(fmt::format("enemy {} has a pose that is not a known value", Id));
  writer.WriteUInt16(Id);
  writer.WriteSingle(AttentionPercent);
  writer.WriteSingle(ShootPercent);
  writer.WriteInt32(IdleState);
  writer.WriteInt32(AimShootState);
  writer.WriteInt32(AfterShootState);
  writer.WriteSingle(StunTime);
  writer.WriteBool(KillByGravity);
  // Gives the same layout that LoadData reads by hand: an int32 count, then the phases.
  WriteRecords(writer, Phases);
}

void PathSegmentData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  SegmentStart = reader.ReadSingle();
  SegmentEnd = reader.ReadSingle();
  RestoreTime = reader.ReadSingle();
  TimeCurve.LoadData(reader);
  // The curve before this count varies in length, so the list has no fixed offset within the
  // record.
  const int32_t count = reader.ReadCount(2, "linked enemy");
  LinkedEnemies.resize(static_cast<size_t>(count));
  // Ids are taken as they come; whether they name an object is checked once the whole file is
  // parsed.
  for (auto& e : LinkedEnemies) e = reader.ReadUInt16();
}
void PathSegmentData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  writer.WriteSingle(SegmentStart);
  writer.WriteSingle(SegmentEnd);
  writer.WriteSingle(RestoreTime);
  TimeCurve.SaveData(writer);
  writer.WriteCount(LinkedEnemies.size(), "linked enemies");
  for (uint16_t e : LinkedEnemies) writer.WriteUInt16(e);
}

void ExplosiveData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  Radius = reader.ReadSingle();
  Force = reader.ReadSingle();
  Delay = reader.ReadSingle();
  Damage = reader.ReadInt32();
  IsSequence = reader.ReadBool();
  AgentRadius = reader.ReadSingle();
  // The lambda captures nothing, so it converts to the plain function pointer ReadEnum takes.
  EplosionPrefab = ReadEnum(
      reader, [](int32_t v) { return Game::PoolItemTypeFromNumber(v).has_value(); }, "explosion effect");
}
void ExplosiveData::SaveData(BinaryWriter& writer) const {
  if (!Game::PoolItemTypeFromNumber(EplosionPrefab))
    throw ChunkWriteError(fmt::format("explosion effect {} is not a pool item kind", EplosionPrefab));
  writer.WriteUInt16(Id);
  writer.WriteSingle(Radius);
  writer.WriteSingle(Force);
  writer.WriteSingle(Delay);
  writer.WriteInt32(Damage);
  writer.WriteBool(IsSequence);
  writer.WriteSingle(AgentRadius);
  writer.WriteInt32(EplosionPrefab);
}

void RigidbodyData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  Mass = reader.ReadSingle();
}
void RigidbodyData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  writer.WriteSingle(Mass);
}

void ChildTransformData::LoadData(BinaryReader& reader) {
  _isActive = reader.ReadBool();
  // The order of this list is the file order and must match the one in SaveData. Values stay
  // scaled integers: 150 in _scaleX stands for 1.5, and 900 in _rotationX for 90 degrees.
  for (int16_t* v :
       {&_positionX, &_positionY, &_positionZ, &_rotationX, &_rotationY, &_rotationZ, &_scaleX, &_scaleY, &_scaleZ})
    *v = reader.ReadInt16();
}
void ChildTransformData::SaveData(BinaryWriter& writer) const {
  writer.WriteBool(_isActive);
  for (int16_t v : {_positionX, _positionY, _positionZ, _rotationX, _rotationY, _rotationZ, _scaleX, _scaleY, _scaleZ})
    writer.WriteInt16(v);
}

void ChildTransformLinkData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  // One flag byte and nine int16 values make 19 bytes, so a count of 2 needs 38 bytes left.
  const int32_t count = reader.ReadCount(19, "child");
  ChildrenData.resize(static_cast<size_t>(count));
  for (auto& c : ChildrenData) c.LoadData(reader);
}
void ChildTransformLinkData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  WriteRecords(writer, ChildrenData);
}

void AirEnemyMovementData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  EndPointX = reader.ReadInt16();
  EndPointY = reader.ReadInt16();
  EndPointZ = reader.ReadInt16();
  MovementCurve.LoadData(reader);
  Loop = reader.ReadBool();
  StartOnAttention = reader.ReadBool();
}
void AirEnemyMovementData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  writer.WriteInt16(EndPointX);
  writer.WriteInt16(EndPointY);
  writer.WriteInt16(EndPointZ);
  MovementCurve.SaveData(writer);
  writer.WriteBool(Loop);
  writer.WriteBool(StartOnAttention);
}

}  // namespace ChunkSaveSystem
