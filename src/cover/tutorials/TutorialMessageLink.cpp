/*
 * Keeps one message host in a function-local static: Install takes ownership and destroys the
 * previous host, and Host lends a plain pointer.
 */
#include "cover/tutorials/TutorialMessageLink.h"

namespace CoverMode {

namespace {
std::unique_ptr<ITutorialMessageHost>& Slot() {
  static std::unique_ptr<ITutorialMessageHost> host;
  return host;
}
}  // namespace

void TutorialMessageLink::Install(std::unique_ptr<ITutorialMessageHost> host) { Slot() = std::move(host); }

ITutorialMessageHost* TutorialMessageLink::Host() noexcept { return Slot().get(); }

}  // namespace CoverMode
