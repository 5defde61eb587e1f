/*
 * Turns a setting's text into an AdsMode by exact, case-sensitive match, so "Watch" gives nullopt.
 */
#include "platform/sdk/TolvKitConfig.h"

namespace Platform {

std::optional<AdsMode> ParseAdsMode(std::string_view text) {
  if (text == "watch") return AdsMode::Watch;
  if (text == "skip") return AdsMode::Skip;
  if (text == "unavailable") return AdsMode::Unavailable;
  return std::nullopt;
}

}  // namespace Platform
