#include "cover/tutorials/BaseTutorialLogic.h"

#include "cover/tutorials/BaseTutorial.h"
#include "cover/tutorials/TutorialMessageLink.h"
#include "platform/engine/Log.h"

namespace CoverMode {

void BaseTutorialLogic::OnTutorialMessageClosed() {
  if (_tutorial) _tutorial->CompleteTutorial(true, WaitForWin());
}

ITutorialMessageHost* BaseTutorialLogic::CommonTutorialStart() {
  _tutorial->StartTutorial();
  ITutorialMessageHost* host = TutorialMessageLink::Host();
  // The closing handler is owned by the tutorial component: a tutorial
  // destroyed before its message closes is never called back.
  if (host && host->Show(Game::Handler<>::Bind(*_tutorial, [t = _tutorial] {
        if (BaseTutorialLogic* logic = t->Logic()) logic->OnTutorialMessageClosed();
      }))) return host;
  Platform::Log::Error("Tutorial {}: no message screen, completed unseen", static_cast<int>(_tutorial->Type()));
  _tutorial->CompleteTutorial(true, WaitForWin());
  return nullptr;
}

}  // namespace CoverMode
