/*
 * Puts a popup on top of the other screens and takes it off again. Show quiets the main theme and
 * pushes the open screens onto the manager's stack; two onClose handlers undo both when the base
 * reports the close. A subclass that overrides Show has to call this one, or neither half happens.
 */
#include "ui/framework/PopupScreen.h"

#include "core/audio/AudioManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/tween/Tweens.h"
#include "ui/framework/ScreenManager.h"

namespace UI {

void TweenMainThemeVolume(bool quiet) {
  const Game::AudioConfig* config = Game::AudioManager::Config();
  if (!config) return;
  Platform::AudioMixer* mixer = config->MasterMixer();
  if (!mixer) return;
  const std::string tag = config->MainThemeTag();
  const float target = quiet ? config->MusicSoundQuiet() : config->MusicSoundDefault();
  // The getter reads the mixer's present value, so a popup closed while the music is still fading
  // can turn the fade round from where it stands.
  Platform::Tweens::To<float>(
      [mixer, tag] {
        float v = 0;
        mixer->GetFloat(tag, v);
        return v;
      },
      [mixer, tag](const float& v) { mixer->SetFloat(tag, v); }, target, config->MusicSoundChangeTime())
      .SetUpdate(true);
}

void PopupScreen::Show() {
  TweenMainThemeVolume(true);
  if (ScreenManager* manager = ScreenManager::Instance()) manager->PushAllScreensToStack();
  // Added on each Show, which pairs one push with one pop because the base clears onClose after
  // invoking it.
  onClose.Add(Game::Handler<BaseScreen&>::Bind(*this, &PopupScreen::OnPopupClosed));
  onClose.Add(Game::Handler<BaseScreen&>::Bind(*this, &PopupScreen::OnMusicRestore));
  // Overrides a value set before Show; a popup that should ignore the back key has to change it
  // afterwards.
  CloseOnBack = true;
  BaseScreen::Show();
}

void PopupScreen::OnPopupClosed(BaseScreen&) {
  if (ScreenManager* manager = ScreenManager::Instance()) manager->PopScreensStack();
}

void PopupScreen::OnMusicRestore(BaseScreen&) { TweenMainThemeVolume(false); }

}  // namespace UI
