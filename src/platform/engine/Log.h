#pragma once
// Engine log on spdlog. The game's own levels: Log (info), Warning, Error, Exception.
#include <spdlog/spdlog.h>

#include <string_view>

namespace Platform {

enum class LogLevel { Debug, Info, Warning, Error, Off };

namespace Log {

void SetLevel(LogLevel level);
LogLevel GetLevel();
// Parses "debug", "info", "warning", "error", "off"; unknown names answer Info.
LogLevel ParseLevel(std::string_view name);

template <typename... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) { spdlog::debug(f, std::forward<Args>(args)...); }
template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) { spdlog::info(f, std::forward<Args>(args)...); }
template <typename... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) { spdlog::warn(f, std::forward<Args>(args)...); }
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) { spdlog::error(f, std::forward<Args>(args)...); }

}  // namespace Log
}  // namespace Platform
