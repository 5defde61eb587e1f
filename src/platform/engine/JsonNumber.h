#pragma once
// Checked JSON number to integer conversion. nlohmann's get<int>() on 1e20 or
// 3e9 is undefined behaviour (a float cast out of range), so every place where
// outside data gives an integer goes through here.
#include <cmath>
#include <concepts>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Json {

template <typename T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

// The integer `j` holds when it is a number with no fraction that fits T
// (3.0 counts; 2.5, 1e20 for int, booleans and strings do not).
template <Integer T>
[[nodiscard]] std::optional<T> ToInteger(const nlohmann::json& j) noexcept {
  using Limits = std::numeric_limits<T>;
  if (j.is_number_unsigned()) {
    const auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(Limits::max())) return std::nullopt;
    return static_cast<T>(u);
  }
  if (j.is_number_integer()) {
    const auto i = j.get<int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
      if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(Limits::max())) return std::nullopt;
    } else {
      if (i < static_cast<int64_t>(Limits::min()) || i > static_cast<int64_t>(Limits::max())) return std::nullopt;
    }
    return static_cast<T>(i);
  }
  if (!j.is_number_float()) return std::nullopt;
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
  // Both bounds as exact powers of two: max() itself may not be a double.
  const double lower = static_cast<double>(Limits::min());
  const double upperExclusive = std::ldexp(1.0, Limits::digits);
  if (d < lower || d >= upperExclusive) return std::nullopt;
  return static_cast<T>(d);
}

// The float `j` holds when it is a finite number within float range (a double
// beyond it has no float, and converting it is undefined).
[[nodiscard]] inline std::optional<float> ToFloat(const nlohmann::json& j) noexcept {
  if (!j.is_number()) return std::nullopt;
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(d);
}

// As ToInteger, for readers whose bad-data path is nlohmann's exception: throws
// json::type_error for a value that is no integer and json::out_of_range for one
// that does not fit, naming `field`.
template <Integer T>
T GetInteger(const nlohmann::json& j, std::string_view field) {
  if (auto v = ToInteger<T>(j)) return *v;
  const std::string name(field);
  if (!j.is_number()) throw nlohmann::json::type_error::create(302, "'" + name + "' must be an integer", &j);
  throw nlohmann::json::out_of_range::create(406, "'" + name + "' is not an integer in range: " + j.dump(), &j);
}

// Parses outside text. Every nlohmann error counts as malformed, not only a
// syntax error (a number beyond double range throws out_of_range): nullopt,
// with the reason and the line in `error`.
[[nodiscard]] std::optional<nlohmann::json> Parse(const std::string& text, std::string* error = nullptr);

}  // namespace Platform::Json
