#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
namespace {

// Frame times that are exact in binary, so clip times compare exactly.
inline constexpr float kFrame = 1.0f / 64.0f;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    source = engine.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->clip = Synth::Silence(0.5f, 44100);  // 22050 frames
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  Engine engine;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, SilentBackendKeepsExactStateAndTime) {
  EXPECT_TRUE(AudioSystem::Ensure(engine).Backend().IsSilent());
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(source->Time(), 0);
  Frames(8);
  EXPECT_DOUBLE_EQ(source->Time(), 8 * kFrame);
  source->SetPitch(2);
  Frames(4);
  EXPECT_DOUBLE_EQ(source->Time(), 8 * kFrame + 2 * 4 * kFrame);
  Frames(8);  // 0.25 s more at double speed: the end of the 0.5 s clip
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(source->Time(), 0);
}

TEST_F(AudioSourceTest, LoopWrapsAndTimeScaleDoesNotMatter) {
  source->loop = true;
  source->Play();
  Time::SetTimeScale(0);
  Frames(40);  // 0.625 s of real time
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.125, 1e-9);
  // Looping switched off while playing: it ends at the clip's end.
  source->loop = false;
  Frames(24);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsStopEndsAndDisableStops) {
  source->Play();
  Frames(10);
  source->Play();
  EXPECT_DOUBLE_EQ(source->Time(), 0);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  source->GetGameObject().SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();  // inactive: ignored
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerAndCountAsPlaying) {
  auto blip = Synth::Silence(0.125f, 44100);
  source->PlayOneShot(blip, 0.5f);
  source->PlayOneShot(blip);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(source->Time(), 0);  // no clip started by Play
  Frames(9);                            // past 0.125 s
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  source->PlayOneShot(blip);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, BadValuesAndMissingClips) {
  source->SetVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(source->Volume(), 1);
  source->SetVolume(3);
  EXPECT_FLOAT_EQ(source->Volume(), 1);
  source->SetVolume(-1);
  EXPECT_FLOAT_EQ(source->Volume(), 0);
  source->SetPitch(INFINITY);
  EXPECT_FLOAT_EQ(source->Pitch(), 1);
  source->clip = nullptr;
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  source->clip = AudioClip::Empty("broken");
  source->Play();  // silence: ends at once
  EXPECT_FALSE(source->IsPlaying());
}

TEST(VoiceMixer, RefusesMoreVoicesThanItHas) {
  VoiceMixer mixer;
  auto clip = Synth::Silence(1.0f);
  for (size_t i = 0; i < VoiceMixer::kMaxVoices; ++i) ASSERT_TRUE(mixer.Start(clip.get(), {}));
  EXPECT_FALSE(mixer.Start(clip.get(), {}));
  mixer.StopAll();
  VoiceId id = mixer.Start(clip.get(), {});
  ASSERT_TRUE(id);
  mixer.Stop(id);
  VoiceId reused = mixer.Start(clip.get(), {});
  EXPECT_EQ(reused.index, id.index);
  EXPECT_FALSE(mixer.IsPlaying(id));  // a stale id does not reach the new voice
  EXPECT_TRUE(mixer.IsPlaying(reused));
}

TEST(VoiceMixer, MixesGainPitchAndChannels) {
  VoiceMixer mixer;
  // Stereo clip: left 0.5, right -0.25, 8 frames at 8 kHz.
  std::vector<float> samples;
  for (int i = 0; i < 8; ++i) samples.insert(samples.end(), {0.5f, -0.25f});
  AudioClip stereo("stereo", 8000, 2, samples);
  AudioClip mono("mono", 8000, 1, std::vector<float>(8, 0.2f));
  mixer.Start(&stereo, {0.5f, 1, false});
  mixer.Start(&mono, {1, 2, false});  // twice as fast: 4 output frames
  std::vector<float> out(2 * 8, 0.0f);
  mixer.Mix(out.data(), 8, 8000);
  EXPECT_FLOAT_EQ(out[0], 0.25f + 0.2f);
  EXPECT_FLOAT_EQ(out[1], -0.125f + 0.2f);
  EXPECT_FLOAT_EQ(out[2 * 5], 0.25f);  // the mono voice has ended
  EXPECT_EQ(mixer.ActiveCount(), 0u);  // both reached their ends
}

}  // namespace
}  // namespace Platform

namespace Platform {
namespace {

// The first sound of a run may start inside another subsystem's hook (a
// button's click runs during the UI's frame step), which adds the audio
// subsystem while the engine walks its subsystems.
struct FrameCounter final : EngineSubsystem {
  int frames = 0;
  void OnFrameBegin() override { ++frames; }
};

TEST(AudioSystemCreation, FirstSoundFromAButtonClick) {
  Engine engine;
  GameObject* canvas = engine.CreateGameObject("Canvas");
  canvas->AddComponent<Canvas>();
  auto* counter = engine.AddSubsystem(std::make_unique<FrameCounter>());  // runs after the UI
  GameObject* go = engine.CreateGameObject("Button", &canvas->GetTransform());
  go->AddComponent<RectTransform>()->sizeDelta = {300, 300};
  go->AddComponent<Image>();
  auto* button = go->AddComponent<Button>();
  AudioSource* speaker = nullptr;
  button->onClick.AddListener([&] {
    speaker = go->AddComponent<AudioSource>();
    speaker->clip = Synth::Silence(1.0f);
    speaker->Play();
  });
  ASSERT_EQ(engine.GetSubsystem<AudioSystem>(), nullptr);
  engine.GetInput().PushPointer({0, PointerEventType::Down, {270, 480}});
  engine.Step(1.0f / 60);
  engine.GetInput().PushPointer({0, PointerEventType::Up, {270, 480}});
  engine.Step(1.0f / 60);
  ASSERT_TRUE(speaker);
  EXPECT_TRUE(speaker->IsPlaying());
  engine.Step(1.0f / 60);
  EXPECT_GT(speaker->Time(), 0);
  EXPECT_EQ(counter->frames, 3);
}

}  // namespace
}  // namespace Platform
