#pragma once
// The explosive prop an explosive template carries; holds its blast settings.
#include "core/pool/PoolItemType.h"
#include "platform/engine/Component.h"

namespace Game {

class Explosive : public Platform::Component {
 public:
  Explosive() { SetFrameHooks(0); }

  struct Settings {
    float explosionRadius = 0;
    float explosionForce = 0;
    float nextExplosionDelay = 0;
    int damage = 0;
    bool participateInSequences = false;
    float runningAgentExplosionRadius = 0;
    PoolItemType explosionPrefab = PoolItemType::None;
    bool operator==(const Settings&) const = default;
  };
  [[nodiscard]] const Settings& GetSettings() const noexcept { return _settings; }
  void SetSettings(const Settings& s) noexcept { _settings = s; }

 private:
  Settings _settings;
};

}  // namespace Game
