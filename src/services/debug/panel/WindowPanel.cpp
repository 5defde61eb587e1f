/*
 * Ties the panel to an SDL window and its OpenGL context. Create starts the two ImGui backends,
 * HandleEvent feeds them input and tells the caller what to withhold from the game, and Render
 * draws a frame. The capture answers come from the last NewFrame, so they describe the panel as
 * last laid out.
 */
#include "services/debug/panel/WindowPanel.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "services/debug/DebugMenu.h"

namespace Game::Debug {

std::unique_ptr<WindowPanel> WindowPanel::Create(SDL_Window* window, std::string& error) {
  SDL_GLContext gl = SDL_GL_GetCurrentContext();
  if (!window || !gl) {
    error = "no window or OpenGL context for the debug panel";
    return nullptr;
  }
  ImGuiContext* context = ImGui::CreateContext();
  ImGui::SetCurrentContext(context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  if (!ImGui_ImplSDL2_InitForOpenGL(window, gl)) {
    ImGui::DestroyContext(context);
    error = "ImGui's SDL backend did not start";
    return nullptr;
  }
  // A failure here undoes the SDL backend and the context, in reverse order of their start.
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
    error = "ImGui's OpenGL backend did not start";
    return nullptr;
  }
  DebugMenu::DrawnByWindowPanel = true;
  return std::unique_ptr<WindowPanel>(new WindowPanel(window, context));
}

WindowPanel::~WindowPanel() {
  DebugMenu::DrawnByWindowPanel = false;
  // The backends shut down through the current ImGui context, so it must be set first and
  // destroyed last. The OpenGL context must still be current too.
  ImGui::SetCurrentContext(_context);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(_context);
}

bool WindowPanel::HandleEvent(const SDL_Event& event) {
  ImGui::SetCurrentContext(_context);
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  if (event.type == SDL_MOUSEMOTION) {
    _hasMouse = true;
    _mouseX = static_cast<float>(event.motion.x);
    _mouseY = static_cast<float>(event.motion.y);
  } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
    _hasMouse = true;
    _mouseX = static_cast<float>(event.button.x);
    _mouseY = static_cast<float>(event.button.y);
  }
  switch (event.type) {
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F1) {
        // Key repeats are swallowed without calling Show again, so holding F1 asks for the menu
        // once.
        if (!event.key.repeat) (void)DebugMenu::Show();
        return true;
      }
      return io.WantCaptureKeyboard;
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return io.WantCaptureMouse;
    default:
      return false;
  }
}

void WindowPanel::Render() {
  ImGui::SetCurrentContext(_context);
  if (DebugMenu::Landscape != _landscape) {
    // The phone turned: width and height trade places.
    _landscape = DebugMenu::Landscape;
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    // For example, a 540 by 960 window becomes 960 by 540. Updating _landscape above makes this
    // happen once per turn.
    SDL_SetWindowSize(_window, h, w);
  }
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  // Belongs between the backend's NewFrame, which may leave the position invalid, and ImGui's,
  // which reads it.
  if (_hasMouse && !ImGui::IsMousePosValid(&io.MousePos)) io.MousePos = ImVec2(_mouseX, _mouseY);
  ImGui::NewFrame();
  _panel.Draw();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace Game::Debug
