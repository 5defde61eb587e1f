#pragma once
// Encodings shared by every persistent key: booleans as 1/0 read by a per-key
// rule, integer lists as decimal values joined with "," (no blanks), and safe
// narrowing of 64-bit times into the 32-bit integers the store keeps.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Prefs {

// Reads take views of their keys (no std::string per read).

// How a stored integer reads as a boolean; each key keeps its own rule.
enum class BoolRule { EqualsOne, Positive, NonZero };

[[nodiscard]] bool ReadBool(std::string_view key, BoolRule rule, bool defaultValue);
void WriteBool(const std::string& key, bool value);
[[nodiscard]] bool ApplyRule(int32_t stored, BoolRule rule) noexcept;

[[nodiscard]] int32_t GetInt(std::string_view key, int32_t defaultValue);
void SetInt(const std::string& key, int32_t value);
[[nodiscard]] float GetFloat(std::string_view key, float defaultValue);
void SetFloat(const std::string& key, float value);
[[nodiscard]] std::string GetString(std::string_view key, const std::string& defaultValue = {});
void SetString(const std::string& key, const std::string& value);
[[nodiscard]] bool HasKey(std::string_view key);
void DeleteKey(const std::string& key);
void Save();

// What an empty entry between commas means when reading a list.
enum class EmptyEntries { Skip, Damaged };

// Parses "3,-1,7". Entries that are not decimal 32-bit integers (and empty
// entries when they count as damaged) are skipped with one log line naming `key`.
[[nodiscard]] std::vector<int32_t> ParseIntList(std::string_view text, EmptyEntries empty, std::string_view key);
[[nodiscard]] std::string JoinIntList(const std::vector<int32_t>& values);
// Locale-independent decimal parse of a whole string.
[[nodiscard]] std::optional<int32_t> ParseInt(std::string_view text);

// Seconds since 1970 in memory are 64-bit; keys that store them keep 32-bit
// integers. Out-of-range values are clamped with a log line.
[[nodiscard]] int32_t NarrowSeconds(int64_t seconds, std::string_view key);

}  // namespace Game::Prefs
