#pragma once
// Plays clips on a game object. Volume, pitch and loop apply at once to what
// is playing; the output group's volume and pitch multiply in (see
// AudioMixer.h). Play restarts the clip from its beginning; PlayOneShot
// layers a clip over whatever plays, without looping, until it ends or Stop.
// IsPlaying covers both. Disabling or destroying the source stops it.
#include <memory>
#include <vector>

#include "platform/audio/VoiceMixer.h"
#include "platform/engine/Component.h"
#include "platform/engine/SlotList.h"

namespace Platform {

class AudioClip;
class AudioMixerGroup;

class AudioSource final : public Component {
 public:
  AudioSource() { SetFrameHooks(0); }

  // Sources come from kept blocks: one added when more sounds play at once
  // than ever before reuses room made up front.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;
  static void ReserveRoom(std::size_t sources);

  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  AudioMixerGroup* outputGroup = nullptr;  // none: straight to the output

  // Clamped to [0, 1]; non-finite values are refused with a log line.
  void SetVolume(float volume);
  [[nodiscard]] float Volume() const noexcept { return _volume; }
  // At least 0; non-finite values are refused with a log line.
  void SetPitch(float pitch);
  [[nodiscard]] float Pitch() const noexcept { return _pitch; }

  void Play();
  void Stop();
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  [[nodiscard]] bool IsPlaying() const;
  // Seconds into the clip started by Play; 0 when it is not playing.
  [[nodiscard]] double Time() const;
  // Volume times the output group's gain, as sent to the backend.
  [[nodiscard]] float EffectiveGain() const;
  [[nodiscard]] float EffectivePitch() const;
  // The backend voice of the clip started by Play.
  [[nodiscard]] VoiceId Voice() const noexcept { return _voice; }

  // Pushes volume, pitch and loop to the backend; the audio system calls it each frame.
  void Sync();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  ListSlot _audioSlot;
  struct OneShot {
    VoiceId voice;
    float volumeScale = 1;
  };
  float _volume = 1;
  float _pitch = 1;
  VoiceId _voice;
  std::vector<OneShot> _oneShots;
};

}  // namespace Platform
