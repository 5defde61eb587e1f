// The home screen's locks and banners, the settings and pause popups, and
// the rate screen, tapped through the UI's own dispatch.
#include <gtest/gtest.h>

#include <fstream>

#include <optional>
#include <utility>

#include "core/audio/AudioManager.h"
#include "core/data/Var.h"
#include "core/settings/GlobalSettings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/window/Clipboard.h"
#include "platform/window/StorePage.h"
#include "ui/ScreenFixture.h"
#include "ui/framework/PopupScreen.h"
#include "ui/hud/LevelBar.h"
#include "ui/menus/AndroidRateGameScreen.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/PauseScreen.h"
#include "ui/menus/SettingsScreen.h"
#include "ui/economy/BankScreen.h"

namespace UiTests {
namespace {

using Game::UIScreens;
using Game::Var;

// A stand-in for the map popup, which is built with the map.
class MapPopup final : public UI::PopupScreen {
 public:
  // Has to equal the type in the mapping entry added by SetUp, so that the manager finds the popup
  // under the type it was asked for.
  [[nodiscard]] UIScreens GetScreenType() const override { return UIScreens::MapHomeScreen; }
};

// Runs the menus with a map popup added to the screen mapping. Besides being the target of the map
// button, the popup lets a test cover the home screen and uncover it again, which makes the menu
// set its banners anew. SetUp keeps a strict order: template, mapping, then a new screen root.
class MenusTest : public ContentScreenTest {
 protected:
  void SetUp() override {
    ContentScreenTest::SetUp();
    Platform::Registry::Instance().RegisterTemplate("Tests/MapPopup", [] {
      Platform::GameObject* root = Platform::Engine::Current().CreateGameObject("MapPopup");
      root->AddComponent<Platform::RectTransform>()->Stretch();
      root->AddComponent<MapPopup>();
      return root;
    });
    // The mapping is shared, so a copy gets the extra entry and the one already in use stays as it
    // was.
    auto mapping = std::make_shared<UI::UIPrefabMapping>(*UI::ScreenManager::Mapping());
    mapping->preloaded.push_back({UIScreens::MapHomeScreen, {"Tests/MapPopup"}});
    UI::ScreenManager::SetMapping(mapping);
    // The base SetUp made its root before the popup was in the mapping. A second root is built
    // from the extended one, and manager has to point at the new instance.
    engine->Instantiate(Platform::Template{UI::kScreenRootTemplate});
    manager = UI::ScreenManager::Instance();
  }
  static bool Locked(const Platform::Handle<UI::LockableButton>& b) { return !b->GetButton()->interactable; }
  static bool Shown(const Platform::Handle<Platform::GameObject>& g) { return g->ActiveSelf(); }
};

// The first three fields are inputs: the current level and two remote values. The last two are the
// expected locks. gunsLocked covers only the level's part, and the test adds the other condition
// itself.
struct LockCase {
  int level;
  int levelsOnStage;
  int unlockGuns;
  bool mapLocked;
  bool gunsLocked;
};

class MenuLocksTest : public MenusTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(MenuLocksTest, BottomButtonsUnlockByLevel) {
  const LockCase c = GetParam();
  Var::SetCurrentLevel(c.level);
  Remote({{"levels_on_stage", c.levelsOnStage}, {"unlock_level_guns", c.unlockGuns}});
  auto* menu = ShowAs<UI::MainMenu>(UIScreens::MainMenu);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Locked(menu->_mapButton), c.mapLocked);
  const bool gunsOpen = Game::GlobalSettings::IsGunCustomizeOpen();
  // Reaching the level is not enough: the button also stays locked while IsGunCustomizeOpen is
  // false. For the row with level 1 and unlock level 1, that call alone decides what is expected.
  EXPECT_EQ(Locked(menu->gunsButton), c.gunsLocked || !gunsOpen);
  EXPECT_EQ(Locked(menu->bankButton), Locked(menu->gunsButton)) << "the bank follows the guns";
  // Each bottom button shows its own icon and the shadow only.
  Platform::GameObject* icons = UI::BaseScreen::FindChild(menu->_mapButton->GetGameObject(), "Content/icon");
  // The icon node holds the pictures of several buttons, so each child is checked: one left active
  // by mistake would be drawn over the right one.
  for (Platform::Transform* child : icons->GetTransform().Children()) {
    const std::string& name = child->GetGameObject().Name();
    EXPECT_EQ(child->GetGameObject().ActiveSelf(), name == "IconMissions" || name == "Shadow") << name;
  }
}

// With 10 levels to a stage, level 10 is still in the first stage and keeps the map locked, while
// 11 opens it. An unlock level of 1000000 keeps the guns locked in the rows that are about the
// map.
INSTANTIATE_TEST_SUITE_P(Cases, MenuLocksTest,
                         ::testing::Values(LockCase{10, 10, 1000000, true, true}, LockCase{11, 10, 1000000, false, true},
                                           LockCase{1, 10, 1, true, false},
                                           // A stage length below 1 counts as 1: level 1 is still the first stage.
                                           LockCase{1, 0, 1000000, true, true}, LockCase{2, 0, 1000000, false, true}));

TEST_F(MenusTest, TheBankButtonOpensTheBankAsFromAButton) {
  Remote({{"unlock_level_guns", 1}});
  Var::SetOwnedWeapon(1);
  Var::SetOwnedWeapon(2);
  auto* menu = ShowAs<UI::MainMenu>(UIScreens::MainMenu);
  ASSERT_NE(menu, nullptr);
  // Checked before the tap, so that a locked button fails here and not later as a missing bank
  // screen.
  ASSERT_FALSE(Locked(menu->bankButton));
  Frame();
  Tap(*menu->bankButton->GetButton());
  auto* bank = dynamic_cast<UI::BankScreen*>(manager->TryGetScreen(UIScreens::BankScreen));
  ASSERT_NE(bank, nullptr);
  EXPECT_TRUE(bank->OpenFromButton());
  // The show event must be recorded exactly once for one tap.
  EXPECT_EQ(Records("event", "name", "bank_show"), 1);
  EXPECT_FALSE(bank->_resourcesPlate->ActiveInHierarchy()) << "no shortfall to show";
}

TEST_F(MenusTest, OnlyOneOfferBannerShows) {
  // The offers below name guns 11 and 9, so the weapon list from the assets is loaded in place of
  // a hand-made one.
  std::ifstream in(std::string(Platform::DefaultAssetsRoot()) + "/Configs/WeaponCustomizationConfig.json");
  auto weapons = std::make_shared<Game::Configs::WeaponCustomizationConfig>();
  nlohmann::json::parse(in).get_to(*weapons);
  Game::GlobalSettings::SetWeaponConfig(weapons);
  // Both offers are started, so the test shows which one wins: the starter pack comes first, and
  // the gun offer gets its place only after the pack is bought.
  Var::SetStarterPackInitTimestamp(100);
  Var::SetStarterPackGunId(11);
  Var::SetGunOfferInitTimestamp(100);
  Var::SetGunOfferGunId(9);  // not owned
  auto* menu = ShowAs<UI::MainMenu>(UIScreens::MainMenu);
  EXPECT_TRUE(menu->StarterPackShown());
  EXPECT_FALSE(menu->GunOfferShown());
  EXPECT_TRUE(Shown(menu->_starterPackBanner));
  EXPECT_FALSE(Shown(menu->_gunOfferBanner));
  Var::SetStarterPackPurchased(true);
  manager->Show(UIScreens::MapHomeScreen)->Close();  // coming back sets the banners again
  EXPECT_FALSE(menu->StarterPackShown());
  EXPECT_TRUE(menu->GunOfferShown());
  EXPECT_TRUE(Shown(menu->_gunOfferBanner));
  // The weapon list is global and would otherwise still be set when the next test starts.
  Game::GlobalSettings::ResetForTests();
}

TEST_F(MenusTest, TheMoreGamesCardLeavesWithTheHomeScreen) {
  auto* menu = ShowAs<UI::MainMenu>(UIScreens::MainMenu);
  // The card is shown through the SDK and not by the menu, yet closing the menu has to take it
  // down.
  sdk->ShowCrossPromotion();
  menu->Close();
  Frames(60);
  EXPECT_FALSE(sdk->IsCrossPromotionShown()) << "the card stays over the round";
}

TEST_F(MenusTest, TheHomeScreenKeepsItsPartsApartFromTallPhonesToLandscape) {
  auto* bar = dynamic_cast<UI::LevelBar*>(manager->Show(UIScreens::LevelBar));
  auto* menu = dynamic_cast<UI::MainMenu*>(manager->Show(UIScreens::MainMenu));
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(menu, nullptr);
  sdk->ShowCrossPromotion();
  // Texts are checked through the draw commands of the last frame. Each pass calls drawn only
  // after its own frames have run, so that the rectangles belong to the new screen size.
  const auto& ui = dynamic_cast<Platform::NullRenderBackend&>(engine->RenderBackend()).LastFrame().ui;
  // Gives the rectangle of the first text that matches, or nothing when it was not drawn. The
  // assertion in the loop catches that before the value is used.
  auto drawn = [&](auto match) -> std::optional<Platform::Rect> {
    for (const auto& c : ui)
      if (c.kind == Platform::UiDrawCommand::Kind::Text && match(c.text)) return Platform::Rect::FromMinMax(c.min, c.max);
    return std::nullopt;
  };
  auto of = [](const Platform::Component* c) { return Platform::RectTransform::Of(c->GetGameObject())->ScreenRect(); };
  // Two rectangles are apart when a gap on either axis separates them. With the one pixel allowed,
  // an edge at 100 and a neighbour starting at 99 still pass, since 100 <= 99 + 1.
  auto apart = [](const Platform::Rect& a, const Platform::Rect& b) {
    constexpr float kTouch = 1;  // pixels two edges may share
    return a.Max().x <= b.x + kTouch || b.Max().x <= a.x + kTouch || a.Max().y <= b.y + kTouch ||
           b.Max().y <= a.y + kTouch;
  };
  for (auto [w, h] : {std::pair{540, 960}, {600, 960}, {720, 960}, {960, 540}, {1280, 720}}) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h);
    // The layout follows the screen size reported by the input, and the frames after it let the
    // new size reach the rectangles.
    engine->GetInput().SetScreenSize(w, h);
    Frames(3);
    const auto title = drawn([](const std::string& t) { return t == "VANTAGE"; });
    const auto card = drawn([](const std::string& t) { return t == "More games"; });
    ASSERT_TRUE(title && card);
    const Platform::Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
    // The rectangle has upright sides, so two opposite corners on screen mean that all of it is.
    EXPECT_TRUE(screen.Contains(title->Min()) && screen.Contains(title->Max())) << "the whole title is on screen";
    // Measured again in each pass, since every one of these moves when the screen size changes.
    const std::pair<const char*, Platform::Rect> others[] = {{"level", of(bar->levelLabel.GetAlive())},
                                                             {"pause", of(bar->_buttonPause.GetAlive())},
                                                             {"shop", of(bar->_shopButton.GetAlive())},
                                                             {"start", of(menu->_startButton.GetAlive())}};
    for (const auto& [name, rect] : others) {
      EXPECT_TRUE(apart(*title, rect)) << "the title and the " << name;
      EXPECT_TRUE(apart(*card, rect)) << "the More games card and the " << name;
    }
    EXPECT_TRUE(apart(*title, *card)) << "the title and the More games card";
  }
}

TEST_F(MenusTest, TheLogoShowsUntilTheEventLevelIsReached) {
  // One event announced for the future.
  Remote({{"event_data_config", R"({"config": [{"id": "e1", "name": "n", "event_type": "t",
                                     "start_date_time": "2036-01-01 00:00:00", "duration_seconds": 3600}]})"},
          {"event_min_level", 21}});
  // The limit is 21 and counts as reached at 21 itself: level 20 shows the logo, level 21 the
  // event banner.
  Var::SetCurrentLevel(20);
  auto* menu = ShowAs<UI::MainMenu>(UIScreens::MainMenu);
  EXPECT_TRUE(Shown(menu->_logo));
  EXPECT_FALSE(Shown(menu->_eventBanner));
  Var::SetCurrentLevel(21);
  // The new level alone does not change a menu that is already open. Covering it with the popup
  // and coming back makes it choose again.
  manager->Show(UIScreens::MapHomeScreen)->Close();
  EXPECT_FALSE(Shown(menu->_logo));
  EXPECT_TRUE(Shown(menu->_eventBanner));
}

TEST_F(MenusTest, TheMapOpensOnceAfterReopeningItSeveralTimes) {
  Var::SetCurrentLevel(11);
  auto* menu = ShowAs<UI::MainMenu>(UIScreens::MainMenu);
  Frame();
  auto* mapButton = menu->_mapButton->GetButton();
  // Every pass covers the home screen and brings it back. If coming back added another click
  // action, the number of listeners and of click records would grow with the passes.
  for (int i = 0; i < 3; ++i) {
    Tap(*mapButton);
    ASSERT_TRUE(manager->IsScreenShown(UIScreens::MapHomeScreen));
    EXPECT_FALSE(menu->GetGameObject().ActiveSelf()) << "covered by the popup";
    manager->Hide(UIScreens::MapHomeScreen);
    Frame();
  }
  EXPECT_EQ(Records("click", "element", "Map"), 3);
  EXPECT_EQ(mapButton->onClick.ListenerCount(), 1u) << "one action per button";
  // One more tap must add one more record. A second listener would have taken the count past 4.
  Tap(*mapButton);
  EXPECT_EQ(Records("click", "element", "Map"), 4);
}

TEST_F(MenusTest, TheStartButtonRaisesStartClicked) {
  auto* menu = ShowAs<UI::MainMenu>(UIScreens::MainMenu);
  // Counted, so that a tap raising the event twice would fail too.
  int starts = 0;
  menu->StartClicked.Add(Game::Handler<>::Bind(owner, [&] { ++starts; }));
  Frame();
  Tap(*menu->_startButton.GetAlive());
  EXPECT_EQ(starts, 1);
}

// Pairs a preference key with a pointer to the member that holds its switch. One loop can then
// serve all the switches, and the member is looked up again on whichever screen object is open.
struct SwitchCase {
  const char* key;
  Platform::Handle<UI::SwitchButton> UI::SettingsScreen::*field;
};

TEST_F(MenusTest, EachSwitchWritesItsKeyAndComesBackAsStored) {
  // Created before the settings open, so that the music and sound switches have an audio manager
  // to act on.
  Game::AudioManager::Create();
  for (SwitchCase c : {SwitchCase{"musicEnabled", &UI::SettingsScreen::_musicSwitchButton},
                       SwitchCase{"soundEnabled", &UI::SettingsScreen::_soundsSwitchButton},
                       SwitchCase{"hapticEnabled", &UI::SettingsScreen::_hapticSwitchButton},
                       SwitchCase{"bloodEnabled", &UI::SettingsScreen::_bloodSwitchButton}}) {
    auto* settings = ShowAs<UI::SettingsScreen>(UIScreens::SettingsScreen);
    ASSERT_NE(settings, nullptr);
    // Gives the popup time to finish opening before the tap.
    Frames(20);
    UI::SwitchButton* sw = (settings->*c.field).GetAlive();
    EXPECT_TRUE(sw->IsOn()) << c.key;
    Tap(*sw->GetButton());
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(prefs.GetInt(c.key, -1), 0) << c.key;
    settings->Close();
    // The popup has to be gone before it is shown again, so that the second opening reads the
    // state from storage.
    Seconds(0.5f);
    settings = ShowAs<UI::SettingsScreen>(UIScreens::SettingsScreen);
    EXPECT_FALSE((settings->*c.field)->IsOn()) << c.key << " reopens off";
    (settings->*c.field)->SetState(true);
    settings->Close();
    Seconds(0.5f);
  }
  EXPECT_EQ(Records("click", "element", "Music-OFF"), 1);
  // The last pass turned blood off with a tap and on again through SetState. This shows that
  // SetState reaches the global switch and does not only change how the button looks.
  EXPECT_TRUE(Game::GlobalSettings::Switches.BloodEnabled);
}

TEST_F(MenusTest, MusicOffMutesTheMusicAtOnce) {
  Game::AudioManager::Create();
  auto* settings = ShowAs<UI::SettingsScreen>(UIScreens::SettingsScreen);
  Frames(20);
  Tap(*settings->_musicSwitchButton->GetButton());
  const Game::AudioConfig* config = Game::AudioManager::Config();
  ASSERT_NE(config, nullptr);
  float level = 0;
  // GetFloat reports failure for a tag the mixer does not know. Asserting on it keeps the starting
  // 0 from being taken for a volume.
  ASSERT_TRUE(config->MasterMixer()->GetFloat(config->MusicVolumeTag(), level));
  // Read straight after the tap with no frames in between, so a slow fade to silence would fail.
  EXPECT_FLOAT_EQ(level, config->MuteValue());
}

TEST_F(MenusTest, TheConsentButtonShowsOnSettingsOnlyAndNeverOnPause) {
  // The SDK is started and given a few frames first, and the assertion makes sure that it is ready
  // before the consent button is judged.
  sdk->Start({});
  Frames(3);
  ASSERT_TRUE(sdk->IsInitialized());
  auto* settings = ShowAs<UI::SettingsScreen>(UIScreens::SettingsScreen);
  EXPECT_TRUE(settings->_gdprButton->GetGameObject().ActiveSelf());
  Frames(5);
  Tap(*settings->_gdprButton.GetAlive());
  EXPECT_EQ(sdk->ConsentRevokeCount(), 1);
  settings->Close();
  Seconds(0.5f);
  // The SDK is in the same state as a moment ago, so the hidden button is due to the pause screen
  // itself.
  auto* pause = ShowAs<UI::PauseScreen>(UIScreens::PauseScreen);
  EXPECT_FALSE(pause->_gdprButton->GetGameObject().ActiveSelf());
}

TEST_F(MenusTest, TheAdvertisingIdIsShownAndCopied) {
  auto* settings = ShowAs<UI::SettingsScreen>(UIScreens::SettingsScreen);
  const std::string id = sdk->GetRuntimeInfo().advertisingId;
  // Without an id, a blank label and a blank clipboard would match each other and prove nothing.
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(settings->_idfaText->GetText(), id);
  Frames(20);
  Tap(*settings->_copyIdfaButton.GetAlive());
  EXPECT_EQ(Platform::Clipboard::GetText(), id);
}

TEST(SettingsVersionTest, TheBuildNumberGoesInBracketsWithoutLineBreaks) {
  EXPECT_EQ(UI::SettingsScreen::VersionText("0.1.0.3", "123\n"), "0.1.0.3(123)");
  // A build number made only of line breaks counts as none, so the brackets are dropped with it.
  EXPECT_EQ(UI::SettingsScreen::VersionText("0.1.0.3", "\r\n"), "0.1.0.3");
  EXPECT_EQ(UI::SettingsScreen::VersionText("0.1.0.3", ""), "0.1.0.3");
}

TEST_F(MenusTest, PauseHomeRaisesItsEventAndResumesAfterClosing) {
  int homes = 0;
  Game::GlobalEventDispatcher::Instance().AddListener<UI::PauseScreen::HomeButtonPressedEvent>(
      Game::Handler<const UI::PauseScreen::HomeButtonPressedEvent&>::Bind(owner, [&](const auto&) { ++homes; }));
  Platform::Time::SetTimeScale(0);  // paused
  auto* pause = ShowAs<UI::PauseScreen>(UIScreens::PauseScreen);
  Frames(20);
  Tap(*pause->_homeButton.GetAlive());
  EXPECT_EQ(homes, 1);
  // The home event is raised by the tap itself, but resuming waits until the popup has closed.
  // Both counters are read here to fix that order.
  EXPECT_EQ(resumes, 0);
  Seconds(0.5f);
  EXPECT_EQ(resumes, 1) << "the closing animation ran on real time";
  // The time scale is static and outlasts the test, so it is set back to 1.
  Platform::Time::SetTimeScale(1);
}

// Opens the rate screen anew for each test and clears the list of opened store links, so that a
// count of one means this test's own tap. If the screen is missing, the assertion fails in SetUp
// and GoogleTest skips the test body, so the tests use rate without checking it again.
class RateTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    Platform::StorePage::ForgetOpenedLinks();
    rate = ShowAs<UI::AndroidRateGameScreen>(UIScreens::AndroidRateGameScreen);
    ASSERT_NE(rate, nullptr);
    Frame();
  }
  UI::AndroidRateGameScreen* rate = nullptr;
};

TEST_F(RateTest, TheThirdStarLightsThreeAndEnablesRating) {
  auto* stars = rate->_rateStars.GetAlive();
  ASSERT_EQ(stars->_stars.size(), 5u);
  EXPECT_FALSE(rate->_rateButton->interactable);
  // Stars fill up from the first one: tapping index 2 lights indexes 0 to 2, which makes three,
  // and leaves 3 and 4 dark.
  Tap(*stars->_stars[2]->GetButton());
  EXPECT_EQ(stars->StarsOn(), 3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(stars->_stars[i]->IsOn(), i <= 2) << "star " << i + 1;
  EXPECT_TRUE(rate->_rateButton->interactable);
  EXPECT_TRUE(sdk->WasRatePopupShown()) << "the SDK counts its rate popup as shown";
}

TEST_F(RateTest, TheCloseButtonComesAfterTwoSecondsOfRealTimeEvenWhenPaused) {
  // With game time stopped, only a timer on real time can bring the button. It appears between 1.8
  // and 2.1 seconds.
  Platform::Time::SetTimeScale(0);
  PressBack();
  EXPECT_TRUE(manager->IsScreenShown(UIScreens::AndroidRateGameScreen)) << "no leaving by back before the button";
  Seconds(1.8f);
  EXPECT_FALSE(rate->_closeButton->GetGameObject().ActiveSelf());
  Seconds(0.3f);
  EXPECT_TRUE(rate->_closeButton->GetGameObject().ActiveSelf());
  // The back key follows the close button: ignored while the button is hidden, it closes the
  // screen at once when the button is there.
  PressBack();
  EXPECT_FALSE(manager->IsScreenShown(UIScreens::AndroidRateGameScreen));
  Platform::Time::SetTimeScale(1);
}

TEST_F(RateTest, RatingOpensTheStorePageAndClosesHalfASecondLater) {
  // A star has to come first, because the rate button cannot be used until one is chosen.
  Tap(*rate->_rateStars->_stars[4]->GetButton());
  Tap(*rate->_rateButton.GetAlive());
  ASSERT_EQ(Platform::StorePage::OpenedLinks().size(), 1u);
  // Only the application id inside the link is checked, so the rest of the address may change
  // without breaking the test.
  EXPECT_NE(Platform::StorePage::OpenedLinks()[0].find(Platform::StorePage::kApplicationId), std::string::npos);
  // The page opens with the tap, while the screen is still up at 0.3 seconds and gone by 0.6.
  Seconds(0.3f);
  EXPECT_TRUE(manager->IsScreenShown(UIScreens::AndroidRateGameScreen));
  Seconds(0.3f);
  EXPECT_FALSE(manager->IsScreenShown(UIScreens::AndroidRateGameScreen));
}

}  // namespace
}  // namespace UiTests
