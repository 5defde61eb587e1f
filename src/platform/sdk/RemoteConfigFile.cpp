#include "platform/sdk/RemoteConfigFile.h"

#include <limits>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Platform {

std::optional<RemoteConfigData> ReadRemoteConfigFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    Log::Info("remote config: no {}; the game keeps its defaults", file.string());
    return std::nullopt;
  }
  auto text = Files::ReadText(file);
  if (!text) {
    Log::Error("remote config: cannot read {}; nothing delivered", file.string());
    return std::nullopt;
  }
  auto doc = Resources::ParseJson(*text, file.string());
  if (!doc) {
    Log::Error("remote config: {} is not valid JSON; nothing delivered", file.string());
    return std::nullopt;
  }
  if (!doc->is_object()) {
    Log::Error("remote config: {} must hold a JSON object; nothing delivered", file.string());
    return std::nullopt;
  }
  RemoteConfigData data;
  if (auto it = doc->find("game_settings"); it != doc->end()) {
    if (!it->is_object()) {
      Log::Error("remote config: {} \"game_settings\" must be an object; nothing delivered", file.string());
      return std::nullopt;
    }
    data.gameSettings = *it;
  }
  if (auto it = doc->find("ab_test_segment"); it != doc->end()) {
    constexpr int64_t kMin = std::numeric_limits<int>::min();
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    bool fits = it->is_number_unsigned() ? it->get<uint64_t>() <= static_cast<uint64_t>(kMax)
                                         : it->is_number_integer() && it->get<int64_t>() >= kMin &&
                                               it->get<int64_t>() <= kMax;
    if (fits) {
      data.abTestSegment = it->get<int>();
    } else {
      Log::Error("remote config: {} \"ab_test_segment\" must be a 32-bit integer; segment 0 used", file.string());
    }
  }
  return data;
}

}  // namespace Platform
