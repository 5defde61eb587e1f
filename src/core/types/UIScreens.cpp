/*
 * Translates screen and component ids to names and back, and checks raw numbers before they become
 * ids. One constant table per enumeration serves all three directions, so a name or number
 * accepted here converts back to the same text or value. Lookups scan the table linearly; nothing
 * is allocated, and the returned views point at string literals.
 */
#include "core/types/UIScreens.h"

#include <array>
#include <utility>

namespace Game {

namespace {

// The size must match the rows. More rows than 36 do not compile, but fewer leave zero-filled
// pairs at the end, and an empty name would then be found as LevelBar, whose value is 0. Add the
// row and raise the size together with a new enumerator.
constexpr std::array<std::pair<UIScreens, std::string_view>, 36> kScreens{{
    {UIScreens::LevelBar, "LevelBar"},
    {UIScreens::MainMenu, "MainMenu"},
    {UIScreens::LevelCompleteScreen, "LevelCompleteScreen"},
    {UIScreens::GameOverScreen, "GameOverScreen"},
    {UIScreens::GameScreen, "GameScreen"},
    {UIScreens::LuckyChest, "LuckyChest"},
    {UIScreens::ChestRoom, "ChestRoom"},
    {UIScreens::PlaceDynamiteScreen, "PlaceDynamiteScreen"},
    {UIScreens::AndroidRateGameScreen, "AndroidRateGameScreen"},
    {UIScreens::SettingsScreen, "SettingsScreen"},
    {UIScreens::GunsScreen, "GunsScreen"},
    {UIScreens::PauseScreen, "PauseScreen"},
    {UIScreens::TutorialMessage, "TutorialMessage"},
    {UIScreens::BuyBoosterScreen, "BuyBoosterScreen"},
    {UIScreens::CharactersScreen, "CharactersScreen"},
    {UIScreens::BossMessage, "BossMessage"},
    {UIScreens::LevelProgress, "LevelProgress"},
    {UIScreens::BonusLevelScreen, "BonusLevelScreen"},
    {UIScreens::BankScreen, "BankScreen"},
    {UIScreens::PurchaseWaitScreen, "PurchaseWaitScreen"},
    {UIScreens::GunOfferScreen, "GunOfferScreen"},
    {UIScreens::StarterPackScreen, "StarterPackScreen"},
    {UIScreens::HelicopterCustomiseScreen, "HelicopterCustomiseScreen"},
    {UIScreens::MapGpsScreen, "MapGpsScreen"},
    {UIScreens::MapHomeScreen, "MapHomeScreen"},
    {UIScreens::EventPopup, "EventPopup"},
    {UIScreens::EventNoEnergy, "EventNoEnergy"},
    {UIScreens::EventMain, "EventMain"},
    {UIScreens::EventReward, "EventReward"},
    {UIScreens::EventProgress, "EventProgress"},
    {UIScreens::NotEnoughGears, "NotEnoughGears"},
    {UIScreens::GearsOfferScreen, "GearsOfferScreen"},
    {UIScreens::GearsTutorialScreen, "GearsTutorialScreen"},
    {UIScreens::CoverModeKillCounter, "CoverModeKillCounter"},
    {UIScreens::StarterPackExtendedScreen, "StarterPackExtendedScreen"},
    {UIScreens::GunOfferExtendedScreen, "GunOfferExtendedScreen"},
}};

// A missing row here would make 0 pass as a component id, although the enumeration starts at 1.
constexpr std::array<std::pair<UIComponents, std::string_view>, 3> kComponents{{
    {UIComponents::Money, "Money"},
    {UIComponents::Gears, "Gears"},
    {UIComponents::Energy, "Energy"},
}};

}  // namespace

std::string_view ToString(UIScreens id) noexcept {
  for (const auto& [value, name] : kScreens)
    if (value == id) return name;
  // A fixed text, because a view cannot own a string built with the number.
  return "UIScreens(?)";
}

// The match is exact and case-sensitive: "MainMenu" gives an id, "mainmenu" gives none.
std::optional<UIScreens> UIScreensFromName(std::string_view name) noexcept {
  for (const auto& [value, n] : kScreens)
    if (n == name) return value;
  return std::nullopt;
}

// The id is widened rather than the number narrowed, so 4294967297 is rejected instead of possibly
// wrapping to 1, MainMenu.
std::optional<UIScreens> UIScreensFromNumber(long long number) noexcept {
  for (const auto& [value, n] : kScreens)
    if (static_cast<long long>(value) == number) return value;
  return std::nullopt;
}

std::string_view ToString(UIComponents id) noexcept {
  for (const auto& [value, name] : kComponents)
    if (value == id) return name;
  return "UIComponents(?)";
}

std::optional<UIComponents> UIComponentsFromName(std::string_view name) noexcept {
  for (const auto& [value, n] : kComponents)
    if (n == name) return value;
  return std::nullopt;
}

// Accepts 1 to 3; 0 and 4 give no value, so callers must test the result before using it.
std::optional<UIComponents> UIComponentsFromNumber(long long number) noexcept {
  for (const auto& [value, n] : kComponents)
    if (static_cast<long long>(value) == number) return value;
  return std::nullopt;
}

}  // namespace Game
