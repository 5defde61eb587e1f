#pragma once
// Textures by resource path (PNG), loaded on first use and kept. A path that
// cannot be loaded gets a flat magenta texture, so it shows, and one log line.
// Render-target textures are published here under their names.
#include <epoxy/gl.h>

#include <map>
#include <string>

#include "platform/render/Render.h"

namespace Platform::Gl {

class GlTextureCache final {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  [[nodiscard]] GLuint White() const noexcept { return _white; }
  [[nodiscard]] GLuint Magenta() const noexcept { return _magenta; }
  // White for an empty path.
  GLuint Get(const std::string& path);
  // A texture owned elsewhere (a render target), found by Get under `name`.
  void Publish(const std::string& name, GLuint texture) { _published[name] = texture; }
  [[nodiscard]] size_t MissingCount() const noexcept { return _missing; }

  static GLuint Upload(const PixelImage& image, bool mipmaps);

 private:
  GLuint _white = 0, _magenta = 0;
  std::map<std::string, GLuint> _loaded;  // owned; magenta entries are not
  std::map<std::string, GLuint> _published;
  size_t _missing = 0;
};

}  // namespace Platform::Gl
