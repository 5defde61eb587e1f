#pragma once
// The game's own scenes run headless from start-up: the templates, screens
// and level-flow scenes registered, the SDK stand-in answering quickly, and
// helpers to wait for the menu, the round and the screens.
#include <memory>
#include <vector>

#include "FlowFixture.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/contracts/IEnemy.h"
#include "cover/tutorials/TutorialExtension.h"
#include "flow/game/GameController.h"
#include "flow/game/LevelController.h"
#include "flow/level/LevelFlowScenes.h"
#include "flow/loading/LoadingScene.h"
#include "platform/sdk/TolvKit.h"
#include "services/ads/TolvKitApp.h"
#include "shooting/templates/ShootingTemplates.h"
#include "skins/content/SkinTemplates.h"
#include "ui/boosters/BuyBoosterScreen.h"
#include "ui/framework/ScreenManager.h"
#include "ui/menus/MainMenu.h"
#include "ui/templates/ScreenContent.h"

namespace FlowTest {

class LevelRunTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    static const bool registered = [] {
      ChunkSaveSystem::RegisterChunkTemplates();
      Game::RegisterShootingTemplates();
      CoverMode::RegisterChunkExtensions();
      UI::RegisterScreenContent();
      Game::Skins::SkinTemplates::EnsureRegistered();
      return true;
    }();
    (void)registered;
    Game::RegisterLevelFlowScenes(true);
    Platform::TolvKitSettings s;
    s.initDelaySeconds = 0.1;
    sdk = engine->AddSubsystem(std::make_unique<Platform::TolvKit>(s));
    Game::TolvKitApp::Init(*sdk);
  }
  // Frames until `done` holds, at most `seconds` of play.
  template <typename F>
  bool Until(F done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
    return done();
  }
  static UI::MainMenu* Menu() {
    UI::ScreenManager* screens = UI::ScreenManager::Instance();
    return screens ? dynamic_cast<UI::MainMenu*>(screens->TryGetScreen(Game::UIScreens::MainMenu)) : nullptr;
  }
  static UI::BaseScreen* Screen(Game::UIScreens id) {
    UI::ScreenManager* screens = UI::ScreenManager::Instance();
    return screens ? screens->TryGetScreen(id) : nullptr;
  }
  Game::LevelController* Driver() const { return engine->FindObjectOfType<Game::LevelController>(); }
  Game::GameController* Round() const { return Driver() ? Driver()->Controller() : nullptr; }
  // From the loading scene to the stored level's main menu.
  bool OpenLevel(double seconds = 6) {
    return engine->LoadScene(Game::kLoadingScene) && Until([&] { return Menu() != nullptr; }, seconds);
  }
  // Taps start (and no-thanks on a booster offer) until the round runs.
  bool StartRound(double seconds = 12) {
    return Until(
        [&] {
          if (UI::MainMenu* menu = Menu()) menu->OnStartClick();
          DeclineTheBoosterOffer();
          return Round() && Round()->IsStarted();
        },
        seconds);
  }
  static void DeclineTheBoosterOffer() {
    UI::ScreenManager* screens = UI::ScreenManager::Instance();
    auto* offer = screens ? dynamic_cast<UI::BuyBoosterScreen*>(screens->TryGetScreen(Game::UIScreens::BuyBoosterScreen))
                          : nullptr;
    UI::ButtonNoThanks* no = offer ? offer->continueButton.GetAlive() : nullptr;
    if (no && no->GetGameObject().ActiveInHierarchy())
      if (Platform::Button* b = no->GetButton()) b->onClick.Invoke();
  }
  // Every counted enemy goes down at once.
  void KillEveryEnemy() {
    std::vector<Game::IEnemy*> enemies;
    engine->FindObjectsOfType(enemies);
    for (Game::IEnemy* e : enemies)
      if (e->IsAlive()) e->SetFullDamage(Game::DamageCause::Cheat);
  }

  Platform::TolvKit* sdk = nullptr;
};

}  // namespace FlowTest
