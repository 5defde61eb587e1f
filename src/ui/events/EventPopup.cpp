/*
 * Fills one popup according to the state passed to Init, which sets the ribbon, the continue
 * button, the reward preview and the close button's delay. After that, Update only refreshes the
 * countdown. The close button is bound on enable and released on disable, while the continue
 * button is bound by Init. The delayed reveal of the close button is held in a tween that is
 * killed before a new one starts and when the popup is destroyed.
 */
#include "ui/events/EventPopup.h"

#include <algorithm>
#include <vector>

#include "core/data/Var.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "core/settings/GlobalSettings.h"
#include "core/utils/TextFormatExtensions.h"
#include "core/utils/TransformExtension.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "skins/links/CharacterPreviews.h"
#include "ui/events/EventScreenLinks.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/ScreenServices.h"

namespace UI {

namespace {
using Game::Var;
constexpr int kUiLayer = 5;
// The dummy in canvas units of its parent, its feet near the parent's bottom.
constexpr Platform::Vector3 kDummyPosition{0, -210, -200};
constexpr float kDummyScale = 300;

// Drops the button's listeners only when the city really opens: a second tap then does nothing,
// while a refused opening leaves the button working for another try.
void GoToCity(EventPopup& popup, const char* startType) {
  if (EventScreens::OpenCity(startType))
    if (auto* b = popup._continueButton.GetAlive()) b->onClick.RemoveAllListeners();
}
}  // namespace

// Each state leads to one setup of the continue button, so a popup that is initialised again with
// another state does not keep the earlier action.
void EventPopup::Init(EventPopupState state) {
  _state = state;
  Game::GlobalSettings::Switches.EventPopupShown = true;
  SetActive(_eventOverRibbon, state == EventPopupState::TimeOver);
  switch (state) {
    case EventPopupState::FirstShow:
      SetContinue("play", [](EventPopup& p) { GoToCity(p, "popup_first"); });
      break;
    case EventPopupState::StartGameShow:
      SetContinue("play", [](EventPopup& p) { GoToCity(p, "popup_game_start"); });
      break;
    case EventPopupState::InfoShow:
      SetActive(_continueButton, false);
      break;
    case EventPopupState::TimeOver:
      // Close also lets onClose subscribers act; EventMainMenu uses this to load the level scene.
      SetContinue("winscreen_continue", [](EventPopup& p) { p.Close(); });
      break;
  }
  const auto type = EventScreens::RunningEventType();
  if (auto* t = _headerText.GetAlive()) t->SetText(ScreenServices::Localised(type.Title));
  if (auto* i = _icon.GetAlive(); i && !type.SpritePopup.empty()) i->SetSprite(type.SpritePopup);
  ShowRewardPreview();
  if (state == EventPopupState::FirstShow || state == EventPopupState::StartGameShow) HideCloseButtonForAWhile();
  UpdateTimer();
}

// The action is a plain function pointer without captures. It receives the popup through a handle,
// so it is not run once the popup is gone.
void EventPopup::SetContinue(const char* labelId, void (*action)(EventPopup&)) {
  SetActive(_continueButton, true);
  if (auto* t = _continueButtonText.GetAlive()) t->SetText(ScreenServices::Localised(labelId));
  auto* b = _continueButton.GetAlive();
  if (!b) return;
  b->onClick.RemoveAllListeners();
  Platform::Handle<EventPopup> self(this);
  b->onClick.AddListener([self, action] {
    if (auto* s = self.GetAlive()) action(*s);
  });
}

void EventPopup::ShowRewardPreview() {
  const auto current = Var::CurrentEventSkinRewards();
  const auto initial = Var::InitialEventSkinRewards();
  // An outfit is shown when at least one current reward is a part and no initial one is -1.
  // Current {-1, 12} with initial {11, 12} gives the outfit; current {-1, -1}, or initial {11,
  // -1}, gives cash. An empty current list also gives cash.
  const bool outfit = std::any_of(current.begin(), current.end(), [](int32_t id) { return id != -1; }) &&
                      std::none_of(initial.begin(), initial.end(), [](int32_t id) { return id == -1; });
  Platform::GameObject* parent = _dummyParent.GetAlive();
  if (!outfit || !parent || !_dummyPrefab.Valid()) {
    SetActive(_dummyParent, false);
    SetActive(_moneyObject, true);
    if (auto* t = _rewardTypeText.GetAlive()) t->SetText(ScreenServices::Localised("event_big_cash"));
    return;
  }
  SetActive(_moneyObject, false);
  parent->SetActive(true);
  auto& engine = Platform::Engine::Current();
  // Removes dummies left by an earlier Init. The children are gathered into a list first, so
  // destroying them can't disturb the loop.
  const std::vector<Platform::Transform*> old = parent->GetTransform().Children();
  for (Platform::Transform* child : old) engine.Destroy(&child->GetGameObject());
  Platform::GameObject* dummy = engine.Instantiate(_dummyPrefab, &parent->GetTransform());
  if (dummy) {
    // The dummy wears the whole initial outfit, including parts no longer among the current
    // rewards. An id without skin info is skipped.
    if (auto* skin = dummy->GetComponent<Game::Skins::CharacterSkinDummy>())
      for (int32_t id : initial)
        if (auto part = Game::GlobalSettings::GetCharacterSkinInfo(id)) skin->Init(*part, true);
    Game::HierarchyUtils::SetLayerRecursively(dummy, kUiLayer);
    Platform::Transform& t = dummy->GetTransform();
    t.SetLocalPosition(kDummyPosition);
    t.SetLocalScale(Platform::Vector3(kDummyScale));
    t.SetLocalRotation(Platform::QuatFromEuler({0, 180, 0}));
  }
  if (auto* t = _rewardTypeText.GetAlive()) t->SetText(ScreenServices::Localised("event_new_look"));
}

void EventPopup::HideCloseButtonForAWhile() {
  SetActive(_buttonClose, false);
  // Stops a reveal still pending from an earlier Init, which would otherwise show the button
  // before the new delay is over.
  _closeButtonTween.Kill(false);
  Platform::Handle<EventPopup> self(this);
  _closeButtonTween = Platform::Tweens::DelayedCall(
      Game::Configs::RemoteConfigWrapper::EventSecondsBeforeCloseButton(),
      [self] {
        EventPopup* s = self.GetAlive();
        if (!s) return;
        SetActive(s->_buttonClose, true);
        if (auto* a = s->_buttonCloseAnimator.GetAlive()) {
          // A leftover Normal trigger is cleared first so that it can't compete with the entrance
          // animation.
          a->ResetTrigger(kNormalTrigger);
          a->SetTrigger(kOnInTrigger);
        }
      },
      true);
}

void EventPopup::Update() {
  BaseScreen::Update();
  UpdateTimer();
}

// At zero or below, the icon and the text give way to the last-chance object. With 1 second left
// the countdown still shows.
void EventPopup::UpdateTimer() {
  const int64_t left = EventScreens::RunningSecondsLeft();
  const bool over = left <= 0;
  SetActive(_timerIcon, !over);
  SetActive(_timerText, !over);
  SetActive(_lastChanceObject, over);
  if (auto* t = _timerText.GetAlive(); t && !over) t->SetText(Game::TextFormatExtensions::ToCountdownString(left));
}

// Clears before adding, and OnDisable clears again, so the close button holds one listener however
// often the popup is toggled.
void EventPopup::OnEnable() {
  auto* b = _buttonClose.GetAlive();
  if (!b) return;
  b->onClick.RemoveAllListeners();
  Platform::Handle<EventPopup> self(this);
  b->onClick.AddListener([self] {
    if (auto* s = self.GetAlive()) s->Close();
  });
}

void EventPopup::OnDisable() {
  if (auto* b = _buttonClose.GetAlive()) b->onClick.RemoveAllListeners();
}

void EventPopup::OnDestroy() {
  _closeButtonTween.Kill(false);
  BaseScreen::OnDestroy();
}

}  // namespace UI
