/*
 * Gives out GL textures by name, loading each on first request and keeping it until the cache is
 * destroyed. Get looks among published textures, then loaded ones, and only then builds an image
 * from a shape or a PNG file and uploads it. A failed load is remembered as the shared magenta
 * texture, so callers get a drawable id either way. Construction, loading and destruction all need
 * the GL context current.
 */
#include "platform/render/gl/GlTextures.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Palette.h"
#include "platform/ui/Sprite.h"

#include <algorithm>

namespace Platform::Gl {

namespace {
PixelImage Flat(Color c) {
  // Adding 0.5 rounds to nearest: 0.5 becomes 128.
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return PixelImage{1, 1, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}};
}

std::optional<std::filesystem::path> Locate(const std::string& path) {
  // In the game every texture is packed content, found (and path-checked) by
  // the resources; tools and tests without an engine name plain files.
  if (Engine::Exists()) return Engine::Current().GetResources().Resolve(path, {".png"});
  // The error code keeps a failed file check from throwing; it just counts as not found.
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) return std::filesystem::path(path);
  return std::nullopt;
}
// A generated UI shape ("shape:star"), its rows turned bottom first.
std::optional<PixelImage> ShapeImage(const std::string& key) {
  std::shared_ptr<const Sprite> sprite = Sprites::Get(key);
  if (!sprite || sprite->width <= 0 || sprite->height <= 0) return std::nullopt;
  PixelImage img;
  img.width = sprite->width;
  img.height = sprite->height;
  img.rgba.resize(sprite->rgba.size());
  const size_t stride = static_cast<size_t>(sprite->width) * 4;
  // Row 0 of the result is the sprite's last row, the order GL expects.
  for (int y = 0; y < sprite->height; ++y)
    std::copy_n(sprite->rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(sprite->height - 1 - y) * stride),
                stride, img.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride));
  return img;
}

}  // namespace

GLuint GlTextureCache::Upload(const PixelImage& image, bool mipmaps) {
  GLuint t = 0;
  glCreateTextures(GL_TEXTURE_2D, 1, &t);
  // Storage is immutable, so the full mip count is needed up front: 64 by 16 gives 7 levels, 64
  // down to 1.
  int levels = 1;
  if (mipmaps)
    for (int s = std::max(image.width, image.height); s > 1; s /= 2) ++levels;
  glTextureStorage2D(t, levels, GL_RGBA8, image.width, image.height);
  glTextureSubImage2D(t, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glTextureParameteri(t, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTextureParameteri(t, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTextureParameteri(t, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTextureParameteri(t, GL_TEXTURE_WRAP_T, GL_REPEAT);
  if (mipmaps) glGenerateTextureMipmap(t);
  return t;
}

GlTextureCache::GlTextureCache()
    : _white(Upload(Flat({1, 1, 1, 1}), false)), _magenta(Upload(Flat(Palette::kMissingTexture), false)) {}

GlTextureCache::~GlTextureCache() {
  // Failed paths all share the magenta id, which is deleted once below. Published textures are not
  // deleted here.
  for (auto& [name, t] : _loaded)
    if (t != _magenta) glDeleteTextures(1, &t);
  glDeleteTextures(1, &_white);
  glDeleteTextures(1, &_magenta);
}

GLuint GlTextureCache::Get(const std::string& path) {
  // White leaves the colour it is multiplied with unchanged, so untextured materials need no
  // shader of their own.
  if (path.empty()) return _white;
  if (auto it = _published.find(path); it != _published.end()) return it->second;
  if (auto it = _loaded.find(path); it != _loaded.end()) return it->second;
  GLuint t = _magenta;
  std::optional<PixelImage> image;
  if (path.starts_with(Sprites::kShapePrefix)) image = ShapeImage(path);
  else if (auto file = Locate(path)) image = ReadPng(*file);
  if (image && !image->Empty()) {
    t = Upload(*image, true);
  } else {
    ++_missing;
    Log::Error("texture '{}' is missing or unreadable: drawing it magenta", path);
  }
  // Failures are stored too, so a missing file is searched for, counted and logged once rather
  // than on every use.
  _loaded[path] = t;
  return t;
}

}  // namespace Platform::Gl
