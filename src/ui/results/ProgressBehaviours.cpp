/*
 * Backs the win screen's bar with saved counters and remote step counts, and turns a full bar into
 * an outfit part or a helicopter skin. HelicopterTurn tells which of the two is next. ShowReward
 * has to come first: it looks up the next skin and keeps it in _reward, and without that
 * GiveReward and SkipReward do nothing. CompleteReward follows either answer and moves the stored
 * progress on.
 */
#include "ui/results/ProgressBehaviours.h"

#include <algorithm>

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/utils/TransformExtension.h"
#include "meta/economy/RewardResolver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Render.h"
#include "platform/tween/Tweens.h"
#include "services/analytics/LogAnalytics.h"
#include "skins/adapters/CustomizationHooks.h"
#include "skins/links/CharacterPreviews.h"

namespace UI::WinScreenElements {

namespace {
using Game::Var;
using Remote = Game::Configs::RemoteConfigWrapper;
using SkinType = Game::Configs::CharacterCustomizationConfig::SkinType;
constexpr int kUiLayer = 5;

int Size(const std::optional<std::vector<int32_t>>& list) { return list ? static_cast<int>(list->size()) : 0; }
// Skipped parts count like owned ones, so turning an outfit down also moves the helicopter
// schedule on. A list that is absent counts as zero.
int OutfitsSeen() { return Size(Var::GetOwnedCharacters()) + static_cast<int>(Var::GetSkipCharacters().size()); }
int HelicoptersSeen() { return Size(Var::GetOwnedHelicopters()) + static_cast<int>(Var::GetSkipHelicopters().size()); }
}  // namespace

bool HelicopterTurn() {
  const bool nextHelicopter = Game::RewardResolver::NextHelicopterSkinId() != nullptr;
  const int n = OutfitsSeen() - 3;
  const int startAfter = Remote::WinscreenHelicopterStartAfter();
  const int frequency = Remote::WinscreenHelicopterFrequency();
  if (n >= startAfter) {
    // Keeps zero out of the remainder and the division below; only the fallback at the end can
    // then choose a helicopter.
    if (frequency < 1) {
      Platform::Log::Warning("Progress: \"winscreen_helicopter_frequency\" {} is below 1; no periodic helicopter turn",
                             frequency);
    } else {
      // With a start after 2, a frequency of 3 and 8 outfits seen, n is 5 and d is 3: the
      // remainder is 0 and the quotient 1. With a skipped count of 0, one or two helicopters seen
      // still allow a turn, since 1 is at least 0 or 1; a third raises the bound to 2 and stops
      // it. Without that bound the turn would repeat for as long as the outfit count stood still.
      const int d = n - startAfter;
      if (d % frequency == 0 && d / frequency >= Var::SkippedHelicopterProgress() + HelicoptersSeen() - 1 &&
          nextHelicopter)
        return true;
    }
  }
  // Once the outfits run out, the remaining helicopters get the progress whatever the schedule
  // says.
  return nextHelicopter && !Game::RewardResolver::NextCharacterSkinId();
}

// --- outfit parts ------------------------------------------------------------------------

int NormalProgressBehaviour::GetRewardProgressStep() const { return Var::LevelRewardProgress(); }

int NormalProgressBehaviour::GetMaxProgressSteps() const {
  // The first and second rewards have their own step counts, and later ones share the third. The
  // floor of 1 matters because Progress divides by this value.
  const int count = Var::LevelRewardsCount();
  const int steps = count == 0   ? Remote::LevelBallUnlockSteps1()
                    : count == 1 ? Remote::LevelBallUnlockSteps2()
                                 : Remote::LevelBallUnlockSteps3();
  return std::max(1, steps);
}

void NormalProgressBehaviour::SetRewardProgressStep(int progress) { Var::SetLevelRewardProgress(progress); }
bool NormalProgressBehaviour::HasReward() const { return Game::RewardResolver::NextCharacterSkinId() != nullptr; }
void NormalProgressBehaviour::CompleteReward() { Var::NextLevelReward(); }

void NormalProgressBehaviour::ShowReward(Platform::GameObject& holder) {
  _reward = Game::RewardResolver::NextCharacterSkinId();
  if (!_reward) return;
  Platform::Log::Info("Reward skin: {}", _reward->Id);
  holder.SetActive(true);
  // The reward is already stored here, so a missing prefab costs only the preview and the skin can
  // still be given.
  if (!_dummyPrefab.Valid()) return;
  Platform::GameObject* dummy = Platform::Engine::Current().Instantiate(_dummyPrefab, &holder.GetTransform());
  if (!dummy) return;
  if (auto* skin = dummy->GetComponent<Game::Skins::CharacterSkinDummy>()) skin->Init(*_reward, true);
  // Comes after the skin's Init, so objects it may add under the dummy get the layer as well.
  Game::HierarchyUtils::SetLayerRecursively(dummy, kUiLayer);
  Platform::Transform& t = dummy->GetTransform();
  t.SetLocalScale({600, 600, 300});
  t.SetLocalRotation(Platform::QuatFromEuler({0, 180, 0}));
  // The higher the body part, the further the figure is lowered, which brings that part into view:
  // 660 for a head, 400 for a body, 180 for the rest.
  const float y = _reward->Type == SkinType::Head ? -660.0f : _reward->Type == SkinType::Body ? -400.0f : -180.0f;
  t.SetLocalPosition({0, y, -150});
}

void NormalProgressBehaviour::GiveReward() {
  if (!_reward) return;
  _reward->Select();
  Game::RewardResolver::SetCharacterOwned(_reward, Game::ItemSourceType::Ads, "win_screen");
  // The hook may be unset; the skin is then selected and owned, but no player model is dressed
  // here.
  if (const auto& dress = Game::Skins::CustomizationHooks::Installed().SetPlayerSkin) dress(_reward);
}

void NormalProgressBehaviour::SkipReward() {
  if (!_reward) return;
  Analytics::LogAnalytics::ItemSkipped(_reward->Name, "character", Game::ItemSourceType::Ads,
                                       Size(Var::GetOwnedCharacters()), "win_screen");
  Var::SetSkipCharacter(_reward->Id);
}

// --- helicopters -------------------------------------------------------------------------

int HelicopterProgressBehaviour::GetRewardProgressStep() const { return Var::HelicopterRewardProgress(); }
int HelicopterProgressBehaviour::GetMaxProgressSteps() const { return std::max(1, Remote::WinscreenHelicopterSteps()); }
void HelicopterProgressBehaviour::SetRewardProgressStep(int progress) { Var::SetHelicopterRewardProgress(progress); }
bool HelicopterProgressBehaviour::HasReward() const { return Game::RewardResolver::NextHelicopterSkinId() != nullptr; }
// Only the helicopter counter is reset; the outfit bar has its own and resumes where it stood.
void HelicopterProgressBehaviour::CompleteReward() { Var::SetHelicopterRewardProgress(0); }

void HelicopterProgressBehaviour::ShowReward(Platform::GameObject& holder) {
  _reward = Game::RewardResolver::NextHelicopterSkinId();
  if (!_reward) return;
  Platform::Log::Info("Reward helicopter: {}", _reward->Id);
  holder.SetActive(true);
  // The turn is applied to this pivot and not to the model, so the model keeps its own offset and
  // scale. The spin has no end, which is why the destructor kills it.
  Platform::GameObject* spin = Platform::Engine::Current().CreateGameObject("HelicopterHolder", &holder.GetTransform());
  spin->GetTransform().SetLocalPosition({0, -50, -400});
  // A quarter turn every 2 s, without end, each turn going on from the last.
  _spin = Platform::Tweens::RotateLocal(spin->GetTransform(), {0, 90, 0}, 2.0f)
              .SetEase(Platform::Ease::Linear)
              .SetLoops(Platform::kInfiniteLoops, Platform::LoopType::Incremental)
              .SetTarget(spin->GetTransform());
  const Platform::Template model = _reward->HelicopterPrefab();
  if (!model.Valid()) return;
  Platform::GameObject* helicopter = Platform::Engine::Current().Instantiate(model, &spin->GetTransform());
  if (!helicopter) return;
  Game::HierarchyUtils::SetLayerRecursively(helicopter, kUiLayer);
  helicopter->GetTransform().SetLocalScale({50, 50, 50});
  helicopter->GetTransform().SetLocalPosition({80, 0, 0});
  // The body takes the skin's masked material, the rotors the masked rotor one.
  std::vector<Platform::MeshRenderer*> renderers;
  helicopter->GetComponentsInChildren(renderers, true);
  const auto* own = helicopter->GetComponent<Platform::MeshRenderer>();
  // The renderer on the model's root counts as the body and the others as rotors. Each gets its
  // own copy of the material, so a later change to one cannot reach the skin's shared material.
  // Where the skin has no material, the model keeps its own.
  for (auto* r : renderers)
    if (auto material = r == own ? _reward->MaskedMaterial() : _reward->MaskedVintMaterial())
      r->material = std::make_shared<Platform::Material>(*material);
}

void HelicopterProgressBehaviour::GiveReward() {
  if (!_reward) return;
  Var::SetHelicopterSkinInfoId(_reward->Id);
  Game::RewardResolver::SetHelicopterOwned(_reward->Id, Game::ItemSourceType::Ads, "win_screen");
}

void HelicopterProgressBehaviour::SkipReward() {
  if (!_reward) return;
  Analytics::LogAnalytics::ItemSkipped(_reward->Name, "helicopter", Game::ItemSourceType::Ads,
                                       Size(Var::GetOwnedHelicopters()), "win_screen");
  // Counted by HelicoptersSeen, so a refused helicopter uses up a turn in the schedule just as an
  // owned one does.
  Var::SetSkipHelicopter(_reward->Id);
}

}  // namespace UI::WinScreenElements
