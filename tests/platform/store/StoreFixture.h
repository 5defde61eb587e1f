/*
 * Gives the store tests an engine, a store and a recording listener over one temporary folder.
 * Restart replaces all three but keeps the folder, so the ledger in it carries purchases from one
 * session to the next. Open also initialises the store and steps three frames, after which a test
 * acts on the store, calls Frames and reads what the listener recorded.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/store/StoreService.h"
#include "platform/support/ServiceTestSupport.h"

namespace StoreTests {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr const char* kCoins = "in.app.money.opt1.usd5";
inline constexpr const char* kStarter = "in.app.starter.usd3";
inline constexpr const char* kUnlisted = "in.app.not.in.catalogue";

// Records everything the store tells the game.
class RecordingListener final : public Platform::IStoreListener {
 public:
  struct Delivery {
    std::string productId, transactionId;
    bool hasReceipt;
    int64_t frame;
  };
  struct Failure {
    std::string productId;  // empty when the store gave no product
    Platform::PurchaseFailureReason reason;
    int64_t frame;
  };
  void OnInitializeFailed(Platform::InitializationFailureReason reason) override { initFailure = reason; }
  Platform::PurchaseProcessingResult ProcessPurchase(const Platform::PurchaseEvent& e) override {
    const Platform::Product& p = e.purchasedProduct;
    deliveries.push_back({p.definition.id, p.transactionId, p.hasReceipt, Platform::Time::FrameCount()});
    return answer;
  }
  void OnPurchaseFailed(const Platform::Product* product, Platform::PurchaseFailureReason reason) override {
    // The store passes null for an id it does not know, which is recorded as an empty string.
    failures.push_back({product ? product->definition.id : "", reason, Platform::Time::FrameCount()});
  }
  void OnInitialized(Platform::IStoreController& c, Platform::IStoreExtensions& e) override {
    controller = &c;
    extensions = &e;
  }

  // Returned for every delivery until a test changes it. Restart makes a new listener, so the
  // answer is Complete again in the next session.
  Platform::PurchaseProcessingResult answer = Platform::PurchaseProcessingResult::Complete;
  std::optional<Platform::InitializationFailureReason> initFailure;
  Platform::IStoreController* controller = nullptr;
  Platform::IStoreExtensions* extensions = nullptr;
  std::vector<Delivery> deliveries;
  std::vector<Failure> failures;
};

class StoreTest : public ::testing::Test {
 protected:
  static std::vector<Platform::ProductDefinition> Catalogue() {
    using Platform::ProductType;
    return {{kCoins, ProductType::Consumable},
            {kStarter, ProductType::NonConsumable},
            {kUnlisted, ProductType::Consumable}};
  }
  // A fresh engine and store over the same data folder: an application restart.
  Platform::StoreService& Restart(Platform::StoreMode mode = Platform::StoreMode::Buy) {
    // The engine owns the store, so this pointer is cleared before the engine goes.
    store = nullptr;
    // The old engine and its store must go before the listener they were given is replaced in the
    // next line.
    engine.reset();
    listener = std::make_unique<RecordingListener>();
    engine = std::make_unique<Platform::Engine>();
    Platform::StoreSettings s;
    s.mode = mode;
    s.dataFolder = data.Path();
    store = engine->AddSubsystem(std::make_unique<Platform::StoreService>(s));
    return *store;
  }
  // Restart, initialise and run until the store has answered.
  void Open(Platform::StoreMode mode = Platform::StoreMode::Buy) {
    Restart(mode).Initialize(*listener, Catalogue());
    Frames(3);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(kFrame);
  }

  // Declared first and so destroyed last: the folder is still there when the store shuts down.
  TestSupport::TempFolder data;
  // Declared before the engine so that it outlives the store.
  std::unique_ptr<RecordingListener> listener;
  std::unique_ptr<Platform::Engine> engine;
  Platform::StoreService* store = nullptr;
};

}  // namespace StoreTests
