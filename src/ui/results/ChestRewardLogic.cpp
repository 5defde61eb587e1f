/*
 * Parses the chest table into reward sets, draws one by weight and works out what each opened
 * chest pays. SelectCurrentRewardSet copies the drawn set and its list of amounts, and OpenChest
 * then has to run before GiveReward, because the count it raises picks the chance and the source
 * recorded for a skin or coins. A best reward that cannot be granted as a skin is turned into an
 * amount by rewriting the drawn copy, so the parsed table stays as loaded. A new draw refills the
 * amounts but leaves the chest count and the best-reward flag alone.
 */
#include "ui/results/ChestRewardLogic.h"

#include <cmath>
#include <numeric>

#include <nlohmann/json.hpp>

#include "core/configs/JsonHelper.h"
#include "core/data/Var.h"
#include "core/settings/GlobalSettings.h"
#include "meta/currency/GearsAgent.h"
#include "meta/currency/MoneyAgent.h"
#include "meta/economy/RewardResolver.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "skins/adapters/CustomizationHooks.h"

namespace UI {

namespace {

using Game::GlobalSettings;
using Game::Var;

const char* const kKinds[] = {"character", "gun", "helicopter", "money", "gears"};

bool IsSkinKind(const std::string& type) { return type == "character" || type == "gun" || type == "helicopter"; }

// Why the set cannot be used, or empty.
std::string Refusal(const ChestRewardLogic::ChestReward& set) {
  const auto& best = set.best_reward;
  if (std::find(std::begin(kKinds), std::end(kKinds), best.type) == std::end(kKinds))
    return "\"best_reward\".\"type\" \"" + best.type + "\" is not a kind of reward";
  // Skins accept -1 as "any not owned", amounts do not: -1 passes for "gun" and is refused for
  // "money".
  if (IsSkinKind(best.type) ? best.value < -1 : best.value < 0)
    return "\"best_reward\".\"value\" " + std::to_string(best.value) + " is below 0";
  for (int amount : set.chests)
    if (amount < 0) return "\"chests\" holds " + std::to_string(amount) + ", below 0";
  if (set.default_reward_type != "money" && set.default_reward_type != "gears")
    return "\"default_reward_type\" \"" + set.default_reward_type + "\" is neither \"money\" nor \"gears\"";
  return {};
}

// A missing required key throws out of here and costs the whole table, while values that parse but
// make no sense are left to Refusal, which costs only the one set.
ChestRewardLogic::ChestReward ReadSet(const nlohmann::json& j) {
  ChestRewardLogic::ChestReward set;
  const auto& best = j.at("best_reward");
  best.at("type").get_to(set.best_reward.type);
  set.best_reward.value = Platform::Json::GetInteger<int>(best.at("value"), "value");
  Game::JsonOptional(best, "chests_p", set.best_reward.chests_p);
  for (const auto& amount : j.at("chests")) set.chests.push_back(Platform::Json::GetInteger<int>(amount, "chests"));
  Game::JsonOptional(j, "p", set.p);
  Game::JsonOptional(j, "default_reward_type", set.default_reward_type);
  return set;
}

// Expects the count after OpenChest has raised it, so the first chest is 1 and counts as free.
Game::ItemSourceType SourceFor(int openedChests) {
  return openedChests == 1 ? Game::ItemSourceType::Free : Game::ItemSourceType::Ads;
}

// Null when there is nothing to pick from, which the callers turn into compensation.
template <typename Skin>
Skin PickAny(const std::vector<Skin>& candidates) {
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace

ChestRewardLogic::ChestRewardLogic(const std::string& configJson) {
  try {
    const nlohmann::json doc = nlohmann::json::parse(configJson);
    const auto& sets = doc.at("config");
    // Without this check an empty object would pass as a table with no sets and no error.
    if (!sets.is_array()) throw std::invalid_argument("\"config\" is not an array");
    for (size_t i = 0; i < sets.size(); ++i) {
      ChestReward set = ReadSet(sets[i]);
      if (std::string why = Refusal(set); !why.empty()) {
        Platform::Log::Error("ChestRewardLogic: chest rewards set {} refused: {}", i, why);
        continue;
      }
      _rewards.push_back(std::move(set));
    }
  } catch (const std::exception& e) {
    // Sets accepted before the error go too, so a malformed table never leaves a partial list.
    _rewards.clear();
    Platform::Log::Error("ChestRewardLogic: the chest rewards table is malformed, no chests: {}", e.what());
  }
  Platform::Log::Info("ChestRewardLogic: {} reward sets", _rewards.size());
}

// Lays the sets end to end on 0..1, each as wide as its share of the total weight, and takes the
// one where the roll lands. Weights 1 and 3 give the spans 0 to 0.25 and 0.25 to 1, so a roll of
// 0.6 takes the second set.
void ChestRewardLogic::SelectCurrentRewardSet() {
  _currentRewardSet.reset();
  if (_rewards.empty()) return;
  // A weight that is negative or not a number counts nothing.
  auto weight = [](float p) { return std::isfinite(p) && p > 0 ? p : 0.0f; };
  float sum = 0;
  for (const auto& set : _rewards) sum += weight(set.p);
  const float r = Platform::Random::Value();
  float s = 0;
  for (const auto& set : _rewards) {
    const float p = sum > 0 ? weight(set.p) / sum : 0;
    if (s < r && r <= s + p) {
      _currentRewardSet = set;
      break;
    }
    s += p;
  }
  // Reached when all weights count nothing, when the roll is exactly 0, or when rounding leaves
  // the spans short of the roll; the last set is taken so that a filled table yields a draw.
  if (!_currentRewardSet) _currentRewardSet = _rewards.back();
  // A working list that GiveReward empties; the set's own list stays whole for GiveCompensation to
  // add up.
  _moneyChests = _currentRewardSet->chests;
}

// The count before this chest indexes the chances, and it rises even when the answer is already
// settled. Past the end of the list the best reward is certain: with {0.1, 0.5} the third chest
// holds it if it was not given before, and with an empty list the first one does.
bool ChestRewardLogic::OpenChest() {
  const int n = _openedChests++;
  if (_bestRewardGiven || !_currentRewardSet) return false;
  const auto& chances = _currentRewardSet->best_reward.chests_p;
  if (static_cast<size_t>(n) >= chances.size()) return true;
  return Platform::Random::Value() <= chances[static_cast<size_t>(n)];
}

int ChestRewardLogic::GiveReward(bool best) {
  if (!_currentRewardSet) {
    Platform::Log::Error("ChestRewardLogic: a chest paid with no reward set drawn");
    return -1;
  }
  if (!best) {
    if (_moneyChests.empty()) return -1;
    const size_t at = static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(_moneyChests.size())));
    _lastMoneyReward = _moneyChests[at];
    // A drawn amount leaves the list, so it pays once; an amount listed twice can be drawn twice.
    _moneyChests.erase(_moneyChests.begin() + static_cast<long>(at));
    _openedMoneyChests.push_back(_lastMoneyReward);
    return _lastMoneyReward;
  }
  Platform::Log::Info("best reward");
  // Set before the grant, so a best reward that ends as compensation is used up as well.
  _bestRewardGiven = true;
  // Refers to the string GiveCompensation overwrites, so it must not be read after one of the
  // grants below.
  const std::string& type = _currentRewardSet->best_reward.type;
  if (type == "character") return GiveCharacterReward();
  if (type == "gun") return GiveWeaponReward();
  if (type == "helicopter") return GiveHelicopterReward();
  return -1;
}

int ChestRewardLogic::GiveCharacterReward() {
  const int value = _currentRewardSet->best_reward.value;
  Game::RewardResolver::OutfitPart skin;
  if (value == -1) {
    std::vector<Game::RewardResolver::OutfitPart> candidates;
    for (int32_t id : Game::RewardResolver::GetOrderCharacters())
      if (!GlobalSettings::IsCharacterSkinOpen(id))
        if (auto part = GlobalSettings::GetCharacterSkinInfo(id)) candidates.push_back(part);
    skin = PickAny(candidates);
  } else {
    skin = GlobalSettings::GetCharacterSkinInfo(value);
  }
  // A lookup by fixed id may answer a different skin; that counts as not found and is compensated
  // instead of granting the wrong one.
  if (!skin || (value != -1 && skin->Id != value)) return GiveCompensation();
  skin->Select();
  Game::RewardResolver::SetCharacterOwned(skin, SourceFor(_openedChests), "win_screen");
  if (const auto& dress = Game::Skins::CustomizationHooks::Installed().SetPlayerSkin) dress(skin);
  return skin->Id;
}

// A fixed id is searched in the full list without asking whether it is owned; only -1 narrows the
// choice to unopened skins. An unknown id leaves the skin null.
int ChestRewardLogic::GiveWeaponReward() {
  const int value = _currentRewardSet->best_reward.value;
  GlobalSettings::WeaponSkin skin;
  if (value == -1) {
    std::vector<GlobalSettings::WeaponSkin> candidates;
    for (const auto& weapon : GlobalSettings::GetWeaponInfos())
      if (weapon && !GlobalSettings::IsWeaponSkinOpen(weapon->Id)) candidates.push_back(weapon);
    skin = PickAny(candidates);
  } else {
    for (const auto& weapon : GlobalSettings::GetWeaponInfos())
      if (weapon && weapon->Id == value) skin = weapon;
  }
  if (!skin) return GiveCompensation();
  Var::SetWeaponSkinInfoId(skin->Id);
  Game::RewardResolver::SetWeaponOwned(skin->Id, SourceFor(_openedChests), "win_screen");
  return skin->Id;
}

// Same steps as for weapons: choose, compensate if nothing was found, otherwise select the skin
// and then record it as owned.
int ChestRewardLogic::GiveHelicopterReward() {
  const int value = _currentRewardSet->best_reward.value;
  GlobalSettings::HelicopterSkin skin;
  if (value == -1) {
    std::vector<GlobalSettings::HelicopterSkin> candidates;
    for (const auto& helicopter : GlobalSettings::GetHelicopterInfos())
      if (helicopter && !GlobalSettings::IsHelicopterSkinOpen(helicopter->Id)) candidates.push_back(helicopter);
    skin = PickAny(candidates);
  } else {
    for (const auto& helicopter : GlobalSettings::GetHelicopterInfos())
      if (helicopter && helicopter->Id == value) skin = helicopter;
  }
  if (!skin) return GiveCompensation();
  Var::SetHelicopterSkinInfoId(skin->Id);
  Game::RewardResolver::SetHelicopterOwned(skin->Id, SourceFor(_openedChests), "win_screen");
  return skin->Id;
}

// Adds up the set's full list, including amounts already drawn: {10, 20, 30} gives 60 even after
// the 20 was paid. Nothing is credited here; the new type and value in the drawn copy tell the
// caller which currency to pay.
int ChestRewardLogic::GiveCompensation() {
  auto& best = _currentRewardSet->best_reward;
  best.type = _currentRewardSet->default_reward_type;
  best.value = std::accumulate(_currentRewardSet->chests.begin(), _currentRewardSet->chests.end(), 0);
  return best.value;
}

// Call it before the next OpenChest, or the coins are booked under the following chest's source.
// Counts other than 2 and 3 are booked as free.
void ChestRewardLogic::AddMoney(int amount) const {
  using Source = Game::MoneyChangeSource;
  const Source source = _openedChests == 2 ? Source::Chest_Ad1 : _openedChests == 3 ? Source::Chest_Ad2 : Source::Chest_Free;
  Game::Meta::MoneyAgent::ChangeMoneyAmount(amount, source, "chest", true);
}

void ChestRewardLogic::AddGears(int amount) const {
  Game::Meta::GearsAgent::ChangeRealGearsCount(amount, Game::GearsChangeSource::Boss, false);
}

}  // namespace UI
