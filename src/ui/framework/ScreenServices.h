#pragma once
// The screens' calls to ads, analytics and the store, in one place.
#include <functional>
#include <string>
#include <vector>

#include "core/types/GameOverReason.h"

namespace UI::ScreenServices {

void HideBanner();
void ShowBanner();
// Whether the SDK's rate popup has ever been shown (persisted by the SDK).
[[nodiscard]] bool RatePopupWasShown();
void NotifyCustomRatePopupShown();

void LogScreen(const std::string& screenName);
void LogClick(const std::string& screen, const std::string& element);
void SlotOnScreen(const std::vector<std::string>& placements);
void LogRestart(Game::GameOverReason reason);

// Requested without waiting for it to close.
void ShowInterstitial(const std::string& placement);
[[nodiscard]] bool CanShowRewarded(const std::string& placement);
void ShowRewarded(const std::string& placement, std::function<void(bool)> done);

void ShowCrossPromotion();
void HideCrossPromotion();

[[nodiscard]] std::string GetIdfa();
[[nodiscard]] std::string GetAppVersionWithABTest();
[[nodiscard]] bool ConsentApplies();
void RevokeConsent();

// Localised text with up to two arguments written in place of {0} and {1}.
[[nodiscard]] std::string Localised(const std::string& id, const std::string& arg0 = {},
                                    const std::string& arg1 = {});

}  // namespace UI::ScreenServices
