/*
 * Answers questions about skins, worlds, difficulty and weapon offers by combining the catalogues
 * handed in at start-up, the player's saved values in Var and the remote config. Lookups made
 * before a catalogue is handed in give null, empty or zero results instead of failing. Remote
 * lists arrive as text, which Split and Trim cut up before the numbers are parsed. The world index
 * table, the world skin overrides and the helicopter catalogue are built on first use and kept
 * until ResetForTests; the other answers are worked out at each call. The state is static and has
 * no locking.
 */
#include "core/settings/GlobalSettings.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "core/configs/ChunkPrefabConfig.h"
#include "core/configs/BonusLevelsConfig.h"
#include "core/configs/JsonHelper.h"
#include "core/configs/OverriddenLevelsConfig.h"
#include "core/configs/WeaponCostConfigs.h"
#include "core/data/PrefsCodec.h"
#include "core/settings/DebugGate.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/remote/RemotePeriods.h"
#include "core/types/HealthTypeName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace Game {

using Configs::RemoteConfigWrapper;
using SkinType = Configs::CharacterCustomizationConfig::SkinType;

namespace {
std::string Trim(const std::string& s) {
  // The range [b, e) shrinks from both ends; text of spaces alone ends with b == e and gives an
  // empty string. The casts to unsigned char are needed because isspace is undefined for negative
  // values.
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Keeps empty parts: "a,,b" gives three, and an empty text gives one empty part. The result
// therefore has at least one element, so callers may read parts[0] without a check.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}

// A missing list counts as empty, here and in Contains.
size_t CountOf(const std::optional<std::vector<int32_t>>& list) { return list ? list->size() : 0; }

bool Contains(const std::optional<std::vector<int32_t>>& list, int id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}
}  // namespace

// --- start-up hand-in --------------------------------------------------------------

void GlobalSettings::SetWeaponConfig(std::shared_ptr<const Configs::WeaponCustomizationConfig> weaponConfig) {
  // The catalogue is shared and read-only; handing in another one releases this class's hold on
  // the old.
  _weaponConfig = std::move(weaponConfig);
}
void GlobalSettings::SetCharactersConfig(std::shared_ptr<const Configs::CharacterCustomizationConfig> charactersConfig) {
  _characterConfig = std::move(charactersConfig);
}
void GlobalSettings::SetHealthConfig(std::shared_ptr<const HealthConfig> config) { _healthConfig = std::move(config); }
void GlobalSettings::SetChunkPrefabConfig(std::shared_ptr<const ChunkSaveSystem::ChunkPrefabConfig> config) {
  _chunkPrefabConfig = std::move(config);
}
std::shared_ptr<const Configs::CharacterCustomizationConfig> GlobalSettings::GetCharactersConfig() { return _characterConfig; }
std::shared_ptr<const ChunkSaveSystem::ChunkPrefabConfig> GlobalSettings::GetChunkPrefabConfig() {
  return _chunkPrefabConfig;
}
std::string GlobalSettings::LevelConfigPath() {
  // A remote value becomes part of a resource path: only a plain name may stay inside its folder.
  std::string name = RemoteConfigWrapper::LevelsConfigPath();
  // The name is returned as it came, without a folder or extension added.
  if (IsPlainAssetName(name)) return name;
  std::string fallback = Configs::RemoteConfigSource::Defaults().levels_config_path;
  Platform::Log::Warning("levels_config_path '{}' is not a plain name; using '{}'", name, fallback);
  return fallback;
}

// Without the debug menu the gate answers with a constant, so the setter below cannot change what
// this returns. The kill camera pair works the same way, with true as its constant.
bool GlobalSettings::NoAdsMode() { return DebugGate::NoAdsMode(); }
void GlobalSettings::SetNoAdsMode(bool value) { Var::SetDebugNoAds(value); }
bool GlobalSettings::KillcamEnabled() { return DebugGate::KillcamEnabled(); }
void GlobalSettings::SetKillcamEnabled(bool value) { Var::SetDebugKillCamera(value); }

// --- weapons --------------------------------------------------------------------------

GlobalSettings::WeaponSkin GlobalSettings::GetWeaponSkinInfo(int skinId) {
  // Null means either no catalogue, which is logged, or whatever the catalogue gives for the id;
  // callers must test the result.
  if (!_weaponConfig) {
    Platform::Log::Error("GlobalSettings: weapon catalogue asked before it was handed in");
    return nullptr;
  }
  return _weaponConfig->GetSkinInfo(skinId);
}
GlobalSettings::WeaponSkin GlobalSettings::GetCurrentWeaponSkinInfo() { return GetWeaponSkinInfo(Var::WeaponSkinInfoId()); }
std::vector<GlobalSettings::WeaponSkin> GlobalSettings::GetWeaponInfos() {
  return _weaponConfig ? _weaponConfig->SkinInfos() : std::vector<WeaponSkin>{};
}
std::vector<int> GlobalSettings::GetWeaponRewardOrder() {
  return _weaponConfig ? std::vector<int>(_weaponConfig->RewardOrder().begin(), _weaponConfig->RewardOrder().end())
                       : std::vector<int>{};
}
std::vector<GlobalSettings::WeaponSkin> GlobalSettings::GetPremiumWeaponInfos() {
  return _weaponConfig ? _weaponConfig->PremiumSkinInfos() : std::vector<WeaponSkin>{};
}
std::vector<GlobalSettings::WeaponSkin> GlobalSettings::GetNonPremiumWeaponInfos() {
  return _weaponConfig ? _weaponConfig->NonPremiumSkinInfos() : std::vector<WeaponSkin>{};
}
bool GlobalSettings::IsWeaponSkinOpen(int weaponSkinId) { return IsWeaponSkinOpen(weaponSkinId, Var::GetOwnedWeapons()); }
// Takes an owned list the caller has already read; a missing list means nothing is open.
bool GlobalSettings::IsWeaponSkinOpen(int weaponSkinId, const std::optional<std::vector<int32_t>>& ownedWeapons) {
  return Contains(ownedWeapons, weaponSkinId);
}
bool GlobalSettings::IsWeaponSkinExcluded(int weaponSkinId) {
  return Contains(RemoteConfigWrapper::ExcludedWeaponIds(), weaponSkinId);
}

std::map<GlobalSettings::GunType, int> GlobalSettings::GetHighestLevelsByGunTypesLookup() {
  std::map<GunType, int> lookup;
  // Every gun type gets an entry, so a type the player owns nothing of reads 0 and is not absent.
  for (GunType t : Configs::kAllGunTypes) lookup[t] = 0;
  if (auto owned = Var::GetOwnedWeapons())
    for (int id : *owned)
      if (WeaponSkin s = GetWeaponSkinInfo(id)) lookup[s->Type] = std::max(lookup[s->Type], s->GunLevel);
  return lookup;
}

// --- outfits ------------------------------------------------------------------------------

std::vector<GlobalSettings::CharacterSkin> GlobalSettings::GetCharacterInfos() {
  return _characterConfig ? _characterConfig->SkinInfos() : std::vector<CharacterSkin>{};
}
GlobalSettings::CharacterSkin GlobalSettings::GetCharacterSkinInfo(int skinId, SkinType type) {
  if (!_characterConfig) {
    Platform::Log::Error("GlobalSettings: outfit catalogue asked before it was handed in");
    return nullptr;
  }
  return _characterConfig->GetSkinInfo(skinId, type);
}
// Searches without a type and, unlike the overload above, stays silent when the catalogue is
// missing.
GlobalSettings::CharacterSkin GlobalSettings::GetCharacterSkinInfo(int skinId) {
  return _characterConfig ? _characterConfig->GetSkinInfo(skinId) : nullptr;
}
GlobalSettings::CharacterSkin GlobalSettings::GetCurrentHeadSkinInfo() {
  return GetCharacterSkinInfo(Var::CharacterHeadSkinInfoId(), SkinType::Head);
}
GlobalSettings::CharacterSkin GlobalSettings::GetCurrentBodySkinInfo() {
  return GetCharacterSkinInfo(Var::CharacterBodySkinInfoId(), SkinType::Body);
}
GlobalSettings::CharacterSkin GlobalSettings::GetCurrentLegsSkinInfo() {
  return GetCharacterSkinInfo(Var::CharacterLegsSkinInfoId(), SkinType::Legs);
}
bool GlobalSettings::IsCharacterSkinOpen(int characterSkinId) {
  return Contains(Var::GetOwnedCharacters(), characterSkinId);
}

// --- helicopters --------------------------------------------------------------------------

namespace {
// Loads into the given slot on first need. A null result is not remembered, so a call made before
// the engine exists, or a load that fails, is tried again next time.
std::shared_ptr<const Configs::HelicopterCustomizationConfig> LoadHelicopters(
    std::shared_ptr<const Configs::HelicopterCustomizationConfig>& slot) {
  if (!slot && Platform::Engine::Exists())
    slot = Platform::Engine::Current().GetResources().Load<Configs::HelicopterCustomizationConfig>(
        "Configs/HelicopterCustomizationConfig");
  return slot;
}
}  // namespace

std::vector<GlobalSettings::HelicopterSkin> GlobalSettings::GetHelicopterInfos() {
  auto c = LoadHelicopters(_helicopterConfig);
  return c ? c->SkinInfos() : std::vector<HelicopterSkin>{};
}
GlobalSettings::HelicopterSkin GlobalSettings::GetHelicopterSkinInfo(int skinId) {
  auto c = LoadHelicopters(_helicopterConfig);
  return c ? c->GetSkinInfo(skinId) : nullptr;
}
GlobalSettings::HelicopterSkin GlobalSettings::GetCurrentHelicopterSkinInfo() {
  return GetHelicopterSkinInfo(Var::HelicopterSkinInfoId());
}
// Reads only the saved list, so it does not trigger the catalogue load.
bool GlobalSettings::IsHelicopterSkinOpen(int skinId) { return Contains(Var::GetOwnedHelicopters(), skinId); }

// --- gates ------------------------------------------------------------------------------------

bool GlobalSettings::IsGunCustomizeOpen() { return CountOf(Var::GetOwnedWeapons()) > 1; }
// Opens at the fourth owned part, or earlier once the skip list has an entry.
bool GlobalSettings::IsCharacterCustomizeOpen() {
  return CountOf(Var::GetOwnedCharacters()) > 3 || !Var::GetSkipCharacters().empty();
}
bool GlobalSettings::IsHelicopterCustomiseOpen() {
  // Opens at the second owned helicopter, or earlier once the skip list has an entry.
  return CountOf(Var::GetOwnedHelicopters()) > 1 || !Var::GetSkipHelicopters().empty();
}

// --- health ----------------------------------------------------------------------------------

HealthConfigData GlobalSettings::GetHealthData(HealthType type) {
  // Two ways to fail share the fallback: no config handed in, or no entry for this type. The
  // caller still gets a value carrying the asked type, with empty data.
  if (_healthConfig)
    if (auto d = _healthConfig->GetHealthData(type)) return *d;
  Platform::Log::Error("HealthConfig not contain data for enemy type: {}", ToString(type));
  return HealthConfigData(type, {});
}
int GlobalSettings::GetHealthLevel() { return _healthConfig ? _healthConfig->GetHealthLevel() : 0; }

// --- level-dependent decisions ---------------------------------------------------------------

float GlobalSettings::CurrentDifficultyValue() {
  // An event keeps its own difficulty value, so playing one does not read the main game's.
  return Var::IsEventPlayActive ? Var::EventGameDifficultyValue() : Var::GameDifficultyValue();
}

GlobalSettings::GameDifficulty GlobalSettings::GetGameDifficulty() {
  // Levels before the adaptive start are Tutorial whatever the difficulty value is.
  if (Var::CurrentLevel() < RemoteConfigWrapper::AdaptiveDifficultyStartLevel()) return GameDifficulty::Tutorial;
  float v = CurrentDifficultyValue();
  // The easy threshold itself is Easy and the hard threshold itself is Hard. With thresholds 10
  // and 20, the value 10 is Easy, 19.9 is Normal and 20 is Hard.
  if (v <= RemoteConfigWrapper::EasyModeThreshold()) return GameDifficulty::Easy;
  if (v < RemoteConfigWrapper::HardModeThreshold()) return GameDifficulty::Normal;
  return GameDifficulty::Hard;
}

// Fills the table with one entry per block of _worldStep levels, each holding an index into the
// world sequence. The caller must have emplaced the table first, since this pushes through the
// optional.
void GlobalSettings::InitWorldIndexByLevel() {
  std::map<std::string, int> periods;
  std::string overrides = Trim(RemoteConfigWrapper::WorldSwitchPeriodOverride());
  if (!overrides.empty()) {
    std::vector<std::string> parts = Split(overrides, ',');
    if (parts.size() % 2 != 0)
      Platform::Log::Error("world_switch_period_override has an odd number of entries; the last is ignored");
    // Entries are read as pairs of world id and period; the i + 1 bound drops an unpaired last
    // one.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
      auto period = Prefs::ParseInt(Trim(parts[i + 1]));
      if (!period) {
        Platform::Log::Error("world_switch_period_override: period '{}' of '{}' is not a number", parts[i + 1], parts[i]);
        continue;
      }
      // When an id is listed twice, the later period wins.
      periods.insert_or_assign(Trim(parts[i]), *period);
    }
  }
  auto sequence = RemoteConfigWrapper::WorldSequence();
  if (!sequence) return;
  for (size_t i = 0; i < sequence->size(); ++i) {
    auto it = periods.find((*sequence)[i]);
    int period = it != periods.end() ? it->second : RemoteConfigWrapper::WorldSwitchPeriod();
    // The division rounds down, and a period shorter than one step gives the world no block. If
    // the step were 5, periods 10 and 5 for two worlds would give the table 0, 0, 1.
    if (period >= _worldStep)
      for (int k = 0; k < period / _worldStep; ++k) _worldIndexByLevel->push_back(static_cast<int>(i));
  }
}

// Gives the index into the world sequence for a level, or -1 when no world applies. The table
// repeats once its last block is passed.
int GlobalSettings::GetWorldIndex(int level) {
  int first = RemoteConfigWrapper::FirstWorldSwitch();
  // The sequence is checked before the table is built, so a missing sequence does not leave an
  // empty table cached.
  if (level < first || !RemoteConfigWrapper::WorldSequence()) return -1;
  // Built once: remote values that change later do not alter the table.
  if (!_worldIndexByLevel) {
    _worldIndexByLevel.emplace();
    InitWorldIndexByLevel();
  }
  if (_worldIndexByLevel->empty()) return -1;
  auto n = static_cast<int>(_worldIndexByLevel->size());
  // The subtraction cannot be negative after the check above. If the first switch were level 10
  // and the step 5, with the table 0, 0, 1, level 22 would give 12 / 5 = 2 and so world 1; level
  // 25 gives 3 % 3 = 0 and starts again with world 0.
  return (*_worldIndexByLevel)[static_cast<size_t>(((level - first) / _worldStep) % n)];
}

void GlobalSettings::ChangeGameWorld() {
  int index = GetWorldIndex(Var::CurrentLevel());
  if (index < 0) return;
  auto sequence = RemoteConfigWrapper::WorldSequence();
  // The index comes from the cached table while the sequence is read anew, so it may no longer
  // fit. The current world is then left as it is.
  if (!sequence || static_cast<size_t>(index) >= sequence->size()) return;
  Var::SetCurrentWorld((*sequence)[static_cast<size_t>(index)]);
}

// Looks for the skin of the level's world and returns the fallback when there is none. The
// fallback is never empty, as "default" stands in for an empty remote value.
std::string GlobalSettings::GetHeroicSkin(int level) {
  std::string fallback = RemoteConfigWrapper::DefaultHeroicSkin();
  if (fallback.empty()) fallback = "default";
  if (level < RemoteConfigWrapper::FirstWorldSwitch()) return fallback;
  int p = GetWorldIndex(level);
  if (p < 0) return fallback;
  auto sequence = RemoteConfigWrapper::WorldSequence();
  std::shared_ptr<Configs::WorldsConfig::WorldInfo> world;
  if (sequence && static_cast<size_t>(p) < sequence->size()) world = Worlds.GetWorldById((*sequence)[static_cast<size_t>(p)]);
  // A cottage level replaces the world found above, but only when the level has no patterns config
  // of its own. The cottage check runs second because it may draw and save a new list.
  if (!Configs::OverriddenLevelsConfig::Instance().GetPatternsConfig(level) &&
      CottageOverrideLevels::IsLevelCottageOverridden(level))
    world = Worlds.GetWorldById(Configs::WorldsConfig::WorldId::Cottages);
  return world ? world->HeroicSkin : fallback;
}

// The debug skin wins over everything. The word "default" means no special skin and becomes
// nullopt, so callers never see it from the level's own lookup.
std::optional<std::string> GlobalSettings::TryGetHeroicSkin() {
  if (!Switches.DebugHeroicSkin.empty()) return Switches.DebugHeroicSkin;
  std::string skin = GetHeroicSkin(Var::CurrentLevel());
  if (skin == "default") return std::nullopt;
  return skin;
}

std::optional<std::string> GlobalSettings::GetOverriddenWorldSkin(const std::string& worldId) {
  // Parsed once, on the first call. Entries look like world:skin; those without exactly one colon
  // are dropped silently, and for a repeated world the first entry stays because emplace does not
  // overwrite.
  if (!_overriddenSkins) {
    _overriddenSkins.emplace();
    for (const std::string& entry : Split(Trim(RemoteConfigWrapper::OverriddenSkins()), ',')) {
      std::vector<std::string> parts = Split(Trim(entry), ':');
      if (parts.size() == 2) _overriddenSkins->emplace(parts[0], parts[1]);
    }
  }
  auto it = _overriddenSkins->find(worldId);
  if (it == _overriddenSkins->end()) return std::nullopt;
  return it->second;
}

// Reads entries of the form type:level, in their given order. An unknown type or an unreadable
// level costs only that entry, with a log line.
std::vector<TryGunSequenceElement> GlobalSettings::GetTryGunSequence() {
  std::string text = RemoteConfigWrapper::TryGunSequence();
  // Spaces are removed everywhere, also inside entries, so the parts need no trimming.
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  std::vector<TryGunSequenceElement> out;
  for (const std::string& entry : Split(text, ',')) {
    std::vector<std::string> parts = Split(entry, ':');
    auto type = Configs::GunTypeFromName(parts[0]);
    if (!type) {
      Platform::Log::Error("Unknown weapon type: {}", parts[0]);
      continue;
    }
    std::optional<int> start = parts.size() > 1 ? Prefs::ParseInt(parts[1]) : std::nullopt;
    if (!start) {
      Platform::Log::Error("try_gun_sequence: entry '{}' has no start level; skipped", entry);
      continue;
    }
    out.emplace_back(*type, *start);
  }
  return out;
}

// Gives the id of the best owned gun of a type, or -1 when none is owned.
int GlobalSettings::GetPlayersGunOfMaxLevelByType(GunType type) {
  std::vector<WeaponSkin> owned;
  if (auto ids = Var::GetOwnedWeapons())
    for (int id : *ids)
      if (WeaponSkin s = GetWeaponSkinInfo(id); s && s->Type == type) owned.push_back(s);
  if (owned.empty()) return -1;
  // Sorts the best gun to the end: by level, then premium above non-premium at the same level. The
  // sort is stable, so between full equals the one later in the owned list is taken.
  std::stable_sort(owned.begin(), owned.end(), [](const WeaponSkin& a, const WeaponSkin& b) {
    if (a->GunLevel != b->GunLevel) return a->GunLevel < b->GunLevel;
    return !a->IsPremium && b->IsPremium;
  });
  return owned.back()->Id;
}

// Steps n places up from the player's best gun of the type. The places are positions in the list
// sorted by level, not differences in GunLevel. Null means the list ends before that.
GlobalSettings::WeaponSkin GlobalSettings::GetGunByTypeNLevelsMoreThanBestPlayers(GunType type, int n) {
  int best = GetPlayersGunOfMaxLevelByType(type);
  std::vector<WeaponSkin> ofType;
  for (const WeaponSkin& s : GetWeaponInfos())
    if (s->Type == type) ofType.push_back(s);
  std::stable_sort(ofType.begin(), ofType.end(), [](auto& a, auto& b) { return a->GunLevel < b->GunLevel; });
  // Premium and non-premium guns are counted in separate lists. If the best gun is at position 1
  // of its list, n = 2 asks for position 3.
  auto pick = [&](bool premium) -> WeaponSkin {
    std::vector<WeaponSkin> subset;
    for (auto& s : ofType)
      if (s->IsPremium == premium) subset.push_back(s);
    long p = -1;
    for (size_t i = 0; i < subset.size(); ++i)
      if (subset[i]->Id == best) {
        p = static_cast<long>(i);
        break;
      }
    // The premium list needs the best gun in it as a starting point. In the non-premium list an
    // absent gun counts as position -1, so n = 1 gives the first, lowest gun.
    if (premium && p < 0) return nullptr;
    long at = p + n;
    return at >= 0 && at < static_cast<long>(subset.size()) ? subset[static_cast<size_t>(at)] : nullptr;
  };
  // The premium list is tried only when the best gun is premium; if it has no gun n places on, the
  // non-premium list answers.
  if (best != -1)
    if (WeaponSkin bestSkin = GetWeaponSkinInfo(best); bestSkin && bestSkin->IsPremium)
      if (WeaponSkin s = pick(true)) return s;
  return pick(false);
}

// Picks the gun to offer for trial at a level, or null when no entry of the sequence has started
// yet or no gun fits.
GlobalSettings::WeaponSkin GlobalSettings::GetCurrentGunOfSequence(int level) {
  std::vector<GunType> kept;
  for (const TryGunSequenceElement& e : GetTryGunSequence())
    if (e.StartLevel() <= level) kept.push_back(e.GunType());
  if (kept.empty()) return nullptr;
  const int period = Configs::Periods::TryGunPeriod();
  // The offered type changes once per period. With a minimum level of 5 and a period of 3, level
  // 12 gives 7 / 3 = 2, the third kept type, wrapping round when fewer are kept. Levels below the
  // minimum count as 0.
  int k = std::max(level - RemoteConfigWrapper::TryGunMinLevel(), 0) / period;
  GunType type = kept[static_cast<size_t>(k) % kept.size()];
  WeaponSkin gun = GetGunByTypeNLevelsMoreThanBestPlayers(type, 2);
  // Rockets skip the cost check below: two places up, else one.
  if (type == GunType::Rocket) return gun ? gun : GetGunByTypeNLevelsMoreThanBestPlayers(type, 1);
  // Climbs from two places up until a gun has an in-app cost. It ends because d finally passes the
  // end of both lists and the lookup gives null; the gun one place up is then the answer.
  for (int d = 3; gun; ++d) {
    if (!Configs::WeaponCostConfigs::Instance().GetInappCost(gun->Name).empty()) return gun;
    gun = GetGunByTypeNLevelsMoreThanBestPlayers(type, d);
  }
  return GetGunByTypeNLevelsMoreThanBestPlayers(type, 1);
}

// Parses the remote text at each call, so a caller with many levels to test should keep the
// result.
BoosterWeaponToLevelMapping GlobalSettings::GetWeaponBoosterMappings() {
  BoosterWeaponToLevelMapping result;
  try {
    nlohmann::json doc = nlohmann::json::parse(RemoteConfigWrapper::BoosterWeaponToLevelMapping());
    for (const auto& m : doc.at("mappings")) {
      int id = 0, level = 0;
      JsonOptional(m, "id", id);
      JsonOptional(m, "level", level);
      result.mappings.push_back({id, level});
    }
  } catch (const std::exception& e) {
    Platform::Log::Error("booster_weapon_to_level_mapping: {}", e.what());
    // An error part of the way through discards the entries already read, so the mapping is taken
    // whole or not at all.
    result.mappings.clear();
  }
  return result;
}

bool GlobalSettings::IsWeaponBoosterLevel(int level) {
  for (const auto& m : GetWeaponBoosterMappings().mappings)
    if (m.level == level) return true;
  return false;
}

// An explicit mapping wins over the trial sequence, and the first one for the level is used. If
// its id resolves to nothing the result is null; the sequence is not tried.
GlobalSettings::WeaponSkin GlobalSettings::GetBoosterWeaponSkinInfoByLevel(int level) {
  for (const auto& m : GetWeaponBoosterMappings().mappings)
    if (m.level == level) return GetWeaponSkinInfo(m.id);
  return GetCurrentGunOfSequence(level);
}

// Reads the text as pairs of start level and count, in ascending order of level, and gives 1 when
// no pair applies.
int GlobalSettings::GetCountHardLevelsInStage(int currentLevel) {
  std::string text = RemoteConfigWrapper::HardLevelsInStage();
  if (text.empty()) return 1;
  std::vector<int> values;
  for (const std::string& part : Split(text, ',')) {
    if (auto v = Prefs::ParseInt(Trim(part)))
      values.push_back(*v);
    else
      Platform::Log::Error("hard_levels_in_stage: '{}' is not a number; skipped", part);
  }
  auto m = static_cast<long>(values.size());
  // Goes from the last pair backwards, so the first start level not above the current one is the
  // nearest. With 1,1,10,2,30,3 and level 12, the pair at 30 is passed over and the pair at 10
  // gives 2.
  for (long first = m - 2; first >= 0; first -= 2)
    if (values[static_cast<size_t>(first)] <= currentLevel) return values[static_cast<size_t>(first) + 1];
  return 1;
}

float GlobalSettings::GetCurrentDecelerationCoefficient() {
  float c = RemoteConfigWrapper::DifficultyMaxDecelerationCoefficient();
  float lo = RemoteConfigWrapper::DifficultyMin();
  float hi = RemoteConfigWrapper::DifficultyMax();
  // Guards the division below against a zero range.
  if (hi == lo) {
    Platform::Log::Error("movement_speed_min equals movement_speed_max; deceleration is 0");
    return 0;
  }
  // Maps the difficulty linearly from lo..hi to 0..c and clamps it at both ends. With c = 0.4, lo
  // = 10 and hi = 20, a difficulty of 15 gives 0.2, and 25 gives 0.4.
  return std::max(0.0f, std::min(c, c * (CurrentDifficultyValue() - lo) / (hi - lo)));
}

float GlobalSettings::GetHelicopterSpeed() {
  // The difficulty value is itself the speed; it is capped only while deceleration carries the
  // difficulty.
  float v = CurrentDifficultyValue();
  if (RemoteConfigWrapper::ChangeDifficultyByDecelerationOn()) v = std::min(v, RemoteConfigWrapper::MaxHelicopterSpeed());
  return v;
}

bool GlobalSettings::IsAllowedTutorialLevel(int levelIndex) {
  std::string mask = RemoteConfigWrapper::TutorialLevelsMask();
  if (levelIndex < 0) return false;
  // Levels past the end of the mask are allowed, so an empty mask allows every level from 0 up.
  // With "101", index 1 is refused and index 3 is allowed.
  if (static_cast<size_t>(levelIndex) >= mask.size()) return true;
  return mask[static_cast<size_t>(levelIndex)] == '1';
}

bool GlobalSettings::IsIgnoredPattern(const std::string& patternName) {
  // The comparison is exact: case and spaces around an entry count.
  for (const std::string& entry : Split(RemoteConfigWrapper::IgnoredPatterns(), ','))
    if (entry == patternName) return true;
  return false;
}

// A bonus level can only take blood away: the global switch must be on in either case. A skipped
// bonus level has no say.
bool GlobalSettings::CanInstantiateBlood() {
  auto bonus = Configs::BonusLevelsConfig::Instance().GetBonusLevel(Var::CurrentBonusLevel());
  if (!bonus || Var::CurrentBonusLevelSkipped()) return Switches.BloodEnabled;
  return Switches.BloodEnabled && bonus->blood;
}

// Ties the remote range to the period, so that a stage length within the range gives at least one
// stage below. Changing one constant means changing the other.
static_assert(Configs::RemoteRanges::StageLength.max == CottageOverrideLevels::_generationPeriod,
              "a stage fits in the cottage period");

// Tells whether a level falls on one of the drawn cottage positions. The draw is saved, so the
// answers stay the same between calls until the stage count changes.
bool CottageOverrideLevels::IsLevelCottageOverridden(int currentLevel) {
  int stageLength = RemoteConfigWrapper::LevelsOnStage();
  if (stageLength <= 0 || stageLength > _generationPeriod) {
    Platform::Log::Error("levels_on_stage {} is outside 1..{}; no cottage levels", stageLength, _generationPeriod);
    return false;
  }
  int stages = _generationPeriod / stageLength;
  auto list = Var::CottageOverrideLevels();
  // Each stage owns two entries, so another size means the list was made for a different number of
  // stages or not at all. It is then drawn afresh and saved.
  if (list->size() != static_cast<size_t>(2 * stages)) {
    auto fresh = std::make_shared<std::vector<int32_t>>();
    for (int i = 0; i < stages; ++i) {
      int start = i * stageLength;
      // One position is drawn with the bounds of the stage's first half and one with those of the
      // second. With a stage length of 10, the stage starting at 10 uses the bounds 10, 15 and 15,
      // 20.
      fresh->push_back(Platform::Random::Range(start, start + stageLength / 2));
      fresh->push_back(Platform::Random::Range(start + stageLength / 2, start + stageLength));
    }
    Var::SetCottageOverrideLevels(fresh);
    list = fresh;
  }
  // Levels start at 1 and positions at 0. The second modulo keeps the result in range for levels
  // below 1: level 0 gives -1 and becomes the last position.
  int index = ((currentLevel - 1) % _generationPeriod + _generationPeriod) % _generationPeriod;
  return std::find(list->begin(), list->end(), index) != list->end();
}

// Also drops the tables built on first use, so the next test's remote values are read again.
// Values saved through Var are not touched.
void GlobalSettings::ResetForTests() {
  Worlds = WorldsSettings{};
  Switches = GlobalSwitches{};
  _weaponConfig.reset();
  _characterConfig.reset();
  _helicopterConfig.reset();
  _healthConfig.reset();
  _chunkPrefabConfig.reset();
  _overriddenSkins.reset();
  _worldIndexByLevel.reset();
}

}  // namespace Game
