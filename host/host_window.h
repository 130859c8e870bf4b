#pragma once
// Main window of the host stand-in: one menu per library with every screen export, modal and
// modeless; LibExit of every library on quit.
#include "host/host_libraries.h"
#include "host/host_session.h"
#include "platform/db/db.h"

#include <QMainWindow>
#include <QPlainTextEdit>

#include <functional>
#include <string>
#include <vector>

namespace orbek::ui {
class Form;
}

namespace orbek::host {

class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    HostWindow(const HostSettings& settings, HostSession& session, std::vector<HostLibrary>& libs);

    // Hand-shake with every loaded library (rows, DBSync, commit); the result goes to the log.
    // Returns false when a library could not be synchronised.
    bool handShakeAll();

    // Calls a screen export; an exception coming out of it is shown, never passed on.
    void callScreen(HostLibrary& lib, const ScreenExport& screen, bool modal);

    // LibExit of every synchronised library, once.
    void exitLibraries();

    void log(const QString& line);

    // The session whose connection the libraries borrow.
    HostSession& session() const { return session_; }

    // The host's banking screens (Brevok_3's menu), opened modelessly; null when Brevok_3 is not
    // loaded.
    QWidget* openPaymentScreen();
    QWidget* openPaymentBatchScreen();  // the stand-in of the main ERP's payment batch
    QWidget* openReturnScreen();
    QWidget* openBoletosScreen();
    QWidget* openNotaFaturadaScreen();
    QWidget* openCollectionRemittanceScreen();
    // Stand-in for the settlement screens' drive of the stand-alone note form (Brevok's
    // ex_nota_saida_avulsa_acerto): asks the company, the note's key and whether to open or print.
    void openNotaAvulsaAcerto(HostLibrary& lib);
    void openGerenciadorEDoc(HostLibrary& lib);
    // Picks a company and a loading list and opens the library's invoiced notes of it.
    void openFaturamentoSaida(HostLibrary& lib);
    // The freight-bill list (Brevok's ex_fretes_ctrc), not modal.
    void openFretesCTRC(HostLibrary& lib);
    // The boletos of one stand-alone note (Brevok's ex_boletos_nota_avulsa): company and note asked.
    void openBoletosNotaAvulsa(HostLibrary& lib);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();

    HostLibrary* bankingLibrary();
    // Opens one of the host's banking screens modelessly (freed when closed).
    QWidget* openBankingScreen(const std::function<ui::Form*(std::function<void*(const std::string&)>)>& create);

    HostSettings settings_;
    HostSession& session_;
    db::Database database_;  // the host's own queries, on the session's connection
    std::vector<HostLibrary>& libs_;
    QPlainTextEdit* log_ = nullptr;
};

} // namespace orbek::host
