/*
 * Returns the default assets folder, a path fixed at build time.
 */
#include "platform/engine/DefaultAssets.h"

namespace Platform {

std::filesystem::path DefaultAssetsRoot() { return VANTAGE_DEFAULT_ASSETS; }

}  // namespace Platform
