#pragma once
// The time-scale resolvers of one cover run, in the order they came. It makes
// one for each warning entry, each slowing explosive hit and each slowing
// shield; Update drops the completed ones. Deinit stops them all and ends
// its own subscriptions.
#include <memory>
#include <vector>

#include "core/events/Handler.h"
#include "cover/time/ITimescaleResolver.h"

namespace Game {

class BulletCollideObjectEvent;
class CoverModeShieldActivateEvent;
class CoverModeTimeManager;
class EnemyReachedWarningDistance;

class ResolversContainer final : public HandlerOwner {
 public:
  explicit ResolversContainer(CoverModeTimeManager& timeManager);
  ~ResolversContainer() override;
  ResolversContainer(const ResolversContainer&) = delete;
  ResolversContainer& operator=(const ResolversContainer&) = delete;

  void Add(std::unique_ptr<ITimescaleResolver> resolver);
  void Update();
  void Deinit();

  [[nodiscard]] const std::vector<std::unique_ptr<ITimescaleResolver>>& Resolvers() const noexcept {
    return _resolvers;
  }
  [[nodiscard]] size_t Count() const noexcept { return _resolvers.size(); }

 private:
  void OnEnemyReachedWarning(const EnemyReachedWarningDistance& e);
  void OnBulletCollideObject(const BulletCollideObjectEvent& e);
  void OnShieldActivate(const CoverModeShieldActivateEvent& e);

  CoverModeTimeManager& _timeManager;
  std::vector<std::unique_ptr<ITimescaleResolver>> _resolvers;
  bool _subscribed = false;
};

}  // namespace Game
