#pragma once
// Small chunk files for the chunk tests.
#include <cstdint>
#include <vector>

#include "chunks/format/ChunkFile.h"

namespace ChunkTests {

using Bytes = std::vector<uint8_t>;

// The 88-byte file: one empty object, nothing else, written by hand.
inline Bytes GoldenBytes() {
  Bytes b(88, 0);
  b[0] = 1;                            // N = 1; Id 0 at 4, name length 0 at 6, PrefabId 0 at 7
  for (size_t at : {27u, 31u, 35u}) {  // scale 1.0f
    b[at + 2] = 0x80;
    b[at + 3] = 0x3F;
  }
  return b;  // M = 0 at 39, ten counts at 43..82, flag 0 at 83, block-12 count at 84
}

inline ChunkSaveSystem::ChunkTransformData Object(uint16_t id, std::string name = {}, uint16_t prefab = 0) {
  ChunkSaveSystem::ChunkTransformData d;
  d.Id = id;
  d.Name = std::move(name);
  d.PrefabId = prefab;
  return d;
}

// A file of `n` empty objects named "o<i>".
inline ChunkSaveSystem::ChunkFile Objects(size_t n) {
  ChunkSaveSystem::ChunkFile f;
  for (size_t i = 0; i < n; ++i) f.objects.push_back(Object(static_cast<uint16_t>(i), "o" + std::to_string(i)));
  return f;
}

inline void PutInt32(Bytes& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i)
    b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}
inline void PutUInt16(Bytes& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace ChunkTests
