#pragma once
// TDataModule_Library: the library's one database connection (Database1, alias "Data_Base") and
// the translation dispatcher.
#include "platform/db/db.h"
#include "platform/ui/language.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace orbek {

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    // Owner null: the application owner.
    explicit TDataModule_Library(QObject* Owner = nullptr);
    ~TDataModule_Library() override;

    // The library's database component: attached to the host's handle at the hand-shake, or
    // logged in by itself (Conecta) when a screen is opened before it.
    db::Database Database1;
    ui::LanguageDispatcher& siLangDispatcher_Main;

    // Creation event (the grid translation file is not read: docs/frame.md).
    void DataModuleCreate();
    // Runs after Database1 logged in by itself or reconnected: language settings and the current
    // company (the one SetEmpresa chose, else the parameter "DEFAULT COMPANY", 1 when missing or
    // not a number).
    void Database1AfterConnect(db::Database& Sender);
    // Makes CodigoEmpresa the session's current company.
    void SetEmpresa(double CodigoEmpresa);
    // Logs Database1 in with its own parameter list (the installation's settings) when it is not
    // connected. Raises db::DatabaseError when the settings are missing or the login fails.
    void Conecta();

private:
    std::optional<double> empresaEscolhida_;
};

// The library's data module (null before load and after LibExit).
extern QPointer<TDataModule_Library> DataModule_Library;

// The session parameters handed over by the host ("NAME=value" lines of Database1): SERVER NAME,
// USER NAME, PASSWORD, DEFAULT DRIVER, LANGUAGE, DEFAULT COMPANY. Separate connections copy
// them; they are never logged or shown. Raises db::DatabaseError when there is no data module.
const db::Lines& ParametrosSessao();
// The library's shared database object (alias "Data_Base").
db::Database& BancoCompartilhado();

// The value of DEFAULT COMPANY in a parameter list; 1 when missing or not a number.
double EmpresaPadrao(const db::Lines& Parametros);

// Opens the library's session again after a lost connection (the host's borrowed handle comes
// back as well) with its language settings and company; the audit connection is opened anew when
// next needed. Raises db::DatabaseError when the server cannot be reached.
void ReconectaBanco();
// After the error dialog showed a lost connection: asks whether to reconnect and does it, telling
// the user how it went. Nothing is asked while the connection is fine.
void OfereceReconexao();

} // namespace orbek
