#pragma once
// Keeps the helicopter's engine loop running for the whole process: its level
// follows the game phase (eased over the configured change time) and its
// pitch the engine time scale. Lives on its own object
// "HelicopterSoundController", kept across scenes.
#include <memory>

#include "core/audio/AudioConfig.h"
#include "platform/engine/Component.h"

namespace Game {

class HelicopterSoundController final : public Platform::Component {
 public:
  static inline constexpr const char* kObjectName = "HelicopterSoundController";
  static inline constexpr const char* kHelicopterVolumeTag = "HelicopterVolume";
  static inline constexpr const char* kHelicopterPitchTag = "HelicopterPitch";

  enum class HelicopterSoundVolume { Menu = 1, Game = 2, Transition = 3, WinLose = 4 };

  HelicopterSoundController() { SetFrameHooks(kUpdate); }

  // Makes the instance unless one is alive; ready when this returns.
  static void Create();
  [[nodiscard]] static HelicopterSoundController* Instance();
  // Eases the level towards the phase's; nothing without an instance or for
  // a value that is no phase.
  static void SetHelicopterSound(HelicopterSoundVolume volume);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  std::shared_ptr<const AudioConfig> _config;
  bool _primary = false;
};

}  // namespace Game
