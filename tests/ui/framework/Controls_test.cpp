// The shared controls: rewarded-video button, switch, lockable and
// no-thanks buttons, constant world scale and the purchase wait screen.
#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "ui/ScreenFixture.h"
#include "ui/framework/ButtonNoThanks.h"
#include "ui/framework/AdjustToSafeArea.h"
#include "ui/framework/ConstantWorldScale.h"
#include "ui/framework/FlyText.h"
#include "ui/framework/LockableButton.h"
#include "ui/framework/PurchaseWaitScreen.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/SimpleRewardedButtonHandler.h"
#include "ui/framework/SwitchButton.h"
#include "ui/framework/TutorialMessage.h"
#include "ui/templates/UiBuild.h"

namespace UiTests {
namespace {

using namespace UI;

// Fixture for the shared controls, which are built in code on the screens' parent object and not
// loaded with a screen. Rewarded makes a video button whose outcomes collect in `results`, so a
// case can tell a video that succeeded, one that failed and one that never reported.
class ControlsTest : public ContentScreenTest {
 protected:
  Platform::GameObject& Canvas() { return *manager->GetScreensParent(); }
  // Links by hand the fields the handler needs and leaves Init to the case, because the cases
  // differ in whether the sdk starts before or after it.
  SimpleRewardedButtonHandler* Rewarded() {
    Platform::Button* b = Build::Button("Video", Canvas(), "WATCH", {400, 150}, {0, 0}, Build::Palette::Blue);
    auto* h = b->GetGameObject().AddComponent<SimpleRewardedButtonHandler>();
    h->_button = b;
    h->_adsNotAvailableText = Platform::Template{"UI/Widgets/FlyText"};
    h->_watchAdObject = &Build::Panel("Watch", b->GetGameObject(), {40, 40}, {-150, 0}, Build::Palette::Gold)->GetGameObject();
    h->_watchAdLoadingObject = &Build::Panel("Wait", b->GetGameObject(), {40, 40}, {-150, 0}, Build::Palette::Grey)->GetGameObject();
    h->VideoWatched.Add(Game::Handler<bool>::Bind(owner, [this](bool ok) { results.push_back(ok); }));
    return h;
  }
  std::vector<bool> results;
};

class NoVideoTest : public ControlsTest {
 protected:
  // A virtual hook of the fixture: overriding it gives the cases of this class an sdk without any
  // video.
  [[nodiscard]] Platform::AdsMode Ads() const override { return Platform::AdsMode::Unavailable; }
};

TEST_F(NoVideoTest, NoVideoShowsTheNoAdsNoticeAndWatchesNothing) {
  sdk->Start({});
  Frames(2);
  auto* h = Rewarded();
  h->Init("ad_rewarded_skiplevel");
  Frames(2);
  EXPECT_FALSE(h->_watchAdObject->ActiveSelf());
  EXPECT_TRUE(h->_watchAdLoadingObject->ActiveSelf());
  Tap(*h->GetButton());
  Frames(5);
  // Not even a `false` may arrive: a tap with no video is no attempt at watching one.
  EXPECT_TRUE(results.empty());
  std::vector<FlyText*> notices;
  engine->FindObjectsOfType(notices);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(BaseScreen::GetTextByPath(notices[0]->GetGameObject(), "Text")->GetText(),
            ScreenServices::Localised("noads"));
  // Long enough for the notice to finish and destroy itself.
  Seconds(1.5f);
  // The old pointer may refer to the destroyed notice, so the list is emptied before searching
  // again.
  notices.clear();
  engine->FindObjectsOfType(notices);
  EXPECT_TRUE(notices.empty()) << "the notice removed itself";
}

TEST_F(ControlsTest, AvailabilityIsPolledOnRealTimeAndOneTapShowsOneVideo) {
  auto* h = Rewarded();
  h->_updateFrequency = 1;
  h->Init("first");
  h->Init("ad_rewarded_skiplevel");  // replaces the placement: still one action
  EXPECT_EQ(h->GetButton()->onClick.ListenerCount(), 1u);
  // Game time stands still and the sdk starts only after Init. The button can therefore learn of
  // the video only by polling on real time, and 1.2 seconds covers one period of the frequency set
  // above.
  Platform::Time::SetTimeScale(0);
  sdk->Start({});
  Seconds(1.2f);
  EXPECT_TRUE(h->_watchAdObject->ActiveSelf()) << "followed within a second of real time";
  Platform::Time::SetTimeScale(1);
  Tap(*h->GetButton());
  EXPECT_TRUE(h->VideoPending());
  // Invoked directly, past the input system, so that the handler itself has to refuse the second
  // click. The single result below proves that it did.
  h->GetButton()->onClick.Invoke();  // a second click while the video is pending
  Frames(10);
  EXPECT_EQ(results, (std::vector<bool>{true}));
  EXPECT_EQ(h->Placement(), "ad_rewarded_skiplevel");
}

TEST_F(ControlsTest, AResultForADestroyedButtonIsDropped) {
  sdk->Start({});
  Frames(3);
  auto* h = Rewarded();
  h->Init("ad_rewarded_skiplevel");
  Frame();
  Tap(*h->GetButton());
  // Destroyed while the video is still pending, so the result arrives for a button that is gone.
  // The ten frames match the wait after which the case above has its result.
  engine->DestroyImmediate(&h->GetGameObject());
  Frames(10);
  EXPECT_TRUE(results.empty());
}

TEST_F(ControlsTest, SwitchLockAndNoThanksButtons) {
  Platform::Button* sb = Build::Button("Switch", Canvas(), "", {240, 110}, {0, 300}, Build::Palette::Grey);
  auto* on = Build::Label("On", sb->GetGameObject(), "", 40, {200, 90});
  auto* off = Build::Label("Off", sb->GetGameObject(), "", 40, {200, 90});
  // The component is added and linked inside the construction bracket, so its fields are set by
  // the time it starts. The label already reads "on" directly after the bracket closes.
  engine->BeginConstruction();
  auto* sw = sb->GetGameObject().AddComponent<SwitchButton>();
  sw->_onState = &on->GetGameObject();
  sw->_offState = &off->GetGameObject();
  sw->_onTextField = on;
  sw->_offTextField = off;
  engine->EndConstruction();
  EXPECT_EQ(on->GetText(), "on");
  std::vector<bool> states;
  sw->StateChanged.Add(Game::Handler<bool>::Bind(owner, [&](bool s) { states.push_back(s); }));
  sw->SetState(true);
  sw->ToggleState();
  sw->ToggleState();
  // Setting it on reports true, then the two toggles report false and true: one report for each
  // change. The switch ends on, which is why the tap below turns it off.
  EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(on->GetGameObject().ActiveSelf());
  EXPECT_FALSE(off->GetGameObject().ActiveSelf());
  Frame();
  Tap(*sb);
  EXPECT_FALSE(sw->IsOn()) << "a tap toggles";

  Platform::Button* lb = Build::Button("Lockable", Canvas(), "", {200, 160}, {0, -100}, Build::Palette::Blue);
  auto* lockGo = &Build::Panel("Lock", lb->GetGameObject(), {50, 50}, {0, 0}, Build::Palette::Grey)->GetGameObject();
  auto* icon = &Build::Panel("Icon", lb->GetGameObject(), {50, 50}, {0, 0}, Build::Palette::Gold)->GetGameObject();
  engine->BeginConstruction();
  auto* lock = lb->GetGameObject().AddComponent<LockableButton>();
  engine->EndConstruction();
  // Linked after construction here, but before SetLocked, which switches these two objects.
  lock->_lock = lockGo;
  lock->_icon = icon;
  lock->SetLocked(true);
  EXPECT_FALSE(lb->interactable);
  EXPECT_TRUE(lockGo->ActiveSelf());
  EXPECT_FALSE(icon->ActiveSelf());

  Platform::Button* nb = Build::Button("NoThanks", Canvas(), "", {300, 120}, {0, -400}, Build::Palette::Grey);
  auto* big = Build::Label("Big", nb->GetGameObject(), "", 56, {280, 100});
  auto* small = Build::Label("Small", nb->GetGameObject(), "later", 40, {280, 60});
  auto* no = nb->GetGameObject().AddComponent<ButtonNoThanks>();
  no->_bigLabel = big;
  no->_smallLabel = small;
  // The big label takes over the text only once a frame has run.
  Frame();
  EXPECT_EQ(no->Text(), "later") << "the big label takes the small label's text";
  no->SetSmall();
  Frames(3);
  EXPECT_TRUE(small->GetGameObject().ActiveSelf());
  EXPECT_FALSE(big->GetGameObject().ActiveSelf());
  no->SetTextToNoThanks();
  EXPECT_EQ(small->GetText(), "No, thanks");
}

TEST_F(ControlsTest, ConstantWorldScaleKeepsTheSizeAboveTheMinimum) {
  struct Case {
    float a, b;
    float expected;
  };
  // The first two numbers scale the two parents. With 4 x 0.5 = 2 and 4 x 1 = 4 the leaf keeps its
  // own scale of 1. With 0.5 x 1 = 0.5 it grows to 4, which brings it back to a world size of 2.
  for (Case c : {Case{4, 0.5f, 1}, Case{4, 1, 1}, Case{0.5f, 1, 4}}) {
    Platform::GameObject* top = engine->CreateGameObject("Top");
    Platform::GameObject* mid = engine->CreateGameObject("Mid", &top->GetTransform());
    Platform::GameObject* leaf = engine->CreateGameObject("Leaf", &mid->GetTransform());
    top->GetTransform().SetLocalScale({c.a, c.a, c.a});
    mid->GetTransform().SetLocalScale({c.b, c.b, c.b});
    auto* keep = leaf->AddComponent<ConstantWorldScale>();
    keep->_lastParent = top;
    keep->_transform = leaf;
    keep->Apply();
    EXPECT_FLOAT_EQ(leaf->GetTransform().LocalScale().x, c.expected) << c.a << " x " << c.b;
  }
}

TEST_F(ControlsTest, ThePurchaseWaitScreenClosesOnATouchOnlyWithoutConnection) {
  auto* wait = dynamic_cast<PurchaseWaitScreen*>(manager->Show(Game::UIScreens::PurchaseWaitScreen));
  ASSERT_NE(wait, nullptr);
  EXPECT_TRUE(wait->_waitState->ActiveSelf());
  Frame();
  // While the purchase is pending neither a tap nor the back button may close the screen,
  // otherwise the player could act before the store has answered.
  Tap(*Build::Button("Anywhere", Canvas(), "", {200, 200}, {0, 0}, Build::Palette::Grey));
  PressBack();
  EXPECT_TRUE(manager->IsScreenShown(Game::UIScreens::PurchaseWaitScreen));
  wait->SwitchToNoConnectionState();
  EXPECT_TRUE(wait->_noConnectionState->ActiveSelf());
  // Sent straight to the input at a bare position, because in this state a touch anywhere closes
  // the screen. Down and up fall in separate frames, as in a real touch.
  engine->GetInput().PushPointer({0, Platform::PointerEventType::Down, {100, 100}});
  Frame();
  engine->GetInput().PushPointer({0, Platform::PointerEventType::Up, {100, 100}});
  Frame();
  EXPECT_FALSE(manager->IsScreenShown(Game::UIScreens::PurchaseWaitScreen));
}

// A plain TEST, since the functions are static and need neither engine nor screens.
TEST(PlacementTest, SafeAreaAnchorsAndTutorialBubbles) {
  const Platform::Rect safe{0, 0, 1000, 2000};
  // 0.05 of a height of 2000 is 100 units kept free at the bottom; without the banner the anchor
  // stays at 0.
  EXPECT_FLOAT_EQ(AdjustToSafeArea::AnchorFor(SafeAreaAlign::Bottom, true, safe, 2000), 0.05f) << "clear of the banner";
  EXPECT_FLOAT_EQ(AdjustToSafeArea::AnchorFor(SafeAreaAlign::Bottom, false, safe, 2000), 0.0f);
  // The top edge of the safe area lies at 80 + 1800 = 1880, and 1880 / 2000 = 0.94.
  EXPECT_FLOAT_EQ(AdjustToSafeArea::AnchorFor(SafeAreaAlign::Top, false, {0, 80, 1000, 1800}, 2000), 0.94f);
  // Viewport positions run from 0 to 1, while anchored ones are measured from the centre, so the
  // middle maps to zero on both axes.
  const Platform::Vector2 centre = TutorialMessage::AnchoredFromViewport({0.5f, 0.5f}, {1080, 1920});
  EXPECT_FLOAT_EQ(centre.x, 0);
  EXPECT_FLOAT_EQ(centre.y, 0);
}

}  // namespace
}  // namespace UiTests
