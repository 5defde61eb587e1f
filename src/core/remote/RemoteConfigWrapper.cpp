/*
 * Builds the body of every typed getter by expanding the key table, picking for each row the
 * helper macro that matches its rule. A getter fetches the current record through Config() and
 * then returns a field, tests it against 0 or 1, parses it as a list, or hands it to ResolveTable.
 * That last path may load a packed text through LoadTable and falls back to the key's default when
 * the name is refused or the table is missing. GetDifficultyStep is written by hand on top of
 * three of the generated list getters.
 */
#include "core/remote/RemoteConfigWrapper.h"

#include <type_traits>

#include "core/remote/RemoteConfigSource.h"
#include "core/remote/RemoteLists.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "core/reports/CustomExceptionEvent.h"

namespace Game::Configs {

namespace {

const TolvKitGameConfig& Config() {
  // A function-local static is initialised once, on the first getter call, so the log line marks
  // the first read of the configuration rather than program start.
  [[maybe_unused]] static const bool started = [] {
    Platform::Log::Info("Remote config wrapper init");
    return true;
  }();
  return RemoteConfigSource::Record();
}

std::optional<std::string> LoadTable(std::string_view name) {
  // This test must come before Current(). With no engine the caller gets the same empty result as
  // for a missing table.
  if (!Platform::Engine::Exists()) return std::nullopt;
  // For "weapons_cost" the path is "Configs/weapons_cost".
  auto asset = Platform::Engine::Current().GetResources().Load<Platform::TextAsset>(
      std::string(RemoteConfigWrapper::kTablesFolder) + std::string(name));
  if (!asset) return std::nullopt;
  return asset->text;
}

// The text of a table key: itself, or the packed table its "outfile:" value names.
std::string ResolveTable(std::string_view key, const std::string& value, const std::string& fallback) {
  // The prefix must be the very first characters: a value with a space before "outfile:" is
  // returned unchanged as plain text.
  if (!value.starts_with(RemoteConfigWrapper::kTablePrefix)) return value;
  std::string_view name = std::string_view(value).substr(RemoteConfigWrapper::kTablePrefix.size());
  // Without a further ':' find gives npos and the whole rest is kept. "outfile:a:b" gives "a", and
  // a bare "outfile:" gives an empty name, which the next check refuses.
  name = name.substr(0, name.find(':'));

  // Ends the recursion. The retry passes the default as both value and fallback, so this is true
  // there and a second failure returns an empty text instead of calling again.
  const bool isDefault = value == fallback;
  if (!RemoteConfigWrapper::IsValidTableName(name)) {
    Platform::Log::Error("RemoteConfigWrapper; '{}' names the table '{}', which is refused; using the default", key,
                         name);
    Analytics::CustomExceptionEvent::Send("RemoteConfigWrapper;Incorrect_table_name",
                                          fmt::format("key: {}, value: {}", key, value));
    return isDefault ? std::string() : ResolveTable(key, fallback, fallback);
  }
  // The move matters because *text is not a plain local variable: returning it without the move
  // would copy the whole table.
  if (auto text = LoadTable(name)) return std::move(*text);
  Platform::Log::Error("RemoteConfigWrapper; '{}' names the table '{}', which does not exist{}", key, name,
                       isDefault ? "" : "; using the default");
  Analytics::CustomExceptionEvent::Send("RemoteConfigWrapper;Table_not_exists",
                                        fmt::format("key: {}, table: {}", key, name));
  return isDefault ? std::string() : ResolveTable(key, fallback, fallback);
}

using Lists::EmptyText;

}  // namespace

// Since '/' and '.' are refused, a name cannot point outside the tables folder: "weapons_cost"
// passes, "a/b" does not.
bool RemoteConfigWrapper::IsValidTableName(std::string_view name) noexcept {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Stops a row whose record field has another type. A float field, for instance, would otherwise
// compile silently in a test such as `!= 0`.
#define VANTAGE_EXPECT(key, cpp) \
  static_assert(std::is_same_v<decltype(TolvKitGameConfig::key), cpp>, #key " has the wrong type for its rule");

#define VANTAGE_GETTER_DEF_Stored(key, type, getter)           \
  VANTAGE_RESULT_Stored_##type RemoteConfigWrapper::getter() { \
    return Config().key;                                       \
  }
#define VANTAGE_GETTER_DEF_NonZero(key, type, getter) \
  VANTAGE_EXPECT(key, int32_t)                        \
  bool RemoteConfigWrapper::getter() {                \
    return Config().key != 0;                         \
  }
#define VANTAGE_GETTER_DEF_EqualsOne(key, type, getter) \
  VANTAGE_EXPECT(key, int32_t)                          \
  bool RemoteConfigWrapper::getter() {                  \
    return Config().key == 1;                           \
  }
// #key passes the key's own name for the log and event texts, while the same field of Defaults()
// supplies the fallback.
#define VANTAGE_GETTER_DEF_Table(key, type, getter)                              \
  VANTAGE_EXPECT(key, std::string)                                               \
  std::string RemoteConfigWrapper::getter() {                                    \
    return ResolveTable(#key, Config().key, RemoteConfigSource::Defaults().key); \
  }
// Empty text and a bad item both give nullopt here, while "[]" gives a list with no items.
#define VANTAGE_GETTER_DEF_TrimmedIntegers(key, type, getter)                 \
  VANTAGE_EXPECT(key, std::string)                                            \
  std::optional<RemoteConfigWrapper::IntList> RemoteConfigWrapper::getter() { \
    return Lists::ParseIntegers(#key, Config().key, true, EmptyText::None);   \
  }
#define VANTAGE_GETTER_DEF_TrimmedNumbers(key, type, getter)                     \
  VANTAGE_EXPECT(key, std::string)                                               \
  std::optional<RemoteConfigWrapper::NumberList> RemoteConfigWrapper::getter() { \
    return Lists::ParseNumbers(#key, Config().key, true, EmptyText::None);       \
  }
// The dereference is unchecked. It relies on ParseIntegers giving nullopt only under
// EmptyText::None, so this rule must not be switched to None.
#define VANTAGE_GETTER_DEF_IntegersEmptyAllowed(key, type, getter)                 \
  VANTAGE_EXPECT(key, std::string)                                                 \
  RemoteConfigWrapper::IntList RemoteConfigWrapper::getter() {                     \
    return *Lists::ParseIntegers(#key, Config().key, false, EmptyText::EmptyList); \
  }
#define VANTAGE_GETTER_DEF_IntegersEmptyRefused(key, type, getter)               \
  VANTAGE_EXPECT(key, std::string)                                               \
  RemoteConfigWrapper::IntList RemoteConfigWrapper::getter() {                   \
    return *Lists::ParseIntegers(#key, Config().key, false, EmptyText::Refused); \
  }
#define VANTAGE_GETTER_DEF_TrimmedTexts(key, type, getter)                     \
  VANTAGE_EXPECT(key, std::string)                                             \
  std::optional<RemoteConfigWrapper::TextList> RemoteConfigWrapper::getter() { \
    return Lists::ParseTexts(Config().key, true, EmptyText::None);             \
  }
#define VANTAGE_GETTER_DEF_TextsEmptyAllowed(key, type, getter)           \
  VANTAGE_EXPECT(key, std::string)                                        \
  RemoteConfigWrapper::TextList RemoteConfigWrapper::getter() {           \
    return *Lists::ParseTexts(Config().key, false, EmptyText::EmptyList); \
  }
// The result holds at least one item, because empty text becomes one empty string and splitting
// yields at least one piece.
#define VANTAGE_GETTER_DEF_TrimmedTextsEmptyKept(key, type, getter)         \
  VANTAGE_EXPECT(key, std::string)                                          \
  RemoteConfigWrapper::TextList RemoteConfigWrapper::getter() {             \
    return *Lists::ParseTexts(Config().key, true, EmptyText::OneEmptyText); \
  }
#define VANTAGE_GETTER_DEF_NoGetter(key, type, getter)
// The default and the range are dropped here: getters neither check bounds nor see a default,
// except Table getters through Defaults().
#define VANTAGE_GETTER_DEF(key, type, def, getter, rule, range) VANTAGE_GETTER_DEF_##rule(key, type, getter)

VANTAGE_REMOTE_KEYS(VANTAGE_GETTER_DEF)

float RemoteConfigWrapper::GetDifficultyStep(bool isWin, bool isShield, int32_t streak) {
  // Also keeps `streak - 1` below from wrapping round to a huge index.
  if (streak <= 0) return 0;
  // The shield list counts only for losses; isShield is ignored after a win.
  const std::optional<NumberList> steps =
      isWin ? VictoryStepSequence() : (isShield ? ShieldLoseStepSequence() : LoseStepSequence());
  if (!steps || steps->empty()) return 0;
  // With "[5,2,1]" streaks 1, 2 and 3 give 5, 2 and 1, and a streak of 7 still gives 1.
  const float step =
      static_cast<size_t>(streak) <= steps->size() ? (*steps)[static_cast<size_t>(streak) - 1] : steps->back();
  // A first loss with a shield and the list "4,2" gives -4.
  return isWin ? step : -step;
}

}  // namespace Game::Configs
