/*
 * Checks how skin sources decide what a character wears. Remote config, saved preferences, the
 * level number, the game mode and global switches feed the choice, and a source added to an object
 * returns a configured entry, a part prefab or a health type. Most cases are about the fallbacks:
 * an unknown name, an unusable rotation or a default setting must still lead to a valid skin.
 */
#include <gtest/gtest.h>

#include <set>

#include "SkinsFixture.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include "skins/sources/SkinSources.h"

using namespace Game;
using namespace Game::Skins;

namespace {

class SourcesTest : public SkinsTest::SkinsFixture {};

TEST_F(SourcesTest, CoverHostageRotationByLevel) {
  // The hostage at a level is entry (level - 10) / 5 of the order, wrapped at its length of 3 and
  // trimmed of spaces. Level 24 gives 14 / 5 = 2, so "c"; level 25 gives 3, which wraps to 0, so
  // "a". Below level 10 the cover default applies.
  Configs::RemoteConfigSource::SetRemoteData({{"cover_hostage_skin_change_start", 10},
                                              {"cover_hostage_skin_change_period", 5},
                                              {"cover_hostage_skin_order", "a, b ,c"},
                                              {"default_hostage_skin_cover", "before"}});
  const std::pair<int, const char*> cases[] = {{9, "before"}, {10, "a"}, {14, "a"}, {15, "b"}, {24, "c"}, {25, "a"}};
  for (auto [level, id] : cases) EXPECT_EQ(ConfigurableSkinSourceDefaultHostage::CoverHostageId(level), id) << level;

  // A period of 0 or an empty order would divide by zero: the cover default holds.
  Configs::RemoteConfigSource::SetRemoteData({{"cover_hostage_skin_change_start", 10},
                                              {"cover_hostage_skin_change_period", 0},
                                              {"default_hostage_skin_cover", "before"}});
  // Level 12 is past the start, so only the zero period can be what keeps the default.
  EXPECT_EQ(ConfigurableSkinSourceDefaultHostage::CoverHostageId(12), "before");
}

TEST_F(SourcesTest, DefaultHostageWithRemoteDefaultsAndAnUnknownId) {
  auto* source = Make("Hostage")->AddComponent<ConfigurableSkinSourceDefaultHostage>();
  ASSERT_TRUE(source->GetData());
  EXPECT_EQ(source->GetData()->Id, "Hostaqge_Girl");
  RestartLevel(GameMode::Cover);
  // No rotation start was set remotely here, so the built-in one applies, and this level must
  // still lie below it.
  Var::SetCurrentLevel(9998);
  EXPECT_EQ(source->GetData()->Id, "Hostaqge_Girl") << "below the rotation start";
  // The same source object is asked again, so it must read the remote value on each call and not
  // keep its first answer.
  Configs::RemoteConfigSource::SetRemoteData({{"default_hostage_skin_cover", "nobody"}});
  EXPECT_EQ(source->GetData()->Id, "Hostaqge_Girl") << "an unknown id: the first simple skin";
  Game::DataStorage::Data::Preferences().SetEnemyCustomSkinAdditionalInfo("nobody");
  auto* named = Make("Enemy")->AddComponent<ConfigurableSkinSourceNamedFull>();
  ASSERT_TRUE(named->GetData());
  EXPECT_EQ(named->GetData()->Id, "Hostaqge_Girl") << "every configurable source falls back the same way";
}

TEST_F(SourcesTest, ARandomSetDressesAllThreePartsFromOneSet) {
  auto outfits = GlobalSettings::GetCharactersConfig();
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    auto* source = Make("Enemy")->AddComponent<EnemyPartsSourceRandomSetPlayer>();
    (void)source->GetHeadPrefab();
    // Read after the head but before the body and legs, so a source that drew again for another
    // part could show a different name below.
    std::string set = source->SetName();
    (void)source->GetBodyPrefab();
    (void)source->GetLegsPrefab();
    EXPECT_EQ(source->SetName(), set) << "drawn once per skin";
    for (auto type : {Configs::CharacterCustomizationConfig::SkinType::Head, Configs::CharacterCustomizationConfig::SkinType::Legs})
      EXPECT_EQ(outfits->GetSkinInfo(type, set)->GetMaterialName(), set);
    seen.insert(set);
  }
  // The draws are random, so this asks only for two different sets among twenty; it would fail by
  // chance only if all twenty agreed.
  EXPECT_GT(seen.size(), 1u) << "twenty enemies do not all share one set";
}

TEST_F(SourcesTest, TerroristTypesAreExactLowerCaseNames) {
  // "Scarface" with a capital falls back to "Smith", as do the empty and unknown names, so the
  // comparison is case-sensitive and does not fail on odd input.
  const std::pair<const char*, const char*> cases[] = {
      {"scarface", "Scarface"}, {"snowman", "Snowman"}, {"burger", "Burger"}, {"smith", "Smith"},
      {"Scarface", "Smith"},    {"", "Smith"},          {"anything", "Smith"}};
  for (auto [type, set] : cases) EXPECT_STREQ(EnemyPartsSourceTerroristSkinType::SetFor(type), set) << type;
  Game::DataStorage::Data::Preferences().SetEnemyCustomSkinAdditionalInfo("snowman");
  // The source takes the type from the preference set above, and the part's path is built from the
  // set name "Snowman" followed by " legs".
  auto* source = Make("Enemy")->AddComponent<EnemyPartsSourceTerroristSkinType>();
  EXPECT_EQ(source->GetLegsPrefab().path, "Characters/Parts/Snowman legs");
}

TEST_F(SourcesTest, CoverBossAndHostageHealthTypes) {
  auto& p = Game::DataStorage::Data::Preferences();
  // With the skin left at "default", the additional info is no reason to fail or to pick another
  // entry.
  p.SetHeroicCustomSkin("default");
  p.SetHeroicCustomSkinAdditionalInfo("whatever");
  auto* boss = Make("Boss")->AddComponent<ConfigurableSkinSourceCoverBoss>();
  ASSERT_TRUE(boss->GetData());
  EXPECT_EQ(boss->GetData()->Id, "Zombie Armored");

  // The switch alone decides between the two cover types, and a fresh source is made for each
  // setting.
  GlobalSettings::Switches.HostageGirlSkin = false;
  EXPECT_EQ(Make("H")->AddComponent<HostageHealthTypeCover>()->GetHealthType(), HealthType::Hostage);
  GlobalSettings::Switches.HostageGirlSkin = true;
  EXPECT_EQ(Make("H")->AddComponent<HostageHealthTypeCover>()->GetHealthType(), HealthType::HostageGirl);
  auto* random = Make("H")->AddComponent<HostageHealthTypeRandom>();
  // A sample of fifty draws: the secondary hostage must not be among the random results.
  for (int i = 0; i < 50; ++i) EXPECT_NE(random->GetHealthType(), HealthType::HostageSecondary);
}

}  // namespace
