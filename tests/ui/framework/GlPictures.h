#pragma once
// An OpenGL backend on one hidden off-screen window for the whole program,
// kept apart from the screens' headers (the renderer's font header and the
// UI's own name the same default font).
#include <memory>
#include <string>

#include "platform/render/Render.h"

namespace UiTests {

// Null (with the reason) when no OpenGL context can be made.
std::unique_ptr<Platform::IRenderBackend> MakeGlBackend(std::string* why);

}  // namespace UiTests
