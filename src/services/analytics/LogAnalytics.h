#pragma once
// The one door through which the game reports analytics. It keeps the running
// record of the level being played (number, start time, chunks, counters) and
// turns it, the currency changes, restarts, revives, shop, world, live-event,
// offer and bank reports into the publisher SDK's typed tracking calls, sent
// at the moment of the call. Nothing is queued: without an engine, or an
// engine without the SDK, a report is dropped.
//
// State is static and outlives scenes: one scene is one level attempt, and the
// lose screen's restart and revive events read the chunk the level was lost in.
#include <optional>
#include <string>
#include <vector>

#include "core/settings/GlobalSettings.h"
#include "core/types/CurrencySources.h"
#include "core/types/GameOverReason.h"
#include "core/types/KillableTypes.h"
#include "platform/sdk/TolvKit.h"
#include "services/analytics/FailCharacter.h"
#include "services/analytics/ILoggablePattern.h"

namespace Analytics {

class LogAnalytics final {
 public:
  LogAnalytics() = delete;

  using GameDifficulty = Game::GlobalSettings::GameDifficulty;
  using WeaponSkin = Game::GlobalSettings::WeaponSkin;

  // The names of the first two are sent as event names.
  enum class OfferEventType {
    iap_offer_show = 1,
    iap_offer_buy_click = 2,
    iap_offer_error = 3,
    iap_offer_successful = 4
  };
  enum class BankEventType { bank_show = 1, bank_buy_click = 2, bank_error = 3, bank_successful = 4 };
  enum class NotEnoughGearsPopupActionType { Show = 1, Play = 2, Skip = 3 };

  // --- the level record ---
  // `patterns` holds the level's chunks with the latest first (the first chunk
  // played is the last element) and must stay alive until DeInit or the next
  // LevelStarted; an empty list is refused with a log line.
  static void LevelStarted(int currentLevel, std::vector<ILoggablePattern*> patterns, GameDifficulty difficulty);
  // Forgets the chunk list; the failed chunk stays for restart and revive.
  static void DeInit();
  static void ChunkStarted();
  // A non-last finish reports the chunk just left (the flow activates the
  // next one first). Always dispatches ChunkCompletedEvent afterwards.
  static void ClassicChunkFinished(bool isComplete, bool isLastChunk, const FailCharacter* killer,
                                   bool killedByExplosion);
  static void CoverModeChunkFinished(bool isComplete, bool isLastChunk, Game::DamageCause damageCause);
  static void LevelComplete();
  static void ClassicLevelFailed(const FailCharacter* failCharacter, bool isExplosion);
  static void CoverModeLevelFailed(Game::DamageCause damageCause);

  // --- counters (send nothing) ---
  static void TntUsed();
  static void ShieldLost();
  static void ShotPerformed();
  static void LogTap();
  static void PlayerShotMissed();
  static void LogDoubleKill();
  static void LogTrippleKill();
  static void LogHeadshot();
  static void LogRampage();
  // The level's counts so far, as its record will report them.
  [[nodiscard]] static int UsedTnt();
  [[nodiscard]] static int LostShields();
  [[nodiscard]] static int ShotsMissed();

  // --- currencies: called before the store is written ---
  static void MoneyAmountChanged(int delta, Game::MoneyChangeSource source, const std::string& additionalData);
  static void EnergyAmountChanged(int delta, int before, Game::EnergyChangeSource source, const std::string& enemyType);
  static void GearsAmountChanged(int delta, int before, Game::GearsChangeSource source, const std::string& enemyType,
                                 const std::string& itemName);

  // --- single events ---
  static void LogRestart(Game::GameOverReason reason);
  static void LogRevive(Game::GameOverReason reason);
  static void LogPerformance(bool isHigh, const std::string& moment);
  static void LogShopResult(int shopId, const std::vector<WeaponSkin>& offeredWeapons,
                            const std::vector<WeaponSkin>& obtainedWeapons);
  static void LogWorldChange(const std::string& newWorld, const std::string& prevWorld);
  static void LogEventStatus(const std::string& stepName);
  static void LogNotEnoughGearsPopup(int showsCount, bool isEventActive, NotEnoughGearsPopupActionType type);
  static void LogStarterpackEvent(OfferEventType eventType, bool fromButton);
  static void LogWeaponOfferEvent(OfferEventType eventType, const WeaponSkin& weapon);
  static void LogBankEvent(BankEventType eventType, bool fromButton, const std::string& itemName,
                           const std::string& productId);
  static void LogPushPopupShown();

  // --- pass-throughs ---
  static void Screen(const std::string& name);
  static void LogClick(const std::string& screen, const std::string& element);
  static void SlotOnScreen(const std::string& slot);
  static void SlotOnScreen(const std::vector<std::string>& slots);
  static void ItemObtained(const std::string& name, const std::string& type, Platform::ItemSource sourceType, int count,
                           const std::string& screen);
  static void ItemSkipped(const std::string& name, const std::string& type, Platform::ItemSource sourceType, int count,
                          const std::string& screen);
  static void ApplicationLoaded();

  // --- values other reports share ---
  // The equipped weapon's name, or "try_" and the booster weapon's name.
  [[nodiscard]] static std::string GunName();
  // The same for the weapon's gun type name ("Pistol", "try_Rocket"...).
  [[nodiscard]] static std::string GunType();
  // The enemy skin: a custom override other than "default", the bonus level's,
  // the world's, else the remote default.
  [[nodiscard]] static std::string EnemySkin();
  [[nodiscard]] static const std::string& FailedChunkName();
  [[nodiscard]] static int FailedChunkIndex();

  static void ResetForTests();
};

}  // namespace Analytics
