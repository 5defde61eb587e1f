#pragma once
// The application version the build reports. A build may pass its own with
// -DVANTAGE_APP_VERSION="x.y.z".
#include <string_view>

namespace Platform {

#ifdef VANTAGE_APP_VERSION
inline constexpr std::string_view kAppVersion = VANTAGE_APP_VERSION;
#else
inline constexpr std::string_view kAppVersion = "0.1.0";
#endif

}  // namespace Platform
