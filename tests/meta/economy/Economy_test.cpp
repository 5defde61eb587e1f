// What the gun shop offers, where a shortfall leads, which outfit part or
// helicopter comes next, and when the gears offer runs.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/configs/WeaponCostConfigs.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigSource.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "meta/economy/GunShopResolver.h"
#include "meta/economy/NotEnoughResourcesResolver.h"
#include "meta/economy/RewardResolver.h"
#include "meta/offers/GearsOfferService.h"
#include "platform/engine/Clock.h"
#include "support/EngineFixture.h"
#include "platform/engine/DefaultAssets.h"

namespace {

using Game::GlobalSettings;
using Game::RewardResolver;
using Game::UIScreens;
using Game::Var;
using Game::Meta::GunShopResolver;
using Game::Meta::NotEnoughResourcesResolver;
using Outcome = Game::Meta::NotEnoughResourcesResolver::Outcome;

// Pistols 1-4 (levels 1-4) and 5 (level 1), shotguns 10-13 (levels 1-4), a rocket 20 not sold in the shop.
std::shared_ptr<Game::Configs::WeaponCustomizationConfig> Weapons() {
  nlohmann::json infos = nlohmann::json::array();
  // For these pistols id and level are the same number, which makes the expected lists below easy
  // to check. Shotguns start at id 10 with level 1, so 12 has level 3.
  for (int i = 1; i <= 4; ++i) infos.push_back({{"id", i}, {"gunType", 0}, {"name", "P" + std::to_string(i)}, {"gunLevel", i}});
  for (int i = 0; i < 4; ++i)
    infos.push_back({{"id", 10 + i}, {"gunType", 2}, {"name", "S" + std::to_string(i + 1)}, {"gunLevel", i + 1}});
  infos.push_back({{"id", 5}, {"gunType", 0}, {"name", "PG1"}, {"gunLevel", 1}});
  // The one entry that sets availableInShop; the others leave it out and are still offered, so a
  // missing key counts as sold.
  infos.push_back({{"id", 20}, {"gunType", 5}, {"name", "R1"}, {"gunLevel", 1}, {"availableInShop", false}});
  auto c = std::make_shared<Game::Configs::WeaponCustomizationConfig>();
  nlohmann::json{{"defaultSkinId", 1}, {"skinInfos", infos}}.get_to(*c);
  return c;
}

std::vector<int> Ids(const std::vector<GunShopResolver::WeaponSkin>& skins) {
  std::vector<int> ids;
  // Keeps the order of the slots, so comparing the result also checks which weapon comes first.
  for (const auto& s : skins) ids.push_back(s->Id);
  return ids;
}

// Gives each test the small weapon catalogue and a clock that moves only when told to. Settings,
// remote values and weapon costs are global, so they are reset on both sides of a test.
class EconomyTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Game::Configs::RemoteConfigSource::Reset();
    GlobalSettings::ResetForTests();
    Game::Configs::WeaponCostConfigs::ResetForTests();
    // Comes after the reset of the settings, which would otherwise take the catalogue away again.
    GlobalSettings::SetWeaponConfig(Weapons());
    Platform::Clock::Set(&clock);
  }
  void TearDown() override {
    // The clock is a member of the fixture, so the global pointer to it must go before the fixture
    // is destroyed.
    Platform::Clock::Set(nullptr);
    // An opener set by a test refers to that test's local variables and must not be called once
    // they are gone.
    NotEnoughResourcesResolver::SetOpener(nullptr);
    Game::Configs::RemoteConfigSource::Reset();
    GlobalSettings::ResetForTests();
    Game::Configs::WeaponCostConfigs::ResetForTests();
    EngineTest::TearDown();
  }
  // Each call replaces the earlier values as a whole. A key left out goes back to its default, so
  // tests repeat the keys they still need.
  static void Remote(const nlohmann::json& values) { Game::Configs::RemoteConfigSource::SetRemoteData(values); }
  Platform::ManualClock clock{1'000'000};
};

TEST_F(EconomyTest, TheGunShopOffersByOwnershipOrderAndGearsUnlock) {
  struct Case {
    const char* name;
    std::vector<int> owned;
    const char* soft;
    const char* gears;
    // Number of owned weapons from which gears weapons are offered; reaching it exactly is enough,
    // as two owned with a threshold of 2 shows.
    int threshold;
    std::vector<int> expected;
  };
  // With at most one weapon owned there is a single slot, later up to two. Once gears are unlocked
  // the slots take one soft and one gears weapon, and either list fills both when the other has no
  // candidate. Candidates are measured against the best owned weapon of the same family: owning
  // shotgun 12 at level 3 rules out 10 and 11 but leaves 13, while pistol 2 is compared with
  // pistol 1 only. Equal level is allowed, so 5 is offered beside an owned 1.
  const Case cases[] = {
      {"one owned: the first soft weapon alone", {1}, "2,3,4", "11,12", 5, {2}},
      {"none owned: the first soft weapon alone", {}, "2,3", "11", 5, {2}},
      {"three owned, gears locked: two soft weapons", {1, 2, 3}, "2,3,4,10", "11,12", 5, {4, 10}},
      {"gears unlocked: soft then gears", {1, 2}, "1,2,3", "11,12", 2, {3, 11}},
      {"gears unlocked, no gears candidate: two soft", {1, 2}, "1,2,3,4", "20", 2, {3, 4}},
      {"soft list spent: the first two gears", {1, 2, 3, 4, 10}, "1,2,3,4,10", "11,12,13", 5, {11, 12}},
      {"a weapon weaker than the best of its family is passed over", {1, 12}, "10,11,12,13,2", "", 5, {13, 2}},
      {"one of equal level is offered", {1, 12}, "5,11", "", 5, {5}},
      {"not sold in the shop, even when first", {1, 2}, "20,3", "", 5, {3}},
      {"nothing left to sell", {1, 2, 3, 4}, "1,2,3,4", "20", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Owned weapons add up in the prefs, so those of the case before would otherwise count towards
    // the threshold and the best levels.
    prefs.DeleteAll();
    Remote({{"guns_order_soft", c.soft}, {"guns_order_gears_and_soft", c.gears},
            {"guns_order_buy_count_before_gears", c.threshold}});
    for (int id : c.owned) Var::SetOwnedWeapon(id);
    EXPECT_EQ(Ids(GunShopResolver::GetShopSlots()), c.expected);
  }
}

TEST_F(EconomyTest, ExcludedWeaponsAreNeverSoldAndGearsPricesShowInTheShop) {
  // One owned weapon means one slot, so excluding 2 must move 3 into it rather than just shorten
  // the list.
  Var::SetOwnedWeapon(1);
  // The price list is itself a JSON text inside a remote value, hence the dump, and finds its
  // weapon by name, not by id.
  Remote({{"guns_order_soft", "2,3"}, {"excluded_wepons", "2"},
          {"weapon_cost_config", nlohmann::json{{"config", {{{"name", "P3"}, {"cost", 300}, {"gears", 25}}}}}.dump()}});
  EXPECT_EQ(Ids(GunShopResolver::GetShopSlots()), std::vector<int>{3});
  EXPECT_TRUE(GunShopResolver::AnyShopSlotContainsGears());
  Remote({{"guns_order_soft", "2,3"}, {"excluded_wepons", "2"}});
  // Prices are held in a shared instance, so it is reset to make sure that the 25 gears of the
  // first list are not still in use.
  Game::Configs::WeaponCostConfigs::ResetForTests();
  EXPECT_FALSE(GunShopResolver::AnyShopSlotContainsGears()) << "a weapon without a price counts 0 gears";
}

TEST_F(EconomyTest, AShortfallOpensTheGearsPopupOrTheBank) {
  struct Case {
    int gears, coins, neededMoney, neededGears;
    int shop;  // "not_enough_gears_shop"
    Outcome outcome;
    std::optional<UIScreens> opened;
  };
  // Having exactly the amount needed is no shortfall, as the last two rows show. The shop flag
  // decides where missing gears lead: 10 of 50 opens the popup with 0 and the bank with 1. Missing
  // coins, 100 of 300, go to the bank with the flag at 0.
  const Case cases[] = {
      {10, 1000, 0, 50, 0, Outcome::NotEnoughGears, UIScreens::NotEnoughGears},
      {10, 1000, 0, 50, 1, Outcome::Bank, UIScreens::BankScreen},
      {50, 100, 300, 0, 0, Outcome::Bank, UIScreens::BankScreen},
      {50, 300, 300, 0, 0, Outcome::Nothing, std::nullopt},
      {50, 300, 300, 50, 0, Outcome::Nothing, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gears << " gears, " << c.coins << " coins, needs " << c.neededMoney << "/"
                                    << c.neededGears << ", shop flag " << c.shop);
    Var::SetGears(c.gears);
    Var::SetCoins(c.coins);
    Remote({{"not_enough_gears_shop", c.shop}});
    // Declared anew for each case, so it stays empty when the opener is not called, which is what
    // the Nothing rows expect.
    std::optional<UIScreens> opened;
    // Starts at -1 because 0 is a real answer: the bank opened for missing gears alone is told 0
    // coins.
    int shortMoney = -1;
    NotEnoughResourcesResolver::SetOpener([&](UIScreens s, int money, int) {
      opened = s;
      shortMoney = money;
    });
    EXPECT_EQ(NotEnoughResourcesResolver::Resolve(c.neededMoney, c.neededGears), c.outcome);
    EXPECT_EQ(opened, c.opened);
    if (opened == UIScreens::BankScreen) {
      // The bank is given the full price and not the part that is missing: with 100 coins and a
      // price of 300 it hears 300, not 200.
      EXPECT_EQ(shortMoney, c.neededMoney) << "the bank hears the amounts";
    }
  }
}

TEST_F(EconomyTest, ANoOpenerShortfallIsLoggedAndStillDecided) {
  Var::SetGears(0);
  // The outcome is worked out without an opener, so a caller can rely on the returned value even
  // when no screen can be shown.
  EXPECT_EQ(NotEnoughResourcesResolver::Resolve(0, 5), Outcome::NotEnoughGears);
}

TEST_F(EconomyTest, TheNextOutfitPartPassesOverOwnedSkippedAndUnknownIds) {
  auto outfits = std::make_shared<Game::Configs::CharacterCustomizationConfig>();
  nlohmann::json{{"skinInfos",
                  {{{"id", 1}, {"name", "H1"}, {"type", 0}},
                   {{"id", 5}, {"name", "H5"}, {"type", 0}},
                   {{"id", 6}, {"name", "B6"}, {"type", 1}},
                   {{"id", 7}, {"name", "L7"}, {"type", 2}}}}}
      .get_to(*outfits);
  GlobalSettings::SetCharactersConfig(outfits);
  // Spaces after the commas are accepted. Part 1 is in the catalogue but not in this order, so it
  // is never a candidate here.
  Remote({{"character_skin_order", "5, 99, 6, 7"}});
  // The order is returned as written, 99 included; unknown ids are dropped only when the next part
  // is looked for.
  EXPECT_EQ(RewardResolver::GetOrderCharacters(), (std::vector<int32_t>{5, 99, 6, 7}));
  EXPECT_EQ(RewardResolver::NextCharacterSkinId()->Id, 5);
  Var::SetOwnedCharacter(5);
  EXPECT_EQ(RewardResolver::NextCharacterSkinId()->Id, 6) << "99 is not in the catalogue: passed over";
  Var::SetSkipCharacter(6);
  EXPECT_EQ(RewardResolver::NextCharacterSkinId()->Id, 7);
  RewardResolver::SetCharacterOwned(GlobalSettings::GetCharacterSkinInfo(7), Game::ItemSourceType::Ads, "win_screen");
  // Nothing is left: 5 and 7 are owned, 99 is unknown and 6 is still skipped.
  EXPECT_EQ(RewardResolver::NextCharacterSkinId(), nullptr);
  RewardResolver::SetCharacterOwned(GlobalSettings::GetCharacterSkinInfo(6), Game::ItemSourceType::Ads, "win_screen");
  EXPECT_TRUE(Var::GetSkipCharacters().empty()) << "an owned part is no longer skipped";
  // One bad entry voids the whole list; 5 and 6 are not kept from it.
  Remote({{"character_skin_order", "5,x,6"}});
  EXPECT_TRUE(RewardResolver::GetOrderCharacters().empty()) << "a malformed order offers nothing";
}

TEST_F(EconomyTest, TheFirstHelicopterNeitherOwnedNorSkippedDecides) {
  const auto catalogue = GlobalSettings::GetHelicopterInfos();
  // The test needs two different helicopters from the catalogue, and indexing it below would be
  // undefined with fewer.
  ASSERT_GE(catalogue.size(), 2u);
  const int a = catalogue[0]->Id, b = catalogue[1]->Id;
  Remote({{"helicopter_skins_order", std::to_string(a) + ",424242," + std::to_string(b)}});
  EXPECT_EQ(RewardResolver::NextHelicopterSkinId()->Id, a);
  Var::SetSkipHelicopter(a);
  // Helicopters differ from outfit parts here: b is free and comes later in the order, yet the
  // unknown id before it stops the search.
  EXPECT_EQ(RewardResolver::NextHelicopterSkinId(), nullptr) << "an unknown id ends the search";
  // The same order without the unknown id reaches b, which shows that the skipped a was not what
  // ended the search.
  Remote({{"helicopter_skins_order", std::to_string(a) + "," + std::to_string(b)}});
  EXPECT_EQ(RewardResolver::NextHelicopterSkinId()->Id, b);
  RewardResolver::SetHelicopterOwned(b, Game::ItemSourceType::Ads, "win_screen");
  EXPECT_EQ(RewardResolver::NextHelicopterSkinId(), nullptr);
}

TEST_F(EconomyTest, AWeaponIsOwnedOnce) {
  RewardResolver::SetWeaponOwned(3, Game::ItemSourceType::SoftCurrency, "win_screen");
  // Repeats the same grant; the list must still hold 3 once, as shop rules count owned weapons.
  RewardResolver::SetWeaponOwned(3, Game::ItemSourceType::SoftCurrency, "win_screen");
  EXPECT_EQ(Var::GetOwnedWeapons(), (std::vector<int32_t>{3}));
}

TEST_F(EconomyTest, TheGearsOfferRunsItsDurationAndComesBackAfterTheInterval) {
  using Game::Offers::GearsOfferService;
  Var::SetGearsOfferStartedTimestamp(1'000'000);
  // The offer lasts 14,400 seconds, four hours, and its last second is included: exactly at the
  // end it is still active with 0 seconds left.
  clock.SetUtc(1'000'000 + 14'400);
  EXPECT_TRUE(GearsOfferService::IsOfferActive());
  EXPECT_EQ(GearsOfferService::GetSecondsLeft(), 0);
  clock.SetUtc(1'000'000 + 100);
  EXPECT_EQ(GearsOfferService::GetSecondsLeft(), 14'300);
  // 187,201 seconds after the start, well past the end, where a plain subtraction would give a
  // negative time left.
  clock.SetUtc(1'187'201);
  EXPECT_FALSE(GearsOfferService::IsOfferActive());
  EXPECT_EQ(GearsOfferService::GetSecondsLeft(), 0) << "an ended offer has nothing left";
  // The time is already due here, so the missing unlock alone keeps the old start in place.
  GearsOfferService::TryStartOffer();
  EXPECT_EQ(Var::GearsOfferStartedTimestamp(), 1'000'000) << "not unlocked yet";
  Var::SetGearsOfferUnlocked(true);
  // One second earlier than before, to test the edge: exactly 187,200 seconds after the start is
  // still too soon, and 187,201 is due.
  clock.SetUtc(1'187'200);
  GearsOfferService::TryStartOffer();
  EXPECT_EQ(Var::GearsOfferStartedTimestamp(), 1'000'000) << "not yet due";
  clock.SetUtc(1'187'201);
  GearsOfferService::TryStartOffer();
  // The new start is the current time, not the old start plus a fixed step, so the offer runs its
  // full length from now.
  EXPECT_EQ(Var::GearsOfferStartedTimestamp(), 1'187'201);
  EXPECT_TRUE(Var::CanShowGearsHeader());
  EXPECT_TRUE(GearsOfferService::IsOfferActive());
}

}  // namespace

namespace {

TEST_F(EconomyTest, PackedPricesSellCoinGunsForCoinsGearsGunsForGearsTooAndNothingInTheShopFree) {
  // Reads the catalogue packed with the game. If the file cannot be opened, the parse below throws
  // and the test fails instead of checking an empty list.
  std::ifstream in(std::string(Platform::DefaultAssetsRoot()) + "/Configs/WeaponCustomizationConfig.json");
  auto catalogue = std::make_shared<Game::Configs::WeaponCustomizationConfig>();
  nlohmann::json::parse(in).get_to(*catalogue);
  // Takes the place of the small catalogue from SetUp. No remote values are set in this test, so
  // the gun orders and prices are the defaults.
  GlobalSettings::SetWeaponConfig(catalogue);
  const auto& costs = Game::Configs::WeaponCostConfigs::Instance();
  for (int32_t id : Game::Configs::RemoteConfigWrapper::GunsOrderSoft()) {
    const auto skin = GlobalSettings::GetWeaponSkinInfo(id);
    // Stops the test at an id that is in the order but not in the catalogue, as the next lines
    // read its name through the pointer.
    ASSERT_NE(skin, nullptr) << id;
    EXPECT_GT(costs.GetCost(skin->Name), 0) << skin->Name;
    EXPECT_EQ(costs.GetGearsCost(skin->Name), 0) << skin->Name << " is sold for coins only";
  }
  for (int32_t id : Game::Configs::RemoteConfigWrapper::GunsOrderGearsAndSoft()) {
    const auto skin = GlobalSettings::GetWeaponSkinInfo(id);
    ASSERT_NE(skin, nullptr) << id;
    EXPECT_GT(costs.GetCost(skin->Name), 0) << skin->Name;
    EXPECT_GT(costs.GetGearsCost(skin->Name), 0) << skin->Name << " is sold for gears too";
  }
  // Goes through the whole catalogue, so it also catches shop weapons that appear in neither
  // order. A failure does not end the loop, so each free weapon is named in one run.
  for (const auto& skin : catalogue->SkinInfos())
    if (skin->AvailableInShop && costs.GetCost(skin->Name) == 0) ADD_FAILURE() << skin->Name << " would be free";
}

}  // namespace
