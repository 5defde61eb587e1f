/*
 * Keeps the store's bound functions and the purchase listeners in process-wide state, so screens
 * need no reference to the purchase manager. Requests go out through g_bindings; results come back
 * through the two raising calls, which walk the listener maps. One id counter serves both maps,
 * and a Subscription removes its entry by that id.
 */
#include "ui/framework/StoreLink.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/engine/Log.h"

namespace UI {

namespace {
StoreBindings g_bindings;
// Starts at 1 because a Subscription with id 0 counts as disconnected.
uint64_t g_nextId = 1;
std::map<uint64_t, StoreLink::Completed> g_completed;
std::map<uint64_t, StoreLink::Failed> g_failed;

template <typename Map, typename... Args>
void Raise(Map& listeners, Args&&... args) {
  // By id, looked up again before each call: callbacks may disconnect others.
  std::vector<uint64_t> ids;
  // Ids only grow, so the map's order is the order of subscribing. A callback added during the
  // round is not in this list and waits for the next raise.
  for (const auto& [id, fn] : listeners) ids.push_back(id);
  for (uint64_t id : ids) {
    auto it = listeners.find(id);
    if (it == listeners.end()) continue;
    auto fn = it->second;  // a copy: the callback may disconnect itself
    // Passed as lvalues rather than forwarded, so one callback cannot move a value away from the
    // next.
    fn(args...);
  }
}
}  // namespace

StoreLink::Subscription& StoreLink::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Reset();
    _id = other._id;
    other._id = 0;
  }
  return *this;
}

void StoreLink::Subscription::Reset() {
  if (_id == 0) return;
  // An id is in at most one of the maps, so at least one of these erases does nothing.
  g_completed.erase(_id);
  g_failed.erase(_id);
  _id = 0;
}

void StoreLink::Bind(StoreBindings bindings) { g_bindings = std::move(bindings); }
void StoreLink::Unbind() { g_bindings = {}; }

void StoreLink::StartPurchase(const std::string& productId) {
  if (g_bindings.startPurchase) {
    g_bindings.startPurchase(productId);
    return;
  }
  Platform::Log::Error("IAP store link not bound; {} cannot be bought", productId);
  // Listeners run before StartPurchase returns in this case.
  RaisePurchaseFailed(nullptr, Platform::PurchaseFailureReason::ProductUnavailable);
}

std::string StoreLink::GetLocalisedPrice(const std::string& productId) {
  return g_bindings.getLocalisedPrice ? g_bindings.getLocalisedPrice(productId) : std::string();
}

bool StoreLink::IsDeliveryWaiting(const std::string& productId) {
  return g_bindings.isDeliveryWaiting && g_bindings.isDeliveryWaiting(productId);
}

StoreLink::Subscription StoreLink::OnPurchaseCompleted(Completed callback) {
  const uint64_t id = g_nextId++;
  g_completed.emplace(id, std::move(callback));
  return Subscription(id);
}

StoreLink::Subscription StoreLink::OnPurchaseFailed(Failed callback) {
  const uint64_t id = g_nextId++;
  g_failed.emplace(id, std::move(callback));
  return Subscription(id);
}

void StoreLink::RaisePurchaseCompleted(const std::string& productId) { Raise(g_completed, productId); }

void StoreLink::RaisePurchaseFailed(const std::string* productId, Platform::PurchaseFailureReason reason) {
  Raise(g_failed, productId, reason);
}

size_t StoreLink::SubscriptionCount() { return g_completed.size() + g_failed.size(); }

}  // namespace UI
