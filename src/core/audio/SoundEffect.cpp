/*
 * Turns a JSON description into a playable effect and configures a caller's source for each play.
 * Both Play overloads choose a clip and hand it to Start, which counts the copy; the caller pairs
 * each successful play with one FreeOne when the source stops. Neither overload asks IsCanPlay, so
 * the limit holds only if the caller checks it first.
 */
#include "core/audio/SoundEffect.h"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace Game {
namespace Log = Platform::Log;

SoundEffect::SoundEffect(std::string name, std::vector<Clip> clips, float volume, Platform::AudioMixerGroup* mixer,
                         bool isMusic, bool isLooped, int countMax)
    : _name(std::move(name)),
      _volume(volume),
      _clips(std::move(clips)),
      _mixer(mixer),
      _isMusic(isMusic),
      _isLooped(isLooped),
      _countMax(countMax) {
  // Refilled from the clips when used up: room for them all from the start.
  _availableClips.reserve(_clips.size());
}

std::unique_ptr<SoundEffect> SoundEffect::FromJson(std::string name, const nlohmann::json& doc,
                                                   Platform::AudioMixer* mixer) {
  // Only a description that is not an object fails outright; bad clips, an unknown group or
  // wrongly typed values still give an effect, perhaps one without clips, which Play then refuses.
  if (!doc.is_object()) {
    Log::Error("sound effect {}: description is not an object", name);
    return nullptr;
  }
  std::vector<Clip> clips;
  if (auto it = doc.find("clips"); it != doc.end() && it->is_array()) {
    auto& resources = Platform::Engine::Current().GetResources();
    for (const auto& c : *it) {
      if (!c.is_string()) {
        Log::Error("sound effect {}: a clip entry is not a path; skipped", name);
        continue;
      }
      auto clip = resources.Load<Platform::AudioClip>(c.get<std::string>());
      if (!clip || clip->IsEmpty()) {
        Log::Error("sound effect {}: clip '{}' cannot be read; skipped", name, c.get<std::string>());
        continue;
      }
      clips.push_back(std::move(clip));
    }
  }
  Platform::AudioMixerGroup* group = nullptr;
  if (auto it = doc.find("mixer"); it != doc.end() && it->is_string()) {
    group = mixer ? mixer->FindGroup(it->get<std::string>()) : nullptr;
    if (!group) Log::Error("sound effect {}: mixer group '{}' not found; plays ungrouped", name, it->get<std::string>());
  }
  // A missing or wrongly typed number takes the default: full volume 1, and countMax 0, meaning no
  // limit.
  auto num = [&doc](const char* key, double def) {
    auto it = doc.find(key);
    return (it != doc.end() && it->is_number()) ? it->get<double>() : def;
  };
  auto flag = [&doc](const char* key) {
    auto it = doc.find(key);
    return it != doc.end() && it->is_boolean() && it->get<bool>();
  };
  return std::make_unique<SoundEffect>(std::move(name), std::move(clips), static_cast<float>(num("volume", 1.0)),
                                       group, flag("isMusic"), flag("isLooped"), static_cast<int>(num("countMax", 0)));
}

bool SoundEffect::Play(Platform::AudioSource& source) {
  if (_clips.empty()) {
    Log::Error("sound effect {}: no clips; nothing played", _name);
    return false;
  }
  // With three clips the pool shrinks 3, 2, 1 and is refilled on the fourth play, so the last clip
  // of one cycle can also open the next.
  if (_availableClips.empty()) _availableClips = _clips;
  const int index = Platform::Random::Range(0, static_cast<int>(_availableClips.size()));
  // Copied, not referenced: the erase below would invalidate a reference into the pool.
  Clip clip = _availableClips[static_cast<size_t>(index)];
  _availableClips.erase(_availableClips.begin() + index);
  Start(source, clip);
  return true;
}

bool SoundEffect::Play(Platform::AudioSource& source, int index) {
  if (_clips.empty() || index < 0) {
    Log::Error("sound effect {}: no clip {} of {}; nothing played", _name, index, _clips.size());
    return false;
  }
  // With three clips, index 7 plays clip 2. The random cycle is left untouched.
  Start(source, _clips[std::min(static_cast<size_t>(index), _clips.size() - 1)]);
  return true;
}

void SoundEffect::Start(Platform::AudioSource& source, const Clip& clip) {
  ++_count;
  // Sources are reused between effects, so each setting is written on every play; one left out
  // would carry over from the previous effect.
  source.clip = clip;
  source.SetVolume(_volume);
  source.outputGroup = _mixer;
  source.loop = _isLooped;
  source.Play();
}

}  // namespace Game
