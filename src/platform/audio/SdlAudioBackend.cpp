/*
 * Plays voices through an SDL device whose callback mixes on SDL's audio thread while the game
 * calls the other methods. Both sides use _voices, so those methods hold the device lock, which
 * keeps the callback out; SDL already holds it when it runs the callback. The mixer stores only
 * raw clip pointers, and _clips, indexed by the same slots, keeps each clip alive until its voice
 * has ended.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Log.h"

namespace Platform {

class SdlAudioBackend::Lock {
 public:
  explicit Lock(SDL_AudioDeviceID d) : _d(d) { SDL_LockAudioDevice(_d); }
  ~Lock() { SDL_UnlockAudioDevice(_d); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  SDL_AudioDeviceID _d;
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error("audio: SDL audio cannot start: {}", SDL_GetError());
    return nullptr;
  }
  // The constructor is private, so std::make_unique can't reach it.
  std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
  SDL_AudioSpec want{};
  want.freq = kAudioDeviceRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kAudioDeviceFrames;
  want.callback = &SdlAudioBackend::Callback;
  // The callback keeps this raw address; moving the unique_ptr out of Open doesn't move the
  // object.
  want.userdata = b.get();
  SDL_AudioSpec have{};
  // SDL converts from our float stereo when the device wants something else.
  b->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (b->_device == 0) {
    Log::Error("audio: no sound device: {}", SDL_GetError());
    // With _device still 0 the destructor skips its own quit, so the subsystem start is balanced
    // here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused, so the rate is stored before the first callback can read it.
  b->_rate = have.freq;
  Log::Info("audio: SDL device '{}' at {} Hz", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", have.freq);
  SDL_PauseAudioDevice(b->_device, 0);
  return b;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (_device) {
    // Closing ends the callbacks before the voices and clips are destroyed.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int length) {
  auto* b = static_cast<SdlAudioBackend*>(self);
  // Mix adds to what the buffer holds, so it must start at zero.
  std::memset(stream, 0, static_cast<size_t>(length));
  auto* out = reinterpret_cast<float*>(stream);
  // The length is in bytes, 8 per stereo frame: 8192 bytes make 1024 frames.
  const size_t frames = static_cast<size_t>(length) / (2 * sizeof(float));
  b->_voices.Mix(out, frames, b->_rate);
  // Voices are summed without a limit: 0.8 and 0.7 give 1.5, cut to 1 here.
  for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

VoiceId SdlAudioBackend::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
  Lock lock(_device);
  // Slots the callback has finished with may still hold a clip; dropping it
  // here keeps every free on the main thread.
  for (size_t i = 0; i < _clips.size(); ++i)
    if (_clips[i] && !_voices.SlotActive(i)) _clips[i].reset();
  VoiceId id = _voices.Start(clip.get(), params);
  // Start chose an inactive slot, which the loop above has emptied, so no clip in use is replaced.
  if (id) _clips[id.index] = std::move(clip);
  return id;
}

void SdlAudioBackend::Stop(VoiceId id) {
  Lock lock(_device);
  _voices.Stop(id);
}

void SdlAudioBackend::StopAll() {
  Lock lock(_device);
  _voices.StopAll();
}

void SdlAudioBackend::SetParams(VoiceId id, const VoiceParams& params) {
  Lock lock(_device);
  _voices.SetParams(id, params);
}

bool SdlAudioBackend::IsPlaying(VoiceId id) const {
  Lock lock(_device);
  return _voices.IsPlaying(id);
}

double SdlAudioBackend::Time(VoiceId id) const {
  Lock lock(_device);
  return _voices.Time(id);
}

VoiceParams SdlAudioBackend::Params(VoiceId id) const {
  Lock lock(_device);
  return _voices.Params(id);
}

// The time is ignored because the callback moves the voices on.
void SdlAudioBackend::Update(float) {
  Lock lock(_device);
  for (size_t i = 0; i < _clips.size(); ++i)
    if (_clips[i] && !_voices.SlotActive(i)) _clips[i].reset();
}

}  // namespace Platform
