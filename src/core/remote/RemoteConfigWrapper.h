#pragma once
// The one reader of the remote configuration record: a typed getter per key,
// generated from RemoteKeys.h. Every call reads the current record and converts
// anew, so a value delivered later is seen by every later call.
//
// Conversions by rule:
//   Stored      the value as it stands (int, float or string)
//   NonZero     bool, true for every value but 0
//   EqualsOne   bool, true only for 1
//   Table       the JSON text itself, or, for a value starting with
//               "outfile:", the text of the packed table "Configs/<name>"
//               (name ends at a further ':'). A name of anything but letters,
//               digits, '_' and '-', or a table that does not exist, is logged,
//               reported as a custom exception event, and the key's default is
//               used instead (an empty text if even that table is missing).
//   lists       see RemoteLists.h; int lists give int32_t vectors, number lists
//               float vectors, text lists string vectors; rules that can give
//               "no list" return an optional.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/remote/RemoteKeys.h"

namespace Game::Configs {

class RemoteConfigWrapper final {
 public:
  RemoteConfigWrapper() = delete;

  using IntList = std::vector<int32_t>;
  using NumberList = std::vector<float>;
  using TextList = std::vector<std::string>;

#define VANTAGE_RESULT_Stored_Int int32_t
#define VANTAGE_RESULT_Stored_Float float
#define VANTAGE_RESULT_Stored_String std::string
#define VANTAGE_RESULT_NonZero_Int bool
#define VANTAGE_RESULT_EqualsOne_Int bool
#define VANTAGE_RESULT_Table_String std::string
#define VANTAGE_RESULT_TrimmedIntegers_String std::optional<IntList>
#define VANTAGE_RESULT_TrimmedNumbers_String std::optional<NumberList>
#define VANTAGE_RESULT_IntegersEmptyAllowed_String IntList
#define VANTAGE_RESULT_IntegersEmptyRefused_String IntList
#define VANTAGE_RESULT_TrimmedTexts_String std::optional<TextList>
#define VANTAGE_RESULT_TextsEmptyAllowed_String TextList
#define VANTAGE_RESULT_TrimmedTextsEmptyKept_String TextList
#define VANTAGE_GETTER_DECL_Stored(type, getter) [[nodiscard]] static VANTAGE_RESULT_Stored_##type getter();
#define VANTAGE_GETTER_DECL_NonZero(type, getter) [[nodiscard]] static VANTAGE_RESULT_NonZero_##type getter();
#define VANTAGE_GETTER_DECL_EqualsOne(type, getter) [[nodiscard]] static VANTAGE_RESULT_EqualsOne_##type getter();
#define VANTAGE_GETTER_DECL_Table(type, getter) [[nodiscard]] static VANTAGE_RESULT_Table_##type getter();
#define VANTAGE_GETTER_DECL_TrimmedIntegers(type, getter) \
  [[nodiscard]] static VANTAGE_RESULT_TrimmedIntegers_##type getter();
#define VANTAGE_GETTER_DECL_TrimmedNumbers(type, getter) \
  [[nodiscard]] static VANTAGE_RESULT_TrimmedNumbers_##type getter();
#define VANTAGE_GETTER_DECL_IntegersEmptyAllowed(type, getter) \
  [[nodiscard]] static VANTAGE_RESULT_IntegersEmptyAllowed_##type getter();
#define VANTAGE_GETTER_DECL_IntegersEmptyRefused(type, getter) \
  [[nodiscard]] static VANTAGE_RESULT_IntegersEmptyRefused_##type getter();
#define VANTAGE_GETTER_DECL_TrimmedTexts(type, getter) [[nodiscard]] static VANTAGE_RESULT_TrimmedTexts_##type getter();
#define VANTAGE_GETTER_DECL_TextsEmptyAllowed(type, getter) \
  [[nodiscard]] static VANTAGE_RESULT_TextsEmptyAllowed_##type getter();
#define VANTAGE_GETTER_DECL_TrimmedTextsEmptyKept(type, getter) \
  [[nodiscard]] static VANTAGE_RESULT_TrimmedTextsEmptyKept_##type getter();
#define VANTAGE_GETTER_DECL_NoGetter(type, getter)
#define VANTAGE_GETTER_DECL(key, type, def, getter, rule, range) VANTAGE_GETTER_DECL_##rule(type, getter)
  VANTAGE_REMOTE_KEYS(VANTAGE_GETTER_DECL)
#undef VANTAGE_GETTER_DECL
#undef VANTAGE_GETTER_DECL_Stored
#undef VANTAGE_GETTER_DECL_NonZero
#undef VANTAGE_GETTER_DECL_EqualsOne
#undef VANTAGE_GETTER_DECL_Table
#undef VANTAGE_GETTER_DECL_TrimmedIntegers
#undef VANTAGE_GETTER_DECL_TrimmedNumbers
#undef VANTAGE_GETTER_DECL_IntegersEmptyAllowed
#undef VANTAGE_GETTER_DECL_IntegersEmptyRefused
#undef VANTAGE_GETTER_DECL_TrimmedTexts
#undef VANTAGE_GETTER_DECL_TextsEmptyAllowed
#undef VANTAGE_GETTER_DECL_TrimmedTextsEmptyKept
#undef VANTAGE_GETTER_DECL_NoGetter

  // The difficulty change for a streak of wins (isWin) or losses (with an
  // active shield: isShield): item number `streak` of the key's list, or its
  // last item for a longer streak; negated after a loss. 0 for a streak of 0
  // or less and for an absent or empty list.
  [[nodiscard]] static float GetDifficultyStep(bool isWin, bool isShield, int32_t streak);

  // True for a packed-table name the "outfile:" form accepts.
  [[nodiscard]] static bool IsValidTableName(std::string_view name) noexcept;
  static inline constexpr std::string_view kTablePrefix = "outfile:";
  static inline constexpr std::string_view kTablesFolder = "Configs/";
};

}  // namespace Game::Configs
