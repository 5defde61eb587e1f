/*
 * Turns three bus events into slow-motion resolvers and keeps them until they finish. Each handler
 * filters its event and passes a new resolver to Add; Update then advances the list and drops what
 * has completed. Subscriptions last from construction to Deinit, which the destructor also calls.
 */
#include "cover/time/ResolversContainer.h"

#include <algorithm>

#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "cover/reach/EnemyReachController.h"
#include "cover/shooting/CoverModeShieldActivaor.h"
#include "cover/shooting/CoverModeShieldActivateEvent.h"
#include "cover/time/CoverModeTimeManager.h"
#include "cover/time/TimescaleResolvers.h"
#include "platform/engine/GameObject.h"
#include "shooting/explosions/Explosive.h"
#include "shooting/projectiles/BulletEvents.h"

namespace Game {

ResolversContainer::ResolversContainer(CoverModeTimeManager& timeManager) : _timeManager(timeManager) {
  auto& bus = GlobalEventDispatcher::Instance();
  bus.AddListener(*this, &ResolversContainer::OnEnemyReachedWarning);
  bus.AddListener(*this, &ResolversContainer::OnBulletCollideObject);
  bus.AddListener(*this, &ResolversContainer::OnShieldActivate);
  _subscribed = true;
}

ResolversContainer::~ResolversContainer() { Deinit(); }

void ResolversContainer::Add(std::unique_ptr<ITimescaleResolver> resolver) {
  if (resolver) _resolvers.push_back(std::move(resolver));
}

// Completion is tested after the update, so a resolver that finishes this frame leaves in the same
// frame, stopped before it is destroyed.
void ResolversContainer::Update() {
  for (auto& r : _resolvers) r->Update();
  std::erase_if(_resolvers, [](const std::unique_ptr<ITimescaleResolver>& r) {
    if (!r->IsCompleted()) return false;
    r->Stop();
    return true;
  });
}

// May run twice, as when the owner calls it and then destroys the container: the second call finds
// an empty list and the cleared flag. The list is moved to a local first, so stopping resolvers
// never walks the member.
void ResolversContainer::Deinit() {
  auto resolvers = std::move(_resolvers);
  _resolvers.clear();
  for (auto& r : resolvers) r->Stop();
  if (!_subscribed) return;
  _subscribed = false;
  auto& bus = GlobalEventDispatcher::Instance();
  bus.RemoveListener(*this, &ResolversContainer::OnEnemyReachedWarning);
  bus.RemoveListener(*this, &ResolversContainer::OnBulletCollideObject);
  bus.RemoveListener(*this, &ResolversContainer::OnShieldActivate);
}

// Each warning adds its own resolver, so two events give two entries, each with the scale and
// times read at that moment.
void ResolversContainer::OnEnemyReachedWarning(const EnemyReachedWarningDistance& e) {
  if (!GlobalSettings::Switches.CoverModeSlomo) return;
  Add(std::make_unique<WarningEnemiesResolver>(e.Enemy, Configs::RemoteConfigWrapper::AgentWarningTimescale(),
                                               _timeManager.TimeScaleChangeTimeIn(),
                                               _timeManager.TimeScaleChangeTimeOut()));
}

// A bullet hit counts only if the object struck is still alive, carries an explosive that slows
// time, and the remote config allows it.
void ResolversContainer::OnBulletCollideObject(const BulletCollideObjectEvent& e) {
  Platform::GameObject* other = e.Other.GetAlive();
  const auto* explosive = other ? other->GetComponent<Explosive>() : nullptr;
  if (!explosive || !explosive->SlowTime() || !Configs::RemoteConfigWrapper::CoverModeExplosionSlowdown()) return;
  Add(std::make_unique<ExplosionResolver>(explosive->CoverModeTimescaleCurve()));
}

void ResolversContainer::OnShieldActivate(const CoverModeShieldActivateEvent& e) {
  const CoverModeShieldActivaor* sender = e.Sender.GetAlive();
  if (!sender || !sender->SlowTime()) return;
  Add(std::make_unique<ShieldResolver>(sender->TimescaleCurve()));
}

}  // namespace Game
