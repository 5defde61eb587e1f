/*
 * Builds and tracks the grid cells for the customization popups and drives the scene camera for
 * them. A derived screen makes its cells one by one, scrolls to the selected one by its index in
 * _gridElements, and clears them when it refills or closes. That list holds handles, so each use
 * checks that the cell is still alive.
 */
#include "ui/customize/CustomizeGridScreen.h"

#include "core/scene/Data.h"
#include "platform/engine/Engine.h"

namespace UI::Customize {

namespace {
constexpr float kTop = 30, kRow = 205, kViewport = 888;
}

void CustomizeGridScreen::OnEnable() {
  if (auto* b = _closeButton.GetAlive()) {
    Platform::Handle<CustomizeGridScreen> self(this);
    b->onClick.AddListener([self] {
      if (auto* s = self.GetAlive()) s->Close();
    });
  }
}

void CustomizeGridScreen::OnDisable() {
  if (auto* b = _closeButton.GetAlive()) b->onClick.RemoveAllListeners();
}

std::optional<float> CustomizeGridScreen::ScrollY(int selectedIndex) {
  // The bottom edge of the cell's row. Index 11 is in the fourth row: 30 + 4 * 205 = 850 fits into
  // 888, so no scroll. Index 12 opens the fifth row: 1055 gives a scroll of 167.
  const float y = kTop + static_cast<float>(selectedIndex / 3 + 1) * kRow;
  if (y > kViewport) return y - kViewport;
  return std::nullopt;
}

bool CustomizeGridScreen::IsShortScreen(int width, int height) {
  // A 768 x 1024 screen gives 1.33 and counts as short, 1080 x 1920 gives 1.78 and does not. A
  // width of zero is never short, which also avoids the division.
  return width > 0 && static_cast<float>(height) / static_cast<float>(width) <= 1.51f;
}

CustomizeGridElement* CustomizeGridScreen::MakeCell(std::unique_ptr<Game::Skins::ISkinInfoCustomizeAdapter> adapter) {
  Platform::RectTransform* content = _content.GetAlive();
  Platform::GameObject* go = content ? Platform::Engine::Current().Instantiate(
                                           _gridElementPrefab, &content->GetGameObject().GetTransform())
                                     : nullptr;
  CustomizeGridElement* cell = go ? go->GetComponent<CustomizeGridElement>() : nullptr;
  // Covers a missing content, a failed instantiation and a prefab without the component. Callers
  // skip the item on null and go on with the rest.
  if (!cell) {
    Platform::Log::Error("{}: no grid cell template; the item is not listed", ToString(GetScreenType()));
    return nullptr;
  }
  cell->SetSkinInfo(std::move(adapter));
  _gridElements.emplace_back(cell);
  return cell;
}

// With destroy, all children of the content go, whether or not they are listed as cells. Without
// it the objects stay and just the handles are forgotten.
void CustomizeGridScreen::ClearCells(bool destroy) {
  if (destroy)
    if (Platform::RectTransform* content = _content.GetAlive())
      for (Platform::Transform* child : content->GetGameObject().GetTransform().Children())
        if (child) Platform::Engine::Current().Destroy(&child->GetGameObject());
  _gridElements.clear();
}

void CustomizeGridScreen::ApplyScroll(int selectedIndex) {
  Platform::RectTransform* content = _content.GetAlive();
  if (!content) return;
  // Our tree is y-up: the content moves up to bring lower rows into view.
  if (const auto y = ScrollY(selectedIndex)) content->anchoredPosition = {content->anchoredPosition.x, *y};
}

void CustomizeGridScreen::UnselectOthers(CustomizeGridElement& cell) {
  for (const auto& h : _gridElements) {
    CustomizeGridElement* other = h.GetAlive();
    // The kind is read from the adapters, so a pair lacking either one cannot be compared and is
    // left as it is.
    if (!other || other == &cell || !other->SkinInfo() || !cell.SkinInfo()) continue;
    if (other->SkinInfo()->GetSkinInfoType() == cell.SkinInfo()->GetSkinInfoType()) other->Unselect();
  }
}

void CustomizeGridScreen::CameraTrigger(const std::string& trigger) {
  if (Platform::Animator* camera = Game::DataStorage::Data::SceneLinks().MainCameraAnimator())
    camera->SetTrigger(trigger);
  else
    Platform::Log::Warning("customization: no main camera animator for \"{}\"", trigger);
}

void CustomizeGridScreen::CameraTriggerByAspect(const std::string& plain, const std::string& shortScreen) {
  const auto& input = Platform::Engine::Current().GetInput();
  CameraTrigger(IsShortScreen(input.ScreenWidth(), input.ScreenHeight()) ? shortScreen : plain);
}

}  // namespace UI::Customize
