#pragma once
// Whether this build carries the debug menu, and the stored debug keys read
// through it. A build without the menu never reads them: a left-over
// "DebugCoverLevelIndex" would otherwise turn every level into a cover level,
// and a left-over "DebugNoAds" would switch the ads off for good.
#include <string>

#include "core/data/PrefsCodec.h"
#include "platform/sdk/TolvKitLanguage.h"

namespace Game {

// Both forms are built by the tests; the game uses DebugGate, which picks the
// form of this build.
template <bool MenuBuilt>
struct DebugGateOf final {
  static constexpr bool Built = MenuBuilt;

  [[nodiscard]] static bool NoAdsMode() {
    if constexpr (MenuBuilt) return Prefs::ReadBool("DebugNoAds", Prefs::BoolRule::EqualsOne, false);
    return false;
  }
  [[nodiscard]] static bool KillcamEnabled() {
    if constexpr (MenuBuilt) return Prefs::ReadBool("DebugKillCamera", Prefs::BoolRule::EqualsOne, true);
    return true;
  }
  // Unknown (stored -1 or absent): the SDK keeps its own language.
  [[nodiscard]] static Platform::TolvKitLanguage Language() {
    if constexpr (MenuBuilt) {
      int32_t v = Prefs::GetInt("DebugLanguage", -1);
      return v == -1 ? Platform::TolvKitLanguage::Unknown : static_cast<Platform::TolvKitLanguage>(v);
    }
    return Platform::TolvKitLanguage::Unknown;
  }
  // -1: levels follow the stage structure.
  [[nodiscard]] static int32_t CoverLevelIndex() {
    if constexpr (MenuBuilt) return Prefs::GetInt("DebugCoverLevelIndex", -1);
    return -1;
  }
  [[nodiscard]] static std::string ForceWorldId() {
    if constexpr (MenuBuilt) return Prefs::GetString("DebugForceWorldId", "");
    return {};
  }
  // A keep flag of a debug override; without the menu nothing is kept.
  [[nodiscard]] static bool Keep(std::string_view key) {
    if constexpr (MenuBuilt) return Prefs::ReadBool(key, Prefs::BoolRule::EqualsOne, false);
    return false;
  }
};

struct DebugGate final {
  DebugGate() = delete;
  [[nodiscard]] static bool MenuBuilt();
  [[nodiscard]] static bool NoAdsMode();
  [[nodiscard]] static bool KillcamEnabled();
  [[nodiscard]] static Platform::TolvKitLanguage Language();
  [[nodiscard]] static int32_t CoverLevelIndex();
  [[nodiscard]] static std::string ForceWorldId();
  [[nodiscard]] static bool Keep(std::string_view key);
};

}  // namespace Game
