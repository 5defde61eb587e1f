#pragma once
// The map widget built into a screen (the win screen and both map screens).
#include "platform/engine/GameObject.h"
#include "ui/map/MapGpsScreen.h"

namespace UI::Templates {

// Map template resource paths, in the order the widget uses them.
inline constexpr const char* kMapTemplates[] = {"UI/Map/WorldMap1", "UI/Map/WorldMap2"};
inline constexpr const char* kMapPointTemplate = "UI/Map/Point";
inline constexpr const char* kMapRoadTemplate = "UI/Map/Road";
inline constexpr const char* kMapWinEffectTemplate = "UI/Map/WinEffect";

// An inactive map widget under `parent`, `size` canvas units.
MapGpsScreen* BuildMapWidget(Platform::GameObject& parent, Platform::Vector2 size, Platform::Vector2 pos = {0, 0});

}  // namespace UI::Templates
