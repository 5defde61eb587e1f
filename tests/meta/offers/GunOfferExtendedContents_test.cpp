// The extended gun offer's extras: the kind rotation, the outfit and
// helicopter searches past owned and skipped items, and damaged remote lists.
#include <gtest/gtest.h>

#include <fstream>

#include "core/catalogs/CharacterCustomizationConfig.h"
#include "core/data/PlayerPreferences.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/scene/Data.h"
#include "core/settings/GlobalSettings.h"
#include "meta/offers/GunOfferExtendedContents.h"
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace {

using Game::Var;
using Game::Offers::GunOfferExtendedContents;
using Game::Offers::GunOfferExtras;

// Runs Roll against the shipped character table, since an outfit is made of records looked up
// there by id. The ids expected below therefore depend on that asset and on the default lists.
class GunOfferExtrasTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::ifstream in(std::string(Platform::DefaultAssetsRoot()) + "/Configs/CharacterCustomizationConfig.json");
    auto characters = std::make_shared<Game::Configs::CharacterCustomizationConfig>();
    nlohmann::json::parse(in).get_to(*characters);
    Game::GlobalSettings::SetCharactersConfig(characters);
    Game::DataStorage::Data::Init();
  }
  // The remote data, preferences and settings are global. Clearing them keeps one test's damaged
  // lists out of the next, and the order is the reverse of SetUp, with the engine last.
  void TearDown() override {
    Game::Configs::RemoteConfigSource::SetRemoteData(nlohmann::json::object());
    Game::DataStorage::Data::DeInit();
    Game::GlobalSettings::ResetForTests();
    EngineTest::TearDown();
  }
  static Game::DataStorage::PlayerPreferences& Prefs() { return Game::DataStorage::Data::Preferences(); }
  // Gives the part ids in slot order and leaves out empty slots, so an offer without an outfit
  // compares equal to an empty list.
  static std::vector<int> Outfit(const GunOfferExtras& e) {
    std::vector<int> ids;
    for (const auto& p : e.outfit)
      if (p) ids.push_back(p->Id);
    return ids;
  }
};

// The stored index picks one word from each of two lists: 0 gives shield and skin, 1 skin and
// helicopter, 2 helicopter and shield. Roll moves the index on only when the update flag is set,
// and clears the flag as it does so; otherwise it repeats the same extras.
TEST_F(GunOfferExtrasTest, TheDefaultsRotateShieldOutfitThenOutfitHelicopterThenHelicopterShield) {
  GunOfferExtras first = GunOfferExtendedContents::Roll();
  EXPECT_EQ(first.kind1, "shield");
  EXPECT_EQ(first.kind2, "skin");
  EXPECT_FALSE(first.renewed);
  EXPECT_EQ(Outfit(first), (std::vector<int>{11, 9, 4}));
  EXPECT_FALSE(first.HasHelicopter());
  // One pack for the shield slot; the outfit was found, so it adds none.
  EXPECT_EQ(first.ShieldPacks(), 1);
  EXPECT_EQ(GunOfferExtendedContents::Roll().kind2, "skin") << "the same extras until a renewal";

  Prefs().SetGunOfferExtendedSlotNeedUpdate(true);
  GunOfferExtras second = GunOfferExtendedContents::Roll();
  EXPECT_TRUE(second.renewed);
  EXPECT_FALSE(Prefs().GunOfferExtendedSlotNeedUpdate());
  EXPECT_EQ(second.kind1, "skin");
  EXPECT_EQ(second.kind2, "helicopter");
  ASSERT_TRUE(second.HasHelicopter());
  EXPECT_EQ(second.helicopter->Id, 2) << "the search starts one helicopter further on";
  EXPECT_EQ(Outfit(second), (std::vector<int>{11, 9, 4})) << "one triple only: the search comes round to it";
  EXPECT_EQ(second.ShieldPacks(), 0);

  Prefs().SetGunOfferExtendedSlotIndex(2);
  Prefs().SetGunOfferExtendedSlotNeedUpdate(true);
  EXPECT_EQ(GunOfferExtendedContents::Roll().kind1, "shield") << "index 3 wraps to 0";
  EXPECT_EQ(Prefs().GunOfferExtendedSlotIndex(), 0);
}

// A slot whose search finds nothing turns into a shield pack, so the player still gets two extras.
// One owned part is enough to rule out its whole triple.
TEST_F(GunOfferExtrasTest, OwnedOrSkippedItemsAreSkippedAndNothingFoundGivesShieldPacks) {
  Var::SetOwnedCharacter(9);
  GunOfferExtras e = GunOfferExtendedContents::Roll();
  EXPECT_FALSE(e.HasOutfit()) << "part 9 owned: no whole triple is left";
  EXPECT_EQ(e.ShieldPacks(), 2) << "shield and a failed outfit: two packs";

  // Part 9 is still owned, so at index 1 both the outfit and the helicopter search fail, which
  // makes two packs.
  Prefs().SetGunOfferExtendedSlotIndex(1);
  for (int id : {1, 2, 3, 4}) Var::SetOwnedHelicopters(id);
  Var::SetSkipHelicopter(5);
  e = GunOfferExtendedContents::Roll();
  EXPECT_EQ(e.kind2, "helicopter");
  EXPECT_FALSE(e.HasHelicopter()) << "every helicopter owned or skipped";
  EXPECT_EQ(e.ShieldPacks(), 2);
}

TEST_F(GunOfferExtrasTest, DamagedListsAndIndicesAreReadSafely) {
  struct Case {
    const char* name;
    nlohmann::json remote;
    int storedIndex;
    const char* kind1;
    const char* kind2;
    std::vector<int> outfit;
  };
  // A missing or empty list entry falls back to "shield". Outfit ids are read in threes: "11,9"
  // has no full triple, "1,2,3,4" gives 1,2,3 and drops the 4, and a triple with the unknown id
  // 4444 is passed over for the next one.
  const Case cases[] = {
      {"empty first list", {{"gun_offer_extended_slot1", ""}}, 0, "shield", "shield", {}},
      {"shorter second list", {{"gun_offer_extended_slot2", "skin"}}, 1, "skin", "shield", {11, 9, 4}},
      {"negative stored index", {}, -7, "helicopter", "shield", {}},  // -7 mod 3 = 2
      {"no whole triple", {{"gun_offer_extended_skin_order", "11,9"}}, 0, "shield", "skin", {}},
      {"a remainder ignored", {{"gun_offer_extended_skin_order", "1,2,3,4"}}, 0, "shield", "skin", {1, 2, 3}},
      {"a part without a record", {{"gun_offer_extended_skin_order", "11,9,4444,1,2,3"}}, 0, "shield", "skin",
       {1, 2, 3}},
      // Only the whole list is trimmed: " skin" is no outfit.
      {"words untrimmed", {{"gun_offer_extended_slot1", "shield, skin"}}, 1, " skin", "helicopter", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game::Configs::RemoteConfigSource::SetRemoteData(c.remote);
    // The preferences outlive a case, so both indices are set anew; otherwise the previous roll
    // would decide where this one starts.
    Prefs().SetGunOfferExtendedSlotIndex(c.storedIndex);
    Prefs().SetGunOfferExtendedCharacterIndex(0);
    const GunOfferExtras e = GunOfferExtendedContents::Roll();
    EXPECT_EQ(e.kind1, c.kind1);
    EXPECT_EQ(e.kind2, c.kind2);
    EXPECT_EQ(Outfit(e), c.outfit);
    // Roll also stores the wrapped index, so a negative value does not survive it.
    EXPECT_GE(Prefs().GunOfferExtendedSlotIndex(), 0);
  }
}

}  // namespace
