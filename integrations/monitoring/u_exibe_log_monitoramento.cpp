/*
 * Turns the console line colours into Qt colours and appends coloured lines to a log widget; both
 * line routines end in the same call, so a change there reaches both.
 */
#include "integrations/monitoring/u_exibe_log_monitoramento.h"

#include "platform/ui/controls.h"
#include "platform/ui/text.h"

#include <QApplication>
#include <QPalette>

namespace orbek::monitoramento {

QColor CorDaLinha(CorLinha cor) {
    switch (cor) {
    case CorLinha::Verde: return QColor(0, 128, 0);
    case CorLinha::Vermelho: return QColor(Qt::red);
    case CorLinha::Destaque: return QApplication::palette().color(QPalette::Highlight);
    // Black shares the final return, which also covers a value outside the enumeration.
    case CorLinha::Preto: break;
    }
    return QColor(Qt::black);
}

void ExibeLogMonitoramento(QTextEdit* Log, const std::string& Texto, const QColor& Cor) {
    ui::AcrescentaLinhaLog(Log, ui::u(Texto), Cor);
}

void ExibeLogSafeTrace(QTextEdit* Log, const std::string& Texto, const QColor& Cor) {
    ExibeLogMonitoramento(Log, Texto, Cor);
}

}  // namespace orbek::monitoramento
