/*
 * Lets the cover tutorials drive the message screen through an interface. Show opens the screen
 * and remembers it in a handle, so it must come first; Init and SetPosition act on that handle and
 * do nothing once the screen is gone. Hide goes through the screen manager by id instead.
 */
#include "ui/framework/TutorialMessageHost.h"

#include "cover/tutorials/TutorialMessageLink.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/TutorialMessage.h"

namespace UI {

namespace {

class Host final : public CoverMode::ITutorialMessageHost {
 public:
  bool Show(Game::Handler<> onClose) override {
    ScreenManager* screens = ScreenManager::Instance();
    auto* screen = screens ? dynamic_cast<TutorialMessage*>(screens->Show(Game::UIScreens::TutorialMessage)) : nullptr;
    // Stored even when null, so after a failed Show later calls do not reach an earlier screen.
    _screen = screen;
    if (!screen) return false;
    // onClose is copied into the lambda because the parameter ends with this call; the lambda also
    // drops the screen argument, which the tutorials' handler does not take.
    screen->onClose.Add(Game::Handler<BaseScreen&>::Bind(*screen, [onClose](BaseScreen&) { onClose.Invoke(); }));
    return true;
  }
  void Init(const Platform::Vector3& position, const std::string& text, bool closeOnClick) override {
    if (TutorialMessage* screen = _screen.GetAlive()) screen->Init(position, text, closeOnClick);
  }
  void SetPosition(const Platform::Vector3& position) override {
    if (TutorialMessage* screen = _screen.GetAlive()) screen->SetPosition(position);
  }
  void Hide() override {
    if (ScreenManager* screens = ScreenManager::Instance()) screens->Hide(Game::UIScreens::TutorialMessage);
  }

 private:
  Platform::Handle<TutorialMessage> _screen;
};

}  // namespace

void InstallTutorialMessageHost() { CoverMode::TutorialMessageLink::Install(std::make_unique<Host>()); }

}  // namespace UI
