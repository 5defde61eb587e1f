/*
 * Reads the table of worlds from JSON and picks the world to play. GetCurrentWorld branches on the
 * game mode; each branch tries its overrides first, then its normal source, and ends at the first
 * listed world when an id matches nothing. The order of the JSON rows therefore matters, and a
 * null world comes out of these selectors only when no table is set or the table is empty.
 */
#include "core/settings/WorldsSettings.h"

#include <nlohmann/json.hpp>

#include "core/configs/JsonHelper.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "core/types/HealthTypeName.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/MaterialJson.h"

namespace Game::Configs {

ChunkSaveSystem::TextAssetLink WorldsConfig::WorldInfo::RandomRoof() const {
  if (Roofs.empty()) {
    Platform::Log::Error("world '{}' has no roofs", Id);
    return {};
  }
  // The size is passed as the upper bound, so this relies on Range excluding it: three roofs must
  // give index 0, 1 or 2. The check above keeps an empty list from being indexed.
  return Roofs[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(Roofs.size())))];
}

std::string WorldsConfig::WorldInfo::GetKillableTexture(HealthType type) const {
  switch (type) {
    case HealthType::Simple: return SimpleTerrorist.Load();
    case HealthType::Heroic: return HeroicTerrorist.Load();
    case HealthType::Hostage: return HostageTerrorist.Load();
    case HealthType::HostageGirl: return HostageGirlTerrorist.Load();
    case HealthType::Armored:
    case HealthType::CoverModeArmored: return ArmoredTerrorist.Load();
    // A type without a case ends up at the log line and gets an empty string, so a new HealthType
    // with a death texture needs a case here.
    default: break;
  }
  Platform::Log::Error("No death material for type: {}", ToString(type));
  return {};
}

// Scans in table order, so the first of two worlds with the same id wins. A miss returns null
// without logging, which lets callers try one id and move on to another.
std::shared_ptr<WorldsConfig::WorldInfo> WorldsConfig::GetWorldById(const std::string& id) const {
  for (auto& w : _infos)
    if (w->Id == id) return w;
  return nullptr;
}

// Found by nlohmann::json through argument-dependent lookup. Only "infos" and each "id" are
// required, and at() throws when one is missing; other absent keys leave the member at its
// default.
void from_json(const nlohmann::json& j, WorldsConfig& c) {
  // Makes a second parse into the same object replace the worlds instead of appending to them.
  c._infos.clear();
  for (const auto& e : j.at("infos")) {
    auto w = std::make_shared<WorldsConfig::WorldInfo>();
    w->Id = e.at("id").get<std::string>();
    JsonOptional(e, "background", w->BackgroundLink);
    JsonOptional(e, "backgroundStart", w->BackgroundStartLink);
    // An offset that is not an array of exactly three elements is skipped and the default stays.
    if (auto o = e.find("backgroundOffset"); o != e.end() && o->is_array() && o->size() == 3)
      w->BackgroundOffset = {o->at(0).get<float>(), o->at(1).get<float>(), o->at(2).get<float>()};
    JsonOptional(e, "skybox", w->SkyboxLink);
    if (e.contains("fogColor")) w->FogColor = e.at("fogColor").get<Platform::Color>();
    JsonOptional(e, "fogStart", w->FogStart);
    JsonOptional(e, "fogEnd", w->FogEnd);
    JsonOptional(e, "roofs", w->Roofs);
    JsonOptional(e, "architectureMaterial", w->ArchitectureMaterialLink);
    JsonOptional(e, "glassMaterial", w->GlassMaterialLink);
    JsonOptional(e, "facade", w->FacadeLink);
    JsonOptional(e, "facadeCorner", w->FacadeCornerLink);
    JsonOptional(e, "isSimpleFurniture", w->IsSimpleFurniture);
    JsonOptional(e, "simpleTerrorist", w->SimpleTerrorist);
    JsonOptional(e, "armoredTerrorist", w->ArmoredTerrorist);
    JsonOptional(e, "heroicTerrorist", w->HeroicTerrorist);
    JsonOptional(e, "hostageTerrorist", w->HostageTerrorist);
    JsonOptional(e, "hostageGirlTerrorist", w->HostageGirlTerrorist);
    JsonOptional(e, "terroristSkin", w->TerroristSkin);
    JsonOptional(e, "heroicSkin", w->HeroicSkin);
    // A missing key gives 0. The range check comes before the cast, so a value such as 4 is logged
    // and becomes 0 and never turns into an unnamed GameMode.
    int mode = e.value("gameMode", 0);
    if (mode < 0 || mode > 3) {
      Platform::Log::Error("WorldsConfig: world '{}' has unknown game mode {}; using AroundTower", w->Id, mode);
      mode = 0;
    }
    w->Mode = static_cast<GameMode>(mode);
    c._infos.push_back(std::move(w));
  }
}

}  // namespace Game::Configs

namespace Game {

using Configs::RemoteConfigWrapper;

std::vector<std::shared_ptr<WorldsSettings::WorldInfo>> WorldsSettings::GetWorlds() const {
  return _worldsConfig ? _worldsConfig->Infos() : std::vector<std::shared_ptr<WorldInfo>>{};
}

// Null means either that no table is set or that the id is unknown; the caller cannot tell which.
std::shared_ptr<WorldsSettings::WorldInfo> WorldsSettings::GetWorldById(const std::string& worldId) const {
  return _worldsConfig ? _worldsConfig->GetWorldById(worldId) : nullptr;
}

std::shared_ptr<WorldsSettings::WorldInfo> WorldsSettings::FirstWorld() const {
  if (!_worldsConfig || _worldsConfig->Infos().empty()) {
    Platform::Log::Error("WorldsSettings: no worlds configured");
    return nullptr;
  }
  return _worldsConfig->Infos().front();
}

// For ids that come from configuration, where a miss deserves a log line. The text in what serves
// only to name the source in that line.
std::shared_ptr<WorldsSettings::WorldInfo> WorldsSettings::ByIdOrFirst(const std::string& id, const char* what) const {
  if (auto w = GetWorldById(id)) return w;
  Platform::Log::Error("WorldsSettings: {} '{}' names no world; using the first world", what, id);
  return FirstWorld();
}

std::shared_ptr<WorldsSettings::WorldInfo> WorldsSettings::GetCurrentWorld(GameMode gameMode) const {
  return gameMode == GameMode::Cover ? GetCurrentWorldCoverMode() : GetCurrentWorldDefault();
}

std::shared_ptr<WorldsSettings::WorldInfo> WorldsSettings::GetCurrentWorldDefault() const {
  // A non-empty forced id wins over the saved world, even when it names no world: the result is
  // then the first world, not the saved one.
  std::string forced = RemoteConfigWrapper::ForceWorld();
  if (forced.empty()) {
    if (auto w = GetWorldById(Var::CurrentWorld())) return w;
    return FirstWorld();
  }
  return ByIdOrFirst(forced, "force_world");
}

std::shared_ptr<WorldsSettings::WorldInfo> WorldsSettings::GetCurrentWorldCoverMode() const {
  // Tried before any remote setting, so a matching debug id beats them all. An id that matches
  // nothing falls through.
  std::string debugWorld = DataStorage::Data::Preferences().DebugForceWorldId();
  if (auto w = GetWorldById(debugWorld)) return w;
  std::string forced = RemoteConfigWrapper::ForceWorld();
  // Cover mode reacts to just these two forced ids and maps both to its own light world. Other
  // forced ids have no effect here, unlike in the default mode.
  if (forced == "Simple_light" || forced == "Simple_PRO") return ByIdOrFirst("cover_mode_light", "cover light world");
  int firstSwitch = RemoteConfigWrapper::CoverFirstWorldSwitch();
  int levelNumber = DataStorage::Data::LevelState().LevelNumber;
  if (levelNumber >= firstSwitch) {
    int period = RemoteConfigWrapper::CoverWorldSwitchPeriod();
    // Guards the division below against zero, and against a negative period, which could make n
    // negative and the cast to size_t huge.
    if (period <= 0) {
      Platform::Log::Error("cover_world_switch_period {} is not positive; using 1", period);
      period = 1;
    }
    // Counts full periods since the first switch. With firstSwitch 20, period 5 and level 32, n is
    // 12 / 5 = 2; a sequence of two ids then wraps to index 0.
    int n = (levelNumber - firstSwitch) / period;
    std::string seq = RemoteConfigWrapper::CoverWorldSequence();
    std::string cleaned;
    for (char ch : seq)
      if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r') cleaned += ch;
    std::vector<std::string> ids;
    size_t start = 0;
    // Pushes a piece before testing for the end, so ids holds at least one entry and the modulo
    // below never divides by zero.
    for (;;) {
      size_t comma = cleaned.find(',', start);
      ids.push_back(cleaned.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    const std::string& id = ids[static_cast<size_t>(n) % ids.size()];
    if (auto w = GetWorldById(id)) return w;
    return FirstWorld();
  }
  return ByIdOrFirst(RemoteConfigWrapper::CoverWorldDefault(), "cover_world_default");
}

std::string WorldsSettings::TryGetWorldTerroristSkin(const WorldInfo& world) {
  // An override that is present but empty counts as none, so the world's own skin is kept.
  if (auto o = GlobalSettings::GetOverriddenWorldSkin(world.Id); o && !o->empty()) return *o;
  return world.TerroristSkin;
}

}  // namespace Game
