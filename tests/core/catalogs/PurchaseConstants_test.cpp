// The store catalogue: what each id is, what a coin pack is worth, and that
// the packed data and the remote defaults only name ids the store sells.
#include "core/catalogs/PurchaseConstants.h"

#include <gtest/gtest.h>

#include <set>

#include "../../core/settings/SettingsFixture.h"
#include "core/catalogs/WeaponCustomizationConfig.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "platform/support/ServiceTestSupport.h"

namespace {

using Game::Configs::RemoteConfigWrapper;
using Purchases::ProductGroup;
using Purchases::PurchaseConstants;
using SettingsTest::SettingsFixture;

TEST(PurchaseConstants, CatalogueGroupsInRegistrationOrder) {
  // All() joins the groups in this order, so running totals give the indices checked below: big
  // money ends at 10 + 11 - 1 = 20, huge money takes 21 and 22, energy 23, starter packs 24 to 33,
  // shields 34, gears 35 and weapons 36 to 179.
  const std::pair<const PurchaseConstants::Products*, size_t> groups[] = {
      {&PurchaseConstants::MoneySmallPack(), 10}, {&PurchaseConstants::MoneyBigPack(), 11},
      {&PurchaseConstants::MoneyHugePack(), 2},   {&PurchaseConstants::EnergyPack(), 1},
      {&PurchaseConstants::Starterpack(), 10},    {&PurchaseConstants::Shields(), 1},
      {&PurchaseConstants::Gears(), 1},           {&PurchaseConstants::Weapons(), 144},
  };
  for (auto [group, count] : groups) EXPECT_EQ(group->size(), count) << group->front().id;

  const auto all = PurchaseConstants::All();
  ASSERT_EQ(all.size(), 180u);
  // A set drops repeats, so a size below 180 means that some id was registered twice.
  std::set<std::string> unique;
  for (const auto& p : all) unique.insert(p.id);
  EXPECT_EQ(unique.size(), all.size()) << "no id twice";
  EXPECT_EQ(all.front().id, "in.app.money.opt1.usd1");
  EXPECT_EQ(all[20].id, "in.app.money.opt2.usd20");
  EXPECT_EQ(all[21].id, "in.app.money.opt2.usd25");
  EXPECT_EQ(all[23].id, "in.app.event.energy.usd3");
  EXPECT_EQ(all[24].type, Platform::ProductType::NonConsumable) << "starter pack";
  EXPECT_EQ(all[35].id, "in.app.gears.opt1.usd5");
  EXPECT_EQ(all[35].type, Platform::ProductType::Consumable);

  const auto& w = PurchaseConstants::Weapons();
  // The first weapon has three ids in a row: default, plus1 and minus1. From smg.6 at 45 the next
  // entry is already smg.7, so that weapon has a default id alone. Code that indexes this list
  // cannot assume a fixed number of ids per weapon.
  EXPECT_EQ(w[0].id, "in.app.automate.3.default");
  EXPECT_EQ(w[1].id, "in.app.automate.3.plus1");
  EXPECT_EQ(w[2].id, "in.app.automate.3.minus1");
  EXPECT_EQ(w[45].id, "in.app.smg.6.default");
  EXPECT_EQ(w[46].id, "in.app.smg.7.default");
  EXPECT_EQ(w[59].id, "in.app.laser.8.default");
  EXPECT_EQ(w[60].id, "in.app.rocket.launcher.default");
  EXPECT_EQ(w.back().id, "in.app.crossbow_prem.8.default");
}

// Walks the catalogue to show that GroupOf agrees with the array an id is stored in, then tries
// ids that differ slightly from sold ones. The match has to be exact: a changed amount, upper
// case, a missing suffix, a trailing space and a variant that smg.6 does not have all give None.
TEST(PurchaseConstants, EveryIdHasTheGroupOfItsArrayAndNearMissesHaveNone) {
  const std::pair<const PurchaseConstants::Products*, ProductGroup> arrays[] = {
      {&PurchaseConstants::MoneySmallPack(), ProductGroup::SmallMoney},
      {&PurchaseConstants::MoneyBigPack(), ProductGroup::BigMoney},
      {&PurchaseConstants::MoneyHugePack(), ProductGroup::HugeMoney},
      {&PurchaseConstants::EnergyPack(), ProductGroup::Energy},
      {&PurchaseConstants::Starterpack(), ProductGroup::Starterpack},
      {&PurchaseConstants::Shields(), ProductGroup::Shields},
      {&PurchaseConstants::Gears(), ProductGroup::Gears},
      {&PurchaseConstants::Weapons(), ProductGroup::Weapon},
  };
  // Counts the ids visited, so that an array left empty or out of the table cannot pass unnoticed:
  // 10 + 11 + 2 + 1 + 10 + 1 + 1 + 144 = 180.
  size_t seen = 0;
  for (const auto& [products, group] : arrays)
    for (const auto& p : *products) {
      EXPECT_EQ(PurchaseConstants::GroupOf(p.id), group) << p.id;
      ++seen;
    }
  EXPECT_EQ(seen, 180u);
  for (const char* id : {"", "in.app.money.opt1.usd11", "IN.APP.MONEY.OPT1.USD3", "in.app.pistol.3",
                         "in.app.money.opt1.usd3 ", "in.app.smg.6.plus1"})
    EXPECT_EQ(PurchaseConstants::GroupOf(id), ProductGroup::None) << '"' << id << '"';
}

class PurchaseCoinsTest : public SettingsFixture {};

TEST_F(PurchaseCoinsTest, CoinsFollowTheGroupsRemoteAmountAndABadAmountTakesItsDefault) {
  struct Case {
    const char* name;
    nlohmann::json remote;
    const char* id;
    int32_t coins;
    // Whether a message about granting the default is expected. An absent remote amount takes its
    // default silently; a refused one is reported.
    bool logged;
  } cases[] = {
      {"small default", {}, "in.app.money.opt1.usd3", 400, false},
      {"big default", {}, "in.app.money.opt2.usd20", 4000, false},
      {"usd10 is big, whatever the huge id says", {}, "in.app.money.opt2.usd10", 4000, false},
      {"huge default", {}, "in.app.money.opt2.usd50", 10000, false},
      {"remote small", {{"purchases_money_small_amount", 650}}, "in.app.money.opt1.usd1", 650, false},
      {"remote huge", {{"purchases_money_huge_amount", 12345}}, "in.app.money.opt2.usd25", 12345, false},
      {"zero falls back", {{"purchases_money_big_amount", 0}}, "in.app.money.opt2.usd1", 4000, true},
      {"one is taken", {{"purchases_money_big_amount", 1}}, "in.app.money.opt2.usd1", 1, false},
      {"not money", {{"purchases_money_small_amount", 650}}, "in.app.gears.opt1.usd5", 0, false},
      {"unknown", {}, "in.app.money.opt1.usd11", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case written with {} holds a JSON null, which is turned into an empty object so that the
    // source still receives an object.
    Game::Configs::RemoteConfigSource::SetRemoteData(c.remote.is_null() ? nlohmann::json::object() : c.remote);
    // Created anew for each case, so a message from an earlier case cannot satisfy or spoil this
    // one.
    TestSupport::LogCapture log;
    EXPECT_EQ(PurchaseConstants::CoinsFor(c.id), c.coins);
    EXPECT_EQ(log.Text().find("grants the default") != std::string::npos, c.logged) << log.Text();
  }
}

// What the packed data and the remote defaults name must be sold and priced.
class PurchaseCatalogueContentTest : public SettingsFixture {};

// The price check runs one way: each catalogue id needs a price, but a priced id missing from the
// catalogue is not reported.
TEST_F(PurchaseCatalogueContentTest, StorePricesEveryIdAndEveryNamedIdIsInTheCatalogue) {
  auto catalog = engine->GetResources().Load<nlohmann::json>("Configs/StoreCatalog");
  ASSERT_TRUE(catalog);
  std::set<std::string> priced;
  for (const nlohmann::json& p : catalog->at("products")) priced.insert(p.at("id").get<std::string>());
  for (const auto& p : PurchaseConstants::All()) EXPECT_TRUE(priced.contains(p.id)) << p.id << " has no price";

  // No remote data is set in this test, so these getters return their built-in defaults.
  for (const std::string& id :
       {RemoteConfigWrapper::PurchasesMoneySmallId(), RemoteConfigWrapper::PurchasesMoneyBigId(),
        RemoteConfigWrapper::PurchasesMoneyHugeId(), RemoteConfigWrapper::StarterPackInappId(),
        RemoteConfigWrapper::EventEnergyPackId(), RemoteConfigWrapper::ShieldsPayedPurchaseId(),
        RemoteConfigWrapper::GearsOfferPurchaseId()})
    EXPECT_NE(PurchaseConstants::GroupOf(id), ProductGroup::None) << id << " (remote default) is not sold";
}

// Follows each weapon from its name to its store id, and from that id back to a weapon through the
// purchase prefixes. The order of the skin list matters, because an earlier weapon with a shorter
// matching prefix would win: a prefix ending in "smg.1" would also begin an id containing
// "smg.10".
TEST_F(PurchaseCatalogueContentTest, EachWeaponsStoreIdGrantsThatWeapon) {
  auto weapons = engine->GetResources().Load<Game::Configs::WeaponCustomizationConfig>(
      "Configs/WeaponCustomizationConfig");
  ASSERT_TRUE(weapons);
  int sold = 0;
  for (const auto& skin : weapons->SkinInfos()) {
    const std::string id = Game::Configs::WeaponCostConfigs::Instance().GetInappCost(skin->Name);
    // A weapon without a store id is not sold for money, so there is no grant to check.
    if (id.empty()) continue;
    ++sold;
    EXPECT_EQ(PurchaseConstants::GroupOf(id), ProductGroup::Weapon) << skin->Name << " sold as " << id;
    // The grant takes the first weapon whose prefix begins the id.
    std::string grantedName;
    // Any string starts with an empty prefix, so a weapon without one has to be passed over or it
    // would claim each id that reaches it.
    for (const auto& other : weapons->SkinInfos())
      if (!other->PurchasePrefix.empty() && id.starts_with(other->PurchasePrefix)) {
        grantedName = other->Name;
        break;
      }
    EXPECT_EQ(grantedName, skin->Name) << id;
  }
  // Keeps the test from passing with nothing checked if the cost lookup returned empty ids
  // throughout.
  EXPECT_GT(sold, 10);
}

}  // namespace
