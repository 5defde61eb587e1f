#pragma once
// The engine's audio: the backend, the mixers and the playing sources. The
// silent backend is the default; the game installs the SDL one when it has a
// device. At each frame's start the backend moves on by the real frame time
// and every playing source pushes its volume and pitch (so mixer changes
// reach sounds already playing); a change made during the frame is pushed
// again at its end. Created on first need (Ensure), which also registers the
// WAV loader for Resources::Load<AudioClip>.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SlotList.h"

namespace Platform {

class AudioSource;

class AudioSystem final : public EngineSubsystem {
 public:
  explicit AudioSystem(std::unique_ptr<IAudioBackend> backend = nullptr);
  ~AudioSystem() override;
  static AudioSystem& Ensure(Engine& engine = Engine::Current());
  static AudioSystem* Find();

  // Stops every voice of the old backend; null installs the silent one.
  void SetBackend(std::unique_ptr<IAudioBackend> backend);
  [[nodiscard]] IAudioBackend& Backend() noexcept { return *_backend; }
  // Switches to the SDL device (kept when one is in use already); false, and
  // the silent backend stays, when none opens.
  bool OpenDevice();

  // The mixer of that name, made when missing.
  AudioMixer& CreateMixer(const std::string& name);
  [[nodiscard]] AudioMixer* FindMixer(std::string_view name) const;
  // A mixer described by a JSON asset (see AudioMixer.h), made once and kept
  // under its resource path; null with a log line when it is missing or bad.
  AudioMixer* LoadMixer(const std::string& resourcePath);

  // A WAV clip from the assets: null for a missing file, an empty clip for a bad one.
  static std::shared_ptr<const AudioClip> LoadClip(const std::string& resourcePath);

  void Register(AudioSource* s);
  void Unregister(AudioSource* s);
  // Room for this many more sources, made now rather than in play.
  void ReserveSources(size_t more);

  void OnFrameBegin() override;
  void OnEndOfFrame() override;

 private:
  void SyncSources();
  std::unique_ptr<IAudioBackend> _backend;
  std::map<std::string, std::unique_ptr<AudioMixer>, std::less<>> _mixers;
  SlotList<AudioSource> _sources;
};

}  // namespace Platform
