#pragma once
// Opening the store page of an application. There is no store app on the
// desktop: the page's link is written to the log and kept, so the rate
// screen's button can be seen to work.
#include <string>
#include <vector>

namespace Platform::StorePage {

// Our own application identifier in the store.
inline constexpr const char* kApplicationId = "com.vantage.game";

// The store's link for an application identifier.
[[nodiscard]] std::string LinkFor(const std::string& applicationId);
// Logs and records the link of this application's page.
void OpenApplicationPage();
// Every link opened in this run, oldest first.
[[nodiscard]] const std::vector<std::string>& OpenedLinks();
void ForgetOpenedLinks();

}  // namespace Platform::StorePage
