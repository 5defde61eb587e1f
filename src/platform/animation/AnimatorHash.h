#pragma once
// Ids of animator parameters and states: a 32-bit hash of the name, computed
// once by callers that set the same parameter often.
#include <cstdint>
#include <string_view>

namespace Platform {

// CRC-32 of the UTF-8 bytes of `name`, as a signed id; the same name always
// gives the same id, on every run and platform.
[[nodiscard]] int32_t StringToHash(std::string_view name) noexcept;

}  // namespace Platform
