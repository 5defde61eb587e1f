// The window's choosers wired into the SDK and the store, answered by taps.
#include <optional>
#include <string>
#include <vector>

#include "DialogTaps.h"
#include "platform/engine/Scenes.h"
#include "platform/sdk/DialogAdChooser.h"
#include "platform/sdk/SdkFixture.h"
#include "platform/store/DialogPurchaseChooser.h"
#include "platform/store/StoreFixture.h"

namespace DialogTests {
namespace {

using namespace Platform;

inline constexpr const char* kEmptyScene = "ChooserTestEmpty";

class AdDialogTest : public SdkTests::SdkTest {
 protected:
  // Boots the kit and puts a new dialog chooser in it. The kit and the fixture share the chooser,
  // which lets a test reach the open dialog through `chooser` while the kit drives it. A second
  // call replaces the fixture's chooser, so each one must be looked up again after booting.
  TolvKit& BootWithDialog(AdsMode mode = AdsMode::Watch) {
    TolvKit& kit = Boot();
    chooser = std::make_shared<DialogAdChooser>(mode);
    kit.SetAdChooser(chooser);
    return kit;
  }
  std::shared_ptr<DialogAdChooser> chooser;
};

TEST_F(AdDialogTest, TheTappedButtonDecidesTheRewardedResult) {
  struct Case {
    size_t option;
    bool watched;
  };
  // Option 0 must report the ad as watched and option 1 as not watched. Each case boots again, so
  // no state of the first answer carries into the second.
  for (Case c : {Case{0, true}, Case{1, false}}) {
    TolvKit& kit = BootWithDialog();
    std::vector<bool> results;
    // The callback collects into a vector rather than a single flag, so a result delivered twice
    // fails the comparison below.
    kit.ShowRewarded("double_reward", [&](bool watched) { results.push_back(watched); });
    Frames(5);
    ChoiceDialog* dialog = chooser->Dialog().Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->Title().find("double_reward"), std::string::npos);
    EXPECT_TRUE(results.empty()) << "the game waits for the player";
    EXPECT_FALSE(kit.IsRewardedAvailable("double_reward")) << "one ad at a time";

    TapOption(*engine, c.option);
    // The tap has already stepped two frames, one for the press and one for the release; these two
    // let the answer travel from the dialog through the kit to the game's callback.
    Frames(2);
    EXPECT_EQ(results, std::vector<bool>{c.watched}) << "option " << c.option;
    EXPECT_EQ(chooser->Dialog().Get(), nullptr);
    EXPECT_TRUE(kit.IsRewardedAvailable("double_reward"));
  }
}

TEST_F(AdDialogTest, ASceneChangeWhileOpenClosesTheAdEarly) {
  Registry::Instance().RegisterScene(kEmptyScene, [] {});
  TolvKit& kit = BootWithDialog();
  std::vector<bool> results;
  kit.ShowRewarded("revive", [&](bool watched) { results.push_back(watched); });
  Frames(2);
  ASSERT_TRUE(engine->LoadScene(kEmptyScene));
  Frames(3);
  // The dismissed dialog must still answer the game, once and with false; without that a game
  // waiting for its revive result would wait forever.
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(chooser->Dialog().Get(), nullptr);
}

TEST_F(AdDialogTest, UnavailableAdsOpenNoDialog) {
  TolvKit& kit = BootWithDialog(AdsMode::Unavailable);
  std::vector<bool> results;
  EXPECT_FALSE(kit.IsRewardedAvailable("revive"));
  kit.ShowRewarded("revive", [&](bool watched) { results.push_back(watched); });
  Frames(2);
  // The refusal arrives through the same callback as a real answer, so a caller needs no separate
  // path for missing ads.
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(OpenDialog(*engine), nullptr);
}

class PurchaseDialogTest : public StoreTests::StoreTest {
 protected:
  void OpenWithDialog() {
    Open();
    chooser = std::make_shared<DialogPurchaseChooser>();
    store->SetChooser(chooser);
  }
  std::shared_ptr<DialogPurchaseChooser> chooser;
};

TEST_F(PurchaseDialogTest, TheTappedButtonDecidesThePurchase) {
  struct Case {
    size_t option;
    std::optional<PurchaseFailureReason> failure;  // nullopt: bought
  };
  // The option's position is the contract here: 0 buys, and 1 to 3 each map to their own failure
  // reason. Reordering the dialog's buttons means reordering this table.
  const Case cases[] = {{0, std::nullopt},
                        {1, PurchaseFailureReason::UserCancelled},
                        {2, PurchaseFailureReason::PaymentDeclined},
                        {3, PurchaseFailureReason::Unknown}};
  for (const Case& c : cases) {
    // Reopens the store for each case. The exact counts below need a listener that starts empty,
    // or the second failing case would already see two failures.
    OpenWithDialog();
    store->InitiatePurchase(StoreTests::kCoins);
    Frames(3);
    ChoiceDialog* dialog = chooser->Dialog().Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->OptionCount(), 4u);
    EXPECT_TRUE(listener->deliveries.empty() && listener->failures.empty()) << "the store waits for the player";

    TapOption(*engine, c.option);
    Frames(2);
    // Exactly one of the two lists may grow: a failure comes without a delivery and a purchase
    // without a failure.
    if (c.failure) {
      ASSERT_EQ(listener->failures.size(), 1u) << "option " << c.option;
      EXPECT_EQ(listener->failures[0].reason, *c.failure);
      EXPECT_TRUE(listener->deliveries.empty());
    } else {
      ASSERT_EQ(listener->deliveries.size(), 1u);
      EXPECT_EQ(listener->deliveries[0].productId, StoreTests::kCoins);
      EXPECT_TRUE(listener->failures.empty());
    }
    EXPECT_EQ(chooser->Dialog().Get(), nullptr);
  }
}

TEST_F(PurchaseDialogTest, ASceneChangeWhileOpenCancelsAndTheStoreTakesTheNextPurchase) {
  Registry::Instance().RegisterScene(kEmptyScene, [] {});
  OpenWithDialog();
  store->InitiatePurchase(StoreTests::kCoins);
  Frames(2);
  ASSERT_TRUE(engine->LoadScene(kEmptyScene));
  Frames(3);
  ASSERT_EQ(listener->failures.size(), 1u);
  EXPECT_EQ(listener->failures[0].reason, PurchaseFailureReason::UserCancelled);

  // A purchase left pending by the closed dialog would block this one, so its delivery shows that
  // the cancellation was carried through to the store.
  store->InitiatePurchase(StoreTests::kCoins);
  Frames(2);
  TapOption(*engine, 0);
  Frames(2);
  EXPECT_EQ(listener->deliveries.size(), 1u);
}

}  // namespace
}  // namespace DialogTests
