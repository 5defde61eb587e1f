#pragma once
// Where voices sound. The silent backend (headless runs and tests) keeps the
// exact play state and time of every voice and outputs nothing; the SDL
// backend mixes the same voices into the sound device.
#include <memory>

#include "platform/audio/VoiceMixer.h"

namespace Platform {

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) = 0;
  virtual void Stop(VoiceId id) = 0;
  virtual void StopAll() = 0;
  virtual void SetParams(VoiceId id, const VoiceParams& params) = 0;
  [[nodiscard]] virtual bool IsPlaying(VoiceId id) const = 0;
  [[nodiscard]] virtual double Time(VoiceId id) const = 0;
  [[nodiscard]] virtual VoiceParams Params(VoiceId id) const = 0;
  // Once per frame with the real frame time, on the main thread.
  virtual void Update(float unscaledDeltaTime) = 0;
  [[nodiscard]] virtual bool IsSilent() const = 0;
};

class SilentAudioBackend final : public IAudioBackend {
 public:
  VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override;
  void Stop(VoiceId id) override { _voices.Stop(id); }
  void StopAll() override { _voices.StopAll(); }
  void SetParams(VoiceId id, const VoiceParams& params) override { _voices.SetParams(id, params); }
  [[nodiscard]] bool IsPlaying(VoiceId id) const override { return _voices.IsPlaying(id); }
  [[nodiscard]] double Time(VoiceId id) const override { return _voices.Time(id); }
  [[nodiscard]] VoiceParams Params(VoiceId id) const override { return _voices.Params(id); }
  void Update(float unscaledDeltaTime) override;
  [[nodiscard]] bool IsSilent() const override { return true; }
  [[nodiscard]] size_t ActiveVoices() const { return _voices.ActiveCount(); }

 private:
  VoiceMixer _voices;
  std::array<std::shared_ptr<const AudioClip>, VoiceMixer::kMaxVoices> _clips;
};

}  // namespace Platform
