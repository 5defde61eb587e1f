/*
 * Checks what the character, weapon and helicopter customization configs return for a skin id they
 * do not hold, and which owned and selected values such a lookup leaves in the preferences. The
 * configs are built from inline JSON, so the expected ids can be read off the test. The
 * preferences carry over from one lookup to the next within a test, so the order of the calls
 * matters.
 */
#include <gtest/gtest.h>

#include "../../core/settings/SettingsFixture.h"
#include "core/catalogs/CharacterCustomizationConfig.h"

using namespace Game;
using Configs::CharacterCustomizationConfig;
using SkinType = CharacterCustomizationConfig::SkinType;
using SettingsTest::SettingsFixture;

namespace {

// Types 0, 1 and 2 load as Head, Body and Legs. Id 3 is the single legs item, which makes the
// random legs pick below predictable.
CharacterCustomizationConfig Outfits() {
  auto part = [](int id, int type, const char* set) {
    return nlohmann::json{{"id", id}, {"type", type}, {"material", std::string("Assets/Resources/M/") + set + ".mat"}};
  };
  CharacterCustomizationConfig c;
  nlohmann::json{{"skinInfos",
                  {part(1, 0, "Player"), part(2, 1, "Player"), part(3, 2, "Player"), part(4, 0, "Agent"),
                   part(5, 1, "Agent"), part(6, 0, "Diver")}}}
      .get_to(c);
  return c;
}

class CatalogsTest : public SettingsFixture {};

TEST_F(CatalogsTest, OutfitLookupsDifferInWhatTheirFallbackWrites) {
  CharacterCustomizationConfig c = Outfits();
  // Character 1 is owned beforehand, so that the fallback granting head 1 would show up as a
  // repeated id if it appended blindly.
  Var::SetOwnedCharacter(1);
  auto head = c.GetSkinInfo(99, SkinType::Head);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->Id, 1) << "remote default head";
  EXPECT_EQ(Var::CharacterHeadSkinInfoId(), 1) << "selected";
  EXPECT_EQ(prefs.GetString("ownedCharacters"), "1") << "owned, without a duplicate";

  // Drops what the head fallback stored; otherwise the checks for empty preferences below would
  // see it.
  prefs.DeleteAll();
  EXPECT_EQ(c.GetSkinInfo(99), nullptr);
  EXPECT_TRUE(prefs.Values().empty()) << "no type: nothing written";
  auto byMaterial = c.GetSkinInfo(SkinType::Body, "Nowhere");
  ASSERT_TRUE(byMaterial);
  EXPECT_EQ(byMaterial->Id, 2);
  EXPECT_TRUE(prefs.Values().empty()) << "by material name: nothing written";
  EXPECT_EQ(c.GetSkinInfo(SkinType::Head, "Agent")->Id, 4);

  EXPECT_EQ(c.GetRandomSkinInfo(SkinType::Legs)->Id, 3);
  CharacterCustomizationConfig noLegs;
  nlohmann::json{{"skinInfos", {{{"id", 1}, {"type", 0}}}}}.get_to(noLegs);
  EXPECT_EQ(noLegs.GetRandomSkinInfo(SkinType::Legs), nullptr);
  EXPECT_EQ(c.GetSkinSetsNames(), (std::vector<std::string>{"Player", "Agent", "Diver"}));
}

TEST_F(CatalogsTest, WeaponAndHelicopterFallbacks) {
  Configs::WeaponCustomizationConfig weapons;
  nlohmann::json{{"defaultSkinId", 7}, {"skinInfos", {{{"id", 7}, {"name", "Pistol1"}}, {{"id", 8}, {"isPremium", true}}}}}
      .get_to(weapons);
  EXPECT_EQ(weapons.GetSkinInfo(42)->Id, 7);
  // The same miss again: a second fallback to 7 must not add a second 7 to the owned list.
  EXPECT_EQ(weapons.GetSkinInfo(42)->Id, 7);
  EXPECT_EQ(prefs.GetString("ownedWeapons"), "7") << "owned once";
  EXPECT_EQ(Var::WeaponSkinInfoId(), -1) << "not selected";
  EXPECT_EQ(weapons.PremiumSkinInfos().size(), 1u);
  EXPECT_EQ(weapons.NonPremiumSkinInfos().size(), 1u);

  Configs::HelicopterCustomizationConfig helis;
  nlohmann::json{{"defaultSkinId", 3}, {"skinInfos", {{{"id", 3}}, {{"id", 4}}}}}.get_to(helis);
  EXPECT_EQ(helis.GetSkinInfo(99)->Id, 3);
  EXPECT_EQ(Var::HelicopterSkinInfoId(), 3);
  EXPECT_EQ(prefs.GetString("ownedHelicopters"), "3");

  Configs::WeaponCustomizationConfig empty;
  nlohmann::json{{"defaultSkinId", 1}, {"skinInfos", nlohmann::json::array()}}.get_to(empty);
  EXPECT_EQ(empty.GetSkinInfo(1), nullptr) << "neither the id nor the default: none";
}

}  // namespace
