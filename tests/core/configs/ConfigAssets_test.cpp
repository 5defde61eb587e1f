// Every packed configuration asset parses, and every id one asset names
// exists where it points.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../settings/SettingsFixture.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "cover/tutorials/TutorialExtension.h"
#include "core/configs/EventTables.h"
#include "core/configs/TuningAssets.h"
#include "core/links/ObjectLink.h"
#include "core/pool/PoolEffectTemplates.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "chunks/templates/ChunkTemplates.h"
#include "flow/backdrop/WorldTemplates.h"
#include "flow/level/LevelFlowScenes.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scenes.h"
#include "platform/support/ServiceTestSupport.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/content/SkinTemplates.h"
#include "ui/templates/ScreenContent.h"

using namespace Game;
using Configs::RemoteConfigWrapper;
using SettingsTest::SettingsFixture;

namespace {

// Adds one loader to SettingsFixture, whose engine supplies the resources. Tests here load typed
// assets through it and then compare ids across several of them.
class ConfigAssetsTest : public SettingsFixture {
 protected:
  // A failed load is recorded but does not stop the test, because the fatal ASSERT macros work
  // only in functions that return void. The caller therefore gets null back and has to ASSERT on
  // the pointer before it dereferences it. Paths are given without the extension.
  template <typename T>
  std::shared_ptr<const T> Load(const std::string& path) {
    auto asset = engine->GetResources().Load<T>(path);
    EXPECT_TRUE(asset) << path << " does not load";
    return asset;
  }
};

// An unreadable file ends the test, since the next step dereferences its text. A file that does
// not parse only records a failure, so one run names all the broken ones.
TEST_F(ConfigAssetsTest, EveryJsonUnderConfigsParses) {
  int files = 0;
  // The walk is recursive, so files in subfolders such as Configs/Levels are parsed too.
  for (auto& e : std::filesystem::recursive_directory_iterator(std::filesystem::path(Platform::DefaultAssetsRoot()) / "Configs")) {
    if (e.path().extension() != ".json") continue;
    ++files;
    auto text = Platform::Files::ReadText(e.path());
    ASSERT_TRUE(text);
    EXPECT_TRUE(Platform::Resources::ParseJson(*text, e.path().string())) << e.path();
  }
  // Without a floor on the count, a folder holding no .json files would pass with nothing checked.
  EXPECT_GT(files, 10);
}

// The tables are read twice: first as raw texts that must have the common shape, then through the
// typed classes whose Instance() calls build on them. Either reading may leave a label behind,
// which is why Labels() is looked at last.
TEST_F(ConfigAssetsTest, RemoteTablesResolveAndParse) {
  // The defaults of the table keys name packed tables; reading them must not report anything.
  for (const std::string& text :
       {RemoteConfigWrapper::OverriddenLevels(), RemoteConfigWrapper::BonusLevels(),
        RemoteConfigWrapper::WeaponsCostConfig(), RemoteConfigWrapper::EventLevelsConfig(),
        RemoteConfigWrapper::EventWaveRewardsConfig(), RemoteConfigWrapper::PredefinedLevelsLoseRates(),
        RemoteConfigWrapper::RandomLevelsLoseRates(), RemoteConfigWrapper::WinscreenChestsRewards(),
        RemoteConfigWrapper::WinscreenBossBlueChestsRewards(), RemoteConfigWrapper::WinscreenBossGoldenChestsRewards(),
        RemoteConfigWrapper::EventDataConfig()}) {
    EXPECT_FALSE(text.empty());
    auto doc = Platform::Resources::ParseJson(text, "remote table");
    // Each operand guards the next one: the document has to exist, its root has to be an object
    // and the key has to be there before it is indexed. Indexing a root of another kind by name, a
    // string for instance, would throw. A failure ends the test, so later tables in the list are
    // then not looked at.
    ASSERT_TRUE(doc && doc->is_object() && doc->contains("config") && (*doc)["config"].is_array()) << text;
  }
  (void)Configs::OverriddenLevelsConfig::Instance();
  (void)Configs::BonusLevelsConfig::Instance();
  (void)Configs::WeaponCostConfigs::Instance();
  (void)Configs::EventLevelsConfig::Instance();
  (void)Configs::EventWaveRewardConfigs::Instance();
  (void)Configs::DifficultyConfig::GetLoseRate(1, Configs::GunType::Pistol, 40);
  EXPECT_TRUE(Labels().empty()) << (Labels().empty() ? "" : Labels().front());
}

// All assets are loaded first and the references between them are checked afterwards. These later
// checks are non-fatal, so a single run lists each dangling id and not just the first.
TEST_F(ConfigAssetsTest, IdsNamedByAssetsAndRemoteDefaultsExist) {
  auto weapons = Load<Configs::WeaponCustomizationConfig>("Configs/WeaponCustomizationConfig");
  auto outfits = Load<Configs::CharacterCustomizationConfig>("Configs/CharacterCustomizationConfig");
  auto helicopters = Load<Configs::HelicopterCustomizationConfig>("Configs/HelicopterCustomizationConfig");
  auto worlds = Load<Configs::WorldsConfig>("Configs/WorldsConfig");
  auto health = Load<HealthConfig>("Configs/HealthConfig");
  auto chunks = Load<ChunkSaveSystem::ChunkPrefabConfig>("Configs/ChunkPrefabConfig");
  // The file name comes from a remote default, so this load also proves that the default names a
  // packed levels asset.
  auto levels = Load<Configs::LevelsConfig>("Configs/Levels/" + RemoteConfigWrapper::LevelsConfigPath());
  auto shoot = Load<Configs::ShootModeConfig>("Configs/ShootModeConfig");
  auto events = Load<Configs::EventTypeConfig>("Configs/EventTypeConfig");
  // The lines below dereference these pointers without asking again, so one failed load has to end
  // the test here.
  ASSERT_TRUE(weapons && outfits && helicopters && worlds && health && chunks && levels && shoot && events);
  (void)Load<Configs::CameraConfig>("Configs/CameraSettings");
  (void)Load<Configs::CottagesConfig>("Configs/CottagesConfig");

  // The lambda runs at once. insert() reports false in its second member when the id is already
  // there, so the same expression fills the set and finds duplicates; the macro evaluates its
  // argument once.
  auto weaponIds = [&] {
    std::set<int> ids;
    for (auto& s : weapons->SkinInfos()) EXPECT_TRUE(ids.insert(s->Id).second) << "weapon id twice: " << s->Id;
    return ids;
  }();
  EXPECT_TRUE(weaponIds.contains(weapons->DefaultSkinId()));
  for (auto& m : GlobalSettings::GetWeaponBoosterMappings().mappings) EXPECT_TRUE(weaponIds.contains(m.id)) << m.id;
  // Bonus levels refer to a weapon by name and not by id, so they need a second set. Unlike the
  // ids, the names are not checked for duplicates here.
  std::set<std::string> weaponNames;
  for (auto& s : weapons->SkinInfos()) weaponNames.insert(s->Name);
  for (auto& b : Configs::BonusLevelsConfig::Instance().BonusLevels())
    EXPECT_TRUE(weaponNames.contains(b->weaponname)) << b->weaponname;

  using SkinType = Configs::CharacterCustomizationConfig::SkinType;
  // Id and type have to match on the same part. If the default head id belonged to a part of type
  // Body, the head would count as not found.
  for (SkinType t : {SkinType::Head, SkinType::Body, SkinType::Legs}) {
    bool found = false;
    for (auto& p : outfits->SkinInfos()) found = found || (p->Id == Configs::CharacterCustomizationConfig::GetDefaultSkinId(t) && p->Type == t);
    EXPECT_TRUE(found) << "default part of type " << static_cast<int>(t);
  }
  // Each reward skin has to be a known character part. This check makes no exception for -1,
  // unlike the chest rewards further down.
  for (auto& wave : Configs::EventWaveRewardConfigs::Instance().WavesRewards())
    for (int id : wave.skins) EXPECT_TRUE(outfits->GetSkinInfo(id)) << "wave reward skin " << id;
  EXPECT_TRUE(helicopters->GetSkinInfo(helicopters->DefaultSkinId()));

  // World ids are gathered from several sources into one list and looked up together at the end.
  // The two literals are ids that none of the sources read here supplies by itself.
  std::vector<std::string> worldIds = {RemoteConfigWrapper::WorldDefault(), RemoteConfigWrapper::CoverWorldDefault(),
                                       "cottages", "cover_mode_light"};
  // An absent sequence adds nothing. value_or returns the vector by value, so the loop keeps it
  // alive after the temporary it came from is gone.
  for (auto& w : RemoteConfigWrapper::WorldSequence().value_or(std::vector<std::string>{})) worldIds.push_back(w);
  // A bonus level may leave its world empty, and that is not treated as a broken reference.
  for (auto& b : Configs::BonusLevelsConfig::Instance().BonusLevels())
    if (!b->world.empty()) worldIds.push_back(b->world);
  // Event types have no such exemption: both of their worlds are looked up even when the text is
  // empty.
  for (auto& t : events->Types()) worldIds.insert(worldIds.end(), {t.WorldVanilla, t.WorldCover});
  for (const std::string& id : worldIds) EXPECT_TRUE(worlds->GetWorldById(id)) << "world '" << id << "'";

  // Health types are walked by number, 0 through 7, so a further enum value is checked only once
  // this bound is raised.
  for (int t = 0; t <= 7; ++t) EXPECT_TRUE(health->GetHealthData(static_cast<HealthType>(t))) << "health type " << t;
  // A chunk id used twice would make a lookup by id ambiguous, so the same insert test is applied
  // to the prefabs.
  std::set<int> chunkIds;
  for (auto& p : chunks->Prefabs()) EXPECT_TRUE(chunkIds.insert(p.Id).second) << "chunk template id twice: " << p.Id;

  EXPECT_GT(shoot->ScreenShootRadius, 0) << "aim assist needs a radius";
  // Only the sum of two opposite sides has to be positive, so one side alone may be zero or
  // negative. For example, left -10 and right 30 give 20 and pass, while left 5 and right -5 give
  // 0 and fail.
  EXPECT_GT(shoot->ScreenShootRect.left + shoot->ScreenShootRect.right, 0) << "the tap area must not be empty";
  EXPECT_GT(shoot->ScreenShootRect.down + shoot->ScreenShootRect.up, 0);
  EXPECT_FALSE(levels->RandomLevels.entrances.empty());
  EXPECT_FALSE(levels->CoverLevels.randomLevels.empty());
}

// Whether the content a link names exists: templates are registered in code,
// materials and other data are files under assets/ (navigation meshes are
// bytes), textures and sprites PNGs.
bool Resolves(const std::string& link) {
  // The ending of the link as written decides where to look, while the lookup itself uses the
  // converted path. A link that does not begin with "Assets/" is used unchanged.
  auto& resources = Platform::Engine::Current().GetResources();
  const bool project = link.starts_with("Assets/");
  const std::string path = project ? ChunkSaveSystem::AssetPath::ConvertToResourcesPath(link) : link;
  // An empty path, whether from an empty link or from the conversion, counts as unresolved before
  // any lookup is tried.
  if (path.empty()) return false;
  if (link.ends_with(".prefab")) return Platform::Registry::Instance().HasTemplate(path);
  // Materials are packed as JSON, so a link ending in .mat is answered by a .json file of the same
  // path.
  if (link.ends_with(".mat")) return resources.Resolve(path, {".json"}).has_value();
  if (link.ends_with(".bytes")) return resources.Resolve(path, {".bytes"}).has_value();
  if (link.ends_with(".png")) return resources.Resolve(path, {".png"}).has_value();
  // A project link with an ending not listed above fails here instead of falling through. Only
  // links that carry none of these endings and no "Assets/" prefix may match a template or any of
  // the three file kinds.
  if (project) return false;
  return Platform::Registry::Instance().HasTemplate(path) || resources.Resolve(path, {".png", ".json", ".bytes"}).has_value();
}

// Every text holding a "/" is a link; chunk names of level overrides are chunk links.
void CollectLinks(const nlohmann::json& j, const std::string& file,
                  std::vector<std::pair<std::string, std::string>>& out) {
  // Walks the document depth first and appends to out. The file name is handed down unchanged,
  // because the rule for chunks depends on it and the failure message needs it. Keys are not
  // examined as links, and numbers, booleans, null and text without a slash are dropped.
  if (j.is_object()) {
    for (auto& [key, value] : j.items()) {
      // Names in these arrays need not hold a slash, so the general rule would miss them. A name
      // "roof_1" becomes "Assets/Resources/ChunksData/roof_1.bytes", which Resolves then looks up
      // as a .bytes file. The continue keeps the array from being walked a second time.
      if (key == "chunks" && value.is_array() && file.ends_with("overridden_levels.json")) {
        for (auto& n : value) out.emplace_back(file, "Assets/Resources/ChunksData/" + n.get<std::string>() + ".bytes");
        continue;
      }
      CollectLinks(value, file, out);
    }
  } else if (j.is_array()) {
    for (auto& v : j) CollectLinks(v, file, out);
  } else if (j.is_string() && j.get<std::string>().find('/') != std::string::npos) {
    out.emplace_back(file, j.get<std::string>());
  }
}

// Registration has to come before the links are resolved, since prefab links are answered by the
// registry alone. The links are gathered from all files first and then resolved with non-fatal
// checks, so the output pairs each dangling link with the file that names it.
TEST_F(ConfigAssetsTest, EveryLinkResolves) {
  // The templates the binary registers at start-up, its scenes' own included.
  PoolEffectTemplates::EnsureRegistered();
  ChunkSaveSystem::RegisterChunkTemplates();
  Game::RegisterShootingTemplates();
  CoverMode::RegisterChunkExtensions();
  Skins::SkinTemplates::EnsureRegistered();
  Game::RegisterWorldTemplates();
  Game::RegisterLevelFlowScenes(true);
  // The comma expression calls the registration and yields true. As the initialiser of a local
  // static it runs once per process, so repeating the test does not register the screens again.
  static const bool screens = (UI::RegisterScreenContent(), true);
  (void)screens;
  std::vector<std::pair<std::string, std::string>> links;  // file, link
  for (auto& e : std::filesystem::recursive_directory_iterator(std::filesystem::path(Platform::DefaultAssetsRoot()) / "Configs")) {
    if (e.path().extension() != ".json") continue;
    auto doc = Platform::Resources::ParseJson(*Platform::Files::ReadText(e.path()), e.path().string());
    ASSERT_TRUE(doc);
    // Just the file name is passed on, which is enough for the overridden_levels.json rule and
    // keeps the messages short.
    CollectLinks(*doc, e.path().filename().string(), links);
  }
  // Guards the loop below against passing on an almost empty list, as it would if the collector
  // stopped recognising links.
  ASSERT_GT(links.size(), 100u);
  for (const auto& [file, link] : links) EXPECT_TRUE(Resolves(link)) << file << ": '" << link << "' names nothing";
}

// Ties the remote chest table to the three skin configurations. It checks each reward set by
// itself and then, through kinds and weights, the table as a whole.
TEST_F(ConfigAssetsTest, ChestRewardSetsNameRealRewardsOfEveryKind) {
  auto weapons = Load<Configs::WeaponCustomizationConfig>("Configs/WeaponCustomizationConfig");
  auto outfits = Load<Configs::CharacterCustomizationConfig>("Configs/CharacterCustomizationConfig");
  auto helicopters = Load<Configs::HelicopterCustomizationConfig>("Configs/HelicopterCustomizationConfig");
  ASSERT_TRUE(weapons && outfits && helicopters);
  auto doc = Platform::Resources::ParseJson(RemoteConfigWrapper::WinscreenChestsRewards(), "winscreen_chest_rewards");
  ASSERT_TRUE(doc);
  std::set<std::string> kinds;
  float weights = 0;
  // at() throws when a key is absent, and GoogleTest reports the exception as a failure of this
  // test, so required keys need no check of their own.
  for (const nlohmann::json& set : doc->at("config")) {
    // Appends the whole reward set to each failure inside the loop, because the single checks do
    // not say which set they belong to.
    SCOPED_TRACE(set.dump());
    const nlohmann::json& best = set.at("best_reward");
    const std::string type = best.at("type").get<std::string>();
    const int value = best.at("value").get<int>();
    // A value of -1 asks for any item of the type and is counted as a kind of its own. A gun with
    // value 12 adds "gun", and a gun with -1 adds "gun any".
    kinds.insert(type + (value == -1 ? " any" : ""));
    // With -1 there is no id to look up, so the first operand settles the check. Money and gears
    // carry an amount instead of an id, which has to be above 0, so -1 fails for them.
    if (type == "character")
      EXPECT_TRUE(value == -1 || outfits->GetSkinInfo(value));
    else if (type == "gun")
      EXPECT_TRUE(value == -1 || weapons->GetSkinInfo(value));
    else if (type == "helicopter")
      EXPECT_TRUE(value == -1 || helicopters->GetSkinInfo(value));
    else
      EXPECT_TRUE((type == "money" || type == "gears") && value > 0) << type;
    // Each chance has to lie between 0 and 1, both included. Their sum is not restricted.
    for (const nlohmann::json& chance : best.at("chests_p")) {
      EXPECT_GE(chance.get<float>(), 0);
      EXPECT_LE(chance.get<float>(), 1);
    }
    EXPECT_FALSE(set.at("chests").empty());
    for (const nlohmann::json& amount : set.at("chests")) EXPECT_GT(amount.get<int>(), 0);
    // The key is optional and an absent one counts as money.
    const std::string kind = set.value("default_reward_type", "money");
    EXPECT_TRUE(kind == "money" || kind == "gears") << kind;
    EXPECT_GE(set.at("p").get<float>(), 0);
    // The values of p are summed as weights and not held to a total of 1. Sets with 0, 0.5 and 2
    // add up to 2.5 and pass; a single set may be 0, but not all of them.
    weights += set.at("p").get<float>();
  }
  EXPECT_GT(weights, 0);
  // The comparison is exact in both directions: the table has to use each of these eight kinds at
  // least once, and a kind outside the list fails as well.
  EXPECT_EQ(kinds, (std::set<std::string>{"character", "character any", "gun", "gun any", "helicopter",
                                          "helicopter any", "money", "gears"}));
}

// Products are matched to weapons by the start of their id. The test first learns which kinds
// belong to weapons and then counts, for each product of such a kind, how many weapons claim it.
TEST_F(ConfigAssetsTest, EveryStoreProductNamingAWeaponGrantsExactlyOne) {
  auto weapons = Load<Configs::WeaponCustomizationConfig>("Configs/WeaponCustomizationConfig");
  auto catalog = Load<nlohmann::json>("Configs/StoreCatalog");
  ASSERT_TRUE(weapons && catalog);
  // The kind of a weapon product: the part after "in.app." up to the next ".".
  auto kindOf = [](const std::string& id) {
    // For "in.app.rocket.3" the head is 7 characters long and the next dot is at 13, so 6
    // characters are taken: "rocket". Without a further dot, find returns npos and substr takes
    // the rest of the id. An id with another beginning gives an empty kind.
    const std::string head = "in.app.";
    if (!id.starts_with(head)) return std::string();
    return id.substr(head.size(), id.find('.', head.size()) - head.size());
  };
  std::set<std::string> weaponKinds;
  for (auto& s : weapons->SkinInfos())
    if (!s->PurchasePrefix.empty()) weaponKinds.insert(kindOf(s->PurchasePrefix));
  // Makes sure the kinds were really extracted, since with none the loop below would skip the
  // products it is meant to check.
  ASSERT_TRUE(weaponKinds.contains("rocket"));
  int weaponProducts = 0;
  for (const nlohmann::json& product : catalog->at("products")) {
    const std::string id = product.at("id").get<std::string>();
    if (!weaponKinds.contains(kindOf(id))) continue;
    ++weaponProducts;
    std::vector<std::string> granted;
    // A weapon without a prefix is left out because an empty prefix starts every id. Overlapping
    // prefixes are what this finds: with "in.app.rocket.1" and "in.app.rocket.10", the product
    // "in.app.rocket.10" would grant both weapons and the count would be 2.
    for (auto& s : weapons->SkinInfos())
      if (!s->PurchasePrefix.empty() && id.starts_with(s->PurchasePrefix)) granted.push_back(s->Name);
    EXPECT_EQ(granted.size(), 1u) << id << " grants " << granted.size() << " weapons";
  }
  // Shows that the checks above ran on a real catalogue and not on a handful of matches.
  EXPECT_GT(weaponProducts, 100);
}

// A field of view of 0 divides by zero in the projection: the camera settings
// refuse it, a negative or a straight angle at load, naming the file and field.
TEST(CameraSettings, AFieldOfViewOutsideZeroToAStraightAngleIsRefusedAtLoad) {
  // Both bounds are excluded: 0 and 180 are refused, 0.5 and 179 load. The refused cases are
  // spread so that each of the four fields is rejected once.
  struct Case {
    const char* field;
    double degrees;
    bool loads;
  } cases[] = {{"cameraScaleDefault", 0, false},
               {"cameraScaleIpad", -10, false},
               {"cameraScaleLandscapeDefault", 180, false},
               {"cameraScaleLandscapeIpad", 1e30, false},
               {"cameraScaleDefault", 0.5, true},
               {"cameraScaleLandscapeIpad", 179, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {}", c.field, c.degrees));
    // Each case gets its own folder and its own Resources, so no result of an earlier case can
    // answer the load.
    TestSupport::TempFolder assets;
    // Just the field under test is written, so the accepted cases also show that the other fields
    // may be absent.
    assets.Write("Configs/CameraSettings.json", nlohmann::json{{c.field, c.degrees}}.dump());
    // The capture has to exist before the load, since the refusal is reported through the log and
    // not through the return value.
    TestSupport::LogCapture log;
    Platform::Resources resources(assets.Path());
    const auto config = resources.Load<Configs::CameraConfig>("Configs/CameraSettings");
    EXPECT_EQ(config != nullptr, c.loads) << log.Text();
    if (!c.loads) {
      EXPECT_NE(log.Text().find("CameraSettings.json"), std::string::npos) << log.Text();
      EXPECT_NE(log.Text().find(fmt::format("'{}' must be an angle in degrees above 0 and below 180", c.field)),
                std::string::npos)
          << log.Text();
    }
  }
}

}  // namespace
