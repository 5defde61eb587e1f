/*
 * Turns the cover level block into a CoverModeExtensionData and back. LoadCoverBlock reads the
 * flag byte and hands over to the record's LoadData, which walks the fields in file order and
 * passes each list to ReadList or ReadIds; saving mirrors this path. Fields carry no tags or
 * lengths, so one field read too many or too few shifts everything after it. Each LoadData and
 * SaveData pair must therefore change together, along with the item size given to ReadList.
 */
#include "chunks/format/CoverModeRecords.h"

#include <string>

namespace ChunkSaveSystem {

namespace {

// Reads a count and then that many items, replacing what the vector held; a count of 0 leaves it
// empty. itemBytes is the smallest encoded size of one item, so an item with lists of its own is
// counted with those lists empty: an explosion handler is 2 for its id plus two 4-byte counts, 10
// in all.
template <typename Item>
void ReadList(BinaryReader& reader, std::vector<Item>& out, size_t itemBytes, const char* what) {
  const int32_t count = reader.ReadCount(itemBytes, what);
  out.resize(static_cast<size_t>(count));
  for (size_t i = 0; i < out.size(); ++i) {
    // Marked before the item is read, so an error inside LoadData can be tied to this item and not
    // to the previous one.
    reader.MarkItem(CoverItemLabel(what, i));
    out[i].LoadData(reader);
  }
}

// Counterpart of ReadList: the count goes first, because the reader sizes its vector from it
// before it reads an item. The name passed here is the plural, while ReadList takes the singular
// to build item labels.
template <typename Item>
void WriteList(BinaryWriter& writer, const std::vector<Item>& items, const char* what) {
  writer.WriteCount(items.size(), what);
  for (const auto& item : items) item.SaveData(writer);
}

// Bare ids take 2 bytes each and get no item label, so an error in such a list is reported under
// the last label set before it.
void ReadIds(BinaryReader& reader, std::vector<uint16_t>& out, const char* what) {
  const int32_t count = reader.ReadCount(2, what);
  out.resize(static_cast<size_t>(count));
  for (auto& id : out) id = reader.ReadUInt16();
}

void WriteIds(BinaryWriter& writer, const std::vector<uint16_t>& ids, const char* what) {
  writer.WriteCount(ids.size(), what);
  for (uint16_t id : ids) writer.WriteUInt16(id);
}

}  // namespace

// The index counts from 0, so "spawn point 2" is the third spawn point in the file.
std::string CoverItemLabel(std::string_view list, size_t index) {
  return std::string(list) + " " + std::to_string(index);
}

void Vec3Data::LoadData(BinaryReader& reader) {
  x = reader.ReadSingle();
  y = reader.ReadSingle();
  z = reader.ReadSingle();
}
void Vec3Data::SaveData(BinaryWriter& writer) const {
  writer.WriteSingle(x);
  writer.WriteSingle(y);
  writer.WriteSingle(z);
}

void WaypointData::LoadData(BinaryReader& reader) {
  Position.LoadData(reader);
  Roll = reader.ReadSingle();
}
void WaypointData::SaveData(BinaryWriter& writer) const {
  Position.SaveData(writer);
  writer.WriteSingle(Roll);
}

// 14 bytes: the id and three floats. The same number is passed to ReadList for the spawn triggers.
void SpawnTriggerData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  Size.LoadData(reader);
}
void SpawnTriggerData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  Size.SaveData(writer);
}

void SpawnPointData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  PrefabId = reader.ReadUInt16();
  Count = reader.ReadUInt16();
  Period = reader.ReadSingle();
  TriggerId = reader.ReadUInt16();
  SpeedMin = reader.ReadSingle();
  SpeedMax = reader.ReadSingle();
  SpawnEnemiesCount = reader.ReadUInt16();
  ArmoredHealth = reader.ReadInt32();
  // Kept so that an unknown type is reported at its own byte; after ReadByte the reader already
  // stands one past it.
  const size_t at = reader.Position();
  PointType = reader.ReadByte();
  // Armored is the highest value accepted, so 0 and 1 pass and 2 fails. A type added after Armored
  // needs this bound raised, or files that use it will be refused.
  if (PointType > static_cast<uint8_t>(SpawnPointType::Armored))
    reader.Fail("spawn point type is not a known value", at);
}
void SpawnPointData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  writer.WriteUInt16(PrefabId);
  writer.WriteUInt16(Count);
  writer.WriteSingle(Period);
  writer.WriteUInt16(TriggerId);
  writer.WriteSingle(SpeedMin);
  writer.WriteSingle(SpeedMax);
  writer.WriteUInt16(SpawnEnemiesCount);
  writer.WriteInt32(ArmoredHealth);
  writer.WriteByte(PointType);
}

void KillingRigidbodyData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  Impulse = reader.ReadSingle();
  Damage = reader.ReadInt32();
  StartVelocity.LoadData(reader);
  Annihilation = reader.ReadBool();
}
void KillingRigidbodyData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  writer.WriteSingle(Impulse);
  writer.WriteInt32(Damage);
  StartVelocity.SaveData(writer);
  writer.WriteBool(Annihilation);
}

// 43 bytes: 10 for the id, impulse and damage, 24 for the two vectors, 8 for speed and
// acceleration and 1 for the flag.
void KillingRigidbodyAnimatedData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  Impulse = reader.ReadSingle();
  Damage = reader.ReadInt32();
  TargetPosition.LoadData(reader);
  TargetRotation.LoadData(reader);
  Speed = reader.ReadSingle();
  Acceleration = reader.ReadSingle();
  Annihilation = reader.ReadBool();
}
void KillingRigidbodyAnimatedData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  writer.WriteSingle(Impulse);
  writer.WriteInt32(Damage);
  TargetPosition.SaveData(writer);
  TargetRotation.SaveData(writer);
  writer.WriteSingle(Speed);
  writer.WriteSingle(Acceleration);
  writer.WriteBool(Annihilation);
}

void CheckpointData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  CheckpointNumber = reader.ReadUInt16();
}
void CheckpointData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  writer.WriteUInt16(CheckpointNumber);
}

// The two lists follow each other, each with its own count. With three targets and one activated
// element the handler takes 2 + (4 + 6) + (4 + 2) = 18 bytes.
void ExplosionHandlerData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  ReadIds(reader, ExplosionTargetIds, "explosion target");
  ReadIds(reader, ActivateElementIds, "activated element");
}
void ExplosionHandlerData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  WriteIds(writer, ExplosionTargetIds, "explosion targets");
  WriteIds(writer, ActivateElementIds, "activated elements");
}

void AnnihilatorData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  Distance = reader.ReadSingle();
}
void AnnihilatorData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  writer.WriteSingle(Distance);
}

void SecondaryHostageData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  PrefabId = reader.ReadUInt16();
  TriggerId = reader.ReadUInt16();
  InitialSpeed = reader.ReadSingle();
  DistanceToEqualSpeed = reader.ReadSingle();
  SpawnerId = reader.ReadUInt16();
}
void SecondaryHostageData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  writer.WriteUInt16(PrefabId);
  writer.WriteUInt16(TriggerId);
  writer.WriteSingle(InitialSpeed);
  writer.WriteSingle(DistanceToEqualSpeed);
  writer.WriteUInt16(SpawnerId);
}

void ObstacleLogicElevatorData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  EnterTime = reader.ReadSingle();
  ElevateTime = reader.ReadSingle();
  ExitTime = reader.ReadSingle();
  HostagePoint = reader.ReadUInt16();
}
void ObstacleLogicElevatorData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  writer.WriteSingle(EnterTime);
  writer.WriteSingle(ElevateTime);
  writer.WriteSingle(ExitTime);
  writer.WriteUInt16(HostagePoint);
}

void BridgeImpulseData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  Impulse = reader.ReadSingle();
  Direction.LoadData(reader);
}
void BridgeImpulseData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  writer.WriteSingle(Impulse);
  Direction.SaveData(writer);
}

void GeneratedBuildingData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  ColliderSize.LoadData(reader);
  ColliderCenter.LoadData(reader);
}
void GeneratedBuildingData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  ColliderSize.SaveData(writer);
  ColliderCenter.SaveData(writer);
}

// Reads the record straight through, in an order that is part of the file format. It leaves
// IsCorrect alone; LoadCoverBlock sets that once this call has returned. The lists replace their
// old contents, and every plain field is overwritten.
void CoverModeExtensionData::LoadData(BinaryReader& reader) {
  ControllerId = reader.ReadUInt16();
  CameraOffset.LoadData(reader);
  CamerasPrefabId = reader.ReadUInt16();
  CameraDeadZoneWidth = reader.ReadSingle();
  CameraDeadZoneHeight = reader.ReadSingle();
  CameraSoftZoneWidth = reader.ReadSingle();
  CameraSoftZoneHeight = reader.ReadSingle();
  AgentId = reader.ReadUInt16();
  AgentSpeed = reader.ReadSingle();
  AgentEnabled = reader.ReadBool();
  FinishId = reader.ReadUInt16();
  FinishSize.LoadData(reader);
  NavMeshId = reader.ReadUInt16();
  NavMeshDataId = reader.ReadUInt16();
  CameraRailId = reader.ReadUInt16();
  // The number is the encoded size of one waypoint: three position floats and the roll, 4 bytes
  // each.
  ReadList(reader, Waypoints, 16, "waypoint");
  // Read by hand because a segment has no LoadData for ReadList to call. The smallest segment is a
  // curve without keys plus the 4-byte time, and a real curve may be longer.
  const int32_t segments = reader.ReadCount(kEmptyCurveBytes + 4, "camera path segment");
  CamrigPath.resize(static_cast<size_t>(segments));
  for (size_t i = 0; i < CamrigPath.size(); ++i) {
    reader.MarkItem(CoverItemLabel("camera path segment", i));
    CamrigPath[i].Curve.LoadData(reader);
    CamrigPath[i].Time = reader.ReadSingle();
  }
  ReadList(reader, SpawnTriggers, 14, "spawn trigger");
  ReadList(reader, SpawnPoints, 27, "spawn point");
  ReadIds(reader, SpawnPath, "path spawner");
  ReadList(reader, AgentWaypoints, 12, "hostage waypoint");
  ReadList(reader, KillingRigidbodies, 23, "killing body");
  ReadList(reader, KillingAnimated, 43, "animated killing body");
  // These six floats sit between two groups of lists, so their offset in the file depends on how
  // long the earlier lists are.
  LookAtSmoothing = reader.ReadSingle();
  LookAtLeft = reader.ReadSingle();
  LookAtRight = reader.ReadSingle();
  LookAtUp = reader.ReadSingle();
  LookAtDown = reader.ReadSingle();
  DistanceToDisableGlass = reader.ReadSingle();
  ReadList(reader, Checkpoints, 4, "checkpoint");
  ReadList(reader, ExplosionHandlers, 10, "explosion handler");
  ReadList(reader, Annihilators, 6, "annihilator");
  ReadList(reader, SecondaryHostages, 16, "secondary hostage");
  ReadList(reader, Elevators, 16, "elevator");
  ReadList(reader, BridgeImpulseDatas, 18, "bridge impulse");
  ReadList(reader, GeneratedBuildingDatas, 26, "generated building");
}

// Must write in exactly the order LoadData reads. With all lists empty it produces
// kEmptyCoverRecordBytes bytes, of which 60 are the fifteen zero counts.
void CoverModeExtensionData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(ControllerId);
  CameraOffset.SaveData(writer);
  writer.WriteUInt16(CamerasPrefabId);
  writer.WriteSingle(CameraDeadZoneWidth);
  writer.WriteSingle(CameraDeadZoneHeight);
  writer.WriteSingle(CameraSoftZoneWidth);
  writer.WriteSingle(CameraSoftZoneHeight);
  writer.WriteUInt16(AgentId);
  writer.WriteSingle(AgentSpeed);
  writer.WriteBool(AgentEnabled);
  writer.WriteUInt16(FinishId);
  FinishSize.SaveData(writer);
  writer.WriteUInt16(NavMeshId);
  writer.WriteUInt16(NavMeshDataId);
  writer.WriteUInt16(CameraRailId);
  WriteList(writer, Waypoints, "waypoints");
  // Written by hand like the matching read: each curve is followed at once by its own time, not
  // all curves and then all times.
  writer.WriteCount(CamrigPath.size(), "camera path segments");
  for (const auto& s : CamrigPath) {
    s.Curve.SaveData(writer);
    writer.WriteSingle(s.Time);
  }
  WriteList(writer, SpawnTriggers, "spawn triggers");
  WriteList(writer, SpawnPoints, "spawn points");
  WriteIds(writer, SpawnPath, "path spawners");
  WriteList(writer, AgentWaypoints, "hostage waypoints");
  WriteList(writer, KillingRigidbodies, "killing bodies");
  WriteList(writer, KillingAnimated, "animated killing bodies");
  // The order inside the braces is the file order and has to match the six single reads in
  // LoadData.
  for (float v : {LookAtSmoothing, LookAtLeft, LookAtRight, LookAtUp, LookAtDown, DistanceToDisableGlass})
    writer.WriteSingle(v);
  WriteList(writer, Checkpoints, "checkpoints");
  WriteList(writer, ExplosionHandlers, "explosion handlers");
  WriteList(writer, Annihilators, "annihilators");
  WriteList(writer, SecondaryHostages, "secondary hostages");
  WriteList(writer, Elevators, "elevators");
  WriteList(writer, BridgeImpulseDatas, "bridge impulses");
  WriteList(writer, GeneratedBuildingDatas, "generated buildings");
}

// Collects the ids in the order of the record's fields, without removing duplicates or zeros: two
// spawn points that share a trigger put its id in the result twice. Prefab ids are left out
// because they do not name scene objects. SpawnerId of a secondary hostage is left out too; its
// unset value is 65535. A new field that holds an object id has to be added here by hand.
std::vector<uint16_t> CoverModeExtensionData::ObjectIds() const {
  std::vector<uint16_t> ids{ControllerId, AgentId, FinishId, NavMeshId, CameraRailId};
  for (const auto& t : SpawnTriggers) ids.push_back(t.Id);
  for (const auto& p : SpawnPoints) ids.insert(ids.end(), {p.Id, p.TriggerId});
  ids.insert(ids.end(), SpawnPath.begin(), SpawnPath.end());
  for (const auto& k : KillingRigidbodies) ids.push_back(k.Id);
  for (const auto& k : KillingAnimated) ids.push_back(k.Id);
  for (const auto& c : Checkpoints) ids.push_back(c.Id);
  for (const auto& h : ExplosionHandlers) {
    ids.push_back(h.Id);
    ids.insert(ids.end(), h.ExplosionTargetIds.begin(), h.ExplosionTargetIds.end());
    ids.insert(ids.end(), h.ActivateElementIds.begin(), h.ActivateElementIds.end());
  }
  for (const auto& a : Annihilators) ids.push_back(a.Id);
  for (const auto& s : SecondaryHostages) ids.push_back(s.Id);  // its trigger may be 65535 (not found)
  for (const auto& e : Elevators) ids.push_back(e.Id);
  for (const auto& b : BridgeImpulseDatas) ids.push_back(b.Id);
  for (const auto& g : GeneratedBuildingDatas) ids.push_back(g.Id);
  return ids;
}

// Clears the target first, so data left from an earlier load cannot survive when the block is
// absent. Any flag other than 1 counts as absent, and then only the flag byte is consumed.
void LoadCoverBlock(BinaryReader& reader, CoverModeExtensionData& data) {
  data = CoverModeExtensionData{};
  if (reader.ReadByte() != 1) return;
  reader.SetRecord(0);
  data.LoadData(reader);
  // Set last, so a load that is broken off by an exception does not leave the record marked as
  // present.
  data.IsCorrect = true;
}

// IsCorrect alone decides what is written: a filled record with the flag still false is saved as
// one 0 byte and its contents are dropped. A present but empty record takes 144 bytes, flag
// included.
void SaveCoverBlock(BinaryWriter& writer, const CoverModeExtensionData& data) {
  writer.WriteByte(data.IsCorrect ? 1 : 0);
  if (data.IsCorrect) data.SaveData(writer);
}

}  // namespace ChunkSaveSystem
