/*
 * Hashes a name byte by byte through a lookup table built at compile time, so no call depends on
 * earlier setup.
 */
#include "platform/animation/AnimatorHash.h"

#include <array>

namespace Platform {
namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

int32_t StringToHash(std::string_view name) noexcept {
  uint32_t crc = 0xFFFFFFFFu;
  for (char ch : name) crc = kCrcTable[(crc ^ static_cast<uint8_t>(ch)) & 0xFFu] ^ (crc >> 8);
  // An empty name gives 0, because the starting value and this final inversion cancel out.
  return static_cast<int32_t>(crc ^ 0xFFFFFFFFu);
}

}  // namespace Platform
