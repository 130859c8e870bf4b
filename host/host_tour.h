#pragma once
// The scripted tour of a host without a display: hand-shake, every screen export opened
// modeless, a screenshot of each window, LibExit.
#include "host/host_window.h"

#include <string>

namespace orbek::host {

// Runs the tour; returns the process exit code (0 when every library was synchronised).
int runTour(HostWindow& window, std::vector<HostLibrary>& libs, const std::string& screensDir);

} // namespace orbek::host
