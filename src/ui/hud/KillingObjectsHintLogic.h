#pragma once
// Watches characters hit by level hazards and, per short window (scaled
// time), asks for the title hint of the hazard kind that hit the most; each
// hazard object takes part in one window only, and a kind's hint rests for
// its refresh time after showing.
#include <unordered_map>
#include <vector>

#include "core/events/HudEvents.h"
#include "core/types/GameHintType.h"
#include "core/types/KillingObjectType.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace UI::Elements {

class KillingObjectsHintLogic final : public Platform::Component {
 public:
  KillingObjectsHintLogic() { SetFrameHooks(kUpdate); }
  struct SingleHint {
    Game::KillingObjectType objectType = Game::KillingObjectType::Unknown;
    int minKillsToShowHint = 1;
    Game::GameHintType hintType = Game::GameHintType::CoverBuildingKill;
    float refreshTime = 1.0f;  // seconds of scaled time before this kind may show again
  };

  float _killCountTimeout = 0.3f;
  std::vector<SingleHint> _hintsSettings;

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  [[nodiscard]] bool WindowOpen() const noexcept { return _killCountTimer > 0; }

 private:
  void OnCharacterAffected(const Game::CharacterAffectedByKillingObjectEvent& e);
  void CloseWindow();
  [[nodiscard]] float& RefreshTimer(Game::KillingObjectType type) { return _refreshTimers[static_cast<int>(type)]; }

  // Kinds in the order first counted in this window, with their counts.
  std::vector<std::pair<Game::KillingObjectType, int>> _killsForDeltatime;
  float _killCountTimer = -1;
  // By handle, so a new hazard built where an old one was is not taken for it.
  std::vector<Platform::Handle<Platform::GameObject>> _handledObjects;
  std::vector<Platform::Handle<Platform::GameObject>> _currentObjects;
  std::unordered_map<int, float> _refreshTimers;
};

}  // namespace UI::Elements
