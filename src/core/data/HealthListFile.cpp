/*
 * Turns a list of health records into bytes and back, and keeps those bytes in a file. Save passes
 * the result of Encode to an atomic write; Load reads the file and hands it to Decode, which gives
 * either the whole list or nothing. PutU32 and Reader::U32 mirror each other, so a change to one
 * needs the same change in the other.
 */
#include "core/data/HealthListFile.h"

#include <cstring>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace Game::HealthListFile {

namespace {
constexpr char kMagic[4] = {'V', 'H', 'L', '1'};
constexpr uint32_t kVersion = 1;

// Shifting makes the layout independent of the machine's byte order: 0x01020304 goes out as 04 03
// 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

struct Reader {
  const std::vector<uint8_t>& bytes;
  size_t pos = 0;
  bool U32(uint32_t& v) {
    // The subtraction is unsigned, so pos must never pass the end. On failure pos and v stay
    // untouched.
    if (bytes.size() - pos < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[pos + static_cast<size_t>(i)]) << (8 * i);
    pos += 4;
    return true;
  }
};
}  // namespace

std::vector<uint8_t> Encode(const std::vector<PersistentHealth>& list) {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  PutU32(out, kVersion);
  PutU32(out, static_cast<uint32_t>(list.size()));
  for (const PersistentHealth& h : list) {
    PutU32(out, static_cast<uint32_t>(h.Health()));
    PutU32(out, static_cast<uint32_t>(h.Path().size()));
    out.insert(out.end(), h.Path().begin(), h.Path().end());
  }
  return out;
}

std::optional<std::vector<PersistentHealth>> Decode(const std::vector<uint8_t>& bytes, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
    error = "not a health list file";
    return std::nullopt;
  }
  // Starts behind the magic; the 12-byte minimum above guarantees that both header reads succeed.
  Reader r{bytes, 4};
  uint32_t version = 0, count = 0;
  r.U32(version);
  r.U32(count);
  if (version != kVersion) {
    error = "unknown health list version " + std::to_string(version);
    return std::nullopt;
  }
  // Each record takes at least 8 bytes: a count larger than that is a lie.
  if (count > (bytes.size() - r.pos) / 8) {
    error = "health list count " + std::to_string(count) + " exceeds the file";
    return std::nullopt;
  }
  std::vector<PersistentHealth> list;
  // Allocates only after the count check: a 28-byte file has 16 bytes behind its header, so a
  // count above 2 never gets here.
  list.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t health = 0, length = 0;
    if (!r.U32(health) || !r.U32(length) || length > bytes.size() - r.pos) {
      error = "health list truncated at record " + std::to_string(i);
      return std::nullopt;
    }
    std::string path(reinterpret_cast<const char*>(bytes.data() + r.pos), length);
    r.pos += length;
    // The cast restores the sign: a health of -1 is stored as 0xFFFFFFFF.
    list.emplace_back(std::move(path), static_cast<int32_t>(health));
  }
  return list;
}

bool Save(const std::filesystem::path& file, const std::vector<PersistentHealth>& list, std::string& error) {
  if (!Platform::Files::AtomicWrite(file, Encode(list))) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

std::optional<std::vector<PersistentHealth>> Load(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  auto bytes = Platform::Files::ReadBytes(file);
  if (!bytes) {
    Platform::Log::Error("cannot read {}", file.string());
    return std::nullopt;
  }
  std::string error;
  auto list = Decode(*bytes, error);
  if (!list) Platform::Log::Error("{}: {}", file.string(), error);
  return list;
}

}  // namespace Game::HealthListFile
