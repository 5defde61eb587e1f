#pragma once
// One named sound effect ("Audio/SoundEffects/<name>"): its clip variants,
// volume, output group, music and loop flags, and a limit on the copies
// sounding at once. Variants play in random order without repeats within a
// cycle. The play count and the cycle are run-time state kept with the
// cached effect for the process.
//   {"clips": ["Audio/Clips/ShotPistol_0", ...], "volume": 1, "mixer": "Sounds",
//    "isMusic": false, "isLooped": false, "countMax": 4}
// "mixer" names a group of the audio configuration's master mixer.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Platform {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
}  // namespace Platform

namespace Game {

class SoundEffect final {
 public:
  using Clip = std::shared_ptr<const Platform::AudioClip>;

  SoundEffect(std::string name, std::vector<Clip> clips, float volume = 1, Platform::AudioMixerGroup* mixer = nullptr,
              bool isMusic = false, bool isLooped = false, int countMax = 0);
  // From the effect's description; clips that cannot be read are skipped
  // with a log line. Null (logged) for a description that is not an object.
  static std::unique_ptr<SoundEffect> FromJson(std::string name, const nlohmann::json& doc,
                                               Platform::AudioMixer* mixer);

  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] bool IsMusic() const noexcept { return _isMusic; }
  [[nodiscard]] bool IsLooped() const noexcept { return _isLooped; }
  [[nodiscard]] int CountMax() const noexcept { return _countMax; }
  [[nodiscard]] int Count() const noexcept { return _count; }
  [[nodiscard]] const std::vector<Clip>& Clips() const noexcept { return _clips; }
  [[nodiscard]] size_t AvailableClipCount() const noexcept { return _availableClips.size(); }

  // Under the limit (0: none).
  [[nodiscard]] bool IsCanPlay() const noexcept { return _countMax <= 0 || _count < _countMax; }
  // A random clip of the current cycle; false (logged) when it has no clips.
  bool Play(Platform::AudioSource& source);
  // The clip at `index`, past the end taken as the last; false (logged) for
  // a negative index or no clips.
  bool Play(Platform::AudioSource& source, int index);
  // One copy stopped sounding.
  void FreeOne() noexcept {
    if (_count > 0) --_count;
  }

 private:
  void Start(Platform::AudioSource& source, const Clip& clip);

  std::string _name;
  float _volume;
  std::vector<Clip> _clips;
  Platform::AudioMixerGroup* _mixer;
  bool _isMusic;
  bool _isLooped;
  int _countMax;
  int _count = 0;
  std::vector<Clip> _availableClips;
};

}  // namespace Game
