#pragma once
// The persistent data folder and safe file writes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform::Files {

// $XDG_DATA_HOME/vantage, else ~/.local/share/vantage, else "vantage-<user id>"
// in the system's temp folder (checked like any other by CheckDataFolder).
std::filesystem::path DefaultDataFolder();
// The folder set, else the default one.
std::filesystem::path DataFolder();
// Created (private to the user) if missing.
void SetDataFolder(const std::filesystem::path& folder);
// Why `folder` cannot hold the saves, or nullopt when it can: not a folder,
// cannot be created, not writable, a symbolic link, owned by another user, or
// holding an entry that is a symbolic link or another user's (saves would be
// written through it). Creates the folder when missing and makes it private
// to the user (0700).
[[nodiscard]] std::optional<std::string> CheckDataFolder(const std::filesystem::path& folder);

// Writes a temporary file beside `path` (created afresh, private, never
// through a link), flushes it to disk and renames it over `path`, so readers
// see either the old or the new content. The file is private (0600).
bool AtomicWrite(const std::filesystem::path& path, std::span<const uint8_t> bytes);
bool AtomicWrite(const std::filesystem::path& path, const std::string& text);
// Creates `path` empty and private (0600) unless something is there already;
// never through a link. For files another library then opens (databases).
void CreatePrivateFile(const std::filesystem::path& path);

// Failed saves of this process (commits, file replacements, appends): the
// first is logged with its reason, later ones only counted, so a full disk
// does not write a line every frame.
void NoteFailedSave(const std::string& what);
[[nodiscard]] int FailedSaves();
// What the first failed save was; empty when none failed.
[[nodiscard]] const std::string& FirstFailedSave();
// For tests: forgets the failures so far.
void ResetFailedSaves();
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path);
std::optional<std::string> ReadText(const std::filesystem::path& path);

// A relative path with no "..", no root, no backslash and no NUL; data-given
// resource and file names must pass this before they are joined to a folder.
bool IsSafeRelativePath(std::string_view path);

}  // namespace Platform::Files
