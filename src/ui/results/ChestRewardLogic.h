#pragma once
// What the chests of one chest offer hold: one reward set drawn from a remote
// table; each chest pays one of the set's amounts or, with a chance that
// depends on how many chests were opened, the set's best reward (once).
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UI {

class ChestRewardLogic {
 public:
  struct BestRewardConfig {
    std::string type;  // "character", "gun", "helicopter", "money", "gears"
    int value = 0;     // a skin id (-1: any not owned) or an amount
    std::vector<float> chests_p;
  };
  struct ChestReward {
    BestRewardConfig best_reward;
    std::vector<int> chests;
    float p = 0;
    std::string default_reward_type = "money";
  };

  // A malformed table or one without a usable set is logged and holds no sets;
  // sets with negative amounts or best values are refused one by one.
  explicit ChestRewardLogic(const std::string& configJson);

  [[nodiscard]] bool HasSets() const noexcept { return !_rewards.empty(); }
  [[nodiscard]] const std::vector<ChestReward>& Sets() const noexcept { return _rewards; }
  void SelectCurrentRewardSet();
  // The drawn copy; none before the draw and after the reset.
  [[nodiscard]] const ChestReward* CurrentRewardSet() const { return _currentRewardSet ? &*_currentRewardSet : nullptr; }
  // Counts one more chest and answers whether it holds the best reward.
  bool OpenChest();
  // Best: grants it and answers the skin id, a compensation amount, or -1 for
  // a coins or gears best reward (the offer pays those). Ordinary: draws one of
  // the amounts left (-1 when none is left).
  int GiveReward(bool best);
  // The last amount drawn for an ordinary chest; 0 until one is drawn.
  [[nodiscard]] int LastMoneyReward() const noexcept { return _lastMoneyReward; }
  [[nodiscard]] int OpenedChests() const noexcept { return _openedChests; }
  [[nodiscard]] bool BestRewardGiven() const noexcept { return _bestRewardGiven; }
  // Coins, their source following the chests opened at the time of the call.
  void AddMoney(int amount) const;
  void AddGears(int amount) const;
  void ResetCurrentRewardSet() { _currentRewardSet.reset(); }

 private:
  int GiveCharacterReward();
  int GiveWeaponReward();
  int GiveHelicopterReward();
  int GiveCompensation();

  std::vector<ChestReward> _rewards;
  std::optional<ChestReward> _currentRewardSet;
  std::vector<int> _moneyChests;
  std::vector<int> _openedMoneyChests;
  int _openedChests = 0;
  int _lastMoneyReward = 0;
  bool _bestRewardGiven = false;
};

}  // namespace UI
