#pragma once
// The game's own screen content: every screen and widget template built in
// code, the screen root, and the state behaviours of the screens' animator
// controllers. Registered once at start-up.
namespace UI {

inline constexpr const char* kScreenRootTemplate = "UI/ScreenRoot";
// The screen root's child for the HUD: in front of the round's world widgets,
// behind every screen.
inline constexpr const char* kHudLayer = "Hud";
// The level scene's hint collector with its banners, put in the HUD layer.
inline constexpr const char* kGameHintsTemplate = "UI/Hud/GameHints";

void RegisterScreenContent();

namespace Templates {
void RegisterFramework();
void RegisterHud();
void RegisterEconomy();
void RegisterMenus();
void RegisterResults();
void RegisterWinScreen();
void RegisterBonusOffer();
void RegisterBoosterScreen();
void RegisterCustomize();
void RegisterOffers();
void RegisterMap();
void RegisterFlyingEnergy();
void RegisterEvents();
}  // namespace Templates

}  // namespace UI
