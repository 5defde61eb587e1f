/*
 * Holds the backend, the mixers by name and the enabled sources as one engine subsystem. Ensure
 * adds the subsystem when the engine has none, while Find only looks it up and may answer null.
 * Sources register themselves on enable, and the frame hooks walk that list to push their
 * settings. Mixers stay in the map until the system goes, so group pointers held by sources remain
 * valid.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/Wav.h"
#include "platform/engine/Log.h"

namespace Platform {

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {
  if (Engine::Exists())
    Engine::Current().GetResources().RegisterLoader<AudioClip>(
        [](const std::filesystem::path& file) { return Wav::Load(file); }, {".wav"});
}

AudioSystem::~AudioSystem() {
  if (_backend) _backend->StopAll();
}

AudioSystem& AudioSystem::Ensure(Engine& engine) {
  if (AudioSystem* a = engine.GetSubsystem<AudioSystem>()) return *a;
  return *engine.AddSubsystem(std::make_unique<AudioSystem>());
}

AudioSystem* AudioSystem::Find() { return Engine::Exists() ? Engine::Current().GetSubsystem<AudioSystem>() : nullptr; }

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
  // Sources keep their old voice ids across the switch. Generations come from one counter shared
  // by the voice mixers, so those ids match nothing in the new backend and the sounds don't
  // resume.
  _backend->StopAll();
  _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

bool AudioSystem::OpenDevice() {
  if (!_backend->IsSilent()) return true;  // some drivers allow one device only
  // The device is opened before anything is replaced, so a failure leaves the current backend
  // running.
  auto device = SdlAudioBackend::Open();
  if (!device) return false;
  SetBackend(std::move(device));
  return true;
}

AudioMixer& AudioSystem::CreateMixer(const std::string& name) {
  // Indexing inserts a null entry for a new name, which is how a missing mixer is told from an
  // existing one.
  auto& slot = _mixers[name];
  // Sources hold its groups, so an existing mixer is kept.
  if (slot) Log::Warning("audio: mixer {} exists already; the existing one is used", name);
  else slot = std::make_unique<AudioMixer>(name);
  return *slot;
}

AudioMixer* AudioSystem::FindMixer(std::string_view name) const {
  auto it = _mixers.find(name);
  return it == _mixers.end() ? nullptr : it->second.get();
}

AudioMixer* AudioSystem::LoadMixer(const std::string& resourcePath) {
  // Loaded and created mixers share one map, so a mixer created under this path is returned
  // without reading the asset. Failures aren't stored, and a later call tries again.
  if (AudioMixer* m = FindMixer(resourcePath)) return m;
  auto doc = Engine::Current().GetResources().Load<nlohmann::json>(resourcePath);
  if (!doc) return nullptr;
  auto mixer = AudioMixer::FromJson(resourcePath, *doc, resourcePath);
  if (!mixer) return nullptr;
  AudioMixer* raw = mixer.get();
  _mixers[resourcePath] = std::move(mixer);
  return raw;
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(const std::string& resourcePath) {
  AudioSystem::Ensure();  // it registers the WAV loader
  return Engine::Current().GetResources().Load<AudioClip>(resourcePath);
}

void AudioSystem::Register(AudioSource* s) { _sources.Add(s, s->_audioSlot); }

void AudioSystem::Unregister(AudioSource* s) { _sources.Remove(s->_audioSlot); }

void AudioSystem::ReserveSources(size_t more) {
  _sources.ReserveMore(more);
  AudioSource::ReserveRoom(more);
}

void AudioSystem::SyncSources() {
  const std::vector<AudioSource*>& sources = _sources.Items();
  for (size_t i = 0; i < sources.size(); ++i)
    if (AudioSource* s = sources[i]) s->Sync();
}

void AudioSystem::OnFrameBegin() {
  // The silent backend moves its voices with the pitch pushed earlier; the sync that follows sets
  // the values for the next step.
  _backend->Update(Engine::Current().GetTime().unscaledDeltaTime);
  SyncSources();
}

void AudioSystem::OnEndOfFrame() { SyncSources(); }

}  // namespace Platform
