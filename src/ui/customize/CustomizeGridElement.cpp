/*
 * Turns one state value into what a grid cell shows, and turns clicks and finished videos into
 * events for the owning screen. The button hooks change the state where the cell can decide alone,
 * redraw through UpdateState and then invoke a handler list; ownership and payment are left to the
 * listeners. UpdateSkinView reads both the adapter and the state, so both have to be set before it
 * builds the preview and the price labels.
 */
#include "ui/customize/CustomizeGridElement.h"

#include "core/utils/TextFormatExtensions.h"
#include "core/utils/TransformExtension.h"
#include "platform/engine/Engine.h"
#include "ui/framework/ScreenServices.h"

namespace UI::Customize {

namespace {
constexpr int kUiLayer = 5;
void SetActive(const Platform::Handle<Platform::GameObject>& g, bool on) {
  if (auto* go = g.GetAlive()) go->SetActive(on);
}
template <typename T>
void SetActiveOf(const Platform::Handle<T>& h, bool on) {
  if (T* t = h.GetAlive()) t->GetGameObject().SetActive(on);
}
}  // namespace

void CustomizeGridElement::OnEnable() {
  // A second enable without a disable between must not add the listeners again, or one click would
  // fire twice.
  if (_wired) return;
  _wired = true;
  // The lambdas hold a handle instead of this, so a click arriving after the cell is gone does
  // nothing.
  Platform::Handle<CustomizeGridElement> self(this);
  if (auto* b = _selectButton.GetAlive())
    b->onClick.AddListener([self] {
      if (auto* c = self.GetAlive()) c->OnSelectButtonClicked();
    });
  if (auto* ads = _adsButton.GetAlive()) {
    ads->Init(kAdsPlacement);
    ads->VideoWatched.Add(Game::Handler<bool>::Bind(*this, &CustomizeGridElement::OnAdsVideoWatched));
  }
  if (auto* b = _softButton.GetAlive())
    b->onClick.AddListener([self] {
      if (auto* c = self.GetAlive()) c->OnPurchaseAttempted();
    });
}

void CustomizeGridElement::OnDisable() {
  if (!_wired) return;
  _wired = false;
  if (auto* b = _selectButton.GetAlive()) b->onClick.RemoveAllListeners();
  if (auto* ads = _adsButton.GetAlive())
    ads->VideoWatched.RemoveLast(Game::Handler<bool>::Bind(*this, &CustomizeGridElement::OnAdsVideoWatched));
  if (auto* b = _softButton.GetAlive()) b->onClick.RemoveAllListeners();
}

void CustomizeGridElement::OnSelectButtonClicked() {
  // Just an open cell reacts: a click on a selected, closed or still unpaid cell changes nothing.
  if (_state == State::Open) Select();
}

void CustomizeGridElement::Select() {
  _state = State::Selected;
  UpdateState();
  Selected.Invoke(*this);
}

void CustomizeGridElement::OnAdsVideoWatched(bool success) {
  if (!success) return;
  // The cell becomes selected without invoking Selected, so the listener of VideoWatchedSuccess
  // has to store both the ownership and the selection.
  _state = State::Selected;
  UpdateState();
  VideoWatchedSuccess.Invoke(*this);
}

void CustomizeGridElement::OnPurchaseAttempted() { PurchaseAttempted.Invoke(*this); }

void CustomizeGridElement::SetState(State state) {
  _state = state;
  UpdateState();
}

void CustomizeGridElement::Unselect() {
  // Without this check a locked or unpaid cell would turn Open and could then be selected for
  // free.
  if (_state != State::Selected) return;
  _state = State::Open;
  UpdateState();
}

void CustomizeGridElement::GoIn() {
  if (auto* a = _animator.GetAlive()) a->SetTrigger("on_in");
}

void CustomizeGridElement::UpdateState() {
  const bool preview = _state == State::Open || _state == State::Selected || _state == State::AvailableForAds ||
                       _state == State::AvailableForSoft;
  SetActive(_skinParent, preview);
  SetActive(_selectedState, _state == State::Selected);
  // A cell offered for a video or for coins shares the open decoration; its ads or buy button
  // tells it apart.
  SetActive(_openState, _state == State::Open || _state == State::AvailableForAds || _state == State::AvailableForSoft);
  SetActive(_closedState, _state == State::Closed);
  SetActive(_highlightedState, _state == State::Highlighted);
  SetActiveOf(_adsButton, _state == State::AvailableForAds);
  SetActiveOf(_softButton, _state == State::AvailableForSoft);
  // Runs on each redraw in this state and needs the adapter for its zone, so SetSkinInfo has to
  // come before SetState.
  if (_state == State::AvailableForAds && _skinInfo) ScreenServices::SlotOnScreen({_skinInfo->GetAdsZone()});
}

void CustomizeGridElement::UpdateSkinView() {
  // The old preview goes before the early return below, so a cell that is now Closed or
  // Highlighted ends up with none.
  if (Platform::GameObject* holder = _skinParent.GetAlive())
    for (Platform::Transform* child : holder->GetTransform().Children())
      if (child) Platform::Engine::Current().Destroy(&child->GetGameObject());
  _preview = nullptr;
  const bool preview = _state == State::Open || _state == State::Selected || _state == State::AvailableForAds ||
                       _state == State::AvailableForSoft;
  if (!preview || !_skinInfo) return;
  if (Platform::GameObject* holder = _skinParent.GetAlive()) {
    const Platform::Template model = _skinInfo->Get3DObject();
    if (model.Valid())
      if (Platform::GameObject* object = Platform::Engine::Current().Instantiate(model, &holder->GetTransform())) {
        _skinInfo->Get3dUiParams()->SetParams(*object, true);
        _skinInfo->ProcessInstantiatedObject(*object);
        // Done after the object is processed, so children added by that step get the layer too.
        Game::HierarchyUtils::SetLayerRecursively(object, kUiLayer);
        _preview = object;
      }
  }
  const int gears = _skinInfo->GetGearsPrice();
  SetActive(_onlyMoneyPlate, gears == 0);
  SetActive(_gearsAndMoneyPlate, gears != 0);
  if (auto* t = _gearsLabel.GetAlive()) t->SetText(Game::TextFormatExtensions::ToShortNumberString(gears));
  for (const auto& label : _softLabels)
    if (auto* t = label.GetAlive()) t->SetText(Game::TextFormatExtensions::ToShortNumberString(_skinInfo->GetPrice()));
}

}  // namespace UI::Customize
