#pragma once
// The scripted tour of a host without a display: hand-shake, every screen export opened
// modeless, the windows their buttons open and the outgoing road's screens on the demo's rows, a
// screenshot of each window and of each of its pages, LibExit.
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

// What a window shows that a user cannot read: a grid column or a label showing a field's name
// (CODIGO_CLIENTE) instead of its title, and a date without its year; one line per column or label.
QStringList unreadableTexts(QWidget* window);

// Runs the tour; returns the process exit code: 0 when every library was synchronised, every window
// fits and reads (the checks above), every window of the outgoing road was opened, no screen
// asked to save what the tour only opened and no table of the plant changed (its digest before
// and after the tour, host_tour_digest.h). Each fault is printed as "orbek-host: <kind>: ..."
// (leiaute, documento, texto, faltou, gravar, tabela).
int runTour(HostWindow& window, std::vector<HostLibrary>& libs, const std::string& screensDir);

} // namespace orbek::host
