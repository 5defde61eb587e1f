/*
 * Moves configuration values between JSON and the record. The key list macro is expanded once to
 * read and once to write, so a key added to that list is handled both ways without an edit here.
 * In reading, the field's type picks the ReadKey and ReadValue overloads, and their result decides
 * whether the field takes the value, keeps its own or falls back to the default. OverlayJson
 * builds on what the record already holds, while from_json starts from the defaults.
 */
#include "core/remote/TolvKitGameConfig.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace Game::Configs {

namespace {

bool ReadValue(const nlohmann::json& v, int32_t& out) {
  if (!v.is_number_integer()) return false;
  // The library keeps unsigned integers apart from signed ones. They are compared as uint64_t,
  // since a value above the int64_t range would turn negative if read as signed and could then
  // pass the check: 3000000000 is refused here.
  if (v.is_number_unsigned()) {
    const auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(u);
    return true;
  }
  const auto i = v.get<int64_t>();
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(i);
  return true;
}

bool ReadValue(const nlohmann::json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // Tested before the cast, because a double beyond the float range has no defined float value:
  // 1e39 is refused.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

bool ReadValue(const nlohmann::json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

enum class Read { Taken, WrongType, OutOfRange };

// An integer outside the key's range gives the key's default.
Read ReadKey(const nlohmann::json& v, int32_t& out, int32_t def, RemoteRange range) {
  // The value goes through a local, so a wrong type leaves `out` as it was. Both ends of the range
  // are allowed values.
  int32_t value = 0;
  if (!ReadValue(v, value)) return Read::WrongType;
  if (value < range.min || value > range.max) {
    out = def;
    return Read::OutOfRange;
  }
  out = value;
  return Read::Taken;
}

// Floats and strings come here and have no range to check. An int32_t field takes the overload
// above, since a plain function wins over a template that fits equally well.
template <typename T, typename Default>
Read ReadKey(const nlohmann::json& v, T& out, const Default&, RemoteRange) {
  return ReadValue(v, out) ? Read::Taken : Read::WrongType;
}

constexpr const char* TypeName(RemoteType type) {
  switch (type) {
    case RemoteType::Int:
      return "a 32-bit integer";
    case RemoteType::Float:
      return "a number";
    case RemoteType::String:
      return "a string";
  }
  return "?";
}

// A wrong value may be a whole table: the log gets its start only.
std::string Preview(const nlohmann::json& v) {
  constexpr size_t kMaxChars = 80;
  std::string text = v.dump();
  if (text.size() > kMaxChars) text = text.substr(0, kMaxChars) + "...";
  return text;
}

}  // namespace

size_t OverlayJson(TolvKitGameConfig& record, const nlohmann::json& object, std::string_view source) {
  if (!object.is_object()) {
    Platform::Log::Error("remote config {}: expected a JSON object, got {}; nothing applied", source,
                         object.type_name());
    return 0;
  }
  size_t refused = 0;
// One block per key: `#key` is the member name and `record.key` the field, so the two cannot drift
// apart. In the out-of-range case ReadKey has already stored the default, which is why the log
// line prints `record.key` as the default.
#define VANTAGE_REMOTE_READ(key, type, def, getter, rule, range)                                                     \
  if (auto it = object.find(#key); it != object.end()) {                                                             \
    switch (ReadKey(*it, record.key, def, RemoteRanges::range)) {                                                    \
      case Read::Taken:                                                                                              \
        break;                                                                                                       \
      case Read::WrongType:                                                                                          \
        ++refused;                                                                                                   \
        Platform::Log::Error("remote config {}: '{}' must be {}, got {}; value kept", source, #key,                  \
                             TypeName(RemoteType::type), Preview(*it));                                              \
        break;                                                                                                       \
      case Read::OutOfRange:                                                                                         \
        ++refused;                                                                                                   \
        Platform::Log::Error("remote config {}: '{}' must be from {} to {}, got {}; the default {} is used", source, \
                             #key, RemoteRanges::range.min, RemoteRanges::range.max, Preview(*it), record.key);      \
        break;                                                                                                       \
    }                                                                                                                \
  }
  VANTAGE_REMOTE_KEYS(VANTAGE_REMOTE_READ)
#undef VANTAGE_REMOTE_READ
  return refused;
}

nlohmann::json ToJson(const TolvKitGameConfig& record) {
  // Starts as an object, since a default-constructed json value is null.
  nlohmann::json j = nlohmann::json::object();
#define VANTAGE_REMOTE_WRITE(key, type, def, getter, rule, range) j[#key] = record.key;
  VANTAGE_REMOTE_KEYS(VANTAGE_REMOTE_WRITE)
#undef VANTAGE_REMOTE_WRITE
  return j;
}

// The reset comes first, so nothing from the record's earlier content survives: a missing or
// wrongly typed member ends at its default, and a `j` that is no object gives the defaults alone.
void from_json(const nlohmann::json& j, TolvKitGameConfig& record) {
  record = TolvKitGameConfig{};
  OverlayJson(record, j, "record");
}

// The JSON library finds this function and from_json by name and argument types, so both must keep
// their signatures and stay in the record's namespace.
void to_json(nlohmann::json& j, const TolvKitGameConfig& record) {
  j = ToJson(record);
}

}  // namespace Game::Configs
