#pragma once
// The coloured progress lines of the trip-monitoring and traceability steps: one routine (a line
// in the colour, bold unless black, the log focused and the screen refreshed at once) under the
// names the callers use.
#include "integrations/monitoring/u_troca_provedor.h"

#include <QColor>
#include <QTextEdit>

#include <string>

namespace orbek::monitoramento {

// The colour of a console line: black, green, red, or the system's highlight colour.
QColor CorDaLinha(CorLinha cor);

void ExibeLogMonitoramento(QTextEdit* Log, const std::string& Texto, const QColor& Cor);
void ExibeLogSafeTrace(QTextEdit* Log, const std::string& Texto, const QColor& Cor);

}  // namespace orbek::monitoramento
