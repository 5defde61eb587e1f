/*
 * Converts between PNG bytes and PixelImage, turning the row order over on the way in and out.
 * ReadPng loads the whole file and hands it to DecodeImage, which also takes bytes from elsewhere
 * and uses the source name just for its log line. Pixels are handled as four bytes each in both
 * directions.
 */
#include "platform/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/engine/Log.h"

namespace Platform {

bool WritePng(const std::filesystem::path& file, const PixelImage& image) {
  // The size check keeps stb from reading past the buffer when the dimensions promise more pixels
  // than it holds.
  if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    Log::Error("screenshot {}: no pixels to write", file.string());
    return false;
  }
  int stride = image.width * 4;
  // stb writes rows top first; ours run bottom first.
  const uint8_t* lastRow = image.rgba.data() + static_cast<size_t>(image.height - 1) * static_cast<size_t>(stride);
  // The negative stride walks backwards from the last row in memory: for a 2 x 3 image, from
  // offset 16 to 8 to 0.
  if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, lastRow, -stride)) {
    Log::Error("cannot write PNG {}", file.string());
    return false;
  }
  return true;
}

std::optional<PixelImage> DecodeImage(const std::vector<uint8_t>& bytes, const std::string& sourceName) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = bytes.empty() ? nullptr
                                : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h,
                                                        &channels, 4);
  if (!data) {
    // stb was not called for empty input, so its failure reason would say nothing about this
    // image.
    Log::Error("image {} cannot be decoded: {}", sourceName, bytes.empty() ? "empty file" : stbi_failure_reason());
    return std::nullopt;
  }
  PixelImage img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  size_t stride = static_cast<size_t>(w) * 4;
  // Row y takes file row h - 1 - y, so with three rows the file's last one lands at the start of
  // memory. The copy must be complete before stb's buffer is freed.
  for (int y = 0; y < h; ++y)
    std::memcpy(img.rgba.data() + static_cast<size_t>(y) * stride, data + static_cast<size_t>(h - 1 - y) * stride,
                stride);
  stbi_image_free(data);
  return img;
}

std::optional<PixelImage> ReadPng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("image {} cannot be read", file.string());
    return std::nullopt;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeImage(bytes, file.string());
}

}  // namespace Platform
