/*
 * Runs voices without a device: Update moves them on by the frame time, so clips that don't loop
 * still end and are then released.
 */
#include "platform/audio/AudioBackend.h"

namespace Platform {

VoiceId SilentAudioBackend::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
  VoiceId id = _voices.Start(clip.get(), params);
  if (id) _clips[id.index] = std::move(clip);
  return id;
}

void SilentAudioBackend::Update(float unscaledDeltaTime) {
  _voices.Advance(unscaledDeltaTime);
  for (size_t i = 0; i < _clips.size(); ++i)
    if (_clips[i] && !_voices.SlotActive(i)) _clips[i].reset();
}

}  // namespace Platform
