// The bonus mission offer (screen 19) on the 1080x1920 reference canvas.
#include "platform/engine/Scenes.h"
#include "ui/framework/ButtonNoThanks.h"
#include "ui/framework/SimpleRewardedButtonHandler.h"
#include "ui/menus/BonusLevelOffer.h"
#include "ui/templates/ScreenContent.h"
#include "ui/templates/UiBuild.h"

namespace UI::Templates {

using namespace Build;

namespace {

// Builds the object tree and stores each part the screen has to drive in the BonusLevelOffer
// component on the root. The title and reward labels start empty, so the screen needs these
// pointers to fill them.
Platform::GameObject* Offer() {
  Platform::GameObject* root = Root("BonusLevelScreen");
  Dimmer(*root);
  auto* screen = root->AddComponent<BonusLevelOffer>();
  Platform::Image* panel = Panel("Panel", *root, {960, 1300}, {0, 60}, Palette::Panel);
  panel->raycastTarget = false;
  Platform::GameObject& p = panel->GetGameObject();
  Localised("Header", p, "bonus_level_header", 80, {900, 110}, {0, 560});
  screen->_titleText = Label("Title", p, "", 72, {900, 100}, {0, 450});
  Platform::Image* picture = Panel("Picture", p, {800, 560}, {0, 100}, Palette::White);
  picture->raycastTarget = false;
  picture->preserveAspect = true;
  screen->_missionImage = picture;
  screen->_rewardText = Label("Reward", p, "", 90, {600, 120}, {0, -280});
  screen->_rewardText->color = Palette::Gold;

  // The button is 600 wide, so its left edge is at -300; the two 60-unit icons centred at -250
  // stay inside it, 20 units from the edge.
  Platform::Button* play = TextButton("PlayVideo", p, "bonus_level_play", {600, 160}, {0, -460}, Palette::Green);
  auto* rewarded = play->GetGameObject().AddComponent<SimpleRewardedButtonHandler>();
  rewarded->_button = play;
  rewarded->_adsNotAvailableText = Platform::Template{"UI/Widgets/FlyText"};
  Platform::Image* watch = Panel("WatchAd", play->GetGameObject(), {60, 60}, {-250, 0}, Palette::Gold);
  watch->raycastTarget = false;
  // Takes the same spot as the WatchAd icon: the two stand for alternative states of the handler.
  Platform::Image* loading = Panel("Loading", play->GetGameObject(), {60, 60}, {-250, 0}, Palette::Grey);
  loading->raycastTarget = false;
  rewarded->_watchAdObject = &watch->GetGameObject();
  rewarded->_watchAdLoadingObject = &loading->GetGameObject();
  screen->_rewardButton = rewarded;
  // Same size and place as the video button, so only one of the two can be of use at a time.
  screen->_playFreeButton = TextButton("PlayFree", p, "bonus_level_play_free", {600, 160}, {0, -460}, Palette::Green);

  // A child of the root, not of the panel. The panel's lower edge is at 60 - 650 = -590 and this
  // button's top at -700, so it stands clear below.
  Platform::Button* no = Button("NoThanks", *root, "", {520, 120}, {0, -760}, Palette::Grey);
  Animated(no->GetGameObject(), "UI/Animators/ButtonIn");
  auto* noThanks = no->GetGameObject().AddComponent<ButtonNoThanks>();
  noThanks->_button = no;
  noThanks->_bigLabel = Label("Big", no->GetGameObject(), "", 60, {500, 100});
  noThanks->_smallLabel = Label("Small", no->GetGameObject(), "", 44, {500, 100});
  screen->_noThanksButton = noThanks;
  return root;
}

}  // namespace

// Hands over the function itself; nothing is built at registration.
void RegisterBonusOffer() { Platform::Registry::Instance().RegisterTemplate("UI/Screens/BonusLevelScreen", Offer); }

}  // namespace UI::Templates
