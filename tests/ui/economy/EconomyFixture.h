/*
 * Puts a store with a chosen outcome behind the game's screens and lets the test move time by
 * hand. SetUp resets the static economy state, binds the purchase link and starts the level
 * services; a test that buys calls OpenStore first. Step updates the services and then the engine
 * for each frame, and Press and Run are built on it. The base Tap and Seconds step only the
 * engine, so tests here use Press and Run instead.
 */
#pragma once
// The game's screens with the store stand-in behind their purchases, on a
// manual clock; frames run as a level scene runs them (its services first).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/Var.h"
#include "core/services/LevelServices.h"
#include "core/settings/GlobalSettings.h"
#include "meta/currency/GearsAgent.h"
#include "meta/offers/GearsOfferService.h"
#include "platform/engine/Clock.h"
#include "platform/store/StoreService.h"
#include "services/purchases/PurchaseManager.h"
#include "services/purchases/StoreLinkBinding.h"
#include "ui/ScreenFixture.h"
#include "ui/framework/PriceTextWrapper.h"

namespace UiTests {

class EconomyScreenTest : public ContentScreenTest {
 protected:
  void SetUp() override {
    ContentScreenTest::SetUp();
    // Set before the services start, so they read the manual clock from the beginning. TearDown
    // takes it away only after they have stopped.
    Platform::Clock::Set(&clock);
    Game::GlobalSettings::ResetForTests();
    Game::Meta::GearsAgent::ResetForTests();
    Purchases::PurchaseManager::ResetForTests();
    UI::PriceTextHelper::ResetForTests();
    Purchases::BindStoreLink();
    Game::LevelServices::Init(false);
  }
  void TearDown() override {
    Game::LevelServices::DeInit();
    Purchases::PurchaseManager::ResetForTests();
    UI::PriceTextHelper::ResetForTests();
    Game::Meta::GearsAgent::ResetForTests();
    Game::GlobalSettings::ResetForTests();
    Platform::Clock::Set(nullptr);
    ContentScreenTest::TearDown();
  }
  void OpenStore(Platform::StoreMode mode = Platform::StoreMode::Buy) {
    Platform::StoreSettings s;
    s.dataFolder = storeData.Path();
    s.mode = mode;
    // The engine owns the store and this pointer is borrowed. The subsystem has to be there before
    // Setup runs, and the three frames give the connection time to complete.
    store = engine->AddSubsystem(std::make_unique<Platform::StoreService>(s));
    Purchases::PurchaseManager::Instance().Setup();
    Step(3);
  }
  void Step(int n = 1, float dt = kFrame) {
    for (int i = 0; i < n; ++i) {
      Game::LevelServices::Update();
      engine->Step(dt);
    }
  }
  // Rounds to whole frames, so 3.5 s is 210 steps.
  void Run(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
  // A tap through the UI's pointer dispatch, in level frames.
  void Press(const Platform::Button& button) {
    Platform::Rect r = Platform::RectTransform::Of(button.GetGameObject())->ScreenRect();
    Platform::Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
    engine->GetInput().PushPointer({0, Platform::PointerEventType::Down, c});
    Step();
    engine->GetInput().PushPointer({0, Platform::PointerEventType::Up, c});
    Step();
  }
  // A gears offer that started now and runs `seconds` more.
  void StartGearsOffer(int seconds) {
    // The start is set to the current time, so with 59 the offer ends 59 seconds from now on the
    // manual clock.
    Remote({{"gears_offer_duration_seconds", seconds}});
    Game::Var::SetGearsOfferStartedTimestamp(Game::Offers::GearsOfferService::GetTimestamp());
  }
  template <typename T>
  static bool On(const Platform::Handle<T>& h) {
    // A GameObject is asked directly while a component is asked through its object. The choice is
    // made at compile time, so only the branch that fits T has to compile.
    if constexpr (std::is_same_v<T, Platform::GameObject>)
      return h.GetAlive() && h->ActiveInHierarchy();
    else
      return h.GetAlive() && h->GetGameObject().ActiveInHierarchy();
  }
  // The analytics records of a bank event type, in order.
  std::vector<std::string> BankEvents() const {
    // The name is checked for presence before it is read, so other events pass by harmlessly.
    // Keeping the order sent lets tests compare whole funnels.
    std::vector<std::string> out;
    for (const auto& r : sdk->AnalyticsRecords())
      if (r.call == "event" && r.args.contains("name") && r.args.at("name").get<std::string>().starts_with("bank_"))
        out.push_back(r.args.at("name").get<std::string>());
    return out;
  }

  // Moves only when a test calls Advance, so offer timers do not depend on how many frames have
  // run.
  Platform::ManualClock clock{1'893'499'200};  // 2030-01-01 12:00:00
  TestSupport::TempFolder storeData;
  Platform::StoreService* store = nullptr;
};

}  // namespace UiTests
