/*
 * Asks for the shared window first and builds a new backend only when it exists.
 */
#include "GlPictures.h"

#include "platform/render/gl/GlFixture.h"

namespace UiTests {

std::unique_ptr<Platform::IRenderBackend> MakeGlBackend(std::string* why) {
  if (!GlTest::SharedWindow(why)) return nullptr;
  return std::make_unique<Platform::Gl::GlRenderBackend>();
}

}  // namespace UiTests
