/*
 * Switches between three map captions and plays their animations. The two leaving animations set a
 * trigger and start a coroutine, which waits for the animator's finished state and then turns
 * every caption off.
 */
#include "ui/map/MapText.h"

#include "platform/animation/AnimatorWaits.h"
#include "ui/map/MainMenuMapPoint.h"
#include "ui/map/MapAnimatorCheck.h"

namespace UI {

void MapText::Awake() {
  // The order must match the header, where ShowMapUnlocked, ShowDistrictCompleted and
  // ShowWorldCompleted pass 0, 1 and 2 to ShowOnly.
  _allTexts = {_mapUnlocked, _districtCompleted, _worldCompleted};
}

void MapText::ShowOnly(size_t index) {
  TurnOffAllTexts();
  if (auto* t = _allTexts[index].GetAlive()) t->SetActive(true);
}

void MapText::TurnOffAllTexts() {
  for (const auto& t : _allTexts)
    if (auto* go = t.GetAlive()) go->SetActive(false);
}

void MapText::PlayInAnimation() {
  if (auto* a = _animator.GetAlive()) a->SetTrigger("In");
}

Platform::Routine MapText::HideWhenFinished() {
  co_await Platform::WaitForAnimatorState(_animator, MainMenuMapPoint::kFinished);
  TurnOffAllTexts();
}

void MapText::PlayOutAnimation() {
  if (auto* a = _animator.GetAlive()) a->SetTrigger("Out");
  // On an inactive object no coroutine starts, so the captions keep their state.
  if (GetGameObject().ActiveInHierarchy()) StartCoroutine(HideWhenFinished());
}

void MapText::PlayInOutAnimation() {
  if (auto* a = _animator.GetAlive()) a->SetTrigger("InOut");
  if (GetGameObject().ActiveInHierarchy()) StartCoroutine(HideWhenFinished());
}

bool MapText::CheckAnimators() const {
  // Tests both leaving triggers against the state HideWhenFinished waits for; if Out fails, InOut
  // is not checked.
  return MapAnimatorCheck::Leads(_animator.GetAlive(), "Out", MainMenuMapPoint::kFinished, "the captions") &&
         MapAnimatorCheck::Leads(_animator.GetAlive(), "InOut", MainMenuMapPoint::kFinished, "the captions");
}

}  // namespace UI
