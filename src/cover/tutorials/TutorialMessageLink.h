#pragma once
// The tutorial message bubble is a screen of the ui above cover; the ui
// installs its host here at start-up. Without a host no message can be shown
// and a tutorial that asks for one completes at once instead of freezing.
#include <memory>
#include <string>

#include "core/events/Handler.h"
#include "platform/engine/Math.h"

namespace CoverMode {

class ITutorialMessageHost {
 public:
  virtual ~ITutorialMessageHost() = default;
  // Shows the message screen; onClose runs once after it has closed (by a
  // tap or by Hide). False when no message screen could be shown.
  virtual bool Show(Game::Handler<> onClose) = 0;
  virtual void Init(const Platform::Vector3& position, const std::string& text, bool closeOnClick) = 0;
  virtual void SetPosition(const Platform::Vector3& position) = 0;
  virtual void Hide() = 0;
};

class TutorialMessageLink final {
 public:
  TutorialMessageLink() = delete;
  static void Install(std::unique_ptr<ITutorialMessageHost> host);
  // Null until installed.
  [[nodiscard]] static ITutorialMessageHost* Host() noexcept;
};

}  // namespace CoverMode
