/*
 * Plays named sound effects through a pool of audio sources on one object that survives scene
 * loads. The static play calls find the live manager and do nothing without one. An effect is
 * looked up or loaded, given a free source and listed as busy; Update later moves stopped sources
 * back to the free list. Music has its own source outside this cycle, and muting works on the
 * mixer instead of on single sources.
 */
#include "core/audio/AudioManager.h"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Game {
namespace Log = Platform::Log;
using Platform::AudioSource;

namespace {
// Room, not a limit: a 33rd source still plays, but the lists may have to grow for it.
constexpr size_t kSourcesRoom = 32;

Platform::Handle<AudioManager> g_instance;
// Kept apart from the manager and not cleared in OnDestroy, so Config() still answers after the
// manager is gone.
std::shared_ptr<const AudioConfig> g_config;

// Loaded when the manager starts: the effects of the first shots and blasts.
constexpr const char* kPreloaded[] = {Sounds::ShieldActivation, Sounds::ShieldRicochet, Sounds::ShotPistol,
                                      Sounds::ShotAuto,         Sounds::ShotShotgun,    Sounds::ExplosionSmall,
                                      Sounds::ExplosionMedium,  Sounds::ExplosionGreat, Sounds::Glass,
                                      Sounds::EnemyDeath};

}  // namespace

void AudioManager::Create() {
  // Only checks the instance; Awake is what sets it.
  if (g_instance.GetAlive()) return;
  Platform::GameObject* go = Platform::Engine::Current().CreateGameObject(kObjectName);
  go->AddComponent<AudioManager>();
}

AudioManager* AudioManager::Instance() { return g_instance.GetAlive(); }
const AudioConfig* AudioManager::Config() { return g_config.get(); }

void AudioManager::Awake() {
  // A second manager removes its whole object and returns before claiming anything, leaving the
  // first in charge.
  if (g_instance.GetAlive() && g_instance.GetAlive() != this) {
    Platform::Destroy(&GetGameObject());
    return;
  }
  // Lets OnDestroy tell the real manager from a rejected duplicate.
  _primary = true;
  g_instance = this;
  auto& engine = Platform::Engine::Current();
  engine.DontDestroyOnLoad(&GetGameObject());
  Platform::AudioSystem& audio = Platform::AudioSystem::Ensure(engine);
  // Must come before the preloading below, because GetEffect passes this config's mixer to each
  // effect it builds.
  _config = engine.GetResources().Load<AudioConfig>(AudioConfig::kResourcePath);
  g_config = _config;
  _musicSource = GetGameObject().AddComponent<AudioSource>();
  // Room for a burst of sounds at once (a blast's kills): the sources added
  // then take room made now, and no list grows.
  _freeSoundSources.reserve(kSourcesRoom);
  _busySoundSources.reserve(kSourcesRoom);
  audio.ReserveSources(kSourcesRoom);
  GetGameObject().ReserveComponents(GetGameObject().Components().size() + kSourcesRoom);
  _freeSoundSources.push_back(GetGameObject().AddComponent<AudioSource>());
  for (const char* name : kPreloaded) GetEffect(name);
}

void AudioManager::OnDestroy() {
  if (!_primary) return;
  if (g_instance.Get() == this) g_instance.Reset();
}

// Returns null for an effect that could not be loaded. The null is cached too, so a missing sound
// is looked for and logged once, and adding its file later has no effect on this manager. The
// cache owns effects through unique_ptr, so the raw pointers held by busy entries stay valid as
// the map grows.
SoundEffect* AudioManager::GetEffect(const std::string& effectName) {
  if (auto it = _effects.find(effectName); it != _effects.end()) return it->second.get();
  std::unique_ptr<SoundEffect> effect;
  const std::string path = kEffectsFolder + effectName;
  auto& resources = Platform::Engine::Current().GetResources();
  if (resources.Exists(path)) {
    if (auto doc = resources.Load<nlohmann::json>(path))
      effect = SoundEffect::FromJson(effectName, *doc, _config ? _config->MasterMixer() : nullptr);
  } else {
    Log::Error("AudioManager: no sound effect '{}' ({}); it stays silent", effectName, path);
  }
  SoundEffect* raw = effect.get();
  _effects.emplace(effectName, std::move(effect));
  return raw;
}

void AudioManager::Play(const std::string& effectName) {
  if (AudioManager* m = Instance()) m->PlayEffect(effectName, -1);
}

void AudioManager::Play(const std::string& effectName, int index) {
  // A caller's negative index must not be mistaken for the random choice: -1 becomes -2 here, and
  // PlayEffect hands it to the indexed Play as -1.
  if (AudioManager* m = Instance()) m->PlayEffect(effectName, index < 0 ? -2 : index);
}

// index -1: a random clip; -2: a bad index asked for.
void AudioManager::PlayEffect(const std::string& effectName, int index) {
  SoundEffect* effect = GetEffect(effectName);
  if (!effect || !effect->IsCanPlay()) return;
  // Music ignores the index and is not listed as busy, so Update neither recycles its source nor
  // calls FreeOne for it.
  if (effect->IsMusic()) {
    if (AudioSource* music = _musicSource.GetAlive()) effect->Play(*music);
    return;
  }
  AudioSource* source = TakeSource();
  const bool played = index == -1 ? effect->Play(*source) : effect->Play(*source, index == -2 ? -1 : index);
  // Nothing started, so the source goes straight back and FreeOne is not called.
  if (!played) {
    _freeSoundSources.push_back(source);
    return;
  }
  _busySoundSources.push_back(Busy{source, effect});
}

// Takes the most recently freed source, dropping handles whose source has died, and adds a new
// component when none is left.
AudioSource* AudioManager::TakeSource() {
  while (!_freeSoundSources.empty()) {
    AudioSource* s = _freeSoundSources.back().GetAlive();
    _freeSoundSources.pop_back();
    if (s) return s;
  }
  return GetGameObject().AddComponent<AudioSource>();
}

// The effect is told even when the source has died, so each busy entry ends in exactly one
// FreeOne.
void AudioManager::Free(const Busy& busy) {
  busy.effect->FreeOne();
  if (busy.source) _freeSoundSources.push_back(busy.source);
}

void AudioManager::Update() {
  // Stopped sources leave; the playing ones keep their order.
  const size_t n = _busySoundSources.size();
  // Compacts in place: with A playing, B stopped and C playing, A and C move to slots 0 and 1, B
  // is freed, and the erase below removes slot 2.
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    // A copy, so the entry stays intact if the list changes while it is handled.
    const Busy busy = _busySoundSources[i];
    AudioSource* s = busy.source.GetAlive();
    if (s && s->IsPlaying()) _busySoundSources[kept++] = busy;
    else Free(busy);
  }
  // Any started meanwhile stay behind them.
  _busySoundSources.erase(_busySoundSources.begin() + static_cast<std::ptrdiff_t>(kept),
                          _busySoundSources.begin() + static_cast<std::ptrdiff_t>(n));
}

void AudioManager::OnApplicationPause(bool paused) {
  Log::Info("AudioManager: application pause {}", paused);
  // Resuming does nothing: sounds stopped by a pause are not started again. The music source is
  // not in the busy list and is left alone.
  if (!paused) return;
  while (!_busySoundSources.empty()) {
    const Busy busy = _busySoundSources.front();
    // Removed before it is freed, so each pass shortens the list and the loop ends.
    _busySoundSources.erase(_busySoundSources.begin());
    AudioSource* s = busy.source.GetAlive();
    if (s && s->IsPlaying()) {
      Log::Info("Stop sound");
      s->Stop();
      // Drops the clip so that an idle source does not hold on to it.
      s->clip.reset();
    }
    Free(busy);
  }
}

// On sets the parameter to 0 decibels, the unchanged level; off sets the configured mute value.
// That value defaults to 0, so muting is heard only when the configuration gives a low one such as
// -80.
void AudioManager::SetGroup(const std::string& tag, bool on) {
  if (!_config) return;
  if (Platform::AudioMixer* mixer = _config->MasterMixer()) mixer->SetFloat(tag, on ? 0.0f : _config->MuteValue());
}

void AudioManager::EnableMusic(bool isEnable) {
  if (AudioManager* m = Instance(); m && m->_config) m->SetGroup(m->_config->MusicVolumeTag(), isEnable);
}

void AudioManager::EnableSounds(bool isEnable) {
  if (AudioManager* m = Instance(); m && m->_config) m->SetGroup(m->_config->SoundVolumeTag(), isEnable);
}

// False also when there is no manager or its music source is gone.
bool AudioManager::MusicIsPlaying() {
  AudioManager* m = Instance();
  AudioSource* music = m ? m->_musicSource.GetAlive() : nullptr;
  return music && music->IsPlaying();
}

}  // namespace Game
