/*
 * Keeps the running level's chunks and counters in one process-wide record and turns gameplay
 * calls into SDK events. LevelStarted fills the record and sends the first reports, the counter
 * calls add to it, and the chunk and level end calls read it back together with values computed
 * afresh from Var, GlobalSettings and AnalyticsQueries. A level failure also records the failed
 * chunk, which later restart and revive events send. Currency, offer and shop events need no
 * started level. Nothing locks the record, so calls must not overlap on different threads.
 */
#include "services/analytics/LogAnalytics.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "core/configs/WeaponCostConfigs.h"
#include "core/data/Var.h"
#include "core/events/ChunkCompletedEvent.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/scene/Data.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "services/analytics/AnalyticsQueries.h"
#include "services/analytics/AnalyticsTexts.h"

namespace Analytics {

namespace {

using Json = nlohmann::ordered_json;
using Game::GlobalSettings;
using Game::Var;
using Platform::AnalyticsDictionary;

// One chunk of the level list. The list does not own the chunk, so the pointer is good only as
// long as the caller keeps the chunk alive.
struct Entry {
  ILoggablePattern* pattern = nullptr;
  // Chunks that are engine objects are checked alive before every read.
  Platform::Handle<Platform::Object> object;
  // Tells a destroyed engine object from a chunk that never was one: both have a null handle, but
  // only the first makes the list unusable.
  bool tracked = false;
};

// The plain counters run for the whole level and go into the level end report; the chunk ones
// restart with each ChunkStarted and go into the chunk reports. LevelStarted resets both groups.
struct State {
  int currentLevel = 0;
  double gameStartTime = 0;
  std::vector<Entry> patterns;
  LogAnalytics::GameDifficulty difficulty = LogAnalytics::GameDifficulty::Tutorial;
  int usedTnt = 0, lostShields = 0, shotsPerformed = 0, shotsMissed = 0, tapCount = 0;
  int chunkUsedTnt = 0, chunkLostShields = 0, chunkShotsPerformed = 0, chunkShotMissed = 0, chunkTapCount = 0;
  int chunk2x = 0, chunk3x = 0, chunkHeadshot = 0, chunkRampage = 0;
  std::string failedChunkName;
  // A 1-based chunk number despite its name, as ChunkNumber gives it; -1 until a failure is
  // recorded in the current level.
  int failedChunkIndex = -1;
  bool noListLogged = false;
};

State& S() {
  static State state;
  return state;
}

// The SDK the app added to the running engine. Without one (tests of other
// areas, tools) the report is dropped rather than starting an SDK that would
// write its journal into the player's data folder.
Platform::TolvKit* Sdk() {
  // Null is a normal answer, so each report tests the result first. State changes are made outside
  // that test where the game depends on them.
  return Platform::Engine::Exists() ? Platform::Engine::Current().GetSubsystem<Platform::TolvKit>() : nullptr;
}

// Without an engine both ends of a level read 0, so its score is 0 as well.
double GameClock() {
  return Platform::Engine::Exists() ? Platform::Time::TimeSinceStart() : 0.0;
}

// A sent amount is the magnitude of a delta; INT32_MIN has none in 32 bits.
int Magnitude(int delta) {
  // A delta of -5 gives 5. INT32_MIN becomes 2147483648 in 64 bits and is then capped at
  // 2147483647. Callers pass zero or a negative delta; a positive one would come out negative.
  const int64_t m = -static_cast<int64_t>(delta);
  return m > INT32_MAX ? INT32_MAX : static_cast<int>(m);
}

void ResetChunkCounters(State& s) {
  s.chunkUsedTnt = s.chunkLostShields = s.chunkShotsPerformed = s.chunkShotMissed = s.chunkTapCount = 0;
  s.chunk2x = s.chunk3x = s.chunkHeadshot = s.chunkRampage = 0;
}

// The list is usable only between LevelStarted and DeInit and while every
// chunk object is alive; otherwise the call sends nothing, logged once.
bool ListUsable(const char* call) {
  State& s = S();
  // Starts false for an empty list, so callers that get true may read entry 0 without a further
  // test. A single destroyed chunk rules out the whole list, because the level totals read every
  // entry.
  bool usable = !s.patterns.empty();
  for (const Entry& e : s.patterns)
    if (e.tracked && !e.object.Get()) usable = false;
  if (!usable && !s.noListLogged) {
    // Shared by all callers, so only the first unusable call in a level is named in the log;
    // LevelStarted arms it again.
    s.noListLogged = true;
    Platform::Log::Warning("analytics: {} without a started level's chunks; nothing sent", call);
  }
  return usable;
}

// First chunk in list order that is not inactive; 0 when all are.
size_t CurrentChunkIndex() {
  // The list runs from the level's last chunk down to its first, and a classic chunk never turns
  // inactive again, so the first active entry is the one activated last. With five chunks of which
  // three have been activated, entries 2, 3 and 4 are active and the answer is 2.
  const auto& list = S().patterns;
  for (size_t i = 0; i < list.size(); ++i)
    if (!list[i].pattern->IsInactive()) return i;
  return 0;
}

// Converts a list index to the 1-based position in play order. With five chunks, index 4 is chunk
// 1 and index 0 is chunk 5.
int ChunkNumber(size_t index) {
  return static_cast<int>(S().patterns.size() - index);
}

// The values that level and chunk reports share, gathered in one place so that both describe the
// level in the same way.
struct LevelValues {
  int levelTnt = 0;
  int enemies = 0;
  std::string gunName;
  int shields = 0;
  std::string difficulty;
  float speed = 0;
  std::string type;
  std::string matchType;
  int lvlNum = -1;
  std::string id;
  int wave = 0;
  std::string difficultyChunk;
};

std::string LevelType() {
  // A bonus level is reported as such whatever its number would give, and the level choice is then
  // not asked at all.
  if (!Var::CurrentBonusLevel().empty()) return "bonus";
  return LevelTypeText(AnalyticsQueries::GetLevelType(S().currentLevel, false));
}

LevelValues ComputeLevelValues() {
  LevelValues v;
  // Sums over all chunks, the inactive ones included, so the totals describe the whole level and
  // not the part played so far. The pointers are read unchecked: callers must have passed
  // ListUsable or just have built the list.
  for (const Entry& e : S().patterns) {
    v.levelTnt += e.pattern->GetExplosivesCount();
    v.enemies += e.pattern->GetEnemiesCount();
  }
  v.gunName = LogAnalytics::GunName();
  v.shields = Var::ShieldBoosterCount();
  v.difficulty = DifficultyText(GlobalSettings::GetGameDifficulty());
  v.speed = Var::IsEventPlayActive ? Var::EventGameDifficultyValue() : Var::GameDifficultyValue();
  v.type = LevelType();
  // Needs the play flag and a running event, whereas speed and level number below follow the flag
  // alone. If the event stops running during its level, the report therefore still carries the
  // event's speed and level number but says "classic", with an empty id and wave 0.
  const bool inEvent = AnalyticsQueries::IsActiveCurrentEvent();
  const RunningEventInfo event = inEvent ? AnalyticsQueries::GetCurrentEventData() : RunningEventInfo{};
  v.matchType = inEvent ? event.eventType : "classic";
  v.lvlNum = Var::IsEventPlayActive ? AnalyticsQueries::GetTotalLevelIndex() : -1;
  v.id = inEvent ? event.id : "";
  v.wave = inEvent ? AnalyticsQueries::GetCurrentWave() : 0;
  v.difficultyChunk = inEvent ? AnalyticsQueries::GetAnalyticsChunkDifficulty() : "";
  return v;
}

std::string LevelStartedJson(const LevelValues& v) {
  // The ordered JSON type writes keys in the order they are added here, so moving a line changes
  // the text that is sent. dump throws on a string that is not valid UTF-8.
  Json j = Json::object();
  j["level_tnt"] = v.levelTnt;
  j["enemies"] = v.enemies;
  j["gun_name"] = v.gunName;
  j["shields"] = v.shields;
  j["difficulty"] = v.difficulty;
  j["speed"] = Platform::ToJson(v.speed);
  j["type"] = v.type;
  j["match_type"] = v.matchType;
  j["lvl_num"] = v.lvlNum;
  j["id"] = v.id;
  j["wave"] = v.wave;
  j["difficulty_chunk"] = v.difficultyChunk;
  return j.dump();
}

std::string LevelEndJson(const LevelValues& v, const std::string& lastChunkName, int lastChunkNumber,
                         const std::string& failReason) {
  // Adds the whole-level counters to the shared values. The caller supplies the chunk, since a
  // completed level names its last chunk and a failed one the chunk being played.
  const State& s = S();
  Json j = Json::object();
  j["last_chunk_name"] = lastChunkName;
  j["last_chunk_number"] = lastChunkNumber;
  j["level_tnt"] = v.levelTnt;
  j["level_tnt_used"] = s.usedTnt;
  j["shields_lost"] = s.lostShields;
  j["enemies"] = v.enemies;
  j["shots"] = s.shotsPerformed;
  j["gun_name"] = v.gunName;
  j["misses"] = s.shotsMissed;
  j["fail_reason"] = failReason;
  j["taps"] = s.tapCount;
  j["shields"] = v.shields;
  j["difficulty"] = v.difficulty;
  j["speed"] = Platform::ToJson(v.speed);
  j["type"] = v.type;
  j["match_type"] = v.matchType;
  j["lvl_num"] = v.lvlNum;
  j["id"] = v.id;
  j["wave"] = v.wave;
  j["difficulty_chunk"] = v.difficultyChunk;
  return j.dump();
}

// The index must lie inside the list; it is not tested here. The chunk's own explosives and
// enemies are sent, while gun, shields, speed and type come from the values for the whole level.
void SendChunkStarted(size_t index) {
  const State& s = S();
  const ILoggablePattern& p = *s.patterns[index].pattern;
  const int number = ChunkNumber(index);
  const LevelValues v = ComputeLevelValues();
  const bool inEvent = AnalyticsQueries::IsActiveCurrentEvent();
  AnalyticsDictionary d;
  // The difficulty handed to LevelStarted, fixed for the level. The level reports read the current
  // one from GlobalSettings instead, so the two can differ if the setting changes during play.
  d.emplace_back("difficulty", DifficultyText(s.difficulty));
  d.emplace_back("chunk_tnt", p.GetExplosivesCount());
  d.emplace_back("enemies", p.GetEnemiesCount());
  d.emplace_back("gun_name", v.gunName);
  d.emplace_back("shields", v.shields);
  d.emplace_back("speed", v.speed);
  d.emplace_back("type", v.type);
  d.emplace_back("skin", LogAnalytics::EnemySkin());
  d.emplace_back("lvl_num", v.lvlNum);
  d.emplace_back("match_type", v.matchType);
  d.emplace_back("wave", v.wave);
  d.emplace_back("id", v.id);
  // 1-based here, 0-based at the finish: peers parse both as they are.
  d.emplace_back("difficulty_chunk", inEvent ? AnalyticsQueries::GetAnalyticsChunkDifficulty(number) : "");
  if (auto* sdk = Sdk()) sdk->TrackChunkStarted(p.GetName(), number, d);
}

void ChunkFinished(bool isComplete, bool isLastChunk, const std::string& failReason, const char* call) {
  // Only the report depends on the list; the event at the end is dispatched either way.
  if (ListUsable(call)) {
    const State& s = S();
    size_t i = CurrentChunkIndex();
    // Unless this was the last chunk, the chunk reported is the one before the current one in play
    // order, which is one entry further on in the list. With five chunks and current index 2,
    // which is chunk 3, the report is about index 3, chunk 2.
    if (!isLastChunk) ++i;
    // If the current entry is already the final one in the list, the step above leaves it and no
    // report is sent.
    if (i < s.patterns.size()) {
      const ILoggablePattern& p = *s.patterns[i].pattern;
      const LevelValues v = ComputeLevelValues();
      const bool inEvent = AnalyticsQueries::IsActiveCurrentEvent();
      // The 0-based position in play order: with five chunks, index 3 gives 5 - 3 - 1 = 1, where
      // the start report sent 2 for the same chunk.
      const int fromStart = static_cast<int>(s.patterns.size() - i - 1);
      AnalyticsDictionary d;
      d.emplace_back("difficulty", DifficultyText(s.difficulty));
      d.emplace_back("chunk_tnt", p.GetExplosivesCount());
      d.emplace_back("chunk_tnt_used", s.chunkUsedTnt);
      d.emplace_back("shields_lost", s.chunkLostShields);
      d.emplace_back("enemies", p.GetEnemiesCount());
      d.emplace_back("shots", s.chunkShotsPerformed);
      d.emplace_back("misses", s.chunkShotMissed);
      d.emplace_back("gun_name", v.gunName);
      d.emplace_back("fail_reason", failReason);
      d.emplace_back("taps", s.chunkTapCount);
      d.emplace_back("shields", v.shields);
      d.emplace_back("speed", v.speed);
      d.emplace_back("kill2x", s.chunk2x);
      d.emplace_back("kill3x", s.chunk3x);
      d.emplace_back("rmpg", s.chunkRampage);
      d.emplace_back("head", s.chunkHeadshot);
      d.emplace_back("type", v.type);
      d.emplace_back("skin", LogAnalytics::EnemySkin());
      d.emplace_back("match_type", v.matchType);
      d.emplace_back("wave", v.wave);
      d.emplace_back("lvl_num", v.lvlNum);
      d.emplace_back("id", v.id);
      d.emplace_back("difficulty_chunk", inEvent ? AnalyticsQueries::GetAnalyticsChunkDifficulty(fromStart) : "");
      if (auto* sdk = Sdk()) {
        if (isComplete)
          sdk->TrackChunkCompleted(d);
        else
          sdk->TrackChunkFailed(d);
      }
    }
  }
  // Reached on every path, including a failed chunk, an unusable list or no SDK, so listeners in
  // the game do not depend on whether analytics could report.
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::Events::ChunkCompletedEvent{});
}

void LevelFailed(const std::string& failReason, const char* call) {
  if (!ListUsable(call)) return;
  State& s = S();
  const size_t i = CurrentChunkIndex();
  // Stored in the record and not just sent, because RestartOrRevive and the FailedChunk accessors
  // read both values after the failure. The next LevelStarted clears them.
  s.failedChunkName = s.patterns[i].pattern->GetName();
  s.failedChunkIndex = ChunkNumber(i);
  const LevelValues v = ComputeLevelValues();
  // Whole clock units since LevelStarted, rounded down: a level begun at 10.0 and lost at 72.7
  // scores 62.
  const int score = static_cast<int>(std::floor(GameClock() - s.gameStartTime));
  if (auto* sdk = Sdk())
    sdk->TrackLevelFailed("", s.currentLevel, score, LevelEndJson(v, s.failedChunkName, s.failedChunkIndex, failReason),
                          Var::LevelAttempt(), "");
}

std::string WeaponName(const GlobalSettings::WeaponSkin& weapon) {
  // Skin lookups can come back empty; the report then carries an empty name instead of
  // dereferencing null.
  return weapon ? weapon->Name : "";
}

// Offer and bank event types number their names from 1; peers read the names.
template <class E, size_t N>
std::string_view EventTypeName(E type, const std::array<std::string_view, N>& names, std::string_view unknown) {
  // Type 1 picks the first name and type 4 the last of four. Types 0 and 5 give indices -1 and 4,
  // which fall outside the array and return the unknown name.
  const int i = static_cast<int>(type) - 1;
  return i >= 0 && i < static_cast<int>(N) ? names[static_cast<size_t>(i)] : unknown;
}

// Position is meaning here: the order must follow the numbers of OfferEventType, and a new type
// needs its name at the matching place.
constexpr std::array<std::string_view, 4> kOfferTypeNames{"iap_offer_show", "iap_offer_buy_click", "iap_offer_error",
                                                          "iap_offer_successful"};
constexpr std::array<std::string_view, 4> kBankTypeNames{"bank_show", "bank_buy_click", "bank_error", "bank_successful"};

std::string_view OfferTypeName(LogAnalytics::OfferEventType type) {
  return EventTypeName(type, kOfferTypeNames, "iap_offer_unknown");
}

std::string_view BankTypeName(LogAnalytics::BankEventType type) {
  return EventTypeName(type, kBankTypeNames, "bank_unknown");
}

void LogOfferEvent(LogAnalytics::OfferEventType type, const std::string& offerName, bool fromButton, int totalSeconds,
                   int showNumber, int secondsLeft, const std::string& content, const std::string& productId) {
  // Common body of the starter pack and weapon offers. The details travel as one JSON string
  // beside the event and offer names, and the price is looked up from the product id at the time
  // of the call.
  Json j = Json::object();
  j["open_type"] = fromButton ? "from button" : "auto";
  j["offer_timer"] = totalSeconds;
  j["show_number"] = showNumber;
  j["time_left"] = secondsLeft;
  j["offer_content"] = content;
  j["product_id"] = productId;
  j["price"] = Platform::ToJson(AnalyticsQueries::GetPrice(productId));
  const std::string json = j.dump();
  const std::string name(OfferTypeName(type));
  Platform::Log::Info("LogOfferEvent {} {} {}", name, offerName, json);
  if (auto* sdk = Sdk()) sdk->TrackEvent(name, offerName, json);
}

void RestartOrRevive(const char* name, Game::GameOverReason reason) {
  // Describes the failure recorded last, so it must run after the level failed and before the next
  // LevelStarted. Without a recorded failure it sends chunk -1 and an empty name.
  const State& s = S();
  if (auto* sdk = Sdk())
    sdk->TrackEvent(name, s.failedChunkIndex, reason == Game::GameOverReason::HostageDown ? 1 : 0, s.failedChunkName,
                    LogAnalytics::GunName());
}

void ItemCall(bool obtained, const std::string& name, const std::string& type, Platform::ItemSource sourceType,
              int count, const std::string& screen) {
  // Two origins are sent: the screen as the "source" entry of the dictionary and sourceType as an
  // argument of its own.
  AnalyticsDictionary d;
  d.emplace_back("type", type);
  d.emplace_back("source", screen);
  if (auto* sdk = Sdk()) {
    if (obtained)
      sdk->TrackItemObtained(name, count, sourceType, d);
    else
      sdk->TrackItemLost(name, count, sourceType, d);
  }
}

}  // namespace

// --- the level record -----------------------------------------------------------

void LogAnalytics::LevelStarted(int currentLevel, std::vector<ILoggablePattern*> patterns, GameDifficulty difficulty) {
  // Returns before touching the record, so a rejected call leaves the previous level's list and
  // counters as they were.
  if (patterns.empty()) {
    Platform::Log::Error("analytics: LevelStarted({}) with no chunks; nothing sent", currentLevel);
    return;
  }
  State& s = S();
  s.currentLevel = currentLevel;
  s.gameStartTime = GameClock();
  s.usedTnt = s.lostShields = s.shotsPerformed = s.shotsMissed = s.tapCount = 0;
  ResetChunkCounters(s);
  s.patterns.clear();
  for (ILoggablePattern* p : patterns) {
    if (!p) {
      Platform::Log::Error("analytics: LevelStarted({}) with a missing chunk; nothing sent", currentLevel);
      // Drops the entries added so far, so that later calls find an empty list and send nothing
      // instead of reporting half a level. The counters have already been reset by then.
      s.patterns.clear();
      return;
    }
    Entry e;
    e.pattern = p;
    // The chunk interface is not itself an engine object, so the cast looks for one in the chunk's
    // actual class. It gives null for plain chunks, which stay untracked.
    if (auto* object = dynamic_cast<Platform::Object*>(p)) {
      e.object = object;
      e.tracked = true;
    }
    s.patterns.push_back(e);
  }
  // Must be set before the loop below, as SendChunkStarted reads it from the record.
  s.difficulty = difficulty;
  s.failedChunkIndex = -1;
  s.failedChunkName.clear();
  s.noListLogged = false;

  if (auto* sdk = Sdk())
    sdk->TrackLevelStarted("", s.currentLevel, Var::LevelAttempt(), LevelStartedJson(ComputeLevelValues()));
  // Reports a start for each chunk that is active already, in list order. ChunkStarted would cover
  // only one of them. The level's own start is sent first.
  for (size_t i = 0; i < s.patterns.size(); ++i)
    if (!s.patterns[i].pattern->IsInactive()) SendChunkStarted(i);
}

void LogAnalytics::DeInit() {
  // Drops the raw pointers before the chunks go away, which matters most for untracked ones, whose
  // destruction cannot be noticed. Counters and the failed chunk stay readable until the next
  // LevelStarted.
  S().patterns.clear();
}

void LogAnalytics::ChunkStarted() {
  State& s = S();
  // Comes before the list test, so a new chunk counts from zero even when nothing can be sent. The
  // finished report of the previous chunk must be made before this call, or it would carry zeros.
  ResetChunkCounters(s);
  if (!ListUsable("ChunkStarted")) return;
  SendChunkStarted(CurrentChunkIndex());
}

void LogAnalytics::ClassicChunkFinished(bool isComplete, bool isLastChunk, const FailCharacter* killer,
                                        bool killedByExplosion) {
  // The fail text is built for completed chunks too; without a killer it is empty.
  ChunkFinished(isComplete, isLastChunk, ClassicFailText(killer, killedByExplosion, GunType()), "ClassicChunkFinished");
}

void LogAnalytics::CoverModeChunkFinished(bool isComplete, bool isLastChunk, Game::DamageCause damageCause) {
  ChunkFinished(isComplete, isLastChunk, CoverFailText(damageCause), "CoverModeChunkFinished");
}

void LogAnalytics::LevelComplete() {
  if (!ListUsable("LevelComplete")) return;
  const State& s = S();
  const LevelValues v = ComputeLevelValues();
  const int score = static_cast<int>(std::floor(GameClock() - s.gameStartTime));
  // Entry 0 is the level's last chunk, and the list size is that chunk's number, so both values
  // name the chunk the level ended with. ListUsable has ruled out an empty list.
  const std::string json = LevelEndJson(v, s.patterns[0].pattern->GetName(), static_cast<int>(s.patterns.size()), "");
  if (auto* sdk = Sdk()) sdk->TrackLevelCompleted("", s.currentLevel, score, json, Var::LevelAttempt(), "");
}

void LogAnalytics::ClassicLevelFailed(const FailCharacter* failCharacter, bool isExplosion) {
  LevelFailed(ClassicFailText(failCharacter, isExplosion, GunType()), "ClassicLevelFailed");
}

void LogAnalytics::CoverModeLevelFailed(Game::DamageCause damageCause) {
  LevelFailed(CoverFailText(damageCause), "CoverModeLevelFailed");
}

// --- counters -------------------------------------------------------------------

void LogAnalytics::TntUsed() {
  // Each of these calls raises the level total and the chunk count together. Raising just one
  // would make the chunk reports disagree with the level report.
  ++S().usedTnt, ++S().chunkUsedTnt;
}
void LogAnalytics::ShieldLost() {
  ++S().lostShields, ++S().chunkLostShields;
}
void LogAnalytics::ShotPerformed() {
  ++S().shotsPerformed, ++S().chunkShotsPerformed;
}
void LogAnalytics::LogTap() {
  ++S().tapCount, ++S().chunkTapCount;
}
int LogAnalytics::UsedTnt() { return S().usedTnt; }
int LogAnalytics::LostShields() { return S().lostShields; }
int LogAnalytics::ShotsMissed() { return S().shotsMissed; }
void LogAnalytics::PlayerShotMissed() {
  ++S().shotsMissed, ++S().chunkShotMissed;
}
void LogAnalytics::LogDoubleKill() {
  // Double and triple kills, headshots and rampages are counted per chunk only; the level end
  // report has no field for them.
  ++S().chunk2x;
}
void LogAnalytics::LogTrippleKill() {
  ++S().chunk3x;
}
void LogAnalytics::LogHeadshot() {
  ++S().chunkHeadshot;
}
void LogAnalytics::LogRampage() {
  ++S().chunkRampage;
}

// --- currencies -----------------------------------------------------------------

void LogAnalytics::MoneyAmountChanged(int delta, Game::MoneyChangeSource source, const std::string& additionalData) {
  // The balance at the time of this call is sent with the change, whereas energy and gears send
  // the amount before it, as given by the caller. A delta of 0 sends nothing.
  const int coins = Var::Coins();
  if (delta > 0) {
    const std::string from = ToLowerCase(Game::EnumeratorName(source));
    Platform::Log::Info("LogSoftIncome {} {} {}", delta, coins, from);
    if (auto* sdk = Sdk()) sdk->TrackEvent("soft_income", delta, coins, from);
  } else if (delta < 0) {
    const int amount = Magnitude(delta);
    Platform::Log::Info("LogSoftOutcome {} {} {}", amount, coins, additionalData);
    if (auto* sdk = Sdk()) sdk->TrackEvent("soft_outcome", amount, coins, additionalData);
  }
}

void LogAnalytics::EnergyAmountChanged(int delta, int before, Game::EnergyChangeSource source,
                                       const std::string& enemyType) {
  auto* sdk = Sdk();
  if (!sdk) return;
  if (delta > 0)
    sdk->TrackEvent("energy_income", delta, before, ToUnderscoreCase(Game::EnumeratorName(source)));
  else
    sdk->TrackEvent("energy_outcome", Magnitude(delta), before, enemyType);
}

void LogAnalytics::GearsAmountChanged(int delta, int before, Game::GearsChangeSource source,
                                      const std::string& enemyType, const std::string& itemName) {
  // Income names its source in underscore case, while an outcome names the enemy type and the item
  // and leaves the source out. A delta of 0 sends nothing here; for energy it goes out as an
  // outcome of 0.
  auto* sdk = Sdk();
  if (!sdk) return;
  if (delta > 0)
    sdk->TrackEvent("gears_income", delta, before, ToUnderscoreCase(Game::EnumeratorName(source)));
  else if (delta < 0)
    sdk->TrackEvent("gears_outcome", Magnitude(delta), before, enemyType, itemName);
}

// --- single events --------------------------------------------------------------

void LogAnalytics::LogRestart(Game::GameOverReason reason) {
  RestartOrRevive("level_restart", reason);
}
void LogAnalytics::LogRevive(Game::GameOverReason reason) {
  RestartOrRevive("level_revive", reason);
}

void LogAnalytics::LogPerformance(bool isHigh, const std::string& moment) {
  if (auto* sdk = Sdk()) sdk->TrackEvent("performance_config", isHigh ? 1 : 0, moment, "");
}

void LogAnalytics::LogShopResult(int shopId, const std::vector<WeaponSkin>& offeredWeapons,
                                 const std::vector<WeaponSkin>& obtainedWeapons) {
  // A list may hold fewer than two weapons. A missing place or an empty skin gives an empty name,
  // for which costOf returns an empty string without a lookup, so the JSON has the same keys in
  // every case.
  auto nameAt = [](const std::vector<WeaponSkin>& list, size_t i) {
    return i < list.size() ? WeaponName(list[i]) : std::string();
  };
  auto costOf = [](const std::string& name) {
    return name.empty() ? std::string() : std::to_string(Game::Configs::WeaponCostConfigs::Instance().GetCost(name));
  };
  const std::string offered1 = nameAt(offeredWeapons, 0), offered2 = nameAt(offeredWeapons, 1);
  Json j = Json::object();
  j["offered_1"] = offered1;
  j["offered_2"] = offered2;
  j["choosed_1"] = nameAt(obtainedWeapons, 0);
  j["choosed_2"] = nameAt(obtainedWeapons, 1);
  j["cost_1"] = costOf(offered1);
  j["cost_2"] = costOf(offered2);
  j["soft_currency"] = std::to_string(Var::Coins());
  const std::string json = j.dump();
  Platform::Log::Info("ShopResult {} {}", shopId, json);
  if (auto* sdk = Sdk()) sdk->TrackEvent("shop_result", shopId, json, "");
}

void LogAnalytics::LogWorldChange(const std::string& newWorld, const std::string& prevWorld) {
  Platform::Log::Info("LogWorldChange {} {}", newWorld, prevWorld);
  if (auto* sdk = Sdk()) sdk->TrackEvent("world_change", newWorld, prevWorld);
}

void LogAnalytics::LogEventStatus(const std::string& stepName) {
  // The provider may be asked for event data only while an event runs, so the call ends here
  // otherwise, with the step and the counts below unchanged.
  if (!AnalyticsQueries::IsRunningEvent()) {
    Platform::Log::Error("Trying to log event, while no running event");
    return;
  }
  const RunningEventInfo event = AnalyticsQueries::GetCurrentEventData();
  std::string rewards;
  // Joins the ids with commas and no trailing one: 4 and 7 give "4,7", and no rewards give an
  // empty string.
  for (int32_t id : Var::CurrentEventSkinRewards()) rewards += fmt::format("{}{}", rewards.empty() ? "" : ",", id);
  AnalyticsDictionary d;
  d.emplace_back("eventId", event.eventType);
  d.emplace_back("id", event.id);
  d.emplace_back("start_type", Var::EventStartType());
  // Hours as a fraction: 5400 seconds give 1.5. The cast comes before the division so that the
  // part below an hour is kept.
  d.emplace_back("event_time", static_cast<float>(event.durationSeconds) / 3600.0f);
  d.emplace_back("start_time", Var::EventInitialLeftTimeMinutes());
  d.emplace_back("wave", AnalyticsQueries::IsActiveCurrentEvent() ? AnalyticsQueries::GetCurrentWave() : 0);
  d.emplace_back("level", AnalyticsQueries::GetTotalLevelIndex());
  d.emplace_back("reward", rewards);
  d.emplace_back("ad_rewarded", Var::EventRewardedWatched());
  d.emplace_back("inapp", Var::EventInapps());
  d.emplace_back("energy", Var::EnergyCount());
  d.emplace_back("gears", Var::Gears());
  // Steps are numbered through Var, one higher with each status. The two counts are set back to 0
  // only after the dictionary has taken them, so each status carries what was gathered since the
  // one before. This happens without an SDK too.
  const int step = Var::EventLoggingStep() + 1;
  Var::SetEventLoggingStep(step);
  Var::SetEventRewardedWatched(0);
  Var::SetEventInapps(0);
  if (auto* sdk = Sdk()) sdk->TrackEvent("event_status", step, 0, stepName, Platform::ToJson(d).dump());
}

void LogAnalytics::LogNotEnoughGearsPopup(int showsCount, bool isEventActive, NotEnoughGearsPopupActionType type) {
  const char* action = type == NotEnoughGearsPopupActionType::Show   ? "show"
                       : type == NotEnoughGearsPopupActionType::Play ? "play"
                       : type == NotEnoughGearsPopupActionType::Skip ? "skip"
                                                                     : "unknown";
  if (auto* sdk = Sdk()) sdk->TrackEvent("offer_popup", showsCount, isEventActive ? 1 : 0, action);
}

void LogAnalytics::LogStarterpackEvent(OfferEventType eventType, bool fromButton) {
  const int total = Game::Configs::RemoteConfigWrapper::StarterPackTimeSeconds();
  // Start plus duration minus now: a pack started at 1000 and lasting 600 has 400 left at 1200 and
  // -100 at 1700, so an expired pack sends a negative time.
  const int64_t left = Var::StarterPackInitTimestamp() + total - Platform::Clock::Current().UtcNowSeconds();
  // Clamped before narrowing, because a start time far from the present could give a difference
  // that does not fit an int.
  const int secondsLeft = static_cast<int>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
  LogOfferEvent(eventType, "starterpack", fromButton, total, Var::GetOfferShowCount("starterpack"), secondsLeft,
                WeaponName(GlobalSettings::GetWeaponSkinInfo(Var::StarterPackGunId())),
                Game::Configs::RemoteConfigWrapper::StarterPackInappId());
}

void LogAnalytics::LogWeaponOfferEvent(OfferEventType eventType, const WeaponSkin& weapon) {
  const std::string name = WeaponName(weapon);
  // Sent as opened automatically, with 0 for both the timer and the time left.
  LogOfferEvent(eventType, "gunoffer", false, 0, Var::GetOfferShowCount("gunoffer"), 0, name,
                Game::Configs::WeaponCostConfigs::Instance().GetInappCost(name));
}

void LogAnalytics::LogBankEvent(BankEventType eventType, bool fromButton, const std::string& itemName,
                                const std::string& productId) {
  Json j = Json::object();
  j["open_type"] = fromButton ? "from button" : "not enogh money";
  j["show_number"] = Var::GetOfferShowCount("bank");
  j["item_name"] = itemName;
  j["product_id"] = productId;
  // Purchases without a product id send 0 directly, which also keeps them from setting off the
  // one-time warning about a missing store.
  j["price"] = Platform::ToJson(productId.empty() ? 0.0f : AnalyticsQueries::GetPrice(productId));
  const std::string json = j.dump();
  const std::string name(BankTypeName(eventType));
  Platform::Log::Info("LogBankEvent {} {}", name, json);
  if (auto* sdk = Sdk()) sdk->TrackEvent(name, "", json);
}

void LogAnalytics::LogPushPopupShown() {
  Platform::Log::Info("LogPushPopupShown");
  if (auto* sdk = Sdk()) sdk->TrackEvent("push_popup_shown");
}

// --- pass-throughs --------------------------------------------------------------

void LogAnalytics::Screen(const std::string& name) {
  if (auto* sdk = Sdk()) sdk->TrackScreen(name);
}

void LogAnalytics::LogClick(const std::string& screen, const std::string& element) {
  Platform::Log::Info("trackClick {} {}", screen, element);
  if (auto* sdk = Sdk()) sdk->TrackClick(screen, element);
}

void LogAnalytics::SlotOnScreen(const std::string& slot) {
  if (auto* sdk = Sdk()) sdk->TrackRewardedPlacementShown(slot);
}

void LogAnalytics::SlotOnScreen(const std::vector<std::string>& slots) {
  for (const std::string& slot : slots) SlotOnScreen(slot);
}

void LogAnalytics::ItemObtained(const std::string& name, const std::string& type, Platform::ItemSource sourceType,
                                int count, const std::string& screen) {
  ItemCall(true, name, type, sourceType, count, screen);
}

void LogAnalytics::ItemSkipped(const std::string& name, const std::string& type, Platform::ItemSource sourceType,
                               int count, const std::string& screen) {
  ItemCall(false, name, type, sourceType, count, screen);
}

void LogAnalytics::ApplicationLoaded() {
  if (auto* sdk = Sdk()) sdk->TrackApplicationLoaded();
}

// --- shared values --------------------------------------------------------------

std::string LogAnalytics::GunName() {
  // A booster id of -1 means that no trial weapon is in use and the selected skin counts.
  // Otherwise the booster's name is sent with a prefix, so a booster named Viper gives
  // "try_Viper".
  const int booster = GlobalSettings::BoosterWeaponId();
  if (booster == -1) return WeaponName(GlobalSettings::GetWeaponSkinInfo(Var::WeaponSkinInfoId()));
  return "try_" + WeaponName(GlobalSettings::GetWeaponSkinInfo(booster));
}

std::string LogAnalytics::GunType() {
  const int booster = GlobalSettings::BoosterWeaponId();
  // Follows the same choice as GunName, so name and type in a report describe the same weapon. If
  // the skin is not found the type is empty, and a booster then gives just "try_".
  const auto weapon = GlobalSettings::GetWeaponSkinInfo(booster == -1 ? Var::WeaponSkinInfoId() : booster);
  const std::string type = weapon ? GunTypeText(weapon->Type) : "";
  return booster == -1 ? type : "try_" + type;
}

std::string LogAnalytics::EnemySkin() {
  // The first source with a value wins: the player's custom skin, the bonus level's skin, the
  // current world's skin, then the remote default. A custom skin of "default" counts as not
  // chosen.
  const std::string custom = Game::DataStorage::Data::Preferences().EnemyCustomSkin();
  if (!custom.empty() && custom != "default") return custom;
  if (!GlobalSettings::Switches.BonusLevelTerroristSkin.empty())
    return GlobalSettings::Switches.BonusLevelTerroristSkin;
  // Both the world and its skin may be missing; either way the remote default below is used.
  if (auto world = GlobalSettings::Worlds.GetCurrentWorld(Game::DataStorage::Data::LevelState().Mode)) {
    std::string skin = Game::WorldsSettings::TryGetWorldTerroristSkin(*world);
    if (!skin.empty()) return skin;
  }
  return Game::Configs::RemoteConfigWrapper::DefaultTerroristSkin();
}

const std::string& LogAnalytics::FailedChunkName() {
  // Returns a reference into the record, so its text changes with the next failure or
  // LevelStarted; copy it to keep it longer.
  return S().failedChunkName;
}
int LogAnalytics::FailedChunkIndex() {
  return S().failedChunkIndex;
}

void LogAnalytics::ResetForTests() {
  // Replaces the whole record, so list, counters, failed chunk and log flag all return to their
  // initial values.
  S() = State{};
}

}  // namespace Analytics
