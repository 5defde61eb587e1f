#pragma once
// The cover levels' kill counter: kills that fall within a short window
// (scaled time) are added together; the counter pops, grows with the total
// and, for a window of enough kills, flashes a tier badge and asks for the
// tier's title hint. It ignores the back key.
#include <string>
#include <vector>

#include "core/events/HudEvents.h"
#include "core/types/GameHintType.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/framework/BaseScreen.h"

namespace UI::Elements {

class CoverModeKillCounter final : public BaseScreen {
 public:
  struct SingleCounter {
    int minKillsCount = 0;
    float counterAdditionalScale = 0.5f;
    Platform::Handle<Platform::GameObject> counterObj;
    Game::GameHintType hint = Game::GameHintType::Kill;
    Platform::Handle<Platform::Text> _counterText;
    Platform::Handle<Platform::Image> _counterImage;
  };

  std::vector<SingleCounter> _counters;
  float _minScale = 0.6f;
  float _maxScale = 1.2f;
  int _maxScaleKillsCount = 100;
  float _killCountTimeout = 0.3f;  // seconds of scaled time
  float _counterPopTimeIn = 0.2f;
  float _counterPopTimeOut = 0.2f;
  Platform::AnimationCurve _alphaCurve;
  Platform::Handle<Platform::GameObject> _scaleTransform;

  void Show() override;
  void Update() override;
  void OnDestroy() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::CoverModeKillCounter; }

  [[nodiscard]] float ScaleFor(int kills) const;
  // The tier of a window of `kills`: the highest counter whose minimum is
  // below it, else the default (0).
  [[nodiscard]] size_t TierFor(int kills) const;
  [[nodiscard]] int Shown() const noexcept { return _counter; }
  [[nodiscard]] bool WindowOpen() const noexcept { return _killCountTimer > 0; }

 private:
  void OnEnemyDown(const Game::EnemyDownEvent&);
  void CloseWindow();
  void WriteCount();

  float _killCountTimer = -1;
  int _killsForDeltaTime = 0;
  int _counter = 0;
  Platform::Sequence _sequence;
};

}  // namespace UI::Elements
