#pragma once
// U_ORBEK: the shared database routines of every screen: who is logged in, the current company,
// the server's clock, sequences, single-value lookups by key, the configuration row, the company
// logo, error-text translation, the audit log, the session parameters of the hand-shake and the
// transaction helpers of separate connections.
//
// Each routine opens one short-lived query on the library's alias "Data_Base" and frees it;
// nothing is cached. No routine starts, commits or rolls back the shared session's transaction.
// Database errors pass to the caller unchanged unless a routine says otherwise.
//
// Table, column and key names given to the lookups must be plain names ("orbek_fis.EMPRESA",
// "RAZAO_SOCIAL", "F.CODIGO_FORNECEDOR"): each is checked, folded to lower case and quoted, so it
// can only name an object of the catalog. Values are always bound. A condition text is a
// TextoSql: SQL written in the program, never text a user typed.
#include "platform/db/db.h"

#include <QImage>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbek {

// SQL text written in the program. It can only be made from a literal, so no value typed by a
// user can reach it; values travel as bound parameters.
class TextoSql {
public:
    constexpr TextoSql() = default;
    consteval TextoSql(const char* texto) : texto_(texto) {}
    std::string_view texto() const { return texto_; }
    bool vazio() const { return texto_.find_first_not_of(" \t\r\n") == std::string_view::npos; }

private:
    std::string_view texto_;
};

// A name of the database (table, column, sequence, optionally qualified by a schema or an
// alias) checked and quoted: letters, digits, "_" and "$" only, starting with a letter or "_",
// folded to lower case. Raises db::DatabaseError "Nome inválido: X" for anything else.
std::string NomeSql(std::string_view Nome);

// ---- Session and company ----

// The session's login, in capitals (on Banco; none: the shared connection).
std::string UsuarioBanco(db::Database* Banco = nullptr);
// The numeric id of the session's login.
int CodigoUsuarioBanco();
// The session's current company (an integer; null when the database gives none). The reads of this
// part take the connection to read on; none: the shared one.
db::Value EmpresaAtual(db::Database* Banco = nullptr);
// "<Todas>" for 0 or less (without reading the database); else the company's name in capitals,
// '' when it is not registered.
std::string NomeEmpresa(double CodigoEmpresa, db::Database* Banco = nullptr);
// The company's branch of activity; '' when it is not registered.
std::string RamoAtividade(double CodigoEmpresa);
// The logo of the current company; none when there is no row, no logo, or anything fails.
std::unique_ptr<QImage> LogotipoEmpresa();
// The installation's database name, in capitals.
void NomeBaseDados(std::string& Nome);
// "SR:<server host> CL:<client host> DB:<database> U:<os user> UC:<session user>"; Texto is
// left as it was when the server gives no row.
void IdentificacaoSessao(std::string& Texto);

// ---- Clock and sequences ----

// The database server's current date and time (seconds).
db::DateTime DataHoraServidor(db::Database* Banco = nullptr);
// The next value of the named sequence (name trimmed). Any failure raises a plain error
// "Sequence <name> não existe!". Read on Banco (none: the shared connection).
double ProximaSequencia(std::string_view NomeSequence, db::Database* Banco = nullptr);

// ---- Lookups by key ----

// The statement of BuscaCampo and BuscaCampos: "SELECT <columns> FROM <tables> WHERE <key> = :1",
// then "AND (<condition>)" on a line of its own when there is a condition.
std::vector<std::string> SqlBuscaCampo(std::string_view Tabela, std::string_view Campo,
                                       std::string_view CampoChave, TextoSql Condicao);

// The column Campo of the first row of Tabela whose CampoChave equals Valor (bound as text),
// further restricted by Condicao when it is not empty. Null when there is no row.
db::Value BuscaCampo(std::string_view Tabela, std::string_view Campo, std::string_view CampoChave,
                     TextoSql Condicao, const db::Value& Valor);

// A list of named parameters: the columns of a row read by BuscaCampos.
class ListaParametros {
public:
    int Count() const { return static_cast<int>(itens_.size()); }
    db::Param& Items(int i) { return *itens_.at(static_cast<std::size_t>(i)); }
    db::Param* FindParam(std::string_view Nome);
    // Raises db::DatabaseError when there is no parameter of that name (case-insensitive).
    db::Param& ParamByName(std::string_view Nome);
    db::Param& Add(const std::string& Nome);

private:
    std::vector<std::unique_ptr<db::Param>> itens_;
};

// The same lookup over several tables ("orbek_mat.fornecedor F, orbek_ven.entidade E") and
// columns ("F.ID_ENTIDADE, E.NOME"); the key is bound with Valor's own type. With a row: one
// parameter per column, in order, named as the column, of the column's type, holding the value as
// text ('' for null). Without a row: none. Further values of Condicao are bound from Extras
// (":NAME" parameters of the condition).
std::unique_ptr<ListaParametros> BuscaCampos(std::string_view Tabelas, std::string_view Campos,
                                             std::string_view CampoChave, TextoSql Condicao,
                                             const db::Value& Valor,
                                             const std::vector<std::pair<std::string, db::Value>>& Extras = {});

// The configuration value of the column Coluna of orbek.config_orbek (null when the table is
// empty). A column that does not exist raises the database's error.
void LeConfiguracao(std::string_view Coluna, db::Value& Valor);
db::Value LeConfiguracao(std::string_view Coluna);

// Creates a query on the library's alias into Query, sets its SQL and opens it; also returns it.
// The SQL is written in the program; values go in its parameters.
db::Query& AbreQuery(std::unique_ptr<db::Query>& Query, const std::string& SQL);

// Values of a statement written in the program, bound by parameter name.
using ParametrosConsulta = std::vector<std::pair<const char*, db::Value>>;
// Sets the statement of q, binds the values by name and opens it (on q's own database).
void AbreConsulta(db::Query& q, const std::string& SQL, const ParametrosConsulta& Params);
// The first column of the first row of such a statement on the library's alias (null without a row).
db::Value ValorConsulta(const std::string& SQL, const ParametrosConsulta& Params);

// The country code of the company (`orbek_fis.pais`; 0 when it has none; 55 Brazil).
double CodigoPaisEmpresa(double Empresa);

// ---- Messages ----

// The application text of a database error as the error package gives it, or Mensagem itself
// when that text is blank.
std::string TraduzMensagemErro(const std::string& Mensagem);

// ---- Audit log ----

// Called when a list screen is created: from then on RegistraLogAuditoria may write.
void LiberaLogAuditoria();
bool LogAuditoriaLiberado();

// Writes one row of orbek.log_orbek (session user, server time, form, action, remark) when the
// configuration ativa_log_auditoria holds 0, the user is not ORBEK and a list screen has been
// created since load. The row goes through a connection of its own (opened once per library
// session from the hand-shake parameters), so it commits without committing the screen's pending
// work and survives the screen's rollback; when that connection cannot be opened the row is
// written in the caller's transaction instead of being lost. Never raises for a failed write.
void RegistraLogAuditoria(const std::string& Observacao, std::string_view Acao, std::string_view Formulario);

// Writes one row of orbek.log_orbek (the database stamps the session's user and the server's time)
// on "Data_Base" as a unit of its own: committed alone when no transaction is open, else under a
// savepoint inside the caller's transaction, whose commit stays the caller's. A failed write is
// taken back alone and swallowed: the caller's transaction stays usable, and nothing is raised.
void RegistraLogRetorno(std::string_view Formulario, std::string_view Acao, const std::string& Observacao) noexcept;

// Draws the our-number of a receivable title (pkg_titulo_receber.geranossonumero: a title keeps the
// number it has; the next one of its account's range is taken under the account's row lock; a
// range that has run out is refused) as a unit of its own on Banco (a savepoint inside the
// caller's transaction, which it never commits). Returns the title's number; errors are raised.
std::string GeraNossoNumeroTitulo(db::Database& Banco, double SequencialTitulo);

// Closes the audit connection; the next audit row opens it again from the parameters then in
// force (called at the hand-shake and at LibExit).
void FechaConexaoAuditoria();

// The library's own connection (the audit rows' one): opened once from the hand-shake parameters
// (SERVER NAME, USER NAME, PASSWORD) with the language settings and DEFAULT COMPANY, in autocommit.
// What is written there commits by itself and survives the session's rollback; what is read there
// never touches the session's transaction, even a failed one. Null when it cannot be opened.
db::Database* ConexaoPropria();
// Where to read when the session may be inside a failed transaction: the shared connection, or
// the library's own one while the session's transaction has failed (and it can be opened).
db::Database& ConexaoLeitura();

// Connection string of a separate connection with the session's SERVER NAME, USER NAME and
// PASSWORD parameters (read from the shared database's parameter list). Never logged or shown.
std::string ConexaoSeparada(const db::Lines& Parametros, std::string_view NomeAplicacao);

// The TLS options of the installation's database connections for a libpq connection string
// (" sslmode='...' sslrootcert='...'", from the settings ORBEK_PGSSLMODE and ORBEK_PGSSLROOTCERT);
// empty when neither is set (libpq's default).
std::string OpcoesTlsConexao();

// ---- Session hand-shake ----

// The session parameters the host wrote into orbek.orbek_session ("*BDE*" + name), in n_value
// order, as "NAME=value" lines each ended by CR LF; the rows are then deleted (no commit: the
// host's session decides). The table shows a session only its own rows. SERVER NAME and USER NAME
// are the session's own server address and login, whatever the rows say, so a separate connection
// opened from them never goes elsewhere or as someone else.
std::string LeParametrosBDE();

// The libpq connection string of the server a session is connected to: host, port, database and
// its TLS options (sslmode, sslrootcert); no user or password.
std::string EnderecoDaSessao(PGconn* Sessao);

// ---- The screen's session proven to a separate connection ----

// While it lives, the shared session (the screen's) holds the proof keyed to the backend of the
// separate connection Separada (orbek.prova_sessao_tela): a server function called on Separada
// with Pid() names the screen's login as the server knows it (orbek.login_sessao_tela), never a
// name the program passes. Raises a Refusal when the shared session cannot take the proof (another
// session holds it). The destructor gives it back; a failure there is ignored (the proof ends with
// the session anyway).
class ProvaSessaoTela {
public:
    explicit ProvaSessaoTela(db::Database& Separada);
    ~ProvaSessaoTela();
    ProvaSessaoTela(const ProvaSessaoTela&) = delete;
    ProvaSessaoTela& operator=(const ProvaSessaoTela&) = delete;
    // The screen's session's backend id, for the server function.
    int Pid() const { return pid_; }

private:
    db::Database& tela_;
    std::string autorizador_;
    int pid_ = 0;
};

// ---- Transactions of separate connections ----

enum class IsolamentoFD { ReadCommitted, RepeatableRead, Serializable };

// Starts a transaction with the given isolation (only when the connection has none open).
void IniciaTransacaoFD(db::Database& Conexao, IsolamentoFD Opcoes);
void ConfirmaTransacaoFD(db::Database& Conexao);
void DesfazTransacaoFD(db::Database& Conexao);

} // namespace orbek
