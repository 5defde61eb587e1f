#pragma once

#include <filesystem>

namespace Platform {

// The checkout's assets/ folder, where the game finds its packed content when
// nothing else is named. Kept out of the headers so that no object but one
// depends on where the checkout lives (a shared compiler cache then serves
// every work tree).
std::filesystem::path DefaultAssetsRoot();

}  // namespace Platform
