// Advances of a settlement: the open value of an advance, the checks of choosing one, the most a
// chosen value may be, the limits of the discounts recalculation in both modes, the justification,
// the application to a legal-entity note, the devolution rule of leaving, this session's work rows,
// the removals kept until confirmation and the recalculation through an other settlement's context.
#include "faturamento_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "settlement/adiantamento_acerto_regras.h"
#include "settlement/consulta_acerto.h"
#include "settlement/recalculo_acerto_desconto.h"
#include "settlement/u_faturamento_detalhe_desconto.h"
#include "settlement/u_faturamento_entrada.h"

#include <QPointer>

#include <optional>
#include <string>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::test::faturamento;

namespace {

// Company 742 (kept out of company 7's lists). Order 745001 of the fixture's rancher (entity 7001,
// code 701) with a bank 745, a commitment 74501 and the advances each test writes.
constexpr double kOrdemAd = 745001;
// Goes into each title as codigo_fornecedor and into pendente as the FORNECEDOR parameter. The two
// uses have to agree, or the query looks for another supplier's advances.
constexpr double kRancher = 701;

// Builds what the tests share and never change: the order with its lots, the bank and the
// commitment. The advances are left out because each test writes its own and limpaAdiantamentos
// removes them again.
void dadosAdiantamento() {
    // The initialiser of a static local runs on the first call and is skipped afterwards, so the
    // order is created once per process although SetUp calls this before each test. If the lambda
    // throws, the static stays uninitialised and the next call tries again.
    static const bool feito = [] {
        db::Database& a = admin();
        ordemLotesFat(kOrdemAd);
        // A bank and a commitment left by an earlier run are accepted as they are, hence the "on
        // conflict do nothing" here and in the next insert.
        a.execute("insert into orbek_fin.banco (codigo_banco) values (745) on conflict do nothing");
        a.execute("insert into orbek_ger.empenho (codigo_empenho, descricao) values (74501, 'Adiantamento Gado')"
                  " on conflict do nothing");
        return true;
    }();
    (void)feito;
}

// An order advance with its payable title (origin "A", issued ten days ago).
void adiantamentoOrdem(double id, double valor, const std::string& tipo, bool pago, int venceEmDias = 5) {
    // The one id serves as key of the advance, of its payable title and of the title's cost row.
    // That is why a refusal for advance 745203 can be expected to name title 745203.
    db::Database& a = admin();
    // The advance points at the title through sequencial_titulo_pagar, so it is removed before the
    // title. Deleting first lets a test write the same id again with another type, due date or
    // payment state.
    a.execute("delete from orbek_pec.adiantamento_compra_gado where id_adiantamento_compra_gado = $1", {id});
    a.execute("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar = $1", {id});
    // The due date is today plus venceEmDias, so 0 falls due today and -1 is one day overdue. The
    // "case" has no "else": an unpaid title gets a null data_baixa, a paid one was settled nine
    // days ago, the day after its issue.
    a.execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, origem,"
              " valor, data_emissao, data_vencimento, data_baixa) values ($1, 742, $2, 'A', $3,"
              " localtimestamp(0)::date - 10, localtimestamp(0)::date + $4::int,"
              " case when $5::int = 1 then localtimestamp(0)::date - 9 end)",
              {id, kRancher, valor, static_cast<double>(venceEmDias), pago ? 1.0 : 0.0});
    // The cost row puts the title's whole value on commitment 74501, the same commitment that the
    // advance below names.
    a.execute("insert into orbek_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,"
              " valor) values ($1, $1, 74501, $2)",
              {id, valor});
    a.execute("insert into orbek_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, tipo,"
              " codigo_banco, valor, codigo_empenho, sequencial_titulo_pagar) values ($1, $2, $3, 745, $4, 74501, $1)",
              {id, kOrdemAd, tipo, valor});
}

// Returns the order to having no advances, on notes, on settlements or chosen. Ids from 745000 to
// 745999 are this suite's own, so a new test has to take its numbers from that range to be cleaned
// up. Payable titles are not removed here; a test that needs a fresh one deletes it itself.
void limpaAdiantamentos() {
    db::Database& a = admin();
    // An applied advance hangs either on an entry note or directly on a settlement, so both
    // columns are searched.
    a.execute("delete from orbek_pec.adiantamento_nota_entrada where valor between 0 and 100000"
              " and (sequencial_nota_entrada between 745000 and 745999 or id_acerto between 745000 and 745999)");
    a.execute("delete from orbek_pec.adiantamento_compra_gado where id_ordem_compra_gado = $1", {kOrdemAd});
    // The refund links are removed before the supplier advances they refer to.
    a.execute("delete from orbek_fin.adiantamento_resarcimento where id_adiantamento_fornecedor between 745000 and 745999");
    a.execute("delete from orbek_fin.adiantamento_fornecedor where id_adiantamento_fornecedor between 745000 and 745999");
    // Run by the admin connection on the table where the rows of different sessions lie together,
    // this also takes out those that LimpaEscolhidos leaves: rows written by another session, and
    // rows of order 745002.
    a.execute("delete from orbek_pec.temp_adiantamento_nota_entrada_sessao where id_ordem_compra_gado between 745000 and 745999");
    LimpaEscolhidos(kOrdemAd);
}

// Gives the open value of the order's advance as the pending list computes it. It reads the first
// row alone, so a test using it should keep a single advance on the order. An empty list also
// gives 0, which makes "fully used" and "not listed" look the same.
double pendente(double Ordem) {
    db::Query q;
    // DATA_ENTRADA_NOTA is bound as null: no entry date is given to the query.
    AbreConsultaAcerto(q, SqlAdiantamentosPendentes(),
                       {{"ORDEM", db::Value(Ordem)}, {"FORNECEDOR", db::Value(kRancher)}, {"EMPRESA", db::Value(kEmpresaLotes)},
                        {"DATA_ENTRADA_NOTA", db::Value()}});
    return q.IsEmpty() ? 0 : q.FieldByName("VALOR").asFloat();
}

} // namespace

// The base SetUp comes first, then the shared data, then the clean-up. Cleaning before the test
// instead of after it means that rows left by an interrupted run do no harm, and that a failed
// test's rows can still be looked at.
struct AdiantamentoTest : FaturamentoTest {
    void SetUp() override {
        FaturamentoTest::SetUp();
        dadosAdiantamento();
        limpaAdiantamentos();
    }
};

// Follows one advance of 1000.00 through what reduces it: 300 on a note and 200 on another
// settlement leave 500, a received refund of 100 leaves 400, and the same refund marked as a
// trip's brings it back to 500.
TEST_F(AdiantamentoTest, AnAdvanceIsPendingWithWhatNotesOtherSettlementsAndReceivedRefundsLeaveOfIt) {
    adiantamentoOrdem(745101, 1000, "COMPRA", true);
    db::Database& a = admin();
    a.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto) values"
              " (745101, $1, 'C'), (745102, $1, 'R') on conflict do nothing",
              {kOrdemAd});
    // Ties note 745101 to settlement 745101, the note on which 300 of the advance is then used.
    a.execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada)"
              " values (745101, 745101, 745101) on conflict do nothing");
    a.execute("insert into orbek_pec.adiantamento_nota_entrada (sequencial_nota_entrada, codigo_empenho, valor,"
              " sequencial_titulo_pagar) values (745101, 74501, 300, 745101)");
    // The second use carries id_acerto and no note number, the other way an advance can be
    // applied. Together they leave 1000 - 300 - 200 = 500.
    a.execute("insert into orbek_pec.adiantamento_nota_entrada (id_acerto, codigo_empenho, valor, sequencial_titulo_pagar)"
              " values (745102, 74501, 200, 745101)");
    EXPECT_DOUBLE_EQ(pendente(kOrdemAd), 500);

    // A refund of 100.00 received on the advance's title.
    a.execute("insert into orbek_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, sequencial_titulo_pagar,"
              " codigo_fornecedor, codigo_empresa) values (745101, 745101, $1, 742)",
              {kRancher});
    // The receivable has a data_baixa of yesterday, which is what makes this a refund already
    // received.
    a.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, valor, data_baixa)"
              " values (745101, 100, localtimestamp(0)::date - 1) on conflict do nothing");
    // The insert names no columns. Both values are the same number, so the row does not depend on
    // the order of the columns.
    a.execute("insert into orbek_fin.adiantamento_resarcimento values (745101, 745101)");
    EXPECT_DOUBLE_EQ(pendente(kOrdemAd), 400);

    // A trip advance's refund is not the rancher's: it is not taken off.
    a.execute("insert into orbek_ven.adiantamento_viagem (id_adiantamento_viagem, id_adiantamento_fornecedor)"
              " values (745101, 745101) on conflict do nothing");
    // The refund row is still there; the trip row alone takes it out of the sum, 400 + 100 = 500.
    EXPECT_DOUBLE_EQ(pendente(kOrdemAd), 500);
    // limpaAdiantamentos does not touch the trip table. Left behind, this row would make the next
    // run see 500 where the step above expects 400.
    a.execute("delete from orbek_ven.adiantamento_viagem where id_adiantamento_viagem = 745101");
}

// Covers both sides of the due date for an unpaid ICMS advance: due tomorrow or today it may be
// chosen, one day late it may not. An unpaid purchase advance is refused even with five days to
// go, and a paid one is accepted.
TEST_F(AdiantamentoTest, ChoosingAnAdvanceNeedsItsTitleSettledExceptAnIcmsAdvanceNotYetDue) {
    // Read once, while adiantamentoOrdem counts its due dates from the database's current day. The
    // cases due today and one day overdue hold as long as both name the same day.
    const db::DateTime hoje = DataHoraServidor();
    struct Caso {
        double chave;
        const char* tipo;
        bool pago;
        int vence;
        // Empty when the choice must be accepted; otherwise the exact text of the refusal.
        std::optional<std::string> recusa;
    } casos[] = {
        {745201, "ICMS COMPRA", false, 1, std::nullopt},
        {745202, "ICMS COMPRA", false, 0, std::nullopt},
        {745203, "ICMS COMPRA", false, -1,
         "O adiantamento está vencido! Efetue a liquidação do título 745203 para poder inclui-lo no acerto!"},
        {745204, "COMPRA", false, 5,
         "O adiantamento não está liquidado! Efetue a liquidação deste título para poder inclui-lo no acerto!"},
        {745205, "COMPRA", true, 5, std::nullopt},
    };
    for (const Caso& c : casos) {
        adiantamentoOrdem(c.chave, 250, c.tipo, c.pago, c.vence);
        // Filled by hand as a line of the list of available advances would be. Chave has to be the
        // id just written, because the count further down looks the chosen row up by it.
        AdiantamentoDisponivel l;
        l.Chave = c.chave;
        l.CodigoEmpenho = 74501;
        l.Valor = 250;
        l.RessarcimentoAberto = 50;
        // A flag and not a title number: 1 says the advance has a title, as in the rows that other
        // tests insert with 1 or 0.
        l.TituloPagar = 1;
        l.Tipo = c.tipo;
        std::optional<std::string> recusa;
        try {
            // The 0 stands for a settlement that has no entry note yet; the last step of this test
            // passes a real note number instead.
            IncluiAdiantamentoEscolhido(l, kOrdemAd, 0, hoje);
        } catch (const Refusal& r) {
            recusa = r.what();
            // An unsettled title is refused as an error, unlike the repeated choice below, which
            // is a warning.
            EXPECT_EQ(r.kind(), Refusal::Kind::Error) << c.chave;
        }
        EXPECT_EQ(recusa, c.recusa) << c.chave;
        const std::string linha = textoFat("select count(*) from orbek_pec.temp_adiantamento_nota_entrada_sessao"
                                           " where id_adiantamento_compra_gado = $1", {c.chave});
        // A refused choice must leave no work row behind, and an accepted one exactly one. For
        // 745205 the row then carries 250 - 50 = 200 both as value and as maximum.
        EXPECT_EQ(linha, c.recusa ? "0" : "1") << c.chave;
    }
    // The chosen row may discount the value less the open refund.
    EXPECT_EQ(textoFat("select valor || '/' || valor_maximo from orbek_pec.temp_adiantamento_nota_entrada_sessao"
                       " where id_adiantamento_compra_gado = 745205"),
              "200/200");

    // Already chosen, or already on the settlement's note: refused as a warning.
    AdiantamentoDisponivel l;
    // The same advance that the last case of the loop chose, whose work row is still there.
    l.Chave = 745205;
    l.Valor = 250;
    l.Tipo = "COMPRA";
    l.TituloPagar = 1;
    try {
        IncluiAdiantamentoEscolhido(l, kOrdemAd, 0, hoje);
        // Needed because a call that throws nothing would otherwise skip the catch block and let
        // the test pass.
        ADD_FAILURE() << "a second choice of the same advance was accepted";
    } catch (const Refusal& r) {
        EXPECT_EQ(r.kind(), Refusal::Kind::Warning);
        EXPECT_STREQ(r.what(), "Este adiantamento já foi adicionado parcialmente neste Acerto! Exclua e efetue um único "
                               "lançamento com o valor total.");
    }
    // The chosen rows go first, so that the refusal expected next can come only from the note's
    // row. That row holds just 10 of the advance, which is enough to refuse it.
    LimpaEscolhidos(kOrdemAd);
    admin().execute("insert into orbek_pec.adiantamento_nota_entrada (sequencial_nota_entrada, valor, sequencial_titulo_pagar)"
                    " values (745299, 10, 745205)");
    EXPECT_THROW(IncluiAdiantamentoEscolhido(l, kOrdemAd, 745299, hoje), Refusal);
}

// The comparison is made in cents: 300.004 counts as 300.00 and passes, while 300.01 is one cent
// over and is refused. A value equal to the maximum is allowed.
TEST_F(AdiantamentoTest, AChosenValueAboveItsMaximumIsRefused) {
    const struct {
        double valor, maximo;
        const char* recusa;
    } casos[] = {
        {300, 300, nullptr},
        {120.5, 300, nullptr},
        {300.004, 300, nullptr},
        {300.01, 300,
         "Operação não permitida! O Valor informado 300,01 é maior que o valor máximo 300,00 (Valor - Ressarcimento em "
         "Aberto)."},
        {1500, 1234.5,
         "Operação não permitida! O Valor informado 1.500,00 é maior que o valor máximo 1.234,50 (Valor - Ressarcimento "
         "em Aberto)."},
    };
    for (const auto& c : casos) {
        const auto r = RecusaValorMaximo(c.valor, c.maximo);
        EXPECT_EQ(r.has_value(), c.recusa != nullptr) << c.valor;
        // The text is compared when both sides have one. If just one of them refuses, the line
        // above has already reported it, and neither an empty optional nor a null pointer is read
        // here.
        if (r && c.recusa) {
            EXPECT_EQ(*r, c.recusa);
        }
    }
}

// Checks the limits without a database, as ValoresRecalculo and FechaRecalculo work on plain
// values. Mode 'C' compares rounded values and holds a legal entity to its note and to the stored
// net; mode 'R' compares unrounded values and holds it to the note alone.
TEST(RecalculoDesconto, LimitsOfTheAdvancesByModeAndKindOfSettlement) {
    const std::string ajuste = "! Ajuste a coluna \"Valor\" em Adiantamentos - Nota Fiscal de Entrada";
    struct Caso {
        const char* nome;
        EntradaRecalculoDesconto e;
        double subtotal;
        std::string recusa;
    };
    // Fields not given here keep their defaults, so that each case differs from the others just in
    // the values it names.
    auto entrada = [](char modo, double despesa, double icms, double compra) {
        EntradaRecalculoDesconto e;
        e.Modo = modo;
        e.Despesa = despesa;
        e.AdiantamentoIcms = icms;
        e.AdiantamentoCompra = compra;
        return e;
    };
    // The advance of a legal entity is what is chosen now plus what its notes already carry: 400 +
    // 500 = 900 in the cases below. That 900 is held against the note (800 or 1000) and, in mode
    // 'C', against the stored net of 850.
    auto pj = [&](char modo, double compra, double notas, double nota, double liquido) {
        EntradaRecalculoDesconto e = entrada(modo, 0, 0, compra);
        e.PessoaJuridica = true;
        e.AdiantamentoNotasPJ = notas;
        e.ValorNotaPJ = nota;
        e.ValorLiquidoGravado = liquido;
        return e;
    };
    // With a subtotal of 900 already net of 100 of expense, an advance of 950 is too much and 900
    // just fits; adding the expense again to the second would wrongly refuse it. The legal-entity
    // cases take a subtotal of 100000 so that the ordinary gross limit cannot be what refuses
    // them. In the case of 999.996 the message shows 1.000,00 twice, because the values are
    // rounded for display but not for the comparison.
    const Caso casos[] = {
        // The note subtotal is net of the expense: a gross of 1000.00 with 100.00 of expense.
        {"advance and expense above the gross", entrada('C', 100, 0, 950), 900,
         "Operação não permitida! O Valor do Adiantamento (950,00) mais o Valor das Despesas (100,00) é maior que o "
         "Valor Bruto do Acerto (900,00)" + ajuste},
        {"advance and expense within the gross", entrada('C', 100, 0, 900), 900, ""},
        {"advance above the gross", entrada('C', 0, 200, 1000), 1000,
         "Operação não permitida! O Valor do Adiantamento (1.200,00) é maior que o Valor Bruto do Acerto (1.000,00)" + ajuste},
        {"rounded gross equals rounded advance", entrada('C', 0, 0, 1000), 999.996, ""},
        {"other settlement compares unrounded", entrada('R', 0, 0, 1000), 999.996,
         "Operação não permitida! O Valor do Adiantamento (1.000,00) é maior que o Valor Bruto do Acerto (1.000,00)" + ajuste},
        {"legal entity above its note", pj('C', 400, 500, 800, 5000), 100000,
         "Operação não permitida! O Valor do Adiantamento (900,00) é maior que o Valor da Nota Fiscal Pessoa Jurídica "
         "(800,00)" + ajuste},
        {"legal entity within its note above the stored net", pj('C', 400, 500, 1000, 850), 100000,
         "Operação não permitida! O Valor do Adiantamento (900,00) é maior que o Valor da Nota Fiscal Pessoa Jurídica "
         "(1.000,00) e/ou maior que o valor liquido do Acerto (850,00)" + ajuste},
        {"other settlement holds a legal entity to its note only", pj('R', 400, 500, 1000, 850), 100000, ""},
    };
    for (const Caso& c : casos) {
        const ValoresRecalculoDesconto v = ValoresRecalculo(c.e);
        // The values must be worth recalculating; a case that counted as nothing to do would say
        // nothing about the limits.
        EXPECT_FALSE(v.NadaAFazer) << c.nome;
        const ResultadoRecalculoDesconto r = FechaRecalculo(c.e, v, c.subtotal, 0);
        EXPECT_EQ(r.Recusa, c.recusa) << c.nome;
    }
}

TEST(RecalculoDesconto, WhatIsWrittenFromTheStoredValuesAndTheDialogsThree) {
    EntradaRecalculoDesconto e;
    e.Despesa = 50;
    e.AdiantamentoIcms = 300;
    e.AdiantamentoCompra = 200;
    e.ValorDespesas = 10;
    e.ValorAdiantamento = 100;          // on the notes already, of which 40 purchase
    e.AdiantamentoCompraGravado = 40;
    e.IcmsOrigem = 250;
    // Of the 100 already on the notes 40 is purchase, which leaves 60 of ICMS. The results
    // expected below follow from that: 50 + 10 = 60 of expense, 300 + 60 = 360 of ICMS advance,
    // 200 + 40 = 240 of purchase advance, and 360 - 250 = 110 beyond the origin.
    const ValoresRecalculoDesconto v = ValoresRecalculo(e);
    EXPECT_DOUBLE_EQ(v.D, 60);
    EXPECT_DOUBLE_EQ(v.I, 360);
    EXPECT_DOUBLE_EQ(v.P, 240);
    EXPECT_DOUBLE_EQ(v.J, 110);  // the ICMS advance beyond the origin's
    EXPECT_DOUBLE_EQ(AdiantamentoIcmsSubtotal(e, v), 360);
    // The subtotal of 5000 and the funrural of 55 are handed in ready. The net is 5000 - 240 =
    // 4760: neither the 60 of expense nor the 55 is taken off again.
    ResultadoRecalculoDesconto r = FechaRecalculo(e, v, 5000, 55);
    ASSERT_EQ(r.Recusa, "");
    EXPECT_DOUBLE_EQ(r.ValorBruto, 5000);
    EXPECT_DOUBLE_EQ(r.ValorLiquido, 4760);      // the ICMS advance stays on the note without the flag
    EXPECT_DOUBLE_EQ(r.ValorAdiantamento, 600);  // P + I: the advances on the notes are counted once
    EXPECT_DOUBLE_EQ(r.IcmsOrigemFrete, 110);
    EXPECT_DOUBLE_EQ(r.ValorFunrural, 55);
    e.ImprimeDespesasAcessorias = 1;
    // With the flag set the ICMS advance leaves the net as well: 5000 - 240 - 360 = 4400. The
    // values in v are used again unchanged, so the flag acts in the closing step.
    EXPECT_DOUBLE_EQ(FechaRecalculo(e, v, 5000, 55).ValorLiquido, 4400);

    // Nothing chosen, no expense: nothing to do.
    EntradaRecalculoDesconto vazio;
    EXPECT_TRUE(ValoresRecalculo(vazio).NadaAFazer);
    // An other settlement: no ICMS beyond origin, and its gross takes the origin ICMS without an ICMS advance.
    EntradaRecalculoDesconto outro;
    outro.Modo = 'R';
    outro.AdiantamentoCompra = 300;
    outro.IcmsOrigem = 250;
    const ValoresRecalculoDesconto vo = ValoresRecalculo(outro);
    EXPECT_DOUBLE_EQ(vo.J, 0);
    // The subtotal of 1000 plus 250 of origin ICMS.
    EXPECT_DOUBLE_EQ(FechaRecalculo(outro, vo, 1000, 0).ValorBruto, 1250);
}

// Two characters are refused and three accepted, "ok." being the shortest text that passes.
TEST_F(AdiantamentoTest, TheJustificationNeedsThreeCharactersAndNeverCommitsTheCallersWork) {
    const double acerto = 745301;
    // Starts from no log row for this settlement, so that the count of 1 at the end is exact.
    admin().execute("delete from orbek_pec.log_adiantamento where id_acerto = $1", {acerto});
    try {
        GravaJustificativaAdiantamento(acerto, "ok");
        ADD_FAILURE() << "two characters were accepted";
    } catch (const Refusal& r) {
        EXPECT_STREQ(r.what(), "É necessário informar uma justificativa contendo ao menos 3 caracteres.");
        EXPECT_EQ(r.kind(), Refusal::Kind::Warning);
        EXPECT_EQ(r.caption(), "Atenção!");
    }
    GravaJustificativaAdiantamento(acerto, "ok.");
    EXPECT_EQ(textoFat("select justificativa from orbek_pec.log_adiantamento where id_acerto = $1", {acerto}), "ok.");
    // Inside a transaction the caller owns, the row is the caller's to keep or drop.
    sessao().StartTransaction();
    GravaJustificativaAdiantamento(acerto, "não gravada");
    // The transaction must still be open after the call. Had the function committed, it would have
    // ended the caller's transaction and made the row permanent; as it is, the rollback drops it
    // and the earlier "ok." alone remains.
    EXPECT_TRUE(sessao().InTransaction());
    sessao().Rollback();
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.log_adiantamento where id_acerto = $1", {acerto}), "1");
}

// First makes one of two advances fail and checks that nothing of either stays, then applies two
// that succeed and checks how each kind is stored.
TEST_F(AdiantamentoTest, ChosenAdvancesGoOnALegalEntityNoteTogetherOrNotAtAll) {
    const double nota = 745401;
    db::Database& s = sessao();
    admin().execute("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 745401");
    admin().execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, valor) values (745401, 742, 500)");
    // Written through the application's session and not by admin, because the chosen rows belong
    // to the session that wrote them and another session's would not be applied.
    auto escolhe = [&](double chave, double valor, double titulo) {
        s.execute("insert into orbek_pec.temp_adiantamento_nota_entrada (id_ordem_compra_gado, codigo_empenho, valor,"
                  " valor_maximo, tipo, id_adiantamento_compra_gado, titulo_pagar) values ($1, 74501, $2, $2, 'COMPRA', $3, $4)",
                  {kOrdemAd, valor, chave, titulo});
    };

    // A failure half-way: the note keeps what it had and the chosen rows stay for another try.
    admin().execute("insert into orbek_pec.adiantamento_nota_entrada (sequencial_nota_entrada, valor, sequencial_titulo_pagar)"
                    " values ($1, 10, 745499)",
                    {nota});
    // The trigger turns the value 666 into a database error, which gives a failure in the middle
    // of the work without any change to the code under test. The row of 10 is already in place by
    // then, and 500 passes.
    admin().execute("create or replace function public.recusa_adiantamento_teste() returns trigger language plpgsql as"
                    " $$ begin if new.valor = 666 then raise exception 'valor recusado'; end if; return new; end $$");
    admin().execute("create trigger recusa_adiantamento_teste before insert on orbek_pec.adiantamento_nota_entrada"
                    " for each row execute function public.recusa_adiantamento_teste()");
    escolhe(745401, 500, 1);
    escolhe(745402, 666, 0);
    try {
        AplicaAdiantamentosNotaPessoaJuridica(kOrdemAd, nota);
        ADD_FAILURE() << "the failing advance was accepted";
    } catch (const Refusal& r) {
        // Only the start of the message is fixed; what follows it is left open.
        EXPECT_EQ(std::string(r.what()).rfind("Problemas ao Incluir Adiantamento Nota de Entrada (Acerto): \r", 0), 0u)
            << r.what();
    }
    // The checks above do not stop the test when they fail, so the trigger is still dropped then
    // and cannot disturb other inserts into this table.
    admin().execute("drop trigger recusa_adiantamento_teste on orbek_pec.adiantamento_nota_entrada");
    // The row of 10 alone: the 500 that had no error of its own is undone together with the 666.
    EXPECT_EQ(textoFat("select count(*) || '/' || sum(valor) from orbek_pec.adiantamento_nota_entrada"
                       " where sequencial_nota_entrada = $1", {nota}),
              "1/10");
    EXPECT_EQ(textoFat("select sequencial_nota_entrada from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 745401"),
              "<nulo>");
    // Both choices are still waiting: 500 + 666 = 1166.
    EXPECT_EQ(TotaisEscolhidos(kOrdemAd).Compra, 1166);

    // A titled advance of 500.00 and an untitled one of 300.00: the settlement's advance is 500.00.
    admin().execute("delete from orbek_pec.adiantamento_nota_entrada where sequencial_nota_entrada = $1", {nota});
    LimpaEscolhidos(kOrdemAd);
    escolhe(745401, 500, 1);
    escolhe(745402, 300, 0);
    AplicaAdiantamentosNotaPessoaJuridica(kOrdemAd, nota);
    // A titled advance is stored with its title number and without the advance id, an untitled one
    // the other way round; coalesce shows the absent one as 0. Sorting by value puts the 300
    // first.
    EXPECT_EQ(textoFat("select string_agg(coalesce(sequencial_titulo_pagar, 0) || ':' || coalesce(id_adiantamento_compra_gado, 0)"
                       " || ':' || valor, ',' order by valor) from orbek_pec.adiantamento_nota_entrada"
                       " where sequencial_nota_entrada = $1", {nota}),
              "0:745402:300,745401:0:500");
    // Applying a titled advance also links the title to the note, which the failed attempt above
    // had to leave undone.
    EXPECT_EQ(textoFat("select sequencial_nota_entrada from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 745401"),
              "745401");
    EXPECT_DOUBLE_EQ(AdiantamentoTituladoNota(nota), 500);
    // Once applied, the chosen rows are gone, so they cannot be applied a second time.
    EXPECT_EQ(TotaisEscolhidos(kOrdemAd).Compra, 0);
}

// What is missing is notes - gross - funrural - devolution: 10000 - 8500 - 1000 leaves 500 and is
// reported, while 10000 - 9800 - 200 leaves nothing. A gross equal to the notes or above them is
// not checked against the devolution, and a gross of zero passes as well.
TEST(SaidaItensAcerto, ALegalEntitySettlementBelowItsNotesMustMatchThemLessTheDevolution) {
    const struct {
        double notas, bruto, funrural, devolucao;
        const char* divergente;  // the divergent value shown, or none
    } casos[] = {
        {10000, 9500, 0, 0, "500,00"},
        {10000, 9000, 0, 1000, nullptr},
        {10000, 8500, 0, 1000, "500,00"},
        {10000, 9800, 200, 0, nullptr},
        {10000, 10000, 0, 0, nullptr},
        {10000, 12000, 0, 0, nullptr},
        {10000, 0, 0, 0, nullptr},
    };
    for (const auto& c : casos) {
        const auto m = DivergenciaDevolucaoPessoaJuridica(c.notas, c.bruto, c.funrural, c.devolucao);
        EXPECT_EQ(m.has_value(), c.divergente != nullptr) << c.bruto;
        if (m && c.divergente) {
            EXPECT_NE(m->find(std::string("Valor Divergente:") + c.divergente), std::string::npos) << *m;
        }
    }
    // The whole text once, with its line breaks and its uneven spacing after the colons, since the
    // loop looks just at the divergent value.
    EXPECT_EQ(*DivergenciaDevolucaoPessoaJuridica(10000, 9500, 0, 0),
              "Atenção!\rValor da Devolução Divergente!\r\rValor NF Pessoa Jurídica(+): 10.000,00\rValor Bruto do "
              "Acerto(-):9.500,00\rValor Devolvido(-): 0,00\rValor Divergente:500,00\r\rPor favor ajuste o valor da Devolução.");
}

TEST_F(AdiantamentoTest, TheWorkRowsClearedAreOnlyThisSessionsOfTheOrder) {
    const char* insere = "insert into orbek_pec.temp_adiantamento_nota_entrada (id_ordem_compra_gado, valor, tipo,"
                         " id_adiantamento_compra_gado, titulo_pagar) values ($1, 10, 'COMPRA', $2, 0)";
    // The last parameter tells the three rows apart: 1 has the right order but another session, 2
    // has both right, and 3 has the right session but another order. Only 2 may disappear.
    admin().execute(insere, {kOrdemAd, 1.0});          // another session's row of the order
    sessao().execute(insere, {kOrdemAd, 2.0});
    sessao().execute(insere, {745002.0, 3.0});         // this session's row of another order
    LimpaEscolhidos(kOrdemAd);
    EXPECT_EQ(textoFat("select string_agg(id_adiantamento_compra_gado::text, ',' order by 1)"
                       " from orbek_pec.temp_adiantamento_nota_entrada_sessao where id_ordem_compra_gado in (745001, 745002)"),
              "1,3");
}

// Removing a chosen advance takes it off the screen at once but leaves its instalment and note
// link in the database until the removals are applied.
TEST_F(AdiantamentoTest, RemovingAChosenTitleInTheDialogWaitsForTheConfirmation) {
    // Stands in for the message boxes and records their texts; the last check of the test requires
    // that none was shown.
    ui::ScriptedDialogs dialogos;
    db::Database& a = admin();
    a.execute("delete from orbek_mat.vencimentos_nota where sequencial_nota_entrada = 745501");
    a.execute("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 745501");
    a.execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, valor, sequencial_nota_entrada)"
              " values (745501, 742, 400, 745501)");
    a.execute("insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar, valor)"
              " values (745501, 745501, 400)");
    // Inserted by the application's session, which is where the dialog looks for its chosen rows.
    sessao().execute("insert into orbek_pec.temp_adiantamento_nota_entrada (id_ordem_compra_gado, valor, valor_maximo, tipo,"
                     " id_adiantamento_compra_gado, titulo_pagar) values ($1, 400, 400, 'FINANCEIRO', 745501, 1)",
                     {kOrdemAd});
    QPointer<TF_FaturamentoEntrada> l = mostraListaFat(kEmpresaLotes);
    // The dialog below is not told which order to show, so the list must be open and standing on
    // the right one before the dialog is created. ASSERT stops the test here if the order is not
    // found.
    ASSERT_TRUE(l->MainTable.Locate("Número Ordem Compra", db::Value(kOrdemAd)));
    auto* d = ui::create<TF_FaturamentoDetalheDesconto>(nullptr);
    d->Show();
    EXPECT_EQ(d->situacao_lote, "C");
    EXPECT_DOUBLE_EQ(d->NumEdit3->asFloat(), 400);
    ASSERT_EQ(d->Q_TempAdiantamentoNotaEntrada.RecordCount(), 1);
    d->SpeedButton3->Click();
    // The row is gone from the dialog and its total falls from 400 to 0, while the removal itself
    // is merely noted in RemocoesPendentes.
    EXPECT_EQ(d->Q_TempAdiantamentoNotaEntrada.RecordCount(), 0);
    EXPECT_DOUBLE_EQ(d->NumEdit3->asFloat(), 0);
    ASSERT_EQ(d->RemocoesPendentes().size(), 1u);
    EXPECT_DOUBLE_EQ(d->RemocoesPendentes().front().Titulo, 745501);
    // Closed without "&Ok": the instalment and the note link stay.
    d->Close();
    EXPECT_EQ(d->Confirmado, 0);
    EXPECT_EQ(textoFat("select count(*) from orbek_mat.vencimentos_nota where sequencial_titulo_pagar = 745501"), "1");
    EXPECT_EQ(textoFat("select sequencial_nota_entrada from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 745501"),
              "745501");
    // The dialog is freed before the list it was opened over.
    d->Free();
    l->Free();

    // Confirmed, the kept removal takes them out.
    AplicaRemocoesAdiantamento({{745501, 745501}});
    EXPECT_EQ(textoFat("select count(*) from orbek_mat.vencimentos_nota where sequencial_titulo_pagar = 745501"), "0");
    EXPECT_EQ(textoFat("select sequencial_nota_entrada from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 745501"),
              "<nulo>");
    EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join(QStringLiteral("|")).toStdString();
}

namespace {

// An other settlement as its screens will give it: the settlement row, no producer note, no
// legal-entity flag and no incentive.
class OutroAcertoTeste : public ContextoRecalculoDesconto {
public:
    // Opens the settlement's row with cached updates: a Post stays in memory, and the update
    // statement, limited to six columns, runs when Grava applies it. The row is found by its old
    // key, OLD_ID_ACERTO.
    explicit OutroAcertoTeste(double IdAcerto) {
        q.SQL().setText("select * from orbek_pec.acerto where id_acerto = :ID::double precision");
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        upd.ModifySQL().setText(
            "update orbek_pec.acerto set valor_bruto = :VALOR_BRUTO, valor_adiantamento = :VALOR_ADIANTAMENTO,"
            " valor_liquido = :VALOR_LIQUIDO, valor_despesas = :VALOR_DESPESAS, valor_funrural = :VALOR_FUNRURAL,"
            " adiantamento_compra = :ADIANTAMENTO_COMPRA where id_acerto = :OLD_ID_ACERTO");
        q.ParamByName("ID").setValue(db::Value(IdAcerto));
        q.Open();
    }
    // Selects the rules of an other settlement: unrounded limit, and origin ICMS counted in the
    // gross.
    char Modo() const override { return 'R'; }
    db::DataSet& Acerto() override { return q; }
    double Ordem() const override { return kOrdemAd; }
    double Empresa() const override { return kEmpresaLotes; }
    double NumeroLote() const override { return 0; }
    std::string Estado() override { return "MT"; }
    double QuantidadeItens() override { return 0; }
    double ImprimeDespesasAcessorias() override { return 0; }
    bool PessoaJuridica() override { return false; }
    double ValorIncentivo() override { return 0; }
    double NotaEntradaProdutor() override { return 0; }
    double IdAcertoNotaFiscal() override { return 0; }
    double ValorNotaProdutor() override { return 0; }
    // Leaves a mark that the test reads afterwards to know that the recalculation got as far as
    // preparing.
    void Preparando() override { situacao = "A"; }
    // The order matters: Post ends the edit, ApplyUpdates sends it to the database, and
    // CommitUpdates then clears the cache so that the CancelUpdates in Terminou has nothing left
    // to undo.
    void Grava() override {
        q.Post();
        q.ApplyUpdates();
        q.CommitUpdates();
    }
    // Called for success and for refusal alike. After a refusal the row may still be in edit, so
    // the edit is cancelled first and the cached changes are dropped next, which leaves the row as
    // stored.
    void Terminou(bool Gravou) override {
        terminou = Gravou ? 1 : 0;
        if (q.State() != db::DataSetState::Browse) q.Cancel();
        q.CancelUpdates();
    }
    // Keeps the three values in the order received, so that the test can compare them with the
    // ones it passed in.
    void DefineCampos(double d, double i, double c) override { campos = {d, i, c}; }
    void ReabreAdiantamentosNota(double) override {}

    db::Query q;
    db::UpdateSQL upd;
    std::string situacao;
    // Stays at -1 until Terminou is called, then 0 for not written and 1 for written. This
    // separates "refused" from "there was nothing to do".
    int terminou = -1;
    std::vector<double> campos;
};

} // namespace

// Takes one settlement through the three outcomes in turn: a refusal that leaves the row alone, a
// recalculation that is written, and a call with nothing to do.
TEST_F(AdiantamentoTest, AnOtherSettlementIsRecalculatedThroughItsOwnContext) {
    admin().execute("delete from orbek_pec.acerto where id_acerto = 745601");
    admin().execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, icms_origem,"
                    " valor_adiantamento, adiantamento_compra, valor_despesas, aliquota_funrural, valor_bruto, valor_liquido)"
                    " values (745601, $1, 'R', 1000, 0, 0, 0, 0, 1000, 1000)",
                    {kOrdemAd});
    {
        // Above the gross: refused, the row as stored.
        OutroAcertoTeste c(745601);
        // An advance of 1500 exceeds the gross of 1000. Terminou must still run, with false,
        // before the exception reaches the caller.
        EXPECT_THROW(RecalculaAcertoDesconto(c, 0, 0, 1500, nullptr), Refusal);
        EXPECT_EQ(c.terminou, 0);
        EXPECT_EQ(textoFat("select valor_adiantamento || '/' || valor_liquido from orbek_pec.acerto where id_acerto = 745601"),
                  "0/1000");
    }
    OutroAcertoTeste c(745601);
    bool antes = false;
    // The last argument is a callback that has to have run by the time the call returns; the other
    // calls pass null for it.
    EXPECT_TRUE(RecalculaAcertoDesconto(c, 0, 0, 300, [&] { antes = true; }));
    EXPECT_TRUE(antes);
    EXPECT_EQ(c.situacao, "A");
    EXPECT_EQ(c.terminou, 1);
    EXPECT_EQ(c.campos, (std::vector<double>{0, 0, 300}));
    // The gross stays at 1000 and the purchase advance of 300 comes off the net: 1000 - 300 = 700.
    EXPECT_EQ(textoFat("select valor_bruto || '/' || valor_adiantamento || '/' || valor_liquido || '/' || adiantamento_compra"
                       " from orbek_pec.acerto where id_acerto = 745601"),
              "1000/300/700/300");
    // Nothing chosen and no expense: nothing written.
    admin().execute("update orbek_pec.acerto set adiantamento_compra = 0, valor_adiantamento = 0 where id_acerto = 745601");
    OutroAcertoTeste zerado(745601);
    EXPECT_FALSE(RecalculaAcertoDesconto(zerado, 0, 0, 0, nullptr));
    // Nothing to do ends the call before the context is told of any outcome, unlike a refusal,
    // which gives 0.
    EXPECT_EQ(zerado.terminou, -1);
}
