// The remote JSON tables: each is parsed once, on first use. A table that
// fails to parse is logged, reported as a custom exception event and kept
// empty for the rest of the run, so it is not parsed again on every read.
#include <nlohmann/json.hpp>

#include "core/configs/PatternsConfig.h"
#include "core/configs/BonusLevelsConfig.h"
#include "core/configs/EventTables.h"
#include "core/configs/JsonHelper.h"
#include "core/configs/OverriddenLevelsConfig.h"
#include "core/configs/WeaponCostConfigs.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "core/scene/SceneLoader.h"
#include "platform/engine/Log.h"
#include "core/reports/CustomExceptionEvent.h"

namespace Game::Configs {

namespace {
// Prefix for chunk names from the table: a chunk "tower" becomes
// "Assets/Resources/ChunksData/tower.bytes".
constexpr const char* kChunksFolder = "Assets/Resources/ChunksData/";

// Called from the catch blocks of the table constructors. The owner becomes part of the event
// name, as in "BonusLevelsConfig;JSON_Parsing", so failures can be told apart by table.
void ReportParseFailure(const char* owner, const std::exception& e) {
  Platform::Log::Error("{}: {}", owner, e.what());
  Analytics::CustomExceptionEvent::Send(std::string(owner) + ";JSON_Parsing", e.what());
}

// Each T gets its own static pointer, so every table has a separate slot. It is returned by
// reference because Instance fills it and ResetForTests empties it.
template <typename T>
std::unique_ptr<T>& Slot() {
  static std::unique_ptr<T> slot;
  return slot;
}
}  // namespace

// --- records -------------------------------------------------------------------

void from_json(const nlohmann::json& j, BonusLevel& b) {
  JsonOptional(j, "id", b.id);
  JsonOptional(j, "weaponname", b.weaponname);
  JsonOptional(j, "skin", b.skin);
  JsonOptional(j, "reward", b.reward);
  JsonOptional(j, "title", b.title);
  JsonOptional(j, "image", b.image);
  JsonOptional(j, "blood", b.blood);
  JsonOptional(j, "world", b.world);
  JsonOptional(j, "levelStarted", b.levelStarted);
}

void from_json(const nlohmann::json& j, WeaponCost& w) {
  JsonOptional(j, "name", w.name);
  JsonOptional(j, "cost", w.cost);
  JsonOptional(j, "gears", w.gears);
  JsonOptional(j, "inappcost", w.inappcost);
}

namespace {
// A record as it stands in the remote table. The type stays text so that an unknown one can be
// replaced for that record alone instead of failing the whole parse.
struct OverriddenLevel {
  int level = 0;
  std::string type;
  std::vector<std::string> chunks;
  std::string bonuslevel;
  std::string world;
};
void from_json(const nlohmann::json& j, OverriddenLevel& o) {
  JsonOptional(j, "level", o.level);
  JsonOptional(j, "type", o.type);
  JsonOptional(j, "chunks", o.chunks);
  JsonOptional(j, "bonuslevel", o.bonuslevel);
  JsonOptional(j, "world", o.world);
}

struct RawEventLevel {
  std::vector<std::string> chunks_type;
  // Evaluated whenever a record is constructed, so a level without "difficulty" takes the remote
  // default speed of that moment.
  float difficulty = RemoteConfigWrapper::MovementSpeedDefault();
};
struct RawEventWave {
  std::vector<RawEventLevel> levels;
};
struct RawEventStructure {
  std::string name;
  std::vector<RawEventWave> waves;
  float difficulty = RemoteConfigWrapper::MovementSpeedDefault();
};
void from_json(const nlohmann::json& j, RawEventLevel& l) {
  JsonOptional(j, "chunks_type", l.chunks_type);
  JsonOptional(j, "difficulty", l.difficulty);
}
void from_json(const nlohmann::json& j, RawEventWave& w) { JsonOptional(j, "levels", w.levels); }
void from_json(const nlohmann::json& j, RawEventStructure& s) {
  JsonOptional(j, "name", s.name);
  JsonOptional(j, "waves", s.waves);
  JsonOptional(j, "difficulty", s.difficulty);
}
}  // namespace

void from_json(const nlohmann::json& j, EventWavesRewards& r) { JsonOptional(j, "skins", r.skins); }

// --- overridden levels ---------------------------------------------------------------

OverriddenLevelsConfig& OverriddenLevelsConfig::Instance() {
  auto& slot = Slot<OverriddenLevelsConfig>();
  // The constructor is private, which rules out std::make_unique. Because the slot is filled even
  // when parsing failed, the table is not read again.
  if (!slot) slot.reset(new OverriddenLevelsConfig());
  return *slot;
}
// References obtained from Instance dangle after this, but configurations handed out as shared
// pointers live on. The bonus table has its own slot and must be reset separately.
void OverriddenLevelsConfig::ResetForTests() { Slot<OverriddenLevelsConfig>().reset(); }

OverriddenLevelsConfig::OverriddenLevelsConfig() {
  std::vector<OverriddenLevel> records;
  try {
    // The entire table is converted before any record is used, so one malformed record leaves no
    // overrides at all.
    records = JsonHelper::FromJson<OverriddenLevel>(RemoteConfigWrapper::OverriddenLevels());
  } catch (const std::exception& e) {
    ReportParseFailure("OverriddenLevelsConfig", e);
    return;
  }
  for (const OverriddenLevel& r : records) {
    // Only stored records count as taken: a cover record skipped below for want of a chunk leaves
    // its level free for a later record.
    if (_levelsDict.contains(r.level)) {
      Platform::Log::Error("OverriddenLevelsConfig: level {} is overridden twice; the first record is kept", r.level);
      continue;
    }
    std::optional<LevelType> type;
    // Names are matched exactly, including case; anything else leaves the type unset and leads to
    // the fallback.
    if (r.type == "simple") type = LevelType::Simple;
    if (r.type == "hostage") type = LevelType::Hostage;
    if (r.type == "boss") type = LevelType::Boss;
    if (r.type == "hard") type = LevelType::Hard;
    if (r.type == "cover_mode") type = LevelType::CoverMode;
    if (!type) {
      int onStage = RemoteConfigWrapper::LevelsOnStage();
      // The test for a positive count comes first to avoid a remainder by zero. With 5 levels on a
      // stage, level 10 falls back to Boss and level 12 to Simple.
      bool boss = onStage > 0 && r.level % onStage == 0;
      type = boss ? LevelType::Boss : LevelType::Simple;
      const char* fallback = boss ? "Boss" : "Simple";
      Platform::Log::Error("OverriddenLevelsConfig; Level type is incorrect: {}, level: {}, falling back to {}", r.type,
                           r.level, fallback);
      Analytics::CustomExceptionEvent::Send(
          "OverriddenLevelsConfig;Incorrect_level_type",
          fmt::format("type: {}, level: {}, falling back to {}", r.type, r.level, fallback));
    }
    // Chunk names become file paths: only plain names are accepted.
    std::vector<std::string> names;
    // A refused name is dropped alone; the rest of the record is still used.
    for (const std::string& n : r.chunks) {
      if (IsPlainAssetName(n))
        names.push_back(n);
      else
        Platform::Log::Error("OverriddenLevelsConfig: level {}: chunk name '{}' refused", r.level, n);
    }
    if (*type == LevelType::CoverMode) {
      if (names.empty()) {
        Platform::Log::Error("OverriddenLevelsConfig: cover level {} names no chunk; record skipped", r.level);
        continue;
      }
      // A cover level is one whole chunk, so only the first accepted name counts; further names
      // and the bonus level are ignored.
      _levelsDict[r.level] =
          TutorialPatternsConfig::CreateInstanceForCoverMode(kChunksFolder + names.front() + ".bytes", r.world);
      continue;
    }
    std::vector<TextAssetLink> sequence;
    // The record lists chunks in the opposite order to the sequence: "roof", "middle", "entrance"
    // is stored as entrance, middle, roof. If no name was accepted, the sequence is empty but the
    // override is still stored.
    for (auto it = names.rbegin(); it != names.rend(); ++it) sequence.emplace_back(kChunksFolder + *it + ".bytes");
    // Looks up the bonus level by id, so building this table can build BonusLevelsConfig first.
    // That table does not refer back to this one.
    _levelsDict[r.level] = TutorialPatternsConfig::CreateInstance(std::move(sequence), *type, r.bonuslevel, r.world);
  }
}

std::shared_ptr<TutorialPatternsConfig> OverriddenLevelsConfig::GetPatternsConfig(int level) const {
  auto it = _levelsDict.find(level);
  return it == _levelsDict.end() ? nullptr : it->second;
}

// --- bonus levels --------------------------------------------------------------------

BonusLevelsConfig& BonusLevelsConfig::Instance() {
  auto& slot = Slot<BonusLevelsConfig>();
  if (!slot) slot.reset(new BonusLevelsConfig());
  return *slot;
}
void BonusLevelsConfig::ResetForTests() { Slot<BonusLevelsConfig>().reset(); }

BonusLevelsConfig::BonusLevelsConfig() {
  try {
    // The loop keeps the temporary vector alive until it ends, and the non-const reference lets
    // each record be moved out of it.
    for (BonusLevel& b : JsonHelper::FromJson<BonusLevel>(RemoteConfigWrapper::BonusLevels())) {
      // Such a record is kept but cannot be found, since GetBonusLevel answers null for the empty
      // id. The number logged is its position counted from 0.
      if (b.id.empty())
        Platform::Log::Warning("bonus_levels: record {} has no id; no level will use it", _bonusLevels.size());
      _bonusLevels.push_back(std::make_shared<BonusLevel>(std::move(b)));
    }
  } catch (const std::exception& e) {
    // Drops records already added if something throws inside the loop, so the table is either
    // complete or empty.
    _bonusLevels.clear();
    ReportParseFailure("BonusLevelsConfig", e);
  }
}

std::shared_ptr<BonusLevel> BonusLevelsConfig::GetBonusLevel(const std::string& id) const {
  // The empty id is "no bonus level"; a record without an id must not answer for it.
  if (id.empty()) return nullptr;
  // The first record with the id wins. The caller receives the table's own object, not a copy.
  for (auto& b : _bonusLevels)
    if (b->id == id) return b;
  return nullptr;
}

void BonusLevelsConfig::ApplyBonusLevel(const std::shared_ptr<BonusLevel>& level, bool isRestart) {
  // Null means the level has no bonus, so callers may pass the result of GetBonusLevel unchecked.
  if (!level) return;
  // Set on the shared record, so everyone holding this bonus level sees it as started.
  level->levelStarted = true;
  // The search does not stop at a match, so the last weapon of that name would be chosen. With no
  // match the booster weapon stays as it was.
  for (const auto& w : GlobalSettings::GetWeaponInfos())
    if (w->Name == level->weaponname) GlobalSettings::SetBoosterWeaponId(w->Id);
  // Only switched on here; applying another bonus level does not switch it off.
  if (level->weaponname == "FunGun") GlobalSettings::Switches.NonLetalExplosions = true;
  GlobalSettings::Switches.BonusLevelTerroristSkin = level->skin;
  // The world changes only on a restart, and only when the record names one; otherwise the weapon
  // and skin settings above are the whole effect.
  if (isRestart && !level->world.empty()) {
    Var::SetIsRevived(true);
    // Must come before SetCurrentWorld, or the world being left would be overwritten before it is
    // remembered.
    Var::SetPrevBonusWorld(Var::CurrentWorld());
    // Set before the scene load is requested, so that the new world is already in place for it.
    Var::SetCurrentWorld(level->world);
    SceneLoader::Load("GameplayScene", 0.4f, nullptr);
  }
}

// --- weapon costs -------------------------------------------------------------------

WeaponCostConfigs& WeaponCostConfigs::Instance() {
  auto& slot = Slot<WeaponCostConfigs>();
  if (!slot) slot.reset(new WeaponCostConfigs());
  return *slot;
}
void WeaponCostConfigs::ResetForTests() { Slot<WeaponCostConfigs>().reset(); }

WeaponCostConfigs::WeaponCostConfigs() {
  try {
    _costs = JsonHelper::FromJson<WeaponCost>(RemoteConfigWrapper::WeaponsCostConfig());
  } catch (const std::exception& e) {
    _costs.clear();
    ReportParseFailure("WeaponCostConfigs", e);
  }
  // After a failed parse the list is empty and the dictionaries stay empty too. When a weapon is
  // listed twice, the last record wins in all three, unlike overridden levels, where the first is
  // kept.
  for (const WeaponCost& c : _costs) {
    _costsDictionary[c.name] = c.cost;
    _gearsDictionary[c.name] = c.gears;
    _inappsDictionary[c.name] = c.inappcost;
  }
}

// An unlisted weapon costs 0, which a caller cannot tell from a listed cost of 0. GetGearsCost
// follows the same rule.
int WeaponCostConfigs::GetCost(const std::string& weaponName) const {
  auto it = _costsDictionary.find(weaponName);
  return it == _costsDictionary.end() ? 0 : it->second;
}
int WeaponCostConfigs::GetGearsCost(const std::string& weaponName) const {
  auto it = _gearsDictionary.find(weaponName);
  return it == _gearsDictionary.end() ? 0 : it->second;
}
std::string WeaponCostConfigs::GetInappCost(const std::string& weaponName) const {
  auto it = _inappsDictionary.find(weaponName);
  return it == _inappsDictionary.end() ? std::string{} : it->second;
}
// A weapon counts as sold for real money when its record has a non-empty in-app cost; an unlisted
// weapon therefore does not.
bool WeaponCostConfigs::CanBuyForReal(const std::string& weaponName) const { return !GetInappCost(weaponName).empty(); }

// --- events ---------------------------------------------------------------------------

int EventStructure::GetWaveLength(int wave) const {
  if (_levels.empty()) return 0;
  // Waves count from 1, and a wave past the end takes the length of the last one: with 3 waves,
  // wave 5 answers for wave 3. A wave below 1 is logged and answers for wave 1.
  size_t w = wave >= 1 && static_cast<size_t>(wave) <= _levels.size() ? static_cast<size_t>(wave) : _levels.size();
  if (wave < 1) {
    Platform::Log::Error("EventStructure: wave {} does not exist", wave);
    w = 1;
  }
  return static_cast<int>(_levels[w - 1].size());
}

// Wave and level both count from 1. Unlike GetWaveLength, nothing is clamped: a pair outside the
// table gives null. The pointer leads into _levels, so it is valid only while this structure
// lives.
const EventLevel* EventStructure::Find(int wave, int level) const {
  if (wave < 1 || static_cast<size_t>(wave) > _levels.size() || level < 1 ||
      static_cast<size_t>(level) > _levels[static_cast<size_t>(wave) - 1].size()) {
    Platform::Log::Error("EventStructure: wave {} level {} does not exist", wave, level);
    return nullptr;
  }
  return &_levels[static_cast<size_t>(wave) - 1][static_cast<size_t>(level) - 1];
}

std::vector<std::string> EventStructure::GetLevelChunksType(int wave, int level) const {
  const EventLevel* l = Find(wave, level);
  return l ? l->ChunksType : std::vector<std::string>{};
}

float EventStructure::GetLevelDifficulty(int wave, int level) const {
  const EventLevel* l = Find(wave, level);
  // The same default that the parser gives a level without "difficulty", so a missing level and a
  // level without a value behave alike.
  return l ? l->Difficulty : RemoteConfigWrapper::MovementSpeedDefault();
}

// Numbers levels through all waves by adding the lengths of the earlier ones. With waves of 3 and
// 4 levels, wave 3 level 2 gives 3 + 4 + 2 = 9. Waves that do not exist add nothing, and the level
// itself is not checked.
int EventStructure::GetTotalLevelIndex(int wave, int level) const {
  if (wave < 2) return level;
  int total = level;
  for (size_t w = 0; w + 1 < static_cast<size_t>(wave) && w < _levels.size(); ++w)
    total += static_cast<int>(_levels[w].size());
  return total;
}

EventLevelsConfig& EventLevelsConfig::Instance() {
  auto& slot = Slot<EventLevelsConfig>();
  if (!slot) slot.reset(new EventLevelsConfig());
  return *slot;
}
void EventLevelsConfig::ResetForTests() { Slot<EventLevelsConfig>().reset(); }

EventLevelsConfig::EventLevelsConfig() {
  std::vector<RawEventStructure> raw;
  try {
    raw = JsonHelper::FromJson<RawEventStructure>(RemoteConfigWrapper::EventLevelsConfig());
  } catch (const std::exception& e) {
    ReportParseFailure("EventLevelsConfig", e);
    return;
  }
  for (const RawEventStructure& s : raw) {
    // Checked before the waves are read, so the waves of a repeated event are neither examined nor
    // logged.
    if (_eventStructures.contains(s.name)) {
      Platform::Log::Error("EventLevelsConfig: event '{}' is described twice; the first is kept", s.name);
      continue;
    }
    std::vector<std::vector<EventLevel>> waves;
    for (const RawEventWave& w : s.waves) {
      // The city has ten steps a wave: a longer wave could not be shown.
      if (w.levels.size() > 10) {
        Platform::Log::Error("EventLevelsConfig: event '{}' has a wave of {} levels, more than 10; the wave is dropped",
                             s.name, w.levels.size());
        // Later waves move up a place: waves of 5, 12 and 6 levels become two waves, and wave 2 is
        // then the one with 6.
        continue;
      }
      std::vector<EventLevel> levels;
      for (const RawEventLevel& l : w.levels) levels.push_back({l.chunks_type, l.difficulty});
      waves.push_back(std::move(levels));
    }
    _eventStructures[s.name] = std::make_shared<EventStructure>(std::move(waves));
  }
}

std::shared_ptr<const EventStructure> EventLevelsConfig::GetEventStructure(const std::string& eventName) const {
  auto it = _eventStructures.find(eventName);
  if (it == _eventStructures.end()) {
    // Logged on each request for an unknown name, which includes every request after a failed
    // parse.
    Platform::Log::Error("Not found event structure for event {}", eventName);
    return nullptr;
  }
  return it->second;
}

EventWaveRewardConfigs& EventWaveRewardConfigs::Instance() {
  auto& slot = Slot<EventWaveRewardConfigs>();
  if (!slot) slot.reset(new EventWaveRewardConfigs());
  return *slot;
}
void EventWaveRewardConfigs::ResetForTests() { Slot<EventWaveRewardConfigs>().reset(); }

EventWaveRewardConfigs::EventWaveRewardConfigs() {
  try {
    _wavesRewards = JsonHelper::FromJson<EventWavesRewards>(RemoteConfigWrapper::EventWaveRewardsConfig());
  } catch (const std::exception& e) {
    _wavesRewards.clear();
    ReportParseFailure("EventWaveRewardConfigs", e);
  }
}

}  // namespace Game::Configs
