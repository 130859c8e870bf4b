#include "host/host_tour.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace orbek::host {

namespace {

class Shooter {
public:
    explicit Shooter(const QString& dir) : dir_(dir) { QDir().mkpath(dir); }

    void shoot(QWidget* w, const QString& name) {
        const QString file = QString("%1/%2_%3.png").arg(dir_).arg(++count_, 2, 10, QChar('0')).arg(name);
        w->grab().save(file);
        files_ << file;
    }
    const QStringList& files() const { return files_; }

private:
    QString dir_;
    int count_ = 0;
    QStringList files_;
};

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

QString safeName(QString s) {
    for (auto& c : s)
        if (!c.isLetterOrNumber() && c != '_') c = '_';
    return s;
}

} // namespace

int runTour(HostWindow& window, std::vector<HostLibrary>& libs, const std::string& screensDir) {
    Shooter shooter(QString::fromStdString(screensDir));
    window.show();
    settle();
    const bool synced = window.handShakeAll();
    settle();
    shooter.shoot(&window, "host");

    // A screen that answers with a message box (a refusal, a warning) blocks inside the export:
    // the watcher photographs the box and closes it so the tour goes on.
    QString current;
    QTimer watcher;
    watcher.setInterval(100);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        shooter.shoot(modal, current + "_mensagem");
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        else modal->close();
    });
    watcher.start();

    for (auto& lib : libs) {
        if (!lib.synchronised) continue;
        for (const auto& screen : lib.screens) {
            current = safeName(QString::fromStdString(lib.name + "_" + screen.name));
            QSet<QWidget*> before;
            for (QWidget* w : QApplication::topLevelWidgets()) before.insert(w);
            window.callScreen(lib, screen, false);
            settle();
            // Closing a screen may free it with the windows it owns: the ones to photograph are
            // gathered first and followed by guarded pointers.
            QList<QPointer<QWidget>> opened;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!before.contains(w) && w->isVisible() && w != &window) opened << QPointer<QWidget>(w);
            for (const QPointer<QWidget>& w : opened) {
                if (!w || !w->isVisible()) continue;
                shooter.shoot(w, current);
                w->close();
                settle();
            }
        }
    }
    // The host's own banking screens, on which the banking routines work.
    const std::pair<const char*, QWidget* (HostWindow::*)()> hostScreens[] = {
        {"host_Enviar_Pagamento_Banco", &HostWindow::openPaymentScreen},
        {"host_Processar_Retorno", &HostWindow::openReturnScreen},
        {"host_Boletos_Formulario", &HostWindow::openBoletosScreen},
        {"host_Nota_Faturada", &HostWindow::openNotaFaturadaScreen}};
    for (const auto& [name, open] : hostScreens) {
        current = QString::fromUtf8(name);
        QPointer<QWidget> w = (window.*open)();
        settle();
        if (!w) continue;
        shooter.shoot(w, current);
        w->close();
        settle();
    }
    watcher.stop();
    window.exitLibraries();
    settle();
    for (const auto& f : shooter.files()) window.log(QString::fromUtf8("tela: ") + f);
    shooter.shoot(&window, "host_fim");
    return synced ? 0 : 1;
}

} // namespace orbek::host
