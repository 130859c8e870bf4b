#include "host/host_tour.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QTableView>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace orbek::host {

namespace {

class Shooter {
public:
    explicit Shooter(const QString& dir) : dir_(dir) { QDir().mkpath(dir); }

    void shoot(QWidget* w, const QString& name) {
        const QString file = QString("%1/%2_%3.png").arg(dir_).arg(++count_, 2, 10, QChar('0')).arg(name);
        w->grab().save(file);
        files_ << file;
        for (const QString& f : layoutFaults(w)) faults_ << QString("%1: %2").arg(file, f);
        for (const QString& f : unformattedDocuments(w)) documents_ << QString("%1: %2").arg(file, f);
    }
    const QStringList& documents() const { return documents_; }
    const QStringList& files() const { return files_; }
    const QStringList& faults() const { return faults_; }

private:
    QString dir_;
    int count_ = 0;
    QStringList files_;
    QStringList faults_;
    QStringList documents_;
};

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

QString safeName(QString s) {
    for (auto& c : s)
        if (!c.isLetterOrNumber() && c != '_') c = '_';
    return s;
}

// Controls that show a text of their own (containers and views are not compared).
bool showsText(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().trimmed().isEmpty() || !l->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

QString nameOf(const QWidget* w) {
    QString n = w->objectName();
    if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
    if (auto* l = qobject_cast<const QLabel*>(w)) n += " \"" + l->text() + "\"";
    else if (auto* b = qobject_cast<const QAbstractButton*>(w)) n += " \"" + b->text() + "\"";
    return n;
}

// Inside a scrolled area a control may lie outside the part shown: that is scrolling, not a fault.
bool scrolled(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

// The tour types nothing, so a screen asking whether to save what it holds ("Dados alterados...")
// has marked its row changed while only showing it: each such question is noted as a fault. The
// libraries show their own boxes: on a display the watcher sees the box (and answers "Não"); off
// screen a library answers it by itself and says so in a warning, which is read here.
class SaveQuestions {
public:
    SaveQuestions() {
        self() = this;
        previous_ = qInstallMessageHandler(&SaveQuestions::handler);
    }
    ~SaveQuestions() {
        qInstallMessageHandler(previous_);
        self() = nullptr;
    }
    SaveQuestions(const SaveQuestions&) = delete;
    SaveQuestions& operator=(const SaveQuestions&) = delete;

    static bool isSaveQuestion(const QString& text) { return text.startsWith(QString::fromUtf8("Dados alterados")); }
    void note(const QString& text) { faults << QString::fromUtf8("%1: \"%2\" sem nada digitado").arg(screen, text); }

    QString screen;
    QStringList faults;

private:
    static SaveQuestions*& self() {
        static SaveQuestions* s = nullptr;
        return s;
    }
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        static const QString offscreenBox = QString::fromLatin1("orbek: unscripted box in an offscreen run, answered by default: ");
        if (SaveQuestions* s = self(); s && message.startsWith(offscreenBox) && isSaveQuestion(message.mid(offscreenBox.size())))
            s->note(message.mid(offscreenBox.size()));
        if (self() && self()->previous_) self()->previous_(type, context, message);
    }
    QtMessageHandler previous_ = nullptr;
};

} // namespace

QStringList unformattedDocuments(QWidget* window) {
    static const QRegularExpression titulo(QStringLiteral("CNPJ|CPF|CGC"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression soDigitos(QStringLiteral("^(\\d{11}|\\d{14})$"));
    QStringList faults;
    for (QTableView* grade : window->findChildren<QTableView*>()) {
        QAbstractItemModel* m = grade->model();
        if (!m) continue;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString cabecalho = m->headerData(c, Qt::Horizontal).toString();
            if (!titulo.match(cabecalho).hasMatch()) continue;
            for (int r = 0; r < std::min(m->rowCount(), 20); ++r) {
                const QString texto = m->data(m->index(r, c)).toString().trimmed();
                if (!soDigitos.match(texto).hasMatch()) continue;
                faults << QString::fromUtf8("%1: %2, coluna \"%3\": \"%4\" sem formato")
                              .arg(window->windowTitle(), grade->objectName(), cabecalho, texto);
                break;
            }
        }
    }
    return faults;
}

QStringList layoutFaults(QWidget* window, QSize tela) {
    QStringList faults;
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    if (size.width() > tela.width() || size.height() > tela.height())
        faults << QString("%1: janela de %2x%3 maior que a tela %4x%5")
                      .arg(window->windowTitle())
                      .arg(size.width())
                      .arg(size.height())
                      .arg(tela.width())
                      .arg(tela.height());
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    QList<QWidget*> controls;
    for (QWidget* w : all) {
        // The parts of a control (a date edit's calendar button, a combo's editor) are its own.
        const QWidget* p = w->parentWidget();
        if (qobject_cast<const QLineEdit*>(p) || qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            continue;
        if (w->isVisibleTo(window) && w->window() == window && showsText(w) && !scrolled(w, window)) controls << w;
    }
    for (QWidget* w : controls) {
        QWidget* parent = w->parentWidget();
        const QRect inside = parent->rect();
        if (!inside.contains(w->geometry()) && inside.intersected(w->geometry()) != w->geometry())
            faults << QString("%1: %2 sai de %3").arg(window->windowTitle(), nameOf(w), nameOf(parent));
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull() &&
                                                l->width() + 2 < l->minimumSizeHint().width())
            faults << QString("%1: %2 cortado (%3 de %4 px)")
                          .arg(window->windowTitle(), nameOf(w))
                          .arg(l->width())
                          .arg(l->minimumSizeHint().width());
    }
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            if (a->parentWidget() != b->parentWidget()) continue;
            const QRect r = a->geometry().intersected(b->geometry());
            if (r.width() > 2 && r.height() > 2)
                faults << QString("%1: %2 sobre %3").arg(window->windowTitle(), nameOf(a), nameOf(b));
        }
    return faults;
}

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
    SaveQuestions saveQuestions;
    QTimer watcher;
    watcher.setInterval(100);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        shooter.shoot(modal, current + "_mensagem");
        // A question to save what a screen holds is answered "Não": the tour changes nothing, and a
        // Cancel would keep the screen open and ask again for ever.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (SaveQuestions::isSaveQuestion(box->text())) saveQuestions.note(box->text());
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QMessageBox::NoRole) {
                    b->click();
                    return;
                }
        }
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        else modal->close();
    });
    watcher.start();

    // What a list does without changing anything: the current row's record ("Altera", left with
    // Cancel by the watcher), the filter, the search on what its criterion holds, and the print to
    // its preview; the watcher photographs each dialog and closes it.
    const auto openDetails = [&](const QPointer<QWidget>& w, const QString screen) {
        for (const char* name : {"B_Altera", "B_Filtro", "B_Pesquisa", "B_Print", "B_Imprime"}) {
            if (!w) return;
            auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(name));
            if (!b || !b->isVisibleTo(w) || !b->isEnabled()) continue;
            current = screen + "_" + QString::fromLatin1(name);
            saveQuestions.screen = current;
            b->click();
            settle();
        }
        current = screen;
    };

    for (auto& lib : libs) {
        if (!lib.synchronised) continue;
        for (const auto& screen : lib.screens) {
            current = safeName(QString::fromStdString(lib.name + "_" + screen.name));
            saveQuestions.screen = current;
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
                openDetails(w, current);
                if (!w) continue;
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
        saveQuestions.screen = current;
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
    for (const auto& f : shooter.faults()) {
        window.log(QString::fromUtf8("leiaute: ") + f);
        std::fprintf(stderr, "orbek-host: leiaute: %s\n", f.toUtf8().constData());
    }
    for (const auto& f : shooter.documents()) {
        window.log(QString::fromUtf8("documento: ") + f);
        std::fprintf(stderr, "orbek-host: documento: %s\n", f.toUtf8().constData());
    }
    for (const auto& f : saveQuestions.faults) {
        window.log(QString::fromUtf8("gravar: ") + f);
        std::fprintf(stderr, "orbek-host: gravar: %s\n", f.toUtf8().constData());
    }
    shooter.shoot(&window, "host_fim");
    return synced && saveQuestions.faults.isEmpty() ? 0 : 1;
}

} // namespace orbek::host
