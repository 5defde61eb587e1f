/*
 * Checks sound playback from the pool of sources up to the mixer's values. Most tests run on a
 * small assets folder written once per process, while each test gets its own engine. They create
 * the manager first, play effects by name, then step the engine by fixed times so that clips end
 * or levels move. The last test uses the default assets instead and checks the effects the game
 * names.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <set>

#include "core/audio/AudioManager.h"
#include "core/audio/ButtonSound.h"
#include "core/audio/HelicopterSoundController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/audio/Wav.h"
#include "platform/engine/Random.h"
#include "platform/ui/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Time.h"

using namespace Game;
using Platform::Engine;
namespace fs = std::filesystem;

namespace {

// A small assets folder: a mixer, the configuration and a few effects with
// short tone clips, so the tests control limits and clip counts.
class AudioAssets {
 public:
  // The process id and a counter make the folder's name, so parallel runs don't share one; a
  // leftover of the same name is removed before writing.
  AudioAssets() {
    static std::atomic<int> n{0};
    _root = fs::temp_directory_path() / ("vantage-audio-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    fs::remove_all(_root);
    // The exposed names here must match the tags in the configuration below and the names the
    // tests read back. MainTheme sits under Music and Helicopter under Sounds.
    Write("Audio/Mixer.json", R"({"groups": [{"name": "Music"}, {"name": "MainTheme", "parent": "Music"},
        {"name": "Sounds"}, {"name": "Helicopter", "parent": "Sounds"}],
      "exposed": [{"name": "MusicVolume", "group": "Music", "kind": "volume"},
        {"name": "MainThemeVolume", "group": "MainTheme", "kind": "volume"},
        {"name": "SoundVolume", "group": "Sounds", "kind": "volume"},
        {"name": "HelicopterVolume", "group": "Helicopter", "kind": "volume"},
        {"name": "HelicopterPitch", "group": "Helicopter", "kind": "pitch"}]})");
    // The tests repeat these numbers: -80 when muted, -8 for the helicopter in the menu, 0.3 s for
    // a change of level, and a pitch of 0.4 at time scale 0.
    Write("Configs/AudioConfig.json", R"({"masterMixer": "Audio/Mixer", "musicVolumeTag": "MusicVolume",
      "mainThemeTag": "MainThemeVolume", "soundVolumeTag": "SoundVolume", "muteValue": -80,
      "helicopterSoundMenu": -8, "helicopterSoundGame": -16, "helicopterSoundFly": -3,
      "helicopterSoundChangeTime": 0.3,
      "timescaleToHelicopterPitch": {"keys": [{"time": 0, "value": 0.4}, {"time": 1, "value": 1}]}})");
    // Tones of 300, 400 and 500 Hz. At 0.1 s each they end within a few steps of 0.05 s, while the
    // 5 s clip outlasts the music test.
    for (int i = 0; i < 3; ++i) Clip("Tone" + std::to_string(i), 0.1f, 300.0f + 100.0f * static_cast<float>(i));
    Clip("Long", 5.0f, 200);
    // Two copies at most, which the limit test relies on; the effects below give no such number.
    Effect("Limited", R"({"clips": ["Audio/Clips/Tone0"], "countMax": 2, "mixer": "Sounds"})");
    Effect("Three", R"({"clips": ["Audio/Clips/Tone0", "Audio/Clips/Tone1", "Audio/Clips/Tone2"]})");
    Effect("Looped", R"({"clips": ["Audio/Clips/Tone0"], "isLooped": true})");
    Effect("Silent", R"({"clips": []})");
    Effect("MainTheme", R"({"clips": ["Audio/Clips/Long"], "isMusic": true, "isLooped": true, "mixer": "MainTheme"})");
    Effect("HelicopterLoop", R"({"clips": ["Audio/Clips/Tone1"], "isLooped": true, "mixer": "Helicopter"})");
    Effect("ButtonClick", R"({"clips": ["Audio/Clips/Tone2"]})");
  }
  // The overload with an error code doesn't throw when the folder can't be removed, which matters
  // in a destructor.
  ~AudioAssets() {
    std::error_code ec;
    fs::remove_all(_root, ec);
  }
  [[nodiscard]] const fs::path& Root() const { return _root; }

 private:
  // ASSERT_TRUE returns from the function it stands in, so it needs a void helper and can't be
  // used in the constructor itself. A failed write is reported, and the constructor goes on to the
  // next file.
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((_root / path).parent_path());
    ASSERT_TRUE(Platform::Files::AtomicWrite(_root / path, text));
  }
  void Clip(const std::string& name, float seconds, float hz) {
    fs::create_directories(_root / "Audio/Clips");
    auto clip = Platform::Synth::Tone(hz, seconds, 0.5f, 8000);
    ASSERT_TRUE(Platform::Files::AtomicWrite(_root / "Audio/Clips" / (name + ".wav"), Platform::Wav::Encode(*clip)));
  }
  void Effect(const std::string& name, const std::string& json) { Write("Audio/SoundEffects/" + name + ".json", json); }
  fs::path _root;
};

class AudioTest : public ::testing::Test {
 protected:
  // Asking for the configuration writes the assets on first use, so the files are there before the
  // engine is built.
  AudioTest() : engine(Config()) {}
  static Platform::EngineConfig Config() {
    Platform::EngineConfig c;
    c.assetsRoot = Assets().Root();
    return c;
  }
  // A local static: made by the first test that asks, shared by the later ones and removed when
  // the process ends. Tests must not change its files.
  static AudioAssets& Assets() {
    static AudioAssets assets;
    return assets;
  }
  // Sources of the manager playing `clip` now.
  int Playing(const std::string& clipName) {
    std::vector<Platform::AudioSource*> sources;
    AudioManager::Instance()->GetGameObject().GetComponents(sources);
    int n = 0;
    // Each true condition adds one. The clip's name is searched for a part, so it may also hold a
    // folder or an ending. The music source is counted too if it sits on the same object.
    for (auto* s : sources) n += s->IsPlaying() && s->clip && s->clip->Name().find(clipName) != std::string::npos;
    return n;
  }
  Engine engine;
};

// The manager has one source before anything plays, and a second Create must leave the first
// instance in place.
TEST_F(AudioTest, CreateIsReadyAtOnceAndMadeOnce) {
  AudioManager::Create();
  ASSERT_NE(AudioManager::Instance(), nullptr);
  ASSERT_NE(AudioManager::Config(), nullptr);
  EXPECT_EQ(AudioManager::Config()->MusicVolumeTag(), "MusicVolume");
  EXPECT_EQ(AudioManager::Instance()->SourceCount(), 1u);
  AudioManager* first = AudioManager::Instance();
  AudioManager::Create();
  EXPECT_EQ(AudioManager::Instance(), first);
  EXPECT_TRUE(first->GetGameObject().KeptAcrossScenes());
}

// Three plays against a limit of two: the third is dropped, so the effect's count, the busy
// sources and the pool all stay at 2.
TEST_F(AudioTest, LimitOfCopiesSoundingAtOnce) {
  AudioManager::Create();
  for (int i = 0; i < 3; ++i) AudioManager::Play("Limited");
  SoundEffect* effect = AudioManager::Instance()->GetEffect("Limited");
  EXPECT_EQ(effect->Count(), 2);
  EXPECT_EQ(AudioManager::Instance()->BusyCount(), 2u);
  EXPECT_EQ(AudioManager::Instance()->SourceCount(), 2u);  // grew by one for the second copy
  // Both end (0.1 s) and are freed in a later frame; the next play sounds again.
  for (int i = 0; i < 5; ++i) engine.Step(0.05f);
  EXPECT_EQ(effect->Count(), 0);
  AudioManager::Play("Limited");
  EXPECT_EQ(effect->Count(), 1);
  EXPECT_EQ(AudioManager::Instance()->SourceCount(), 2u);  // reused, not grown
}


// The effect's count must fall even when its source is destroyed from outside, or the lost copy
// would use up the limit for good.
TEST_F(AudioTest, SourceDestroyedByOthersLeavesThePoolAndFreesItsEffect) {
  AudioManager::Create();
  AudioManager::Play("Limited");
  SoundEffect* effect = AudioManager::Instance()->GetEffect("Limited");
  ASSERT_EQ(effect->Count(), 1);
  std::vector<Platform::AudioSource*> sources;
  AudioManager::Instance()->GetGameObject().GetComponents(sources);
  Platform::AudioSource* busy = nullptr;
  for (auto* s : sources)
    if (s->IsPlaying()) busy = s;
  ASSERT_NE(busy, nullptr);
  engine.Destroy(busy);
  engine.Step(0.01f);  // gone at the end of this frame
  // A second step gives the manager a frame in which the source is already gone. Both steps make
  // 0.02 s, well under the clip's 0.1 s, so the count falls because of the destruction and not
  // because the sound ended.
  engine.Step(0.01f);
  EXPECT_EQ(effect->Count(), 0);
  EXPECT_EQ(AudioManager::Instance()->BusyCount(), 0u);
  AudioManager::Play("Limited");  // a fresh source, not the destroyed one
  EXPECT_EQ(effect->Count(), 1);
  EXPECT_EQ(Playing("Tone0"), 1);
}
TEST_F(AudioTest, EveryClipOncePerCycle) {
  AudioManager::Create();
  // A fixed seed makes the order of clips the same on each run.
  Platform::Random::InitState(3);
  for (int cycle = 0; cycle < 3; ++cycle) {
    // The set drops duplicates, so three plays give three names only if no clip came twice within
    // the cycle. A fresh set for each of the three cycles checks that the rule holds again after
    // all clips were used.
    std::set<std::string> heard;
    for (int i = 0; i < 3; ++i) {
      AudioManager::Play("Three");
      auto* s = AudioManager::Instance();
      std::vector<Platform::AudioSource*> sources;
      s->GetGameObject().GetComponents(sources);
      for (auto* src : sources)
        if (src->IsPlaying() && src->clip && src != s->MusicSource()) heard.insert(src->clip->Name());
      // Four steps make 0.2 s, twice the clip's length; a clip still sounding would be put in the
      // set again and hide what the next play chose.
      for (int k = 0; k < 4; ++k) engine.Step(0.05f);  // let it end before the next
    }
    EXPECT_EQ(heard.size(), 3u) << "cycle " << cycle;
  }
}

TEST_F(AudioTest, IndexedPlayTakesTheLastClipPastTheEnd) {
  AudioManager::Create();
  // Index 7 with three clips falls back to the last one, Tone2.
  AudioManager::Play("Three", 7);
  EXPECT_EQ(Playing("Tone2"), 1);
  AudioManager::Play("Three", -1);  // refused with a log line
  AudioManager::Play("Silent");     // no clips: logged, nothing played
  AudioManager::Play("NoSuchEffect");
  // Still the one source from the first play: the negative index, the effect without clips and the
  // unknown name took none.
  EXPECT_EQ(AudioManager::Instance()->BusyCount(), 1u);
  EXPECT_EQ(AudioManager::Instance()->GetEffect("Silent")->Count(), 0);
}

TEST_F(AudioTest, LoopedEffectStaysBusyUntilApplicationPause) {
  AudioManager::Create();
  HelicopterSoundController::Create();
  AudioManager::Play("Looped");
  SoundEffect* looped = AudioManager::Instance()->GetEffect("Looped");
  // One second, ten times the clip's length, so an effect that didn't loop would have been freed
  // by now.
  for (int i = 0; i < 20; ++i) engine.Step(0.05f);
  EXPECT_EQ(looped->Count(), 1);
  // The pause frees looped effects at once; no step is needed before the counts read 0.
  engine.SendApplicationPause(true);
  EXPECT_EQ(looped->Count(), 0);
  EXPECT_EQ(AudioManager::Instance()->BusyCount(), 0u);
  EXPECT_EQ(AudioManager::Instance()->GetEffect("HelicopterLoop")->Count(), 0);
  engine.SendApplicationPause(false);  // the helicopter loop starts again
  EXPECT_EQ(AudioManager::Instance()->GetEffect("HelicopterLoop")->Count(), 1);
  EXPECT_EQ(Playing("Tone1"), 1);
}

TEST_F(AudioTest, MusicPlaysOnItsOwnSourceAndSwitchesMute) {
  AudioManager::Create();
  AudioManager::Play("MainTheme");
  EXPECT_TRUE(AudioManager::MusicIsPlaying());
  // Music is left out of the busy count, as it has a source of its own.
  EXPECT_EQ(AudioManager::Instance()->BusyCount(), 0u);
  Platform::AudioMixer* mixer = AudioManager::Config()->MasterMixer();
  ASSERT_NE(mixer, nullptr);
  float v = 1;
  AudioManager::EnableMusic(false);
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", v));
  EXPECT_FLOAT_EQ(v, -80);
  // Switching music off only turns the mixer's level down to -80; the clip plays on, and switching
  // it on brings the level back to 0.
  EXPECT_TRUE(AudioManager::MusicIsPlaying());
  AudioManager::EnableMusic(true);
  AudioManager::EnableSounds(false);
  mixer->GetFloat("MusicVolume", v);
  EXPECT_FLOAT_EQ(v, 0);
  mixer->GetFloat("SoundVolume", v);
  EXPECT_FLOAT_EQ(v, -80);
}

TEST_F(AudioTest, HelicopterLevelEasesAndPitchFollowsTimeScale) {
  // Called before the controller exists, to show that this does no harm.
  HelicopterSoundController::SetHelicopterSound(HelicopterSoundController::HelicopterSoundVolume::Game);  // no instance
  AudioManager::Create();
  HelicopterSoundController::Create();
  Platform::AudioMixer* mixer = AudioManager::Config()->MasterMixer();
  float v = 0;
  HelicopterSoundController::SetHelicopterSound(HelicopterSoundController::HelicopterSoundVolume::Menu);
  // Ten steps make 0.5 s, past the 0.3 s a change takes, so the level has settled at -8.
  for (int i = 0; i < 10; ++i) engine.Step(0.05f);
  mixer->GetFloat("HelicopterVolume", v);
  EXPECT_NEAR(v, -8, 1e-3);
  HelicopterSoundController::SetHelicopterSound(HelicopterSoundController::HelicopterSoundVolume::WinLose);
  // One step is 0.05 s of the 0.3 s, so the level must still be above its target of -80; a jump
  // straight to the target would fail here.
  engine.Step(0.05f);
  mixer->GetFloat("HelicopterVolume", v);
  EXPECT_GT(v, -80);  // on its way
  for (int i = 0; i < 10; ++i) engine.Step(0.05f);
  mixer->GetFloat("HelicopterVolume", v);
  EXPECT_NEAR(v, -80, 1e-3);

  // At time scale 0 the configured curve gives 0.4, and one step is enough for the pitch to get
  // there.
  Platform::Time::SetTimeScale(0);
  engine.Step(0.05f);
  mixer->GetFloat("HelicopterPitch", v);
  EXPECT_NEAR(v, 0.4f, 1e-4);
  // The time scale is set through a static call, so it is put back for whatever runs next.
  Platform::Time::SetTimeScale(1);
}

TEST_F(AudioTest, ButtonClicksOnlyWhenInteractable) {
  AudioManager::Create();
  Platform::GameObject* go = engine.CreateGameObject("Button");
  auto* button = go->AddComponent<Platform::Button>();
  auto* sound = go->AddComponent<ButtonSound>();
  SoundEffect* click = AudioManager::Instance()->GetEffect("ButtonClick");
  // The handler is called directly, without the input queue. No frame is stepped between the two
  // presses, so the first click still counts and the refused one must leave the count at 1.
  sound->OnPointerDown({});
  EXPECT_EQ(click->Count(), 1);
  button->interactable = false;
  sound->OnPointerDown({});
  EXPECT_EQ(click->Count(), 1);
}

// Runs with the default engine configuration, not the small test folder, so a missing or empty
// effect among the game's own assets fails here by name.
TEST(AudioAssetsShipped, EveryGameEffectHasPlayableClips) {
  Engine engine;
  AudioManager::Create();
  ASSERT_NE(AudioManager::Config(), nullptr);
  ASSERT_NE(AudioManager::Config()->MasterMixer(), nullptr);
  // The included list is expanded with a macro that turns each entry into a string, so a new sound
  // is checked without touching the loop.
  const char* names[] = {
#define GAME_SOUND(name) #name,
#include "core/audio/SoundNames.inc"
#undef GAME_SOUND
  };
  // Guards against a list that lost entries; this number must change together with the list.
  EXPECT_EQ(std::size(names), 51u);
  for (const char* name : names) {
    SoundEffect* e = AudioManager::Instance()->GetEffect(name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_FALSE(e->Clips().empty()) << name;
  }
  // These two flags decide behaviour: music goes to its own source, and a loop stays busy instead
  // of being freed at the clip's end.
  EXPECT_TRUE(AudioManager::Instance()->GetEffect(Sounds::MainTheme)->IsMusic());
  EXPECT_TRUE(AudioManager::Instance()->GetEffect(Sounds::HelicopterLoop)->IsLooped());
}

}  // namespace
