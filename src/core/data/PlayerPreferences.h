#pragma once
// Further preferences beside Var: debug overrides of the cover level, the world
// and the character skins (cleared at each start unless kept), the extra skin
// information the skin generator leaves, and the extended gun-offer slots.
// Booleans read with the equals-1 rule.
#include <cstdint>
#include <string>

namespace Game::DataStorage {

// The wave and the level within the wave of the running live event.
class EventPlayerPreferences final {
 public:
  [[nodiscard]] int32_t CurrentWave() const;
  void SetCurrentWave(int32_t value);
  [[nodiscard]] int32_t CurrentLevelInWave() const;
  void SetCurrentLevelInWave(int32_t value);
};

class PlayerPreferences final {
 public:
  // Clears the debug overrides whose keep flags are off (once per launch).
  PlayerPreferences();
  void ClearDebugOverrides();
  // A fresh launch inside one process (tests): the next use of the scene
  // data clears the overrides again, in whatever store is current then.
  static void ClearAgainOnNextUse() noexcept;
  [[nodiscard]] static bool TakeClearAgain() noexcept;

  EventPlayerPreferences Events;

#define PP_INT(name)                     \
  [[nodiscard]] int32_t name() const;    \
  void Set##name(int32_t value);
#define PP_BOOL(name)                 \
  [[nodiscard]] bool name() const;    \
  void Set##name(bool value);
#define PP_STRING(name)                       \
  [[nodiscard]] std::string name() const;     \
  void Set##name(const std::string& value);
  PP_INT(DebugCoverLevelIndex)
  PP_BOOL(DebugSaveCoverLevelIndex)
  PP_STRING(DebugForceWorldId)
  PP_BOOL(DebugSaveForceWorldId)
  PP_STRING(HostageCustomSkin)
  PP_STRING(HostageCustomSkinAdditionalInfo)
  PP_BOOL(DebugSaveHostageCustomSkin)
  PP_STRING(SecondaryHostageCustomSkin)
  PP_STRING(SecondaryHostageCustomSkinAdditionalInfo)
  PP_STRING(EnemyCustomSkin)
  PP_STRING(EnemyCustomSkinAdditionalInfo)
  PP_BOOL(DebugSaveEnemyCustomSkin)
  PP_STRING(HeroicCustomSkin)
  PP_STRING(HeroicCustomSkinAdditionalInfo)
  PP_BOOL(DebugSaveHeroicCustomSkin)
  PP_BOOL(RequestNotificationSendLogged)
  PP_INT(GunOfferExtendedSlotIndex)
  PP_BOOL(GunOfferExtendedSlotNeedUpdate)
  PP_INT(GunOfferExtendedCharacterIndex)
  PP_INT(GunOfferExtendedHelicopterIndex)
#undef PP_INT
#undef PP_BOOL
#undef PP_STRING
};

}  // namespace Game::DataStorage
