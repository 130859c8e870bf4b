// The RPS of a service note read from the database, in both layouts, against the strict reader of
// each layout: the sums over the service items, the print data, the titles (Birigui: a block each
// only when there are several), the items, the municipal registration in homologation, the
// observation on one line, and a note that is no service note.
#include "edoc/nfse/nfse_rps.h"

#include "platform/db/db.h"
#include "tests/edoc/apoio_transmissao.h"
#include "tests/edoc/nfse/conferencia_rps.h"
#include "tests/support/banco_compartilhado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

// An empty list gives an empty string, so comparing the result with "" both asserts that the
// strict reader found no fault and prints each fault when it did. The same join prints the whole
// RPS in the failure message.
std::string juntaFaltas(const std::vector<std::string>& f) {
    std::string t;
    for (const std::string& l : f) t += l + "\n";
    return t;
}

// Counts whole lines equal to the value, not prefixes: "INCLUIRFATURA" matches the block opener,
// while a field line such as "Codatividade=0101" counts only when given with its value.
std::size_t contaRPS(const std::vector<std::string>& l, const std::string& valor) {
    return static_cast<std::size_t>(std::count(l.begin(), l.end(), valor));
}

} // namespace

// One service note, 134701, with two items and two titles, built inside a transaction that is
// never committed. lerDadosRPS receives no connection, yet it must see these uncommitted rows, so
// it has to read through the same session as banco. A test may change or delete the rows freely,
// since TearDown rolls everything back.
struct NFSeRPSTest : ::testing::Test {
    db::Database& banco = bancoCompartilhado();

    void SetUp() override {
        // The connection is shared between tests, so a transaction left open by an earlier one is
        // dropped before this one starts.
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
        // The registration differs from the 555555 expected in homologation, so the tests can tell
        // which of the two was written.
        banco.execute("update orbek_fis.empresa set inscricao_municipal = '778899', email_financeiro = 'financeiro@boavista.com.br'"
                      " where codigo_empresa = 1");
        // Document, CEP, phone and state registration are stored with their punctuation, so that a
        // layout field holding only digits proves the stripping: '78098-000' has to come out as
        // 78098000.
        banco.execute("insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj, endereco, numero, bairro, cep, codigo_cidade, uf,"
                      " fone, inscricao_estadual, inscricao_municipal) values (134700, 'Cliente Serviços Ltda', '11.444.777/0001-61',"
                      " 'Av. do Couro', '1200', 'Distrito Industrial', '78098-000', 5103403, 'MT', '(65) 3333-4444', '13.123.456-7', '4455')");
        banco.execute("insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
                      " (134700, 134700, 'FA', 'fiscal@cliente.com.br')");
        // The "|" inside the address is deliberate: it is also the separator of the print data,
        // and left in place it would split EndCobranca into two fields.
        banco.execute("insert into orbek_fin.cliente (codigo_cliente, id_entidade, endereco_cobranca, numero_cobranca, bairro_cobranca,"
                      " cidade_cobranca, uf_cobranca) values (134700, 134700, 'Rua da Cobrança|Fundos', '7', 'Centro', 'Cuiabá', 'MT')");
        banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, numero_documento, serie, data_emissao, codigo_empresa,"
                      " id_entidade_dest, tipo_documento, situacao) values (134701, 501, '1', '2026-12-18 09:30:00', 1, 134700, 'S', 'D')");
        // The activity code here is the fallback for items that have none. The observation holds a
        // real CR LF, because the E'' literal turns the escapes into control characters.
        banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, codigo_empresa, codigo_atividade_servico,"
                      " observacoes_corpo) values (134701, 134701, 1, '0101', E'Serviço de abate\\r\\nlote 7')");
        // The two items differ in each value the layouts sum or pick. INSS at 11%: 1000.00 gives
        // 110.00 and 333.33 gives 36.67, together 146.67; income tax at 1.5%: 15.00 + 5.00 =
        // 20.00. The first item has no activity code of its own, the second has '0202'.
        banco.execute(
            "insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, descricao, quantidade,"
            " valor_unitario, valor_total, base_calculo_pis, aliquota_percentual_pis, base_calculo_cofins, aliquota_percentual_cofins,"
            " irrf, inss, csll, iss, codigo_natureza_operacao, codigo_atividade_servico) values"
            " (134701, 134701, 'Abate de bovinos', 10, 100, 1000, 1000, 1.65, 1000, 7.6, 1.5, 11, 1, 2, 5933, null),"
            " (134702, 134701, 'Desossa', 3, 111.11, 333.33, 333.33, 1.65, 333.33, 7.6, 1.5, 11, 1, 5, 5949, '0202')");
        // The two titles reach the note by different routes: 134701 names it in its own column,
        // 134702 has null there and is tied only by the relationship row inserted next. Both must
        // be found for the total of 666.66 + 666.67 = 1333.33.
        banco.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, numero_titulo,"
                      " data_vencimento, valor) values (134701, 134701, '501-1', '2027-01-18', 666.66),"
                      " (134702, null, '501-2', '2027-02-18', 666.67)");
        banco.execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
                      " values (134702, 134701)");
    }
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    // Reads and composes the fixture's note in one step. The default environment, 2, is
    // homologation; without a printer no IMPRESSORA line is written.
    std::vector<std::string> rps(const char* cidade, int ambiente = 2, std::optional<std::string> impressora = std::nullopt) {
        return montarRPS(lerDadosRPS(134701, {cidade, ambiente, std::move(impressora)}));
    }
};

TEST_F(NFSeRPSTest, TheCommonLayoutFromTheDatabase) {
    const std::vector<std::string> l = rps("Cuiabá");
    EXPECT_EQ(juntaFaltas(conferirRPS(l, false)), "") << juntaFaltas(l);
    struct Caso {
        const char* campo;
        const char* valor;
    };
    // Sums over the two service items (each rounded to two places), the largest description, unit
    // value and ISS rate; the recipient's data as digits where the layout wants digits.
    const Caso casos[] = {
        {"NumeroRps", "501"}, {"SerieRps", "1"}, {"DataEmissao", "18/12/2026"}, {"CodigoCidadePrestacao", "5103403"},
        {"RazaoSocialTomador", "Cliente Serviços Ltda"}, {"CodigoCidadeTomador", "5103403"}, {"TelefoneTomador", "6533334444"},
        {"CepTomador", "78098000"}, {"CpfCnpjTomador", "11444777000161"}, {"InscricaoEstadualTomador", "131234567"},
        {"InscricaoMunicipalPrestador", "555555"}, {"CodigoTributacaoMunicipio", "0101"}, {"InscricaoMunicipalTomador", "4455"},
        {"ValorPis", "22.00"}, {"ValorCofins", "101.33"}, {"ValorCsll", "13.33"}, {"ValorIr", "20.00"}, {"ValorInss", "146.67"},
        {"QuantidadeServicos", "13.00"}, {"DiscriminacaoServico", "Desossa"}, {"ValorUnitarioServico", "111.11"},
        {"AliquotaISS", "5.00"}, {"idIntegracao", "134701"},
    };
    for (const Caso& c : casos) EXPECT_EQ(campoRPS(l, c.campo), c.valor) << c.campo;
    const std::string impressao = campoRPS(l, "dadosimpressao");
    // Only the start is compared, so the amount in words stays open. With two titles the number is
    // that of the last one, 501-2, and the due date becomes "Parcelado" instead of a date.
    EXPECT_EQ(impressao.rfind("NumeroFatura=501-2|ValorTotalLiquido=1333.33|DataVencimentoFatura=Parcelado|PrestacaoServ=xxxxx"
                              "|ValorExtenso=",
                              0),
              0u)
        << impressao;
    // The billing address loses the separator it held; the observation is on one line.
    EXPECT_NE(impressao.find("|EndCobranca=Rua da Cobrança Fundos, 7, Centro, Cuiabá, MT|Observacao=Serviço de abate lote 7"),
              std::string::npos)
        << impressao;
    EXPECT_EQ(campoRPS(l, "EmailDestinatario"), "fiscal@cliente.com.br");
    // "<sem campo>" stands for a field that is absent, which is different from one present with an
    // empty value.
    EXPECT_EQ(campoRPS(l, "IMPRESSORA"), "<sem campo>");
    // In production the company's own registration; the printer line when it is chosen.
    const std::vector<std::string> p = rps("Cuiabá", 1, std::string("HP Faturamento"));
    EXPECT_EQ(juntaFaltas(conferirRPS(p, false)), "") << juntaFaltas(p);
    EXPECT_EQ(campoRPS(p, "InscricaoMunicipalPrestador"), "778899");
    EXPECT_EQ(campoRPS(p, "IMPRESSORA"), "HP Faturamento");
}

TEST_F(NFSeRPSTest, TheBiriguiLayoutWritesItsTitlesOnlyWhenSeveralAndEachServiceItem) {
    struct Caso {
        const char* sql;  // what the note's titles become first
        std::size_t blocos;
        const char* vencimento;
    };
    // The order matters, as both cases run in the same transaction. "select 1" changes nothing and
    // leaves two titles; the delete then cuts the link of 134702, so only 134701 remains, its own
    // date is shown and no title block is written.
    const Caso casos[] = {
        {"select 1", 2, "Parcelado"},
        {"delete from orbek_fin.relacionamento_titulo_receber where sequencial_titulo_receber = 134702", 0, "18/01/2027"},
    };
    for (const Caso& c : casos) {
        banco.execute(c.sql);
        const std::vector<std::string> l = rps("BIRIGUI");
        EXPECT_EQ(juntaFaltas(conferirRPS(l, true)), "") << juntaFaltas(l);
        EXPECT_EQ(contaRPS(l, "INCLUIRFATURA"), c.blocos);
        EXPECT_EQ(contaRPS(l, "INCLUIRSERVICO"), 2u);
        // The bars on both sides make the match cover the whole field, not just part of a longer
        // value.
        EXPECT_NE(campoRPS(l, "DADOSIMPRESSAO").find(std::string("|DataVencimentoFatura=") + c.vencimento + "|"), std::string::npos)
            << campoRPS(l, "DADOSIMPRESSAO");
        // This is the second item's operation code; the first item has 5933.
        EXPECT_EQ(campoRPS(l, "CodNaturezaOperacao"), "5949");
        // The address expected here is the company's finance e-mail set in SetUp, not the client's
        // address that the common layout puts in EmailDestinatario.
        EXPECT_EQ(campoRPS(l, "EmailTomador"), "financeiro@boavista.com.br");
        EXPECT_EQ(campoRPS(l, "tppessoa"), "J");
        EXPECT_EQ(campoRPS(l, "Irrf"), "20.00");
        EXPECT_EQ(campoRPS(l, "InscricaoMunicipalEmissor"), "555555");
        // The items in their order: the first takes the note's activity code, the second its own.
        EXPECT_EQ(campoRPS(l, "Codatividade"), "0101");
        // The search for 0202 starts after the first item's line, so it passes only if the items
        // keep their order.
        auto segundo = std::find(l.begin(), l.end(), "Codatividade=0101");
        ASSERT_NE(segundo, l.end());
        EXPECT_NE(std::find(segundo + 1, l.end(), "Codatividade=0202"), l.end());
        // Each item keeps its own ISS rate here, 2.00 for the first, where the common layout
        // carries just the largest, 5.00.
        EXPECT_NE(std::find(l.begin(), l.end(), "Aliquota=2.00"), l.end());
    }
    // Two titles: each block names its title, date and value.
    banco.execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
                  " values (134702, 134701)");
    // The link deleted by the loop's last case is back, so there are two titles again; the city is
    // also spelled in mixed case, which must select the same layout.
    const std::vector<std::string> l = rps("Birigui");
    auto bloco = std::find(l.begin(), l.end(), "INCLUIRFATURA");
    ASSERT_LT(std::distance(bloco, l.end()), static_cast<long>(l.size()));
    EXPECT_EQ(std::vector<std::string>(bloco, bloco + 5),
              (std::vector<std::string>{"INCLUIRFATURA", "NumFatura=501-1", "VencimentoFatura=18/01/2027", "ValorFatura=666.66",
                                        "SALVARFATURA"}));
}

TEST_F(NFSeRPSTest, ANoteWithoutTitlesAndANoteThatIsNoServiceNote) {
    banco.execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_nota_saida = 134701");
    // Deleting the links alone would still leave title 134701, which points at the note itself.
    banco.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber in (134701, 134702)");
    EXPECT_EQ(dadosImpressaoNFSe(134701), std::nullopt);
    const std::vector<std::string> comum = rps("Cuiabá");
    EXPECT_EQ(juntaFaltas(conferirRPS(comum, false)), "") << juntaFaltas(comum);
    // Without titles the common layout still writes the field: a single space stands in for the
    // print data and the observation follows, its CR LF turned into one space. Birigui, below,
    // leaves the field empty, without the observation.
    EXPECT_EQ(campoRPS(comum, "dadosimpressao"), " |Observacao=Serviço de abate lote 7");
    const std::vector<std::string> birigui = rps("BIRIGUI");
    EXPECT_EQ(juntaFaltas(conferirRPS(birigui, true)), "") << juntaFaltas(birigui);
    EXPECT_EQ(campoRPS(birigui, "DADOSIMPRESSAO"), "");
    EXPECT_EQ(contaRPS(birigui, "INCLUIRFATURA"), 0u);

    // A note without its outgoing note, or without a number, composes nothing.
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, numero_documento, serie, codigo_empresa, tipo_documento)"
                  " values (134702, 502, '1', 1, 'S')");
    EXPECT_THROW(lerDadosRPS(134702, {"Cuiabá", 2, std::nullopt}), ErroManager);
    // The outgoing note of 134701 is still there, so the missing number alone has to cause the
    // refusal.
    banco.execute("update orbek_nfe.nota_fiscal set numero_documento = null where id_nota_fiscal = 134701");
    EXPECT_THROW(lerDadosRPS(134701, {"BIRIGUI", 2, std::nullopt}), ErroManager);
}
