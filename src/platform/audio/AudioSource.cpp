/*
 * Turns a source's settings into backend voices: one main voice that Play replaces, and a list of
 * one-shots layered over it. The setters store a value and call Sync, which works out gain and
 * pitch through the output group and sends them to the voices still held. Enabling registers the
 * source with the AudioSystem, whose frame hooks call Sync too; that is how direct writes to loop
 * or outputGroup reach sounds already playing. The source objects themselves live in a per-thread
 * block pool.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/BlockPool.h"
#include "platform/engine/Log.h"

namespace Platform {

namespace {
// Sources are made and ended on the thread that runs the engine; one ended
// after that thread's pool is gone goes straight back to the heap.
thread_local bool t_poolGone = false;
struct SourcePool {
  // The body runs before the blocks member is destroyed, and the flag has no destructor of its
  // own, so later calls on this thread can still read it.
  ~SourcePool() { t_poolGone = true; }
  BlockPool blocks{sizeof(AudioSource)};
};
thread_local SourcePool t_pool;
}  // namespace

void* AudioSource::operator new(std::size_t size) {
  return t_poolGone || size != sizeof(AudioSource) ? ::operator new(size) : t_pool.blocks.Take();
}

void AudioSource::operator delete(void* p, std::size_t size) noexcept {
  if (t_poolGone || size != sizeof(AudioSource))
    ::operator delete(p);
  else
    t_pool.blocks.GiveBack(p);
}

void AudioSource::ReserveRoom(std::size_t sources) {
  if (!t_poolGone) t_pool.blocks.Reserve(sources);
}

void AudioSource::SetVolume(float volume) {
  if (!std::isfinite(volume)) {
    Log::Error("audio source '{}': volume {} refused", Name(), volume);
    return;
  }
  _volume = std::clamp(volume, 0.0f, 1.0f);
  Sync();
}

void AudioSource::SetPitch(float pitch) {
  if (!std::isfinite(pitch)) {
    Log::Error("audio source '{}': pitch {} refused", Name(), pitch);
    return;
  }
  _pitch = std::max(0.0f, pitch);
  Sync();
}

float AudioSource::EffectiveGain() const { return _volume * (outputGroup ? outputGroup->EffectiveGain() : 1.0f); }

float AudioSource::EffectivePitch() const { return _pitch * (outputGroup ? outputGroup->EffectivePitch() : 1.0f); }

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Log::Warning("audio source '{}' is inactive; play ignored", Name());
    return;
  }
  IAudioBackend& b = AudioSystem::Ensure().Backend();
  // The old voice ends before the clip is checked, so Play without a clip still silences the
  // source.
  if (_voice) b.Stop(_voice);
  _voice = {};
  if (!clip) {
    Log::Warning("audio source '{}' has no clip", Name());
    return;
  }
  _voice = b.Play(clip, {EffectiveGain(), EffectivePitch(), loop});
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !IsActiveAndEnabled()) return;
  // A negative scale gives silence, while a non-finite one counts as 1.
  float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
  IAudioBackend& b = AudioSystem::Ensure().Backend();
  // Finished one-shots are pruned here, so repeated calls don't grow the list without limit.
  std::erase_if(_oneShots, [&](const OneShot& o) { return !b.IsPlaying(o.voice); });
  VoiceId v = b.Play(std::move(oneShot), {EffectiveGain() * scale, EffectivePitch(), false});
  // The scale is kept because Sync computes the gain afresh: at gain 0.8 and scale 0.5 the voice
  // gets 0.4.
  if (v) _oneShots.push_back({v, scale});
}

void AudioSource::Stop() {
  // Find, unlike Ensure, creates nothing, so stopping during shutdown doesn't bring up a new audio
  // system. The handles are cleared either way.
  AudioSystem* audio = AudioSystem::Find();
  if (audio) {
    audio->Backend().Stop(_voice);
    for (const OneShot& o : _oneShots) audio->Backend().Stop(o.voice);
  }
  _voice = {};
  _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
  AudioSystem* audio = AudioSystem::Find();
  if (!audio) return false;
  const IAudioBackend& b = audio->Backend();
  if (b.IsPlaying(_voice)) return true;
  for (const OneShot& o : _oneShots)
    if (b.IsPlaying(o.voice)) return true;
  return false;
}

double AudioSource::Time() const {
  AudioSystem* audio = AudioSystem::Find();
  return audio ? audio->Backend().Time(_voice) : 0.0;
}

void AudioSource::Sync() {
  AudioSystem* audio = AudioSystem::Find();
  if (!audio) return;
  IAudioBackend& b = audio->Backend();
  const float gain = EffectiveGain(), pitch = EffectivePitch();
  if (_voice) b.SetParams(_voice, {gain, pitch, loop});
  for (const OneShot& o : _oneShots) b.SetParams(o.voice, {gain * o.volumeScale, pitch, false});
}

void AudioSource::OnEnable() { AudioSystem::Ensure().Register(this); }

void AudioSource::OnDisable() {
  Stop();
  if (AudioSystem* audio = AudioSystem::Find()) audio->Unregister(this);
}

}  // namespace Platform
