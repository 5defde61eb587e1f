// The chunk file format on its own: exact bytes, every record's size and
// round trip, and the refusal of malformed files with a clear error.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "../ChunkFixtures.h"
#include "chunks/format/ChunkFile.h"

using namespace ChunkSaveSystem;
using namespace ChunkTests;

namespace {

// Gives a record's bytes on their own, without the count that precedes its block in a file.
template <typename Record>
Bytes Save(const Record& r) {
  BinaryWriter w;
  r.SaveData(w);
  return w.Take();
}

template <typename Record>
Record Load(const Bytes& bytes) {
  BinaryReader reader(bytes);
  Record r;
  r.LoadData(reader);
  // LoadData must use up the bytes to the last one; if it stopped short, whatever follows the
  // record in a file would be read from the wrong place.
  EXPECT_EQ(reader.Remaining(), 0u);
  return r;
}

// The two wrap modes differ so that a swap of the two shows, and the last two numbers of a key
// grow with its index so that keys out of order compare unequal. A key is seven floats, 28 bytes.
AnimationCurveData Curve(size_t keys) {
  AnimationCurveData c;
  c._postWrapMode = 2;
  c._preWrapMode = 8;
  for (size_t i = 0; i < keys; ++i)
    c._keyframes.push_back({0.5f, 0.25f, -1, 0.75f, 3, static_cast<float>(i), 2.0f * static_cast<float>(i)});
  return c;
}

// Fixed bytes pin each direction by itself: a writer and a reader that shared a mistake would
// still pass a plain round trip.
TEST(ChunkFormat, MinimalFileHasTheGoldenBytesBothWays) {
  const Bytes golden = GoldenBytes();
  ChunkFile file = Objects(1);
  file.objects[0].Name.clear();
  EXPECT_EQ(WriteChunkFile(file), golden);

  ChunkReadResult read = ReadChunkFile(golden);
  ASSERT_TRUE(read.Ok()) << read.error;
  EXPECT_EQ(*read.file, file);
  EXPECT_EQ(WriteChunkFile(*read.file), golden);
}

TEST(ChunkFormat, EveryRecordRoundTripsAtItsSize) {
  EnemyData enemy{7, 0.25f, 0.5f, 3, 5, 9, 1.5f, true, {{0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.6f, 0.7f, 0.8f}}};
  PathSegmentData segment{2, 0.1f, 0.9f, 1.5f, Curve(3), {4, 5, 65535}};
  ChildTransformLinkData link{3,
                              {{true, 150, -25, 0, 900, 0, -900, 100, 100, 100}, {false, 1, 2, 3, 4, 5, 6, 7, 8, 9}}};
  AirEnemyMovementData air{9, -1050, 200, 0, Curve(2), true, false};
  ChunkTransformData named = Object(0, std::string(200, 'n'), 3);

  // The records have different types, so a case hides its type behind two functions and one loop
  // can run them all.
  struct Case {
    const char* name;
    std::function<Bytes()> save;
    size_t size;
    std::function<bool(const Bytes&)> same;  // reads the bytes back and compares
  };
  auto c = [](const char* name, auto record, size_t size) {
    using R = decltype(record);
    return Case{name, [record] { return Save(record); }, size,
                [record](const Bytes& b) { return Load<R>(b) == record; }};
  };
  // Sizes are a fixed part plus the parts that repeat: a phase takes 16 bytes, a curve key 28, an
  // enemy id 2 and a child transform 1 + 9 * 2 = 19. The 35 of an object already counts one byte
  // of name prefix, so the long name adds its 200 bytes and one more for the prefix.
  const Case cases[] = {
      c("pattern controller", PatternControllerExtensionData(5), 2),
      c("round bounds", RoundPatternBoundsExtensionData{1, 30, 45}, 10),
      c("tutorial", TutorialExtensionData{1, 0.5f, 2, 2}, 12),
      c("enabler", DifficultyEnemyEnablerData{1, true, false, true, false}, 6),
      c("enemy, two phases", enemy, 31 + 16 * 2),
      c("enemy, no phase", EnemyData{}, 31),
      c("path segment, 3 keys, 3 enemies", segment, 18 + 12 + 28 * 3 + 2 * 3),
      c("explosive", ExplosiveData{1, 3, 500, 0.2f, 100, true, 2, 17}, 27),
      c("rigid body", RigidbodyData{1, 12.5f}, 6),
      c("child link, two children", link, 6 + 19 * 2),
      c("air movement, 2 keys", air, 10 + 12 + 28 * 2),
      c("hidden", HiddenData{4}, 2),
      c("curve, no key", AnimationCurveData{}, 12),
      c("curve, 4 keys", Curve(4), 12 + 28 * 4),
      c("object with 200-byte name", named, 35 + 200 + 1),
      c("parent", ChunkHierarchyData{1, 0}, 4),
      c("empty cover record", CoverModeExtensionData{}, kEmptyCoverRecordBytes),
  };
  for (const Case& k : cases) {
    const Bytes b = k.save();
    EXPECT_EQ(b.size(), k.size) << k.name;
    EXPECT_TRUE(k.same(b)) << k.name;
  }

  // The prefix follows the two-byte id and carries seven bits a byte, low bits first: 200 = 72 + 1
  // * 128, so 72 with the top bit set gives 0xC8, and 0x01 follows.
  const Bytes n = Save(named);
  EXPECT_EQ(n[2], 0xC8);  // two-byte length prefix of 200
  EXPECT_EQ(n[3], 0x01);
  const Bytes curve = Save(Curve(0));
  EXPECT_EQ(curve[0], 2);  // post wrap first
  EXPECT_EQ(curve[4], 8);
}

TEST(ChunkFormat, CoverRecordWithFlagOneIsParsedToReachBlockTwelve) {
  ChunkFile file = Objects(1);
  file.objects[0].Name.clear();
  file.blocks.cover.IsCorrect = true;
  file.blocks.hidden.push_back({0});
  const Bytes bytes = WriteChunkFile(file);
  ASSERT_EQ(bytes.size(), 233u);
  // The flag comes after the object count, one unnamed object, the parent count and ten empty
  // block counts: 4 + 35 + 4 + 10 * 4 = 83.
  EXPECT_EQ(bytes[83], 1);
  ChunkReadResult read = ReadChunkFile(bytes);
  ASSERT_TRUE(read.Ok()) << read.error;
  EXPECT_TRUE(read.file->blocks.cover.IsCorrect);
  // Block 12 lies behind the cover record, so its count and id read back correctly only if the
  // reader has moved on by exactly that record's length.
  ASSERT_EQ(read.file->blocks.hidden.size(), 1u);
  EXPECT_EQ(read.file->blocks.hidden[0].Id, 0);
}

TEST(ChunkFormat, KeptLeniencies) {
  // Trailing bytes are ignored; a flag other than 1 means no cover record
  // and block 12 follows at once; bool bytes read true when non-zero.
  Bytes b = GoldenBytes();
  b.insert(b.end(), {0xDE, 0xAD});
  EXPECT_TRUE(ReadChunkFile(b).Ok());

  ChunkFile file = Objects(1);
  file.blocks.hidden.push_back({0});
  Bytes flagged = WriteChunkFile(file);
  // Counted from the end: block 12 holds a 4-byte count and one 2-byte id, and the flag is the
  // byte before them.
  const size_t flagAt = flagged.size() - 4 - 2 - 1;
  ASSERT_EQ(flagged[flagAt], 0);
  flagged[flagAt] = 2;
  ChunkReadResult read = ReadChunkFile(flagged);
  ASSERT_TRUE(read.Ok()) << read.error;
  EXPECT_FALSE(read.file->blocks.cover.IsCorrect);
  EXPECT_EQ(read.file->blocks.hidden.size(), 1u);

  Bytes enabler = Save(DifficultyEnemyEnablerData{0, false, false, false, false});
  // Bytes 0 and 1 are the id, so byte 2 is the first of the four bools.
  enabler[2] = 7;
  EXPECT_TRUE(Load<DifficultyEnemyEnablerData>(enabler).EnableOnDefault);
}

TEST(ChunkFormat, NoObjectIdReadsAsNoTarget) {
  ChunkFile file = Objects(2);
  // The marker names no object of the file, yet it is accepted both as a tutorial target and in a
  // segment's enemy list. An ordinary id gets no such exemption: the next test has a tutorial
  // target of 3 refused among three objects.
  file.blocks.Get<TutorialExtensionData>().push_back({0, 0.5f, kNoObjectId, 0});
  file.blocks.Get<PathSegmentData>().push_back({1, 0, 1, 0, {}, {kNoObjectId, 0}});
  ChunkReadResult read = ReadChunkFile(WriteChunkFile(file));
  ASSERT_TRUE(read.Ok()) << read.error;
  EXPECT_EQ(read.file->blocks.Get<TutorialExtensionData>()[0].TargetObject, kNoObjectId);
}

TEST(ChunkFormat, MalformedFilesAreRefusedNamingWhere) {
  // The file is written valid and then damaged as bytes, because the writer itself throws on bad
  // content.
  auto file = [](auto edit) {
    ChunkFile f = Objects(3);
    f.parents = {{1, 0}, {2, 1}};
    f.blocks.Get<EnemyData>().push_back({1, 0, 0, 1, 0, 1, 0, false, {}});
    f.blocks.Get<ExplosiveData>().push_back({2, 1, 1, 0, 1, false, 1, 17});
    f.blocks.Get<TutorialExtensionData>().push_back({0, 0.5f, 1, 1});
    Bytes b = WriteChunkFile(f);
    edit(b);
    return b;
  };
  // Offsets in the three-object file: names "o0".."o2" make objects 37 bytes.
  constexpr size_t kParents = 4 + 3 * 37;
  // Each offset adds up what lies before it, the 4s being counts: parents at 115, block 1 at 127,
  // block 3 at 135, block 5 at 155. A change to the records above moves them, and also the literal
  // 159 in the last case, which is 155 + 4.
  constexpr size_t kBlock1 = kParents + 4 + 2 * 4;
  constexpr size_t kBlock3 = kBlock1 + 4 + 4;
  constexpr size_t kTutorialType = kBlock3 + 4 + 8;
  constexpr size_t kBlock5 = kBlock3 + 4 + 12 + 4;
  constexpr size_t kIdleState = kBlock5 + 4 + 10;
  struct Case {
    const char* name;
    std::function<void(Bytes&)> edit;
    const char* expect;  // part of the error
  };
  const Case cases[] = {
      {"huge object count", [](Bytes& b) { PutInt32(b, 0, 0x7FFFFFFF); }, "object count"},
      {"negative object count", [](Bytes& b) { PutInt32(b, 0, -1); }, "negative"},
      {"no objects", [](Bytes& b) { PutInt32(b, 0, 0); }, "at least one object"},
      {"id not its position", [](Bytes& b) { PutUInt16(b, 4 + 37, 2); }, "not its position"},
      {"six-byte name prefix",
       [](Bytes& b) {
         // The first name's prefix starts at byte 6, after the object count and the id. Five bytes
         // with the top bit set each promise another, so the sixth breaks the limit of 5.
         for (size_t i = 6; i < 11; ++i) b[i] = 0x80;
         b[11] = 0x01;
       },
       "longer than 5 bytes"},
      {"name past the end", [](Bytes& b) { b[6] = 0xFF, b[7] = 0x7F; }, "past the end"},
      {"name not UTF-8", [](Bytes& b) { b[7] = 0xC3; }, "UTF-8"},
      {"NaN scale", [](Bytes& b) { PutInt32(b, 4 + 29, 0x7FC00000); }, "not finite"},
      {"huge parent count", [](Bytes& b) { PutInt32(b, kParents, 0x7FFFFFFF); }, "parent count"},
      {"parent id N", [](Bytes& b) { PutUInt16(b, kParents + 4 + 2, 3); }, "not below 3"},
      {"self parent", [](Bytes& b) { PutUInt16(b, kParents + 4 + 2, 1); }, "own ancestor"},
      {"A under B under A",
       [](Bytes& b) {
         PutUInt16(b, kParents + 4 + 4 + 2, 1), PutUInt16(b, kParents + 4, 2), PutUInt16(b, kParents + 4 + 4, 1);
       },
       "own ancestor"},
      {"negative block count", [](Bytes& b) { PutInt32(b, kBlock1, -5); }, "block 1"},
      {"unknown tutorial type", [](Bytes& b) { PutInt32(b, kTutorialType, 11); }, "tutorial type 11"},
      {"tutorial target N", [](Bytes& b) { PutUInt16(b, kBlock3 + 4 + 6, 3); }, "target id 3"},
      {"unknown idle state", [](Bytes& b) { PutInt32(b, kIdleState, 0); }, "idle state 0"},
      {"enemy id N", [](Bytes& b) { PutUInt16(b, kBlock5 + 4, 3); }, "block 5"},
      {"enemy id N names its record's offset", [](Bytes& b) { PutUInt16(b, kBlock5 + 4, 3); },
       "offset 159, block 5 EnemyExtension, record 0: object id 3"},
  };
  // The undamaged file must read, or the refusals below would say nothing about their edits.
  ASSERT_TRUE(ReadChunkFile(file([](Bytes&) {})).Ok()) << ReadChunkFile(file([](Bytes&) {})).error;
  for (const Case& k : cases) {
    ChunkReadResult read = ReadChunkFile(file(k.edit));
    EXPECT_FALSE(read.Ok()) << k.name;
    EXPECT_NE(read.error.find(k.expect), std::string::npos) << k.name << ": " << read.error;
    // rfind with position 0 can match only at the front, so the message has to begin with the
    // offset.
    EXPECT_EQ(read.error.rfind("offset ", 0), 0u) << k.name << ": " << read.error;
  }
}

TEST(ChunkFormat, EveryTruncationIsAnEndOfFileError) {
  // Besides the golden file's empty blocks, the cuts should fall inside parts whose length is
  // stored in the data: names, a curve and an enemy list.
  ChunkFile f = Objects(2);
  f.parents = {{1, 0}};
  f.blocks.Get<PathSegmentData>().push_back({1, 0, 1, 0, Curve(2), {0}});
  f.blocks.hidden.push_back({1});
  for (const Bytes& full : {GoldenBytes(), WriteChunkFile(f)}) {
    for (size_t n = 0; n < full.size(); ++n) {
      ChunkReadResult read = ReadChunkFile(std::span(full.data(), n));
      ASSERT_FALSE(read.Ok()) << n;
      EXPECT_NE(read.error.find("offset"), std::string::npos) << read.error;
    }
  }
}

TEST(ChunkFormat, WriterRefusesWhatTheReaderWould) {
  // 327.68 * 100 is 32768, one above the largest signed 16-bit value, while the negative side
  // reaches -32768, so the same magnitude fits there.
  EXPECT_THROW((void)ToScaledInt16(327.68f, 100, "x"), ChunkWriteError);
  EXPECT_EQ(ToScaledInt16(-327.68f, 100, "x"), -32768);
  EXPECT_EQ(ToScaledInt16(327.67f, 100, "x"), 32767);
  EXPECT_THROW((void)ToScaledInt16(std::numeric_limits<float>::quiet_NaN(), 10, "x"), ChunkWriteError);

  ChunkFile bad = Objects(1);
  // 0xC3 opens a two-byte UTF-8 sequence, and nothing follows it.
  bad.objects[0].Name = "\xC3";
  EXPECT_THROW((void)WriteChunkFile(bad), ChunkWriteError);
  ChunkFile cycle = Objects(2);
  cycle.parents = {{0, 1}, {1, 0}};
  EXPECT_THROW((void)WriteChunkFile(cycle), ChunkWriteError);
  EXPECT_THROW((void)WriteChunkFile(ChunkFile{}), ChunkWriteError);
}

}  // namespace
