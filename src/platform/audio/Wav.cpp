/*
 * Converts between RIFF WAVE bytes and AudioClip. Load reads a file and passes its bytes to
 * Decode, which walks the chunks until it reaches the sample data, checks the format it met on the
 * way, and then converts the samples to floats through ReadSample. The checks come before the
 * conversion because ReadSample and the frame arithmetic rely on them. Failures go through Fail,
 * which logs and supplies the empty clip to return. Encode goes the other way, writing a fixed
 * 44-byte header and 16-bit samples at the scale ReadSample uses.
 */
#include "platform/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace Platform::Wav {

namespace {

inline constexpr uint16_t kFormatPcm = 1;
inline constexpr uint16_t kFormatFloat = 3;
inline constexpr uint16_t kFormatExtensible = 0xFFFE;
// Decode's upper limit, which also keeps the rate within int for AudioClip.
inline constexpr uint32_t kMaxSampleRate = 384000;
inline constexpr uint16_t kMaxChannels = 16;

// Built byte by byte, so neither the host's byte order nor the alignment of p matters.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  // Widened before shifting: a byte promotes to int, and 0x80 << 24 would not fit in one.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// The format chunk fields Decode checks. For an extensible header, tag ends up holding the
// sub-format's code, so later tests need to know just PCM and float.
struct Format {
  uint16_t tag = 0, channels = 0, bits = 0, blockAlign = 0;
  uint32_t rate = 0;
};

std::shared_ptr<AudioClip> Fail(const std::string& name, const std::string& why) {
  Log::Error("audio clip {} cannot be decoded ({}); it plays silence", name, why);
  return AudioClip::Empty(name);
}

// Converts one little-endian sample to float, integers scaled to -1 up to just under 1. Decode has
// already limited the pairs of tag and bits that get here.
float ReadSample(const uint8_t* p, const Format& f) {
  switch (f.bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 gives -1, 255 gives about 0.992.
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
    case 24: {
      // The three bytes go into the top of the word so that the shift back down copies the sign:
      // FF FF FF becomes 0xFFFFFF00, then -1.
      int32_t v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) | (static_cast<uint32_t>(p[1]) << 16) |
                                       (static_cast<uint32_t>(p[2]) << 24)) >> 8;
      return static_cast<float>(v) / 8388608.0f;
    }
    case 32:
      // 32 bits is the one width both encodings share, so the tag decides.
      if (f.tag == kFormatFloat) {
        float v;
        uint32_t u = U32(p);
        std::memcpy(&v, &u, 4);
        return v;
      }
      return static_cast<float>(static_cast<double>(static_cast<int32_t>(U32(p))) / 2147483648.0);
    case 64: {
      uint64_t u = static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32);
      double v;
      std::memcpy(&v, &u, 8);
      return static_cast<float>(v);
    }
    default:
      return 0;
  }
}

}  // namespace

std::shared_ptr<AudioClip> Decode(std::span<const uint8_t> bytes, const std::string& name) {
  // The size test must come first, as both comparisons read within the first 12 bytes. The length
  // stored in the RIFF header is not consulted; the span's size is the bound.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(name, "not a RIFF WAVE file");
  std::optional<Format> format;
  std::span<const uint8_t> data;
  bool haveData = false;
  size_t pos = 12;
  // A whole 8-byte chunk header must remain, which also keeps the subtraction for `available` from
  // wrapping below zero. A shorter tail is ignored.
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    uint32_t size = U32(chunk + 4);
    size_t bodyStart = pos + 8;
    size_t available = bytes.size() - bodyStart;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below reach up to byte 15 of the body.
      if (size < 16 || size > available) return Fail(name, "format chunk too short");
      const uint8_t* b = bytes.data() + bodyStart;
      Format f;
      f.tag = U16(b);
      f.channels = U16(b + 2);
      f.rate = U32(b + 4);
      f.blockAlign = U16(b + 12);
      f.bits = U16(b + 14);
      if (f.tag == kFormatExtensible) {
        if (size < 40) return Fail(name, "extensible format chunk too short");
        f.tag = U16(b + 24);  // first two bytes of the sub-format GUID
      }
      format = f;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // A truncated file keeps the samples it has.
      if (size > available) Log::Warning("audio clip {}: data chunk cut short ({} of {} bytes)", name, available, size);
      data = bytes.subspan(bodyStart, std::min<size_t>(size, available));
      haveData = true;
      // The walk ends at the first data chunk, so the format chunk has to come before it.
      break;
    }
    // Unlike data, another chunk that runs past the end stops the walk; the checks after the loop
    // then report what was not found.
    if (size > available) break;
    // A 5-byte body starting at 20 ends at 25, so the next header is at 26.
    pos = bodyStart + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!format) return Fail(name, "no format chunk");
  if (!haveData) return Fail(name, "no data chunk");
  const Format& f = *format;
  if (f.tag != kFormatPcm && f.tag != kFormatFloat) return Fail(name, fmt::format("unsupported encoding {}", f.tag));
  bool bitsOk = f.tag == kFormatPcm ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                                    : (f.bits == 32 || f.bits == 64);
  if (!bitsOk) return Fail(name, fmt::format("unsupported sample size {} bits", f.bits));
  if (f.channels == 0 || f.channels > kMaxChannels) return Fail(name, fmt::format("{} channels", f.channels));
  if (f.rate == 0 || f.rate > kMaxSampleRate) return Fail(name, fmt::format("sample rate {}", f.rate));
  const size_t sampleBytes = f.bits / 8u;
  const size_t frameBytes = sampleBytes * f.channels;
  // Samples must be tightly packed, since the loop below steps by sampleBytes: 24-bit stereo needs
  // 6, and 24-bit samples in 4-byte containers (8) are refused.
  if (f.blockAlign != frameBytes) return Fail(name, fmt::format("block size {} for {} byte frames", f.blockAlign, frameBytes));

  // Rounds down, so a partial last frame is dropped: 10 bytes of 4-byte frames give 2 frames.
  const size_t frames = data.size() / frameBytes;
  std::vector<float> samples(frames * f.channels);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = ReadSample(data.data() + i * sampleBytes, f);
  return std::make_shared<AudioClip>(name, static_cast<int>(f.rate), f.channels, std::move(samples));
}

std::shared_ptr<AudioClip> Load(const std::filesystem::path& file) {
  auto bytes = Files::ReadBytes(file);
  if (!bytes) return Fail(file.string(), "file cannot be read");
  return Decode(*bytes, file.string());
}

std::vector<uint8_t> Encode(const AudioClip& clip) {
  const uint16_t channels = static_cast<uint16_t>(clip.Channels());
  const uint32_t rate = static_cast<uint32_t>(clip.SampleRate());
  const uint32_t dataBytes = static_cast<uint32_t>(clip.Samples().size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  auto put16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto put32 = [&](uint32_t v) {
    put16(static_cast<uint16_t>(v & 0xFFFF));
    put16(static_cast<uint16_t>(v >> 16));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // Counts what follows this field: 4 for the WAVE tag, 24 for the format chunk, 8 for the data
  // header, then the samples.
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(kFormatPcm);
  put16(channels);
  put32(rate);
  // Bytes per second: 44100 Hz stereo gives 176400.
  put32(rate * channels * 2u);
  put16(static_cast<uint16_t>(channels * 2u));
  put16(16);
  tag("data");
  // Two bytes a sample keeps this even, so no padding byte is needed after the data.
  put32(dataBytes);
  for (float s : clip.Samples()) {
    long v = std::lround(static_cast<double>(s) * 32768.0);  // the decoder's scale, so a round trip is exact to half a step
    // 1.0 scales to 32768, one more than fits, and is held at 32767; -1.0 fits exactly.
    put16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -32768L, 32767L))));
  }
  return out;
}

}  // namespace Platform::Wav
