/*
 * Splits comma-separated text into vectors of integers, floats or strings. Integers and floats
 * share ParseNumeric, which deals with blank text and optional square brackets, then passes each
 * piece to ParseInteger or ParseNumber. The two differ in how they fail: one bad integer empties
 * the whole list, while a bad float is replaced so that later items keep their positions.
 * ParseTexts goes its own way, with no brackets and no bad items. The EmptyText argument decides
 * what a text without items gives.
 */
#include "core/remote/RemoteLists.h"

#include <charconv>
#include <cmath>

#include "platform/engine/Log.h"

namespace Game::Configs::Lists {

namespace {

constexpr bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  return s;
}

bool IsBlank(std::string_view s) {
  return Trim(s).empty();
}

// Trims, then drops every space character (other white space inside stays).
std::string TrimAndDropSpaces(std::string_view s) {
  std::string out;
  for (char c : Trim(s))
    if (c != ' ') out.push_back(c);
  return out;
}

// Calls f once more than there are commas, so empty text gives one empty piece and "a,,b" gives
// three, the middle one empty.
template <typename F>
void ForEachPiece(std::string_view text, F&& f) {
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    f(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return;
    start = comma + 1;
  }
}

// A leading '+' is allowed as well as '-'; from_chars takes only the latter.
std::string_view SignedDigits(std::string_view item, bool& plus) {
  item = Trim(item);
  plus = !item.empty() && item.front() == '+';
  if (plus) item.remove_prefix(1);
  return item;
}

// What the rule's empty text gives: also the answer of an integer list that holds a bad item.
template <typename T>
std::optional<std::vector<T>> NoItems(EmptyText empty) {
  // Only None gives nullopt; callers that dereference the result unchecked depend on this.
  if (empty == EmptyText::None) return std::nullopt;
  return std::vector<T>{};
}

// `badItem`: what a bad item reads as, keeping the positions of the later items;
// without one, a bad item makes the whole list fail.
template <typename T, typename ParseItem>
std::optional<std::vector<T>> ParseNumeric(std::string_view key, std::string_view text, bool trim, EmptyText empty,
                                           ParseItem parseItem, std::optional<T> badItem) {
  if (IsBlank(text)) {
    if (empty == EmptyText::Refused) Platform::Log::Error("remote config: '{}' is empty; no items", key);
    return NoItems<T>(empty);
  }
  // Owns the characters that `body` and the pieces point into, so it must live until the parsing
  // ends. Dropping inner spaces joins digits: with trim "1 2,3" reads as 12 and 3, without it "1
  // 2" is a bad item.
  std::string prepared = trim ? TrimAndDropSpaces(text) : std::string(text);
  std::string_view body = Trim(prepared);
  // Both brackets are needed. "[1,2" keeps its bracket, which makes the first item bad.
  if (body.size() >= 2 && body.front() == '[' && body.back() == ']') {
    body = body.substr(1, body.size() - 2);
    // "[]" is a list with no items even under EmptyText::None, where blank text gives nullopt.
    if (IsBlank(body)) return std::vector<T>{};
  }
  std::vector<T> out;
  std::string bad;  // the bad items, quoted, for one log line
  ForEachPiece(body, [&](std::string_view piece) {
    // Without a replacement the list has already failed, so the remaining pieces are skipped and
    // only the first bad one is logged.
    if (!bad.empty() && !badItem) return;
    if (auto value = parseItem(piece)) {
      out.push_back(*value);
      return;
    }
    bad += bad.empty() ? "'" : ", '";
    bad.append(piece);
    bad += "'";
    if (badItem) out.push_back(*badItem);
  });
  if (bad.empty()) return out;
  if (badItem) {
    Platform::Log::Error("remote config: '{}' has the bad items {}; each reads {}", key, bad, *badItem);
    return out;
  }
  Platform::Log::Error("remote config: '{}' has the bad item {}; the list has no items", key, bad);
  // Items read before the bad one are thrown away with `out`.
  return NoItems<T>(empty);
}

}  // namespace

std::optional<int32_t> ParseInteger(std::string_view item) {
  bool plus = false;
  const std::string_view digits = SignedDigits(item, plus);
  // Refuses "+-5": once the plus is removed, from_chars would accept the "-5" that remains.
  if (digits.empty() || (plus && digits.front() == '-')) return std::nullopt;
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The error code catches a number beyond 32 bits; the end test catches trailing characters, as
  // in "12a".
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseNumber(std::string_view item) {
  bool plus = false;
  const std::string_view digits = SignedDigits(item, plus);
  if (digits.empty() || (plus && digits.front() == '-')) return std::nullopt;
  float value = 0;
  const auto [end, ec] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
  // from_chars also reads "inf" and "nan", so the finite test is what turns them into bad items.
  if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::vector<int32_t>> ParseIntegers(std::string_view key, std::string_view text, bool trim,
                                                  EmptyText empty) {
  return ParseNumeric<int32_t>(key, text, trim, empty, ParseInteger, std::nullopt);
}

std::optional<std::vector<float>> ParseNumbers(std::string_view key, std::string_view text, bool trim,
                                               EmptyText empty) {
  // With "5,x,1" the result keeps three items, kBadNumber in the middle, so a streak of 3 still
  // finds the 1.
  return ParseNumeric<float>(key, text, trim, empty, ParseNumber, kBadNumber);
}

std::optional<std::vector<std::string>> ParseTexts(std::string_view text, bool trim, EmptyText empty) {
  // Only a text of no characters counts as empty here. A single space goes on to the split and
  // gives one item: an empty string with trim, the space itself without.
  if (text.empty()) {
    switch (empty) {
      case EmptyText::None:
        return std::nullopt;
      case EmptyText::EmptyList:
      case EmptyText::Refused:
        return std::vector<std::string>{};
      case EmptyText::OneEmptyText:
        return std::vector<std::string>{std::string()};
    }
  }
  const std::string prepared = trim ? TrimAndDropSpaces(text) : std::string(text);
  std::vector<std::string> out;
  ForEachPiece(prepared, [&](std::string_view piece) { out.emplace_back(piece); });
  return out;
}

}  // namespace Game::Configs::Lists
