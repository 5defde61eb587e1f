#pragma once
// The optional frame-rate label: the share of one-second windows in each
// 10 fps band during rounds, then the last window's rate.
#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"

namespace Game {

class FpsCounterUi final : public Platform::Component {
 public:
  static constexpr float _updateTextTimeout = 1.0f;

  void Awake() override;
  void Update() override;

 private:
  Platform::Handle<Platform::Text> _fpsLabel;
  int _countFrames = 0;
  float _updateTextTimer = 0;
  int _totalSamples = 0;
  std::array<int, 6> _samples{};
  std::string _stringBuilder;
};

}  // namespace Game
