// Every packed configuration asset parses, and every id one asset names
// exists where it points.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "../settings/SettingsFixture.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/configs/EventTables.h"
#include "core/configs/TuningAssets.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "platform/engine/Files.h"

using namespace Game;
using Configs::RemoteConfigWrapper;
using SettingsTest::SettingsFixture;

namespace {

class ConfigAssetsTest : public SettingsFixture {
 protected:
  template <typename T>
  std::shared_ptr<const T> Load(const std::string& path) {
    auto asset = engine->GetResources().Load<T>(path);
    EXPECT_TRUE(asset) << path << " does not load";
    return asset;
  }
};

TEST_F(ConfigAssetsTest, EveryJsonUnderConfigsParses) {
  int files = 0;
  for (auto& e : std::filesystem::recursive_directory_iterator(std::filesystem::path(VANTAGE_ASSETS_DIR) / "Configs")) {
    if (e.path().extension() != ".json") continue;
    ++files;
    auto text = Platform::Files::ReadText(e.path());
    ASSERT_TRUE(text);
    EXPECT_TRUE(Platform::Resources::ParseJson(*text, e.path().string())) << e.path();
  }
  EXPECT_GT(files, 10);
}

TEST_F(ConfigAssetsTest, RemoteTablesResolveAndParse) {
  // The defaults of the table keys name packed tables; reading them must not report anything.
  for (const std::string& text :
       {RemoteConfigWrapper::OverriddenLevels(), RemoteConfigWrapper::BonusLevels(),
        RemoteConfigWrapper::WeaponsCostConfig(), RemoteConfigWrapper::EventLevelsConfig(),
        RemoteConfigWrapper::EventWaveRewardsConfig(), RemoteConfigWrapper::PredefinedLevelsLoseRates(),
        RemoteConfigWrapper::RandomLevelsLoseRates()})
    EXPECT_FALSE(text.empty());
  (void)Configs::OverriddenLevelsConfig::Instance();
  (void)Configs::BonusLevelsConfig::Instance();
  (void)Configs::WeaponCostConfigs::Instance();
  (void)Configs::EventLevelsConfig::Instance();
  (void)Configs::EventWaveRewardConfigs::Instance();
  (void)Configs::DifficultyConfig::GetLoseRate(1, Configs::GunType::Pistol, 40);
  EXPECT_TRUE(Labels().empty()) << (Labels().empty() ? "" : Labels().front());
}

TEST_F(ConfigAssetsTest, IdsNamedByAssetsAndRemoteDefaultsExist) {
  auto weapons = Load<Configs::WeaponCustomizationConfig>("Configs/WeaponCustomizationConfig");
  auto outfits = Load<Configs::CharacterCustomizationConfig>("Configs/CharacterCustomizationConfig");
  auto helicopters = Load<Configs::HelicopterCustomizationConfig>("Configs/HelicopterCustomizationConfig");
  auto worlds = Load<Configs::WorldsConfig>("Configs/WorldsConfig");
  auto health = Load<HealthConfig>("Configs/HealthConfig");
  auto chunks = Load<ChunkSaveSystem::ChunkPrefabConfig>("Configs/ChunkPrefabConfig");
  auto levels = Load<Configs::LevelsConfig>("Configs/Levels/" + RemoteConfigWrapper::LevelsConfigPath());
  auto shoot = Load<Configs::ShootModeConfig>("Configs/ShootModeConfig");
  auto events = Load<Configs::EventTypeConfig>("Configs/EventTypeConfig");
  ASSERT_TRUE(weapons && outfits && helicopters && worlds && health && chunks && levels && shoot && events);
  (void)Load<Configs::CameraConfig>("Configs/CameraSettings");
  (void)Load<Configs::CottagesConfig>("Configs/CottagesConfig");

  auto weaponIds = [&] {
    std::set<int> ids;
    for (auto& s : weapons->SkinInfos()) EXPECT_TRUE(ids.insert(s->Id).second) << "weapon id twice: " << s->Id;
    return ids;
  }();
  EXPECT_TRUE(weaponIds.contains(weapons->DefaultSkinId()));
  for (auto& m : GlobalSettings::GetWeaponBoosterMappings().mappings) EXPECT_TRUE(weaponIds.contains(m.id)) << m.id;
  std::set<std::string> weaponNames;
  for (auto& s : weapons->SkinInfos()) weaponNames.insert(s->Name);
  for (auto& b : Configs::BonusLevelsConfig::Instance().BonusLevels())
    EXPECT_TRUE(weaponNames.contains(b->weaponname)) << b->weaponname;

  using SkinType = Configs::CharacterCustomizationConfig::SkinType;
  for (SkinType t : {SkinType::Head, SkinType::Body, SkinType::Legs}) {
    bool found = false;
    for (auto& p : outfits->SkinInfos()) found = found || (p->Id == Configs::CharacterCustomizationConfig::GetDefaultSkinId(t) && p->Type == t);
    EXPECT_TRUE(found) << "default part of type " << static_cast<int>(t);
  }
  for (auto& wave : Configs::EventWaveRewardConfigs::Instance().WavesRewards())
    for (int id : wave.skins) EXPECT_TRUE(outfits->GetSkinInfo(id)) << "wave reward skin " << id;
  EXPECT_TRUE(helicopters->GetSkinInfo(helicopters->DefaultSkinId()));

  std::vector<std::string> worldIds = {RemoteConfigWrapper::WorldDefault(), RemoteConfigWrapper::CoverWorldDefault(),
                                       "cottages", "cover_mode_light"};
  for (auto& w : RemoteConfigWrapper::WorldSequence().value_or(std::vector<std::string>{})) worldIds.push_back(w);
  for (auto& b : Configs::BonusLevelsConfig::Instance().BonusLevels())
    if (!b->world.empty()) worldIds.push_back(b->world);
  for (auto& t : events->Types()) worldIds.insert(worldIds.end(), {t.WorldVanilla, t.WorldCover});
  for (const std::string& id : worldIds) EXPECT_TRUE(worlds->GetWorldById(id)) << "world '" << id << "'";

  for (int t = 0; t <= 7; ++t) EXPECT_TRUE(health->GetHealthData(static_cast<HealthType>(t))) << "health type " << t;
  std::set<int> chunkIds;
  for (auto& p : chunks->Prefabs()) EXPECT_TRUE(chunkIds.insert(p.Id).second) << "chunk template id twice: " << p.Id;

  EXPECT_GT(shoot->ScreenShootRadius, 0) << "aim assist needs a radius";
  EXPECT_GT(shoot->ScreenShootRect.left + shoot->ScreenShootRect.right, 0) << "the tap area must not be empty";
  EXPECT_GT(shoot->ScreenShootRect.down + shoot->ScreenShootRect.up, 0);
  EXPECT_FALSE(levels->RandomLevels.entrances.empty());
  EXPECT_FALSE(levels->CoverLevels.randomLevels.empty());
}

}  // namespace
