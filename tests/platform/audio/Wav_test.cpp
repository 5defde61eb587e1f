/*
 * Checks how sound data gets into the engine: decoding and encoding WAV bytes, loading clips as
 * resources, rendering synth recipes, and playing through an SDL device. MakeWav builds small
 * files in memory, which the decoding tests vary or cut. Damaged WAV data yields an empty clip
 * that can still be played, while a bad recipe or a missing resource yields null. The last tests
 * put clips on an AudioSource and step an engine to see them play or end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/Synth.h"
#include "platform/audio/Wav.h"
#include "platform/engine/Engine.h"

namespace Platform {
namespace {

// A WAV header and data for the given format, data as raw bytes.
std::vector<uint8_t> MakeWav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                             const std::vector<uint8_t>& data, int blockAlignOverride = -1) {
  std::vector<uint8_t> out;
  // WAV numbers are little-endian, so the low byte goes first. put32 builds on this by writing its
  // low half first.
  auto put16 = [&](uint16_t v) { out.insert(out.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}); };
  auto put32 = [&](uint32_t v) { put16(static_cast<uint16_t>(v)), put16(static_cast<uint16_t>(v >> 16)); };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  // One frame's size in bytes, for example 2 channels * 16 bits / 8 = 4. A negative override means
  // it is computed; zero or more is written as given, which lets a test store a size that
  // contradicts the other fields.
  uint16_t block = blockAlignOverride >= 0 ? static_cast<uint16_t>(blockAlignOverride) : static_cast<uint16_t>(channels * bits / 8);
  tag("RIFF");
  put32(static_cast<uint32_t>(36 + data.size()));
  tag("WAVE");
  tag("LIST");  // an unrelated chunk of odd size first, padded
  put32(3);
  // The final 0 is the pad byte, which the size of 3 does not count. A decoder that skipped only 3
  // bytes would look for the next tag one byte too early and miss the format chunk.
  out.insert(out.end(), {'a', 'b', 'c', 0});
  tag("fmt ");
  put32(16);
  put16(format);
  put16(channels);
  put32(rate);
  put32(rate * block);
  put16(block);
  put16(bits);
  tag("data");
  put32(static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

TEST(Wav, DecodesEverySampleFormat) {
  float half = 0.5f;
  uint8_t f32[4];
  std::memcpy(f32, &half, 4);
  struct Case {
    const char* name;
    uint16_t format, bits;
    std::vector<uint8_t> data;  // one mono sample
    float expected;
  };
  // Format 1 is integer PCM and 3 is float. 8-bit samples are unsigned around 128: (192 - 128) /
  // 128 = 0.5. The wider ones are signed, low byte first: 0xC000 is -16384, and -16384 / 32768 =
  // -0.5. Dividing by 32767 instead would miss the 1e-6 tolerance.
  const Case cases[] = {
      {"8-bit", 1, 8, {192}, 0.5f},
      {"16-bit", 1, 16, {0x00, 0xC0}, -0.5f},
      {"24-bit", 1, 24, {0x00, 0x00, 0x40}, 0.5f},
      {"32-bit", 1, 32, {0x00, 0x00, 0x00, 0xC0}, -0.5f},
      {"float", 3, 32, {f32[0], f32[1], f32[2], f32[3]}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = Wav::Decode(MakeWav(c.format, 1, 22050, c.bits, c.data), c.name);
    ASSERT_EQ(clip->Frames(), 1u);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_NEAR(clip->Samples()[0], c.expected, 1e-6f);
  }
}

TEST(Wav, EncodeDecodeRoundTrip) {
  auto clip = Synth::Tone(440, 0.1f, 0.8f, 16000);
  auto bytes = Wav::Encode(*clip);
  auto back = Wav::Decode(bytes, "round trip");
  ASSERT_EQ(back->Frames(), clip->Frames());
  EXPECT_EQ(back->SampleRate(), 16000);
  // The tolerance is one 16-bit step, as encoding rounds the samples. Checking every 97th sample
  // hits the tone at varying points of its wave.
  for (size_t i = 0; i < clip->Frames(); i += 97) EXPECT_NEAR(back->Samples()[i], clip->Samples()[i], 1.0f / 32767);
}

TEST(Wav, BadFilesGiveSilence) {
  const std::vector<uint8_t> frame16 = {0, 0};
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> noData = MakeWav(1, 1, 44100, 16, frame16);
  // The last 10 bytes are the 8-byte data chunk header and one 2-byte sample, so the file ends
  // right after the format chunk.
  noData.resize(noData.size() - 10);  // the data chunk header is cut
  std::vector<uint8_t> noFormat(MakeWav(1, 1, 44100, 16, frame16));
  // Offset 24 is the "fmt " tag: 12 bytes of RIFF header, then the LIST chunk with 8 bytes of
  // header and 4 of padded content. Changing the chunks MakeWav writes first moves this offset.
  std::memcpy(noFormat.data() + 24, "junk", 4);
  const Case cases[] = {
      {"empty", {}},
      {"not RIFF", std::vector<uint8_t>(64, 'x')},
      {"no data chunk", noData},
      {"no format chunk", noFormat},
      {"compressed", MakeWav(2, 1, 44100, 4, frame16)},
      {"12-bit", MakeWav(1, 1, 44100, 12, frame16)},
      {"no channels", MakeWav(1, 0, 44100, 16, frame16)},
      {"zero rate", MakeWav(1, 1, 0, 16, frame16)},
      {"wrong block size", MakeWav(1, 2, 44100, 16, {0, 0, 0, 0}, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = Wav::Decode(c.bytes, c.name);
    // Decode reports failure through an empty clip, never a null one, in all of these cases.
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->IsEmpty());
  }
  // A file cut inside its samples keeps the whole frames it has.
  auto cut = MakeWav(1, 1, 8000, 16, {1, 0, 2, 0, 3, 0});
  // Six data bytes become three: one whole 16-bit frame and half of another. The half is dropped,
  // although the chunk header still announces six bytes.
  cut.resize(cut.size() - 3);
  EXPECT_EQ(Wav::Decode(cut, "cut")->Frames(), 1u);
}

TEST(Wav, ClipsLoadThroughResourcesAndBadOnesPlaySilence) {
  auto dir = std::filesystem::temp_directory_path() / "vantage_wav_test";
  std::filesystem::create_directories(dir / "Audio");
  auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(dir / "Audio" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  write("beep.wav", Wav::Encode(*Synth::Tone(880, 0.25f, 0.5f, 8000)));
  write("broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
  {
    // The inner scope ends the engine's life before the directory it loads from is removed.
    EngineConfig config;
    config.assetsRoot = dir;
    Engine engine(config);
    auto beep = AudioSystem::LoadClip("Audio/beep");  // brings the audio system up
    auto broken = engine.GetResources().Load<AudioClip>("Audio/broken");
    // A file that does not exist gives null, unlike broken.wav, which exists and gives an empty
    // clip.
    EXPECT_FALSE(engine.GetResources().Load<AudioClip>("Audio/missing"));
    ASSERT_TRUE(beep && broken);
    EXPECT_DOUBLE_EQ(beep->Length(), 0.25);
    EXPECT_TRUE(broken->IsEmpty());
    // The cache answers the same clip.
    EXPECT_EQ(engine.GetResources().Load<AudioClip>("Audio/beep"), beep);

    auto* source = engine.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->clip = broken;
    source->Play();
    engine.Step(1.0f / 60);
    EXPECT_FALSE(source->IsPlaying());
    source->clip = beep;
    source->Play();
    // 1/8 s is exact in binary and half of the 0.25 s clip, so the time can be compared exactly
    // and the clip is still playing.
    engine.Step(1.0f / 8);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_DOUBLE_EQ(source->Time(), 0.125);
  }
  std::filesystem::remove_all(dir);
}

TEST(SynthRecipe, ParsesAndRendersOrRefuses) {
  auto doc = nlohmann::json::parse(R"({"sampleRate": 8000, "layers": [
      {"wave": "noise", "duration": 0.1, "volume": 1},
      {"wave": "square", "from": 900, "to": 100, "duration": 0.2, "delay": 0.05}]})");
  auto recipe = Synth::ParseRecipe(doc, "test");
  ASSERT_TRUE(recipe);
  auto clip = Synth::Render(*recipe, "fx");
  // The second layer starts at 0.05 s and lasts 0.2 s, and 0.25 s * 8000 samples per second = 2000
  // frames.
  EXPECT_EQ(clip->Frames(), 2000u);  // the longest layer ends at 0.25 s
  float peak = 0;
  for (float s : clip->Samples()) peak = std::max(peak, std::fabs(s));
  EXPECT_GT(peak, 0.1f);
  EXPECT_LE(peak, 1.0f);
  // The same recipe gives the same sound.
  auto again = Synth::Render(*recipe, "fx");
  // The noise layer gives this check its weight: its random values must come out the same on each
  // Render call.
  EXPECT_TRUE(std::equal(clip->Samples().begin(), clip->Samples().end(), again->Samples().begin()));

  // In order: no layers, an unknown wave, a negative and a zero duration, a sample rate that is
  // too low, and text where a number belongs.
  const char* bad[] = {
      R"({"layers": []})",
      R"({"layers": [{"wave": "organ"}]})",
      R"({"layers": [{"duration": -1}]})",
      R"({"layers": [{"duration": 0}]})",
      R"({"sampleRate": 10, "layers": [{"duration": 0.1}]})",
      R"({"layers": [{"from": "high"}]})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Synth::ParseRecipe(nlohmann::json::parse(text), "test"));
  }
}

TEST(SdlAudio, DummyDevicePlaysAndStops) {
  // Tests run with SDL_AUDIODRIVER=dummy: a device with no sound card.
  auto backend = SdlAudioBackend::Open();
  ASSERT_TRUE(backend) << SDL_GetError();
  EXPECT_FALSE(backend->IsSilent());
  auto clip = Synth::Tone(440, 30.0f);  // long enough to still play when checked
  VoiceId id = backend->Play(clip, {0.5f, 1, true});
  EXPECT_TRUE(backend->IsPlaying(id));
  backend->SetParams(id, {0.25f, 1.5f, true});
  EXPECT_FLOAT_EQ(backend->Params(id).gain, 0.25f);
  backend->Stop(id);
  EXPECT_FALSE(backend->IsPlaying(id));
  backend->Update(0);
  // It can stand in for the silent backend.
  Engine engine;
  AudioSystem& audio = AudioSystem::Ensure(engine);
  // From here the backend belongs to the audio system, and the local variable must not be used
  // again.
  audio.SetBackend(std::move(backend));
  auto* source = engine.CreateGameObject("Speaker")->AddComponent<AudioSource>();
  source->clip = clip;
  source->Play();
  engine.Step(1.0f / 60);
  EXPECT_TRUE(source->IsPlaying());
  audio.SetBackend(nullptr);  // back to silence: the device closes, what played stops
  EXPECT_TRUE(audio.Backend().IsSilent());
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(audio.OpenDevice());
  EXPECT_FALSE(audio.Backend().IsSilent());
  // Opening again while a device is already open also counts as success.
  EXPECT_TRUE(audio.OpenDevice());
}

}  // namespace
}  // namespace Platform
