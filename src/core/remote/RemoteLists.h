#pragma once
// Parsing of the comma lists held by remote keys. The rules differ in whether
// blanks are removed first, what the empty text gives and what the items are:
//
//   rule                    empty text     before splitting          items
//   TrimmedIntegers         none           trim, drop spaces         integers
//   TrimmedNumbers          none           trim, drop spaces         numbers
//   IntegersEmptyAllowed    empty list     -                         integers
//   IntegersEmptyRefused    empty list *   -                         integers
//   TrimmedTexts            none           trim, drop spaces         texts
//   TextsEmptyAllowed       empty list     -                         texts
//   TrimmedTextsEmptyKept   one empty text trim, drop spaces         texts
//   (* with a log line: this key must not be empty)
//
// Numeric lists: a text of white space only reads as the empty text; one pair
// of brackets around the whole list is accepted ("[5,2,1]" is 5, 2, 1, "[]" is
// the empty list); an item is an optional sign and digits (numbers: a decimal
// number) with white space around it allowed. A bad item (letters, an empty
// item between two commas, a value out of range) is logged once per parse,
// naming the key, and never moves the items after it: in a number list it
// reads kBadNumber; an integer list holding one gives what its empty text
// gives (none, or no items). Parsing is locale-independent. Text lists keep
// empty pieces.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Configs::Lists {

enum class EmptyText { None, EmptyList, Refused, OneEmptyText };

// What a bad item of a number list reads as.
inline constexpr float kBadNumber = 1.0f;

[[nodiscard]] std::optional<std::vector<int32_t>> ParseIntegers(std::string_view key, std::string_view text, bool trim,
                                                                EmptyText empty);
[[nodiscard]] std::optional<std::vector<float>> ParseNumbers(std::string_view key, std::string_view text, bool trim,
                                                             EmptyText empty);
[[nodiscard]] std::optional<std::vector<std::string>> ParseTexts(std::string_view text, bool trim, EmptyText empty);

// One item, white space around it allowed; none for a bad item.
[[nodiscard]] std::optional<int32_t> ParseInteger(std::string_view item);
[[nodiscard]] std::optional<float> ParseNumber(std::string_view item);

}  // namespace Game::Configs::Lists
