// The items screen's "Devoluções" tab: the "Valor" proposal and its refusals, a species the order's
// producer notes do not list, a saved line with its exit note, a natural-person settlement adding
// the devolution to its values, a printed note that blocks adding and deleting, the last line's
// deletion removing the note, and a failing tax package that leaves neither note nor line.
#include "faturamento_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_item_faturamento_detalhe.h"
#include "platform/db/value.h"

using namespace orbek;
using namespace orbek::test;
using namespace orbek::test::faturamento;

namespace {

// Takes the text as UTF-8, so the accented messages written in this source compare equal to the
// dialog texts, which are QStrings.
QString uDev(const std::string& s) { return QString::fromStdString(s); }

// The same two numbers are also written out inside the SQL strings of this file, so a change here
// has to be repeated in those statements.
constexpr double kOrdemDev = 73850, kAcertoDev = 73851;

// Company 738 with the devolution parameters; order 73850 with its producer note of oxen (species
// 1), settlement 73851 (gross 900.00, "Financeiro" "SD", one payment line) with the rancher's note
// (legal entity unless told). Written again by each test.
void dadosDev(double pj, double soma, double notas) {
    db::Database& a = admin();
    // The static's initializer runs once per process, so these fixed-id inserts are not repeated
    // by the next test and the rows must survive between tests. If a statement throws, the static
    // stays uninitialized and the next call runs the whole block again from the top.
    static const bool feito = [&a] {
        ordemFat(kOrdemDev, "RE", 0, true);
        // This and the next statement are updates, so the order and the slaughter lot must already
        // exist. An update that matches no row raises no error and would leave them under another
        // company.
        a.execute("update orbek_pec.ordem_compra_gado set codigo_empresa = 738 where id_ordem_compra_gado = 73850");
        a.execute("update orbek_pec.lote_abate set codigo_empresa = 738, situacao_lote = 'C' where id_lote_abate = 73850");
        a.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf) values (738, 'Frigorífico Tela Dev', 'MT')"
                  " on conflict do nothing");
        a.execute("insert into orbek_pec.parametros (codigo_empresa, funcao, descricao_funrural, utiliza_aliquota_desconto,"
                  " serie, categoria_devolucao_entrada, categoria_devolucao_saida, natureza_dev_dentro_estado,"
                  " natureza_dev_fora_estado, unidade_medida_nota_entrada)"
                  " values (738, 'Ctrl+Shift+F10', 'Senar', 1, '1', 7381, 7382, 5202, 6202, 'CB')");
        a.execute("insert into orbek_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) values (738, 'A')");
        a.execute("insert into orbek_mat.parametro_materiais (codigo_empresa, devolucao_mt_prima_default) values (738, 'SD')");
        a.execute("insert into orbek_ven.parametros (codigo_empresa, controla_numeracao_nota, serie_dev_materia_prima,"
                  " especie_dev_materia_prima) values (738, 1, '2', 'NF')");
        a.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, id_entidade) values (73850, 'Pecuarista', 7001)");
        // Only species 1 is entered, here and in the receipt further down. That is what lets lines
        // of species 1 be saved and makes species 2 the refused case.
        a.execute("insert into orbek_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor,"
                  " id_especie_gado, quantidade) values (73850, 73850, 1, 10)");
        // The property, receipt, receipt item and lot pen rows form a chain in which each insert
        // names the id of the one before it, so their order matters.
        a.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao)"
                  " values (73859, 7001, 'Fazenda Devolução')");
        a.execute("insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural)"
                  " values (73850, 73850, 73859)");
        a.execute("insert into orbek_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
                  " id_especie_gado, quantidade) values (73850, 73850, 1, 10)");
        a.execute("insert into orbek_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado,"
                  " quantidade) values (73850, 73850, 73850, 10)");
        a.execute("insert into orbek_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, visibilidade,"
                  " imprime_nota_devolucao, contabilizar, forma_pgto_sefaz) values (7381, 'Compra Devolução', 'F', 1, 1, '15')");
        a.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao) values (73853, 'D')");
        acertoFat(kAcertoDev, kOrdemDev, "C", 900, "", "");
        return true;
    }();
    (void)feito;
    // From here on everything runs for each test, putting back what an earlier one changed through
    // the screen.
    a.execute("update orbek_pec.parametros set soma_devolucao_nota_entrada = $1 where codigo_empresa = 738", {soma});
    a.execute("delete from orbek_pec.acerto_devolucao where id_acerto = 73851");
    // Clearing both devolution note numbers makes saidaDev() start at "<nulo>", and gross and net
    // return to 900 even after a test that raised them to 1200.
    a.execute("update orbek_pec.acerto set seq_nota_saida_devolucao = null, seq_nota_entrada_devolucao = null,"
              " encerrado = 0, sequencial_categoria_entrada = 7381, acerto_pessoa_juridica = $1, valor_bruto = 900,"
              " valor_liquido = 900, valor_funrural = 0, devolucao_financeira = 'SD', sequencial_nota_entrada = 73853,"
              " id_propriedade_rural = 73859 where id_acerto = 73851",
              {pj});
    // The payment and note rows that carry entry note 73853 go before the note itself, and are
    // inserted again only after it is back.
    a.execute("delete from orbek_pec.acerto_forma_pagamento where id_acerto = 73851");
    a.execute("delete from orbek_pec.acerto_nota_fiscal where id_acerto = 73851");
    a.execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada = 73853");
    a.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, origem, situacao, id_nota_fiscal,"
              " codigo_fornecedor) values (73853, 738, 'F', 'F', 73853, null)");
    // The excess of this value over the gross is what a "Valor" line can return: 1000 against 900
    // leaves 100, and 900 against 900 leaves nothing.
    a.execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, valor,"
              " sequencial_nota_entrada) values (73852, 73851, 'J', $1, 73853)",
              {notas});
    // valor_abatimento_dev is left out on purpose of the column list: the tests read it back to
    // see whether the screen wrote a deduction on this payment line.
    a.execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, valor, situacao_pagamento,"
              " sequencial_nota_entrada) values (73857, 73851, 900, 'C', 73853)");
    a.execute("update orbek_pec.nota_fiscal_produtor set id_acerto = 73851 where id_ordem_compra_gado = 73850");
}

// The comma expression in the base initializer runs dadosDev() before TelaItensFat is constructed,
// so the rows are ready when the base class starts. Moving the call into the constructor body
// would write them too late.
struct TelaDev : TelaItensFat {
    // Notes of 900.00 (the gross): the screen's leaving finds no legal-entity divergence.
    explicit TelaDev(double pj, double soma = 0, double notas = 900)
        : TelaItensFat((dadosDev(pj, soma, notas), kOrdemDev), kAcertoDev, 738) {}
};

// A new line of the given type typed in the grid (leaving "Tipo").
void novaLinha(TF_ItemFaturamentoDetalhe& itens, const char* tipo) {
    itens.SpeedButton13->Click();
    // A fatal assertion returns from this helper only; the calling test goes on with its next
    // statement.
    ASSERT_EQ(itens.Q_Devolucao.State(), db::DataSetState::Insert);
    itens.Q_Devolucao.FieldByName("DESCRICAO_TIPO").setAsString(tipo);
    // The column is selected before the exit handler is called by hand, which imitates the user
    // leaving the first column. By the time this returns, a "Valor" line has its proposed total,
    // or the refusal has been thrown as SilentAbort.
    itens.DBGrid5->setSelectedIndex(0);
    itens.DBGrid5ColExit(itens.DBGrid5);
}

// A new "Unidade" line of a species, head count and unit value, not yet posted.
void linhaUnidade(TF_ItemFaturamentoDetalhe& itens, double Especie, double Quantidade, double Unitario) {
    // The type comes first, as in the grid, and the total is never typed: 2 head at 150 must come
    // out as 300 through the screen's own code.
    novaLinha(itens, "Unidade");
    db::Query& d = itens.Q_Devolucao;
    d.FieldByName("ID_ESPECIE_GADO").setAsFloat(Especie);
    d.FieldByName("QUANTIDADE").setAsFloat(Quantidade);
    d.FieldByName("VALOR_UNITARIO").setAsFloat(Unitario);
}

// Gives the exit note's number as text, or "<nulo>" while the settlement has none. Callers turn it
// back into a number with leadingNumber() before using it as a query parameter.
std::string saidaDev() { return textoFat("select seq_nota_saida_devolucao from orbek_pec.acerto where id_acerto = 73851"); }

} // namespace

// The tests share one pattern: the dialog recorder is declared before the screen so that it
// outlives it, the form is driven inside naTela(), and the database is then read to confirm what
// was really stored.
struct DevolucaoTelaTest : FaturamentoTest {};

TEST_F(DevolucaoTelaTest, AValueLineIsProposedTheNotesSurplusAndSavedWithItsExitNote) {
    ui::ScriptedDialogs dialogos;
    TelaDev t(1, 0, 1000);
    t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
        novaLinha(itens, "Valor");
        // Notes of 1000 less the gross of 900.
        EXPECT_DOUBLE_EQ(itens.Q_Devolucao.FieldByName("VALOR_TOTAL").asFloat(), 100);
        itens.Q_Devolucao.FieldByName("ID_ESPECIE_GADO").setAsFloat(1);
        itens.Q_Devolucao.Post();
        EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join("|").toStdString();
        EXPECT_EQ(itens.Q_Devolucao.RecordCount(), 1);
        EXPECT_FALSE(itens.cmbDevolucaoFinanceiraDefault->isEnabled());
    });
    // A "Valor" line carries money only, so its quantity is stored as 0.
    EXPECT_EQ(textoFat("select tipo || ' ' || quantidade || ' ' || valor_total from orbek_pec.acerto_devolucao"
                       " where id_acerto = 73851"),
              "V 0 100");
    // Must be fatal, since the next query needs a number from this text.
    ASSERT_NE(saidaDev(), "<nulo>");
    EXPECT_EQ(textoFat("select valor_total || ' ' || situacao from orbek_mat.nota_saida where sequencial_nota_saida = $1",
                       {orbek::db::leadingNumber(saidaDev()).value()}),
              "100 G");
    // A legal entity's gross and net stay.
    EXPECT_EQ(textoFat("select valor_bruto || ' ' || valor_liquido from orbek_pec.acerto where id_acerto = 73851"), "900 900");
}

TEST_F(DevolucaoTelaTest, ValueLinesAreRefusedWithoutSurplusAndOnNaturalPersons) {
    struct Caso {
        double pj, notas;
        const char* mensagem;
    };
    // Each case breaks one condition alone: the first is a legal entity with no surplus, the
    // second a natural person whose notes do exceed the gross by 100.
    const Caso casos[] = {
        {1, 900, "Atenção! Não existe valor para ser devolvido!"},
        {0, 1000, "Atenção! Devolução do Tipo \"Valor\" só é permitida para Acerto de Pessoa Jurídica!"},
    };
    for (const Caso& c : casos) {
        // A new recorder per case keeps the first case's message out of the second's list.
        ui::ScriptedDialogs dialogos;
        TelaDev t(c.pj, 0, c.notas);
        t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
            EXPECT_THROW(novaLinha(itens, "Valor"), SilentAbort);
            EXPECT_EQ(dialogos.texts(), QStringList{uDev(c.mensagem)});
            // The refusal may leave the new line pending, so it is dropped before the screen is
            // left.
            if (itens.Q_Devolucao.State() == db::DataSetState::Insert) itens.Q_Devolucao.Cancel();
        });
        EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_devolucao where id_acerto = 73851"), "0") << c.mensagem;
    }
}

TEST_F(DevolucaoTelaTest, ASpeciesTheOrdersNotesDoNotListIsDiscarded) {
    ui::ScriptedDialogs dialogos;
    TelaDev t(1);
    t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
        db::Query& d = itens.Q_Devolucao;
        linhaUnidade(itens, 2, 1, 50);
        EXPECT_THROW(d.Post(), SilentAbort);
        EXPECT_EQ(dialogos.texts(), QStringList{uDev("Atenção!\rEspécie não lançada no Recebimento de Gado. Verifique!")});
        // Back in Browse, the refused line is gone rather than waiting for correction.
        EXPECT_EQ(d.State(), db::DataSetState::Browse);
    });
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_devolucao where id_acerto = 73851"), "0");
}

TEST_F(DevolucaoTelaTest, APrintedNoteBlocksAddingAndDeletingAndTheLastLineGoneRemovesTheNote) {
    ui::ScriptedDialogs dialogos;
    TelaDev t(1);
    std::string saida;
    t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
        db::Query& d = itens.Q_Devolucao;
        linhaUnidade(itens, 1, 1, 50);
        d.Post();
        // Kept outside the lambda because the settlement's reference is null after the deletion,
        // while the final query still needs the number.
        saida = saidaDev();
        ASSERT_NE(saida, "<nulo>");
        // The messages quote nota_saida, not the key sequencial_nota_saida.
        const std::string nota =
            textoFat("select nota_saida from orbek_mat.nota_saida where sequencial_nota_saida = $1", {orbek::db::leadingNumber(saidaDev()).value()});
        // The status is changed directly in the database, behind the open screen, so both refusals
        // depend on the stored value.
        admin().execute("update orbek_mat.nota_saida set situacao = 'I' where sequencial_nota_saida = $1",
                        {orbek::db::leadingNumber(saidaDev()).value()});
        linhaUnidade(itens, 1, 2, 50);
        EXPECT_THROW(d.Post(), SilentAbort);
        EXPECT_THROW(itens.SpeedButton14->Click(), SilentAbort);
        // The list is compared in order: first the refused addition, then the refused deletion.
        EXPECT_EQ(dialogos.texts(),
                  (QStringList{uDev("A NF de Devolução (" + nota + ") já foi impressa, portanto não pode ser alterada."),
                               uDev("A NF de Devolução (" + nota + ") já foi impressa, portanto não pode ser excluída.")}));
        EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_devolucao where id_acerto = 73851"), "1");
        // Generated again: the last line's deletion removes the exit note.
        admin().execute("update orbek_mat.nota_saida set situacao = 'G' where sequencial_nota_saida = $1",
                        {orbek::db::leadingNumber(saidaDev()).value()});
        // Reopening reloads the saved lines, so the deletion acts on the one stored line and not
        // on leftovers of the refused insert.
        itens.Q_Devolucao.Close();
        itens.Q_Devolucao.Open();
        itens.SpeedButton14->Click();
        EXPECT_EQ(itens.Q_Devolucao.RecordCount(), 0);
    });
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_devolucao where id_acerto = 73851"), "0");
    EXPECT_EQ(saidaDev(), "<nulo>");
    EXPECT_EQ(textoFat("select count(*) from orbek_mat.nota_saida where sequencial_nota_saida = $1", {orbek::db::leadingNumber(saida).value()}),
              "0");
}

TEST_F(DevolucaoTelaTest, ANaturalPersonAddingToItsNoteRaisesGrossAndNetAndGetsNoEntryDevolutionNote) {
    ui::ScriptedDialogs dialogos;
    // A natural person with the sum parameter on: 2 × 150 = 300 is added to 900, giving 1200 for
    // both gross and net.
    TelaDev t(0, 1);
    t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
        EXPECT_FALSE(itens.pnlDevolucaoFinanceira->isHidden());
        db::Query& d = itens.Q_Devolucao;
        linhaUnidade(itens, 1, 2, 150);
        d.Post();
    });
    // The coalesce is needed because joining a null with || would make the whole text null.
    EXPECT_EQ(textoFat("select valor_bruto || ' ' || valor_liquido || ' ' || coalesce(seq_nota_entrada_devolucao::text, '-')"
                       " from orbek_pec.acerto where id_acerto = 73851"),
              "1200 1200 -");
    ASSERT_NE(saidaDev(), "<nulo>");
    // With several payment lines the text would be a comma-separated list; the single one takes
    // the full 300.
    EXPECT_EQ(textoFat("select string_agg(valor_abatimento_dev::text, ',') from orbek_pec.acerto_forma_pagamento"
                       " where id_acerto = 73851"),
              "300");
}

TEST_F(DevolucaoTelaTest, AFailingTaxPackageLeavesNeitherNoteNorLineNorHeaderChange) {
    ui::ScriptedDialogs dialogos;
    TelaDev t(0, 1);
    // Counted beforehand and compared at the end, because other tests may leave exit notes in this
    // company.
    const std::string notas = textoFat("select count(*) from orbek_mat.nota_saida where codigo_empresa = 738");
    // Replaces the procedure in the shared database, so the failure comes from inside the note's
    // generation, after the line's own checks.
    admin().execute("create or replace procedure pkg_tributacao_saida.gera_tributacao_devolucao_gado(p_nota double precision)"
                    " language plpgsql as $$ begin raise exception 'Tributação indisponível'; end $$");
    t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
        db::Query& d = itens.Q_Devolucao;
        linhaUnidade(itens, 1, 2, 150);
        // A try block is used instead of EXPECT_THROW because the message is checked too: the
        // screen's prefix followed by the procedure's text.
        try {
            d.Post();
            ADD_FAILURE() << "saved";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("Erro ao gerar a Nota de Saída: \nTributação indisponível"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(itens.Q_Devolucao.RecordCount(), 0);
        // An open transaction here would mean that the failed save was not rolled back.
        EXPECT_FALSE(sessao().InTransaction());
    });
    // Puts back a procedure that does nothing, so that later tests can save lines again.
    admin().execute("create or replace procedure pkg_tributacao_saida.gera_tributacao_devolucao_gado(p_nota double precision)"
                    " language plpgsql as $$ begin perform 1; end $$");
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_devolucao where id_acerto = 73851"), "0");
    EXPECT_EQ(textoFat("select valor_bruto || ' ' || coalesce(seq_nota_saida_devolucao::text, '-') from orbek_pec.acerto"
                       " where id_acerto = 73851"),
              "900 -");
    EXPECT_EQ(textoFat("select count(*) from orbek_mat.nota_saida where codigo_empresa = 738"), notas);
    // count() over a column skips nulls, so "0" means that no payment line received a deduction.
    EXPECT_EQ(textoFat("select count(valor_abatimento_dev) from orbek_pec.acerto_forma_pagamento where id_acerto = 73851"),
              "0");
}
