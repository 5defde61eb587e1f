#pragma once
// Which pairs of the 32 layers collide. Layers are plain numbers here; the
// game decides what they mean and loads its matrix as data.
#include <array>
#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Platform {

class LayerCollisionMatrix final {
 public:
  // Every pair collides.
  LayerCollisionMatrix();

  // Out-of-range layers are logged and ignored.
  void SetCollision(int layerA, int layerB, bool collide);
  // False for out-of-range layers.
  [[nodiscard]] bool Collides(int layerA, int layerB) const noexcept;
  // Bit b of row a is set when layers a and b collide.
  [[nodiscard]] uint32_t Row(int layer) const noexcept;
  [[nodiscard]] const std::array<uint32_t, 32>& Rows() const noexcept { return _rows; }

  // Reads {"ignore": [[a, b], ...]} or an array of 32 row masks. Bad data is
  // logged naming `source` and leaves every pair colliding.
  static LayerCollisionMatrix FromJson(const nlohmann::json& json, std::string_view source);

 private:
  std::array<uint32_t, 32> _rows{};
};

}  // namespace Platform
