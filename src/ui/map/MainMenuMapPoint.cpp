/*
 * Shows one level as a sprite chosen by type and colour, and plays its animations. Init picks the
 * starting colour and may start a pulse or a delayed completion; the Setup calls all go through
 * SetupPointInner, which sends boss points on to UpdateBossSprite. The boss face depends on
 * colour, skin name and skin index together, so it is worked out again when one of them is set
 * through the methods here. Leaving animations run as coroutines that switch the object off once
 * the animator reports its finished state.
 */
#include "ui/map/MainMenuMapPoint.h"

#include "core/utils/TransformExtension.h"
#include "platform/animation/AnimatorWaits.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "ui/map/MapAnimatorCheck.h"

namespace UI {

using Game::LevelType;

namespace {
void SetSprite(const Platform::Handle<Platform::Image>& image, const std::string& sprite) {
  if (auto* i = image.GetAlive()) i->SetSprite(sprite);
}
void SetShown(const Platform::Handle<Platform::Image>& image, bool shown) {
  if (auto* i = image.GetAlive()) i->GetGameObject().SetActive(shown);
}
void SetScale(const Platform::Handle<Platform::Image>& image, const Platform::Vector3& scale) {
  if (auto* i = image.GetAlive()) i->GetGameObject().GetTransform().SetLocalScale(scale);
}
}  // namespace

const MainMenuMapPointInner* MainMenuMapPoint::GetSpriteByColor(PointColor color) const {
  switch (color) {
    case PointColor::Green:
      return &_greenState;
    case PointColor::Gray:
      return &_grayState;
    case PointColor::Yellow:
      return &_yellowState;
  }
  return nullptr;
}

void MainMenuMapPoint::SetupPointInner(PointColor color, LevelType pointType) {
  // Stored before the sprites are chosen, because UpdateBossSprite reads the colour from this
  // member.
  _color = color;
  const bool boss = pointType == LevelType::Boss;
  // The boss face and the ordinary picture are separate images, and exactly one of the two is
  // switched on.
  SetShown(_bossImage, boss);
  SetShown(_pointImage, !boss);
  const MainMenuMapPointInner* inner = GetSpriteByColor(color);
  if (!inner) return;
  switch (pointType) {
    case LevelType::Simple:
      SetSprite(_pointImage, inner->_simpleSprite);
      break;
    case LevelType::Hostage:
      SetSprite(_pointImage, inner->_hostageSprite);
      break;
    case LevelType::Hard:
      SetSprite(_pointImage, inner->_hardSprite);
      break;
    case LevelType::Boss:
      UpdateBossSprite();
      break;
    default:
      break;  // a cover level keeps the sprite it had
  }
}

// Each Setup call overwrites the colour of the one before, so the point ends up yellow. A caller
// that wants another colour must set it afterwards.
void MainMenuMapPoint::SetPointType(LevelType type) {
  _pointType = type;
  SetupGreen();
  SetupGray();
  SetupYellow();
}

void MainMenuMapPoint::UpdateBossSprite() {
  if (_bossSprites.empty()) {
    Platform::Log::Error("MainMenuMapPoint {}: no boss sprites", GetGameObject().Name());
    return;
  }
  // The first entry is the fallback when no entry carries the skin's name.
  const MapPointBossSprite* entry = &_bossSprites.front();
  for (const MapPointBossSprite& s : _bossSprites)
    if (s._name == _skinName) {
      entry = &s;
      break;
    }
  // Tested against 0 because the remainder of a negative odd number is -1 in C++, not 1.
  const bool right = _skinIndex % 2 != 0;
  const auto pick = [this](const std::string& g, const std::string& gr, const std::string& y) -> const std::string& {
    return _color == PointColor::Green ? g : _color == PointColor::Gray ? gr : y;
  };
  if (!right) {
    SetSprite(_bossImage, pick(entry->_greenSprite, entry->_graySprite, entry->_yellowSprite));
    // The halo takes the yellow picture whatever colour the point itself has.
    SetSprite(_selectedImage, entry->_yellowSprite);
    return;
  }
  SetSprite(_bossImage, pick(entry->_greenRightSprite, entry->_grayRightSprite, entry->_yellowRightSprite));
  SetSprite(_selectedImage, entry->_yellowRightSprite);
  // Index mod 4 = 1 faces the other way; a negative index counts as its positive twin.
  const int m = ((_skinIndex % 4) + 4) % 4;
  // Indices 1 and 5 give m = 1 and are mirrored by a negative x scale; 3 gives m = 3 and stays
  // unmirrored. An index of -3 gives -3 + 4 = 1, so it is mirrored too.
  const Platform::Vector3 scale = m == 1 ? Platform::Vector3{-1, 1, 1} : Platform::Vector3{1, 1, 1};
  SetScale(_bossImage, scale);
  SetScale(_selectedImage, scale);
}

void MainMenuMapPoint::SetBossSkin(const std::string& skinName, int imageIndex, bool isSelected) {
  _skinName = skinName;
  _skinIndex = imageIndex;
  _isSelected = isSelected;
  UpdateBossSprite();
}

void MainMenuMapPoint::Init(LevelType pointType, bool passed, bool isCurrent, bool isMainScreen) {
  _pointType = pointType;
  // Passed outranks current: such a point goes green at once and starts neither pulse nor timer.
  if (passed) {
    SetupGreen();
    return;
  }
  SetupGray();
  if (!isCurrent) return;
  if (isMainScreen) {
    if (auto* icon = _iconParent.GetAlive()) {
      // A second Init must not leave two tweens working on the same scale.
      _yoyo.Kill();
      _yoyo = StartYoYo(*icon);
    }
    return;
  }
  // The delayed call holds a handle and not a bare pointer, so it does nothing if the point is
  // gone when the time is up.
  Platform::Handle<MainMenuMapPoint> self(this);
  // Without this, a repeated Init would complete the point twice.
  _completeDelay.Kill();
  _completeDelay = Platform::Tweens::DelayedCall(
                       kCompleteDelay,
                       [self] {
                         if (auto* p = self.GetAlive()) p->Complete();
                       },
                       true)
                       .SetTarget(&GetGameObject());
}

void MainMenuMapPoint::Trigger(const char* name) {
  if (auto* a = _animator.GetAlive()) a->SetTrigger(name);
}

void MainMenuMapPoint::Complete() {
  SetupGreen();
  Trigger(kComplete);
}

void MainMenuMapPoint::PlayInAnimation() {
  Trigger(kIn);
}
void MainMenuMapPoint::PlayBossInAnimation() {
  Trigger(kInBoss);
}

void MainMenuMapPoint::PlayInAlpha() {
  // OffAfter leaves the object inactive, so it has to be switched on before its animator can play.
  GetGameObject().SetActive(true);
  Trigger(kInAlpha);
}

Platform::Routine MainMenuMapPoint::OffAfter(const char* trigger) {
  Trigger(trigger);
  // The object stays active until the animation has ended; switching it off right after the
  // trigger would cut the animation short.
  co_await Platform::WaitForAnimatorState(_animator, kFinished);
  GetGameObject().SetActive(false);
}

void MainMenuMapPoint::PlayOutAlpha() {
  if (!GetGameObject().ActiveInHierarchy()) return;  // an inactive point runs no waits and is off already
  StartCoroutine(OffAfter(kOutAlpha));
}

void MainMenuMapPoint::TurnOffWithAnimation() {
  if (!GetGameObject().ActiveInHierarchy()) return;
  StartCoroutine(OffAfter(kOut));
}

void MainMenuMapPoint::ZoomOut() {
  if (!_isSelected) return;
  SetShown(_selectedImage, true);
  if (auto* a = _selectedAnimator.GetAlive()) a->SetTrigger(kInAlpha);
}

void MainMenuMapPoint::ZoomIn(float time) {
  if (!_isSelected) return;
  // Only zero or non-zero matters here: zero hides the halo at once, and other values play the
  // fade without setting its length.
  if (time != 0) {
    if (auto* a = _selectedAnimator.GetAlive()) a->SetTrigger(kOutAlpha);
  } else {
    SetShown(_selectedImage, false);
  }
}

void MainMenuMapPoint::ShowEffect() {
  if (auto* parent = _effectParent.GetAlive())
    if (_effectPrefab.Valid()) Platform::Instantiate(_effectPrefab, &parent->GetTransform());
}

void MainMenuMapPoint::HideEffect() {
  if (auto* parent = _effectParent.GetAlive()) Game::TransformExtension::RemoveChildren(parent->GetTransform());
}

Platform::Tween MainMenuMapPoint::StartYoYo(Platform::GameObject& target) {
  Platform::Transform& t = target.GetTransform();
  // The tween starts from the scale it finds, so the upper end of the pulse has to be set by hand.
  t.SetLocalScale({1.3f, 1.3f, 1.3f});
  return Platform::Tweens::Scale(t, 0.9f, 0.4f)
      .SetLoops(Platform::kInfiniteLoops, Platform::LoopType::Yoyo)
      .SetEase(Platform::Ease::InOutSine, 1.0f, 2.3f)
      .SetUpdate(true);
}

bool MainMenuMapPoint::CheckAnimators() const {
  const std::string who = "map point " + GetGameObject().Name();
  // These are the two triggers that OffAfter is started with. The second is not tested once the
  // first has failed.
  return MapAnimatorCheck::Leads(_animator.GetAlive(), kOut, kFinished, who) &&
         MapAnimatorCheck::Leads(_animator.GetAlive(), kOutAlpha, kFinished, who);
}

void MainMenuMapPoint::OnDestroy() {
  _completeDelay.Kill();
  // The pulse loops without end, so nothing but a kill stops it.
  _yoyo.Kill();
}

}  // namespace UI
