/*
 * Fills price labels by polling the store until it has a localised price. Two static lists own the
 * wrappers: CreatePriceTextWrapper puts a new one in the waiting list, the level timer then drives
 * its OnUpdate, and DeInit raises Finished, whose handler moves it to the done list. The next
 * creation empties that list, so a returned reference must not be used once its wrapper has
 * finished and another label was created.
 */
#include "ui/framework/PriceTextWrapper.h"

#include <algorithm>

#include "core/services/LevelServices.h"
#include "core/time/Timer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "ui/framework/StoreLink.h"

namespace UI {

namespace {
std::vector<std::unique_ptr<PriceTextWrapper>>& Waiting() {
  static std::vector<std::unique_ptr<PriceTextWrapper>> wrappers;
  return wrappers;
}
// Finished wrappers are freed at the next creation: one finishes inside its
// own per-frame call.
std::vector<std::unique_ptr<PriceTextWrapper>>& Done() {
  static std::vector<std::unique_ptr<PriceTextWrapper>> done;
  return done;
}

void OnFinished(PriceTextWrapper& wrapper) {
  auto& waiting = Waiting();
  auto it = std::find_if(waiting.begin(), waiting.end(), [&](const auto& w) { return w.get() == &wrapper; });
  if (it == waiting.end()) return;
  // Ownership moves out before the erase, so the erase destroys only an empty pointer; the wrapper
  // is still inside its own DeInit here.
  Done().push_back(std::move(*it));
  waiting.erase(it);
}
}  // namespace

PriceTextWrapper::PriceTextWrapper(Platform::Text& text, std::string purchaseId)
    : _text(&text), _purchaseId(std::move(purchaseId)) {
  if (Game::Timer* timer = Game::LevelServices::Timer()) {
    timer->AddUpdateListener(*this, &PriceTextWrapper::OnUpdate);
    _listening = true;
  } else {
    Platform::Log::Warning("IAP price label of {} made outside a level scene; it stays empty", _purchaseId);
  }
}

PriceTextWrapper::~PriceTextWrapper() {
  if (!_listening) return;
  if (Game::Timer* timer = Game::LevelServices::Timer()) timer->RemoveUpdateListener(*this, &PriceTextWrapper::OnUpdate);
}

void PriceTextWrapper::OnUpdate() {
  if (_isFinished) return;
  _timer += Platform::Time::UnscaledDeltaTime();
  if (_timer <= kUpdateTime) return;
  _timer = 0;
  auto* text = dynamic_cast<Platform::Text*>(_text.GetAlive());
  if (!text) {
    DeInit();
    return;
  }
  const std::string price = StoreLink::GetLocalisedPrice(_purchaseId);
  if (price.empty()) {
    text->SetText(std::string(static_cast<size_t>(_currentPointsCount), '.'));
    // Steps through 3, 1, 2, 3: 3 % 3 + 1 = 1, 1 % 3 + 1 = 2, 2 % 3 + 1 = 3, so the count never
    // reaches 0 and the label never goes blank.
    _currentPointsCount = _currentPointsCount % kMaxPointsCount + 1;
    return;
  }
  text->SetText(price);
  DeInit();
}

void PriceTextWrapper::DeInit() {
  if (_isFinished) return;
  // Set before Finished is raised, so a repeated DeInit or a late OnUpdate returns early and the
  // handlers run once.
  _isFinished = true;
  if (_listening) {
    if (Game::Timer* timer = Game::LevelServices::Timer())
      timer->RemoveUpdateListener(*this, &PriceTextWrapper::OnUpdate);
    _listening = false;
  }
  Finished.Invoke(*this);
}

PriceTextWrapper& PriceTextHelper::CreatePriceTextWrapper(Platform::Text& text, const std::string& purchaseId) {
  Done().clear();
  auto& wrapper = *Waiting().emplace_back(std::make_unique<PriceTextWrapper>(text, purchaseId));
  wrapper.Finished.Add(Game::Handler<PriceTextWrapper&>::Bind(&OnFinished));
  return wrapper;
}

size_t PriceTextHelper::WaitingCount() { return Waiting().size(); }

void PriceTextHelper::ResetForTests() {
  Waiting().clear();
  Done().clear();
}

}  // namespace UI
