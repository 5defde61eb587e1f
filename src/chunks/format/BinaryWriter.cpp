/*
 * Appends each value to one growing buffer, numbers as raw memory through Append and strings
 * behind a length prefix, and refuses bad text or counts before adding a byte of them.
 */
#include "chunks/format/BinaryWriter.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>

#include "chunks/format/BinaryReader.h"

namespace ChunkSaveSystem {

// Copies memory in the host's byte order, so the little-endian file layout holds on a
// little-endian host.
void BinaryWriter::Append(const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  _bytes.insert(_bytes.end(), b, b + n);
}

void BinaryWriter::WriteInt32(int32_t value) {
  Append(&value, sizeof value);
}
void BinaryWriter::WriteUInt16(uint16_t value) {
  Append(&value, sizeof value);
}
void BinaryWriter::WriteInt16(int16_t value) {
  Append(&value, sizeof value);
}
void BinaryWriter::WriteSingle(float value) {
  Append(&value, sizeof value);
}

void BinaryWriter::WriteString(std::string_view text) {
  if (!IsValidUtf8(text)) throw ChunkWriteError(fmt::format("name '{}' is not valid UTF-8", text));
  if (text.size() > static_cast<size_t>(INT32_MAX)) throw ChunkWriteError("name is too long");
  auto length = static_cast<uint32_t>(text.size());
  // Seven bits per byte, lowest first, high bit set while more follow: 300 becomes 0xAC 0x02, and
  // an empty string still gets a single 0 byte.
  do {
    uint8_t b = length & 0x7F;
    length >>= 7;
    if (length != 0) b |= 0x80;
    _bytes.push_back(b);
  } while (length != 0);
  Append(text.data(), text.size());
}

void BinaryWriter::WriteCount(size_t count, std::string_view what) {
  if (count > static_cast<size_t>(INT32_MAX)) throw ChunkWriteError(fmt::format("too many {}", what));
  WriteInt32(static_cast<int32_t>(count));
}

int16_t ToScaledInt16(float value, float multiplier, std::string_view what) {
  const double scaled = std::round(static_cast<double>(value) * multiplier);
  // Tested before the cast, which is undefined for a value outside int16_t: 327.68 × 100 rounds to
  // 32768 and is refused.
  if (!std::isfinite(scaled) || scaled < INT16_MIN || scaled > INT16_MAX)
    throw ChunkWriteError(fmt::format("{} {} does not fit a 16-bit field (±{:.2f})", what, value,
                                      INT16_MAX / static_cast<double>(multiplier)));
  return static_cast<int16_t>(scaled);
}

}  // namespace ChunkSaveSystem
