// Homologation of the boleto settings: the key of a pair in homologation, the divergences of a
// homologated pair (per database session) and their report.
#include "bo_fixture.h"
#include "boleto/bo_homologacao.h"
#include "boleto/bo_telas_boleto.h"
#include "frame/u_orbek_boleto.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/document.h"
#include "platform/ui/messages.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace orbek;
using namespace orbek::test;

namespace {

db::Database& base() { return conexaoDataBase(); }

std::string valor(db::Database& d, const std::string& sql)
{
    db::Result r = d.execute(sql, {});
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return "<nulo>";
    return PQgetvalue(r.get(), 0, 0);
}

constexpr const char* kPar = "id_especie_cobranca = 125 and sequencial_conta_corrente = 125";

// The run's values for title 125001 of species 125 on account 125.
EntradaHomologacao entrada()
{
    EntradaHomologacao e;
    e.Titulo = {{"SEQUENCIAL_TITULO_RECEBER", 125001.0},
                {"ID_ESPECIE_COBRANCA", 125.0},
                {"SEQ_CONTA_CORRENTE_DEFAULT", 125.0},
                {"NUMERO_DOCUMENTO_BOLETO", "N"},
                {"NOME_CEDENTE", "Frigorífico Homologado"},
                {"VALOR_MINIMO_BOLETO", 2.5},
                {"CARTEIRA", "09"},
                {"FLAG_MENSAGEM", 1.0}};
    e.ParametrosFinanceiro = {{"IMPRIME_COMPROVANTE_ENTREGA", 1.0}};
    e.Parametros = {{"DESCONTO_ABATIMENTO_BOLETO", 0.0}};
    e.ObservacaoBoleto = "Não receber após <data desconto>.";
    e.PostoAgencia = "02";
    e.DadosAgenciaBoleto = "1234|5|||9876|0";
    return e;
}

} // namespace

struct HomologacaoTest : ::testing::Test {
    ui::ScriptedDialogs caixas;

    void SetUp() override { limpa(); }
    void TearDown() override { limpa(); }
    static void limpa()
    {
        db::Database& d = base();
        if (d.InTransaction())
            d.Rollback();
        d.execute(std::string("delete from orbek_fin.homologacao_boleto where ") + kPar);
        d.execute(std::string("delete from orbek_fin.historico_homologacao where ") + kPar);
        d.execute("delete from orbek_fin.divergencia_homologacao_boleto where id_especie_cobranca = 125");
    }
    static void par(const char* homologado)
    {
        base().execute(std::string("insert into orbek_fin.homologacao_boleto (id_homologacao_boleto,"
                                   " id_especie_cobranca, sequencial_conta_corrente, homologado)"
                                   " values (125001, 125, 125, ") +
                       homologado + ")");
    }
    // Stores the key of the values while in homologation, then homologates the pair.
    void homologa(const EntradaHomologacao& e)
    {
        par("null");
        VerificaHomologacaoBoleto(e);
        base().execute("update orbek_fin.homologacao_boleto set homologado = 1 where id_homologacao_boleto = 125001");
        caixas.clear();
    }
    static std::vector<std::vector<std::string>> divergencias(db::Database& d)
    {
        db::Result r = d.execute("select campo_alterado, valor_antigo, valor_novo"
                                 "  from orbek_fin.divergencia_homologacao_boleto"
                                 " where sessao = orbek.id_sessao() order by campo_alterado",
                                 {});
        std::vector<std::vector<std::string>> linhas;
        for (int i = 0; i < PQntuples(r.get()); ++i)
            linhas.push_back({PQgetvalue(r.get(), i, 0), PQgetvalue(r.get(), i, 1), PQgetvalue(r.get(), i, 2)});
        return linhas;
    }
};

TEST(ChaveHomologacao, HasTheFiftyEightValuesInTheirPositions)
{
    const std::string chave = MontaChaveHomologacao(entrada());
    const std::vector<std::string> v = SeparaTexto(chave, "|");
    ASSERT_EQ(v.size(), 58u) << chave;
    EXPECT_EQ(v[0], "N");
    EXPECT_EQ(v[3], "2,5");  // numbers with the decimal comma
    EXPECT_EQ(v[8], "09");
    EXPECT_EQ(v[11], "Frigorífico Homologado");
    EXPECT_EQ(v[41], "1");
    EXPECT_EQ(v[42], "Não receber após <data desconto>.");
    EXPECT_EQ(v[43], "02");
    EXPECT_EQ(v[46], "1234");
    EXPECT_EQ(v[50], "9876");
    EXPECT_EQ(v[51], "0");
    EXPECT_EQ(v[52], "0");
    EXPECT_EQ(v[57], "1");
    EXPECT_STREQ(RotuloChaveHomologacao(12), "Nome Cedente");
    EXPECT_STREQ(RotuloChaveHomologacao(45), "Conta Correspondente");
    EXPECT_STREQ(RotuloChaveHomologacao(51), "Conta Correspondente");
    EXPECT_STREQ(RotuloChaveHomologacao(58), "Exibir Aviso de Término da Faixa");
}

TEST_F(HomologacaoTest, PairWithoutRowIsNotControlled)
{
    VerificaHomologacaoBoleto(entrada());
    EXPECT_TRUE(caixas.messages().empty());
    EXPECT_EQ(valor(base(), std::string("select count(*) from orbek_fin.historico_homologacao where ") + kPar), "0");
    EXPECT_FALSE(ExisteDivergenciaHomologacao());
    EXPECT_EQ(HomologacaoBoleto().Id_homologacao_boleto, 0);
}

TEST_F(HomologacaoTest, PairInHomologationStoresTheKeyAndItsHistory)
{
    par("null");
    const EntradaHomologacao e = entrada();
    VerificaHomologacaoBoleto(e);
    ASSERT_EQ(caixas.texts().join(QLatin1Char('|')).toStdString(), "ATENÇÃO! Conta Corrente em Homologação!");
    const std::string chave = valor(base(), std::string("select chave_boleto from orbek_fin.homologacao_boleto where ") + kPar);
    EXPECT_EQ(EmbaralhaTexto("D", chave, ""), MontaChaveHomologacao(e));
    EXPECT_EQ(valor(base(), std::string("select homologado || '/' || versao_chave_boleto || '/' ||"
                                        " (usuario_chave_boleto = upper(user)) || '/' ||"
                                        " (data_chave_boleto is not null)"
                                        "  from orbek_fin.homologacao_boleto where ") + kPar),
              "0/1/true/true");

    // Each boleto refreshes the key and adds one history row of type "B".
    VerificaHomologacaoBoleto(e);
    EXPECT_EQ(valor(base(), std::string("select count(*) || '/' || min(tipo) || '/' ||"
                                        " min(sequencial_titulo_receber) || '/' ||"
                                        " (max(h.data) = max(hb.data_chave_boleto))"  // the latest row, the key's date
                                        "  from orbek_fin.historico_homologacao h"
                                        "  join orbek_fin.homologacao_boleto hb using (id_especie_cobranca,"
                                        "       sequencial_conta_corrente)"
                                        " where h.id_especie_cobranca = 125 and h.sequencial_conta_corrente = 125")),
              "2/B/125001/true");
    EXPECT_FALSE(ExisteDivergenciaHomologacao());
    EXPECT_EQ(HomologacaoBoleto().Id_homologacao_boleto, 0);  // cleared after the check
}

TEST_F(HomologacaoTest, HomologatedPairReportsEachChangedSetting)
{
    EntradaHomologacao e = entrada();
    homologa(e);

    // Unchanged settings, or an observation that only gains a line break: no divergence.
    VerificaHomologacaoBoleto(e);
    EXPECT_FALSE(ExisteDivergenciaHomologacao());
    e.ObservacaoBoleto = "Não receber após <data desconto>.\r\n";
    VerificaHomologacaoBoleto(e);
    EXPECT_TRUE(caixas.messages().empty());
    EXPECT_FALSE(ExisteDivergenciaHomologacao());

    e.Titulo["NOME_CEDENTE"] = "Outro Cedente";
    VerificaHomologacaoBoleto(e);
    EXPECT_TRUE(caixas.messages().empty());
    using L = std::vector<std::vector<std::string>>;
    EXPECT_EQ(divergencias(base()), (L{{"Nome Cedente", "Frigorífico Homologado", "Outro Cedente"}}));
    EXPECT_TRUE(ExisteDivergenciaHomologacao());
    EXPECT_EQ(valor(base(), "select sequencial_titulo_receber || '/' || id_especie_cobranca || '/' ||"
                            " sequencial_conta_corrente from orbek_fin.divergencia_homologacao_boleto"),
              "125001/125/125");

    // An extra "|" shifts the positions: one row with the two highest positions.
    e.Titulo["NOME_CEDENTE"] = "Frigorífico Homologado";
    e.ObservacaoBoleto = "a|b";
    VerificaHomologacaoBoleto(e);
    EXPECT_EQ(divergencias(base()), (L{{"ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE", "57", "58"}}));
    ASSERT_EQ(caixas.messages().size(), 1u);
    EXPECT_EQ(caixas.last().caption, QStringLiteral(".:: Erro ::."));

    // The correspondent account, when the title has one, is the pair's account.
    e.ObservacaoBoleto = entrada().ObservacaoBoleto;
    e.Titulo["SEQ_CONTA_CORRENTE_DEFAULT"] = 999.0;
    e.Titulo["SEQ_CONTA_CORRESPONDENTE"] = 125.0;
    e.Titulo["NOME_CEDENTE"] = "Outro Cedente";
    VerificaHomologacaoBoleto(e);
    const auto d = divergencias(base());
    ASSERT_EQ(d.size(), 3u);  // the name, the default account and the correspondent account
    EXPECT_EQ(d[0][0], "Conta Correspondente");
    EXPECT_EQ(d[1][0], "Nome Cedente");
    EXPECT_EQ(d[2][0], "Sequencial Conta Corrente Default");
}

TEST_F(HomologacaoTest, EachConnectionKeepsItsOwnDivergences)
{
    EntradaHomologacao e = entrada();
    homologa(e);
    db::Database outra;
    outra.connect(connectionString());

    e.Titulo["NOME_CEDENTE"] = "Outro Cedente";
    VerificaHomologacaoBoleto(e);
    ASSERT_TRUE(ExisteDivergenciaHomologacao());

    // The other workstation checks the unchanged settings: its check empties only its own rows.
    VerificaHomologacaoBoleto(entrada(), &outra);
    EXPECT_FALSE(ExisteDivergenciaHomologacao(&outra));
    EXPECT_TRUE(ExisteDivergenciaHomologacao());
    EXPECT_EQ(divergencias(base()).size(), 1u);

    EntradaHomologacao o = entrada();
    o.Titulo["CARTEIRA"] = "17";
    VerificaHomologacaoBoleto(o, &outra);
    const auto deOutra = divergencias(outra);
    ASSERT_EQ(deOutra.size(), 1u);
    EXPECT_EQ(deOutra[0][0], "Carteira");
    ASSERT_EQ(divergencias(base()).size(), 1u);
    EXPECT_EQ(divergencias(base())[0][0], "Nome Cedente");
}

TEST_F(HomologacaoTest, ErrorsClearTheRecordAndReachTheCaller)
{
    par("null");
    EntradaHomologacao e = entrada();
    e.Titulo["NOME_CEDENTE"] = "Cedente €";  // outside the scrambler's characters
    EXPECT_THROW(VerificaHomologacaoBoleto(e), std::exception);
    EXPECT_EQ(HomologacaoBoleto().Id_homologacao_boleto, 0);
    EXPECT_EQ(valor(base(), std::string("select count(*) from orbek_fin.historico_homologacao where ") + kPar), "0");
}

namespace {
QString textoPaginas(const report::Document& doc)
{
    QStringList t;
    for (int i = 0; i < doc.pageCount(); ++i)
        t << doc.pageTexts(i);
    return t.join(QLatin1Char('\n'));
}
} // namespace

TEST_F(HomologacaoTest, ReportListsTheSessionsDivergencesWithTheirAccount)
{
    // Title 6002 (company 1, bank 237) on account 7101 of agency 701, species 1.
    struct Limpa {
        ~Limpa()
        {
            base().execute("delete from orbek_fin.homologacao_boleto where id_homologacao_boleto = 125001");
            base().execute("delete from orbek_fin.historico_homologacao where sequencial_conta_corrente = 7101");
            base().execute("delete from orbek_fin.divergencia_homologacao_boleto");
        }
    } limpa;
    EntradaHomologacao e = entrada();
    e.Titulo["SEQUENCIAL_TITULO_RECEBER"] = 6002.0;
    e.Titulo["ID_ESPECIE_COBRANCA"] = 1.0;
    e.Titulo["SEQ_CONTA_CORRENTE_DEFAULT"] = 7101.0;
    base().execute("insert into orbek_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca,"
                   " sequencial_conta_corrente) values (125001, 1, 7101)");
    VerificaHomologacaoBoleto(e);
    base().execute("update orbek_fin.homologacao_boleto set homologado = 1 where id_homologacao_boleto = 125001");
    e.Titulo["NOME_CEDENTE"] = "Cedente Novo";
    VerificaHomologacaoBoleto(e);

    // A row of another session is not listed.
    db::Database outra;
    outra.connect(connectionString());
    outra.execute("insert into orbek_fin.divergencia_homologacao_boleto (sequencial_conta_corrente,"
                  " id_especie_cobranca, sequencial_titulo_receber, campo_alterado, valor_antigo, valor_novo)"
                  " values (7101, 1, 6002, 'Carteira', '09', '17')");

    TF_Rel_DivergenciaHomologacao r;
    const QString t = textoPaginas(*r.Paginas());
    for (const char* esperado : {"Divergências Homologação Boleto", "Nome Cedente", "Frigorífico Homologado",
                                 "Cedente Novo", "237 - ", "1234 - Cuiabá Centro", "0045678-9 - Bradesco Pagamentos",
                                 "1 - Cobrança Bancária", "Usuário: "})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Carteira"))) << t.toStdString();
    EXPECT_FALSE(r.Q_DivergenciaHomologacaoBoleto.Active());
}

TEST_F(HomologacaoTest, APlainLoginStoresTheKeyButNeitherRegistersNorHomologatesPairs)
{
    par("null");
    db::Database login;
    login.connect(connectionString("FINANCEIRO", "financeiro"));
    VerificaHomologacaoBoleto(entrada(), &login);
    EXPECT_EQ(valor(base(), std::string("select homologado || '/' || usuario_chave_boleto || '/' ||"
                                        " (chave_boleto is not null)"
                                        "  from orbek_fin.homologacao_boleto where ") + kPar),
              "0/FINANCEIRO/true");
    EXPECT_EQ(valor(base(), std::string("select string_agg(usuario, ',') from orbek_fin.historico_homologacao where ") +
                                kPar),
              "FINANCEIRO");
    EXPECT_THROW(login.execute("update orbek_fin.homologacao_boleto set homologado = 1"
                               " where id_homologacao_boleto = 125001"),
                 std::exception);

    // A homologated pair is compared by the login; its rows are the login session's.
    base().execute("update orbek_fin.homologacao_boleto set homologado = 1 where id_homologacao_boleto = 125001");
    EntradaHomologacao e = entrada();
    e.Titulo["NOME_CEDENTE"] = "Outro Cedente";
    VerificaHomologacaoBoleto(e, &login);
    EXPECT_TRUE(ExisteDivergenciaHomologacao(&login));
    EXPECT_FALSE(ExisteDivergenciaHomologacao());

    const struct {
        const char* nome;
        const char* sql;
    } recusados[] = {
        {"voltar à homologação", "update orbek_fin.homologacao_boleto set homologado = 0 where id_homologacao_boleto = 125001"},
        {"cadastrar um par", "insert into orbek_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca,"
                             " sequencial_conta_corrente) values (125002, 125, 126)"},
        {"excluir o par", "delete from orbek_fin.homologacao_boleto where id_homologacao_boleto = 125001"},
    };
    for (const auto& r : recusados)
        EXPECT_THROW(login.execute(r.sql), std::exception) << r.nome;
    EXPECT_EQ(valor(base(), std::string("select count(*) || '/' || min(homologado) from orbek_fin.homologacao_boleto"
                                        " where id_especie_cobranca = 125")),
              "1/1");
}
