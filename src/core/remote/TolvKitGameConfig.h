#pragma once
// The game's remote configuration record: one field per remote key, holding
// its default until remote data replaces it. Generated from RemoteKeys.h.
//
// JSON form: one object whose member names are the field names; an Int is a
// JSON integer in the 32-bit range, a Float any finite JSON number, a String a
// JSON string. Missing members keep the field; members of the wrong type keep
// it too, with a log line naming the key; an Int outside its key's range
// (RemoteKeys.h) sets the key's default, with a log line naming the range;
// unknown members are ignored.
#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "core/remote/RemoteKeys.h"

namespace Game::Configs {

enum class RemoteType { Int, Float, String };

enum class RemoteRule {
  Stored,
  NonZero,
  EqualsOne,
  Table,
  TrimmedIntegers,
  TrimmedNumbers,
  IntegersEmptyAllowed,
  IntegersEmptyRefused,
  TrimmedTexts,
  TextsEmptyAllowed,
  TrimmedTextsEmptyKept,
  NoGetter,
};

using RemoteField_Int = int32_t;
using RemoteField_Float = float;
using RemoteField_String = std::string;

struct TolvKitGameConfig {
#define VANTAGE_REMOTE_FIELD(key, type, def, getter, rule, range) RemoteField_##type key = def;
  VANTAGE_REMOTE_KEYS(VANTAGE_REMOTE_FIELD)
#undef VANTAGE_REMOTE_FIELD
};

struct RemoteKeyInfo {
  std::string_view key;
  RemoteType type;
  std::string_view getter;
  RemoteRule rule;
  RemoteRange range;  // RemoteRanges::None but for Int keys
};

// Every key in declared order.
inline constexpr std::array kRemoteKeys = {
#define VANTAGE_REMOTE_INFO(key, type, def, getter, rule, range) \
  RemoteKeyInfo{#key, RemoteType::type, #getter, RemoteRule::rule, RemoteRanges::range},
    VANTAGE_REMOTE_KEYS(VANTAGE_REMOTE_INFO)
#undef VANTAGE_REMOTE_INFO
};
inline constexpr size_t kRemoteKeyCount = kRemoteKeys.size();

// Every integer key has a range that holds its default; the others have none.
#define VANTAGE_REMOTE_RANGE_CHECK_Int(key, def, range)                                    \
  static_assert(RemoteRanges::range.min < RemoteRanges::range.max, #key " needs a range"); \
  static_assert(def >= RemoteRanges::range.min && def <= RemoteRanges::range.max, #key " default out of range");
#define VANTAGE_REMOTE_RANGE_CHECK_Float(key, def, range) \
  static_assert(&RemoteRanges::range == &RemoteRanges::None, #key " is no integer");
#define VANTAGE_REMOTE_RANGE_CHECK_String(key, def, range) VANTAGE_REMOTE_RANGE_CHECK_Float(key, def, range)
#define VANTAGE_REMOTE_RANGE_CHECK(key, type, def, getter, rule, range) \
  VANTAGE_REMOTE_RANGE_CHECK_##type(key, def, range)
VANTAGE_REMOTE_KEYS(VANTAGE_REMOTE_RANGE_CHECK)
#undef VANTAGE_REMOTE_RANGE_CHECK
#undef VANTAGE_REMOTE_RANGE_CHECK_Int
#undef VANTAGE_REMOTE_RANGE_CHECK_Float
#undef VANTAGE_REMOTE_RANGE_CHECK_String

// Copies the members of `object` that name a key and have its type into
// `record`; `source` names the data in log lines. Returns the number of
// members refused for their type or range (0 also when `object` is not an
// object, which is logged and changes nothing).
size_t OverlayJson(TolvKitGameConfig& record, const nlohmann::json& object, std::string_view source);

// The record as its JSON object, every key present.
[[nodiscard]] nlohmann::json ToJson(const TolvKitGameConfig& record);

// For the engine's record loading: the defaults overlaid with `j`.
void from_json(const nlohmann::json& j, TolvKitGameConfig& record);
void to_json(nlohmann::json& j, const TolvKitGameConfig& record);

}  // namespace Game::Configs
