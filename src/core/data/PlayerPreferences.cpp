/*
 * Maps named preferences onto keys of the current store through the Prefs functions, holding no
 * values of its own. Setters write straight to the store, while the debug overrides of level and
 * world and the keep flags are read through DebugGate. Constructing a PlayerPreferences already
 * writes: it clears the overrides whose keep flags read false. A separate process-wide flag lets a
 * caller ask for one more clearing, which the code that takes the flag must carry out.
 */
#include "core/data/PlayerPreferences.h"

#include <utility>

#include "core/data/PrefsCodec.h"
#include "core/settings/DebugGate.h"

namespace Game::DataStorage {

using namespace Prefs;

int32_t EventPlayerPreferences::CurrentWave() const { return GetInt("EventPlayerPreferences.CurrentWave", 0); }
void EventPlayerPreferences::SetCurrentWave(int32_t value) { SetInt("EventPlayerPreferences.CurrentWave", value); }
int32_t EventPlayerPreferences::CurrentLevelInWave() const {
  return GetInt("EventPlayerPreferences.CurrentLevelInWave", 0);
}
void EventPlayerPreferences::SetCurrentLevelInWave(int32_t value) {
  SetInt("EventPlayerPreferences.CurrentLevelInWave", value);
}

// Each macro expands to a getter and setter sharing one key literal, so the two cannot drift
// apart. The names must match the declarations the header makes with its own macros.
#define PP_INT(name, key, def)                                          \
  int32_t PlayerPreferences::name() const { return GetInt(key, def); }  \
  void PlayerPreferences::Set##name(int32_t value) { SetInt(key, value); }
// Only a stored 1 reads as true; a stored 2 or -1 reads as false.
#define PP_BOOL(name, key)                                                                      \
  bool PlayerPreferences::name() const { return ReadBool(key, BoolRule::EqualsOne, false); }    \
  void PlayerPreferences::Set##name(bool value) { WriteBool(key, value); }
// An absent key and a stored empty string read the same, which is why writing "" is enough to
// clear a skin.
#define PP_STRING(name, key)                                                   \
  std::string PlayerPreferences::name() const { return GetString(key, ""); }  \
  void PlayerPreferences::Set##name(const std::string& value) { SetString(key, value); }
// The debug overrides and their keep flags read through the gate: a build
// without the debug menu sees their defaults.
#define PP_KEEP(name, key)                                                 \
  bool PlayerPreferences::name() const { return DebugGate::Keep(key); }   \
  void PlayerPreferences::Set##name(bool value) { WriteBool(key, value); }
// The getter asks the gate but the setter writes the key directly, so with the gate closed a value
// just set is stored yet not read back.
int32_t PlayerPreferences::DebugCoverLevelIndex() const { return DebugGate::CoverLevelIndex(); }
void PlayerPreferences::SetDebugCoverLevelIndex(int32_t value) { SetInt("DebugCoverLevelIndex", value); }
std::string PlayerPreferences::DebugForceWorldId() const { return DebugGate::ForceWorldId(); }
void PlayerPreferences::SetDebugForceWorldId(const std::string& value) { SetString("DebugForceWorldId", value); }
PP_KEEP(DebugSaveCoverLevelIndex, "DebugSaveCoverLevelIndex")
PP_KEEP(DebugSaveForceWorldId, "DebugSaveForceWorldId")
PP_STRING(HostageCustomSkin, "HostageCustomSkin")
PP_STRING(HostageCustomSkinAdditionalInfo, "HostageCustomSkinAdditionalInfo")
PP_KEEP(DebugSaveHostageCustomSkin, "DebugSaveHostageCustomSkin")
PP_STRING(SecondaryHostageCustomSkin, "SecondaryHostageCustomSkin")
PP_STRING(SecondaryHostageCustomSkinAdditionalInfo, "SecondaryHostageCustomSkinAdditionalInfo")
PP_STRING(EnemyCustomSkin, "EnemyCustomSkin")
PP_STRING(EnemyCustomSkinAdditionalInfo, "EnemyCustomSkinAdditionalInfo")
PP_KEEP(DebugSaveEnemyCustomSkin, "DebugSaveEnemyCustomSkin")
PP_STRING(HeroicCustomSkin, "HeroicCustomSkin")
PP_STRING(HeroicCustomSkinAdditionalInfo, "HeroicCustomSkinAdditionalInfo")
PP_KEEP(DebugSaveHeroicCustomSkin, "DebugSaveHeroicCustomSkin")
PP_BOOL(RequestNotificationSendLogged, "RequestNotificationSend")
PP_INT(GunOfferExtendedSlotIndex, "GunOfferExtendedSlotIndex", 0)
PP_BOOL(GunOfferExtendedSlotNeedUpdate, "GunOfferExtendedSlotNeedUpdate")
PP_INT(GunOfferExtendedCharacterIndex, "GunOfferExtendedCharacterIndex", 0)
PP_INT(GunOfferExtendedHelicopterIndex, "GunOfferExtendedHelicopterIndex", 0)
#undef PP_INT
#undef PP_BOOL
#undef PP_STRING
#undef PP_KEEP

namespace {
bool g_clearAgain = false;
}  // namespace

void PlayerPreferences::ClearAgainOnNextUse() noexcept { g_clearAgain = true; }

// Reads and lowers the flag in one step, so one request leads to one clearing. The exchange is not
// atomic across threads.
bool PlayerPreferences::TakeClearAgain() noexcept { return std::exchange(g_clearAgain, false); }

PlayerPreferences::PlayerPreferences() { ClearDebugOverrides(); }

// Safe to repeat, since it only writes fixed cleared values. Each skin is cleared together with
// its additional info, so no info is left behind for a skin that is gone.
void PlayerPreferences::ClearDebugOverrides() {
  // The cleared index is -1, not the 0 that the other integer preferences here default to.
  if (!DebugSaveCoverLevelIndex()) SetDebugCoverLevelIndex(-1);
  if (!DebugSaveForceWorldId()) SetDebugForceWorldId("");
  if (!DebugSaveHostageCustomSkin()) {
    SetHostageCustomSkin("");
    SetHostageCustomSkinAdditionalInfo("");
  }
  if (!DebugSaveEnemyCustomSkin()) {
    SetEnemyCustomSkin("");
    SetEnemyCustomSkinAdditionalInfo("");
  }
  // Secondary hostage overrides never outlive a launch; the heroic pair always does.
  SetSecondaryHostageCustomSkin("");
  SetSecondaryHostageCustomSkinAdditionalInfo("");
}

}  // namespace Game::DataStorage
