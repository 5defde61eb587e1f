#pragma once
// State behaviours that give the screens' animator states their look, since
// our animator moves no properties itself:
//   {"type": "UiScale", "from": 0.6, "to": 1.0}   scales the object over the state
//   {"type": "UiFade",  "from": 0.0, "to": 1.0}   fades its canvas group over the state
//   {"type": "UiShow",  "child": "Glow", "show": true}  shows or hides a child on entry
// A state without "loop" runs its change once, from entry to its end.
namespace UI::StateLook {

void Register();

}  // namespace UI::StateLook
