#pragma once
// Ads belong to the analytics library, below the flow.
#include "core/Fine.h"
