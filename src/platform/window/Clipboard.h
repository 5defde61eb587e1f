#pragma once
// The system clipboard for the game's copy button. Without a window (headless
// runs, tests) the text is kept in memory so copy and paste still pair up.
#include <string>

namespace Platform::Clipboard {

void SetText(const std::string& text);
[[nodiscard]] std::string GetText();

}  // namespace Platform::Clipboard
