/*
 * Chooses what the waves of an event pay and pays it out. Generate reads the reward entries from
 * the configs, lets Choose pick one by the saved index, and stores two lists in Var: the current
 * one, which grants read, and the initial one, which still names parts the player owns.
 * GrantWaveReward looks up its wave in the current list, gives the part or coins, adds gears and
 * raises a counter in Var. IsWaveRewardPending compares that counter with the player's wave, so
 * both rely on the same count.
 */
#include "meta/events/EventWaveRewards.h"

#include <algorithm>

#include "core/configs/EventTables.h"
#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "meta/currency/GearsAgent.h"
#include "meta/currency/MoneyAgent.h"
#include "meta/economy/RewardResolver.h"
#include "meta/events/EventUtils.h"
#include "platform/engine/Log.h"
#include "services/analytics/LogAnalytics.h"
#include "skins/adapters/CustomizationHooks.h"

namespace Game::Meta {

namespace {
bool IsOwned(int32_t id) { return GlobalSettings::IsCharacterSkinOpen(id); }

// An empty list pays 0. Otherwise the wave is clamped to the list: with three values, wave 5 reads
// the third and wave 0 the first.
int32_t ForWave(const std::vector<int32_t>& list, int wave) {
  if (list.empty()) return 0;
  return list[static_cast<size_t>(std::clamp(wave, 1, static_cast<int>(list.size()))) - 1];
}
}  // namespace

// With entries {1,2} and {3,4}, index 0, and parts 1, 2 and 3 owned, the choice moves to index 1
// and gives {-1,4}; with shift it becomes {4,-1}.
EventWaveRewards::Choice EventWaveRewards::Choose(const std::vector<std::vector<int32_t>>& entries, int rewardsIndex,
                                                  int waveCount, bool shift, bool (*isOwned)(int32_t)) {
  Choice choice;
  choice.index = rewardsIndex;
  const auto hasUnowned = [&](const std::vector<int32_t>& e) { return std::any_of(e.begin(), e.end(), [&](int32_t id) { return !isOwned(id); }); };
  if (!entries.empty()) {
    const int n = static_cast<int>(entries.size());
    // The second modulo keeps a negative saved index in range: -1 with three entries gives 2.
    int i = ((rewardsIndex % n) + n) % n;
    if (!hasUnowned(entries[static_cast<size_t>(i)])) {
      // With nothing left to win, the waves pay coins and the saved index stays put. This test
      // also guarantees that the search loop below ends.
      if (std::none_of(entries.begin(), entries.end(), hasUnowned)) {
        choice.initial = entries[static_cast<size_t>(i)];
        choice.current.assign(entries.front().size(), -1);
      } else {
        do i = (i + 1) % n;
        while (!hasUnowned(entries[static_cast<size_t>(i)]));
        choice.index = i;
      }
    }
    if (choice.initial.empty()) {
      choice.initial = entries[static_cast<size_t>(i)];
      for (int32_t id : choice.initial) choice.current.push_back(isOwned(id) ? -1 : id);
    }
  }
  // Resizing comes before the shift, so parts beyond the last wave are cut off and cannot rotate
  // into the event. The initial list keeps its own length.
  if (static_cast<int>(choice.current.size()) != waveCount) {
    Platform::Log::Warning("EventWaveRewards: {} rewards for {} waves; sized to the waves, coins for any missing",
                           choice.current.size(), waveCount);
    choice.current.resize(static_cast<size_t>(std::max(0, waveCount)), -1);
  }
  if (shift) {
    // Rotates the first part to wave 1 so that the event does not open with coins: {-1,-1,7,-1,8}
    // becomes {7,-1,8,-1,-1}. Gaps between parts remain.
    auto first = std::find_if(choice.current.begin(), choice.current.end(), [](int32_t id) { return id != -1; });
    if (first != choice.current.end()) std::rotate(choice.current.begin(), first, choice.current.end());
  }
  return choice;
}

void EventWaveRewards::Generate(int waveCount) {
  std::vector<std::vector<int32_t>> entries;
  for (const auto& e : Configs::EventWaveRewardConfigs::Instance().WavesRewards())
    entries.emplace_back(e.skins.begin(), e.skins.end());
  const Choice choice = Choose(entries, Var::EventRewardsIndex(), waveCount,
                               Configs::RemoteConfigWrapper::ShiftEventRewards(), &IsOwned);
  if (choice.index != Var::EventRewardsIndex()) Var::SetEventRewardsIndex(choice.index);
  Var::SetCurrentEventSkinRewards(choice.current);
  Var::SetInitialEventSkinRewards(choice.initial);
}

int32_t EventWaveRewards::MoneyForWave(int wave) {
  return ForWave(Configs::RemoteConfigWrapper::EventWaveMoneyRewards(), wave);
}

int32_t EventWaveRewards::GearsForWave(int wave) {
  return ForWave(Configs::RemoteConfigWrapper::EventWaveGearsRewards(), wave);
}

// On level 1 of wave 3 two waves are complete, so a reward is pending while fewer than two were
// taken.
bool EventWaveRewards::IsWaveRewardPending() {
  const int wave = EventUtils::GetCurrentWave();
  return wave > 1 && EventUtils::GetCurrentLevelInWave() == 1 && Var::EventWaveRewardsGot() < wave - 1;
}

void EventWaveRewards::GrantWaveReward(int wave) {
  // The city and its reward screen may both ask; a wave pays once.
  if (Var::EventWaveRewardsGot() >= wave) {
    Platform::Log::Info("EventWaveRewards: wave {} is paid already ({} rewards taken)", wave, Var::EventWaveRewardsGot());
    return;
  }
  const std::vector<int32_t> parts = Var::CurrentEventSkinRewards();
  // A wave outside the stored list counts as -1 and pays coins.
  const int32_t part = wave >= 1 && static_cast<size_t>(wave) <= parts.size() ? parts[static_cast<size_t>(wave) - 1] : -1;
  RewardResolver::OutfitPart skin = part == -1 ? nullptr : GlobalSettings::GetCharacterSkinInfo(part);
  if (part != -1 && !skin) Platform::Log::Error("EventWaveRewards: outfit part {} is not in the catalogue; coins instead", part);
  if (skin) {
    skin->Select();
    RewardResolver::SetCharacterOwned(skin, ItemSourceType::Free, "event_reward_screen");
    if (const auto& dress = Skins::CustomizationHooks::Installed().SetPlayerSkin) dress(skin);
  } else {
    MoneyAgent::ChangeMoneyAmount(MoneyForWave(wave), MoneyChangeSource::Event, "event_reward", false);
  }
  GearsAgent::ChangeRealGearsCount(GearsForWave(wave), GearsChangeSource::EventWaveReward, false);
  Analytics::LogAnalytics::LogEventStatus("reward");
  // The guard at the top compares this count with a wave number, which fits waves granted in order
  // from 1.
  Var::SetEventWaveRewardsGot(Var::EventWaveRewardsGot() + 1);
}

}  // namespace Game::Meta
