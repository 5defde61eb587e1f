/*
 * Converts a whole chunk file between bytes and records. Reading parses objects, parents and the
 * twelve blocks in that fixed order, then runs FindFault over the result for rules that span
 * records. Writing runs the same FindFault first, so both directions share one set of id and
 * parent rules. While parsing, the reader leaves marks of where each record began; a fault found
 * afterwards is matched to them by block label and record index to recover its offset.
 */
#include "chunks/format/ChunkFile.h"

#include <fmt/format.h>

#include <optional>

namespace ChunkSaveSystem {

namespace {

// Lets ReadCount refuse an impossible count before memory is reserved: with 70 bytes left, a count
// of 3 fails.
inline constexpr size_t kMinObjectBytes = 35;  // with an empty name
inline constexpr size_t kParentBytes = 4;
// Parent chains are walked once per parent record; deeper chains than this in
// total are refused rather than checked for ever.
inline constexpr uint64_t kMaxAncestorSteps = uint64_t{1} << 26;

template <typename Record>
void ReadListBlock(BinaryReader& reader, ChunkBlocks& blocks) {
  // The record type alone selects the list, so each type can belong to only one block.
  ReadRecords(reader, blocks.Get<Record>());
}

// A fault found after parsing: the reader's label of its block, the record
// index, and what is wrong.
struct Fault {
  // Must equal the text given to SetBlock, since OffsetOf finds the block by comparing the two.
  std::string block;
  size_t record = 0;
  std::string what;
};

// Builds the same text ReadBlock passes to SetBlock, such as "3 TutorialExtension"; if the two
// formats drift apart, faults lose their offset.
std::string BlockLabel(int block) {
  return fmt::format("{} {}", block, BlockName(block));
}

// Returns the first record of one block whose own id, or a reference it holds, is not an object
// index below n. A record's own id may not be kNoObjectId, as it must configure a real object;
// only targets and linked enemies may use that value.
template <typename Record>
std::optional<Fault> CheckIds(const ChunkBlocks& blocks, int block, size_t n) {
  const auto& list = blocks.Get<Record>();
  for (size_t i = 0; i < list.size(); ++i) {
    uint16_t id;
    if constexpr (std::is_same_v<Record, PatternControllerExtensionData>)
      id = list[i].Id();
    else
      id = list[i].Id;
    if (id >= n) return Fault{BlockLabel(block), i, fmt::format("object id {} is not below {}", id, n)};
    // With 10 objects, a target of 10 is a fault and 65535 passes as none.
    if constexpr (std::is_same_v<Record, TutorialExtensionData>) {
      // The energy-sphere tutorial has no target, whatever the field holds.
      if (list[i].Type != kEnergySphereTutorial && list[i].TargetObject >= n && list[i].TargetObject != kNoObjectId)
        return Fault{BlockLabel(block), i, fmt::format("target id {} is not below {}", list[i].TargetObject, n)};
    }
    if constexpr (std::is_same_v<Record, PathSegmentData>) {
      for (uint16_t e : list[i].LinkedEnemies)
        if (e >= n && e != kNoObjectId)
          return Fault{BlockLabel(block), i, fmt::format("linked enemy id {} is not below {}", e, n)};
    }
  }
  return std::nullopt;
}

// Checks parents first and then the blocks by rising number, stopping at the first fault, so a
// file with several reports only the earliest in that order.
std::optional<Fault> FindFault(const ChunkFile& file) {
  const size_t n = file.objects.size();
  // Parent records, applied in order, must never make an object its own ancestor.
  std::vector<int32_t> parent(n, -1);
  // Counted over all parent records together, so many medium chains can reach the limit as well as
  // one long one.
  uint64_t steps = 0;
  for (size_t i = 0; i < file.parents.size(); ++i) {
    const auto& p = file.parents[i];
    if (p.Id >= n || p.ParentId >= n)
      return Fault{"parents", i, fmt::format("object {} or parent {} is not below {}", p.Id, p.ParentId, n)};
    // Walks up from the new parent, starting with that parent itself, so an object placed under
    // itself is caught too. With 1 under 0 and 2 under 1 already applied, putting 0 under 2 visits
    // 2, 1, 0 and is refused. The walk ends because the links applied so far hold no cycle.
    for (int32_t a = p.ParentId; a >= 0; a = parent[static_cast<size_t>(a)]) {
      if (a == p.Id)
        return Fault{"parents", i,
                     fmt::format("putting object {} under {} makes it its own ancestor", p.Id, p.ParentId)};
      // The cost depends on record order. A single chain built from the root down takes 1 + 2 + 3
      // and so on steps, passing the limit at its 11,585th record; built from the leaf up, each
      // record takes one step.
      if (++steps > kMaxAncestorSteps) return Fault{"parents", i, "parent chains too deep to check"};
    }
    // Linked only after the walk has passed, which keeps the table free of cycles. A later record
    // for the same object replaces its earlier parent.
    parent[p.Id] = p.ParentId;
  }
  std::optional<Fault> f;
  if ((f = CheckIds<PatternControllerExtensionData>(file.blocks, 1, n))) return f;
  if ((f = CheckIds<RoundPatternBoundsExtensionData>(file.blocks, 2, n))) return f;
  if ((f = CheckIds<TutorialExtensionData>(file.blocks, 3, n))) return f;
  if ((f = CheckIds<DifficultyEnemyEnablerData>(file.blocks, 4, n))) return f;
  if ((f = CheckIds<EnemyData>(file.blocks, 5, n))) return f;
  if ((f = CheckIds<PathSegmentData>(file.blocks, 6, n))) return f;
  if ((f = CheckIds<ExplosiveData>(file.blocks, 7, n))) return f;
  if ((f = CheckIds<RigidbodyData>(file.blocks, 8, n))) return f;
  if ((f = CheckIds<ChildTransformLinkData>(file.blocks, 9, n))) return f;
  if ((f = CheckIds<AirEnemyMovementData>(file.blocks, 10, n))) return f;
  // Cover ids are checked only while IsCorrect is set. The block is one value rather than a list,
  // so its fault carries record 0.
  if (file.blocks.cover.IsCorrect)
    for (uint16_t id : file.blocks.cover.ObjectIds())
      if (id >= n) return Fault{BlockLabel(kCoverBlock), 0, fmt::format("object id {} is not below {}", id, n)};
  return CheckIds<HiddenData>(file.blocks, 12, n);
}

// The offset is left out when there is none, as when records in memory are checked and no bytes
// were read.
std::string Describe(const Fault& f, std::optional<size_t> offset) {
  std::string where = offset ? fmt::format("offset {}, ", *offset) : std::string{};
  return fmt::format("{}block {}, record {}: {}", where, f.block, f.record, f.what);
}

// Where the faulty record began, from the reader's marks.
std::optional<size_t> OffsetOf(const Fault& f, const std::vector<ReadMark>& marks) {
  // Record indexes restart in each block, so an index counts only between its own block's mark and
  // the next. Empty labels leave no mark, so the SetBlock("") that closes a block does not show
  // here.
  bool inBlock = false;
  for (const ReadMark& m : marks) {
    if (m.kind == ReadMark::Kind::Block)
      inBlock = m.what == f.block;
    else if (inBlock && m.kind == ReadMark::Kind::Record && m.what == std::to_string(f.record))
      return m.offset;
  }
  // Without a matching mark the fault is still reported, only without an offset.
  return std::nullopt;
}

}  // namespace

const char* BlockName(int block) noexcept {
  static constexpr const char* kNames[] = {"PatternControllerExtension",
                                           "RoundPatternBoundsExtension",
                                           "TutorialExtension",
                                           "DifficultyEnemyEnablerExtension",
                                           "EnemyExtension",
                                           "PathSegmentExtension",
                                           "ExplosiveExtension",
                                           "RigidbodyExtension",
                                           "ChildTransformLinkExtension",
                                           "AirEnemyMovementExtension",
                                           "CoverModeExtension",
                                           "HiddenExtension"};
  // Blocks count from 1 and the table from 0, so block 12 takes entry 11; other numbers give an
  // empty name. The table must grow together with kBlockCount.
  return block >= 1 && block <= kBlockCount ? kNames[block - 1] : "";
}

// Names the block before reading so that a failure on its count is already labelled, and clears
// the name afterwards so that later errors are not blamed on it.
void ReadBlock(BinaryReader& reader, int block, ChunkBlocks& blocks) {
  reader.SetBlock(fmt::format("{} {}", block, BlockName(block)));
  switch (block) {
    case 1:
      ReadListBlock<PatternControllerExtensionData>(reader, blocks);
      break;
    case 2:
      ReadListBlock<RoundPatternBoundsExtensionData>(reader, blocks);
      break;
    case 3:
      ReadListBlock<TutorialExtensionData>(reader, blocks);
      break;
    case 4:
      ReadListBlock<DifficultyEnemyEnablerData>(reader, blocks);
      break;
    case 5:
      ReadListBlock<EnemyData>(reader, blocks);
      break;
    case 6:
      ReadListBlock<PathSegmentData>(reader, blocks);
      break;
    case 7:
      ReadListBlock<ExplosiveData>(reader, blocks);
      break;
    case 8:
      ReadListBlock<RigidbodyData>(reader, blocks);
      break;
    case 9:
      ReadListBlock<ChildTransformLinkData>(reader, blocks);
      break;
    case 10:
      ReadListBlock<AirEnemyMovementData>(reader, blocks);
      break;
    case 11:
      LoadCoverBlock(reader, blocks.cover);
      break;
    case 12:
      ReadListBlock<HiddenData>(reader, blocks);
      break;
    default:
      // Fail throws, so an unknown number never leaves this switch.
      reader.Fail("no such block");
  }
  reader.SetBlock("");
}

// The type chosen for each number must match the one in ReadBlock, because the file stores neither
// block numbers nor type names.
void WriteBlock(BinaryWriter& writer, int block, const ChunkBlocks& blocks) {
  switch (block) {
    case 1:
      WriteRecords(writer, blocks.Get<PatternControllerExtensionData>());
      break;
    case 2:
      WriteRecords(writer, blocks.Get<RoundPatternBoundsExtensionData>());
      break;
    case 3:
      WriteRecords(writer, blocks.Get<TutorialExtensionData>());
      break;
    case 4:
      WriteRecords(writer, blocks.Get<DifficultyEnemyEnablerData>());
      break;
    case 5:
      WriteRecords(writer, blocks.Get<EnemyData>());
      break;
    case 6:
      WriteRecords(writer, blocks.Get<PathSegmentData>());
      break;
    case 7:
      WriteRecords(writer, blocks.Get<ExplosiveData>());
      break;
    case 8:
      WriteRecords(writer, blocks.Get<RigidbodyData>());
      break;
    case 9:
      WriteRecords(writer, blocks.Get<ChildTransformLinkData>());
      break;
    case 10:
      WriteRecords(writer, blocks.Get<AirEnemyMovementData>());
      break;
    case 11:
      SaveCoverBlock(writer, blocks.cover);
      break;
    case 12:
      WriteRecords(writer, blocks.hidden);
      break;
    default:
      throw ChunkWriteError("no such block");
  }
}

ChunkReadResult ReadChunkFile(std::span<const uint8_t> bytes, std::vector<ReadMark>* trace) {
  ChunkReadResult result;
  BinaryReader reader(bytes);
  std::vector<ReadMark> ownMarks;  // to name the offset of a record that fails the checks
  // Marks are gathered even when the caller wants none, because OffsetOf needs them after parsing.
  reader.SetTrace(trace ? trace : &ownMarks);
  try {
    // Filled locally and handed to the result only after all checks, so a failed read gives an
    // error and no half-read file.
    ChunkFile file;
    reader.SetBlock("objects");
    const int32_t n = reader.ReadCount(kMinObjectBytes, "object");
    if (n == 0) reader.Fail("a chunk needs at least one object", 0);
    // Offset 0 is where the object count sits, at the very start of the file.
    if (n > kMaxObjects) reader.Fail(fmt::format("object count {} is above {}", n, kMaxObjects), 0);
    file.objects.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
      reader.SetRecord(i);
      const size_t at = reader.Position();
      file.objects[static_cast<size_t>(i)].LoadData(reader);
      // Ids must equal positions, which is what lets later checks compare an id with the object
      // count and use it as an index. The error points at the start of the record, not past it.
      if (file.objects[static_cast<size_t>(i)].Id != i)
        reader.Fail(fmt::format("object id {} is not its position {}", file.objects[static_cast<size_t>(i)].Id, i), at);
    }
    // Also resets the record index, so an error in the parent count does not name the last object.
    reader.SetBlock("parents");
    const int32_t m = reader.ReadCount(kParentBytes, "parent");
    file.parents.resize(static_cast<size_t>(m));
    for (int32_t i = 0; i < m; ++i) {
      reader.SetRecord(i);
      file.parents[static_cast<size_t>(i)].LoadData(reader);
    }
    // Blocks follow each other without tags or lengths, so each one starts where the previous one
    // stopped and none can be skipped.
    for (int block = 1; block <= kBlockCount; ++block) ReadBlock(reader, block, file.blocks);
    if (std::optional<Fault> fault = FindFault(file)) {
      result.error = Describe(*fault, OffsetOf(*fault, trace ? *trace : ownMarks));
      return result;
    }
    result.file = std::move(file);
  } catch (const ChunkFormatError& e) {
    // The text already carries the offset, block and record, as the reader adds them when it
    // fails.
    result.error = e.what();
  }
  return result;
}

std::vector<uint8_t> WriteChunkFile(const ChunkFile& file) {
  if (file.objects.empty() || file.objects.size() > static_cast<size_t>(kMaxObjects))
    throw ChunkWriteError(fmt::format("a chunk holds 1 to {} objects, not {}", kMaxObjects, file.objects.size()));
  // Runs before any byte is produced and covers parents and block ids, but not whether object ids
  // match their positions; the loop below checks that.
  if (std::string error = ValidateChunkFile(file); !error.empty()) throw ChunkWriteError(error);
  BinaryWriter writer;
  writer.WriteCount(file.objects.size(), "objects");
  for (size_t i = 0; i < file.objects.size(); ++i) {
    if (file.objects[i].Id != i)
      throw ChunkWriteError(
          fmt::format("object '{}' has id {} at position {}", file.objects[i].Name, file.objects[i].Id, i));
    file.objects[i].SaveData(writer);
  }
  // Uses the shared count-then-records layout that ReadChunkFile reads back with its own loop.
  WriteRecords(writer, file.parents);
  for (int block = 1; block <= kBlockCount; ++block) WriteBlock(writer, block, file.blocks);
  // Bytes leave only here, so a throw from any earlier step discards the partial buffer with the
  // local writer.
  return writer.Take();
}

std::string ValidateChunkFile(const ChunkFile& file) {
  std::optional<Fault> f = FindFault(file);
  return f ? Describe(*f, std::nullopt) : std::string{};
}

}  // namespace ChunkSaveSystem
