/*
 * Keeps one 32-bit mask per layer and holds the two mirrored bits of each pair equal, so a lookup
 * needs to read just one row. Edits go through SetCollision, which writes both rows. FromJson
 * either clears pairs from an ignore list or fills the rows from masks and then settles
 * disagreements through the same method. Bad input makes it drop the partly filled matrix and
 * return a fresh default one.
 */
#include "platform/physics/LayerCollisionMatrix.h"

#include <nlohmann/json.hpp>

#include "platform/engine/JsonNumber.h"
#include "platform/engine/Log.h"

namespace Platform {

namespace {
// Guards the shifts as well as the array index: shifting a 32-bit value by 32 or more, or by a
// negative count, is undefined.
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

LayerCollisionMatrix::LayerCollisionMatrix() { _rows.fill(0xFFFFFFFFu); }

void LayerCollisionMatrix::SetCollision(int layerA, int layerB, bool collide) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
    Log::Error("Physics: layer pair ({}, {}) is outside 0..31", layerA, layerB);
    return;
  }
  // Called once per row to keep the matrix symmetric: the pair (1, 3) changes bit 3 of row 1 and
  // bit 1 of row 3. For a layer paired with itself both calls write the same bit.
  auto set = [collide](uint32_t& row, int bit) {
    if (collide)
      row |= 1u << bit;
    else
      row &= ~(1u << bit);
  };
  set(_rows[static_cast<size_t>(layerA)], layerB);
  set(_rows[static_cast<size_t>(layerB)], layerA);
}

bool LayerCollisionMatrix::Collides(int layerA, int layerB) const noexcept {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return (_rows[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

uint32_t LayerCollisionMatrix::Row(int layer) const noexcept {
  return ValidLayer(layer) ? _rows[static_cast<size_t>(layer)] : 0u;
}

LayerCollisionMatrix LayerCollisionMatrix::FromJson(const nlohmann::json& json, std::string_view source) {
  LayerCollisionMatrix m;
  auto fail = [&](std::string_view why) {
    Log::Error("{}: layer collision matrix {}; every layer pair collides", source, why);
    return LayerCollisionMatrix{};
  };
  if (json.is_array()) {
    if (json.size() != 32) return fail("needs 32 rows");
    for (size_t a = 0; a < 32; ++a) {
      if (!json[a].is_number_unsigned() && !json[a].is_number_integer()) return fail("has a row that is not a mask");
      auto row = Json::ToInteger<uint32_t>(json[a]);
      if (!row) return fail("has a row that is not a 32-bit mask");
      // Rows may disagree until the loop below runs: with bit 5 set in row 2 but bit 2 clear in
      // row 5, the pair ends up cleared in both.
      m._rows[a] = *row;
    }
    // A matrix is symmetric: a pair collides only when both rows agree.
    for (int a = 0; a < 32; ++a)
      for (int b = 0; b < 32; ++b)
        if (!((m._rows[static_cast<size_t>(a)] >> b) & 1u) || !((m._rows[static_cast<size_t>(b)] >> a) & 1u))
          m.SetCollision(a, b, false);
    return m;
  }
  if (json.is_object() && json.contains("ignore") && json["ignore"].is_array()) {
    for (const auto& pair : json["ignore"]) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer())
        return fail("has an ignore entry that is not a pair of layers");
      // A number that does not convert to int becomes -1, which the range check below refuses.
      int a = Json::ToInteger<int>(pair[0]).value_or(-1), b = Json::ToInteger<int>(pair[1]).value_or(-1);
      if (!ValidLayer(a) || !ValidLayer(b)) return fail("names a layer outside 0..31");
      m.SetCollision(a, b, false);
    }
    return m;
  }
  return fail("is neither 32 row masks nor {\"ignore\": [...]}");
}

}  // namespace Platform
