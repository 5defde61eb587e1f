#pragma once
// The flow may include anything below it.
#include "core/Fine.h"
#include "services/ads/Ads.h"
#include "skins/Skin.h"
