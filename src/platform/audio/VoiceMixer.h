#pragma once
// The playing voices of a backend and the arithmetic both backends share:
// how far a voice has played, where it loops or ends, and (for a real
// device) resampling and summing into a stereo float buffer. Neither Advance
// nor Mix allocates, so Mix may run in an audio callback. The owner keeps the
// clips alive while their voices play.
#include <array>
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace Platform {

struct VoiceId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no voice
  explicit operator bool() const noexcept { return generation != 0; }
  bool operator==(const VoiceId&) const = default;
};

struct VoiceParams {
  float gain = 1;   // linear
  float pitch = 1;  // playback speed, at least 0
  bool loop = false;
};

class VoiceMixer final {
 public:
  static constexpr size_t kMaxVoices = 64;

  // An unused slot for `clip`; no voice when the clip is empty, and a log
  // line too when all are busy. Main thread only.
  VoiceId Start(const AudioClip* clip, const VoiceParams& params);
  void Stop(VoiceId id);
  void StopAll();
  void SetParams(VoiceId id, const VoiceParams& params);
  [[nodiscard]] bool IsPlaying(VoiceId id) const;
  // Seconds into the clip; 0 when not playing.
  [[nodiscard]] double Time(VoiceId id) const;
  [[nodiscard]] VoiceParams Params(VoiceId id) const;
  [[nodiscard]] size_t ActiveCount() const;
  [[nodiscard]] bool SlotActive(size_t index) const { return _voices[index].active; }

  // Moves every voice on by `seconds` of real time.
  void Advance(double seconds);
  // Adds `frames` stereo frames (left, right) at `sampleRate` into `out`.
  void Mix(float* out, size_t frames, int sampleRate);

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    double position = 0;  // in clip frames
    VoiceParams params;
    uint32_t generation = 0;
    bool active = false;
  };
  [[nodiscard]] const Voice* Find(VoiceId id) const;
  [[nodiscard]] Voice* Find(VoiceId id);
  static void Wrap(Voice& v);

  std::array<Voice, kMaxVoices> _voices{};
};

}  // namespace Platform
