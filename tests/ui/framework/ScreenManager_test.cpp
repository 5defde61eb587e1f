// The screen framework driven as the game drives it: shows by id, popups
// over screens, closing animations, the back key and the ad banner.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings/GlobalSettings.h"
#include "ui/ScreenFixture.h"
#include "support/LogLines.h"
#include "ui/framework/PopupScreen.h"

namespace UiTests {
namespace {

using Game::UIScreens;
using UI::BaseScreen;
using UI::ScreenManager;

// A screen of a fixed id with `animators` closing animators and a back count.
template <UIScreens Id, typename Base = BaseScreen>
class Probe final : public Base {
 public:
  std::vector<Platform::Handle<Platform::Animator>> animators;
  int backs = 0;
  bool hidesBanner = false;
  // The template fills `animators` when it builds the object; they are handed to the screen only
  // here, after the base has shown it.
  void Show() override {
    Base::Show();
    for (auto& a : animators) this->RegisterScreenAnimator(a.GetAlive());
  }
  // Counts first and then lets the base act, so a popup probe still closes on the key while the
  // test sees that it heard it.
  void OnBack() override {
    ++backs;
    Base::OnBack();
  }
  [[nodiscard]] bool ShouldHideTolvkitBanner() const override { return hidesBanner; }
  [[nodiscard]] UIScreens GetScreenType() const override { return Id; }
};

using Menu = Probe<UIScreens::MainMenu>;
using Bar = Probe<UIScreens::LevelBar>;
using Lose = Probe<UIScreens::GameOverScreen>;
using Settings = Probe<UIScreens::SettingsScreen, UI::PopupScreen>;
using Pause = Probe<UIScreens::PauseScreen, UI::PopupScreen>;

// Registers a template that builds a full-size root with a probe of type T and one child per
// closing animator. Animator i takes outSeconds * (i + 1) to close, so two animators at the
// default end after 0.2 s and 0.4 s, which lets a test look between the two.
template <typename T>
void RegisterProbe(const std::string& path, int animators, float outSeconds = 0.2f, bool hidesBanner = false) {
  // Captures by value, because the builder runs later, when the template is instantiated and these
  // parameters are gone.
  Platform::Registry::Instance().RegisterTemplate(path, [=] {
    auto& engine = Platform::Engine::Current();
    Platform::GameObject* root = engine.CreateGameObject(path);
    root->AddComponent<Platform::RectTransform>()->Stretch();
    auto* probe = root->AddComponent<T>();
    probe->hidesBanner = hidesBanner;
    for (int i = 0; i < animators; ++i) {
      Platform::GameObject* child = engine.CreateGameObject("Panel" + std::to_string(i), &root->GetTransform());
      probe->animators.emplace_back(child->AddComponent<Platform::Animator>(ClosingController(outSeconds * (i + 1))));
    }
    return root;
  });
}

class ScreenManagerTest : public ScreenTest {
 protected:
  // The animator counts decide how each probe closes: LevelBar and PauseScreen have none and go at
  // once, MainMenu and SettingsScreen take 0.2 s, GameOverScreen 0.4 s. Only MainMenu hides the
  // banner. Many waits in the tests below rest on these numbers.
  void SetUp() override {
    ScreenTest::SetUp();
    RegisterProbe<Menu>("Tests/Menu", 1, 0.2f, true);
    RegisterProbe<Bar>("Tests/Bar", 0);
    RegisterProbe<Lose>("Tests/Lose", 2);
    RegisterProbe<Settings>("Tests/Settings", 1);
    RegisterProbe<Pause>("Tests/Pause", 0);
    auto mapping = std::make_shared<UI::UIPrefabMapping>();
    mapping->preloaded = {{UIScreens::MainMenu, {"Tests/Menu"}}, {UIScreens::LevelBar, {"Tests/Bar"}}};
    // A link holds the asset path; without "Assets/Resources/" and ".prefab" it is the name
    // registered above, here Tests/Lose.
    mapping->mapping = {{UIScreens::GameOverScreen, ChunkSaveSystem::GameObjectLink("Assets/Resources/Tests/Lose.prefab")},
                        {UIScreens::SettingsScreen, ChunkSaveSystem::GameObjectLink("Assets/Resources/Tests/Settings.prefab")},
                        {UIScreens::PauseScreen, ChunkSaveSystem::GameObjectLink("Assets/Resources/Tests/Pause.prefab")}};
    // The mapping has to be in place before MakeRoot builds the manager that uses it.
    ScreenManager::SetMapping(mapping);
    manager = MakeRoot();
    Frame();
  }
  template <typename T>
  T* ShowAs(UIScreens id) {
    // Null when nothing was shown and also when the screen is of another type than T.
    return dynamic_cast<T*>(manager->Show(id));
  }
  // Reads the object's own active flag, the one that changes when a popup covers the screen; a
  // null screen counts as inactive.
  static bool Active(BaseScreen* s) { return s && s->GetGameObject().ActiveSelf(); }

  ScreenManager* manager = nullptr;
  Game::HandlerOwner owner;
};

TEST_F(ScreenManagerTest, ShowingAShownIdAnswersTheSameInstanceAndReportsTheScreenOnce) {
  BaseScreen* first = manager->Show(UIScreens::LevelBar);
  BaseScreen* second = manager->Show(UIScreens::LevelBar);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Records("screen", "name", "LevelBar"), 1);
  EXPECT_EQ(&first->GetGameObject().GetTransform().Parent()->GetGameObject(), manager->GetScreensParent());

  // Also while it plays its closing animation.
  auto* menu = ShowAs<Menu>(UIScreens::MainMenu);
  // MainMenu needs 0.2 s to close, so one frame later it is still on its way out. Show must answer
  // that same object, with no second instance and no second "screen" record.
  menu->Close();
  Frame();
  EXPECT_EQ(manager->Show(UIScreens::MainMenu), menu);
  EXPECT_EQ(Records("screen", "name", "MainMenu"), 1);
}

TEST_F(ScreenManagerTest, AnUnmappedIdAnswersNullAndSendsNothing) {
  // Compared with the count after the calls, so records sent before this point do not matter.
  const int before = Records("screen");
  for (UIScreens id : {UIScreens::LevelProgress, UIScreens::BankScreen, UIScreens::EventNoEnergy})
    EXPECT_EQ(manager->Show(id), nullptr) << ToString(id);
  EXPECT_EQ(Records("screen"), before);
  manager->Hide(UIScreens::BankScreen);  // nothing shown: nothing happens
  manager->PopScreensStack();            // empty stack: nothing happens
  EXPECT_EQ(manager->StackDepth(), 0u);
}

TEST_F(ScreenManagerTest, ScreensWithoutATemplateAreNamedOnceAtStartUpAndNotAtEachUse) {
  // The lines are gathered from here on, and SetMapping is the only call before they are read, so
  // the report has to come from it. The log level is global: info is needed to let the line
  // through, and the earlier level is put back at the end.
  TestSupport::LogLines log;
  const auto level = spdlog::get_level();
  spdlog::set_level(spdlog::level::info);
  auto mapping = std::make_shared<UI::UIPrefabMapping>(*ScreenManager::Mapping());
  // BankScreen is missing in another way than the two ids checked with it: it has a mapping entry,
  // but the entry names a template nobody registered. The others have no entry at all.
  mapping->mapping.push_back({UIScreens::BankScreen, ChunkSaveSystem::GameObjectLink("Assets/Resources/Tests/None.prefab")});
  ScreenManager::SetMapping(mapping);
  const std::string info = log.Of("info");
  // One line break means one line for all the missing screens together, not one per screen.
  EXPECT_EQ(std::count(info.begin(), info.end(), '\n'), 1) << info;
  for (const char* missing : {"BankScreen", "EventNoEnergy", "GunOfferExtendedScreen"})
    EXPECT_NE(info.find(missing), std::string::npos) << missing;
  // The comma after LevelBar ends the match there, so a longer id that begins the same way would
  // not count as a hit.
  for (const char* mapped : {"MainMenu", "LevelBar,", "GameOverScreen", "PauseScreen"})
    EXPECT_EQ(info.find(mapped), std::string::npos) << mapped;
  // Using the missing screen again and again must answer null and log no error, since it was
  // reported already.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(manager->Show(UIScreens::BankScreen), nullptr);
  EXPECT_EQ(log.Errors(), "");
  spdlog::set_level(level);
}

TEST_F(ScreenManagerTest, PopupsStackTheScreensTheyCoverAndRestoreOnlyTheirOwnEntry) {
  BaseScreen* bar = manager->Show(UIScreens::LevelBar);
  BaseScreen* menu = manager->Show(UIScreens::MainMenu);
  BaseScreen* a = manager->Show(UIScreens::SettingsScreen);
  // Only a popup makes a stack entry. The first one finds two screens active and puts both in
  // entry 0, in the order they were shown; the second finds only the settings popup active, so
  // entry 1 holds that alone.
  ASSERT_EQ(manager->StackDepth(), 1u);
  EXPECT_EQ(manager->StackEntry(0), (std::vector<UIScreens>{UIScreens::LevelBar, UIScreens::MainMenu}));
  EXPECT_FALSE(Active(bar));
  EXPECT_FALSE(Active(menu));

  BaseScreen* b = manager->Show(UIScreens::PauseScreen);
  ASSERT_EQ(manager->StackDepth(), 2u);
  EXPECT_EQ(manager->StackEntry(1), (std::vector<UIScreens>{UIScreens::SettingsScreen}));
  EXPECT_FALSE(Active(a));

  // A screen shown while the popups are open belongs to no entry.
  BaseScreen* lose = manager->Show(UIScreens::GameOverScreen);

  // Pops entry 1 and so brings back the settings popup only; the bar and the menu wait in entry 0
  // until that popup closes too.
  b->Close();  // no animators: at once
  Frame();
  EXPECT_TRUE(Active(a));
  EXPECT_FALSE(Active(bar));
  EXPECT_FALSE(Active(menu));

  a->Close();
  // The settings popup closes in 0.2 s; its entry is restored by the end of this wait. The game
  // over screen was in no entry and was never switched off, so it is active throughout.
  Seconds(0.5f);
  EXPECT_FALSE(manager->IsScreenShown(UIScreens::SettingsScreen));
  EXPECT_TRUE(Active(bar));
  EXPECT_TRUE(Active(menu));
  EXPECT_TRUE(Active(lose));
  EXPECT_EQ(manager->StackDepth(), 0u);
}

TEST_F(ScreenManagerTest, AScreenClosedWhileCoveredClosesAtOnceAndIsSkippedOnRestore) {
  manager->Show(UIScreens::LevelBar);
  auto* menu = ShowAs<Menu>(UIScreens::MainMenu);
  // The popup puts LevelBar and MainMenu in its entry and deactivates them. The menu then closes
  // while listed there, so the restore has to pass over it and still bring back the bar.
  BaseScreen* popup = manager->Show(UIScreens::PauseScreen);
  int closed = 0;
  menu->onClose.Add(Game::Handler<BaseScreen&>::Bind(owner, [&](BaseScreen&) { ++closed; }));
  menu->Close();  // covered: runs no routines, so no animation
  // Checked with no frame in between: onClose must have run inside Close(), although this screen
  // has a 0.2 s animator.
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(manager->IsScreenShown(UIScreens::MainMenu));
  popup->Close();
  Frame();
  EXPECT_TRUE(manager->IsScreenShown(UIScreens::LevelBar));
  EXPECT_TRUE(Active(manager->TryGetScreen(UIScreens::LevelBar)));
  EXPECT_FALSE(manager->IsScreenShown(UIScreens::MainMenu));
}

TEST_F(ScreenManagerTest, AScreenClosingWhenAPopupOpensIsNotPushed) {
  auto* menu = ShowAs<Menu>(UIScreens::MainMenu);
  menu->Close();
  manager->Show(UIScreens::PauseScreen);
  // The popup does get an entry, but an empty one. Had the closing menu been pushed, it would have
  // been deactivated, and its closing routine could not have run to the end.
  EXPECT_TRUE(manager->StackEntry(0).empty());
  Seconds(0.5f);
  EXPECT_FALSE(manager->IsScreenShown(UIScreens::MainMenu)) << "its animation went on to the end";
}

TEST_F(ScreenManagerTest, TwoAnimatorsMustBothFinishBeforeTheScreenGoesAndOnCloseRunsOnce) {
  auto* lose = ShowAs<Lose>(UIScreens::GameOverScreen);
  ASSERT_EQ(lose->RegisteredAnimatorCount(), 2u);
  int closed = 0;
  lose->onClose.Add(Game::Handler<BaseScreen&>::Bind(owner, [&](BaseScreen&) { ++closed; }));
  // The screen is destroyed during the test, so its life is read through the handle, which answers
  // null afterwards; the raw pointer would be left dangling.
  Platform::Handle<BaseScreen> handle(lose);
  lose->Close();
  Seconds(0.3f);  // the first is done (0.2 s), the second (0.4 s) is not
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(handle.GetAlive());
  EXPECT_TRUE(manager->IsScreenShown(UIScreens::GameOverScreen));
  // Now 0.6 s after Close, past the 0.4 s of the slower animator. The further half second below
  // shows that onClose does not come a second time.
  Seconds(0.3f);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(handle.GetAlive());
  Seconds(0.5f);
  EXPECT_EQ(closed, 1);
}

TEST_F(ScreenManagerTest, ClosingAnimationsRunOnRealTimeWhileTheGameIsPaused) {
  auto* menu = ShowAs<Menu>(UIScreens::MainMenu);
  // With a scale of 0, scaled time stands still, so a closing that counted it would never end. The
  // scale is global and goes back to 1 at the end for the tests that follow.
  Platform::Time::SetTimeScale(0);
  menu->Close();
  Seconds(0.5f);
  EXPECT_FALSE(manager->IsScreenShown(UIScreens::MainMenu));
  Platform::Time::SetTimeScale(1);
}

TEST_F(ScreenManagerTest, CloseWhileClosingDoesNothing) {
  auto* lose = ShowAs<Lose>(UIScreens::GameOverScreen);
  int closed = 0;
  lose->onClose.Add(Game::Handler<BaseScreen&>::Bind(owner, [&](BaseScreen&) { ++closed; }));
  lose->Close();
  // One frame lets the closing start, so the Hide and the second Close below meet a screen already
  // on its way out.
  Frame();
  manager->Hide(UIScreens::GameOverScreen);  // hide, continue and back in one frame
  lose->Close();
  // Lies between the two animators, 0.2 s and 0.4 s: the screen must still wait for the slower
  // one. The next wait brings the total to about 0.7 s, enough for both.
  Seconds(0.3f);
  EXPECT_TRUE(manager->IsScreenShown(UIScreens::GameOverScreen)) << "a second routine set did not end it early";
  Seconds(0.4f);
  EXPECT_EQ(closed, 1);

  auto* bar = ShowAs<Bar>(UIScreens::LevelBar);  // no animators
  int barClosed = 0;
  bar->onClose.Add(Game::Handler<BaseScreen&>::Bind(owner, [&](BaseScreen&) { ++barClosed; }));
  // Without animators the first call closes at once. The second comes before any frame has run and
  // must not call onClose again.
  bar->Close();
  bar->Close();
  EXPECT_EQ(barClosed, 1);
}

TEST_F(ScreenManagerTest, APopupsOnCloseRunsAfterTheManagerAndTheStackPop) {
  BaseScreen* bar = manager->Show(UIScreens::LevelBar);
  BaseScreen* popup = manager->Show(UIScreens::PauseScreen);
  // Each start value is the opposite of what is expected, or out of range, so a handler that never
  // ran fails the checks instead of passing them.
  bool shownInHandler = true;
  size_t depthInHandler = 99;
  bool barActiveInHandler = false;
  popup->onClose.Add(Game::Handler<BaseScreen&>::Bind(owner, [&](BaseScreen&) {
    shownInHandler = manager->IsScreenShown(UIScreens::PauseScreen);
    depthInHandler = manager->StackDepth();
    barActiveInHandler = Active(bar);
  }));
  EXPECT_TRUE(popup->CloseOnBack);
  // The pause probe has no animators, so onClose runs inside this call and the values can be read
  // without a frame. A handler can therefore rely on the popup being gone and the covered screens
  // being back.
  popup->Close();
  EXPECT_FALSE(shownInHandler);
  EXPECT_EQ(depthInHandler, 0u);
  EXPECT_TRUE(barActiveInHandler);
}

TEST_F(ScreenManagerTest, TheBackKeyReachesEachActiveScreenOnce) {
  auto* bar = ShowAs<Bar>(UIScreens::LevelBar);
  auto* lose = ShowAs<Lose>(UIScreens::GameOverScreen);
  // A screen ignores a back press in the frame it was shown, so a frame has to pass before the key
  // is pressed. The same holds for the popup below.
  Frame();
  PressBack();
  EXPECT_EQ(bar->backs, 1);
  EXPECT_EQ(lose->backs, 1);

  // A popup covers them: only the popup hears the key, and closes on it.
  manager->Show(UIScreens::PauseScreen);
  Frame();
  PressBack();
  EXPECT_EQ(bar->backs, 1);
  EXPECT_EQ(lose->backs, 1);
  // The press closed the popup at once, which made the bar active again within the same frame. The
  // counts above prove that the bar did not take that press as its own, and the next press reaches
  // it as usual.
  EXPECT_FALSE(manager->IsScreenShown(UIScreens::PauseScreen));
  // Reactivated in the frame of the press: the press is not theirs.
  Frame();
  EXPECT_EQ(bar->backs, 1);
  PressBack();
  EXPECT_EQ(bar->backs, 2);
}

TEST_F(ScreenManagerTest, AScreenShownInTheFrameOfABackPressIgnoresIt) {
  auto* bar = ShowAs<Bar>(UIScreens::LevelBar);
  Frame();
  // The bar's back handler opens the settings popup in the same frame.
  Settings* opened = nullptr;
  // Stands in for game code that opens a screen on the back key: it polls the input in its own
  // Update and writes the screen to `out`, which stays null if the press never reached it.
  struct Opener final : Platform::Component {
    ScreenManager* m = nullptr;
    Settings** out = nullptr;
    void Update() override {
      if (Platform::Engine::Current().GetInput().BackKeyDown()) *out = dynamic_cast<Settings*>(m->Show(UIScreens::SettingsScreen));
    }
  };
  auto* opener = engine->CreateGameObject("Opener")->AddComponent<Opener>();
  opener->m = manager;
  opener->out = &opened;
  Frame();
  PressBack();
  ASSERT_NE(opened, nullptr);
  Frame();
  EXPECT_TRUE(manager->IsScreenShown(UIScreens::SettingsScreen)) << "the press that opened it did not close it";
  EXPECT_EQ(bar->backs, 1);
}

// One row of the truth table: the two conditions and whether the banner is expected back after the
// home screen closes.
struct BannerCase {
  bool ratePopupShown;
  bool showBanners;
  bool bannerBack;
};

class BannerTest : public ScreenManagerTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerTest, TheBannerComesBackOnlyAfterTheRatePopupAndWithBannersOn) {
  const BannerCase c = GetParam();
  // The rate popup counts as shown from this call on; the case without it leaves the SDK as the
  // fixture made it.
  if (c.ratePopupShown) sdk->ShowCustomRatePopup();
  Game::GlobalSettings::Switches.ShowBanners = c.showBanners;
  // Shown before the menu, so that the check below sees the menu take the banner away and not a
  // banner that was never there.
  sdk->ShowBanner();
  BaseScreen* menu = manager->Show(UIScreens::MainMenu);
  EXPECT_FALSE(sdk->IsBannerShown()) << "hidden while the home screen shows";
  menu->Close();
  // The menu closes in 0.2 s, and the banner can only be judged once the menu is gone.
  Seconds(0.5f);
  EXPECT_EQ(sdk->IsBannerShown(), c.bannerBack);
  // The switch is global, so it is turned off again for the tests that follow.
  Game::GlobalSettings::Switches.ShowBanners = false;
}

// All four combinations; only the one with both conditions true brings the banner back.
INSTANTIATE_TEST_SUITE_P(Cases, BannerTest,
                         ::testing::Values(BannerCase{false, false, false}, BannerCase{true, false, false},
                                           BannerCase{false, true, false}, BannerCase{true, true, true}));

TEST_F(ScreenManagerTest, RegisteringAClosingAnimatorNeedsTheFinishedStateAndTheTrigger) {
  BaseScreen* bar = manager->Show(UIScreens::LevelBar);
  // Puts an animator with the given controller on a new child of the bar and returns whether the
  // bar accepted it.
  auto add = [&](std::shared_ptr<const Platform::AnimatorController> c) {
    auto* go = engine->CreateGameObject("A", &bar->GetGameObject().GetTransform());
    return bar->RegisterScreenAnimator(go->AddComponent<Platform::Animator>(std::move(c)));
  };
  EXPECT_FALSE(add(ClosingController(0.2f, false))) << "no Finished state";
  EXPECT_FALSE(add(ClosingController(0.2f, true, "Vanish"))) << "no Disappear trigger";
  EXPECT_FALSE(bar->RegisterScreenAnimator(nullptr));
  // The three refusals must leave nothing behind: an animator that can never reach Finished would
  // keep its screen from closing.
  EXPECT_EQ(bar->RegisteredAnimatorCount(), 0u);
  EXPECT_TRUE(add(ClosingController()));
  EXPECT_EQ(bar->RegisteredAnimatorCount(), 1u);
}

TEST_F(ScreenManagerTest, TheInstanceIsGoneWithItsScene) {
  EXPECT_EQ(ScreenManager::Instance(), manager);
  Platform::Registry::Instance().RegisterScene("Tests/Empty", [] {});
  // The manager belongs to the scene that is left here. Afterwards Instance() is asked, not the
  // fixture's own pointer, which names an object of the old scene.
  engine->LoadScene("Tests/Empty");
  Frame();
  EXPECT_EQ(ScreenManager::Instance(), nullptr);
}

TEST_F(ScreenManagerTest, AMissingHeaderWidgetIsSkipped) {
  struct WithHeaders final : BaseScreen {
    [[nodiscard]] std::vector<std::pair<Game::UIComponents, Platform::GameObject*>> GetUsedComponentsDictionary()
        override {
      // Asks for a Money widget on its own root. The fixture's mapping lists no components, so
      // there is no template to build it from; the screen must still show, and the lookup must
      // answer null.
      return {{Game::UIComponents::Money, &GetGameObject()}};
    }
    [[nodiscard]] UIScreens GetScreenType() const override { return UIScreens::GameScreen; }
  };
  Platform::Registry::Instance().RegisterTemplate("Tests/WithHeaders", [] {
    Platform::GameObject* root = Platform::Engine::Current().CreateGameObject("WithHeaders");
    root->AddComponent<WithHeaders>();
    return root;
  });
  // Works on a copy, so the mapping already in use keeps its entries and only the copy gains the
  // new screen.
  auto mapping = std::make_shared<UI::UIPrefabMapping>(*ScreenManager::Mapping());
  mapping->preloaded.push_back({UIScreens::GameScreen, {"Tests/WithHeaders"}});
  ScreenManager::SetMapping(mapping);
  // A new root, so that the manager under test is built with GameScreen among its preloaded
  // screens.
  manager = MakeRoot();
  BaseScreen* s = manager->Show(UIScreens::GameScreen);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetUIComponent(Game::UIComponents::Money), nullptr);
}

}  // namespace
}  // namespace UiTests
