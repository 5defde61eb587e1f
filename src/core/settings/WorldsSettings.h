#pragma once
// The worlds (looks of a level) and the choice of the current one: the stored
// or remotely forced world for classic levels, a rotation by level number for
// cover levels.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/links/ObjectLink.h"
#include "core/types/LevelType.h"
#include "platform/engine/Math.h"
#include "core/types/KillableTypes.h"

namespace Game::Configs {

class WorldsConfig {
 public:
  struct WorldId {
    static constexpr const char* Cottages = "cottages";
  };

  struct WorldInfo {
    std::string Id;
    ChunkSaveSystem::GameObjectLink BackgroundLink, BackgroundStartLink, FacadeLink, FacadeCornerLink;
    Platform::Vector3 BackgroundOffset{0, 0, 0};
    ChunkSaveSystem::MaterialLink SkyboxLink, ArchitectureMaterialLink, GlassMaterialLink;
    Platform::Color FogColor{0.3037113f, 0.6483698f, 0.990566f, 1};
    float FogStart = 15;
    float FogEnd = 60;
    std::vector<ChunkSaveSystem::TextAssetLink> Roofs;
    bool IsSimpleFurniture = false;
    ChunkSaveSystem::TextureLink SimpleTerrorist, ArmoredTerrorist, HeroicTerrorist, HostageTerrorist,
        HostageGirlTerrorist;
    std::string TerroristSkin = "default";
    std::string HeroicSkin = "default";
    GameMode Mode = GameMode::AroundTower;

    [[nodiscard]] Platform::Template Background() const { return BackgroundLink.Load(); }
    [[nodiscard]] Platform::Template BackgroundStart() const { return BackgroundStartLink.Load(); }
    [[nodiscard]] Platform::Template Facade() const { return FacadeLink.Load(); }
    [[nodiscard]] Platform::Template FacadeCorner() const { return FacadeCornerLink.Load(); }
    [[nodiscard]] std::shared_ptr<const Platform::Material> Skybox() const { return SkyboxLink.Load(); }
    [[nodiscard]] std::shared_ptr<const Platform::Material> ArchitecturePalette() const {
      return ArchitectureMaterialLink.Load();
    }
    [[nodiscard]] std::shared_ptr<const Platform::Material> GlassMaterial() const { return GlassMaterialLink.Load(); }
    // One roof drawn anew at every call; an empty link when the world has none.
    [[nodiscard]] ChunkSaveSystem::TextAssetLink RandomRoof() const;
    // The texture resource path for a killable kind; empty (with a log line)
    // for kinds that have none.
    [[nodiscard]] std::string GetKillableTexture(HealthType type) const;
  };

  [[nodiscard]] const std::vector<std::shared_ptr<WorldInfo>>& Infos() const noexcept { return _infos; }
  [[nodiscard]] std::shared_ptr<WorldInfo> GetWorldById(const std::string& id) const;

 private:
  friend void from_json(const nlohmann::json& j, WorldsConfig& c);
  std::vector<std::shared_ptr<WorldInfo>> _infos;
};

void from_json(const nlohmann::json& j, WorldsConfig& c);

}  // namespace Game::Configs

namespace Game {

class WorldsSettings {
 public:
  using WorldInfo = Configs::WorldsConfig::WorldInfo;

  void SetWorldConfig(std::shared_ptr<const Configs::WorldsConfig> config) { _worldsConfig = std::move(config); }
  [[nodiscard]] std::vector<std::shared_ptr<WorldInfo>> GetWorlds() const;
  [[nodiscard]] std::shared_ptr<WorldInfo> GetWorldById(const std::string& worldId) const;
  // Never none while a configuration with a world is set: a forced or default
  // world that does not exist falls back to the first world, with a log line.
  [[nodiscard]] std::shared_ptr<WorldInfo> GetCurrentWorld(GameMode gameMode) const;
  [[nodiscard]] std::shared_ptr<WorldInfo> GetCurrentWorldDefault() const;
  [[nodiscard]] std::shared_ptr<WorldInfo> GetCurrentWorldCoverMode() const;
  // The enemy skin of a world: a remote override, else the world's own skin.
  [[nodiscard]] static std::string TryGetWorldTerroristSkin(const WorldInfo& world);

 private:
  [[nodiscard]] std::shared_ptr<WorldInfo> FirstWorld() const;
  [[nodiscard]] std::shared_ptr<WorldInfo> ByIdOrFirst(const std::string& id, const char* what) const;
  std::shared_ptr<const Configs::WorldsConfig> _worldsConfig;
};

}  // namespace Game
