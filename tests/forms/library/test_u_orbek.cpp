// The shared database routines: session, company, clock, sequences, checked-name lookups,
// configuration, error text, and the audit log on its own connection.
#include "frame/data_module_library.h"
#include "frame/u_orbek.h"
#include "tests/forms/library/frame_fixture.h"
#include "tests/support/test_database.h"

#include <QString>

namespace orbek::test {
namespace {

using UOrbekTest = FrameTest;

// Statements sent so far through the library's database; an unchanged count shows that a routine
// answered without asking the server.
long long comandos() { return db::databaseByAlias("Data_Base").statementCount(); }

TEST_F(UOrbekTest, SessionUserAndCompany) {
    EXPECT_EQ(UsuarioBanco(), "COMPRADOR");
    // The expected number is looked up by the administrator under the demo login's name, so the
    // test does not depend on the order in which users were created.
    EXPECT_EQ(std::to_string(CodigoUsuarioBanco()),
              conexaoAdmin().valor("select user_id from all_users where username = $1", {usuarioDemo()}));
    EXPECT_EQ(EmpresaAtual(), db::Value(1));
    // The company belongs to the session: EmpresaAtual reads back what SetEmpresa has just put
    // there.
    DataModule_Library->SetEmpresa(2);
    EXPECT_EQ(EmpresaAtual(), db::Value(2));
    EXPECT_EQ(RamoAtividade(1), "FRIG");
    EXPECT_EQ(RamoAtividade(99), "");
    std::string nome;
    NomeBaseDados(nome);
    EXPECT_EQ(nome, QString::fromStdString(databaseName()).toUpper().toStdString());
    // The starting text shows that the routine replaces the argument; had it left it alone, the
    // check for "SR:" at the beginning would fail.
    std::string sessao = "inalterado";
    IdentificacaoSessao(sessao);
    EXPECT_EQ(sessao.rfind("SR:", 0), 0u) << sessao;
    EXPECT_NE(sessao.find(" DB:" + databaseName()), std::string::npos) << sessao;
    EXPECT_NE(sessao.find(" UC:COMPRADOR"), std::string::npos) << sessao;
}

TEST_F(UOrbekTest, CompanyNames) {
    const long long antes = comandos();
    // Zero and negative codes stand for all companies and get a fixed text. A positive code
    // without a row, as 99 below, gives an empty name instead.
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-3), "<Todas>");
    EXPECT_EQ(comandos(), antes) << "no statement for 0 or less";
    EXPECT_EQ(NomeEmpresa(1), "FRIGORÍFICO BOA VISTA LTDA");
    EXPECT_EQ(NomeEmpresa(99), "");
}

TEST_F(UOrbekTest, CompanyLogo) {
    auto logo = LogotipoEmpresa();
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->size(), QSize(96, 32));
    // The logo follows the session's current company, so the change to company 2 is enough for an
    // empty result.
    DataModule_Library->SetEmpresa(2);  // no logo
    EXPECT_FALSE(LogotipoEmpresa());
}

TEST_F(UOrbekTest, ServerClock) {
    const db::DateTime servidor = DataHoraServidor();
    // Date-times subtract to days, so 1.0 / 24 / 60 is one minute; the check allows that much
    // between server and test machine.
    EXPECT_LT(std::abs(servidor - db::DateTime::now()), 1.0 / 24 / 60) << servidor.toString();
    int a, m, d, h, n, seg, ms;
    servidor.decode(a, m, d, h, n, seg, ms);
    EXPECT_EQ(ms, 0) << "whole seconds";
}

TEST_F(UOrbekTest, SequencesByTrimmedNameAndOneMessageForEveryFailure) {
    conexaoAdmin().exec("create sequence if not exists orbek.sq_teste_frame");
    // The library's session is a plain login, which may not draw from a sequence the administrator
    // created without this grant.
    conexaoAdmin().exec("grant usage on sequence orbek.sq_teste_frame to orbek_user");
    // Blanks around the name and its letter case do not matter: both spellings draw from one
    // sequence, so the second call gives the first number plus 1.
    const double primeiro = ProximaSequencia("  orbek.SQ_TESTE_FRAME ");
    EXPECT_EQ(ProximaSequencia("orbek.sq_teste_frame"), primeiro + 1);
    // A missing sequence, a table in place of a sequence and a text with SQL in it all end in the
    // same message, which carries the name without its outer blanks.
    const std::vector<std::pair<std::string, std::string>> casos = {
        {" orbek.sq_nao_existe ", "Sequence orbek.sq_nao_existe não existe!"},
        {"orbek.config_orbek", "Sequence orbek.config_orbek não existe!"},
        {"x'); drop table orbek.log_orbek; --", "Sequence x'); drop table orbek.log_orbek; -- não existe!"},
    };
    for (const auto& [nome, mensagem] : casos) {
        try {
            ProximaSequencia(nome);
            ADD_FAILURE() << nome;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), mensagem);
        }
    }
    // The drop hidden in the last name was not run: the table is still there.
    EXPECT_EQ(conexaoAdmin().valor("select to_regclass('orbek.log_orbek') is not null"), "t");
}

TEST(BuscaCampoSql, OneLineWithoutConditionTwoWithIt) {
    // Names are put in lower case and quoted part by part, because PostgreSQL takes a quoted name
    // literally and "EMPRESA" would not find the table empresa. The value stays out of the text,
    // as :1.
    EXPECT_EQ(SqlBuscaCampo("orbek_fis.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", ""),
              (std::vector<std::string>{
                  "SELECT \"razao_social\" FROM \"orbek_fis\".\"empresa\" WHERE \"codigo_empresa\" = :1"}));
    // The condition is copied as written, on a line of its own. The parentheses keep an OR inside
    // it from undoing the comparison with the key. Unlike the names it is not checked, so callers
    // must not build it from typed text.
    EXPECT_EQ(SqlBuscaCampo("orbek_mat.fornecedor F, orbek_ven.entidade E", "F.ID_ENTIDADE, E.NOME", "F.CODIGO",
                            "E.ID_ENTIDADE = F.ID_ENTIDADE"),
              (std::vector<std::string>{"SELECT \"f\".\"id_entidade\", \"e\".\"nome\" FROM \"orbek_mat\".\"fornecedor\" "
                                        "\"f\", \"orbek_ven\".\"entidade\" \"e\" WHERE \"f\".\"codigo\" = :1",
                                        "AND (E.ID_ENTIDADE = F.ID_ENTIDADE)"}));
    // Anything but plain names is refused before a statement is built.
    const std::vector<std::array<const char*, 3>> recusados = {
        {"orbek_fis.empresa; drop table x", "razao_social", "codigo_empresa"},
        {"orbek_fis.empresa", "razao_social from orbek.log_orbek --", "codigo_empresa"},
        {"orbek_fis.empresa", "razao_social", "codigo_empresa = 1 or 1"},
        {"orbek_fis.empresa", "\"razao_social\"", "codigo_empresa"},
        {"orbek_fis.empresa", "", "codigo_empresa"},
        {"orbek_fis.empresa a b", "razao_social", "codigo_empresa"},
    };
    for (const auto& r : recusados)
        EXPECT_THROW(SqlBuscaCampo(r[0], r[1], r[2], ""), db::DatabaseError) << r[0] << " / " << r[1] << " / " << r[2];
}

TEST_F(UOrbekTest, BuscaCampoReadsOneValue) {
    EXPECT_EQ(BuscaCampo("orbek_fis.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 2).toString(),
              "Frigorífico Boa Vista Ltda - Filial Rondonópolis");
    // The key may come as text for a numeric column: "1" finds company 1.
    EXPECT_EQ(BuscaCampo("orbek_fis.EMPRESA", "UF", "CODIGO_EMPRESA", "", db::Value("1")).toString(), "MT");
    // No row gives a null value, not an error, so the caller cannot tell it from a row whose
    // column is null.
    EXPECT_TRUE(BuscaCampo("orbek_fis.EMPRESA", "UF", "CODIGO_EMPRESA", "", 42).isNull());
    // The extra condition narrows the key: the CGC belongs to company 1, so "> 0" finds it and ">
    // 1" gives null.
    EXPECT_EQ(BuscaCampo("orbek_fis.EMPRESA", "CODIGO_EMPRESA", "CGC", "CODIGO_EMPRESA > 0", "11222333000181"),
              db::Value(1.0));
    EXPECT_TRUE(BuscaCampo("orbek_fis.EMPRESA", "CODIGO_EMPRESA", "CGC", "CODIGO_EMPRESA > 1", "11222333000181").isNull());
    // A value travels bound: a quote in it is data, not SQL.
    EXPECT_TRUE(BuscaCampo("orbek_fis.EMPRESA", "UF", "RAZAO_SOCIAL", "", "x' or '1'='1").isNull());
    // A misspelt column is the database's error.
    EXPECT_THROW(BuscaCampo("orbek_fis.EMPRESA", "NAO_EXISTE", "CODIGO_EMPRESA", "", 1), db::DatabaseError);
}

TEST_F(UOrbekTest, BuscaCamposGivesNamedTextParameters) {
    // The key 2.0 is bound to the branch column and the named :MATRIZ gets 1 from the list, so the
    // row is company 2 as a branch of company 1.
    auto lista = BuscaCampos("orbek_fis.empresa E, orbek_fis.filial F", "E.RAZAO_SOCIAL, E.LOGOTIPO, E.CODIGO_EMPRESA",
                             "F.CODIGO_EMPRESA_FILIAL", "E.CODIGO_EMPRESA = F.CODIGO_EMPRESA_FILIAL AND F.CODIGO_EMPRESA = :MATRIZ",
                             2.0, {{"MATRIZ", 1}});
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->Count(), 3);
    // The parameter takes the column's name without the table alias E, and ParamByName finds it in
    // either letter case.
    EXPECT_EQ(lista->Items(0).name(), "RAZAO_SOCIAL");
    EXPECT_EQ(lista->ParamByName("razao_social").asString(), "Frigorífico Boa Vista Ltda - Filial Rondonópolis");
    EXPECT_EQ(lista->ParamByName("LOGOTIPO").asString(), "") << "null gives ''";
    // The type follows the column although the value is read as text: a number here, with "2" as
    // its text and no decimals.
    EXPECT_EQ(lista->ParamByName("CODIGO_EMPRESA").dataType(), db::FieldType::Float);
    EXPECT_EQ(lista->ParamByName("CODIGO_EMPRESA").asString(), "2");
    // No row gives an empty pointer, to be tested before use; a null column in a found row gives
    // '' instead.
    EXPECT_FALSE(BuscaCampos("orbek_fis.empresa", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 77.0));
}

TEST_F(UOrbekTest, ConfigurationByColumnName) {
    EXPECT_EQ(LeConfiguracao("CODIGO_PAIS_EMPRESA"), db::Value(1058.0));
    // Starts with a value so that the null read from the column is seen to replace it.
    db::Value v = "antes";
    LeConfiguracao("imprime_duplicata", v);
    EXPECT_TRUE(v.isNull());
    try {
        LeConfiguracao("coluna_que_nao_existe");
        ADD_FAILURE();
    } catch (const db::DatabaseError& e) {
        // 42703 is PostgreSQL's code for an undefined column: a well-formed but unknown name
        // reaches the server, and its error comes back with the code.
        EXPECT_EQ(e.sqlState(), "42703") << e.what();
    }
    // A column name cannot be bound like a value, so a text that is no plain name is refused.
    EXPECT_THROW(LeConfiguracao("1 from orbek.log_orbek --"), db::DatabaseError);
}

TEST_F(UOrbekTest, ErrorTextTranslation) {
    // Both the server's prefix and the CONTEXT lines after the message are cut off.
    EXPECT_EQ(TraduzMensagemErro("ERROR:  Ordem de compra já aprovada\nCONTEXT:  PL/pgSQL"), "Ordem de compra já aprovada");
    EXPECT_EQ(TraduzMensagemErro("ERROR:  "), "ERROR:  ") << "a text the package maps to blanks is kept";
    EXPECT_EQ(TraduzMensagemErro("ORA-20001: Saldo insuficiente"), "Saldo insuficiente");
}

TEST_F(UOrbekTest, ParametersOfASeparateConnection) {
    db::Lines p;
    p.setLines({"SERVER NAME=host=h port=1 dbname=d", "USER NAME=O'Neil", "PASSWORD=a b\\c"});
    // libpq's quoting: inside single quotes a quote and a backslash each get a backslash before
    // them, and the quotes keep the blank in the password. The server line goes in unquoted
    // because it is already a list of settings.
    EXPECT_EQ(ConexaoSeparada(p, "app"),
              "host=h port=1 dbname=d user='O\\'Neil' password='a b\\\\c' application_name='app'");
}

// Counts through the administrator's connection, which sees committed rows only; a row still
// pending in the host's transaction counts as 0.
std::string linhasLog(const std::string& form) {
    return conexaoAdmin().valor("select count(*) from orbek.log_orbek where form = $1", {form});
}

TEST_F(UOrbekTest, AuditRowsFollowTheirConditionsAndSurviveTheScreensRollback) {
    Conexao& admin = conexaoAdmin();
    // Auditing on (0) but no list screen created yet: nothing.
    admin.exec("update orbek.config_orbek set ativa_log_auditoria = 0");
    // The release lasts for the whole run and nothing here takes it back. If an earlier test
    // already gave it, this part cannot be checked and is passed over.
    if (!LogAuditoriaLiberado()) {
        RegistraLogAuditoria("antes", "insert", "F_Antes");
        EXPECT_EQ(linhasLog("F_Antes"), "0");
    }
    LiberaLogAuditoria();
    // Auditing off (1 or null): nothing.
    for (const char* valor : {"1", "null"}) {
        admin.exec(std::string("update orbek.config_orbek set ativa_log_auditoria = ") + valor);
        RegistraLogAuditoria("desligado", "insert", "F_Desligado");
        EXPECT_EQ(linhasLog("F_Desligado"), "0") << valor;
    }
    admin.exec("update orbek.config_orbek set ativa_log_auditoria = 0");

    // On: the row goes through its own connection; the screen's pending work is not committed
    // with it and the screen's rollback does not take it away.
    Conexao& host = conexaoHost();
    host.exec("begin");
    host.exec("insert into orbek.log_orbek (usuario, form) values ('TELA', 'F_Pendente')");
    // Written while the host's transaction is open. The administrator sees the row at once, before
    // any commit by the host, so it was committed elsewhere.
    RegistraLogAuditoria("Nota 123 alterada", "update", "F_Nota_Faturada");
    EXPECT_EQ(linhasLog("F_Nota_Faturada"), "1");
    host.exec("rollback");
    EXPECT_EQ(linhasLog("F_Nota_Faturada"), "1");
    EXPECT_EQ(linhasLog("F_Pendente"), "0");
    EXPECT_EQ(admin.valor("select usuario || '|' || action || '|' || observacao || '|' || (data is not null) "
                          "from orbek.log_orbek where form = 'F_Nota_Faturada'"),
              "COMPRADOR|update|Nota 123 alterada|true");

    // Without its own connection (the session's parameters do not log in) the row goes with the
    // screen's work: kept when the screen commits, gone when it rolls back.
    FechaConexaoAuditoria();
    // The open connection had to be closed first, since a new password does not disturb a session
    // already logged in. The next attempt to open one now fails.
    DataModule_Library->Database1.Params().setValues("PASSWORD", "senha-errada");
    host.exec("begin");
    RegistraLogAuditoria("desfeito", "delete", "F_SemConexao");
    // Asked on the host's connection, because the row is part of its open transaction and not
    // visible to others.
    EXPECT_EQ(host.valor("select count(*) from orbek.log_orbek where form = 'F_SemConexao'"), "1");
    host.exec("rollback");
    EXPECT_EQ(linhasLog("F_SemConexao"), "0");
    // With no transaction open the statement commits by itself, so the administrator sees the row
    // directly.
    RegistraLogAuditoria("gravado", "delete", "F_SemConexao");
    EXPECT_EQ(linhasLog("F_SemConexao"), "1");
    admin.exec("update orbek.config_orbek set ativa_log_auditoria = null");
}

} // namespace
} // namespace orbek::test
