#pragma once
// Which difficulties keep an enemy; comes with the enemy templates. Below the
// remote adaptive-difficulty start level only the default switch counts.
#include "platform/engine/Component.h"

namespace Game {

class DifficultyEnemyEnabler final : public Platform::Component {
 public:
  DifficultyEnemyEnabler() { SetFrameHooks(0); }

  [[nodiscard]] bool EnableOnDefault() const noexcept { return _enableOnDefault; }
  [[nodiscard]] bool EnableOnEasy() const noexcept { return _enableOnEasy; }
  [[nodiscard]] bool EnableOnNormal() const noexcept { return _enableOnNormal; }
  [[nodiscard]] bool EnableOnHard() const noexcept { return _enableOnHard; }
  // Whether the enemy plays at the current level and difficulty tier.
  [[nodiscard]] bool ShouldEnable() const;
  void Set(bool onDefault, bool onEasy, bool onNormal, bool onHard) noexcept {
    _enableOnDefault = onDefault;
    _enableOnEasy = onEasy;
    _enableOnNormal = onNormal;
    _enableOnHard = onHard;
  }

 private:
  bool _enableOnDefault = true;
  bool _enableOnEasy = true;
  bool _enableOnNormal = true;
  bool _enableOnHard = true;
};

}  // namespace Game
