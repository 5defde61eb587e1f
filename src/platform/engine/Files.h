#pragma once
// The persistent data folder and safe file writes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform::Files {

// $XDG_DATA_HOME/vantage, else ~/.local/share/vantage, unless set.
std::filesystem::path DataFolder();
// Created if missing.
void SetDataFolder(const std::filesystem::path& folder);
// Why `folder` cannot hold the saves (not a folder, cannot be created, not
// writable), or nullopt when it can; creates it when missing.
[[nodiscard]] std::optional<std::string> CheckDataFolder(const std::filesystem::path& folder);

// Writes a temporary file beside `path`, flushes it to disk and renames it
// over `path`, so readers see either the old or the new content.
bool AtomicWrite(const std::filesystem::path& path, std::span<const uint8_t> bytes);
bool AtomicWrite(const std::filesystem::path& path, const std::string& text);
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path);
std::optional<std::string> ReadText(const std::filesystem::path& path);

// A relative path with no "..", no root, no backslash and no NUL; data-given
// resource and file names must pass this before they are joined to a folder.
bool IsSafeRelativePath(std::string_view path);

}  // namespace Platform::Files
