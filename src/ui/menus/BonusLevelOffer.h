#pragma once
// Offers the bonus mission before its level: played after a rewarded video
// (or for free by a remote switch) or turned down with a no-thanks button
// shown after a delay. The first choice is latched and recorded at this
// level, so a restart does not ask again; the back key closes without one.
#include <memory>
#include <string>

#include "core/configs/BonusLevelsConfig.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/framework/BaseScreen.h"
#include "ui/framework/ButtonNoThanks.h"
#include "ui/framework/SimpleRewardedButtonHandler.h"

namespace UI {

class BonusLevelOffer final : public BaseScreen {
 public:
  static inline constexpr const char* kPlacement = "ad_rewarded_bonuslevel";
  static inline constexpr const char* kPictureFolder = "UI/Elements/SpecialMissionPic/";

  Platform::Handle<Platform::Text> _rewardText;
  Platform::Handle<Platform::Text> _titleText;
  Platform::Handle<Platform::Image> _missionImage;
  Platform::Handle<SimpleRewardedButtonHandler> _rewardButton;
  Platform::Handle<Platform::Button> _playFreeButton;
  Platform::Handle<ButtonNoThanks> _noThanksButton;

  void Show() override;
  void Init(std::shared_ptr<Game::Configs::BonusLevel> level);
  void Close() override;
  void OnDestroy() override;
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::BonusLevelScreen; }

  enum class Choice { None, Video, Free, Skip };
  [[nodiscard]] Choice Chosen() const noexcept { return _choice; }
  // The picture's resource path, or empty for a name that is not plain.
  [[nodiscard]] static std::string PicturePath(const std::string& image);

 private:
  void OnVideo(bool success);
  void PlayFree();
  void Skip();
  void Play();
  void ShowNoThanks();

  std::shared_ptr<Game::Configs::BonusLevel> _level;
  Platform::Tween _noThanksSequence;
  Choice _choice = Choice::None;
};

}  // namespace UI
