// A headless level scene with our screen root: the home screen and the level
// bar show, start closes the home screen, pause pauses and its close
// resumes, and the lose screen's restart is raised once however often tapped.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/data/Var.h"
#include "core/scene/Data.h"
#include "core/scene/SceneLinksAdapter.h"
#include "platform/ui/Image.h"
#include "shooting/display/ScreenPlacement.h"
#include "ui/ScreenFixture.h"
#include "ui/hud/LevelBar.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/PauseScreen.h"
#include "ui/results/LoseScreen.h"
#include "ui/templates/ScreenContent.h"

namespace UiTests {
namespace {

using Game::UIScreens;

// The screen root runs here without a window, and the tests drive it with taps and frames and then
// look at shown screens, counters and recorded draw commands. SetUp registers the content, sets
// the mapping and instantiates the root, after which the manager can be fetched. Handlers in the
// tests play the part of the game flow, such as hiding the home screen on start. Frames have to
// pass between a tap and its final effect, because screens open and close with animations.
class ScreenRootTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Content and mapping must be in place before the root is instantiated, since the manager
    // builds its screens from them.
    UI::RegisterScreenContent();
    UI::ScreenManager::SetMapping(
        engine->GetResources().Load<UI::UIPrefabMapping>(UI::UIPrefabMapping::kResourcePath));
    engine->Instantiate(Platform::Template{UI::kScreenRootTemplate});
    // The manager comes into being with the root, so it is fetched afterwards. The pointer is
    // borrowed and not deleted here.
    manager = UI::ScreenManager::Instance();
    ASSERT_NE(manager, nullptr);
    auto& state = Game::DataStorage::Data::LevelState();
    // The level state is static, so flags left by an earlier test are cleared.
    state = {};
  }
  UI::ScreenManager* manager = nullptr;
  Game::HandlerOwner owner;
};

TEST_F(ScreenRootTest, HomeScreenThenPlayThenPauseAndResume) {
  auto* bar = dynamic_cast<UI::LevelBar*>(manager->Show(UIScreens::LevelBar));
  auto* menu = dynamic_cast<UI::MainMenu*>(manager->Show(UIScreens::MainMenu));
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(menu, nullptr);
  int starts = 0;
  menu->StartClicked.Add(Game::Handler<>::Bind(owner, [&] {
    ++starts;
    // The menu just raises its event. Closing it is left to the handler, as in the game.
    manager->Hide(UIScreens::MainMenu);
  }));
  Frames(2);
  Tap(*menu->_startButton.GetAlive());
  Frames(30);
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(manager->IsScreenShown(UIScreens::MainMenu));

  auto& state = Game::DataStorage::Data::LevelState();
  // The flags are set before the event is sent, so listeners that read the state already see a
  // running round.
  state.LevelStarted = state.LevelStartAnimation = state.GameStarted = true;
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::StartGameAnimationTriggeredEvent{});
  Frame();
  Tap(*bar->_buttonPause.GetAlive());
  EXPECT_EQ(pauses, 1);
  auto* pause = manager->TryGetScreen(UIScreens::PauseScreen);
  ASSERT_NE(pause, nullptr);
  // The opening animation has to end before the close button is tapped.
  Frames(30);
  auto* close = dynamic_cast<UI::PauseScreen*>(pause)->_closeButton.GetAlive();
  ASSERT_NE(close, nullptr);
  Tap(*close);
  EXPECT_EQ(resumes, 0) << "only once the closing animation has finished";
  Frames(30);
  EXPECT_EQ(resumes, 1);
  EXPECT_FALSE(manager->IsScreenShown(UIScreens::PauseScreen));
  // Pausing must not take the level bar away for good, so it has to be active again after the
  // resume.
  EXPECT_TRUE(bar->GetGameObject().ActiveSelf());
}

TEST_F(ScreenRootTest, RestartIsRaisedOnceHoweverOftenTapped) {
  Game::Var::SetCurrentLevel(5);
  auto* lose = dynamic_cast<UI::LoseScreen*>(manager->Show(UIScreens::GameOverScreen));
  ASSERT_NE(lose, nullptr);
  // A simple level with no skip on offer leads to the layout checked below, and that layout
  // decides which restart button is tapped.
  lose->SetGameOverInfo({5, 2, 4, Game::GameOverReason::PlayerKilled, UI::LoseScreen::GameOverLevelType::Simple});
  int restarts = 0;
  lose->RestartButtonClicked.Add(Game::Handler<>::Bind(owner, [&] { ++restarts; }));
  Seconds(1.5f);
  ASSERT_EQ(lose->CurrentLayout(), UI::LoseScreen::Layout::WithoutSkip);
  auto* restart = lose->_restartButtons[1].GetAlive();
  ASSERT_NE(restart, nullptr);
  // The screen is still there after the first tap, so the second and third reach a button that has
  // already fired.
  for (int i = 0; i < 3; ++i) Tap(*restart);
  // The back key is a fourth input and must not add another restart.
  PressBack();
  EXPECT_EQ(restarts, 1);
  // The analytics event is counted as well, because it could be sent twice even if the handler ran
  // once.
  EXPECT_EQ(Records("event", "name", "level_restart"), 1);
}

TEST_F(ScreenRootTest, TheRoundsWidgetsDrawUnderTheHudAndHideUnderACoveringScreen) {
  Platform::GameObject* rootObject = &manager->GetGameObject();
  auto* links = engine->CreateGameObject("Links")->AddComponent<Game::DataStorage::SceneLinksAdapter>();
  // The widget is attached through the scene links, so they need the root's canvas before Init and
  // before AttachToCanvas is called.
  links->_canvas = rootObject->GetComponent<Platform::Canvas>();
  Game::DataStorage::Data::SceneLinks().Init(Game::GameMode::BetweenBuildings, false);
  // A health bar's colour, made after the screens as the round makes its bars.
  auto* bar = dynamic_cast<UI::LevelBar*>(manager->Show(UIScreens::LevelBar));
  ASSERT_NE(bar, nullptr);
  Platform::GameObject* widget = engine->CreateGameObject("Bar");
  widget->AddComponent<Platform::RectTransform>()->sizeDelta = {90, 12};
  // The colour serves as the widget's identity: draw commands are searched by it, so nothing else
  // on screen may use it.
  const Platform::Color barColour{0.9f, 0.15f, 0.15f, 1};
  widget->AddComponent<Platform::Image>()->color = barColour;
  ASSERT_TRUE(Game::ScreenPlacement::AttachToCanvas(*widget));
  auto& state = Game::DataStorage::Data::LevelState();
  state.LevelStarted = state.LevelStartAnimation = state.GameStarted = true;
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::StartGameAnimationTriggeredEvent{});
  Frames(2);

  // This is a reference to the backend's last frame, so later searches see the newest draw list
  // without fetching it again.
  const auto& ui = dynamic_cast<Platform::NullRenderBackend&>(engine->RenderBackend()).LastFrame().ui;
  // A search without a match gives the size of the list, so an index equal to ui.size() means that
  // nothing was drawn in that colour.
  auto indexOf = [&ui](auto match) { return std::find_if(ui.begin(), ui.end(), match) - ui.begin(); };
  auto barIndex = [&] { return indexOf([&](const Platform::UiDrawCommand& c) { return c.color == barColour; }); };
  const Platform::Color pauseColour = bar->_buttonPause->GetGameObject().GetComponent<Platform::Image>()->color;
  const auto hudIndex = indexOf([&](const Platform::UiDrawCommand& c) { return c.color == pauseColour; });
  ASSERT_LT(hudIndex, static_cast<std::ptrdiff_t>(ui.size()));
  // Commands are drawn in list order, so a lower index lies underneath. A missing bar would give
  // the list size and fail here too.
  EXPECT_LT(barIndex(), hudIndex) << "the bar is drawn first, under the HUD";

  Tap(*bar->_buttonPause.GetAlive());
  ASSERT_TRUE(manager->IsScreenShown(UIScreens::PauseScreen));
  // Each frame is checked, so the bar must be gone from the first one after the tap and not just
  // when the pause screen has finished opening.
  for (int frame = 0; frame < 30; ++frame) {
    Frame();
    ASSERT_EQ(barIndex(), static_cast<std::ptrdiff_t>(ui.size())) << "frame " << frame << " of the pause";
  }
  Tap(*dynamic_cast<UI::PauseScreen*>(manager->TryGetScreen(UIScreens::PauseScreen))->_closeButton.GetAlive());
  Frames(30);
  ASSERT_FALSE(manager->IsScreenShown(UIScreens::PauseScreen));
  EXPECT_LT(barIndex(), static_cast<std::ptrdiff_t>(ui.size())) << "back once the pause is gone";
  // The scene links are static and hold this scene's canvas, so they are released before the
  // engine goes away.
  Game::DataStorage::Data::SceneLinks().DeInit();
}

}  // namespace
}  // namespace UiTests
