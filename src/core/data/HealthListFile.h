#pragma once
// The saved health of armored enemies, in our own small binary form:
//   "VHL1" magic, uint32 version (1), uint32 record count, then per record
//   int32 health, uint32 path length, path bytes (UTF-8). Little-endian.
// Every length is checked against the file size before it is used.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/types/KillableTypes.h"

namespace Game::HealthListFile {

[[nodiscard]] std::vector<uint8_t> Encode(const std::vector<PersistentHealth>& list);
// None for a truncated or foreign file (with the reason in `error`).
[[nodiscard]] std::optional<std::vector<PersistentHealth>> Decode(const std::vector<uint8_t>& bytes,
                                                                  std::string& error);

// Atomic replace; false (and the reason in `error`) when the file cannot be written.
bool Save(const std::filesystem::path& file, const std::vector<PersistentHealth>& list, std::string& error);
// None when the file is absent (no log) or unreadable (logged).
[[nodiscard]] std::optional<std::vector<PersistentHealth>> Load(const std::filesystem::path& file);

}  // namespace Game::HealthListFile
