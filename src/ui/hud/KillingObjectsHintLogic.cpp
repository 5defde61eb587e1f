/*
 * Groups hazard hits into short windows and asks for at most one hint per window. The first event
 * from a hazard object not yet handled starts _killCountTimer, further ones add to the counts per
 * kind, and Update runs the timer down and calls CloseWindow. That picks the winning kind, passes
 * it to HintRequests and marks the window's objects as handled.
 */
#include "ui/hud/KillingObjectsHintLogic.h"

#include <algorithm>

#include "core/events/GlobalEventDispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "ui/hud/HintRequests.h"

namespace UI::Elements {

namespace {
constexpr size_t kListRoom = 32;
}  // namespace

void KillingObjectsHintLogic::Start() {
  // A blast's kills are counted without allocating: room for every kind and
  // a timer for each kind that has a hint, made now.
  _killsForDeltatime.reserve(kListRoom);
  _currentObjects.reserve(kListRoom);
  _handledObjects.reserve(kListRoom);
  // Zero means the kind is ready to show at once.
  for (const SingleHint& hint : _hintsSettings) _refreshTimers.try_emplace(static_cast<int>(hint.objectType), 0.0f);
  Game::GlobalEventDispatcher::Instance().AddListener(*this, &KillingObjectsHintLogic::OnCharacterAffected);
}

void KillingObjectsHintLogic::OnDestroy() {
  Game::GlobalEventDispatcher::Instance().RemoveListener(*this, &KillingObjectsHintLogic::OnCharacterAffected);
}

void KillingObjectsHintLogic::OnCharacterAffected(const Game::CharacterAffectedByKillingObjectEvent& e) {
  Platform::Log::Info("OnEnemyDown:: {}", Game::ToString(e.Type));
  const Platform::Handle<Platform::GameObject>& key = e.KillingObject;
  auto has = [&key](const auto& list) { return std::find(list.begin(), list.end(), key) != list.end(); };
  // Checked before the timer is touched, so a hazard that goes on hitting after its window cannot
  // open another.
  if (has(_handledObjects)) return;
  // Only the first hit sets the timer; later hits do not extend the window.
  if (_killCountTimer <= 0) _killCountTimer = _killCountTimeout;
  auto it = std::find_if(_killsForDeltatime.begin(), _killsForDeltatime.end(),
                         [&](const auto& entry) { return entry.first == e.Type; });
  if (it == _killsForDeltatime.end())
    _killsForDeltatime.emplace_back(e.Type, 1);
  else
    ++it->second;
  if (!has(_currentObjects)) _currentObjects.push_back(key);
}

void KillingObjectsHintLogic::Update() {
  const float dt = Platform::Time::DeltaTime();
  if (_killCountTimer > 0) {
    _killCountTimer -= dt;
    if (_killCountTimer <= 0) CloseWindow();
  }
  for (auto& [type, timer] : _refreshTimers)
    if (timer > 0) timer -= dt;
}

void KillingObjectsHintLogic::CloseWindow() {
  const SingleHint* best = nullptr;
  int bestCount = 0;
  for (const auto& [type, count] : _killsForDeltatime) {
    const SingleHint* setting = nullptr;
    // If several settings name the same kind, the first one is used.
    for (const SingleHint& h : _hintsSettings)
      if (h.objectType == type) {
        setting = &h;
        break;
      }
    // Kinds are ruled out before counts are compared: 5 hits of a kind that needs 6 lose to 3 hits
    // of a kind that needs 2.
    if (!setting || RefreshTimer(type) > 0 || count < setting->minKillsToShowHint) continue;
    // On equal counts the kind counted first stays.
    if (!best || count > bestCount) {
      best = setting;
      bestCount = count;
    }
  }
  if (best) {
    HintRequests::Show(best->hintType, {0, 0, 0});
    // Only the kind that was shown starts its rest; the losing kinds stay ready.
    RefreshTimer(best->objectType) = best->refreshTime;
  }
  _killsForDeltatime.clear();
  // Objects are marked as handled even when no hint was shown.
  _handledObjects.insert(_handledObjects.end(), _currentObjects.begin(), _currentObjects.end());
  _currentObjects.clear();
}

}  // namespace UI::Elements
