#include "ui/framework/PurchaseWrapper.h"

#include <algorithm>

#include "core/catalogs/PurchaseConstants.h"
#include "core/data/Var.h"
#include "core/services/LevelServices.h"
#include "core/time/Timer.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Time.h"
#include "ui/framework/BaseScreen.h"
#include "ui/framework/PurchaseWaitScreen.h"
#include "ui/framework/ScreenManager.h"

namespace UI {

namespace {
// The game-wide lock: the running purchase, its callbacks and its wrapper.
std::optional<std::string> g_currentPurchase;
PurchaseWrapper::Callback g_currentPurchaseCallback;
PurchaseWrapper::Callback g_currentPurchaseFailedCallback;
const PurchaseWrapper* g_owner = nullptr;

PurchaseWaitScreen* WaitScreen(const Platform::Handle<Platform::Object>& h) {
  return dynamic_cast<PurchaseWaitScreen*>(h.GetAlive());
}
}  // namespace

PurchaseWrapper::PurchaseWrapper(BaseScreen& context) : _context(&context) {}

PurchaseWrapper::~PurchaseWrapper() {
  if (!OwnsCurrentPurchase()) return;
  // The screen is gone mid-purchase (closed, or the scene reloaded): nobody is
  // left to call back; the grant still happens when the store answers.
  Platform::Log::Info("IAP Wrapper gone while {} runs; the lock is freed", *g_currentPurchase);
  Cleanup(false);
}

bool PurchaseWrapper::IsPurchaseInProgress() noexcept {
  return g_currentPurchase.has_value() || static_cast<bool>(g_currentPurchaseCallback);
}
const std::optional<std::string>& PurchaseWrapper::CurrentPurchase() noexcept { return g_currentPurchase; }
bool PurchaseWrapper::OwnsCurrentPurchase() const noexcept { return g_owner == this; }

void PurchaseWrapper::StartPurchase(const std::string& purchaseId, Callback purchaseComplete,
                                    Callback purchaseFailedCallback, const PurchaseExtras& extras) {
  if (IsPurchaseInProgress()) {
    Platform::Log::Error("Some purchase is already in progress");
    return;
  }
  const Purchases::ProductGroup group = Purchases::PurchaseConstants::GroupOf(purchaseId);
  if (group == Purchases::ProductGroup::Energy && !Game::Meta::EventUtils::IsRunningEvent()) {
    Platform::Log::Error("IAP {} refused: no live event runs to take the energy", purchaseId);
    return;
  }
  Platform::Log::Info("IAP Wrapper StartPurchase");
  g_currentPurchase = purchaseId;
  g_currentPurchaseCallback = std::move(purchaseComplete);
  g_currentPurchaseFailedCallback = std::move(purchaseFailedCallback);
  g_owner = this;

  // Stored and saved before the store is asked, so that a kill after the
  // payment still grants them. A delivery of the product that waits keeps its own.
  PurchaseContext context;
  context.extras = extras;
  if (group == Purchases::ProductGroup::Starterpack) context.gun = Game::Var::StarterPackGunId();
  if (!StoreLink::IsDeliveryWaiting(purchaseId) && (context.gun >= 0 || !extras.Empty())) {
    PurchaseContextStore::Save(purchaseId, context);
    Platform::PreferencesStore::Current().Save();
  }

  if (ScreenManager* manager = ScreenManager::Instance())
    _waitScreen = Platform::Handle<Platform::Object>(manager->Show(Game::UIScreens::PurchaseWaitScreen, false));
  _completed = StoreLink::OnPurchaseCompleted([this](const std::string& id) { OnPurchaseCompleted(id); });
  _failed = StoreLink::OnPurchaseFailed(
      [this](const std::string* id, Platform::PurchaseFailureReason reason) { OnPurchaseFailed(id, reason); });
  _waited = 0;
  if (Game::Timer* timer = Game::LevelServices::Timer()) {
    timer->AddUpdateListener(*this, &PurchaseWrapper::OnUpdate);
    _ticking = true;
  }
  StoreLink::StartPurchase(purchaseId);
}

void PurchaseWrapper::OnPurchaseCompleted(const std::string& productId) {
  Platform::Log::Info("IAP Wrapper OnPurchaseCompleted {}", productId);
  // Another product (a restore arriving meanwhile) leaves this one waiting.
  if (!g_currentPurchase || productId != *g_currentPurchase) return;
  Platform::Log::Info("IAP Sending purchase compete event");
  // Freed before the screen hears of it: its callback may start the next purchase.
  Callback done = std::move(g_currentPurchaseCallback);
  Cleanup(false);
  if (done) done();
  Platform::Log::Info("-----------------");
}

void PurchaseWrapper::OnPurchaseFailed(const std::string* productId, Platform::PurchaseFailureReason reason) {
  using Reason = Platform::PurchaseFailureReason;
  Callback failed;
  // A failure of another product ends this purchase too, without its callbacks.
  if (productId && g_currentPurchase && *productId == *g_currentPurchase)
    failed = std::move(g_currentPurchaseFailedCallback);
  // Without a product the store was never asked: nothing will deliver the extras.
  if (!productId && g_currentPurchase) PurchaseContextStore::Delete(*g_currentPurchase);
  // Store not ready or product unknown: the player sees "no connection"
  // instead of the screen's failure handling.
  Cleanup(reason == Reason::Unknown || (!productId && reason == Reason::ProductUnavailable));
  if (failed) failed();
}

void PurchaseWrapper::OnUpdate() {
  if (!OwnsCurrentPurchase()) return;
  _waited += std::min(Platform::Time::UnscaledDeltaTime(), kLongestCountedFrameSeconds);
  if (_waited < kTimeoutSeconds) return;
  const std::string id = *g_currentPurchase;
  Platform::Log::Error("IAP {} had no answer in {} s; given up", id, kTimeoutSeconds);
  OnPurchaseFailed(&id, Platform::PurchaseFailureReason::Unknown);
}

void PurchaseWrapper::Cleanup(bool showNoConnectionState) {
  _completed.Reset();
  _failed.Reset();
  if (_ticking) {
    if (Game::Timer* timer = Game::LevelServices::Timer()) timer->RemoveUpdateListener(*this, &PurchaseWrapper::OnUpdate);
    _ticking = false;
  }
  if (OwnsCurrentPurchase()) {
    g_currentPurchase.reset();
    g_currentPurchaseCallback = nullptr;
    g_currentPurchaseFailedCallback = nullptr;
    g_owner = nullptr;
  }
  PurchaseWaitScreen* wait = WaitScreen(_waitScreen);
  _waitScreen = {};
  if (!wait) return;
  if (showNoConnectionState)
    wait->SwitchToNoConnectionState();
  else
    wait->Close();
}

}  // namespace UI
