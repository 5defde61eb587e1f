/*
 * Presents a finished wave's reward and hands it out. Show binds the continue button to Close;
 * Init writes the texts, has SetupRewardSlot build the preview and icons, and then grants the
 * reward. The stored skin rewards decide between an outfit part and coins, with -1 meaning no
 * part, while gears are shown either way.
 */
#include "ui/events/EventRewardScreen.h"

#include <string>

#include "core/data/Var.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/TransformExtension.h"
#include "meta/events/EventWaveRewards.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "skins/adapters/SkinInfoCustomizeAdapters.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/ScreenServices.h"

namespace UI {

namespace {
constexpr int kUiLayer = 5;

// The wave's icon alone shows (none past the list); `show` false hides all.
void ShowOnly(const std::vector<Platform::Handle<Platform::GameObject>>& icons, int index, bool show) {
  // An index of -1 or one past the end matches no icon, so all of them are hidden.
  for (size_t i = 0; i < icons.size(); ++i) SetActive(icons[i], show && static_cast<int>(i) == index);
}
}  // namespace

void EventRewardScreen::Show() {
  BaseScreen::Show();
  Platform::Handle<EventRewardScreen> self(this);
  if (auto* b = _continueButton.GetAlive())
    b->onClick.AddListener([self] {
      if (auto* s = self.GetAlive()) s->Close();
    });
}

// Every call grants, so it must run once for each completed wave. The slot is set up before the
// grant, so the preview reads the rewards as they stood beforehand.
void EventRewardScreen::Init(int waveNumber, bool isLast) {
  if (auto* t = _waveText.GetAlive())
    t->SetText(ScreenServices::Localised("wave_number_title", std::to_string(waveNumber)));
  if (auto* t = _descriptionText.GetAlive())
    t->SetText(ScreenServices::Localised(isLast ? "wait_next_event" : "event_continue_play"));
  SetActive(_eventCompletedRibbon, isLast);
  SetupRewardSlot(waveNumber);
  Game::Meta::EventWaveRewards::GrantWaveReward(waveNumber);
}

void EventRewardScreen::SetupRewardSlot(int wave) {
  const auto parts = Game::Var::CurrentEventSkinRewards();
  // Waves count from 1 and the list from 0. With {11, -1, 13}, wave 1 gives part 11, wave 2 gives
  // -1 and so coins, and wave 4 lies past the end and also gives -1.
  const int32_t id =
      wave >= 1 && static_cast<size_t>(wave) <= parts.size() ? parts[static_cast<size_t>(wave) - 1] : -1;
  if (Platform::GameObject* slot = _rewardSlot.GetAlive(); slot && id != -1) {
    if (auto skin = Game::GlobalSettings::GetCharacterSkinInfo(id)) {
      Game::Skins::CharacterSkinInfoCustomizeAdapter adapter(skin);
      const Platform::Template model = adapter.Get3DObject();
      // An invalid model is never instantiated; it ends in the same null as a failed
      // instantiation, and both are logged below.
      Platform::GameObject* preview =
          model.Valid() ? Platform::Engine::Current().Instantiate(model, &slot->GetTransform()) : nullptr;
      if (preview) {
        adapter.Get3dUiParams()->SetParams(*preview, true);
        adapter.ProcessInstantiatedObject(*preview);
        // Comes after the adapter has processed the preview, so the layer is applied to the
        // hierarchy as it then stands.
        Game::HierarchyUtils::SetLayerRecursively(preview, kUiLayer);
      } else {
        Platform::Log::Error("EventRewardScreen: outfit part {} has no model; no preview", id);
      }
    }
  }
  // Coins appear only when there is no outfit part. Wave 1 uses icon 0.
  ShowOnly(_moneyIcons, wave - 1, id == -1);
  ShowOnly(_gearsIcons, wave - 1, true);
  if (auto* t = _gearsCountText.GetAlive())
    t->SetText(std::to_string(Game::Meta::EventWaveRewards::GearsForWave(wave)));
}

}  // namespace UI
