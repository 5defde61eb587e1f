#pragma once
// The placeholder screen that marks play: shown when play begins, hidden when
// the game ends.
#include "ui/framework/BaseScreen.h"

namespace UI {

class FakeGameScreen final : public BaseScreen {
 public:
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::GameScreen; }
};

}  // namespace UI
