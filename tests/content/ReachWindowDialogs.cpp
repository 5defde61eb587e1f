/*
 * Drives two dialogs by hand: it starts a purchase or a rewarded video, steps the engine until the
 * chooser shows its dialog, then presses the first option through the input queue. Each chooser is
 * reached again through a callback, so the waiting code is shared. Nothing is asserted here; the
 * outcome goes to the log as words.
 */
#include "content/ReachWindowDialogs.h"

#include <fmt/format.h>

#include <functional>
#include <memory>

#include "GameSetup.h"
#include "core/catalogs/PurchaseConstants.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/DialogAdChooser.h"
#include "platform/sdk/TolvKit.h"
#include "platform/store/DialogPurchaseChooser.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/TolvKitWrapper.h"
#include "services/purchases/PurchaseManager.h"

namespace ReachTests {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Waits a few frames for the chooser's dialog, then taps its first button as
// a player would. False when no dialog came or the tap did not answer it.
bool TapFirstOption(Platform::Engine& engine, const std::function<Platform::Handle<Platform::ChoiceDialog>()>& dialog) {
  // Asks for the handle again each turn, as the dialog may appear only after a step; gives up
  // after ten frames.
  for (int f = 0; f < 10 && !dialog().GetAlive(); ++f) engine.Step(kFrame);
  // This handle is kept for the last check: once the dialog is destroyed it yields null, where the
  // raw pointer would dangle.
  const Platform::Handle<Platform::ChoiceDialog> handle = dialog();
  Platform::ChoiceDialog* open = handle.GetAlive();
  Platform::Button* first = open ? open->OptionButton(0) : nullptr;
  if (!first) return false;
  const Platform::Rect r = Platform::RectTransform::Of(first->GetGameObject())->ScreenRect();
  const Platform::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
  // Down and up go in separate frames, both at the button's centre: x 100 and width 40 give 120.
  engine.GetInput().PushPointer({0, Platform::PointerEventType::Down, at});
  engine.Step(kFrame);
  engine.GetInput().PushPointer({0, Platform::PointerEventType::Up, at});
  engine.Step(kFrame);
  // An answered dialog removes itself at the end of its frame.
  engine.Step(kFrame);
  return !handle.GetAlive();
}

}  // namespace

void AnswerTheWindowDialogs(Platform::Engine& engine, const App::InstalledGame& game, std::string& log) {
  // Leaves before either chooser is replaced.
  if (!game.tolvKit || !game.store) {
    log += "window dialogs: the game has no ads or store\n";
    return;
  }
  auto purchases = std::make_shared<Platform::DialogPurchaseChooser>();
  auto ads = std::make_shared<Platform::DialogAdChooser>(Platform::AdsMode::Watch);
  game.store->SetChooser(purchases);
  game.tolvKit->SetAdChooser(ads);

  Purchases::PurchaseManager::Instance().StartPurchase(Purchases::PurchaseConstants::MoneySmallPack().front().id);
  const bool bought = TapFirstOption(engine, [&] { return purchases->Dialog(); });
  // Set by the video's callback; the log says "watched" only if the dialog closed and the callback
  // reported true.
  bool watched = false;
  Game::TolvKitWrapper::ShowRewarded("reachability", [&watched](bool w) { watched = w; });
  const bool answered = TapFirstOption(engine, [&] { return ads->Dialog(); });
  log += fmt::format("window dialogs: purchase {}, rewarded video {}\n", bought ? "answered" : "not asked",
                     answered && watched ? "watched" : "not asked");
}

}  // namespace ReachTests
