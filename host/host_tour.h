#pragma once
// The scripted tour of a host without a display: hand-shake, every screen export opened
// modeless, a screenshot of each window, LibExit.
#include "host/host_window.h"

#include <QSize>
#include <QStringList>

#include <string>

namespace orbek::host {

// What keeps a window from being read at the plant's screen size: the window larger than Tela, a
// visible control reaching outside it, or two visible controls of the same parent that overlap
// (texts written over each other). One line per fault, empty when the window fits.
QStringList layoutFaults(QWidget* window, QSize tela = QSize(1600, 1000));

// The grid columns of a window titled as a CPF/CNPJ ("CNPJ", "CPF", "CGC") that show one as bare
// digits (11 or 14) instead of formatted; one line per column.
QStringList unformattedDocuments(QWidget* window);

// Runs the tour; returns the process exit code: 0 when every library was synchronised and no
// screen asked to save what the tour only opened (each such question is printed as
// "orbek-host: gravar: ...").
int runTour(HostWindow& window, std::vector<HostLibrary>& libs, const std::string& screensDir);

} // namespace orbek::host
