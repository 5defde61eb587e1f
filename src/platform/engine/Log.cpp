/*
 * Translates between the engine's log levels, spdlog's levels and level names. The current level
 * lives in spdlog alone, so a change made there directly also shows in GetLevel.
 */
#include "platform/engine/Log.h"

namespace Platform::Log {

void SetLevel(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: spdlog::set_level(spdlog::level::debug); break;
    case LogLevel::Info: spdlog::set_level(spdlog::level::info); break;
    case LogLevel::Warning: spdlog::set_level(spdlog::level::warn); break;
    case LogLevel::Error: spdlog::set_level(spdlog::level::err); break;
    case LogLevel::Off: spdlog::set_level(spdlog::level::off); break;
  }
}

LogLevel GetLevel() {
  switch (spdlog::get_level()) {
    // spdlog has levels the engine lacks: trace folds into Debug and critical into Error, so
    // setting the level GetLevel gave may change spdlog's own.
    case spdlog::level::trace:
    case spdlog::level::debug: return LogLevel::Debug;
    case spdlog::level::info: return LogLevel::Info;
    case spdlog::level::warn: return LogLevel::Warning;
    case spdlog::level::err:
    case spdlog::level::critical: return LogLevel::Error;
    default: return LogLevel::Off;
  }
}

LogLevel ParseLevel(std::string_view name) {
  // Matching is exact and case-sensitive, so "Error" falls through to Info.
  if (name == "debug") return LogLevel::Debug;
  if (name == "warning" || name == "warn") return LogLevel::Warning;
  if (name == "error") return LogLevel::Error;
  if (name == "off") return LogLevel::Off;
  return LogLevel::Info;
}

}  // namespace Platform::Log
