#pragma once
// The cover scene's debug buttons: next level, restart, and the debug menu.
// Lives with the level flow because the next-level button loads through the
// level scene loader.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class Text;
}

namespace Game {

class CoverModeDebugFunctionality final : public Platform::Component {
 public:
  // Opens the debug menu; the debug menu installs it at start-up.
  using MenuOpener = std::function<void()>;
  static void SetMenuOpener(MenuOpener opener);

  CoverModeDebugFunctionality() { SetFrameHooks(0); }
  void SetLabels(Platform::Text* chunkName, Platform::Text* difficulty) noexcept {
    _chunkNameText = chunkName;
    _difficultyText = difficulty;
  }

  // Both labels start empty.
  void Start() override;
  // One level on, without a fade.
  void OnNextLevel();
  // The current level from its start, without a fade.
  void OnRestartLevel();
  // Through the installed opener; logged while none is installed.
  void ShowDebugMenu();

 private:
  Platform::Handle<Platform::Text> _chunkNameText;
  Platform::Handle<Platform::Text> _difficultyText;
};

}  // namespace Game
