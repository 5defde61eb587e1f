/*
 * Checks the helpers that turn identifiers, enum values and fail data into the strings used in
 * analytics reports. The first test covers case conversion alone and applied to enumerator names,
 * the second the fixed texts per enum value and the composed fail reason. Both run mostly on small
 * input and output tables, with out-of-range and absent values among the inputs.
 */
#include "services/analytics/AnalyticsTexts.h"

#include <gtest/gtest.h>

#include "core/types/CurrencySources.h"

namespace {

using namespace Analytics;

TEST(AnalyticsTexts, UnderscoreCaseAndSourceNames) {
  // A capital gets an underscore before it unless it comes first, whatever precedes it: in
  // "Level_Mult" the M adds a second underscore to the one already there.
  const std::pair<const char*, const char*> cases[] = {
      {"NoEnergyAds", "no_energy_ads"},
      {"PurchaseRestore", "purchase_restore"},
      {"A", "a"},
      {"", ""},
      {"Level_Mult", "level__mult"},
      {"already", "already"},
      {"X9Y", "x9_y"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(ToUnderscoreCase(in), out) << in;

  EXPECT_EQ(ToLowerCase(Game::EnumeratorName(Game::MoneyChangeSource::Chest_Ad1)), "chest_ad1");
  EXPECT_EQ(ToUnderscoreCase(Game::EnumeratorName(Game::GearsChangeSource::GunPurchaseInventory)),
            "gun_purchase_inventory");
  EXPECT_EQ(ToUnderscoreCase(Game::EnumeratorName(Game::EnergyChangeSource::RestartLevel)), "restart_level");
}

TEST(AnalyticsTexts, DifficultyLevelTypeAndFailTexts) {
  using D = Game::GlobalSettings::GameDifficulty;
  EXPECT_EQ(DifficultyText(D::Tutorial), "tutorial");
  EXPECT_EQ(DifficultyText(D::Easy), "easy");
  EXPECT_EQ(DifficultyText(D::Normal), "normal");
  EXPECT_EQ(DifficultyText(D::Hard), "hard");
  EXPECT_EQ(DifficultyText(static_cast<D>(9)), "unknown");

  using T = Game::LevelType;
  const std::pair<std::optional<T>, const char*> types[] = {
      {T::Simple, "regular"},  {T::Hostage, "hostage"},        {T::Boss, "boss"},         {T::Hard, "hard"},
      {T::CoverMode, "cover"}, {static_cast<T>(7), "unknown"}, {std::nullopt, "unknown"},
  };
  for (auto [type, text] : types) EXPECT_EQ(LevelTypeText(type), text) << text;

  using C = Game::DamageCause;
  // Causes without a text of their own give an empty string here, not the "unknown" used for tiers
  // and level types.
  const std::pair<C, const char*> causes[] = {{C::Shot, "shot"},   {C::Explosion, "bomb"},    {C::Fall, "fall"},
                                              {C::Eaten, "eaten"}, {C::Squashed, "squashed"}, {C::Other, ""},
                                              {C::Cheat, ""}};
  for (auto [cause, text] : causes) EXPECT_EQ(CoverFailText(cause), text) << text;

  EXPECT_EQ(GunTypeText(Game::Configs::GunType::Smg), "Smg");
  EXPECT_EQ(GunTypeText(Game::Configs::GunType::Special), "Special");

  // The kind picks the format: a hostage joins its name with "bomb" or the gun, an enemy with its
  // path whatever the flag and gun are, and other kinds give the bare name.
  FailCharacter hostage{FailCharacter::Kind::Hostage, "Girl", ""};
  FailCharacter enemy{FailCharacter::Kind::Enemy, "Enemy3", "Path1"};
  FailCharacter loose{FailCharacter::Kind::Enemy, "Enemy4", ""};
  FailCharacter other{FailCharacter::Kind::Other, "Boss", "ignored"};
  EXPECT_EQ(ClassicFailText(nullptr, true, "Pistol"), "");
  EXPECT_EQ(ClassicFailText(&hostage, true, "Pistol"), "Girl_bomb");
  EXPECT_EQ(ClassicFailText(&hostage, false, "try_Rocket"), "Girl_try_Rocket");
  EXPECT_EQ(ClassicFailText(&enemy, true, "Pistol"), "Enemy3_Path1");
  EXPECT_EQ(ClassicFailText(&loose, false, "Pistol"), "Enemy4_") << "no path segment above it";
  EXPECT_EQ(ClassicFailText(&other, false, "Pistol"), "Boss");
}

}  // namespace
