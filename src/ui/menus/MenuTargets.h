#pragma once
// The screens the home screen's buttons open. Those not built yet have no
// template: ScreenManager logs the id and nothing opens. The bank is told a
// button opened it.
namespace UI::MenuTargets {

void OpenBank();
void OpenGarage();
void OpenLook();
void OpenGuns();
void OpenMap();

}  // namespace UI::MenuTargets
