/*
 * Presents one bonus level and records the player's answer. Show wires either the free button or
 * the video button with a delayed refusal, depending on a remote flag, while Init fills in the
 * texts and picture. OnVideo, PlayFree and Skip all test and set _choice, so the first to succeed
 * shuts out the others. The two playing routes share Play, which applies the level before the
 * screen closes.
 */
#include "ui/menus/BonusLevelOffer.h"

#include <fmt/format.h>

#include "core/configs/JsonHelper.h"
#include "core/data/Var.h"
#include "core/events/GlobalEventDispatcher.h"
#include "core/events/HudEvents.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "ui/framework/HandleActive.h"
#include "ui/framework/ScreenServices.h"

namespace UI {

namespace {
using Game::Var;
using Remote = Game::Configs::RemoteConfigWrapper;
}  // namespace

std::string BonusLevelOffer::PicturePath(const std::string& image) {
  // A rejected name gives an empty path, which Init takes as the sign to hide the picture. An
  // accepted name is appended to the folder as it stands, with no extension.
  if (!Game::IsPlainAssetName(image)) {
    Platform::Log::Error("BonusLevelOffer: bonus image \"{}\" is not a plain name; no picture", image);
    return {};
  }
  return kPictureFolder + image;
}

void BonusLevelOffer::Show() {
  BaseScreen::Show();
  Platform::Handle<BonusLevelOffer> self(this);
  if (Remote::FreeBonusLevel()) {
    SetActive(_noThanksButton, false);
    SetActive(_rewardButton, false);
    SetActive(_playFreeButton, true);
    if (auto* b = _playFreeButton.GetAlive())
      b->onClick.AddListener([self] {
        if (auto* s = self.GetAlive()) s->PlayFree();
      });
  } else {
    SetActive(_playFreeButton, false);
    // The slot is reported in this branch only, because the free branch hides the video button.
    ScreenServices::SlotOnScreen({kPlacement});
    if (auto* r = _rewardButton.GetAlive()) {
      r->Init(kPlacement);
      r->VideoWatched.Add(Game::Handler<bool>::Bind(*this, &BonusLevelOffer::OnVideo));
    }
    if (auto* no = _noThanksButton.GetAlive()) {
      no->GetGameObject().SetActive(false);
      no->SetSmall();
      no->SetTextToNoThanks();
      if (auto* b = no->GetButton())
        b->onClick.AddListener([self] {
          if (auto* s = self.GetAlive()) s->Skip();
        });
    }
    // The tween is kept so that Close and OnDestroy can kill it before it reveals the button.
    _noThanksSequence = Platform::Tweens::DelayedCall(
        Remote::DelayContinue(),
        [self] {
          if (auto* s = self.GetAlive()) s->ShowNoThanks();
        },
        true);
  }
  Game::GlobalEventDispatcher::Instance().Dispatch(Game::BonusLevelOfferShownEvent{});
}

void BonusLevelOffer::ShowNoThanks() {
  // The back key is allowed from the same moment as the refusal button, even if that button no
  // longer exists.
  CloseOnBack = true;
  if (auto* no = _noThanksButton.GetAlive()) {
    no->GetGameObject().SetActive(true);
    if (auto* a = no->GetGameObject().GetComponent<Platform::Animator>()) {
      // A trigger stays set until a transition uses it, so a pending Normal is cleared before
      // on_in is set.
      a->ResetTrigger("Normal");
      a->SetTrigger("on_in");
    }
  }
}

void BonusLevelOffer::Init(std::shared_ptr<Game::Configs::BonusLevel> level) {
  _level = std::move(level);
  // With a null level the texts and picture stay as they were, and Play later applies nothing.
  if (!_level) {
    Platform::Log::Error("BonusLevelOffer: no bonus level to offer");
    return;
  }
  if (auto* t = _rewardText.GetAlive()) t->SetText(fmt::format("+{}", _level->reward));
  if (auto* t = _titleText.GetAlive()) t->SetText(ScreenServices::Localised(_level->title));
  if (auto* image = _missionImage.GetAlive()) {
    const std::string path = PicturePath(_level->image);
    image->GetGameObject().SetActive(!path.empty());
    if (!path.empty()) image->SetSprite(path);
  }
}

void BonusLevelOffer::OnVideo(bool success) {
  // An unsuccessful video leaves _choice at None, so the player can still try again or refuse. A
  // second success must not apply the level twice.
  if (!success || _choice != Choice::None) return;
  _choice = Choice::Video;
  Play();
  Close();
}

void BonusLevelOffer::PlayFree() {
  if (_choice != Choice::None) return;
  _choice = Choice::Free;
  if (auto* b = _playFreeButton.GetAlive()) b->onClick.RemoveAllListeners();
  Play();
  Close();
}

void BonusLevelOffer::Play() {
  if (_level) Game::Configs::BonusLevelsConfig::Instance().ApplyBonusLevel(_level, true);
  // Recorded even when there was no level to apply, so the question counts as answered at this
  // level.
  Var::SetLastBonusLevelChoiceLevel(Var::CurrentLevel());
}

void BonusLevelOffer::Skip() {
  if (_choice != Choice::None) return;
  _choice = Choice::Skip;
  // Only a refusal sets this flag; the playing routes leave it alone.
  Var::SetCurrentBonusLevelSkipped(true);
  Var::SetLastBonusLevelChoiceLevel(Var::CurrentLevel());
  Close();
}

void BonusLevelOffer::Close() {
  _noThanksSequence.Kill();
  BaseScreen::Close();
}

void BonusLevelOffer::OnDestroy() {
  _noThanksSequence.Kill();
  // The handler is bound to this object, so it has to come off before the object goes.
  if (auto* r = _rewardButton.GetAlive())
    r->VideoWatched.RemoveLast(Game::Handler<bool>::Bind(*this, &BonusLevelOffer::OnVideo));
  BaseScreen::OnDestroy();
}

}  // namespace UI
