/*
 * Converts between the game's values and the integers, floats and strings of the preferences
 * store. Each accessor asks for PreferencesStore::Current() at the call, so swapping the store
 * takes effect at once. The list and time helpers never touch the store: callers combine them with
 * GetString, SetString and SetInt, and pass the key only to name it in the log.
 */
#include "core/data/PrefsCodec.h"

#include <charconv>
#include <limits>
#include <set>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"

namespace Game::Prefs {

using Platform::PreferencesStore;

// The rules differ outside 0 and 1: a stored 2 is false under EqualsOne but true under the others,
// and -1 is true only under NonZero.
bool ApplyRule(int32_t stored, BoolRule rule) noexcept {
  switch (rule) {
    case BoolRule::EqualsOne: return stored == 1;
    case BoolRule::Positive: return stored > 0;
    case BoolRule::NonZero: return stored != 0;
  }
  return false;
}

// The default passes through the rule as 1 or 0, which all three rules read alike, so an absent
// key gives exactly defaultValue.
bool ReadBool(std::string_view key, BoolRule rule, bool defaultValue) {
  return ApplyRule(PreferencesStore::Current().GetInt(key, defaultValue ? 1 : 0), rule);
}

void WriteBool(const std::string& key, bool value) { PreferencesStore::Current().SetInt(key, value ? 1 : 0); }

int32_t GetInt(std::string_view key, int32_t defaultValue) { return PreferencesStore::Current().GetInt(key, defaultValue); }
void SetInt(const std::string& key, int32_t value) { PreferencesStore::Current().SetInt(key, value); }
float GetFloat(std::string_view key, float defaultValue) { return PreferencesStore::Current().GetFloat(key, defaultValue); }
void SetFloat(const std::string& key, float value) { PreferencesStore::Current().SetFloat(key, value); }
std::string GetString(std::string_view key, const std::string& defaultValue) {
  return PreferencesStore::Current().GetString(key, defaultValue);
}
void SetString(const std::string& key, const std::string& value) { PreferencesStore::Current().SetString(key, value); }
bool HasKey(std::string_view key) { return PreferencesStore::Current().HasKey(key); }
void DeleteKey(const std::string& key) { PreferencesStore::Current().DeleteKey(key); }
void Save() { PreferencesStore::Current().Save(); }

std::optional<int32_t> ParseInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Both tests are needed: "2147483648" fails by range, while "12x" parses 12 and is refused
  // because text is left over. Blanks and a leading plus are refused too, but "007" gives 7.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// With Damaged, "3,,x,7" gives {3, 7} and one log line counting 2 items; with Skip the count is 1.
std::vector<int32_t> ParseIntList(std::string_view text, EmptyEntries empty, std::string_view key) {
  std::vector<int32_t> out;
  if (text.empty()) return out;
  int bad = 0;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    std::string_view entry = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (entry.empty()) {
      if (empty == EmptyEntries::Damaged) ++bad;
    } else if (auto v = ParseInt(entry)) {
      out.push_back(*v);
    } else {
      ++bad;
    }
    // Tested after the entry is handled, so the last one is not lost; "3," therefore ends with an
    // empty entry.
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (bad > 0) Platform::Log::Error("stored list '{}' has {} damaged item(s) in \"{}\"; they were skipped", key, bad, text);
  return out;
}

// An empty list becomes "", which ParseIntList reads back as an empty list.
std::string JoinIntList(const std::vector<int32_t>& values) {
  std::string s;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) s += ',';
    s += std::to_string(values[i]);
  }
  return s;
}

int32_t NarrowSeconds(int64_t seconds, std::string_view key) {
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  if (seconds < kMin || seconds > kMax) {
    // Once per key: a clock past 2038 would log at every write.
    static std::set<std::string, std::less<>> logged;
    if (logged.insert(std::string(key)).second)
      Platform::Log::Error("'{}': time {} does not fit the stored 32-bit form; clamped", key, seconds);
    // Clamps instead of wrapping: 4000000000 becomes 2147483647, where a plain cast would turn it
    // negative.
    return static_cast<int32_t>(seconds < kMin ? kMin : kMax);
  }
  return static_cast<int32_t>(seconds);
}

}  // namespace Game::Prefs
