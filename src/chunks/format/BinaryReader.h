#pragma once
// Little-endian reader over a chunk file's bytes. Every read checks the bytes
// left; a failure throws ChunkFormatError naming the offset and, when set, the
// block and record being read. Counts are checked against the bytes left
// before anyone reserves memory for them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ChunkSaveSystem {

class ChunkFormatError final : public std::runtime_error {
 public:
  ChunkFormatError(const std::string& message, size_t offset) : std::runtime_error(message), _offset(offset) {}
  [[nodiscard]] size_t Offset() const noexcept { return _offset; }

 private:
  size_t _offset;
};

// Where the reader met each field that shapes the rest of the file, for
// dumps and for tests that mutate those fields.
struct ReadMark {
  enum class Kind { Block, Record, Count, StringLength } kind;
  size_t offset;
  std::string what;  // block or record label
};

class BinaryReader final {
 public:
  explicit BinaryReader(std::span<const uint8_t> bytes) noexcept : _bytes(bytes) {}

  int32_t ReadInt32();
  uint16_t ReadUInt16();
  int16_t ReadInt16();
  uint8_t ReadByte();
  bool ReadBool() { return ReadByte() != 0; }
  float ReadSingle();
  // 7-bit length prefix (at most 5 bytes), then that many bytes of UTF-8.
  std::string ReadString();
  // An int32 element count; refuses a negative one and one whose elements
  // (at least minElementBytes each) cannot fit in the bytes left.
  int32_t ReadCount(size_t minElementBytes, std::string_view what);

  [[nodiscard]] size_t Position() const noexcept { return _position; }
  [[nodiscard]] size_t Remaining() const noexcept { return _bytes.size() - _position; }

  // What is being read, for error texts: a block ("" outside blocks) and a
  // record index (-1 outside records).
  void SetBlock(std::string_view block) {
    _block = block;
    _record = -1;
    Mark(ReadMark::Kind::Block, _block);
  }
  void SetRecord(int record) {
    _record = record;
    if (record >= 0) Mark(ReadMark::Kind::Record, std::to_string(record));
  }
  // Marks one item of a record's list ("spawn point 2"), for error texts
  // that name where the item starts.
  void MarkItem(std::string_view item) { Mark(ReadMark::Kind::Record, item); }
  // Marks go here while set (null: none).
  void SetTrace(std::vector<ReadMark>* trace) noexcept { _trace = trace; }

  [[noreturn]] void Fail(std::string_view message) const { Fail(message, _position); }
  [[noreturn]] void Fail(std::string_view message, size_t offset) const;

 private:
  const uint8_t* Take(size_t n, std::string_view what);
  void Mark(ReadMark::Kind kind, std::string_view what) {
    if (_trace && !what.empty()) _trace->push_back({kind, _position, std::string(what)});
  }

  std::span<const uint8_t> _bytes;
  size_t _position = 0;
  std::string _block;
  int _record = -1;
  std::vector<ReadMark>* _trace = nullptr;
};

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF).
[[nodiscard]] bool IsValidUtf8(std::string_view text) noexcept;

}  // namespace ChunkSaveSystem
