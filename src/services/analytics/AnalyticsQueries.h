#pragma once
// Answers analytics needs from areas built on top of it (level choice, live
// events, the store). Each area installs its provider at start-up; until one
// is installed the query falls back as the facade's rules say for a value
// that cannot be found, with one log line per missing provider.
#include <optional>
#include <string>

#include "core/types/LevelType.h"

namespace Analytics {

class ILevelTypeQuery {
 public:
  virtual ~ILevelTypeQuery() = default;
  [[nodiscard]] virtual Game::LevelType GetLevelType(int level, bool isPrev) = 0;
};

// The running live event as analytics reports it.
struct RunningEventInfo {
  std::string eventType;
  std::string id;
  int durationSeconds = 0;
};

class IEventQuery {
 public:
  virtual ~IEventQuery() = default;
  // An event exists and has started.
  [[nodiscard]] virtual bool IsRunningEvent() = 0;
  // Only asked while IsRunningEvent holds.
  [[nodiscard]] virtual RunningEventInfo GetCurrentEventData() = 0;
  // The following are only asked while an event level is being played.
  [[nodiscard]] virtual int GetTotalLevelIndex() = 0;
  [[nodiscard]] virtual int GetCurrentWave() = 0;
  // Every chunk type of the event level, each followed by ",", then the level's difficulty.
  [[nodiscard]] virtual std::string GetAnalyticsChunkDifficulty() = 0;
  // The same for one chunk (clamped to the last chunk type).
  [[nodiscard]] virtual std::string GetAnalyticsChunkDifficulty(int index) = 0;
};

class IPriceQuery {
 public:
  virtual ~IPriceQuery() = default;
  // The store's price in its own currency; 0 when unknown.
  [[nodiscard]] virtual float GetPrice(const std::string& productId) = 0;
};

class AnalyticsQueries final {
 public:
  AnalyticsQueries() = delete;
  // The provider must outlive its installation; null uninstalls.
  static void InstallLevelTypeQuery(ILevelTypeQuery* query);
  static void InstallEventQuery(IEventQuery* query);
  static void InstallPriceQuery(IPriceQuery* query);

  // None without a provider (logged once).
  [[nodiscard]] static std::optional<Game::LevelType> GetLevelType(int level, bool isPrev);
  // False without a provider: no event system runs events then.
  [[nodiscard]] static bool IsRunningEvent();
  // IsRunningEvent and an event level is being played (Var.IsEventPlayActive).
  [[nodiscard]] static bool IsActiveCurrentEvent();
  // The running event; empty values when there is none.
  [[nodiscard]] static RunningEventInfo GetCurrentEventData();
  [[nodiscard]] static int GetTotalLevelIndex();
  [[nodiscard]] static int GetCurrentWave();
  [[nodiscard]] static std::string GetAnalyticsChunkDifficulty();
  [[nodiscard]] static std::string GetAnalyticsChunkDifficulty(int index);
  // 0 without a provider (logged once).
  [[nodiscard]] static float GetPrice(const std::string& productId);
};

}  // namespace Analytics
