/*
 * Reads and writes the object and parent records as a bare run of fields without tags, so each
 * SaveData must keep the order and widths that its LoadData reads.
 */
#include "chunks/format/ChunkTransformData.h"

#include <cmath>

namespace ChunkSaveSystem {

void ChunkTransformData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  Name = reader.ReadString();
  PrefabId = reader.ReadUInt16();
  // Saved before the first coordinate because the check below runs only after the whole pose has
  // been read, 30 bytes further on, and the error has to name where the pose starts.
  const size_t poseAt = reader.Position();
  _positionX = reader.ReadSingle();
  _positionY = reader.ReadSingle();
  _positionZ = reader.ReadSingle();
  _rotationX = reader.ReadInt16();
  _rotationY = reader.ReadInt16();
  _rotationZ = reader.ReadInt16();
  _scaleX = reader.ReadSingle();
  _scaleY = reader.ReadSingle();
  _scaleZ = reader.ReadSingle();
  for (float v : {_positionX, _positionY, _positionZ, _scaleX, _scaleY, _scaleZ})
    if (!std::isfinite(v)) reader.Fail("object pose is not finite", poseAt);
}

void ChunkTransformData::SaveData(BinaryWriter& writer) const {
  // Checked before the first write, so a refused object adds none of its bytes to the writer. The
  // rotations are integers and cannot be NaN or infinite.
  for (float v : {_positionX, _positionY, _positionZ, _scaleX, _scaleY, _scaleZ})
    if (!std::isfinite(v)) throw ChunkWriteError("object '" + Name + "' has a non-finite pose");
  writer.WriteUInt16(Id);
  writer.WriteString(Name);
  writer.WriteUInt16(PrefabId);
  writer.WriteSingle(_positionX);
  writer.WriteSingle(_positionY);
  writer.WriteSingle(_positionZ);
  writer.WriteInt16(_rotationX);
  writer.WriteInt16(_rotationY);
  writer.WriteInt16(_rotationZ);
  writer.WriteSingle(_scaleX);
  writer.WriteSingle(_scaleY);
  writer.WriteSingle(_scaleZ);
}

void ChunkHierarchyData::LoadData(BinaryReader& reader) {
  Id = reader.ReadUInt16();
  ParentId = reader.ReadUInt16();
}

void ChunkHierarchyData::SaveData(BinaryWriter& writer) const {
  writer.WriteUInt16(Id);
  writer.WriteUInt16(ParentId);
}

}  // namespace ChunkSaveSystem
