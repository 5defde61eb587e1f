#pragma once
// What a test does in the child in place of a player, between frames: starts
// each level from its menu (declining a booster offer), downs every enemy of a running round and leaves
// the win screen once it is up.
#include <vector>

#include "core/contracts/IEnemy.h"
#include "platform/engine/Engine.h"
#include "ui/boosters/BuyBoosterScreen.h"
#include "ui/framework/ScreenManager.h"
#include "ui/menus/MainMenu.h"

namespace RoadTests {

// A booster offer before the level is declined once its no-thanks shows.
inline void DeclineTheBoosterOffer(UI::ScreenManager& screens) {
  auto* offer = dynamic_cast<UI::BuyBoosterScreen*>(screens.TryGetScreen(Game::UIScreens::BuyBoosterScreen));
  UI::ButtonNoThanks* no = offer ? offer->continueButton.GetAlive() : nullptr;
  if (no && no->GetGameObject().ActiveInHierarchy())
    if (Platform::Button* b = no->GetButton()) b->onClick.Invoke();
}

inline void StartFromTheMenu() {
  UI::ScreenManager* screens = UI::ScreenManager::Instance();
  if (screens) DeclineTheBoosterOffer(*screens);
  if (auto* menu = screens ? dynamic_cast<UI::MainMenu*>(screens->TryGetScreen(Game::UIScreens::MainMenu)) : nullptr)
    menu->OnStartClick();
}

inline void DownEveryEnemy(Platform::Engine& engine) {
  std::vector<Game::IEnemy*> enemies;
  engine.FindObjectsOfType(enemies);
  for (Game::IEnemy* e : enemies)
    if (e->IsAlive()) e->SetFullDamage(Game::DamageCause::Cheat);
}

inline void LeaveTheWinScreen() {
  UI::ScreenManager* screens = UI::ScreenManager::Instance();
  if (UI::BaseScreen* win = screens ? screens->TryGetScreen(Game::UIScreens::LevelCompleteScreen) : nullptr) win->Close();
}

}  // namespace RoadTests
