/*
 * Declares the cell that a customization screen fills and listens to. The screen hands it an
 * adapter, picks its state, has the preview built and subscribes to the handler lists. From then
 * on the cell reports the player's choices through those lists, passing itself along so that one
 * handler can serve the whole grid.
 */
#pragma once
// One cell of a customization grid: a 3D preview of its item, decorations by
// state, and the select, rewarded-video and buy buttons the state allows.
#include <memory>
#include <vector>

#include "core/events/HandlerList.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "skins/adapters/SkinInfoCustomizeAdapters.h"
#include "ui/framework/SimpleRewardedButtonHandler.h"

namespace UI::Customize {

enum class CustomizeGridElementState : int32_t {
  Closed = 0,
  Open = 1,
  Selected = 2,
  Highlighted = 3,
  AvailableForAds = 4,
  AvailableForSoft = 5
};

class CustomizeGridElement final : public Platform::Component {
 public:
  using State = CustomizeGridElementState;
  static inline constexpr const char* kAdsPlacement = "ad_rewarded_customize_get_clothes";
  CustomizeGridElement() { SetFrameHooks(0); }

  // Invoked by Select after the state has changed, for a click on an open cell and for a completed
  // purchase alike.
  Game::HandlerList<CustomizeGridElement&> Selected;
  Game::HandlerList<CustomizeGridElement&> VideoWatchedSuccess;
  Game::HandlerList<CustomizeGridElement&> PurchaseAttempted;

  Platform::Handle<Platform::GameObject> _closedState, _openState, _selectedState, _highlightedState;
  Platform::Handle<Platform::GameObject> _skinParent;
  Platform::Handle<Platform::Button> _selectButton;
  Platform::Handle<SimpleRewardedButtonHandler> _adsButton;
  Platform::Handle<Platform::Button> _softButton;
  std::vector<Platform::Handle<Platform::Text>> _softLabels;
  Platform::Handle<Platform::Text> _gearsLabel;
  Platform::Handle<Platform::Animator> _animator;
  Platform::Handle<Platform::GameObject> _onlyMoneyPlate, _gearsAndMoneyPlate;

  void OnEnable() override;
  void OnDisable() override;

  void OnSelectButtonClicked();
  void Select();
  void OnAdsVideoWatched(bool success);
  void OnPurchaseAttempted();
  // Redraws the decorations and buttons but invokes none of the lists and leaves the preview
  // alone; UpdateSkinView has to follow when the preview should match.
  void SetState(State state);
  void Unselect();
  void GoIn();
  void UpdateState();
  void UpdateSkinView();

  [[nodiscard]] State GetState() const noexcept { return _state; }
  [[nodiscard]] Game::Skins::ISkinInfoCustomizeAdapter* SkinInfo() const { return _skinInfo.get(); }
  // The cell owns the adapter, so a pointer taken from SkinInfo() is dead once another adapter is
  // set. Nothing is redrawn here.
  void SetSkinInfo(std::unique_ptr<Game::Skins::ISkinInfoCustomizeAdapter> adapter) { _skinInfo = std::move(adapter); }
  [[nodiscard]] Platform::GameObject* Preview() const { return _preview.GetAlive(); }

 private:
  State _state = State::Closed;
  std::unique_ptr<Game::Skins::ISkinInfoCustomizeAdapter> _skinInfo;
  Platform::Handle<Platform::GameObject> _preview;
  bool _wired = false;
};

}  // namespace UI::Customize
