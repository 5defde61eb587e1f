#pragma once
// Screen and header-widget ids. A screen id's name is also the screen's
// analytics name, so the names stay exactly as they are.
#include <optional>
#include <string_view>

namespace Game {

enum class UIScreens : int {
  LevelBar = 0,
  MainMenu = 1,
  LevelCompleteScreen = 3,
  GameOverScreen = 4,
  GameScreen = 5,
  LuckyChest = 6,
  ChestRoom = 7,
  PlaceDynamiteScreen = 8,
  AndroidRateGameScreen = 10,
  SettingsScreen = 11,
  GunsScreen = 12,
  PauseScreen = 13,
  TutorialMessage = 14,
  BuyBoosterScreen = 15,
  CharactersScreen = 16,
  BossMessage = 17,
  LevelProgress = 18,
  BonusLevelScreen = 19,
  BankScreen = 20,
  PurchaseWaitScreen = 21,
  GunOfferScreen = 22,
  StarterPackScreen = 23,
  HelicopterCustomiseScreen = 24,
  MapGpsScreen = 25,
  MapHomeScreen = 26,
  EventPopup = 27,
  EventNoEnergy = 28,
  EventMain = 29,
  EventReward = 30,
  EventProgress = 31,
  NotEnoughGears = 32,
  GearsOfferScreen = 33,
  GearsTutorialScreen = 34,
  CoverModeKillCounter = 35,
  StarterPackExtendedScreen = 36,
  GunOfferExtendedScreen = 37,
};

// The id's name; "UIScreens(<n>)" for a value that is not an id.
[[nodiscard]] std::string_view ToString(UIScreens id) noexcept;
[[nodiscard]] std::optional<UIScreens> UIScreensFromName(std::string_view name) noexcept;
// Values 2 and 9 and anything past 37 are not ids.
[[nodiscard]] std::optional<UIScreens> UIScreensFromNumber(long long value) noexcept;

enum class UIComponents : int { Money = 1, Gears = 2, Energy = 3 };

[[nodiscard]] std::string_view ToString(UIComponents id) noexcept;
[[nodiscard]] std::optional<UIComponents> UIComponentsFromName(std::string_view name) noexcept;
[[nodiscard]] std::optional<UIComponents> UIComponentsFromNumber(long long value) noexcept;

}  // namespace Game
