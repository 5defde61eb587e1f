#pragma once
// A whole chunk file as records: the object and parent records, then the
// twelve blocks. Reading checks everything that can be checked without the
// templates: counts, lengths, names, ids, poses, enums, parent chains.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "chunks/format/BlockRecords.h"
#include "chunks/format/ChunkTransformData.h"
#include "chunks/format/CoverModeRecords.h"

namespace ChunkSaveSystem {

inline constexpr int kBlockCount = 12;
inline constexpr int kCoverBlock = 11;
inline constexpr int32_t kMaxObjects = 65535;  // ids are uint16 and 65535 means none

// The class name of block 1..12, for error texts and dumps.
[[nodiscard]] const char* BlockName(int block) noexcept;

// The record lists of the twelve blocks.
struct ChunkBlocks {
  std::tuple<std::vector<PatternControllerExtensionData>, std::vector<RoundPatternBoundsExtensionData>,
             std::vector<TutorialExtensionData>, std::vector<DifficultyEnemyEnablerData>, std::vector<EnemyData>,
             std::vector<PathSegmentData>, std::vector<ExplosiveData>, std::vector<RigidbodyData>,
             std::vector<ChildTransformLinkData>, std::vector<AirEnemyMovementData>>
      lists;                       // blocks 1 to 10
  CoverModeExtensionData cover;    // block 11
  std::vector<HiddenData> hidden;  // block 12

  template <typename Record>
  std::vector<Record>& Get() {
    if constexpr (std::is_same_v<Record, HiddenData>)
      return hidden;
    else
      return std::get<std::vector<Record>>(lists);
  }
  template <typename Record>
  const std::vector<Record>& Get() const {
    if constexpr (std::is_same_v<Record, HiddenData>)
      return hidden;
    else
      return std::get<std::vector<Record>>(lists);
  }
  bool operator==(const ChunkBlocks&) const = default;
};

// Reads or writes block `block` (1..12) of `blocks`.
void ReadBlock(BinaryReader& reader, int block, ChunkBlocks& blocks);
void WriteBlock(BinaryWriter& writer, int block, const ChunkBlocks& blocks);

struct ChunkFile {
  std::vector<ChunkTransformData> objects;
  std::vector<ChunkHierarchyData> parents;
  ChunkBlocks blocks;
  bool operator==(const ChunkFile&) const = default;
};

struct ChunkReadResult {
  std::optional<ChunkFile> file;
  std::string error;  // offset, block and record of the first fault
  [[nodiscard]] bool Ok() const noexcept { return file.has_value(); }
};

// Never throws; bytes after the last block are ignored.
// With a trace, every block, record, count and string length met is marked.
[[nodiscard]] ChunkReadResult ReadChunkFile(std::span<const uint8_t> bytes, std::vector<ReadMark>* trace = nullptr);
// Throws ChunkWriteError on what the reader would refuse.
[[nodiscard]] std::vector<uint8_t> WriteChunkFile(const ChunkFile& file);

// The checks after parsing: every id below the object count (65535 reads as
// none where references may leave the chunk) and parent records that never
// make an object its own ancestor. Empty when the file is sound.
[[nodiscard]] std::string ValidateChunkFile(const ChunkFile& file);

}  // namespace ChunkSaveSystem
