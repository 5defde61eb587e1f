#pragma once
// The settings popup of the home screen: four switches (haptics, sounds,
// music, blood) stored in the preferences, the version text, the
// advertising id with a copy button, the privacy-consent button and a close
// button. The pause screen is the same popup opened in play.
#include "platform/engine/Scenes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/PopupScreen.h"
#include "ui/framework/SwitchButton.h"

namespace UI {

class SettingsScreen : public PopupScreen {
 public:
  Platform::Handle<Platform::Button> _closeButton;
  Platform::Handle<Platform::Button> _gdprButton;
  Platform::Handle<SwitchButton> _hapticSwitchButton;
  Platform::Handle<SwitchButton> _soundsSwitchButton;
  Platform::Handle<SwitchButton> _musicSwitchButton;
  Platform::Handle<SwitchButton> _bloodSwitchButton;
  Platform::Handle<Platform::Animator> _centerAnimator;
  Platform::Handle<Platform::Text> _versionTextField;
  Platform::Handle<Platform::Button> _restorePurchasesButton;
  Platform::Handle<Platform::Button> _copyIdfaButton;
  Platform::Handle<Platform::Text> _idfaText;
  Platform::Template _idfaCopied;

  void Awake() override { OnCreate(); }
  void OnEnable() override { OnEnabled(); }
  void OnDisable() override { OnDisabled(); }
  [[nodiscard]] Game::UIScreens GetScreenType() const override { return Game::UIScreens::SettingsScreen; }

  // The version text: the SDK's version with the test segment, then the
  // build number in round brackets when one is packed.
  [[nodiscard]] static std::string VersionText(const std::string& sdkVersion, const std::string& buildNumber);

 protected:
  virtual void OnCreate();
  [[nodiscard]] virtual bool GdprActiveOnScreen() const { return true; }
  virtual void OnEnabled();
  virtual void OnDisabled();

 private:
  void OnMusic(bool on);
  void OnSound(bool on);
  void OnHaptic(bool on);
  void OnBlood(bool on);
  void OnGDPRButtonClick();
  void CopyIdfa();
  void SubscribeSwitches(bool subscribe);
};

}  // namespace UI
