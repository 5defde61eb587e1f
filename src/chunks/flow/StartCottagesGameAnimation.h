#pragma once
// The start of a cottages level: the rig cuts straight to the starting
// cottage, which wakes 1.5 s later; the animation ends 4 s after it began.
#include <memory>

#include "chunks/flow/StartGameAnimation.h"

namespace Game::Configs {
class CottagesConfig;
}

namespace ChunkSaveSystem {

class StartCottagesGameAnimation final : public StartGameAnimation {
 public:
  static inline constexpr float kActivationDelay = 1.5f;  // seconds after the cut
  static inline constexpr float kEndDelay = 2.5f;         // seconds after the activation

  StartCottagesGameAnimation(const std::vector<PatternController*>& patterns, Platform::Transform& cameraParent,
                             std::optional<float> rotateTo);
  void Play(std::function<void()> onEnded) override;
  [[nodiscard]] float GetRotationAngle() override;
  [[nodiscard]] float GetCameraX() override;
  [[nodiscard]] float GetCameraY() override;
  [[nodiscard]] float GetCameraZ() override;

 private:
  [[nodiscard]] Platform::Transform* Current() const;

  std::shared_ptr<const Game::Configs::CottagesConfig> _config;
  Platform::Handle<PatternController> _currentPattern;
};

}  // namespace ChunkSaveSystem
