#pragma once
// PNG files to and from PixelImage (rows bottom to top in memory, top to bottom in
// the file, as every viewer expects).
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/render/Render.h"

namespace Platform {

// False (and a log line naming the file) when it cannot be written.
bool WritePng(const std::filesystem::path& file, const PixelImage& image);
// Empty (and a log line naming the file) for a missing or undecodable file.
std::optional<PixelImage> ReadPng(const std::filesystem::path& file);
std::optional<PixelImage> DecodeImage(const std::vector<uint8_t>& bytes, const std::string& sourceName);

}  // namespace Platform
