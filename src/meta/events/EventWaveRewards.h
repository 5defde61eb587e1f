#pragma once
// What each wave of a live event pays: an outfit part (or coins where none is
// left to give) and gears, chosen when the event starts and granted when the
// city shows the wave's end.
#include <cstdint>
#include <vector>

namespace Game::Meta {

class EventWaveRewards final {
 public:
  EventWaveRewards() = delete;

  // Fills the reward lists of a starting event: one part id per wave, -1 for
  // coins. A reward entry shorter than the event is padded with -1.
  static void Generate(int waveCount);
  // Coins and gears of wave `wave` (from 1); past the list's end, its last value.
  [[nodiscard]] static int32_t MoneyForWave(int wave);
  [[nodiscard]] static int32_t GearsForWave(int wave);
  // A completed wave whose reward was not taken yet. Counted by the rewards
  // themselves, not by the animation flag: a kill between the flight and the
  // grant must not lose the reward.
  [[nodiscard]] static bool IsWaveRewardPending();
  // Grants wave `wave`'s reward and counts it, in one go; nothing once as
  // many rewards as `wave` have been taken.
  static void GrantWaveReward(int wave);

  // The owned-parts rule alone, for the table tests: entries, the saved index
  // and ownership in; the list, the initial entry and the new index out.
  struct Choice {
    std::vector<int32_t> current, initial;
    int index = 0;
  };
  [[nodiscard]] static Choice Choose(const std::vector<std::vector<int32_t>>& entries, int rewardsIndex, int waveCount,
                                     bool shift, bool (*isOwned)(int32_t));
};

}  // namespace Game::Meta
