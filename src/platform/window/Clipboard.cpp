/*
 * Writes go to memory and, while SDL video is running, to the system clipboard too; reads prefer
 * the system's text and fall back to memory when it has none.
 */
#include "platform/window/Clipboard.h"

#include <SDL.h>

namespace Platform::Clipboard {

namespace {
std::string& Memory() {
  static std::string text;
  return text;
}
bool HasSystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

void SetText(const std::string& text) {
  Memory() = text;
  if (HasSystemClipboard()) SDL_SetClipboardText(text.c_str());
}

std::string GetText() {
  if (!HasSystemClipboard() || !SDL_HasClipboardText()) return Memory();
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

}  // namespace Platform::Clipboard
