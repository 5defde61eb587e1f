#pragma once
// Connects core's reports to analytics and the ads wrapper. Called once at
// start-up, before the first scene.
namespace Analytics {

void InstallCoreReportSinks();

}  // namespace Analytics
