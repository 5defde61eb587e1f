#pragma once
// Little-endian writer twin of BinaryReader. What the reader would refuse
// (invalid UTF-8, a value that does not fit its field) the writer refuses
// too, with ChunkWriteError naming the field.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ChunkSaveSystem {

class ChunkWriteError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BinaryWriter final {
 public:
  void WriteInt32(int32_t value);
  void WriteUInt16(uint16_t value);
  void WriteInt16(int16_t value);
  void WriteByte(uint8_t value) { _bytes.push_back(value); }
  void WriteBool(bool value) { _bytes.push_back(value ? 1 : 0); }
  void WriteSingle(float value);
  void WriteString(std::string_view text);
  // An element count as int32.
  void WriteCount(size_t count, std::string_view what);

  [[nodiscard]] const std::vector<uint8_t>& Bytes() const noexcept { return _bytes; }
  [[nodiscard]] std::vector<uint8_t> Take() noexcept { return std::move(_bytes); }

 private:
  void Append(const void* p, size_t n);
  std::vector<uint8_t> _bytes;
};

// round(value × multiplier) as int16; refuses a non-finite value or one outside
// −32768..32767 (so ±327.67 for hundredths), naming `what`.
[[nodiscard]] int16_t ToScaledInt16(float value, float multiplier, std::string_view what);

}  // namespace ChunkSaveSystem
