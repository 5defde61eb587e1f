#pragma once
// The long-lived player of named sound effects. Lives on its own object
// "AudioManager", kept across scenes; made on first need by Create. Sound
// effects play on a pool of sources that grows to the most copies ever
// sounding at once; one more source is kept for music. Each effect has its
// own limit of copies sounding at once (a play over it is dropped). Sources
// that stopped are freed in the next frame; an application pause stops and
// frees every effect source (music is left alone).
//
// An effect name with no asset, or an effect with no clips, logs once per
// name or per play and plays nothing.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/audio/AudioConfig.h"
#include "core/audio/SoundEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"

namespace Platform {
class AudioSource;
}

namespace Game {

class AudioManager final : public Platform::Component {
 public:
  static inline constexpr const char* kObjectName = "AudioManager";
  static inline constexpr const char* kEffectsFolder = "Audio/SoundEffects/";

  AudioManager() { SetFrameHooks(kUpdate); }

  // Makes the instance unless one is alive; it is ready when this returns.
  static void Create();
  // The live instance, or null.
  [[nodiscard]] static AudioManager* Instance();
  // The configuration; null before Create (or when the asset is missing).
  [[nodiscard]] static const AudioConfig* Config();

  static void Play(const std::string& effectName);
  static void Play(const std::string& effectName, int index);
  static void EnableMusic(bool isEnable);
  static void EnableSounds(bool isEnable);
  [[nodiscard]] static bool MusicIsPlaying();

  // The cached effect (loaded on a miss); null when it has no asset.
  SoundEffect* GetEffect(const std::string& effectName);
  [[nodiscard]] size_t SourceCount() const noexcept { return _freeSoundSources.size() + _busySoundSources.size(); }
  [[nodiscard]] size_t BusyCount() const noexcept { return _busySoundSources.size(); }
  [[nodiscard]] Platform::AudioSource* MusicSource() const noexcept { return _musicSource.GetAlive(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void PlayEffect(const std::string& effectName, int index);
  // A source with the effect it plays, until it stops.
  struct Busy {
    Platform::Handle<Platform::AudioSource> source;
    SoundEffect* effect;
  };
  void Free(const Busy& busy);
  void SetGroup(const std::string& tag, bool on);
  Platform::AudioSource* TakeSource();

  std::shared_ptr<const AudioConfig> _config;
  // The sources are components of this object; a source destroyed by
  // anyone else reads as null and leaves the pool.
  Platform::Handle<Platform::AudioSource> _musicSource;
  std::vector<Platform::Handle<Platform::AudioSource>> _freeSoundSources;  // a stack: last freed first
  // In the order they started; a vector, so the per-frame sweep keeps its storage.
  std::vector<Busy> _busySoundSources;
  std::unordered_map<std::string, std::unique_ptr<SoundEffect>> _effects;  // null: no asset
  bool _primary = false;
};

// The effect names the game plays; each value is its name.
namespace Sounds {
#define GAME_SOUND(name) inline constexpr const char* name = #name;
#include "core/audio/SoundNames.inc"
#undef GAME_SOUND
}  // namespace Sounds

}  // namespace Game
