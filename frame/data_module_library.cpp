#include "frame/data_module_library.h"

#include "frame/u_orbek.h"
#include "platform/ui/messages.h"
#include "platform/ui/screen.h"

#include <cstdlib>
#include <vector>

namespace orbek {

QPointer<TDataModule_Library> DataModule_Library;

namespace {

std::string ajuste(const char* nome) {
    const char* v = std::getenv(nome);
    return v ? std::string(v) : std::string();
}

// The parameter list of Database1 before any hand-shake: the engine's fixed settings plus the
// server, user and password of the installation (settings, never constants of the program).
void parametrosIniciais(db::Lines& p) {
    std::vector<std::string> linhas = {
        "NET PROTOCOL=TNS", "OPEN MODE=READ/WRITE", "SCHEMA CACHE SIZE=8", "LANGDRIVER=BLLT1PT0",
        "SQLQRYMODE=SERVER", "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", "SCHEMA CACHE TIME=-1", "MAX ROWS=-1",
        "BATCH COUNT=200", "ENABLE SCHEMA CACHE=FALSE", "ENABLE BCD=FALSE", "ENABLE INTEGERS=FALSE",
        "LIST SYNONYMS=NONE", "ROWSET SIZE=20", "BLOBS TO CACHE=6144", "BLOB SIZE=8192", "DEFAULT COMPANY=1"};
    std::string servidor = ajuste("ORBEK_LIB_SERVER_NAME");
    if (servidor.empty()) {
        const std::string host = ajuste("ORBEK_PGHOST"), porta = ajuste("ORBEK_PGPORT"), banco = ajuste("ORBEK_DEMO_DB");
        servidor = "host=" + (host.empty() ? std::string("127.0.0.1") : host) +
                   " port=" + (porta.empty() ? std::string("55432") : porta) +
                   " dbname=" + (banco.empty() ? std::string("orbek_demo") : banco) + OpcoesTlsConexao();
    }
    linhas.push_back("SERVER NAME=" + servidor);
    linhas.push_back("USER NAME=" + ajuste("ORBEK_LIB_USER_NAME"));
    linhas.push_back("PASSWORD=" + ajuste("ORBEK_LIB_PASSWORD"));
    p.setLines(std::move(linhas));
}

} // namespace

// ---- TDataModule_Library ----

TDataModule_Library::TDataModule_Library(QObject* Owner)
    : QObject(Owner ? Owner : ui::applicationOwner()), siLangDispatcher_Main(ui::languageDispatcher()) {
    setObjectName("DataModule_Library");
    Database1.setDatabaseName(db::kDataBaseAlias);
    parametrosIniciais(Database1.Params());
    Database1.AfterConnect = [this](db::Database& d) { Database1AfterConnect(d); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
    // Closing a borrowed handle only forgets it: the host's connection stays open.
    Database1.Close();
    Database1.setDatabaseName({});
}

void TDataModule_Library::DataModuleCreate() {
    // The grid translation file of the original component pack ("traducaodevexpress.ini") is not
    // read: it holds that pack's own built-in texts (grouping box, filter and customisation
    // dialogs, "no data" notes), which the grids of this build do not have. Every text a grid
    // shows here is a caption or format a screen gives it, already in the screen's language.
}

void TDataModule_Library::Database1AfterConnect(db::Database& Sender) {
    // The login role holds the grants of ORBEK_USER: no role needs enabling with a password.
    db::Query nls(Sender);
    nls.SQL().Add("CALL ORBEK.SET_NLS_PARAMETERS()");
    nls.ExecSQL();
    db::Query empresa(Sender);
    empresa.SQL().Add("CALL PKG_ORBEK.SET_EMPRESA(:empresa)");
    empresa.ParamByName("empresa").setAsFloat(empresaEscolhida_.value_or(EmpresaPadrao(Sender.Params())));
    empresa.ExecSQL();
}

void TDataModule_Library::SetEmpresa(double CodigoEmpresa) {
    db::Query q(Database1);
    q.SQL().Add("CALL PKG_ORBEK.SET_EMPRESA(:empresa)");
    q.ParamByName("empresa").setAsFloat(CodigoEmpresa);
    q.ExecSQL();
    empresaEscolhida_ = CodigoEmpresa;
}

void TDataModule_Library::Conecta() {
    if (Database1.Connected()) return;
    const db::Lines& p = Database1.Params();
    if (p.Values("USER NAME").empty() || p.Values("SERVER NAME").empty())
        throw db::DatabaseError(
            "A biblioteca não recebeu a conexão do sistema e não tem conexão própria configurada "
            "(ORBEK_LIB_SERVER_NAME, ORBEK_LIB_USER_NAME, ORBEK_LIB_PASSWORD).");
    Database1.connect(ConexaoSeparada(p, "orbek-biblioteca"));
}

// ---- accessors ----

const db::Lines& ParametrosSessao() { return BancoCompartilhado().Params(); }

db::Database& BancoCompartilhado() {
    if (!DataModule_Library) throw db::DatabaseError("O módulo de dados da biblioteca não foi criado.");
    return DataModule_Library->Database1;
}

void ReconectaBanco() {
    BancoCompartilhado().Reconnect();
    FechaConexaoAuditoria();
}

void OfereceReconexao() {
    if (!DataModule_Library || !DataModule_Library->Database1.handle() || DataModule_Library->Database1.Connected())
        return;
    if (ui::confirm(QString::fromUtf8("A conexão com o banco de dados foi perdida. Deseja reconectar?"), ui::mbYesNo) !=
        ui::mrYes)
        return;
    try {
        ui::HourGlass ampulheta;
        ReconectaBanco();
    } catch (const std::exception& e) {
        ui::error(QString::fromStdString(e.what()));
        return;
    }
    ui::information(QString::fromUtf8("Conexão com o banco de dados restabelecida."));
}

double EmpresaPadrao(const db::Lines& Parametros) {
    const auto n = db::parseFloat(Parametros.Values("DEFAULT COMPANY"));
    return n ? *n : 1.0;
}

} // namespace orbek
