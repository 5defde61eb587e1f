/*
 * Builds the game-over screen as an object tree and wires its parts into the LoseScreen component.
 * The tree holds one shared part, two alternative headers and two alternative button groups, each
 * under its own object, so the component can put a result together by switching objects instead of
 * building new ones. HeaderState and RestartButton make the pieces that occur twice.
 * RegisterResults links the builder to its resource path.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/framework/SimpleRewardedButtonHandler.h"
#include "ui/results/LoseScreen.h"
#include "ui/results/LoseScreenHeader.h"
#include "ui/templates/ScreenContent.h"
#include "ui/templates/UiBuild.h"

namespace UI::Templates {

using namespace Build;
using Platform::Registry;
using Platform::Vector2;
namespace Headers = Elements::LoseScreen;

namespace {

// Builds one header variant with its title, level line and shadow, and returns the header
// component. Both variants have the same size and place, so only one should be visible at a time.
// The Header type must have _levelLabel and _shadow.
template <typename Header>
Header* HeaderState(Platform::GameObject& parent, const char* name, const char* titleId, const char* controller,
                    Platform::Color color) {
  Platform::Image* state = Panel(name, parent, {1000, 330}, {0, 560}, color);
  state->raycastTarget = false;
  Platform::GameObject& go = state->GetGameObject();
  Animated(go, controller);
  auto* header = go.AddComponent<Header>();
  Localised("Title", go, titleId, 88, {940, 120}, {0, 70});
  header->_levelLabel = Label("Level", go, "", 60, {700, 90}, {0, -60});
  // A strip along the header's lower edge: its centre at -160 less half its height gives -168,
  // just past the header's own edge at -165.
  Platform::Image* shadow = Panel("Shadow", go, {1000, 16}, {0, -160}, Palette::Strip);
  shadow->raycastTarget = false;
  header->_shadow = &shadow->GetGameObject();
  return header;
}

// Used once in each button group, so the two restart buttons look and animate alike.
Platform::Button* RestartButton(Platform::GameObject& parent, Vector2 pos) {
  Platform::Button* b = TextButton("RestartButton", parent, "restart", {560, 170}, pos, Palette::Green);
  Animated(b->GetGameObject(), "UI/Animators/ButtonIn");
  return b;
}

Platform::GameObject* Lose() {
  Platform::GameObject* root = Root("GameOverScreen");
  Dimmer(*root);
  auto* screen = root->AddComponent<LoseScreen>();
  // Holds what doesn't depend on the kind of loss: progress, coins and energy. The component can
  // switch them together through _sharedState.
  Platform::RectTransform* shared = Rect("Shared", *root, {1080, 1920});
  screen->_sharedState = &shared->GetGameObject();
  Platform::Image* strip = Panel("ProgressStrip", shared->GetGameObject(), {760, 100}, {0, 320}, Palette::Strip);
  strip->raycastTarget = false;
  auto* row = strip->GetGameObject().AddComponent<Platform::HorizontalLayoutGroup>();
  row->spacing = 20;
  row->childAlignment = 4;
  screen->_progressParent = &strip->GetGameObject();
  // No progress points are created here. The component gets the row and the template, and the
  // layout group spaces whatever is added to the row.
  screen->_progressPointPrefab = Platform::Template{"UI/Widgets/ProgressPoint"};
  Platform::GameObject* coins =
      Platform::Engine::Current().Instantiate(Platform::Template{"UI/Widgets/Money"}, &shared->GetGameObject().GetTransform());
  // Covers a failed instantiation as well as an object without a rect: the placement is then
  // skipped. The coins field is set either way and may be null.
  if (auto* r = coins ? Platform::RectTransform::Of(*coins) : nullptr) {
    // Both anchors on the top left corner pin the widget there. The offset of 180 and -60 mirrors
    // that of the energy area at the top right.
    r->anchorMin = r->anchorMax = {0, 1};
    r->anchoredPosition = {180, -60};
  }
  screen->_ingameCoinsHeader = coins;
  Platform::RectTransform* energy = Rect("EnergyParent", shared->GetGameObject(), {300, 90}, {-180, -60}, {1, 1});
  screen->_energyParent = &energy->GetGameObject();

  screen->_normalState = &HeaderState<Headers::BaseLoseScreenHeader>(*root, "NormalHeader", "level_failed",
                                                                     "UI/Animators/LoseHeader", Palette::Red)
                              ->GetGameObject();
  screen->_hostageState = &HeaderState<Headers::LoseScreenHostageHeader>(*root, "HostageHeader", "hostage_failed",
                                                                         "UI/Animators/LoseHostageHeader", Palette::Orange)
                               ->GetGameObject();
  // Only the game object was kept above, so the component is fetched again. It is used without a
  // null check, which works because HeaderState has just added it.
  auto* hostage = screen->_hostageState->GetComponent<Headers::LoseScreenHostageHeader>();
  Platform::Image* hostageShadow = Panel("ShadowHostage", hostage->GetGameObject(), {1000, 16}, {0, -160}, Palette::Gold);
  hostageShadow->raycastTarget = false;
  hostage->_shadowHostage = &hostageShadow->GetGameObject();
  // It has the same place and size as the ordinary shadow, so it starts switched off to leave that
  // one visible.
  hostageShadow->GetGameObject().SetActive(false);

  // With skip: restart and the skip video side by side.
  Platform::RectTransform* withSkip = Rect("WithSkip", *root, {1080, 600}, {0, -200});
  screen->_stateWithSkip = &withSkip->GetGameObject();
  // Slot 0 belongs to the group with skip, slot 1 to the one without. Both groups are at -200 and
  // both buttons at 120 inside them, so restart is at -80 on the screen whichever group is shown.
  screen->_restartButtons[0] = RestartButton(withSkip->GetGameObject(), {0, 120});
  Platform::Button* skip = TextButton("SkipButton", withSkip->GetGameObject(), "skip_level", {560, 170}, {0, -100},
                                      Palette::Blue);
  Animated(skip->GetGameObject(), "UI/Animators/ButtonIn");
  auto* skipHandler = skip->GetGameObject().AddComponent<SimpleRewardedButtonHandler>();
  skipHandler->_button = skip;
  skipHandler->_adsNotAvailableText = Platform::Template{"UI/Widgets/FlyText"};
  // The watch and loading marks are on the same spot, so the handler can swap them as the video's
  // state changes.
  Platform::Image* watch = Panel("WatchAd", skip->GetGameObject(), {60, 60}, {-230, 0}, Palette::Gold);
  watch->raycastTarget = false;
  Platform::Image* loading = Panel("Loading", skip->GetGameObject(), {60, 60}, {-230, 0}, Palette::Grey);
  loading->raycastTarget = false;
  skipHandler->_watchAdObject = &watch->GetGameObject();
  skipHandler->_watchAdLoadingObject = &loading->GetGameObject();
  screen->_skipButton = skipHandler;

  // Without skip: one restart, with a round arrow or the energy price.
  Platform::RectTransform* noSkip = Rect("WithoutSkip", *root, {1080, 600}, {0, -200});
  screen->_stateWithoutSkip = &noSkip->GetGameObject();
  Platform::Button* restart = RestartButton(noSkip->GetGameObject(), {0, 120});
  screen->_restartButtons[1] = restart;
  // The arrow and the energy icon share one place at the left of the button, so the component
  // should show one of them.
  Platform::Image* arrow = Icon("RoundArrow", restart->GetGameObject(), Icons::kRestart, {60, 60}, {-230, 0}, Palette::White);
  screen->_roundArrowIcon = &arrow->GetGameObject();
  Platform::Image* energyIcon =
      Icon("EnergyIcon", restart->GetGameObject(), "shape:triangle", {60, 60}, {-230, 0}, Palette::Blue);
  screen->_energyIcon = &energyIcon->GetGameObject();
  // The price shows with the energy icon only.
  screen->_energyCountText = Label("EnergyCost", energyIcon->GetGameObject(), "", 48, {90, 70}, {450, 0});

  // This button and revive hang from the root, not from a button group, so switching between the
  // groups doesn't affect them.
  screen->_toTheCityButton = TextButton("ToTheCity", *root, "to_the_city", {560, 150}, {0, -560}, Palette::Orange);
  screen->_toTheCityButton->GetGameObject().SetActive(false);  // event levels show it, once the header is in
  Platform::Button* revive = TextButton("Revive", *root, "revive", {560, 150}, {0, -740}, Palette::Blue);
  screen->_reviveButton = revive->GetGameObject().AddComponent<SimpleRewardedButtonHandler>();
  screen->_reviveButton->_button = revive;
  return root;
}

}  // namespace

// The path and the root object say GameOverScreen while the component is called LoseScreen, so a
// search for one name won't find the other.
void RegisterResults() { Registry::Instance().RegisterTemplate("UI/Screens/GameOverScreen", Lose); }

}  // namespace UI::Templates
