#include "host/host_tour.h"

#include "host/host_tour_digest.h"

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
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include <dlfcn.h>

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
        for (const QString& f : unreadableTexts(w)) texts_ << QString("%1: %2").arg(file, f);
    }
    const QStringList& texts() const { return texts_; }
    // A window the tour was to open and could not.
    void missing(const QString& what) { missed_ << what; }
    const QStringList& missed() const { return missed_; }
    const QStringList& documents() const { return documents_; }
    const QStringList& files() const { return files_; }
    const QStringList& faults() const { return faults_; }

private:
    QString dir_;
    int count_ = 0;
    QStringList files_;
    QStringList faults_;
    QStringList documents_;
    QStringList texts_;
    QStringList missed_;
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

QStringList unreadableTexts(QWidget* window) {
    // A column's field name where its title belongs (CODIGO_CLIENTE), and a date without its year.
    static const QRegularExpression nomeCru(QStringLiteral("^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$"));
    static const QRegularExpression comAno(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}( \\d{2}:\\d{2}(:\\d{2})?)?$"));
    static const QRegularExpression semAno(QStringLiteral("^\\d{1,2}/\\d{1,2}( \\d{1,2}:\\d{2}(:\\d{2})?)?$"));
    QStringList faults;
    for (QTableView* grade : window->findChildren<QTableView*>()) {
        QAbstractItemModel* m = grade->model();
        if (!m || !grade->isVisibleTo(window)) continue;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (grade->isColumnHidden(c)) continue;
            const QString cabecalho = m->headerData(c, Qt::Horizontal).toString().trimmed();
            if (nomeCru.match(cabecalho).hasMatch())
                faults << QString::fromUtf8("%1: %2, coluna \"%3\" sem título").arg(window->windowTitle(), grade->objectName(), cabecalho);
            for (int r = 0; r < std::min(m->rowCount(), 20); ++r) {
                const QString texto = m->data(m->index(r, c)).toString().trimmed();
                if (semAno.match(texto).hasMatch()) {
                    faults << QString::fromUtf8("%1: %2, coluna \"%3\": data \"%4\" sem o ano")
                                  .arg(window->windowTitle(), grade->objectName(), cabecalho, texto);
                    break;
                }
                // A date cut by its column shows no year either.
                if (comAno.match(texto).hasMatch() &&
                    grade->columnWidth(c) < grade->fontMetrics().horizontalAdvance(texto) + 6) {
                    faults << QString::fromUtf8("%1: %2, coluna \"%3\": data \"%4\" cortada (%5 px)")
                                  .arg(window->windowTitle(), grade->objectName(), cabecalho, texto)
                                  .arg(grade->columnWidth(c));
                    break;
                }
            }
        }
    }
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisibleTo(window) && nomeCru.match(l->text().trimmed()).hasMatch())
            faults << QString::fromUtf8("%1: rótulo %2 mostra o nome cru \"%3\"").arg(window->windowTitle(), l->objectName(), l->text());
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

namespace {

// The windows that a button of a screen opens, by the screen's name: the tour clicks each button
// that is shown and enabled, photographs the window it opens (every page of it) and leaves it
// with Cancel, as a user looking at it would. Only buttons that open a window are named here:
// none saves, sends or deletes.
struct Aberturas {
    const char* janela;
    std::vector<const char*> botoes;
};
const std::vector<Aberturas>& aberturas() {
    static const std::vector<Aberturas> a = {
        // Stand-alone notes: the record, then its item, title and tax line; the manager of the note.
        {"F_Nota_Avulsa", {"B_Altera", "B_Filtro", "b_eDoc"}},
        {"F_Nota_Avulsa_Detalhe", {"b_modifica_item", "B_Modifica_Titulo", "B_Modifica_Trib"}},
        // Invoiced notes of a loading list: the note's record (with its weighed items), its
        // boleto dialog and the freight bills.
        {"F_Nota_Faturada", {"b_modifica", "b_imprime_boleto", "b_Exportacao_Frete"}},
        {"F_Faturamento_Nota_Saida", {"B_Modifica"}},
        {"F_Nota_Faturada_CTRC", {"SpeedButton2"}},
        {"F_Fretes_CTRC", {"B_Altera"}},
        {"F_ManifestoCarga", {"B_Altera", "B_Filtro"}},
    };
    return a;
}

const std::vector<const char*>* botoesQueAbrem(const QWidget* w) {
    for (const Aberturas& a : aberturas())
        if (w->objectName() == QLatin1String(a.janela)) return &a.botoes;
    return nullptr;
}

} // namespace

int runTour(HostWindow& window, std::vector<HostLibrary>& libs, const std::string& screensDir) {
    Shooter shooter(QString::fromStdString(screensDir));
    // The tour only opens and closes: the plant's tables must hold afterwards what they held before.
    PGconn* conexao = window.session().handle();
    QStringList gravadas;
    TableDigests antes;
    try {
        antes = digestTables(conexao);
    } catch (const std::exception& e) {
        gravadas << QString::fromUtf8(e.what());
    }
    window.show();
    settle();
    const bool synced = window.handShakeAll();
    settle();
    shooter.shoot(&window, "host");

    QString current;
    SaveQuestions saveQuestions;

    // A window photographed with each page of its page controls (the pages a user would click
    // through), then the windows its buttons open. The name is a copy: the clicks below change
    // the current name the caller may have passed.
    std::function<void(const QPointer<QWidget>&, QString)> explore = [&](const QPointer<QWidget>& w, QString name) {
        if (!w) return;
        shooter.shoot(w, name);
        for (QTabWidget* paginas : w->findChildren<QTabWidget*>()) {
            if (!w) return;
            if (!paginas->isVisibleTo(w)) continue;
            const int antes = paginas->currentIndex();
            for (int i = 0; i < paginas->count(); ++i) {
                if (i == antes || !paginas->isTabVisible(i) || !paginas->isTabEnabled(i)) continue;
                paginas->setCurrentIndex(i);
                settle();
                if (!w) return;
                shooter.shoot(w, name + "_" + safeName(paginas->widget(i)->objectName()));
            }
            if (paginas->count() > 0) paginas->setCurrentIndex(antes);
            settle();
        }
        // A wizard's pages, each as its buttons would bring it (the page shown first comes back).
        if (w->objectName() == QLatin1String("F_DevolucaoMercadoriaAssistente"))
            for (QStackedWidget* paginas : w->findChildren<QStackedWidget*>()) {
                if (qobject_cast<QTabWidget*>(paginas->parentWidget())) continue;
                const int antes = paginas->currentIndex();
                for (int i = 0; i < paginas->count() && w; ++i) {
                    if (i == antes) continue;
                    paginas->setCurrentIndex(i);
                    settle();
                    if (w) shooter.shoot(w, name + QString("_pagina%1").arg(i));
                }
                if (w) paginas->setCurrentIndex(antes);
            }
        const auto* botoes = botoesQueAbrem(w);
        if (!botoes) return;
        // A list whose first row cannot be opened (a cancelled note): the first row that can, as
        // the user would click it.
        if (auto* primeiro = w->findChild<QAbstractButton*>(QString::fromLatin1(botoes->front()));
            primeiro && primeiro->isVisibleTo(w) && !primeiro->isEnabled())
            if (auto* grade = w->findChild<QTableView*>(); grade && grade->model())
                for (int r = 0; r < grade->model()->rowCount() && w && !primeiro->isEnabled(); ++r) {
                    grade->setCurrentIndex(grade->model()->index(r, 0));
                    settle();
                }
        for (const char* nome : *botoes) {
            if (!w) return;
            auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(nome));
            if (!b) continue;
            // A button on a page not shown: its page first, as the user would click its tab.
            for (QWidget* p = b; p && p != w && !b->isVisibleTo(w); p = p->parentWidget())
                if (auto* pilha = qobject_cast<QStackedWidget*>(p->parentWidget()))
                    if (auto* paginas = qobject_cast<QTabWidget*>(pilha->parentWidget())) {
                        paginas->setCurrentWidget(p);
                        settle();
                    }
            if (!w || !b->isVisibleTo(w) || !b->isEnabled()) continue;
            current = name + "_" + QString::fromLatin1(nome);
            saveQuestions.screen = current;
            b->click();
            settle();
        }
        current = name;
    };

    // A screen that answers with a message box (a refusal, a warning) or a window of its own
    // blocks inside the export: the watcher photographs it and closes it so the tour goes on. A
    // window with pages or with buttons that open further windows is first explored, from a
    // moment of its own (the watcher is not entered again while it waits), then closed.
    QSet<QWidget*> exploring, explored;
    QTimer watcher;
    watcher.setInterval(100);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box && !explored.contains(modal)) {
            if (exploring.contains(modal)) return;  // its buttons are being clicked
            exploring.insert(modal);
            const QPointer<QWidget> alvo(modal);
            const QString name = current + "_" + safeName(modal->objectName().isEmpty() ? QStringLiteral("janela") : modal->objectName());
            const QString volta = current;
            QTimer::singleShot(0, modal, [&, alvo, name, volta, modal] {
                explore(alvo, name);
                current = volta;
                saveQuestions.screen = volta;
                exploring.remove(modal);
                if (alvo) explored.insert(modal);
            });
            return;
        }
        if (box) shooter.shoot(modal, current + "_mensagem");
        // A question to save what a screen holds is answered "Não": the tour changes nothing, and a
        // Cancel would keep the screen open and ask again for ever.
        if (box) {
            if (SaveQuestions::isSaveQuestion(box->text())) saveQuestions.note(box->text());
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QMessageBox::NoRole) {
                    b->click();
                    return;
                }
        }
        exploring.remove(modal);
        explored.remove(modal);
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
            // The list as its search leaves it, on what the criterion holds by default.
            if (w && std::strcmp(name, "B_Pesquisa") == 0) shooter.shoot(w, current);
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
                if (botoesQueAbrem(w)) {
                    explore(w, current);
                } else {
                    shooter.shoot(w, current);
                    openDetails(w, current);
                }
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
    // The outgoing road's screens the host opens on the demo's rows: the invoiced notes of a
    // loading list, the document manager on a loading list, on a note, on a CT-e and on a trip,
    // and the trip-monitoring console of a loading list. Each opens modally: the watcher explores
    // it and closes it.
    for (auto& lib : libs) {
        if (lib.name != "Brevok" || !lib.synchronised || !lib.handle) continue;
        using Rotina2 = void (*)(double, double);
        const struct {
            const char* nome;
            const char* exportacao;
            double a, b;
        } estrada[] = {
            {"estrada_Notas_Faturadas_Romaneio_10147", "ex_notas_faturadas_romaneio", 1, 10147},
            {"estrada_Notas_Faturadas_Romaneio_25001", "ex_notas_faturadas_romaneio", 1, 25001},
            {"estrada_eDoc_Romaneio_25001", "ex_gerenciador_edoc", 0, 25001},
            {"estrada_eDoc_Nota_12051", "ex_gerenciador_edoc", 12051, 0},
            {"estrada_eDoc_CTe_60001", "ex_gerenciador_cte", 60001, 0},
            {"estrada_eDoc_Viagem_60001", "ex_gerenciador_cte", 0, 60001},
            {"estrada_Monitoramento_Viagens_10147", "ex_integracao_monitoramento_viagens", 1, 10147},
            {"estrada_Devolucao_Mercadoria_17635", "ex_devolucao_mercadoria", 1, 17635},
        };
        for (const auto& e : estrada) {
            auto fn = reinterpret_cast<Rotina2>(dlsym(lib.handle, e.exportacao));
            current = QString::fromUtf8(e.nome);
            saveQuestions.screen = current;
            if (!fn) {
                shooter.missing(QString::fromUtf8("%1: a rotina %2 não existe em %3")
                                    .arg(current, QString::fromLatin1(e.exportacao), QString::fromStdString(lib.name)));
                continue;
            }
            window.log(QString::fromUtf8("%1.%2(%3, %4)").arg(QString::fromStdString(lib.name), QString::fromLatin1(e.exportacao))
                           .arg(e.a, 0, 'f', 0)
                           .arg(e.b, 0, 'f', 0));
            fn(e.a, e.b);
            settle();
        }
    }
    watcher.stop();
    window.exitLibraries();
    settle();
    if (gravadas.isEmpty()) {
        if (PQtransactionStatus(conexao) != PQTRANS_IDLE)
            gravadas << QString::fromUtf8("a sessão terminou o tour com uma transação aberta");
        try {
            const TableDigests depois = digestTables(conexao);
            for (const std::string& t : changedTables(antes, depois))
                gravadas << QString::fromUtf8("%1: linhas mudaram sem nada digitado").arg(QString::fromStdString(t));
        } catch (const std::exception& e) {
            gravadas << QString::fromUtf8(e.what());
        }
        for (const std::string& t : antes.unreadable)
            window.log(QString::fromUtf8("tabela não comparada (o login não a lê): %1").arg(QString::fromStdString(t)));
    }
    for (const auto& f : shooter.files()) window.log(QString::fromUtf8("tela: ") + f);
    const std::pair<const char*, const QStringList*> relatos[] = {
        {"leiaute", &shooter.faults()},   {"documento", &shooter.documents()}, {"texto", &shooter.texts()},
        {"faltou", &shooter.missed()},    {"gravar", &saveQuestions.faults}, {"tabela", &gravadas}};
    bool limpo = true;
    for (const auto& [tipo, linhas] : relatos)
        for (const auto& f : *linhas) {
            limpo = false;
            window.log(QString::fromUtf8("%1: %2").arg(QString::fromLatin1(tipo), f));
            std::fprintf(stderr, "orbek-host: %s: %s\n", tipo, f.toUtf8().constData());
        }
    shooter.shoot(&window, "host_fim");
    return synced && limpo ? 0 : 1;
}

} // namespace orbek::host
