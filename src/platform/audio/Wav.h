#pragma once
// RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32- or 64-bit
// float, any channel count (playback uses the first two), plain or
// extensible headers. Decoding failures log the file and the reason and give
// an empty clip.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Platform::Wav {

std::shared_ptr<AudioClip> Decode(std::span<const uint8_t> bytes, const std::string& name);
std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
// 16-bit PCM.
std::vector<uint8_t> Encode(const AudioClip& clip);

}  // namespace Platform::Wav
