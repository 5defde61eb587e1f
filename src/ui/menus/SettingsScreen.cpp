/*
 * Fills the settings popup once on creation and ties its controls to their effects while it is
 * enabled. Creation writes the texts and sets the switches from the stored preferences; enabling
 * attaches the switch listeners afterwards, and disabling takes them off again. Each switch
 * handler logs the click, applies the change to the running game and stores it through Var. A
 * button, text or switch that the layout lacks is skipped.
 */
#include "ui/menus/SettingsScreen.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "core/data/Var.h"
#include "core/settings/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/window/Clipboard.h"
#include "ui/framework/FlyText.h"
#include "ui/framework/ScreenServices.h"

namespace UI {

using Game::Var;

namespace {

// Haptic patterns of the switch: a firm tap on, a softer one off.
constexpr float kSuccessIntensity = 0.8f, kSuccessSharpness = 0.6f;
constexpr float kWarningIntensity = 0.5f, kWarningSharpness = 0.9f;

// A missing asset and a failed load both give an empty string, which VersionText shows as no
// brackets at all.
std::string PackedBuildNumber() {
  auto& res = Platform::Engine::Current().GetResources();
  if (!res.Exists("build_number")) return {};
  auto text = res.Load<Platform::TextAsset>("build_number");
  return text ? text->text : std::string();
}

}  // namespace

std::string SettingsScreen::VersionText(const std::string& sdkVersion, const std::string& buildNumber) {
  std::string number = buildNumber;
  // Line breaks in the packed text would otherwise end up inside the brackets: "1.2.0" with
  // "345\n" gives "1.2.0(345)". A number made only of line breaks counts as none.
  std::erase_if(number, [](char c) { return c == '\n' || c == '\r'; });
  return number.empty() ? sdkVersion : sdkVersion + "(" + number + ")";
}

void SettingsScreen::OnCreate() {
  if (auto* t = _versionTextField.GetAlive())
    t->SetText(VersionText(ScreenServices::GetAppVersionWithABTest(), PackedBuildNumber()));
  if (auto* b = _copyIdfaButton.GetAlive()) {
    if (Platform::Transform* parent = b->GetGameObject().GetTransform().Parent()) parent->GetGameObject().SetActive(true);
    // Attached once here and left in place by OnDisabled. Attaching it in OnEnabled without a
    // matching removal would copy several times per tap after the popup is reopened.
    b->onClick.AddListener([this] { CopyIdfa(); });
  }
  // Shown to the player for support, never logged.
  if (auto* t = _idfaText.GetAlive()) t->SetText(ScreenServices::GetIdfa());
  // Listeners are attached when enabled, after this: no notifications now.
  if (auto* s = _hapticSwitchButton.GetAlive()) s->SetState(Var::HapticEnabled());
  if (auto* s = _soundsSwitchButton.GetAlive()) s->SetState(Var::SoundEnabled());
  if (auto* s = _musicSwitchButton.GetAlive()) s->SetState(Var::MusicEnabled());
  if (auto* s = _bloodSwitchButton.GetAlive()) s->SetState(Var::BloodEnabled());
  RegisterScreenAnimator(_centerAnimator.GetAlive());
}

void SettingsScreen::CopyIdfa() {
  Platform::Clipboard::SetText(ScreenServices::GetIdfa());
  // The id is already on the clipboard here; only the flying confirmation needs a live button and
  // a valid template.
  auto* b = _copyIdfaButton.GetAlive();
  if (b && _idfaCopied.Valid()) FlyText::Spawn(_idfaCopied, b->GetGameObject(), ScreenServices::Localised("copied"), 1.1f);
}

// One table serves both adding and removing, so a new switch needs a single entry. The handler is
// bound afresh on each call from the same object and method, so removal does not need the one
// bound earlier to be kept.
void SettingsScreen::SubscribeSwitches(bool subscribe) {
  struct Entry {
    SwitchButton* button;
    void (SettingsScreen::*handler)(bool);
  };
  for (Entry e : {Entry{_hapticSwitchButton.GetAlive(), &SettingsScreen::OnHaptic},
                  Entry{_soundsSwitchButton.GetAlive(), &SettingsScreen::OnSound},
                  Entry{_musicSwitchButton.GetAlive(), &SettingsScreen::OnMusic},
                  Entry{_bloodSwitchButton.GetAlive(), &SettingsScreen::OnBlood}}) {
    if (!e.button) continue;
    auto handler = Game::Handler<bool>::Bind(*this, e.handler);
    if (subscribe)
      e.button->StateChanged.Add(handler);
    else
      e.button->StateChanged.RemoveLast(handler);
  }
}

// Whatever is attached here must be detached in OnDisabled. Otherwise each reopening would add
// another listener and one tap would run its action twice.
void SettingsScreen::OnEnabled() {
  SubscribeSwitches(true);
  if (auto* b = _closeButton.GetAlive()) b->onClick.AddListener([this] { Close(); });
  if (auto* b = _gdprButton.GetAlive()) {
    b->onClick.AddListener([this] { OnGDPRButtonClick(); });
    // Both conditions must hold; a derived screen can hide the button by overriding
    // GdprActiveOnScreen.
    b->GetGameObject().SetActive(ScreenServices::ConsentApplies() && GdprActiveOnScreen());
  }
  if (auto* b = _restorePurchasesButton.GetAlive()) b->GetGameObject().SetActive(false);
}

void SettingsScreen::OnDisabled() {
  SubscribeSwitches(false);
  for (auto* b : {_closeButton.GetAlive(), _gdprButton.GetAlive(), _restorePurchasesButton.GetAlive()})
    if (b) b->onClick.RemoveAllListeners();
}

void SettingsScreen::OnMusic(bool on) {
  ScreenServices::LogClick("SettingsScreen", std::string("Music-") + (on ? "ON" : "OFF"));
  Game::AudioManager::EnableMusic(on);
  Var::SetMusicEnabled(on);
}

void SettingsScreen::OnSound(bool on) {
  ScreenServices::LogClick("SettingsScreen", std::string("Sound-") + (on ? "ON" : "OFF"));
  Game::AudioManager::EnableSounds(on);
  Var::SetSoundEnabled(on);
}

void SettingsScreen::OnHaptic(bool on) {
  ScreenServices::LogClick("SettingsScreen", std::string("Haptic-") + (on ? "ON" : "OFF"));
  // The pulse comes before SetEnabled, so the one for switching off is requested while haptics are
  // still enabled.
  if (on)
    Platform::Haptics::PlayTransient(kSuccessIntensity, kSuccessSharpness);
  else
    Platform::Haptics::PlayTransient(kWarningIntensity, kWarningSharpness);
  Platform::Haptics::SetEnabled(on);
  Var::SetHapticEnabled(on);
}

void SettingsScreen::OnBlood(bool on) {
  ScreenServices::LogClick("SettingsScreen", std::string("Blood-") + (on ? "ON" : "OFF"));
  Var::SetBloodEnabled(on);
  // The running game's own copy of the switch is set along with the preference, so code that reads
  // GlobalSettings sees the change at once.
  Game::GlobalSettings::Switches.BloodEnabled = on;
}

void SettingsScreen::OnGDPRButtonClick() { ScreenServices::RevokeConsent(); }

}  // namespace UI
