/*
 * Runs the panel on a private ImGui context at a fixed time step and puts the caller's context
 * back after each frame. Click replays the mouse over the rectangle the panel last recorded.
 */
#include "services/debug/panel/HeadlessPanel.h"

#include <imgui.h>

namespace Game::Debug {

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
}

HeadlessPanel::HeadlessPanel(float width, float height) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  _context = ImGui::CreateContext();
  ImGui::SetCurrentContext(_context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing written beside the game
  io.LogFilename = nullptr;
  io.DisplaySize = ImVec2(width, height);
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // Asking for the pixels builds the font atlas, which NewFrame needs; no backend is there to do
  // it.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(1)));
  if (previous) ImGui::SetCurrentContext(previous);
}

HeadlessPanel::~HeadlessPanel() { ImGui::DestroyContext(_context); }

void HeadlessPanel::Frame(float x, float y, bool down) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(_context);
  ImGuiIO& io = ImGui::GetIO();
  io.DeltaTime = kFrameSeconds;
  io.MousePos = ImVec2(x, y);  // 1.86 reads the mouse from these fields
  io.MouseDown[0] = down;
  ImGui::NewFrame();
  _panel.Draw();
  ImGui::Render();
  _vertices = ImGui::GetDrawData() ? ImGui::GetDrawData()->TotalVtxCount : 0;
  if (previous && previous != _context) ImGui::SetCurrentContext(previous);
}

bool HeadlessPanel::Click(const char* label) {
  auto rect = _panel.LastRectOf(label);
  if (!rect) return false;
  const float x = (rect->x0 + rect->x1) / 2;
  const float y = (rect->y0 + rect->y1) / 2;
  // Hover, press, release: ImGui fires a button on the release. True means the label was drawn
  // last frame, not that its handler ran.
  Frame(x, y, false);
  Frame(x, y, true);
  Frame(x, y, false);
  return true;
}

}  // namespace Game::Debug
