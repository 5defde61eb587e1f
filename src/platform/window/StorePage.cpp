/*
 * Builds the store link, logs it and appends it to one list shared by the whole process.
 * OpenedLinks returns a reference to that list, so ForgetOpenedLinks empties what its callers
 * hold.
 */
#include "platform/window/StorePage.h"

#include "platform/engine/Log.h"

namespace Platform::StorePage {

namespace {
std::vector<std::string>& Opened() {
  static std::vector<std::string> links;
  return links;
}
}  // namespace

std::string LinkFor(const std::string& applicationId) {
  return "https://play.google.com/store/apps/details?id=" + applicationId;
}

void OpenApplicationPage() {
  std::string link = LinkFor(kApplicationId);
  Log::Info("Store page opened: {}", link);
  Opened().push_back(std::move(link));
}

const std::vector<std::string>& OpenedLinks() { return Opened(); }

void ForgetOpenedLinks() { Opened().clear(); }

}  // namespace Platform::StorePage
