/*
 * Decodes the primitives of chunk files from a byte buffer and turns damaged input into a
 * ChunkFormatError that says where it lies. The reads go through Take, which checks the bounds
 * before it moves the position. ReadString and ReadCount add checks of their own, so a length or
 * count is compared with the bytes left before anyone allocates by it.
 */
#include "chunks/format/BinaryReader.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>

namespace ChunkSaveSystem {

namespace {

template <typename T>
T LoadLittleEndian(const uint8_t* p) {
  static_assert(std::endian::native == std::endian::little, "chunk files are read on little-endian hosts");
  T value;
  // Copying works at unaligned addresses, where reading through a cast pointer would be undefined.
  std::memcpy(&value, p, sizeof(T));
  return value;
}

inline constexpr int kMaxPrefixBytes = 5;  // 5 × 7 bits cover an int32

}  // namespace

void BinaryReader::Fail(std::string_view message, size_t offset) const {
  std::string where = fmt::format("offset {}", offset);
  if (!_block.empty()) where += fmt::format(", block {}", _block);
  if (_record >= 0) where += fmt::format(", record {}", _record);
  // Throws and so never returns; the callers rely on that and carry on without a check.
  throw ChunkFormatError(fmt::format("{}: {}", where, message), offset);
}

const uint8_t* BinaryReader::Take(size_t n, std::string_view what) {
  // Comparing with the bytes left avoids a sum that could wrap for a huge n. A failed read leaves
  // the position unmoved.
  if (Remaining() < n) Fail(fmt::format("file ends inside {} ({} bytes needed, {} left)", what, n, Remaining()));
  const uint8_t* p = _bytes.data() + _position;
  _position += n;
  return p;
}

int32_t BinaryReader::ReadInt32() {
  return LoadLittleEndian<int32_t>(Take(4, "an int32"));
}
uint16_t BinaryReader::ReadUInt16() {
  return LoadLittleEndian<uint16_t>(Take(2, "a uint16"));
}
int16_t BinaryReader::ReadInt16() {
  return LoadLittleEndian<int16_t>(Take(2, "an int16"));
}
uint8_t BinaryReader::ReadByte() {
  return *Take(1, "a byte");
}
float BinaryReader::ReadSingle() {
  return LoadLittleEndian<float>(Take(4, "a float32"));
}

std::string BinaryReader::ReadString() {
  const size_t start = _position;
  Mark(ReadMark::Kind::StringLength, "string");
  uint64_t length = 0;
  for (int i = 0;; ++i) {
    if (i == kMaxPrefixBytes) Fail("string length prefix longer than 5 bytes", start);
    const uint8_t b = *Take(1, "a string length");
    // Each byte adds seven bits, lowest group first, and a set high bit means more follow: AC 02
    // gives 44 + (2 << 7) = 300. Five groups hold 35 bits, hence the 64-bit sum and the limit
    // check after the loop.
    length |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) break;
  }
  if (length > static_cast<uint64_t>(INT32_MAX)) Fail(fmt::format("string length {} is too large", length), start);
  if (length > Remaining())
    Fail(fmt::format("string of {} bytes runs past the end ({} left)", length, Remaining()), start);
  const uint8_t* p = Take(static_cast<size_t>(length), "a string");
  std::string text(reinterpret_cast<const char*>(p), static_cast<size_t>(length));
  if (!IsValidUtf8(text)) Fail("string is not valid UTF-8", start);
  return text;
}

int32_t BinaryReader::ReadCount(size_t minElementBytes, std::string_view what) {
  const size_t start = _position;
  Mark(ReadMark::Kind::Count, what);
  const int32_t count = ReadInt32();
  if (count < 0) Fail(fmt::format("{} count {} is negative", what, count), start);
  // Division cannot overflow as a product might: 100 bytes left at 28 each allow 3, so a count of
  // 4 fails. A minimum of 0 skips this check.
  if (minElementBytes > 0 && static_cast<uint64_t>(count) > Remaining() / minElementBytes)
    Fail(fmt::format("{} count {} needs at least {} bytes, {} left", what, count,
                     static_cast<uint64_t>(count) * minElementBytes, Remaining()),
         start);
  return count;
}

bool IsValidUtf8(std::string_view text) noexcept {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const uint8_t c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0)
      extra = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
      extra = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
      extra = 3, cp = c & 0x07;
    else
      return false;
    // The lead byte needs extra more bytes after it, so with extra 2 and only 2 bytes left this
    // fails before the loop could read past the end.
    if (n - i <= static_cast<size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    static constexpr uint32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 80 decodes to 0, below the 0x80 minimum), surrogates and values
    // beyond Unicode's range.
    if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

}  // namespace ChunkSaveSystem
