/*
 * Plays clips from a fixed table of voice slots, addressed by ids made of slot index and
 * generation. Start claims a free slot; then either Advance moves positions by time alone or Mix
 * moves them while adding samples, and both leave looping and ending to Wrap. There is no locking
 * here, and clips are held by raw pointer, so the owner must keep calls from overlapping and each
 * clip alive while its slot is active.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace Platform {

namespace {
// Shared by every mixer, so an id kept across a backend change never names a new voice.
uint32_t g_nextGeneration = 1;

// A negative pitch would carry the position below 0 and out of the samples. Pitch 0 is allowed and
// holds the voice in place, still active.
VoiceParams Sanitized(VoiceParams p) {
  p.gain = std::isfinite(p.gain) ? std::max(0.0f, p.gain) : 0.0f;
  p.pitch = std::isfinite(p.pitch) ? std::max(0.0f, p.pitch) : 1.0f;
  return p;
}
}  // namespace

VoiceId VoiceMixer::Start(const AudioClip* clip, const VoiceParams& params) {
  // Wrap and Mix rely on a clip having at least one frame.
  if (!clip || clip->IsEmpty()) return {};
  for (uint32_t i = 0; i < kMaxVoices; ++i) {
    Voice& v = _voices[i];
    if (v.active) continue;
    v.clip = clip;
    v.position = 0;
    v.params = Sanitized(params);
    v.generation = g_nextGeneration++;
    // After 4294967295 the counter wraps to 0, which is skipped, so no started voice has
    // generation 0.
    if (g_nextGeneration == 0) g_nextGeneration = 1;
    v.active = true;
    return {i, v.generation};
  }
  Log::Warning("audio: all {} voices busy; {} not played", kMaxVoices, clip->Name());
  return {};
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) const {
  if (!id || id.index >= kMaxVoices) return nullptr;
  const Voice& v = _voices[id.index];
  // An id outlives its voice harmlessly: once slot 3 is reused with generation 9, an id holding
  // generation 7 finds nothing.
  return v.active && v.generation == id.generation ? &v : nullptr;
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
  return const_cast<Voice*>(static_cast<const VoiceMixer*>(this)->Find(id));
}

void VoiceMixer::Stop(VoiceId id) {
  // The clip pointer stays in the slot; the backends see the inactive slot and release the clip.
  if (Voice* v = Find(id)) v->active = false;
}

void VoiceMixer::StopAll() {
  for (Voice& v : _voices) v.active = false;
}

void VoiceMixer::SetParams(VoiceId id, const VoiceParams& params) {
  if (Voice* v = Find(id)) v->params = Sanitized(params);
}

bool VoiceMixer::IsPlaying(VoiceId id) const { return Find(id) != nullptr; }

double VoiceMixer::Time(VoiceId id) const {
  const Voice* v = Find(id);
  // Position counts clip frames: 22050 at 44100 Hz is 0.5 s.
  return v ? v->position / v->clip->SampleRate() : 0.0;
}

VoiceParams VoiceMixer::Params(VoiceId id) const {
  const Voice* v = Find(id);
  return v ? v->params : VoiceParams{};
}

size_t VoiceMixer::ActiveCount() const {
  return static_cast<size_t>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.active; }));
}

void VoiceMixer::Wrap(Voice& v) {
  const double frames = static_cast<double>(v.clip->Frames());
  if (v.position < frames) return;
  // The overshoot is kept so loops stay in time: 1003.5 in a clip of 1000 frames becomes 3.5.
  if (v.params.loop) v.position = std::fmod(v.position, frames);
  else v.active = false;
}

void VoiceMixer::Advance(double seconds) {
  // Written this way round, the test also refuses NaN.
  if (!(seconds > 0)) return;
  for (Voice& v : _voices) {
    if (!v.active) continue;
    v.position += seconds * v.clip->SampleRate() * v.params.pitch;
    Wrap(v);
  }
}

void VoiceMixer::Mix(float* out, size_t frames, int sampleRate) {
  if (sampleRate <= 0) return;
  for (Voice& v : _voices) {
    if (!v.active) continue;
    const AudioClip& clip = *v.clip;
    const auto samples = clip.Samples();
    const size_t channels = static_cast<size_t>(clip.Channels());
    const size_t clipFrames = clip.Frames();
    // Clip frames per output frame: 44100 Hz on a 48000 Hz device gives 0.91875, doubled at pitch
    // 2.
    const double step = static_cast<double>(clip.SampleRate()) / sampleRate * v.params.pitch;
    const float gain = v.params.gain;
    // Wrap may end the voice partway through the buffer; the remaining frames are left as they
    // are.
    for (size_t f = 0; f < frames && v.active; ++f) {
      // In range because Wrap has run after every move.
      const size_t i0 = static_cast<size_t>(v.position);
      size_t i1 = i0 + 1;
      // The last frame blends into the first when looping, otherwise into itself.
      if (i1 >= clipFrames) i1 = v.params.loop ? 0 : clipFrames - 1;
      const float t = static_cast<float>(v.position - static_cast<double>(i0));
      const float* a = &samples[i0 * channels];
      const float* b = &samples[i1 * channels];
      const float left = a[0] + (b[0] - a[0]) * t;
      // Mono goes to both sides; channels past the second aren't heard.
      const float right = channels > 1 ? a[1] + (b[1] - a[1]) * t : left;
      out[2 * f] += left * gain;
      out[2 * f + 1] += right * gain;
      v.position += step;
      Wrap(v);
    }
  }
}

}  // namespace Platform
