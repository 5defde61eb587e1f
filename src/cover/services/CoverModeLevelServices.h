#pragma once
// The cover-mode part of the level services: the scene's slow-motion time
// manager (on the game root) and the explosion light service.
#include <memory>

#include "core/services/ILevelService.h"
#include "platform/engine/Object.h"

namespace Game {

class CoverModeTimeManager;
class ExplosionLightService;

class CoverModeLevelServices final : public ILevelService {
 public:
  CoverModeLevelServices();
  ~CoverModeLevelServices() override;
  // Logs when the game root carries no time manager.
  void Init() override;
  void DeInit() override;

  [[nodiscard]] CoverModeTimeManager* TimeManager() const;
  [[nodiscard]] ExplosionLightService* ExplosionLight() const noexcept { return _explosionLight.get(); }

 private:
  Platform::Handle<CoverModeTimeManager> _timeManager;
  std::unique_ptr<ExplosionLightService> _explosionLight;
};

}  // namespace Game
