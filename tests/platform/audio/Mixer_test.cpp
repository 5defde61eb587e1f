/*
 * Checks the audio mixer from single calls up to sound in a running engine. The first tests drive
 * a bare AudioMixer: exposed names lead to a group's volume or pitch, or to a free value, and
 * group settings multiply from parent to child. The JSON test builds the same structure from text.
 * The last test attaches sources to groups, and there a mixer change is read back from the
 * backend's voice parameters after an engine step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/engine/Engine.h"

namespace Platform {
namespace {

TEST(AudioMixer, ExposedParametersSetAndGetByName) {
  AudioMixer mixer("Master");
  AudioMixerGroup* music = mixer.AddGroup("Music");
  AudioMixerGroup* heli = mixer.AddGroup("Helicopter");
  ASSERT_TRUE(music && heli);
  ASSERT_TRUE(mixer.Expose("MusicVolume", music, AudioMixer::ParameterKind::Volume));
  ASSERT_TRUE(mixer.Expose("HelicopterPitch", heli, AudioMixer::ParameterKind::Pitch));
  ASSERT_TRUE(mixer.ExposeValue("Cutoff", 10));

  struct Case {
    const char* name;
    float set;
    bool accepted;
    float read;
  };
  // The rows share one mixer and run in order, so a refused row expects what the row before it
  // left. NaN reads back kMaxDecibels because 50 was clamped to it just before, and INFINITY
  // leaves Cutoff at 8500.
  const Case cases[] = {
      {"MusicVolume", -12, true, -12},
      {"MusicVolume", -200, true, kSilenceDecibels},  // clamped
      {"MusicVolume", 50, true, kMaxDecibels},
      {"MusicVolume", std::nanf(""), false, kMaxDecibels},  // refused: keeps the last value
      {"HelicopterPitch", 1.5f, true, 1.5f},
      {"HelicopterPitch", -1, true, 0},
      {"Cutoff", 8500, true, 8500},
      {"Cutoff", INFINITY, false, 8500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.set));
    EXPECT_EQ(mixer.SetFloat(c.name, c.set), c.accepted);
    // No row expects -1, so a GetFloat that returned true without writing would be caught.
    float v = -1;
    ASSERT_TRUE(mixer.GetFloat(c.name, v));
    EXPECT_FLOAT_EQ(v, c.read);
  }
  // The 42 must survive the failed GetFloat below: an unknown name leaves the output untouched.
  float v = 42;
  EXPECT_FALSE(mixer.SetFloat("NoSuch", 0));
  EXPECT_FALSE(mixer.GetFloat("NoSuch", v));
  EXPECT_FLOAT_EQ(v, 42);
  EXPECT_FALSE(mixer.Expose("MusicVolume", music, AudioMixer::ParameterKind::Volume));  // name in use
  EXPECT_FALSE(mixer.AddGroup("Music"));
}

TEST(AudioMixer, GroupVolumesMultiplyDownTheTree) {
  AudioMixer mixer("Master");
  AudioMixerGroup* sounds = mixer.AddGroup("Sounds");
  AudioMixerGroup* shots = mixer.AddGroup("Shots", sounds);
  mixer.Master().SetVolumeDecibels(-6.0206f);  // half
  sounds->SetVolumeDecibels(-20);              // a tenth
  // Gain is 10^(dB/20), so -6.0206 gives 0.5 and -20 gives 0.1. Shots has no volume set and
  // inherits the product, 0.5 * 0.1 = 0.05.
  EXPECT_NEAR(shots->EffectiveGain(), 0.05f, 1e-4f);
  EXPECT_NEAR(sounds->EffectiveGain(), 0.05f, 1e-4f);
  EXPECT_NEAR(mixer.Master().EffectiveGain(), 0.5f, 1e-4f);
  // The silence floor counts as a gain of zero, not merely a very small one, and it mutes the
  // child group too.
  sounds->SetVolumeDecibels(kSilenceDecibels);
  EXPECT_FLOAT_EQ(shots->EffectiveGain(), 0);
  shots->SetPitch(2);
  sounds->SetPitch(0.5f);
  // Pitch multiplies down the tree as well: 2 * 0.5 with the master at 1 gives 1.
  EXPECT_FLOAT_EQ(shots->EffectivePitch(), 1);
  EXPECT_FLOAT_EQ(DecibelsToGain(0), 1);
  EXPECT_NEAR(GainToDecibels(0.1f), -20, 1e-4f);
  EXPECT_FLOAT_EQ(GainToDecibels(0), kSilenceDecibels);
}

TEST(AudioMixer, BuiltFromJson) {
  auto doc = nlohmann::json::parse(R"({
    "groups": [{"name": "Music", "volume": -3}, {"name": "Sounds"}, {"name": "Shots", "parent": "Sounds", "pitch": 1.2}],
    "exposed": [{"name": "MusicVolume", "group": "Music"},
                {"name": "ShotPitch", "group": "Shots", "kind": "pitch"},
                {"name": "MusicCutoff", "kind": "value", "value": 10}]})");
  auto mixer = AudioMixer::FromJson("Main", doc, "test");
  ASSERT_TRUE(mixer);
  float v = 0;
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", v));
  // The entry names no kind, so it is exposed as a volume and reads the -3 set on the group.
  EXPECT_FLOAT_EQ(v, -3);
  ASSERT_TRUE(mixer->GetFloat("ShotPitch", v));
  EXPECT_FLOAT_EQ(v, 1.2f);
  ASSERT_TRUE(mixer->GetFloat("MusicCutoff", v));
  EXPECT_FLOAT_EQ(v, 10);
  EXPECT_EQ(mixer->FindGroup("Shots")->Parent(), mixer->FindGroup("Sounds"));

  // Each text breaks one rule, and FromJson must then return no mixer at all instead of a partly
  // built one.
  const char* bad[] = {
      R"([])",
      R"({"groups": [{"name": "Shots", "parent": "Sounds"}]})",   // parent defined later
      R"({"groups": [{"name": "A"}, {"name": "A"}]})",
      R"({"exposed": [{"name": "X", "group": "Nowhere"}]})",
      R"({"exposed": [{"name": "X", "group": "Master", "kind": "reverb"}]})",
      R"({"groups": [{"volume": 3}]})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(AudioMixer::FromJson("Bad", nlohmann::json::parse(text), "test"));
  }
}

TEST(AudioMixer, ParameterChangesReachPlayingSources) {
  Engine engine;
  AudioSystem& audio = AudioSystem::Ensure(engine);
  AudioMixer& mixer = audio.CreateMixer("Main");
  AudioMixerGroup* music = mixer.AddGroup("Music");
  AudioMixerGroup* sounds = mixer.AddGroup("Sounds");
  mixer.Expose("MusicVolume", music, AudioMixer::ParameterKind::Volume);
  mixer.Expose("SoundVolume", sounds, AudioMixer::ParameterKind::Volume);
  EXPECT_EQ(&audio.CreateMixer("Main"), &mixer);  // kept, sources hold its groups

  // The clip outlasts the three 0.1 s steps, so no voice ends by itself before the IsPlaying
  // checks.
  auto clip = Synth::Tone(440, 2.0f);
  auto makeSource = [&](const char* name, AudioMixerGroup* group) {
    auto* s = engine.CreateGameObject(name)->AddComponent<AudioSource>();
    s->clip = clip;
    s->outputGroup = group;
    s->SetVolume(0.8f);
    s->Play();
    return s;
  };
  AudioSource* theme = makeSource("Theme", music);
  AudioSource* shot = makeSource("Shot", sounds);
  engine.Step(0.1f);
  IAudioBackend& backend = audio.Backend();
  EXPECT_NEAR(backend.Params(theme->Voice()).gain, 0.8f, 1e-5f);

  mixer.SetFloat("MusicVolume", -20);  // the music drops, the sounds do not
  engine.Step(0.1f);
  // -20 dB is a gain of 0.1, and the source's own volume still applies: 0.8 * 0.1 = 0.08.
  EXPECT_NEAR(backend.Params(theme->Voice()).gain, 0.08f, 1e-5f);
  EXPECT_NEAR(backend.Params(shot->Voice()).gain, 0.8f, 1e-5f);
  EXPECT_TRUE(theme->IsPlaying());
  mixer.SetFloat("SoundVolume", kSilenceDecibels);
  mixer.Master().SetPitch(0.5f);
  engine.Step(0.1f);
  EXPECT_FLOAT_EQ(backend.Params(shot->Voice()).gain, 0);
  EXPECT_TRUE(shot->IsPlaying());  // a silenced group still plays
  // The master's pitch reaches the theme through the Music group, whose own pitch was never
  // changed.
  EXPECT_FLOAT_EQ(backend.Params(theme->Voice()).pitch, 0.5f);
}

}  // namespace
}  // namespace Platform
