/*
 * Feeds GetSkin a health type, the override keys and the game mode, and checks both of its
 * results: the template it returns and the extra-info key it leaves in the preferences. Since the
 * preferences carry input as well as output, each check sets the overrides, puts a known value in
 * the info key, calls GetSkin and only then reads the key back. A last test watches the dirty flag
 * to see whether a call wrote at all.
 */
#include <gtest/gtest.h>

#include "SkinsFixture.h"
#include "skins/KillableSkinGenerator.h"

using namespace Game;
using namespace Game::Skins;
using Game::DataStorage::Data;

namespace {

class GeneratorTest : public SkinsTest::SkinsFixture {
 protected:
  DataStorage::PlayerPreferences& P() { return Data::Preferences(); }
};

TEST_F(GeneratorTest, TemplateAndHandOverKeyPerHealthTypeCustomSkinAndMode) {
  struct Case {
    HealthType type;
    const char* custom;  // the role's override key
    bool cover;
    const char* tpl;
    // Null means GetSkin must leave the key alone, so the value seeded before the call is expected
    // back. Any other entry must be what the key holds after the call.
    const char* info;  // the role's extra-info key afterwards
  };
  // Template and info vary separately: "cuba" keeps the Terrorist template but changes the info to
  // "scarface", and cover mode changes the template but not the info. An unknown name such as
  // "nobody" falls back to the world's enemy for Simple and to the Default template for a hostage.
  const Case cases[] = {
      // No override: the world's enemy skin ("default" world skin: Smith).
      {HealthType::Simple, "", false, "Skins/Enemies/Terrorist", "smith"},
      {HealthType::Simple, "default", false, "Skins/Enemies/Terrorist", "smith"},
      {HealthType::Simple, "cuba", false, "Skins/Enemies/Terrorist", "scarface"},
      {HealthType::Simple, "cuba", true, "Skins/Enemies/TerroristCover", "scarface"},
      {HealthType::Simple, "AgentPlayerSet", false, "Skins/Enemies/PlayerOutfit", "AgentPlayerSet"},
      {HealthType::Simple, "nobody", false, "Skins/Enemies/Terrorist", "smith"},
      {HealthType::CoverModeCockroach, "", true, "Skins/Enemies/Cockroach", ""},
      {HealthType::Hostage, "", false, "Skins/Hostages/Men", "Men"},
      {HealthType::HostageGirl, "", true, "Skins/Hostages/Default", ""},
      {HealthType::Hostage, "DiverPlayer", false, "Skins/Hostages/PlayerOutfit", "DiverPlayer"},
      {HealthType::Hostage, "nobody", false, "Skins/Hostages/Default", ""},
      {HealthType::CoverModeArmored, "", true, "Skins/Heroic/BossCover", "heavy"},
      {HealthType::CoverModeArmored, "SoldierPlayer", true, "Skins/Heroic/PlayerOutfitCover", "SoldierPlayer"},
      {HealthType::Armored, "", false, "Skins/Enemies/Armored", nullptr},
      {HealthType::Heroic, "", false, "Skins/Heroic/Boss", nullptr},
  };
  for (const Case& c : cases) {
    Data::LevelState().Mode = c.cover ? GameMode::Cover : GameMode::AroundTower;
    // The three roles get the same override, so a row need not say which of the keys its health
    // type reads.
    P().SetEnemyCustomSkin(c.custom);
    P().SetHostageCustomSkin(c.custom);
    P().SetHeroicCustomSkin(c.custom);
    // Preferences outlive a row, so the info keys are seeded afresh each time. Otherwise the
    // "smith" written by one row could pass for the result of the next.
    for (auto set : {&DataStorage::PlayerPreferences::SetEnemyCustomSkinAdditionalInfo,
                     &DataStorage::PlayerPreferences::SetHostageCustomSkinAdditionalInfo,
                     &DataStorage::PlayerPreferences::SetHeroicCustomSkinAdditionalInfo})
      (P().*set)("before");
    Platform::Template tpl = KillableSkinGenerator::GetSkin(c.type);
    std::string what = std::to_string(static_cast<int>(c.type)) + " with \"" + c.custom + "\"";
    EXPECT_EQ(tpl.path, c.tpl) << what;
    // Picks the key of the role that the type belongs to: Simple and cockroach are enemies, the
    // armored types and Heroic share the heroic key, and the remaining types in the table are
    // hostages.
    std::string info = c.type == HealthType::Simple || c.type == HealthType::CoverModeCockroach
                           ? P().EnemyCustomSkinAdditionalInfo()
                       : c.type == HealthType::CoverModeArmored || c.type == HealthType::Heroic ||
                               c.type == HealthType::Armored
                           ? P().HeroicCustomSkinAdditionalInfo()
                           : P().HostageCustomSkinAdditionalInfo();
    EXPECT_EQ(info, c.info ? c.info : "before") << what << ": armored and heroic write no key";
  }
}

TEST_F(GeneratorTest, TheSecondaryHostageHasItsOwnKeysAndAnOutfitNameWithASlashIsRefused) {
  P().SetSecondaryHostageCustomSkin("Men");
  EXPECT_EQ(KillableSkinGenerator::GetSkin(HealthType::HostageSecondary).path, "Skins/Hostages/Men");
  EXPECT_EQ(P().SecondaryHostageCustomSkinAdditionalInfo(), "Men");
  // The ordinary hostage's key is not touched by a call for the secondary one.
  EXPECT_EQ(P().HostageCustomSkinAdditionalInfo(), "");

  P().SetEnemyCustomSkin("../Player");
  EXPECT_EQ(KillableSkinGenerator::GetSkin(HealthType::Simple).path, "Skins/Enemies/Terrorist") << "falls back";
  EXPECT_EQ(P().EnemyCustomSkinAdditionalInfo(), "smith");
  // A value outside the known types gives an invalid template instead of a fallback, so a caller
  // has to check Valid before it instantiates.
  EXPECT_FALSE(KillableSkinGenerator::GetSkin(static_cast<HealthType>(42)).Valid());
}

TEST_F(GeneratorTest, AnUnchangedHandOverWritesNothing) {
  // Every write costs a commit at the end of the frame, and enemies take
  // their skins by the dozen.
  P().SetEnemyCustomSkinAdditionalInfo("smith");
  // Saving clears the dirty flag, so a flag seen after the call can only come from GetSkin.
  prefs.Save();
  ASSERT_FALSE(prefs.IsDirty());
  ASSERT_EQ(KillableSkinGenerator::GetSkin(HealthType::Simple).path, "Skins/Enemies/Terrorist");
  EXPECT_FALSE(prefs.IsDirty()) << "the key already holds \"smith\"";

  // With no override the result is "smith", so a stored "scarface" differs and forces the write.
  P().SetEnemyCustomSkinAdditionalInfo("scarface");
  prefs.Save();
  (void)KillableSkinGenerator::GetSkin(HealthType::Simple);
  EXPECT_TRUE(prefs.IsDirty()) << "a changed hand-over is written";
  EXPECT_EQ(P().EnemyCustomSkinAdditionalInfo(), "smith");
}

}  // namespace
