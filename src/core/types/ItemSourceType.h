#pragma once
// How an item was obtained: the publisher SDK's own enumeration, passed
// through to ownership records and analytics unchanged.
#include "platform/sdk/TolvKit.h"

namespace Game {

using ItemSourceType = Platform::ItemSource;

}  // namespace Game
