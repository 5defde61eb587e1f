#pragma once
// The object and parent records at the head of a chunk file.
#include <cstdint>
#include <string>

#include "chunks/format/BinaryReader.h"
#include "chunks/format/BinaryWriter.h"

namespace ChunkSaveSystem {

inline constexpr float kRotationMultiplier = 10;   // angles in tenths of a degree
inline constexpr float kPositionMultiplier = 100;  // child poses in hundredths of a unit
inline constexpr float kScaleMultiplier = 100;

// One scene object: 35 bytes plus the name's bytes and its prefix's extra bytes.
struct ChunkTransformData {
  uint16_t Id = 0;
  std::string Name;
  uint16_t PrefabId = 0;  // 0 = no template
  float _positionX = 0, _positionY = 0, _positionZ = 0;
  int16_t _rotationX = 0, _rotationY = 0, _rotationZ = 0;
  float _scaleX = 1, _scaleY = 1, _scaleZ = 1;

  // Refuses a non-finite position or scale.
  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const ChunkTransformData&) const = default;
};

// Puts object Id under object ParentId.
struct ChunkHierarchyData {
  uint16_t Id = 0;
  uint16_t ParentId = 0;

  void LoadData(BinaryReader& reader);
  void SaveData(BinaryWriter& writer) const;
  bool operator==(const ChunkHierarchyData&) const = default;
};

}  // namespace ChunkSaveSystem
