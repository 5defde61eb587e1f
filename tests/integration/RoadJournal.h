#pragma once
// The analytics journal as the tests read it: one record per line.
#include <nlohmann/json.hpp>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace RoadTests {

struct JournalCall {
  std::string call;
  nlohmann::ordered_json args;
  [[nodiscard]] std::string Name() const { return args.value("name", std::string{}); }
  [[nodiscard]] int Level() const { return args.value("level", -1); }
};

// The store stand-in's transaction ids are new with every purchase, in the
// journal and in the keys that note a grant: a golden holds them masked.
inline std::string MaskTransactions(std::string text) {
  static constexpr std::string_view kPrefix = "LOCAL.";
  static constexpr std::string_view kMask = "<transaction>";
  for (size_t at = text.find(kPrefix); at != std::string::npos; at = text.find(kPrefix, at)) {
    at += kPrefix.size();
    size_t end = at;
    while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end == at) continue;
    text.replace(at, end - at, kMask);
    at += kMask.size();
  }
  return text;
}

inline std::vector<JournalCall> ReadJournal(const std::string& text) {
  std::vector<JournalCall> out;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    auto line = nlohmann::ordered_json::parse(text.substr(start, end - start), nullptr, false);
    if (line.is_discarded()) continue;
    out.push_back({line.value("call", std::string{}), line.value("args", nlohmann::ordered_json::object())});
  }
  return out;
}

// The coins each won level paid ("soft_income" from the level, its x3 video
// or the free chest of its win screen, after its completion), by level.
inline std::map<int, int> CoinsPaidByLevel(const std::vector<JournalCall>& calls) {
  std::map<int, int> out;
  int won = 0;
  for (const JournalCall& c : calls) {
    if (c.call == "level_completed") won = c.Level();
    const std::string source = c.args.value("text1", std::string{});
    if (c.call == "event" && c.Name() == "soft_income" && (source == "level" || source == "level_mult" || source == "chest_free"))
      out[won] += c.args.value("int1", 0);
  }
  return out;
}

// A positive whole number from the environment, else `fallback`: how a long
// test is made longer by hand.
inline int64_t FromEnvironment(const char* name, int64_t fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  return end && *end == '\0' && value > 0 ? value : fallback;
}

// The frame count a recorded touch script asks for.
inline int64_t ScriptFrames(const std::string& scriptText) {
  auto doc = nlohmann::json::parse(scriptText, nullptr, false);
  return doc.is_object() ? doc.value("frames", int64_t{0}) : 0;
}

}  // namespace RoadTests
