/*
 * Gives the game typed access to its persistent values, reading the current preferences store on
 * each call. VarKeys.inc is expanded twice, once into accessors and once into the table behind
 * PlainKeys, so both always agree; the accessors written by hand add clamping, list editing,
 * remote defaults or reports. Two values are also cached for the life of the process: the cottage
 * override levels and the health list. The health list lives in its own file, and a flag in the
 * store says whether that file counts.
 */
#include "core/data/Var.h"

#include <algorithm>
#include <cctype>

#include "core/data/HealthListFile.h"
#include "core/data/PlayerPreferences.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/reports/CoreReports.h"
#include "core/settings/DebugGate.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace Game {

using namespace Prefs;

// --- plain keys ---------------------------------------------------------------

#define VAR_INT(name, key, def)                      \
  int32_t Var::name() { return GetInt(key, def); }   \
  void Var::Set##name(int32_t value) { SetInt(key, value); }
#define VAR_FLOAT(name, key, def)                    \
  float Var::name() { return GetFloat(key, def); }   \
  void Var::Set##name(float value) { SetFloat(key, value); }
// The rule is pasted behind BoolRule::, so VarKeys.inc must give a bare enumerator name such as
// EqualsOne.
#define VAR_BOOL(name, key, rule, def)                                 \
  bool Var::name() { return ReadBool(key, BoolRule::rule, def); }      \
  void Var::Set##name(bool value) { WriteBool(key, value); }
#define VAR_STRING(name, key, def)                     \
  std::string Var::name() { return GetString(key, def); } \
  void Var::Set##name(const std::string& value) { SetString(key, value); }
#include "core/data/VarKeys.inc"
#undef VAR_INT
#undef VAR_FLOAT
#undef VAR_BOOL
#undef VAR_STRING

namespace {
using K = Var::KeyInfo::Kind;
// Each row fills only the default that fits its kind; the other defaults, and the rule in rows
// that are not Bool, are fillers to be ignored. A Bool default is kept as 1 or 0 in the integer
// field.
constexpr Var::KeyInfo kPlainKeys[] = {
#define VAR_INT(name, key, def) {K::Int, #name, key, def, 0.0f, BoolRule::NonZero, ""},
#define VAR_FLOAT(name, key, def) {K::Float, #name, key, 0, def, BoolRule::NonZero, ""},
#define VAR_BOOL(name, key, rule, def) {K::Bool, #name, key, (def) ? 1 : 0, 0.0f, BoolRule::rule, ""},
#define VAR_STRING(name, key, def) {K::String, #name, key, 0, 0.0f, BoolRule::NonZero, def},
#include "core/data/VarKeys.inc"
#undef VAR_INT
#undef VAR_FLOAT
#undef VAR_BOOL
#undef VAR_STRING
};

// Process-lifetime caches.
std::shared_ptr<std::vector<int32_t>> g_cottageOverrideLevels;
// Empty means either "not read yet" or "set to no list"; in both cases HealthList goes on to the
// flag and the file.
std::optional<std::vector<PersistentHealth>> g_healthListCache;

// The content is the binary form of HealthListFile, whatever the extension suggests.
std::filesystem::path HealthListFileName() { return Platform::Files::DataFolder() / "healthList.txt"; }

// Strips blanks at both ends only, so "1, 2 " becomes "1, 2". Text made of blanks alone gives an
// empty string. The casts matter because isspace is undefined for negative char values.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Appends the decimal value to the stored text, as it is.
void Append(const std::string& key, int32_t value) {
  // No parsing takes place, so duplicates and damaged entries are kept. Adding 3 to "1,2" gives
  // "1,2,3"; adding it to an empty text gives "3" without a leading comma.
  std::string s = GetString(key, "");
  SetString(key, s.empty() ? std::to_string(value) : s + "," + std::to_string(value));
}

// Presence is judged on parsed numbers, so 7 counts as present in "007". The new text is still
// built from the stored one, which keeps entries the parser skipped.
void AppendUnlessPresent(const std::string& key, int32_t value) {
  std::string s = GetString(key, "");
  auto values = ParseIntList(s, EmptyEntries::Damaged, key);
  if (std::find(values.begin(), values.end(), value) != values.end()) return;
  SetString(key, s.empty() ? std::to_string(value) : s + "," + std::to_string(value));
}

// Drops each entry that reads as the value: removing 7 from "3,007,x,7" leaves "3,x". The outer
// blanks go first, because ParseInt would refuse an entry such as " 7" and the removal would miss
// it.
void RemoveEntries(const std::string& key, int32_t value) {
  std::string s = Trim(GetString(key, ""));
  if (s.empty()) return;
  std::string kept;
  // A flag rather than a test for empty text, because a kept entry can itself be empty: in ",5"
  // the leading comma would otherwise be lost.
  bool first = true;
  size_t start = 0;
  for (;;) {
    size_t comma = s.find(',', start);
    std::string entry = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Removes what the list's reader takes for the value ("007" is 7); entries it cannot read stay as they are.
    const std::optional<int32_t> parsed = ParseInt(entry);
    if (!parsed || *parsed != value) {
      if (!first) kept += ',';
      kept += entry;
      first = false;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  SetString(key, kept);
}

// None means that nothing is stored, which callers can tell from a list. A text with only damaged
// entries still gives a list, an empty one.
std::optional<std::vector<int32_t>> OwnedList(const std::string& key) {
  std::string s = GetString(key, "");
  if (s.empty()) return std::nullopt;
  return ParseIntList(s, EmptyEntries::Damaged, key);
}

// Unlike OwnedList, nothing stored and nothing readable both give an empty list.
std::vector<int32_t> SkipList(const std::string& key) {
  return ParseIntList(GetString(key, ""), EmptyEntries::Damaged, key);
}

// A view, so a per-frame read builds no key.
LastChanceState ReadLastChance(std::string_view key) {
  // The range is checked before the cast, so a stored 0 or 5 never becomes an enumerator that does
  // not exist. The bounds must follow LastChanceState if it gains a state.
  int32_t v = GetInt(key, static_cast<int32_t>(LastChanceState::TimeNotExceeded));
  if (v < 1 || v > 4) {
    Platform::Log::Error("stored '{}' value {} is not an offer state; using the default", key, v);
    return LastChanceState::TimeNotExceeded;
  }
  return static_cast<LastChanceState>(v);
}

std::vector<int32_t> RewardArray(const std::string& key) {
  // Stands in for an absent key and, with a log line, for an empty text. Damaged entries are
  // skipped without a replacement, so "5,x,7" gives two slots and callers cannot count on three.
  static const std::string kDefault = "-1,-1,-1";
  std::string s = GetString(key, kDefault);
  if (s.empty()) {
    Platform::Log::Error("stored '{}' is empty; using the default reward slots", key);
    s = kDefault;
  }
  return ParseIntList(s, EmptyEntries::Damaged, key);
}

// The key only names the value in the log if the clock no longer fits 32 bits.
int32_t UtcNowSeconds32(const char* key) { return NarrowSeconds(Platform::Clock::Current().UtcNowSeconds(), key); }

// Type 3 gives 8. The mask keeps the shift below 32, where it is defined, so types 32 apart would
// share a bit.
uint32_t TutorialBit(CoverMode::TutorialType type) { return 1u << (static_cast<uint32_t>(type) & 31u); }
}  // namespace

// The span points at a static table, so it stays valid for the whole process.
std::span<const Var::KeyInfo> Var::PlainKeys() { return kPlainKeys; }

// A function-local static is built on first use, so static initializers elsewhere can call this,
// and the reference stays valid afterwards.
const std::string& Var::NoEventRunningId() {
  static const std::string id = "NO_EVENT_RUNNING";
  return id;
}

// Kept in memory only, so each launch starts with false.
bool Var::IsEventPlayActive = false;

// --- level progress -------------------------------------------------------------

float Var::GameDifficultyValue() { return GetFloat("difficulty_speed", Configs::RemoteConfigWrapper::MovementSpeedDefault()); }
void Var::SetGameDifficultyValue(float value) { SetFloat("difficulty_speed", value); }
int32_t Var::GetGameoversInARowCount() { return GetInt("gameoversInArow", 0); }
void Var::SetGameoversInARowCount(int32_t count) { SetInt("gameoversInArow", count); }

void Var::ResetStartFromChunk() { DeleteKey("StartFromChunk"); }

// Empty entries are dropped silently here: "4,,9" gives {4, 9} with no log line, where the other
// lists count them as damaged.
std::vector<int32_t> Var::RestartRandomSequence() {
  return ParseIntList(GetString("RestartRandomSequence", ""), EmptyEntries::Skip, "RestartRandomSequence");
}
void Var::SetRestartRandomSequence(const std::vector<int32_t>& values) {
  SetString("RestartRandomSequence", JoinIntList(values));
}

std::vector<LevelType> Var::StageStructure() {
  std::vector<LevelType> out;
  for (int32_t v : ParseIntList(GetString("StageStructure", ""), EmptyEntries::Damaged, "StageStructure")) {
    // CoverMode has to stay the highest LevelType: a type added behind it would be skipped on
    // reading.
    if (v < 0 || v > static_cast<int32_t>(LevelType::CoverMode)) {
      Platform::Log::Error("stored 'StageStructure' holds {}, not a level type; skipped", v);
      continue;
    }
    out.push_back(static_cast<LevelType>(v));
  }
  return out;
}
void Var::SetStageStructure(const std::vector<LevelType>& types) {
  std::vector<int32_t> values;
  values.reserve(types.size());
  // The enumerators are stored as numbers, so renumbering LevelType would change what existing
  // saves mean.
  for (LevelType t : types) values.push_back(static_cast<int32_t>(t));
  SetString("StageStructure", JoinIntList(values));
}

int32_t Var::GetGenerationSeed() {
  // Reading the seed also changes it: a normal call stores the current time as the new seed. After
  // SetDebugRestarted one call keeps the previous seed and lowers the flag, so the call after that
  // makes a new seed again.
  int32_t now = UtcNowSeconds32("generationSeed");
  if (GetInt("debugRestarted", 0) == 1)
    SetInt("debugRestarted", 0);
  else
    SetInt("generationSeed", now);
  // The clock fallback serves a debug restart with no seed stored yet; the normal path has just
  // written the key.
  return GetInt("generationSeed", UtcNowSeconds32("generationSeed"));
}
void Var::SetDebugRestarted() { SetInt("debugRestarted", 1); }

// Until a world is stored the remote default answers, so the result can change with the
// configuration.
std::string Var::CurrentWorld() { return GetString("CurrentWorld", Configs::RemoteConfigWrapper::WorldDefault()); }
void Var::SetCurrentWorld(const std::string& value) {
  // The old world must be read before the write below, or the report would name the new one twice.
  // The report is made even when the value is unchanged.
  std::string previous = CurrentWorld();
  CoreReports::WorldChange(value, previous);
  SetString("CurrentWorld", value);
}

std::shared_ptr<std::vector<int32_t>> Var::CottageOverrideLevels() {
  // Callers share this one list: an edit through the pointer is seen by the other holders but
  // reaches the store only through SetCottageOverrideLevels.
  if (g_cottageOverrideLevels) return g_cottageOverrideLevels;
  std::string s = GetString("CottageOverrideLevels", "");
  // This empty list is not cached, so edits to it are lost unless it is passed to the setter.
  if (s.empty()) return std::make_shared<std::vector<int32_t>>();
  g_cottageOverrideLevels =
      std::make_shared<std::vector<int32_t>>(ParseIntList(s, EmptyEntries::Damaged, "CottageOverrideLevels"));
  return g_cottageOverrideLevels;
}
void Var::SetCottageOverrideLevels(std::shared_ptr<std::vector<int32_t>> levels) {
  // Null counts as an empty list, so the cache never becomes null here and the dereference below
  // is valid.
  if (!levels) levels = std::make_shared<std::vector<int32_t>>();
  g_cottageOverrideLevels = levels;
  SetString("CottageOverrideLevels", JoinIntList(*levels));
}

bool Var::IsTutorialComplete(CoverMode::TutorialType type) {
  // The bit work is done unsigned so that type 31, the sign bit of the stored integer, behaves
  // like the rest.
  return (static_cast<uint32_t>(GetInt(completeTutorialsKey, 0)) & TutorialBit(type)) != 0;
}
void Var::CompleteTutorial(CoverMode::TutorialType type) {
  // Sets one bit and keeps the others: a stored 5 with type 3 becomes 5 | 8 = 13.
  SetInt(completeTutorialsKey, static_cast<int32_t>(static_cast<uint32_t>(GetInt(completeTutorialsKey, 0)) | TutorialBit(type)));
}
void Var::ResetTutorial(CoverMode::TutorialType type) {
  // The inverse of CompleteTutorial: 13 with type 3 goes back to 5. A bit already clear stays
  // clear.
  SetInt(completeTutorialsKey, static_cast<int32_t>(static_cast<uint32_t>(GetInt(completeTutorialsKey, 0)) & ~TutorialBit(type)));
}

std::vector<int32_t> Var::RunningSecondaryHostagesOnCheckpoint() {
  return ParseIntList(GetString("RunningSecondaryHostagesOnCheckpoint", ""), EmptyEntries::Damaged,
                      "RunningSecondaryHostagesOnCheckpoint");
}
void Var::SetRunningSecondaryHostagesOnCheckpoint(const std::vector<int32_t>& values) {
  SetString("RunningSecondaryHostagesOnCheckpoint", JoinIntList(values));
}

// Writes zeros and an empty text instead of deleting the keys, so later reads find these values
// whatever default they pass. The five belong to one checkpoint and have to be reset together.
void Var::ResetCoverCheckpoint() {
  SetInt("CurrentCoverCheckpoint", 0);
  SetString("CurrentCoverCheckpointChunk", "");
  SetFloat("CameraPathTime", 0.0f);
  SetInt("CurrentHostageWaypointIndex", 0);
  SetInt("KillsOnCheckpoint", 0);
}

// --- currencies and collections ---------------------------------------------------

int32_t Var::Gears() { return GetInt("Gears", 0); }
// A negative amount is stored as 0, so spending more than is owned ends at zero.
void Var::SetGears(int32_t value) { SetInt("Gears", std::max(0, value)); }
int32_t Var::OwedLevelCoins() { return std::max(0, GetInt("OwedLevelCoins", 0)); }
void Var::SetOwedLevelCoins(int32_t coins) {
  // Nothing owed is kept as an absent key, which reads as 0; the getter also lifts a negative
  // stored value to 0.
  if (coins > 0)
    SetInt("OwedLevelCoins", coins);
  else
    DeleteKey("OwedLevelCoins");
}
int32_t Var::EnergyCount() { return GetInt("EnergyCount", 0); }
void Var::SetEnergyCount(int32_t value) { SetInt("EnergyCount", std::max(0, value)); }
std::string Var::GetLuckyChestConsumedLevels() { return GetString("luckyChestConsumedLevels", ""); }
void Var::ConsumeLuckyChestLevel(int32_t level) {
  Append("luckyChestConsumedLevels", level);
  // Saved at once instead of waiting for a later Save, as are the reward and chest room counts
  // below.
  Save();
}

std::optional<std::vector<int32_t>> Var::GetOwnedWeapons() { return OwnedList("ownedWeapons"); }
// A repeated weapon or character id leaves the stored text as it is, so granting one twice is
// harmless.
void Var::SetOwnedWeapon(int32_t weaponId) { AppendUnlessPresent("ownedWeapons", weaponId); }
std::optional<std::vector<int32_t>> Var::GetOwnedCharacters() { return OwnedList("ownedCharacters"); }
void Var::SetOwnedCharacter(int32_t characterId) { AppendUnlessPresent("ownedCharacters", characterId); }
std::vector<int32_t> Var::GetSkipCharacters() { return SkipList("skipCharacters"); }
void Var::SetSkipCharacter(int32_t characterId) { Append("skipCharacters", characterId); }
void Var::RemoveSkipCharacter(int32_t characterId) { RemoveEntries("skipCharacters", characterId); }
std::optional<std::vector<int32_t>> Var::GetOwnedHelicopters() { return OwnedList("ownedHelicopters"); }
void Var::SetOwnedHelicopters(int32_t helicopterId) { Append("ownedHelicopters", helicopterId); }
std::vector<int32_t> Var::GetSkipHelicopters() { return SkipList("SkipHelicopters"); }
void Var::SetSkipHelicopter(int32_t helicopterId) { Append("SkipHelicopters", helicopterId); }
void Var::RemoveSkipHelicopter(int32_t helicopterId) { RemoveEntries("SkipHelicopters", helicopterId); }

int32_t Var::LevelRewardsCount() { return GetInt("level_reward_count", 0); }
void Var::NextLevelReward() {
  SetInt("level_reward_count", LevelRewardsCount() + 1);
  // Progress restarts with the new reward; both writes come before the one Save, so they are saved
  // together.
  SetInt("level_reward_progress", 0);
  Save();
}
int32_t Var::ChestRoomVisitsCount() { return GetInt("chest_room_visits_count", 0); }
void Var::SetChestRoomVisitsCount(int32_t value) {
  SetInt("chest_room_visits_count", value);
  Save();
}
// The fallback is the remote start level, so a player without a stored level follows the
// configuration.
int32_t Var::ShieldBoosterLevel() { return GetInt("ShieldBoosterLevel", Configs::RemoteConfigWrapper::ShieldStartLevel()); }
void Var::SetShieldBoosterLevel(int32_t value) { SetInt("ShieldBoosterLevel", value); }

// --- timed offers ------------------------------------------------------------------

int64_t Var::StarterPackInitTimestamp() { return GetInt("StarterPackInitTimestamp", -1); }
void Var::SetStarterPackInitTimestamp(int64_t seconds) {
  // The time is narrowed on the way in and widened again by the getter, so a time beyond the
  // 32-bit range comes back clamped.
  SetInt("StarterPackInitTimestamp", NarrowSeconds(seconds, "StarterPackInitTimestamp"));
}
LastChanceState Var::StarterPackLastChanceState() { return ReadLastChance("StarterPackLastChanceState"); }
void Var::SetStarterPackLastChanceState(LastChanceState state) {
  SetInt("StarterPackLastChanceState", static_cast<int32_t>(state));
}
LastChanceState Var::GunOfferLastChanceState() { return ReadLastChance("GunOfferLastChanceState"); }
void Var::SetGunOfferLastChanceState(LastChanceState state) {
  SetInt("GunOfferLastChanceState", static_cast<int32_t>(state));
}
// An absent key reads as -1, as for the starter pack; the gears offer below uses 0 instead.
int64_t Var::GunOfferInitTimestamp() { return GetInt("GunOfferInitTimestamp", -1); }
void Var::SetGunOfferInitTimestamp(int64_t seconds) {
  SetInt("GunOfferInitTimestamp", NarrowSeconds(seconds, "GunOfferInitTimestamp"));
}
int64_t Var::GearsOfferStartedTimestamp() { return GetInt("GearsOfferStartedTimestamp", 0); }
void Var::SetGearsOfferStartedTimestamp(int64_t seconds) {
  SetInt("GearsOfferStartedTimestamp", NarrowSeconds(seconds, "GearsOfferStartedTimestamp"));
}
// The prefix must match the one listed in GameKeys.cpp, or a progress reset would leave these
// counts behind.
int32_t Var::GetOfferShowCount(const std::string& offerId) { return GetInt("offer_show_count_" + offerId, 0); }
void Var::IncreaseOfferShowCount(const std::string& offerId) {
  SetInt("offer_show_count_" + offerId, GetOfferShowCount(offerId) + 1);
}

// --- live events -------------------------------------------------------------------

int64_t Var::LastStartedEventFinishTime() { return GetInt("LastStartedEventFinishTime", 0); }
void Var::SetLastStartedEventFinishTime(int64_t seconds) {
  SetInt("LastStartedEventFinishTime", NarrowSeconds(seconds, "LastStartedEventFinishTime"));
}
float Var::EventGameDifficultyValue() {
  return GetFloat("EventGameDifficultyValue", Configs::RemoteConfigWrapper::MovementSpeedDefault());
}
void Var::SetEventGameDifficultyValue(float value) { SetFloat("EventGameDifficultyValue", value); }
int32_t Var::EventRandomSeed() {
  // The draw happens on every read, set or not: it moves the shared generator.
  int32_t draw = Platform::Random::Range(0, 2147483647);
  // The draw is only a fallback and is not stored: until SetEventRandomSeed is called, two reads
  // can give different seeds.
  return GetInt("EventRandomSeed", draw);
}
void Var::SetEventRandomSeed(int32_t value) { SetInt("EventRandomSeed", value); }
std::vector<int32_t> Var::CurrentEventSkinRewards() { return RewardArray("CurrentEventSkinRewards"); }
void Var::SetCurrentEventSkinRewards(const std::vector<int32_t>& ids) {
  SetString("CurrentEventSkinRewards", JoinIntList(ids));
}
std::vector<int32_t> Var::InitialEventSkinRewards() { return RewardArray("InitialEventSkinRewards"); }
void Var::SetInitialEventSkinRewards(const std::vector<int32_t>& ids) {
  SetString("InitialEventSkinRewards", JoinIntList(ids));
}
void Var::TrySetEventStartType(const std::string& type) {
  // The first type set wins; later calls change nothing until the stored type is StartTypeNotSet
  // again.
  if (EventStartType() == StartTypeNotSet) SetEventStartType(type);
}

// --- device settings and debug -------------------------------------------------------

bool Var::BloodEnabled() {
  // ReadBool does not fit because the remote default is an integer: it goes through the rule like
  // a stored value, so a default of 2 reads as false.
  return ApplyRule(GetInt("bloodEnabled", Configs::RemoteConfigWrapper::BloodDefaultSettings()), BoolRule::EqualsOne);
}
void Var::SetBloodEnabled(bool value) { WriteBool("bloodEnabled", value); }

// Read through the debug gate, while the setter writes the key directly.
TolvKitLanguage Var::DebugLanguage() { return DebugGate::Language(); }
void Var::SetDebugLanguage(TolvKitLanguage language) { SetInt("DebugLanguage", static_cast<int32_t>(language)); }

// --- health list -----------------------------------------------------------------------

std::optional<std::vector<PersistentHealth>> Var::HealthList() {
  // The cache is asked before the flag, so a list that could not be written is still available in
  // this process.
  if (g_healthListCache) return g_healthListCache;
  if (!HealthListSaved()) return std::nullopt;
  // A failed load leaves the cache empty, so the next call tries the file again.
  g_healthListCache = HealthListFile::Load(HealthListFileName());
  return g_healthListCache;
}

void Var::SetHealthList(std::optional<std::vector<PersistentHealth>> list) {
  // Every level start clears the list; rewriting (and syncing) an unchanged file costs a disk flush.
  if (HealthListSaved()) {
    // This call may fill the cache from the file, which makes the comparison work on the first use
    // after a launch too.
    const auto stored = HealthList();
    if (stored && *stored == list.value_or(std::vector<PersistentHealth>{})) {
      // No list and an empty list have the same file content, so they compare equal here; the
      // cache still takes over exactly what the caller passed.
      g_healthListCache = std::move(list);
      return;
    }
  }
  // The flag goes down first, so a crash mid-write leaves "no list", never a stale one.
  SetHealthListSaved(false);
  std::string error;
  // No list is written as an empty one, so a later HealthList that has to read the file returns an
  // empty list, not none. The flag goes up only once the write has succeeded.
  if (HealthListFile::Save(HealthListFileName(), list.value_or(std::vector<PersistentHealth>{}), error))
    SetHealthListSaved(true);
  else
    Platform::Log::Error("Error on save health: {}", error);
  // Comes last because the list is moved from; the save above still needs it.
  g_healthListCache = std::move(list);
}

// Stands in for a new launch: the caches would otherwise carry values from one store into the
// next. Stored keys and the health file are left alone.
void Var::ResetProcessStateForTests() {
  g_cottageOverrideLevels.reset();
  g_healthListCache.reset();
  IsEventPlayActive = false;
  DataStorage::PlayerPreferences::ClearAgainOnNextUse();
}

}  // namespace Game
