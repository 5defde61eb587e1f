#pragma once
// Every preferences key the game itself writes: the plain keys of Var, the
// keys Var and PlayerPreferences write by hand, and the prefixes of keys named
// at run time. Keys of others (the store's ledger, purchase records, anything
// unknown) are not game keys, so resetting progress leaves them alone.
#include <span>
#include <string_view>

namespace Platform {
class PreferencesStore;
}

namespace Game::GameKeys {

// The hand-written keys and the prefixes (the plain keys come from Var::PlainKeys).
[[nodiscard]] std::span<const std::string_view> HandWritten();
[[nodiscard]] std::span<const std::string_view> Prefixes();

[[nodiscard]] bool IsGameKey(std::string_view key);

// Deletes the game keys of the store; answers how many went.
int DeleteGameKeys(Platform::PreferencesStore& store);

}  // namespace Game::GameKeys
