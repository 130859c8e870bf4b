/*
 * Builds, binds and runs the statements behind the screens' shared lookups, mostly as short-lived
 * queries on the alias "Data_Base" whose first column is taken by one helper. Names of tables,
 * columns and keys pass through a check and quoting step before they enter the SQL text, while
 * values are bound. A second connection, opened on demand and kept in file-level state, serves
 * audit rows and reads made while the shared transaction has failed. The hand-shake routines
 * supply the server and login it uses, so closing it makes the next caller open it from the
 * parameters then in force.
 */
#include "frame/u_orbek.h"

#include "frame/data_module_library.h"
#include "platform/db/transacao.h"

#include <QString>

#include <libpq-fe.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace orbek {

namespace {

// Trims both ends only. A text made up of blanks, or an empty one, comes back empty, which the
// name checks then refuse.
std::string aparaNome(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// Empty pieces are kept, so callers can refuse them: "a,,b" gives three pieces with an empty
// middle one, and an empty text gives one empty piece, never an empty list. Each piece is trimmed,
// so "a, b" gives "a" and "b".
std::vector<std::string> separa(std::string_view s, char sep) {
    std::vector<std::string> partes;
    std::size_t inicio = 0;
    while (true) {
        const auto p = s.find(sep, inicio);
        partes.push_back(aparaNome(s.substr(inicio, p == std::string_view::npos ? std::string_view::npos : p - inicio)));
        if (p == std::string_view::npos) break;
        inicio = p + 1;
    }
    return partes;
}

// Compares plain ASCII ranges, so the result does not depend on the locale and an accented letter
// is refused. Because no quote, blank or dot can pass, NomeSql can wrap the name in double quotes
// without escaping anything.
bool identificadorValido(std::string_view s) {
    if (s.empty()) return false;
    const auto letra = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letra(s[0])) return false;
    for (char c : s)
        if (!letra(c) && !(c >= '0' && c <= '9') && c != '$') return false;
    return true;
}

[[noreturn]] void nomeInvalido(std::string_view nome) {
    throw db::DatabaseError("Nome inválido: " + std::string(nome));
}

// "t" or "t a": a table name and its optional alias, both checked and quoted.
std::string tabelaSql(const std::string& item) {
    // The item arrives trimmed from separa, so the first blank can only stand between table and
    // alias. "orbek_mat.fornecedor F" splits into "orbek_mat.fornecedor" and "F" and becomes
    // "orbek_mat"."fornecedor" "f".
    const auto espaco = item.find_first_of(" \t");
    if (espaco == std::string::npos) return NomeSql(item);
    const std::string nome = item.substr(0, espaco);
    const std::string alias = aparaNome(std::string_view(item).substr(espaco));
    // A third word is refused, which also rules out the form "t as a": its alias part would be "as
    // a".
    if (alias.find_first_of(" \t") != std::string::npos) nomeInvalido(item);
    return NomeSql(nome) + " " + NomeSql(alias);
}

// Checks a comma-separated list item by item: "F.ID_ENTIDADE, E.NOME" becomes "f"."id_entidade",
// "e"."nome". An empty item, as left by a trailing comma, raises an error that shows the whole
// list. Aliases are accepted only when tabelas is true, and "*" is refused in both cases.
std::string listaSql(std::string_view lista, bool tabelas) {
    std::string sql;
    for (const auto& item : separa(lista, ',')) {
        if (item.empty()) nomeInvalido(lista);
        if (!sql.empty()) sql += ", ";
        sql += tabelas ? tabelaSql(item) : NomeSql(item);
    }
    return sql;
}

// The text form of a value, as the database reads it back (numbers with a decimal point).
db::Value textoDoValor(const db::Value& v) {
    switch (v.kind()) {
    case db::Value::Kind::Null:
        return {};
    case db::Value::Kind::Bool:
        return std::string(v.toBool() ? "1" : "0");
    case db::Value::Kind::Int:
        return std::to_string(v.toInt64());
    case db::Value::Kind::Float: {
        const double d = v.toDouble();
        // Whole numbers lose their decimal part, so 42.0 gives "42" and matches a key stored as
        // text. The 1e15 limit keeps the cast to long long within range; larger values and
        // fractions go through to_chars.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return std::to_string(static_cast<long long>(d));
        char buf[64];
        // to_chars ignores the locale and writes the shortest text that reads back as the same
        // number, so 2.5 gives "2.5" with a point even where the locale uses a comma.
        const auto r = std::to_chars(buf, buf + sizeof buf, d);
        return std::string(buf, r.ptr);
    }
    case db::Value::Kind::DateTime:
        return v.toDateTime().toIso();
    default:
        return v.toString();
    }
}

// No row and a null first column both come back as a null value, so callers of this helper cannot
// tell the two apart.
db::Value primeiraColuna(db::Query& q) {
    q.Open();
    if (q.Eof()) return {};
    return q.Fields(0).value();
}

// Quotes a value for a libpq connection string.
std::string valorConexao(const std::string& v) {
    std::string out = "'";
    for (char c : v) {
        // libpq reads a backslash inside quotes as an escape, so both the quote and the backslash
        // get one: a'b becomes 'a\'b'. The outer quotes keep blanks and empty values in one piece.
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

// Goes from false to true in LiberaLogAuditoria and is not set back here, not even when the audit
// connection is closed.
bool g_logLiberado = false;
// Owner of the separate connection. The raw pointer from ConexaoPropria stops being valid when
// FechaConexaoAuditoria runs or when a failed audit insert drops the connection, so callers should
// ask for it again instead of storing it.
std::unique_ptr<db::Database> g_conexaoAuditoria;
// Remembers a failed opening, so that later calls return null at once instead of trying to connect
// for every row. FechaConexaoAuditoria clears it.
bool g_conexaoAuditoriaFalhou = false;

// The binding order is form, action, remark. RegistraLogAuditoria and RegistraLogRetorno share
// this text, so a change in the order must be made in both.
const char* const kInsereLog =
    "insert into orbek.log_orbek (usuario, data, form, action, observacao) "
    "values (upper(session_user), localtimestamp(0), $1, $2, $3)";

} // namespace

// Returns the open connection or opens one. A connection that exists but is no longer connected
// falls through to the opening steps and is replaced by the new one.
db::Database* ConexaoPropria() {
    if (g_conexaoAuditoria && g_conexaoAuditoria->Connected()) return g_conexaoAuditoria.get();
    if (g_conexaoAuditoriaFalhou) return nullptr;
    try {
        const db::Database& compartilhado = db::databaseByAlias(db::kDataBaseAlias);
        // Built in a local variable and moved to the global one only after the set-up calls. If
        // the language call raises, the half-prepared connection is closed here and is never
        // handed out.
        auto conexao = std::make_unique<db::Database>();
        conexao->connect(ConexaoSeparada(compartilhado.Params(), "orbek-auditoria"));
        // The session's language settings and company, as the library's own session has them.
        conexao->execute("CALL ORBEK.SET_NLS_PARAMETERS()");
        // The inner try forgives just a database error about the company. Any other exception
        // reaches the outer handler and marks the opening as failed.
        try {
            conexao->execute("CALL PKG_ORBEK.SET_EMPRESA($1)", {EmpresaPadrao(compartilhado.Params())});
        } catch (const db::DatabaseError&) {
            // A company not registered: the connection keeps the installation's default one.
        }
        g_conexaoAuditoria = std::move(conexao);
        return g_conexaoAuditoria.get();
    } catch (...) {
        // Without its own connection the callers work on the shared one.
        g_conexaoAuditoriaFalhou = true;
        return nullptr;
    }
}

// PostgreSQL refuses further statements in a failed transaction until it is rolled back, hence the
// switch to the other connection. Reads made there do not see rows the session has written but not
// committed.
db::Database& ConexaoLeitura() {
    db::Database& compartilhado = db::databaseByAlias(db::kDataBaseAlias);
    if (!compartilhado.InFailedTransaction()) return compartilhado;
    db::Database* propria = ConexaoPropria();
    return propria ? *propria : compartilhado;
}

// "orbek_fis.EMPRESA" becomes "orbek_fis"."empresa". PostgreSQL matches quoted names exactly and
// folds unquoted ones to lower case when objects are created, so the name must be lowered before
// quoting. An empty name gives one empty part and is refused, as is "a..b".
std::string NomeSql(std::string_view Nome) {
    std::string sql;
    for (const auto& parte : separa(Nome, '.')) {
        if (!identificadorValido(parte)) nomeInvalido(Nome);
        if (!sql.empty()) sql += '.';
        sql += '"' + QString::fromStdString(parte).toLower().toStdString() + '"';
    }
    return sql;
}

// ---- Session and company ----

std::string UsuarioBanco(db::Database* Banco) {
    db::Query q("Data_Base");
    if (Banco) q.setDatabase(Banco);
    q.SQL().Add("select upper(user) \"USER\" from dual");
    return primeiraColuna(q).toString();
}

int CodigoUsuarioBanco() {
    db::Query q("Data_Base");
    q.SQL().Add("select uid() CODIGO_USER from dual");
    return static_cast<int>(primeiraColuna(q).toInt64());
}

db::Value EmpresaAtual(db::Database* Banco) {
    db::Query q("Data_Base");
    if (Banco) q.setDatabase(Banco);
    q.SQL().Add("select pkg_orbek.get_empresa() EMPRESA from dual");
    const db::Value v = primeiraColuna(q);
    // Null is returned before the conversion, so "no company" does not turn into a number.
    // Otherwise the value is rounded to a whole number, whatever numeric type the server used.
    if (v.isNull()) return v;
    return static_cast<long long>(std::llround(v.toDouble()));
}

std::string NomeEmpresa(double CodigoEmpresa, db::Database* Banco) {
    if (CodigoEmpresa <= 0) return "<Todas>";
    db::Query q("Data_Base");
    if (Banco) q.setDatabase(Banco);
    q.SQL().Add("select RAZAO_SOCIAL NOME from ORBEK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    q.ParamByName("empresa").setAsFloat(CodigoEmpresa);
    return QString::fromStdString(primeiraColuna(q).toString()).toUpper().toStdString();
}

std::string RamoAtividade(double CodigoEmpresa) {
    db::Query q("Data_Base");
    q.SQL().Add("select RAMO_ATIVIDADE from ORBEK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    q.ParamByName("empresa").setAsFloat(CodigoEmpresa);
    return primeiraColuna(q).toString();
}

std::unique_ptr<QImage> LogotipoEmpresa() {
    try {
        db::Query q("Data_Base");
        q.SQL().Add("select LOGOTIPO from ORBEK_FIS.EMPRESA where CODIGO_EMPRESA = pkg_orbek.get_empresa()");
        const db::Value v = primeiraColuna(q);
        if (v.isNull()) return nullptr;
        const db::Bytes bytes = v.toBytes();
        if (bytes.empty()) return nullptr;
        auto imagem = std::make_unique<QImage>();
        // Qt recognises the image format from the bytes themselves. Bytes it cannot decode count
        // as no logo.
        if (!imagem->loadFromData(bytes.data(), static_cast<int>(bytes.size()))) return nullptr;
        return imagem;
    } catch (...) {
        return nullptr;
    }
}

void NomeBaseDados(std::string& Nome) {
    db::Query q("Data_Base");
    // min() yields a row even from an empty table, so Nome is overwritten whenever the query
    // succeeds, unlike Texto in IdentificacaoSessao, which keeps its old content without a row.
    q.SQL().Add("select UPPER(min(name)) NAME from ORBEK.parameters");
    Nome = primeiraColuna(q).toString();
}

void IdentificacaoSessao(std::string& Texto) {
    db::Query q("Data_Base");
    q.SQL().Add("select 'SR:' || sys_context('USERENV', 'SERVER_HOST') || ' CL:' || sys_context('USERENV', 'HOST') ||");
    q.SQL().Add("       ' DB:' || sys_context('USERENV', 'DB_NAME') || ' U:' || sys_context('USERENV', 'OS_USER') ||");
    q.SQL().Add("       ' UC:' || sys_context('USERENV', 'SESSION_USER') SESSAO from dual");
    q.Open();
    if (!q.Eof()) Texto = q.Fields(0).asString();
}

// ---- Clock and sequences ----

db::DateTime DataHoraServidor(db::Database* Banco) {
    db::Query q("Data_Base");
    if (Banco) q.setDatabase(Banco);
    q.SQL().Add("select localtimestamp(0) Data from dual");
    return primeiraColuna(q).toDateTime();
}

double ProximaSequencia(std::string_view NomeSequence, db::Database* Banco) {
    const std::string nome = aparaNome(NomeSequence);
    try {
        // The name travels as a bound value and is resolved by the server as a sequence name.
        db::Query q("Data_Base");
        if (Banco) q.setDatabase(Banco);
        // The cast to regclass follows the server's rules for names: unquoted capitals are folded
        // and a schema prefix is accepted. A number drawn by nextval is not given back by a
        // rollback, so gaps in the sequence are normal.
        q.SQL().Add("SELECT nextval(cast(:nome as regclass)) SEQUENCIAL FROM DUAL");
        q.ParamByName("nome").setAsString(nome);
        q.Open();
        return q.FieldByName("SEQUENCIAL").asFloat();
    } catch (...) {
        throw std::runtime_error("Sequence " + nome + " não existe!");
    }
}

// ---- Lookups by key ----

std::vector<std::string> SqlBuscaCampo(std::string_view Tabela, std::string_view Campo,
                                       std::string_view CampoChave, TextoSql Condicao) {
    // The column list allows no aliases while the table list does. Table "orbek_fis.EMPRESA",
    // column "RAZAO_SOCIAL" and key "CODIGO_EMPRESA" give SELECT "razao_social" FROM
    // "orbek_fis"."empresa" WHERE "codigo_empresa" = :1.
    std::vector<std::string> linhas = {"SELECT " + listaSql(Campo, false) + " FROM " + listaSql(Tabela, true) +
                                       " WHERE " + NomeSql(aparaNome(CampoChave)) + " = :1"};
    // The parentheses keep an "or" inside the condition from escaping the key test: without them,
    // "key = :1 AND a or b" would also return rows of other keys.
    if (!Condicao.vazio()) linhas.push_back("AND (" + std::string(Condicao.texto()) + ")");
    return linhas;
}

db::Value BuscaCampo(std::string_view Tabela, std::string_view Campo, std::string_view CampoChave,
                     TextoSql Condicao, const db::Value& Valor) {
    db::Query q("Data_Base");
    q.SQL().setLines(SqlBuscaCampo(Tabela, Campo, CampoChave, Condicao));
    // The key goes as text here, whereas BuscaCampos binds it with its own type. A null key stays
    // null, and "= null" matches no row.
    q.ParamByName("1").setValue(textoDoValor(Valor));
    return primeiraColuna(q);
}

// The first match wins. When two selected columns share a name, such as F.NOME and E.NOME, the
// second can be reached only by position through Items.
db::Param* ListaParametros::FindParam(std::string_view Nome) {
    const QString procurado = QString::fromUtf8(Nome.data(), static_cast<qsizetype>(Nome.size()));
    for (auto& p : itens_)
        if (QString::fromStdString(p->name()).compare(procurado, Qt::CaseInsensitive) == 0) return p.get();
    return nullptr;
}

db::Param& ListaParametros::ParamByName(std::string_view Nome) {
    if (auto* p = FindParam(Nome)) return *p;
    throw db::DatabaseError("Parâmetro '" + std::string(Nome) + "' não encontrado.");
}

db::Param& ListaParametros::Add(const std::string& Nome) {
    // Each parameter has its own allocation, so references returned earlier stay valid when the
    // vector grows.
    itens_.push_back(std::make_unique<db::Param>(Nome));
    return *itens_.back();
}

std::unique_ptr<ListaParametros> BuscaCampos(std::string_view Tabelas, std::string_view Campos,
                                             std::string_view CampoChave, TextoSql Condicao,
                                             const db::Value& Valor,
                                             const std::vector<std::pair<std::string, db::Value>>& Extras) {
    db::Query q("Data_Base");
    q.SQL().setLines(SqlBuscaCampo(Tabelas, Campos, CampoChave, Condicao));
    q.ParamByName("1").setValue(Valor);
    for (const auto& [nome, valor] : Extras) q.ParamByName(nome).setValue(valor);
    q.Open();
    // A null pointer means no row was found; a row whose columns are all null still gives a full
    // list, with empty texts.
    if (q.Eof()) return nullptr;
    auto lista = std::make_unique<ListaParametros>();
    for (int i = 0; i < q.FieldCount(); ++i) {
        const db::Field& f = q.Fields(i);
        db::Param& p = lista->Add(f.FieldName());
        p.setDataType(f.dataType());
        p.setValue(f.isNull() ? std::string() : f.asString());
    }
    return lista;
}

void LeConfiguracao(std::string_view Coluna, db::Value& Valor) {
    db::Query q("Data_Base");
    // There is no WHERE or ORDER BY because the table is read as a single configuration row.
    q.SQL().Add("SELECT " + NomeSql(aparaNome(Coluna)) + " FROM ORBEK.CONFIG_ORBEK");
    Valor = primeiraColuna(q);
}

db::Value LeConfiguracao(std::string_view Coluna) {
    db::Value v;
    LeConfiguracao(Coluna, v);
    return v;
}

db::Query& AbreQuery(std::unique_ptr<db::Query>& Query, const std::string& SQL) {
    // The previous query object is destroyed here, so references kept from an earlier call on the
    // same pointer become invalid. If Open raises, Query already holds the new object.
    Query = std::make_unique<db::Query>("data_base");
    Query->SQL().setText(SQL);
    Query->Open();
    return *Query;
}

void AbreConsulta(db::Query& q, const std::string& SQL, const ParametrosConsulta& Params) {
    q.SQL().setText(SQL);
    for (const auto& [nome, valor] : Params) q.ParamByName(nome).setValue(valor);
    q.Open();
}

db::Value ValorConsulta(const std::string& SQL, const ParametrosConsulta& Params) {
    db::Query q;
    AbreConsulta(q, SQL, Params);
    return q.IsEmpty() ? db::Value() : q.Fields(0).value();
}

double CodigoPaisEmpresa(double Empresa) {
    db::Query q;
    AbreConsulta(q,
                 "select /*PRG# 3337*/ p.codigo_pais from orbek_fis.empresa e join orbek_fis.pais p on p.id_pais = e.id_pais"
                 " where e.codigo_empresa = :empresa::double precision",
                 {{"empresa", Empresa}});
    // The inner join drops a company that has no country, so an unknown company and one without a
    // country both give 0.
    return q.IsEmpty() ? 0 : q.FieldByName("CODIGO_PAIS").asFloat();
}

// ---- Messages ----

std::string TraduzMensagemErro(const std::string& Mensagem) {
    db::Query q("Data_Base");
    q.SQL().Add("select pkg_erro.mensagem_pkg(:mensagem) mensagem from dual");
    q.ParamByName("mensagem").setAsString(Mensagem);
    const std::string texto = primeiraColuna(q).toString();
    // Only the blank test uses the trimmed text; a non-blank translation is returned with its
    // spaces as the server sent it.
    return aparaNome(texto).empty() ? Mensagem : texto;
}

// ---- Audit log ----

void LiberaLogAuditoria() { g_logLiberado = true; }
bool LogAuditoriaLiberado() { return g_logLiberado; }

// Both steps matter: the reset drops a connection opened with old parameters, and clearing the
// flag allows a new attempt after an earlier failure.
void FechaConexaoAuditoria() {
    g_conexaoAuditoria.reset();
    g_conexaoAuditoriaFalhou = false;
}

std::string ConexaoSeparada(const db::Lines& Parametros, std::string_view NomeAplicacao) {
    // SERVER NAME is added unquoted because it already is a piece of connection string, such as
    // the "host='...' port='...'" text EnderecoDaSessao builds. User, password and application
    // name are single values and are quoted. An empty user or password is left out, so libpq
    // applies its own defaults.
    std::string conexao = Parametros.Values("SERVER NAME");
    const std::string usuario = Parametros.Values("USER NAME");
    const std::string senha = Parametros.Values("PASSWORD");
    if (!usuario.empty()) conexao += " user=" + valorConexao(usuario);
    if (!senha.empty()) conexao += " password=" + valorConexao(senha);
    conexao += " application_name=" + valorConexao(std::string(NomeAplicacao));
    return conexao;
}

std::string OpcoesTlsConexao() {
    std::string opcoes;
    // Each key starts with a blank so the result can be appended directly to another connection
    // string. A variable set to an empty text counts as not set.
    for (const auto& [ajuste, chave] : {std::pair{"ORBEK_PGSSLMODE", " sslmode="}, {"ORBEK_PGSSLROOTCERT", " sslrootcert="}})
        if (const char* v = std::getenv(ajuste); v && *v) opcoes += chave + valorConexao(v);
    return opcoes;
}

void RegistraLogAuditoria(const std::string& Observacao, std::string_view Acao, std::string_view Formulario) {
    // Logging is on when the value is 0, not when it is 1. Null, any other number and text that
    // does not parse as a number all end the routine here. The reads of the setting and of the
    // user stand outside the try blocks, so their errors do reach the caller.
    const db::Value ativa = LeConfiguracao("ativa_log_auditoria");
    if (ativa.isNull()) return;
    if (ativa.kind() == db::Value::Kind::Text) {
        const auto n = db::parseFloat(ativa.toString());
        if (!n || *n != 0) return;
    } else if (ativa.toDouble() != 0) {
        return;
    }
    if (UsuarioBanco() == "ORBEK") return;
    if (!g_logLiberado) return;

    const std::vector<db::Value> valores = {std::string(Formulario), std::string(Acao), Observacao};
    // A successful insert returns at once, so the row is not written twice. With no separate
    // connection, or after a failed insert on it, control goes on to the shared connection. The
    // failure flag stays false after such a drop, which lets the next call reconnect.
    if (db::Database* propria = ConexaoPropria()) {
        try {
            propria->execute(kInsereLog, valores);
            return;
        } catch (...) {
            // The connection may have dropped: open it again next time; this row goes below.
            g_conexaoAuditoria.reset();
        }
    }
    try {
        db::databaseByAlias(db::kDataBaseAlias).execute(kInsereLog, valores);
    } catch (...) {
        // An audit row never stops the screen's action.
    }
}

void RegistraLogRetorno(std::string_view Formulario, std::string_view Acao, const std::string& Observacao) noexcept {
    try {
        db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
        // Unlike RegistraLogAuditoria, this checks neither the setting, the user nor the release
        // flag. The texts are built inside the try as well, so even a failed allocation cannot
        // leave this noexcept function.
        db::EmTransacao(banco, "registra_log_retorno", [&] {
            banco.execute(kInsereLog, {std::string(Formulario), std::string(Acao), Observacao});
        });
    } catch (...) {
        // A log row never stops the operation it records.
    }
}

std::string GeraNossoNumeroTitulo(db::Database& Banco, double SequencialTitulo) {
    // The result of the package call is not used; the number is read back from the title's row
    // once the unit has finished, so a title that already had a number returns that one.
    db::EmTransacao(Banco, "gera_nosso_numero", [&] {
        Banco.execute("select pkg_titulo_receber.geranossonumero($1)", {SequencialTitulo});
    });
    const db::Result r = Banco.execute(
        "select numero_titulo_banco from orbek_fin.titulo_receber where sequencial_titulo_receber = $1", {SequencialTitulo});
    // A missing title and a title without a number both give an empty text. The characters are
    // copied into a string while r still owns the result.
    return PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0) ? std::string() : std::string(PQgetvalue(r.get(), 0, 0));
}

// ---- Session hand-shake ----

std::string EnderecoDaSessao(PGconn* Sessao) {
    if (!Sessao) return {};
    std::string endereco;
    // Empty options are skipped so that libpq falls back to its defaults, and the blank goes only
    // between pairs: host='h' port='5432'.
    const auto junta = [&](const char* chave, const char* valor) {
        if (!valor || !*valor) return;
        if (!endereco.empty()) endereco += ' ';
        endereco += std::string(chave) + "=" + valorConexao(valor);
    };
    junta("host", PQhost(Sessao));
    junta("port", PQport(Sessao));
    junta("dbname", PQdb(Sessao));
    // PQconninfo allocates the array, which ends at a null keyword and must be freed with
    // PQconninfoFree. It returns null when memory runs out, and the address is then returned
    // without the TLS options.
    if (PQconninfoOption* opcoes = PQconninfo(Sessao)) {
        for (const PQconninfoOption* o = opcoes; o->keyword; ++o)
            if (std::string_view(o->keyword) == "sslmode" || std::string_view(o->keyword) == "sslrootcert")
                junta(o->keyword, o->val);
        PQconninfoFree(opcoes);
    }
    return endereco;
}

std::string LeParametrosBDE() {
    db::Query q("data_base");
    // In LIKE the asterisks are ordinary characters and only "%" is a wildcard, so this selects
    // names that begin with "*BDE*".
    q.SQL().Add("select * from orbek.orbek_session where name like '*BDE*%' order by n_value");
    q.Open();
    // A separate connection goes only to the session's own server, as the session's own login.
    PGconn* sessao = q.database()->handle();
    std::string texto;
    while (!q.Eof()) {
        QString nome = QString::fromStdString(q.FieldByName("name").asString());
        nome.remove(QStringLiteral("*BDE*"));
        std::string valor = q.FieldByName("c_value").asString();
        // The replacement needs the exact name in capitals once the prefix is removed, as in
        // "*BDE*SERVER NAME". It changes the value of a row that exists; no line is added when the
        // host wrote no such row.
        if (sessao && nome == QStringLiteral("SERVER NAME")) valor = EnderecoDaSessao(sessao);
        if (sessao && nome == QStringLiteral("USER NAME")) valor = PQuser(sessao);
        texto += nome.toStdString() + "=" + valor + "\r\n";
        q.Next();
    }
    // The rows are deleted only after all of them have been read, so a second call in the same
    // session finds nothing unless the host writes them again or the delete is rolled back.
    q.Close();
    db::Query apaga("data_base");
    apaga.SQL().Add("delete from orbek.orbek_session where name like '*BDE*%'");
    apaga.ExecSQL();
    return texto;
}

// ---- The screen's session proven to a separate connection ----

ProvaSessaoTela::ProvaSessaoTela(db::Database& Separada) : tela_(db::databaseByAlias(db::kDataBaseAlias)) {
    // The order is fixed: the backend id of the separate connection is read first because the
    // proof taken on the screen's session is keyed to it. The id is kept as text for the
    // destructor, which needs the same key to release the proof.
    db::Result autorizador = Separada.execute("select pg_backend_pid()::text");
    autorizador_ = PQgetvalue(autorizador.get(), 0, 0);
    db::Result prova = tela_.execute("select orbek.prova_sessao_tela($1::integer)::text", {db::Value(autorizador_)});
    // A null answer means the proof was not taken. Throwing from the constructor means the
    // destructor does not run, so no release is sent for it.
    if (PQgetisnull(prova.get(), 0, 0))
        throw Refusal("A sessão da tela não pôde ser identificada ao servidor. Tente novamente!", Refusal::Kind::Warning);
    pid_ = std::atoi(PQgetvalue(prova.get(), 0, 0));
}

ProvaSessaoTela::~ProvaSessaoTela() {
    // An exception leaving a destructor would end the program, so failures stop here. The object
    // holds only a reference to the shared database, which must outlive it.
    try {
        tela_.execute("select orbek.solta_prova_sessao_tela($1::integer)", {db::Value(autorizador_)});
    } catch (...) {
    }
}

// ---- Transactions of separate connections ----

void IniciaTransacaoFD(db::Database& Conexao, IsolamentoFD Opcoes) {
    // The texts follow the order of IsolamentoFD, whose value is the index: RepeatableRead is 1
    // and gives "repeatable read". A new level must be added at the same position in both.
    static const char* const niveis[] = {"read committed", "repeatable read", "serializable"};
    Conexao.StartTransaction();
    // PostgreSQL accepts a change of isolation level only before the first query of a transaction,
    // so this must come right after the start.
    Conexao.execute(std::string("set transaction isolation level ") + niveis[static_cast<int>(Opcoes)]);
}

void ConfirmaTransacaoFD(db::Database& Conexao) { Conexao.Commit(); }

void DesfazTransacaoFD(db::Database& Conexao) { Conexao.Rollback(); }

} // namespace orbek
