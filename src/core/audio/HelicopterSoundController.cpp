/*
 * Starts the engine loop as an ordinary effect through AudioManager, then steers it by writing two
 * master mixer parameters. The volume parameter moves only when a phase is set, through a tween;
 * the pitch parameter is rewritten each frame from a curve. Awake claims the shared instance
 * handle and loads the configuration that both paths read, so without it neither writes anything.
 */
#include "core/audio/HelicopterSoundController.h"

#include "core/audio/AudioManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"

namespace Game {

namespace {
Platform::Handle<HelicopterSoundController> g_instance;
}

void HelicopterSoundController::Create() {
  if (g_instance.GetAlive()) return;
  Platform::Engine::Current().CreateGameObject(kObjectName)->AddComponent<HelicopterSoundController>();
}

HelicopterSoundController* HelicopterSoundController::Instance() { return g_instance.GetAlive(); }

void HelicopterSoundController::Awake() {
  // A second copy removes its whole object and returns before _primary is set, so its OnDestroy
  // leaves the first one's handle alone.
  if (g_instance.GetAlive() && g_instance.GetAlive() != this) {
    Platform::Destroy(&GetGameObject());
    return;
  }
  _primary = true;
  g_instance = this;
  auto& engine = Platform::Engine::Current();
  engine.DontDestroyOnLoad(&GetGameObject());
  _config = engine.GetResources().Load<AudioConfig>(AudioConfig::kResourcePath);
  AudioManager::Play(Sounds::HelicopterLoop);
}

void HelicopterSoundController::OnDestroy() {
  if (_primary && g_instance.Get() == this) g_instance.Reset();
}

void HelicopterSoundController::SetHelicopterSound(HelicopterSoundVolume volume) {
  HelicopterSoundController* self = Instance();
  if (!self || !self->_config) return;
  const AudioConfig& c = *self->_config;
  float target = 0;
  switch (volume) {
    case HelicopterSoundVolume::Menu: target = c.HelicopterSoundMenu(); break;
    case HelicopterSoundVolume::Game: target = c.HelicopterSoundGame(); break;
    case HelicopterSoundVolume::Transition: target = c.HelicopterSoundFly(); break;
    case HelicopterSoundVolume::WinLose: target = c.MuteValue(); break;
    default: return;
  }
  Platform::AudioMixer* mixer = c.MasterMixer();
  if (!mixer) return;
  // The mixer lives with the audio system for the process; the tween may hold it.
  Platform::Tweens::To<float>(
      [mixer]() {
        // The tween reads its start from the mixer, so a change begins at the level now heard, not
        // at the previous phase's target.
        float v = 0;
        mixer->GetFloat(kHelicopterVolumeTag, v);
        return v;
      },
      [mixer](const float& v) { mixer->SetFloat(kHelicopterVolumeTag, v); }, target, c.HelicopterSoundChangeTime());
}

void HelicopterSoundController::Update() {
  if (!_config) return;
  if (Platform::AudioMixer* mixer = _config->MasterMixer())
    mixer->SetFloat(kHelicopterPitchTag, _config->TimescaleToHelicopterPitch().Evaluate(Platform::Time::TimeScale()));
}

void HelicopterSoundController::OnApplicationPause(bool paused) {
  Platform::Log::Info("HelicopterSoundController: application pause {}", paused);
  // AudioManager stops and frees its effect sources on a pause, the loop among them, so it has to
  // be started anew on resume.
  if (!paused) AudioManager::Play(Sounds::HelicopterLoop);
}

}  // namespace Game
