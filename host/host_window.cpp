/*
 * Gives the loaded libraries a main window with one menu per library, a text log and an ordered
 * way out. A library's screens open only after handShakeAll has marked it synchronised and before
 * exitLibraries has marked it exited; the openers check both flags at each click. Exports outside
 * a library's screen list are found by name with dlsym, while the banking screens are the host's
 * own forms, created through openBankingScreen. Closing the window first closes the open screens,
 * then calls LibExit on the libraries, and only then leaves the event loop.
 */
#include "host/host_window.h"

#include "host/host_banking.h"
#include "host/host_boletos.h"
#include "host/host_lote_pagamento.h"
#include "host/host_nota_faturada.h"
#include "host/host_remessa_cobranca.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>

#include <dlfcn.h>

#include <exception>

namespace orbek::host {

// The libraries must already be loaded, since buildMenus reads their handles and screen lists
// here, once. The hand-shake can come later, because the menu entries do not depend on it.
HostWindow::HostWindow(const HostSettings& settings, HostSession& session, std::vector<HostLibrary>& libs)
    : settings_(settings), session_(session), libs_(libs) {
    setObjectName("HostWindow");
    setWindowTitle(QString::fromUtf8("ORBEK - %1 @ %2").arg(QString::fromStdString(settings.user),
                                                              QString::fromStdString(settings.dbname)));
    resize(900, 560);
    // Created before the first call of log(), which writes straight into it. The window is its
    // parent, so Qt deletes it with the window.
    log_ = new QPlainTextEdit(this);
    log_->setReadOnly(true);
    setCentralWidget(log_);
    // The host's banking screens work through database_, which uses the session's connection from
    // here on.
    database_.attach(session_.handle());
    buildMenus();
    log(QString::fromUtf8("Usuário %1, banco %2, empresa %3, idioma %4")
            .arg(QString::fromStdString(settings.user), QString::fromStdString(settings.dbname))
            .arg(settings.company)
            .arg(settings.language));
}

void HostWindow::log(const QString& line) {
    log_->appendPlainText(line);
}

// Entries follow from what was loaded, not from the hand-shake: a library whose DBSync failed
// still shows its screens, and the opener refuses them when clicked.
void HostWindow::buildMenus() {
    for (auto& lib : libs_) {
        QMenu* menu = menuBar()->addMenu(QString::fromStdString(lib.name));
        // A library that did not load keeps its menu with one disabled entry, so that its absence
        // can be seen. The continue also skips the extra entries below, whose openers need the
        // library.
        if (!lib.handle) {
            menu->addAction(QString::fromUtf8("(não carregada)"))->setEnabled(false);
            continue;
        }
        if (lib.screens.empty()) menu->addAction(QString::fromUtf8("(nenhuma tela)"))->setEnabled(false);
        for (const auto& screen : lib.screens) {
            QMenu* sub = menu->addMenu(QString::fromStdString(menuTitle(screen)));
            sub->setObjectName(QString::fromStdString(screen.name));
            // The actions run long after this loop has ended. They hold a pointer to the library's
            // element, so that they see its current flags, and their own copy of the screen. The
            // list of libraries must therefore not grow, shrink or be reordered once the menus
            // exist.
            HostLibrary* l = &lib;
            const ScreenExport s = screen;
            sub->addAction(QString::fromUtf8("Modal"), this, [this, l, s] { callScreen(*l, s, true); });
            sub->addAction(QString::fromUtf8("Não modal"), this, [this, l, s] { callScreen(*l, s, false); });
        }
        // These entries depend on the exact library name; under another name a library gets its
        // listed screens only.
        if (lib.name == "Brevok") {
            // Stand-in for the settlement's drive of its return note (company, key, open or print).
            menu->addSeparator();
            HostLibrary* l = &lib;
            menu->addAction(QString::fromUtf8("Nota de Saída Manual do Acerto"), this, [this, l] { openNotaAvulsaAcerto(*l); });
            // Stand-in for the stand-alone notes' and the invoicing's entry into the e-document manager.
            menu->addAction(QString::fromUtf8("Gerenciador e-Doc"), this, [this, l] { openGerenciadorEDoc(*l); });
            // Stand-in for the outgoing-invoicing screen: picks a loading list and opens its notes.
            menu->addAction(QString::fromUtf8("Faturamento de Saída"), this, [this, l] { openFaturamentoSaida(*l); });
            menu->addAction(QString::fromUtf8("Conhecimentos de Frete (CTRC)"), this, [this, l] { openFretesCTRC(*l); });
            menu->addAction(QString::fromUtf8("Boletos da Nota de Saída Manual"), this, [this, l] { openBoletosNotaAvulsa(*l); });
        }
        // These actions carry no library pointer: bankingLibrary looks the library up again at
        // each click.
        if (lib.name == "Brevok_3") {
            // The host's own screens on which the banking routines work.
            menu->addSeparator();
            menu->addAction(QString::fromUtf8("Lote de Pagamento (substituto)"), this, [this] { openPaymentBatchScreen(); });
            menu->addAction(QString::fromUtf8("Enviar Pagamento Eletrônico para o Banco"), this, [this] { openPaymentScreen(); });
            menu->addAction(QString::fromUtf8("Processar Arquivo Retorno"), this, [this] { openReturnScreen(); });
            menu->addAction(QString::fromUtf8("Boletos em formulário"), this, [this] { openBoletosScreen(); });
            menu->addAction(QString::fromUtf8("Notas Faturadas (duplicatas)"), this, [this] { openNotaFaturadaScreen(); });
            menu->addAction(QString::fromUtf8("Remessa de Cobrança (Boletos)"), this, [this] { openCollectionRemittanceScreen(); });
        }
    }
    QMenu* session = menuBar()->addMenu(QString::fromUtf8("&Sessão"));
    // Goes through close(), so that closeEvent applies its order of leaving here as well.
    session->addAction(QString::fromUtf8("&Sair"), this, [this] { close(); });
}

// Synchronises the libraries one after the other and goes on after a failure, so that one bad
// library does not block the rest. The result is false only when a hand-shake threw; a library
// that is not loaded is logged and skipped without changing it. With one library missing, one
// failing and one good the result is false, yet the good one can be used.
bool HostWindow::handShakeAll() {
    bool ok = true;
    for (auto& lib : libs_) {
        if (!lib.handle || !lib.dbSync) {
            log(QString::fromUtf8("%1: não carregada: %2").arg(QString::fromStdString(lib.name),
                                                             QString::fromStdString(lib.error)));
            continue;
        }
        try {
            session_.handShake([&](PGconn* conn) { lib.dbSync(nullptr, conn, nullptr); });
            // Set only once handShake has returned. After an exception the flag keeps its earlier
            // value, and a library never synchronised is refused by the openers and passed over by
            // exitLibraries.
            lib.synchronised = true;
            log(QString::fromUtf8("%1: DBSync concluído").arg(QString::fromStdString(lib.name)));
        } catch (const std::exception& e) {
            ok = false;
            log(QString::fromUtf8("%1: DBSync falhou: %2").arg(QString::fromStdString(lib.name),
                                                             QString::fromUtf8(e.what())));
        }
    }
    return ok;
}

// Opens one listed screen, modal or not, with a null first argument. The log line is written
// before the call, so that it stands there even if the screen fails or, when modal, stays open for
// long.
void HostWindow::callScreen(HostLibrary& lib, const ScreenExport& screen, bool modal) {
    if (!lib.synchronised || lib.exited) {
        QMessageBox::warning(this, "ORBEK", QString::fromUtf8("A biblioteca %1 não está sincronizada.")
                                                .arg(QString::fromStdString(lib.name)));
        return;
    }
    log(QString::fromUtf8("%1.%2 (%3)").arg(QString::fromStdString(lib.name), QString::fromStdString(screen.name),
                                          modal ? QString::fromUtf8("modal") : QString::fromUtf8("não modal")));
    // Menu actions run inside Qt's event handling, which exceptions must not cross, so both kinds
    // are stopped here. The second handler takes what does not derive from std::exception and has
    // no message to show.
    try {
        screen.fn(nullptr, modal);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, "ORBEK", QString::fromUtf8(e.what()));
    } catch (...) {
        QMessageBox::critical(this, "ORBEK", QString::fromUtf8("Erro desconhecido em %1").arg(QString::fromStdString(screen.name)));
    }
}

// Asks for company, note and action, then calls the export. Cancelling any of the three dialogs
// ends it without a call.
void HostWindow::openNotaAvulsaAcerto(HostLibrary& lib) {
    using NotaAvulsaFn = void (*)(double, double, bool);
    // dlsym yields a bare address, so nothing checks this cast: the signature above must match the
    // library's export exactly. A library not loaded and an export not found both give null and
    // end in the same warning as one not synchronised.
    auto fn = lib.handle ? reinterpret_cast<NotaAvulsaFn>(dlsym(lib.handle, "ex_nota_saida_avulsa_acerto")) : nullptr;
    if (!fn || !lib.synchronised || lib.exited) {
        QMessageBox::warning(this, "ORBEK", QString::fromUtf8("A biblioteca Brevok não está sincronizada."));
        return;
    }
    bool ok = false;
    const int empresa = QInputDialog::getInt(this, "ORBEK", QString::fromUtf8("Empresa da nota:"), 1, 0, 9999, 1, &ok);
    if (!ok) return;
    // The number is asked as a double without decimals because an int would be too small for the
    // range. A double holds every whole number up to 1e15 exactly, so no digit is lost.
    const double nota = QInputDialog::getDouble(this, "ORBEK", QString::fromUtf8("Sequencial da nota de saída:"), 0, 0,
                                                1e15, 0, &ok);
    if (!ok) return;
    const QStringList acoes{QString::fromUtf8("Abrir"), QString::fromUtf8("Imprimir")};
    const QString acao = QInputDialog::getItem(this, "ORBEK", QString::fromUtf8("Ação:"), acoes, 0, false, &ok);
    if (!ok) return;
    // The 'f' format with 0 decimals writes the number in full, never with an exponent.
    log(QString::fromUtf8("Brevok.ex_nota_saida_avulsa_acerto(%1, %2, %3)").arg(empresa).arg(nota, 0, 'f', 0).arg(acao));
    try {
        // The third argument is true for the first action, "Abrir", and false for "Imprimir".
        // Comparing with the list's own entry keeps the test right if the label is reworded.
        fn(empresa, nota, acao == acoes.front());
    } catch (const std::exception& e) {
        QMessageBox::critical(this, "ORBEK", QString::fromUtf8(e.what()));
    }
}

// Serves four kinds of document with two exports. Each export takes a pair of numbers of which the
// one not meant is passed as 0: CT-e 12 gives ex_gerenciador_cte(12, 0), trip 45 gives
// ex_gerenciador_cte(0, 45), note 88 gives ex_gerenciador_edoc(88, 0) and loading list 7 gives
// ex_gerenciador_edoc(0, 7).
void HostWindow::openGerenciadorEDoc(HostLibrary& lib) {
    using GerenciadorFn = void (*)(double, double);
    auto fn = lib.handle ? reinterpret_cast<GerenciadorFn>(dlsym(lib.handle, "ex_gerenciador_edoc")) : nullptr;
    if (!fn || !lib.synchronised || lib.exited) {
        QMessageBox::warning(this, "ORBEK", QString::fromUtf8("A biblioteca Brevok não está sincronizada."));
        return;
    }
    bool ok = false;
    const QStringList tipos{QString::fromUtf8("Nota fiscal eletrônica"), QString::fromUtf8("Conhecimento de transporte (CT-e)"),
                            QString::fromUtf8("Viagem"), QString::fromUtf8("Romaneio")};
    // The list is not editable, so the answer is one of the entries of tipos and can be compared
    // with them below. The positions count: 1 and 2 go to the other export, and the last entry
    // must stay the loading list.
    const QString tipo = QInputDialog::getItem(this, "ORBEK", QString::fromUtf8("Documentos:"), tipos, 0, false, &ok);
    if (!ok) return;
    if (tipo == tipos[1] || tipo == tipos[2]) {
        using GerenciadorCTeFn = void (*)(double, double);
        auto cte = reinterpret_cast<GerenciadorCTeFn>(dlsym(lib.handle, "ex_gerenciador_cte"));
        const bool viagem = tipo == tipos[2];
        const double id = QInputDialog::getDouble(
            this, "ORBEK", viagem ? QString::fromUtf8("Id da viagem:") : QString::fromUtf8("Id do CT-e:"), 0, 0, 1e15, 0, &ok);
        if (!ok || !cte) return;
        log(QString::fromUtf8("Brevok.ex_gerenciador_cte(%1, %2)").arg(viagem ? 0 : id, 0, 'f', 0).arg(viagem ? id : 0, 0, 'f', 0));
        try {
            cte(viagem ? 0 : id, viagem ? id : 0);
        } catch (const std::exception& e) {
            QMessageBox::critical(this, "ORBEK", QString::fromUtf8(e.what()));
        }
        return;
    }
    // Only the first and the last kind get this far, so whatever is not a loading list is an
    // electronic invoice.
    const bool romaneio = tipo == tipos.back();
    const double numero = QInputDialog::getDouble(
        this, "ORBEK", romaneio ? QString::fromUtf8("Sequencial do romaneio:") : QString::fromUtf8("Id da nota fiscal eletrônica:"),
        0, 0, 1e15, 0, &ok);
    if (!ok) return;
    log(QString::fromUtf8("Brevok.ex_gerenciador_edoc(%1, %2)").arg(romaneio ? 0 : numero, 0, 'f', 0).arg(romaneio ? numero : 0, 0, 'f', 0));
    try {
        fn(romaneio ? 0 : numero, romaneio ? numero : 0);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, "ORBEK", QString::fromUtf8(e.what()));
    }
}

// Asks for the company and the loading list and passes them in that order; cancelling either
// dialog ends it without a call. The company is read as an int and widens to the double that the
// export takes.
void HostWindow::openFaturamentoSaida(HostLibrary& lib) {
    using NotasFaturadasFn = void (*)(double, double);
    auto fn = lib.handle ? reinterpret_cast<NotasFaturadasFn>(dlsym(lib.handle, "ex_notas_faturadas_romaneio")) : nullptr;
    if (!fn || !lib.synchronised || lib.exited) {
        QMessageBox::warning(this, "ORBEK", QString::fromUtf8("A biblioteca Brevok não está sincronizada."));
        return;
    }
    bool ok = false;
    const int empresa = QInputDialog::getInt(this, QString::fromUtf8("Faturamento de Saída"), QString::fromUtf8("Empresa:"),
                                             1, 0, 9999, 1, &ok);
    if (!ok) return;
    const double romaneio = QInputDialog::getDouble(this, QString::fromUtf8("Faturamento de Saída"),
                                                    QString::fromUtf8("Romaneio:"), 10147, 0, 1e15, 0, &ok);
    if (!ok) return;
    log(QString::fromUtf8("Brevok.ex_notas_faturadas_romaneio(%1, %2)").arg(empresa).arg(romaneio, 0, 'f', 0));
    try {
        fn(empresa, romaneio);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, "ORBEK", QString::fromUtf8(e.what()));
    }
}

// Needs no input: the export is called with the same arguments callScreen gives a listed screen
// opened modeless, a null pointer and false.
void HostWindow::openFretesCTRC(HostLibrary& lib) {
    using TelaFn = void (*)(void*, bool);
    auto fn = lib.handle ? reinterpret_cast<TelaFn>(dlsym(lib.handle, "ex_fretes_ctrc")) : nullptr;
    if (!fn || !lib.synchronised || lib.exited) {
        QMessageBox::warning(this, "ORBEK", QString::fromUtf8("A biblioteca Brevok não está sincronizada."));
        return;
    }
    log(QString::fromUtf8("Brevok.ex_fretes_ctrc(nil, False)"));
    fn(nullptr, false);
}

// Takes the company first and the note second, both as doubles. The export is looked up before the
// dialogs, so that nobody types numbers for a call that cannot be made.
void HostWindow::openBoletosNotaAvulsa(HostLibrary& lib) {
    using BoletosFn = void (*)(double, double);
    auto fn = lib.handle ? reinterpret_cast<BoletosFn>(dlsym(lib.handle, "ex_boletos_nota_avulsa")) : nullptr;
    if (!fn || !lib.synchronised || lib.exited) {
        QMessageBox::warning(this, "ORBEK", QString::fromUtf8("A biblioteca Brevok não está sincronizada."));
        return;
    }
    bool ok = false;
    const int empresa = QInputDialog::getInt(this, QString::fromUtf8("Boletos da Nota de Saída Manual"),
                                             QString::fromUtf8("Empresa:"), 1, 0, 9999, 1, &ok);
    if (!ok) return;
    const double nota = QInputDialog::getDouble(this, QString::fromUtf8("Boletos da Nota de Saída Manual"),
                                                QString::fromUtf8("Sequencial da nota:"), 0, 0, 1e15, 0, &ok);
    if (!ok) return;
    log(QString::fromUtf8("Brevok.ex_boletos_nota_avulsa(%1, %2)").arg(empresa).arg(nota, 0, 'f', 0));
    fn(empresa, nota);
}

// Returns the first loaded library of that name, or null. It looks at the handle only; whether the
// library is synchronised or has exited is left to openBankingScreen.
HostLibrary* HostWindow::bankingLibrary() {
    for (auto& lib : libs_)
        if (lib.name == "Brevok_3" && lib.handle) return &lib;
    return nullptr;
}

namespace {
// The banking library's exports by name, for the host's banking screens.
BankingExport bankingExports(HostLibrary* lib) {
    // Only the handle is captured, so the returned function does not depend on the HostLibrary
    // object, but the library must stay loaded as long as a screen may call it. For a name the
    // library does not export it returns null. The argument must not be null; openBankingScreen
    // checks that first.
    void* handle = lib->handle;
    return [handle](const std::string& name) { return dlsym(handle, name.c_str()); };
}
} // namespace

// The common path of the six banking screens: check the library, create the form, set how it
// closes and show it. The result is null when the library is not ready, and screen is filled only
// once create has returned, so callers must expect null.
QWidget* HostWindow::openBankingScreen(const std::function<ui::Form*(BankingExport)>& create) {
    HostLibrary* lib = bankingLibrary();
    if (!lib || !lib->synchronised || lib->exited) {
        QMessageBox::warning(this, "ORBEK", QString::fromUtf8("A biblioteca Brevok_3 não está sincronizada."));
        return nullptr;
    }
    ui::Form* screen = nullptr;
    ui::guarded(this, [&] {
        screen = create(bankingExports(lib));
        // Set before Show, so that it already holds if the form closes early. As closing asks for
        // the form to be freed, a caller must not keep the returned pointer beyond that.
        screen->OnClose = [](QObject*, ui::CloseAction& action) { action = ui::CloseAction::Free; };
        screen->Show();
    });
    return screen;
}

// The only one of the six screens that also takes the session, besides the database and the
// library's exports.
QWidget* HostWindow::openPaymentScreen() {
    return openBankingScreen([this](BankingExport exports) -> ui::Form* {
        return ui::create<HostEnviarPagamentoBanco>(nullptr, database_, session_, std::move(exports));
    });
}

// This screen ignores the exports, but it still opens only with Brevok_3 synchronised, because
// openBankingScreen checks that before it calls the lambda.
QWidget* HostWindow::openPaymentBatchScreen() {
    return openBankingScreen([this](BankingExport) -> ui::Form* { return ui::create<HostLotePagamento>(nullptr, database_); });
}

QWidget* HostWindow::openReturnScreen() {
    return openBankingScreen([this](BankingExport exports) -> ui::Form* {
        // The lookup function arrives by value and is moved into the form, so the form does not
        // refer to anything local to openBankingScreen, which returns while the screen is still
        // open.
        return ui::create<HostProcessarRetorno>(nullptr, database_, std::move(exports));
    });
}

QWidget* HostWindow::openBoletosScreen() {
    return openBankingScreen([this](BankingExport exports) -> ui::Form* {
        return ui::create<HostBoletosFormulario>(nullptr, database_, std::move(exports));
    });
}

QWidget* HostWindow::openNotaFaturadaScreen() {
    return openBankingScreen([this](BankingExport exports) -> ui::Form* {
        return ui::create<HostNotaFaturada>(nullptr, database_, std::move(exports));
    });
}

// Like the payment batch, it works on the database alone and is still bound to the banking
// library's state.
QWidget* HostWindow::openCollectionRemittanceScreen() {
    return openBankingScreen([this](BankingExport) -> ui::Form* { return ui::create<HostRemessaCobranca>(nullptr, database_); });
}

// Calls LibExit on each library that was synchronised and has one. It can be called again without
// effect, since libraries already marked are skipped.
void HostWindow::exitLibraries() {
    for (auto& lib : libs_) {
        if (!lib.synchronised || lib.exited || !lib.libExit) continue;
        // Marked before the call, so that a LibExit that throws is not tried a second time, and so
        // that the openers refuse the library while it is shutting down.
        lib.exited = true;
        try {
            lib.libExit();
            log(QString::fromUtf8("%1: LibExit").arg(QString::fromStdString(lib.name)));
        } catch (const std::exception& e) {
            log(QString::fromUtf8("%1: LibExit falhou: %2").arg(QString::fromStdString(lib.name), QString::fromUtf8(e.what())));
        }
    }
}

void HostWindow::closeEvent(QCloseEvent* event) {
    // The screens still open are closed first, each through its own close (a screen may ask, and
    // stay open). With one still open the host stays with its window: leaving now would go on
    // running without any window.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible()) continue;
        w->close();
    }
    // Lets events that the closes left queued take effect before visibility is read again.
    QApplication::processEvents();
    // The list is fetched anew, because closing may have destroyed widgets of the first one or
    // opened others, such as a question. The first one still visible is enough to stay.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !w->isHidden()) {
            // Returning here leaves LibExit uncalled, so the screen that stays open still has a
            // working library behind it and the user can try again later.
            event->ignore();
            log(QString::fromUtf8("Sair: a tela \"%1\" continua aberta.").arg(w->windowTitle()));
            return;
        }
    // Comes only after no other window is visible, because a screen still open would go on using a
    // library that has already exited.
    exitLibraries();
    event->accept();
    // Leaves the event loop at once: quit() would first ask every window ever shown to close, and a
    // screen form answers a close of the window system by closing itself through its own rules,
    // never by accepting it, so quit() was refused and the host went on without a window.
    QCoreApplication::exit(0);
}

} // namespace orbek::host
