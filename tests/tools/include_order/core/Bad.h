#pragma once
// A core header reaching up into the flow.
#include "flow/Level.h"
#include "core/Fine.h"
