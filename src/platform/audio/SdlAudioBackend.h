#pragma once
// Sound through SDL2: the device callback mixes the voices (no allocation,
// no frees there: the main thread owns the clips and releases them only for
// voices that have ended). Open answers null, with a log line, when no
// device can be opened; callers then keep the silent backend.
#include <SDL.h>

#include "platform/audio/AudioBackend.h"

namespace Platform {

inline constexpr int kAudioDeviceRate = 48000;
inline constexpr int kAudioDeviceFrames = 1024;  // per callback, about 21 ms

class SdlAudioBackend final : public IAudioBackend {
 public:
  static std::unique_ptr<SdlAudioBackend> Open();
  ~SdlAudioBackend() override;

  VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override;
  void Stop(VoiceId id) override;
  void StopAll() override;
  void SetParams(VoiceId id, const VoiceParams& params) override;
  [[nodiscard]] bool IsPlaying(VoiceId id) const override;
  [[nodiscard]] double Time(VoiceId id) const override;
  [[nodiscard]] VoiceParams Params(VoiceId id) const override;
  void Update(float unscaledDeltaTime) override;
  [[nodiscard]] bool IsSilent() const override { return false; }
  [[nodiscard]] int DeviceRate() const noexcept { return _rate; }

 private:
  SdlAudioBackend() = default;
  static void Callback(void* self, Uint8* stream, int length);
  class Lock;

  SDL_AudioDeviceID _device = 0;
  int _rate = kAudioDeviceRate;
  VoiceMixer _voices;
  std::array<std::shared_ptr<const AudioClip>, VoiceMixer::kMaxVoices> _clips;
};

}  // namespace Platform
