#pragma once
// The print tests' helpers: a real one-page PDF to serve as the manager's, and the texts of the
// report preview a run opens.
#include "forms/u_preview.h"
#include "platform/report/output.h"
#include "platform/report/report.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <string>

namespace orbek::test {

// A PDF of one page with the text.
inline std::string pdfTeste(const QString& texto) {
    report::Report r;
    r.titleBand.addText(QStringLiteral("t"), 10, 10, 100, texto);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("p.pdf"));
    report::writePdf(*r.generate(), caminho);
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

// Runs what opens a report preview and gives its first page's texts (the preview is closed).
inline QString textoDaPrevia(const std::function<void()>& Abre) {
    QString texto;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        TF_Preview* v = F_Preview;
        if (!v || !v->isVisible()) return;
        if (v->ppViewer1->document()) texto = v->ppViewer1->document()->pageTexts(0).join(QLatin1Char('\n'));
        timer.stop();
        v->Close();
    });
    timer.start(20);
    Abre();
    return texto;
}

} // namespace orbek::test
