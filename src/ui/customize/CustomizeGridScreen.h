#pragma once
// What the three customization popups share: a close button, a grid of cells
// (three per row, rows of 205 units in a viewport of 888) scrolled so that
// the selected cell shows, the camera moves of the scene's main camera, and
// the selection rule (one selected item per kind).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/customize/CustomizeGridElement.h"
#include "ui/framework/PopupScreen.h"

namespace UI::Customize {

class CustomizeGridScreen : public PopupScreen {
 public:
  Platform::Handle<Platform::Button> _closeButton;
  Platform::Handle<Platform::RectTransform> _content;
  Platform::Template _gridElementPrefab;
  Platform::Handle<Platform::Animator> _centerAnimator;

  void OnEnable() override;
  void OnDisable() override;
  [[nodiscard]] const std::vector<Platform::Handle<CustomizeGridElement>>& GridElements() const noexcept {
    return _gridElements;
  }

  // The content's new y for the selected index, none when it needs no scroll.
  [[nodiscard]] static std::optional<float> ScrollY(int selectedIndex);
  // Screens of height / width at most 1.51 (4:3 and the like) take the "43" moves.
  [[nodiscard]] static bool IsShortScreen(int width, int height);

 protected:
  CustomizeGridElement* MakeCell(std::unique_ptr<Game::Skins::ISkinInfoCustomizeAdapter> adapter);
  void ClearCells(bool destroy);
  void ApplyScroll(int selectedIndex);
  // Others of the same kind go back from selected to open.
  void UnselectOthers(CustomizeGridElement& cell);
  static void CameraTrigger(const std::string& trigger);
  static void CameraTriggerByAspect(const std::string& plain, const std::string& shortScreen);

  std::vector<Platform::Handle<CustomizeGridElement>> _gridElements;
};

}  // namespace UI::Customize
