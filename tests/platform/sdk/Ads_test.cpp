/*
 * Asks the SDK for rewarded ads, interstitials, a banner and cross-promotion, then steps engine
 * frames and checks when the callbacks arrive and what is drawn. The tests boot a kit, let it
 * initialise and show an ad; answers come on a later frame, not from inside the call. Two doubles
 * help: a chooser that holds back the rewarded answer, and a render backend that says it is not
 * headless and keeps the last frame's UI commands. With that backend an interstitial stays up as a
 * card for about a second; headless, or with the card switched off, it closes within two frames.
 */
#include "SdkFixture.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/ChoiceDialog.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace SdkTests {
namespace {

using namespace Platform;

// One ads mode with the results expected from it. The two flags are separate: Skip offers the ad
// but reports it as not watched, and Unavailable still gets its callback, with false.
struct RewardedCase {
  const char* name;
  AdsMode mode;
  bool available;
  bool watched;
};

class RewardedTest : public SdkTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedTest, ResultArrivesOnALaterFrameNeverInsideTheCall) {
  const RewardedCase& c = GetParam();
  TolvKitSettings s = BaseSettings();
  s.ads = c.mode;
  TolvKit& kit = Boot(s);
  StartAndInitialize(kit);
  EXPECT_EQ(kit.IsRewardedAvailable("ad_rewarded_energy"), c.available);

  // A vector and not a single flag, so that a second callback fails the size check just as a
  // missing one does.
  std::vector<bool> results;
  int64_t answeredFrame = -1;
  const int64_t askedFrame = Time::FrameCount();
  kit.ShowRewarded("ad_rewarded_energy", [&](bool watched) {
    results.push_back(watched);
    answeredFrame = Time::FrameCount();
  });
  EXPECT_TRUE(results.empty()) << "not inside the call";
  Frames(3);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], c.watched);
  EXPECT_GT(answeredFrame, askedFrame);
  EXPECT_FALSE(kit.IsAdShowing());
}

INSTANTIATE_TEST_SUITE_P(Modes, RewardedTest,
                         ::testing::Values(RewardedCase{"Watch", AdsMode::Watch, true, true},
                                           RewardedCase{"Skip", AdsMode::Skip, true, false},
                                           RewardedCase{"Unavailable", AdsMode::Unavailable, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stands in for a dialog: holds the answer until the player "taps".
class HeldChooser final : public IAdChooser {
 public:
  bool IsRewardedAvailable(const std::string&) const override { return true; }
  bool IsInterstitialAvailable(const std::string&) const override { return true; }
  void ChooseRewarded(const std::string&, std::function<void(bool)> answer) override { held = std::move(answer); }
  std::function<void(bool)> held;
};

TEST_F(SdkTest, ChooserMayAnswerLaterAndOnlyOnce) {
  TolvKit& kit = Boot();
  StartAndInitialize(kit);
  auto chooser = std::make_shared<HeldChooser>();
  kit.SetAdChooser(chooser);
  int calls = 0;
  bool watched = false;
  kit.ShowRewarded("ad_rewarded_skiplevel", [&](bool w) {
    ++calls;
    watched = w;
  });
  Frames(5);
  EXPECT_EQ(calls, 0) << "the player has not chosen yet";
  EXPECT_TRUE(kit.IsAdShowing());
  // HeldChooser says yes to every placement, so this false has to come from the kit's own rule
  // while an ad is open.
  EXPECT_FALSE(kit.IsRewardedAvailable("ad_rewarded_energy")) << "one ad at a time";
  // Both answers come between two frames. The first one, true, must win: taking the second as well
  // would show up as calls == 2 or watched == false.
  chooser->held(true);
  chooser->held(false);  // a second answer is ignored
  EXPECT_EQ(calls, 0) << "not inside the answer either";
  Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(watched);
  kit.SetAdChooser(nullptr);
  EXPECT_TRUE(kit.IsRewardedAvailable("ad_rewarded_energy"));
}

TEST_F(SdkTest, HeadlessInterstitialClosesOnTheNextFrame) {
  TolvKit& kit = Boot();
  StartAndInitialize(kit);
  int closed = 0;
  EXPECT_TRUE(kit.ShowInterstitial("ad_interstitial_level_completed", [&] { ++closed; }));
  EXPECT_EQ(closed, 0);
  // The refused call shares its counter with the first, so a count of 1 after the frames below
  // also shows that a refusal does not call back.
  EXPECT_FALSE(kit.ShowInterstitial("ad_interstitial_level_failed", [&] { ++closed; })) << "one ad at a time";
  Frames(2);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(kit.ShowInterstitial("ad_interstitial_level_failed")) << "no callback is fine";
  // The ad without a callback closes during these frames, so a call on an empty function would
  // come out here.
  Frames(2);
}

TEST_F(SdkTest, UnavailableInterstitialIsNotShownAndNeverCallsBack) {
  TolvKitSettings s = BaseSettings();
  s.ads = AdsMode::Unavailable;
  TolvKit& kit = Boot(s);
  StartAndInitialize(kit);
  int closed = 0;
  EXPECT_FALSE(kit.ShowInterstitial("ad_interstitial_level_completed", [&] { ++closed; }));
  // Gives a callback queued by mistake three frames to arrive before the count is checked.
  Frames(3);
  EXPECT_EQ(closed, 0);
}

// Looks like a window to the SDK and keeps the last frame's UI.
class WindowBackend final : public IRenderBackend {
 public:
  // Copies the commands, so a test can look at them after Step has returned.
  void Render(const FrameData& frame) override { ui = frame.ui; }
  bool IsHeadless() const override { return false; }
  std::vector<UiDrawCommand> ui;
};

// Wants a text command that matches exactly; a longer text that merely contains the words does not
// count.
bool HasText(const std::vector<UiDrawCommand>& ui, const std::string& text) {
  for (const auto& c : ui)
    if (c.kind == UiDrawCommand::Kind::Text && c.text == text) return true;
  return false;
}

TEST_F(SdkTest, WindowShowsBannerStripPromoAndAOneSecondCard) {
  TolvKit& kit = Boot();
  auto backend = std::make_unique<WindowBackend>();
  // Taken before the move, because the engine owns the backend afterwards. The pointer is good
  // only while the engine keeps that backend.
  WindowBackend* window = backend.get();
  engine->SetRenderBackend(std::move(backend));
  StartAndInitialize(kit);

  kit.ShowBanner();
  kit.ShowCrossPromotion();
  Frames(1);
  ASSERT_TRUE(HasText(window->ui, "Ad banner"));
  // The banner's background has to be the first command of the frame. This refers into window->ui,
  // which the next rendered frame replaces, so it must be read before any further Step.
  const UiDrawCommand& strip = window->ui.front();
  EXPECT_EQ(strip.min.y, 0);
  EXPECT_EQ(strip.max.y, kBannerHeightPx);
  EXPECT_EQ(strip.max.x, static_cast<float>(engine->GetInput().ScreenWidth()));
  EXPECT_TRUE(HasText(window->ui, "More games"));

  kit.HideBanner();
  kit.HideCrossPromotion();
  int closed = 0;
  ASSERT_TRUE(kit.ShowInterstitial("ad_interstitial_level_completed", [&] { ++closed; }));
  Frames(30);  // half a second
  EXPECT_TRUE(HasText(window->ui, "Advertisement"));
  EXPECT_FALSE(HasText(window->ui, "Ad banner"));
  EXPECT_FALSE(HasText(window->ui, "More games"));
  EXPECT_EQ(closed, 0);
  // 30 + 32 = 62 frames of 1/60 s make about 1.03 s, just over the second the card stays up.
  Frames(32);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(HasText(window->ui, "Advertisement"));
}

TEST_F(SdkTest, TheCardCoversTheWholeUiWhateverStartedFirst) {
  TolvKit& kit = Boot();
  auto backend = std::make_unique<WindowBackend>();
  WindowBackend* window = backend.get();
  engine->SetRenderBackend(std::move(backend));
  StartAndInitialize(kit);
  // A game canvas made after the SDK started, on top of every other canvas.
  GameObject* hud = engine->CreateGameObject("Hud");
  hud->AddComponent<Canvas>()->sortingOrder = kChoiceDialogSortingOrder;
  GameObject* button = engine->CreateGameObject("PauseButton", &hud->GetTransform());
  button->AddComponent<RectTransform>()->sizeDelta = {100, 100};
  // Pure green marks the button: the search below looks for a green channel of exactly 1. It also
  // asks for a Rect, since a white text would have the same green value.
  button->AddComponent<Image>()->color = {0, 1, 0, 1};
  ASSERT_TRUE(kit.ShowInterstitial("ad_interstitial_level_completed"));
  Frames(2);
  // Gives the index of the first match, or the size of the list when nothing matches. A missing
  // card would therefore look as if it were drawn last, which is why both positions are checked
  // against the size before they are compared.
  auto at = [&](auto match) {
    return std::find_if(window->ui.begin(), window->ui.end(), match) - window->ui.begin();
  };
  const auto card = at([](const UiDrawCommand& c) { return c.text == "Advertisement"; });
  const auto pause = at([](const UiDrawCommand& c) { return c.kind == UiDrawCommand::Kind::Rect && c.color.g == 1; });
  ASSERT_LT(card, static_cast<std::ptrdiff_t>(window->ui.size()));
  ASSERT_LT(pause, static_cast<std::ptrdiff_t>(window->ui.size()));
  EXPECT_GT(card, pause) << "the card is drawn after, so over, the game's UI";
}

TEST_F(SdkTest, AWindowWithoutTheCardClosesTheInterstitialAsHeadless) {
  // A replayed touch script must meet the level as it did when recorded headless.
  TolvKitSettings s = BaseSettings();
  s.interstitialCard = false;
  TolvKit& kit = Boot(s);
  auto backend = std::make_unique<WindowBackend>();
  WindowBackend* window = backend.get();
  engine->SetRenderBackend(std::move(backend));
  StartAndInitialize(kit);
  int closed = 0;
  ASSERT_TRUE(kit.ShowInterstitial("ad_interstitial_level_completed", [&] { ++closed; }));
  // Two frames are about 0.03 s, far less than the card's second, so a close by now shows that no
  // card was waited for.
  Frames(2);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(HasText(window->ui, "Advertisement"));
}

}  // namespace
}  // namespace SdkTests
