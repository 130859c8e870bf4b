// The freight bill's record screen and its transported notes: the freight value of a weight, the
// totals and the ICMS, the CFOP proposal, the observations, the vehicle, and the same-model rule of
// the notes, worked through the list of company 156 (numbering alone), bills 1560101 on.
#include "invoicing/freight/frete_ctrc_detalhe_regras.h"
#include "invoicing/freight/frete_ctrc_regras.h"
#include "invoicing/freight/u_fretes_ctrc_detalhe.h"
#include "invoicing/freight/u_fretes_ctrc_lista.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/invoicing/freight/freight_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orbek::test {
namespace {

// Tests the freight bill's calculation and check rules as plain functions, then drives the record
// screen against rows seeded in the database. FreteDetalheTest rebuilds its rows before each test;
// naFicha opens the list, finds bill 1560101, presses the list's button and hands the opened
// record screen to the test's lambda. Inside it the tests set dataset fields and call the screen's
// handlers directly, in the order a user would leave the fields, then compare fields, messages and
// stored rows. The dialog script answers the prompts meanwhile, so a test that wants its bill
// edits stored must call Grava itself.
TEST(FreteDetalheRegras, FreightValueRoundsTwiceToTheEvenNeighbour) {
    struct Caso {
        double peso, preco;
        std::optional<double> esperado;
    };
    // The value is weight times price per tonne: 800 x 45 / 1000 = 36.00. Two cases sit on a half
    // cent and tell the rounding apart: 46.935 goes up to 46.94 and 54.945 goes down to 54.94,
    // where rounding halves up would give 54.95. A zero weight or price yields no value at all,
    // not 0.
    for (const Caso& c : {Caso{800, 45, 36.00}, Caso{1043, 45, 46.94}, Caso{1221, 45, 54.94}, Caso{0, 45, std::nullopt},
                          Caso{800, 0, std::nullopt}, Caso{18000, 102.78, 1850.04}}) {
        const auto v = ValorFretePorPeso(c.peso, c.preco);
        ASSERT_EQ(v.has_value(), c.esperado.has_value()) << c.peso;
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.esperado) << c.peso << " x " << c.preco;
        }
    }
    // The five parts 10 + 1000 + 5 + 20 + 1 make the base 1036. The ICMS of 120 never enters the
    // base; it joins the total only when the last argument is true, giving 1156.
    const TotaisFreteCTRC sem = TotaisFrete(10, 1000, 5, 20, 1, 120, false);
    EXPECT_DOUBLE_EQ(sem.Base, 1036);
    EXPECT_DOUBLE_EQ(sem.Total, 1036);
    EXPECT_DOUBLE_EQ(TotaisFrete(10, 1000, 5, 20, 1, 120, true).Total, 1156);
    EXPECT_DOUBLE_EQ(*IcmsFrete(1000, 12), 120);
    EXPECT_DOUBLE_EQ(*IcmsFrete(1100, 12), 132);
    // A zero base or an absent rate gives no ICMS value, which the caller must tell apart from an
    // ICMS of 0.
    EXPECT_FALSE(IcmsFrete(0, 12).has_value());
    EXPECT_FALSE(IcmsFrete(1000, std::nullopt).has_value());

    // Each refused row has one bad input, so the message shows which check fired. An empty state
    // and a "-" are treated alike, and a payer code of 4 is refused with the same text as a
    // missing one, while 3 is still accepted. A null erro marks the row that must pass.
    const struct {
        const char *remetente, *destinatario;
        std::optional<double> quem;
        const char* erro;
    } cfop[] = {{"", "SP", 0, "U.F. do Remetente inexistente ou não Informado!"},
                {"-", "SP", 0, "U.F. do Remetente inexistente ou não Informado!"},
                {"MT", "-", 0, "U.F. do Destinatário inexistente ou não Informado!"},
                {"MT", "SP", 4, "Tipo de Frete(Pago/A Pagar) não Informado!"},
                {"MT", "SP", std::nullopt, "Tipo de Frete(Pago/A Pagar) não Informado!"},
                {"MT", "SP", 3, nullptr}};
    for (const auto& c : cfop) {
        if (!c.erro) {
            EXPECT_NO_THROW(ChecaPropostaCfopFrete(c.remetente, c.destinatario, c.quem));
            continue;
        }
        try {
            ChecaPropostaCfopFrete(c.remetente, c.destinatario, c.quem);
            // Reached only when the call did not throw; without it a check that accepted bad input
            // would pass unnoticed.
            ADD_FAILURE() << c.remetente << c.destinatario;
        } catch (const RecusaFrete& r) {
            EXPECT_STREQ(r.what(), c.erro);
        }
    }

    // The trailing blank is part of the text and is compared too. A kind of conservation with no
    // special condition gives an empty string.
    EXPECT_EQ(CondicaoEspecialTransporte("CONGELADO"), "MANTER CONGELADO DE -25C A -15C ");
    EXPECT_EQ(CondicaoEspecialTransporte("RESFRIADO"), "MANTER RESFRIADO DE 0C A 5C ");
    EXPECT_EQ(CondicaoEspecialTransporte("SECO"), "");
    // The line break is put in only when there is text before it. With the one-character default
    // "P", 92 characters of existing text are accepted and 93 are refused outright, not cut.
    EXPECT_EQ(ComObservacaoPadrao("", "PADRAO"), "PADRAO");
    EXPECT_EQ(ComObservacaoPadrao(std::string(92, 'x'), "P"), std::string(92, 'x') + "\nP");
    EXPECT_THROW(ComObservacaoPadrao(std::string(93, 'x'), "P"), Refusal);
    // Counted in characters: 92 accented letters still fit.
    std::string acentos;
    // Each "ç" takes two bytes in UTF-8, so this text is 184 bytes long and a limit counted in
    // bytes would refuse it.
    for (int i = 0; i < 92; ++i) acentos += "ç";
    EXPECT_NO_THROW(ComObservacaoPadrao(acentos, "P"));

    // No model yet means the bill has no notes, so either model may come first; after that the new
    // note must match the one already there.
    EXPECT_NO_THROW(ChecaModeloNotaFrete(std::nullopt, "1A"));
    EXPECT_NO_THROW(ChecaModeloNotaFrete(std::string("55"), "55"));
    try {
        ChecaModeloNotaFrete(std::string("55"), "1A");
        ADD_FAILURE();
    } catch (const Refusal& r) {
        EXPECT_STREQ(r.what(), "Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) cadastras"
                               " com a espécie NFe!\rSomente é possível inserir notas com a mesma espécie.");
    }
}

// Runs both before and after each test, so rows left by an interrupted run cannot collide with the
// fixed ids. An open transaction is rolled back first, otherwise the deletes would run inside it.
// Rows of frete_ctrc_nota and item_saida_produto have no delete of their own here, so the tests
// count on them leaving with their parent rows.
void limpaDetalhe() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    // The bills go first because they carry the ids of the notes, entities and prices deleted
    // below; in the same way the vehicle goes before its brand.
    d.execute("delete from orbek_pec.frete_ctrc where codigo_empresa = 156");
    d.execute("delete from orbek_mat.nota_saida where codigo_empresa = 156");
    d.execute("delete from orbek_ven.produto where sequencial_produto between 15601 and 15699");
    d.execute("delete from orbek_ven.entidade where id_entidade between 15601 and 15699");
    d.execute("delete from orbek_pec.preco_frete where id_preco_frete between 15601 and 15699");
    d.execute("delete from orbek_ven.natureza_operacao_frete where id_natureza_operacao_frete between 15601 and 15699");
    d.execute("delete from orbek_fro.equipamento where codigo_equipamento between 15601 and 15699");
    d.execute("delete from orbek_fro.marca where id_marca between 15601 and 15699");
    d.execute("delete from orbek_ven.parametros where codigo_empresa = 156");
    d.execute("delete from orbek_fis.empresa where codigo_empresa = 156");
}

// Seeds company 156 with its parameters, prices, CFOP routes, a vehicle and one pending bill, and
// holds the list window and the dialog script the tests share. The stored figures are chosen to
// differ from what the screen would compute, so an unwanted recalculation shows up.
struct FreteDetalheTest : ::testing::Test {
    void SetUp() override {
        limpaDetalhe();
        db::Database& d = dataBase();
        d.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, municipio) values"
                  " (156, 'TRANSPORTES DA FICHA', 'MT', 'Cuiabá')");
        // Two of these values decide expected results: icms_pago_tomador = 1 adds the ICMS to the
        // bill's total, and observacao_ctrc is the text that ObservacaoPadraoClick appends.
        d.execute("insert into orbek_ven.parametros (codigo_empresa, fornecedor_frete, controla_ctrc_empresa, utiliza_cte,"
                  " identificacao_ambiente_cte, serie_cte, observacao_ctrc, icms_pago_tomador) values"
                  " (156, 3003, 1, 0, 2, '7', 'CARGA SEGURADA', 1)");
        // The two prices differ in value, toll and kind, so a change from one to the other is
        // visible in each field. Price 15601 has a toll of 30 while the bill stores 7.5, which
        // reveals whether opening the bill overwrites the stored toll.
        d.execute("insert into orbek_pec.preco_frete (id_preco_frete, codigo_empresa, descricao, valor_frete, valor_pedagio,"
                  " tipo_frete, complemento_cidade) values (15601, 156, 'A', 45, 30, 1, 'CUIABÁ - SINOP'),"
                  " (15602, 156, 'B', 60, 12, 2, 'CUIABÁ - CÁCERES')");
        // One route stays inside MT and the other goes to SP. The bill is stored with 5352
        // although its recipient is in SP, so a proposal made for its real route changes the code
        // to 6352.
        d.execute("insert into orbek_ven.natureza_operacao_frete (id_natureza_operacao_frete, uf_origem, uf_destino,"
                  " codigo_natureza_operacao) values (15601, 'MT', 'MT', 5352), (15602, 'MT', 'SP', 6352)");
        // The description has 25 characters, longer than what the bill receives: the vehicle test
        // expects only the first 15, with the accented letter counted as one.
        d.execute("insert into orbek_fro.marca (id_marca, descricao) values (15601, 'VOLVO CAMINHÕES DO BRASIL')");
        d.execute("insert into orbek_fro.equipamento (codigo_equipamento, placa, uf_placa, descricao, id_marca) values"
                  " (15601, 'QAB1C23', 'MT', 'CAVALO FICHA', 15601)");
        // An existing bill: MT to SP, 800 kg at price 15601, natureza 1.
        d.execute("insert into orbek_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, serie, data_emissao,"
                  " situacao, id_entidade_remetente, id_entidade_destinatario, id_cidade_coleta, id_cidade_entrega,"
                  " id_natureza_carga, codigo_natureza_operacao, quempaga, uf_destinatario, id_preco_frete, peso_frete,"
                  " valor_pedagio, valor_subtotal, nota_propria) values"
                  " (1560101, 156, 41, 'U', date '2026-12-10', 'P', 1003, 1005, 5103403, 5107602, 1, 5352, 0, 'SP',"
                  " 15601, 800, 7.5, 10, 0)");
        // Answers by the start of the text: No to the question about changed data, so closing
        // drops unsaved bill edits; Yes to a deletion; OK to anything else. Without an answer for
        // the first one, tests that close a changed bill would depend on the default.
        caixas.onMessage = [](const ui::Message& m) {
            if (m.text.startsWith(QStringLiteral("Dados alterados"))) return ui::mrNo;
            return m.text.startsWith(QStringLiteral("Deseja excluir")) ? ui::mrYes : ui::mrOk;
        };
    }
    // The list is freed before its rows are deleted, so no window is still working on them. The
    // pointer stays null when a test fails before opening the list.
    void TearDown() override {
        if (lista) lista->Free();
        limpaDetalhe();
    }
    // The bill 1560101 (or a new one) in its record screen, worked by f once it shows.
    void naFicha(bool Novo, const std::function<void(TF_Fretes_CTRC_Detalhe*)>& f) {
        // Stored in the fixture so that TearDown can free it. An earlier list is not freed here,
        // so a test calls naFicha once.
        lista = ui::create<TF_Fretes_CTRC_Lista>(nullptr);
        lista->editar_frete = true;
        lista->Empresa = 156;
        // The period is the bill's own issue date and only the pending box is on; a bill with
        // another date or situation would be filtered out and the Locate below would fail.
        lista->DataInicial = lista->DataFinal = db::DateTime::fromDate(2026, 12, 10);
        lista->Situacoes = SituacoesFrete{true, false, false};
        lista->Show();
        // The button works on the list's current row, so the bill must be found first. A failed
        // assertion here leaves only naFicha: f does not run, but the test body goes on after the
        // call.
        ASSERT_TRUE(lista->Q_Fretes.Locate("ID_FRETE_CTRC", db::Value(1560101.0)));
        bool abriu = false;
        // The hook is set before the click because it is the click that opens the screen and
        // triggers it.
        whenShown(QStringLiteral("F_Fretes_CTRC_Detalhe"), [&](QWidget* w) {
            auto* d = static_cast<TF_Fretes_CTRC_Detalhe*>(w);
            abriu = true;
            ui::guarded(d, [&] { f(d); });
            // f may already have closed the screen, so it is closed only when still visible.
            if (d->isVisible()) d->Close();
        });
        ui::guarded(nullptr, [&] {
            if (Novo) lista->B_NovoClick();
            else lista->B_AlteraClick();
        });
        // The checks inside f count for nothing if the screen never opened; this line turns that
        // case into a failure.
        EXPECT_TRUE(abriu);
    }
    TF_Fretes_CTRC_Lista* lista = nullptr;
    ui::ScriptedDialogs caixas;
};

// Follows the amounts through one session: the stored values on opening, the recalculation on
// entering the freight value, the ICMS on leaving the rate, then a new price and a refused one.
// Each step starts from the figures the one before it left.
TEST_F(FreteDetalheTest, AnExistingBillKeepsItsTollAndTheTotalsFollowBaseAndRate) {
    naFicha(false, [&](TF_Fretes_CTRC_Detalhe* d) {
        db::Query& f = *d->MainTable;
        EXPECT_EQ(f.State(), db::DataSetState::Edit);
        // Opening changes nothing, not even a field the price's kind would set.
        EXPECT_FALSE(f.Modified());
        // Compares each field's old and current value, since a field written during opening would
        // make an untouched bill look edited.
        for (int i = 0; i < f.FieldCount(); ++i)
            EXPECT_EQ(f.Fields(i).oldValue().toString(), f.Fields(i).value().toString()) << f.Fields(i).FieldName();
        // Still the stored 10, not the 36 that 800 kg at 45 per tonne would give: opening must not
        // recompute a saved bill.
        EXPECT_DOUBLE_EQ(f.FieldByName("VALOR_SUBTOTAL").asFloat(), 10);
        // The price re-read at the opening keeps the stored toll.
        EXPECT_DOUBLE_EQ(d->Valor_Frete, 45);
        EXPECT_DOUBLE_EQ(f.FieldByName("VALOR_PEDAGIO").asFloat(), 7.5);
        EXPECT_EQ(d->Label_ValorTonelada->text(), QStringLiteral("45,00"));
        EXPECT_FALSE(d->InicForm);
        // Entering the freight value recomputes it from the weight: 800 kg at 45 per tonne.
        d->ValorSubtotalEnter();
        EXPECT_DOUBLE_EQ(f.FieldByName("VALOR_SUBTOTAL").asFloat(), 36);
        f.FieldByName("ALIQUOTA").setAsFloat(12);
        d->AliquotaExit();
        // The base is the freight of 36 plus the toll of 7.5. At 12 % the ICMS is 5.22 and the
        // total 48.72.
        EXPECT_DOUBLE_EQ(f.FieldByName("BASE_CALCULO").asFloat(), 43.5);
        EXPECT_DOUBLE_EQ(f.FieldByName("VALOR_ICMS").asFloat(), 43.5 * 0.12);
        EXPECT_DOUBLE_EQ(f.FieldByName("VALOR_TOTAL").asFloat(), 43.5 * 1.12);  // the taker pays the ICMS
        // The base changes: the ICMS and the total follow it.
        f.FieldByName("VALOR_OUTROS").setAsFloat(956.5);
        d->Calcula_Total();
        EXPECT_DOUBLE_EQ(f.FieldByName("BASE_CALCULO").asFloat(), 1000);
        EXPECT_DOUBLE_EQ(f.FieldByName("VALOR_ICMS").asFloat(), 120);
        EXPECT_DOUBLE_EQ(f.FieldByName("VALOR_TOTAL").asFloat(), 1120);
        // Another price brings its toll and kind.
        d->PrecoFreteEnter();
        f.FieldByName("ID_PRECO_FRETE").setAsFloat(15602);
        d->PrecoFreteExit();
        EXPECT_DOUBLE_EQ(f.FieldByName("VALOR_PEDAGIO").asFloat(), 12);
        EXPECT_DOUBLE_EQ(f.FieldByName("TIPO_PRECO").asFloat(), 2);
        // A price of another company is refused and cleared.
        d->PrecoFreteEnter();
        f.FieldByName("ID_PRECO_FRETE").setAsFloat(1);
        EXPECT_THROW(d->PrecoFreteExit(), Refusal);
        // The refusal also empties the field, so the save below cannot store the foreign price.
        EXPECT_TRUE(f.FieldByName("ID_PRECO_FRETE").isNull());
        d->Grava();
    });
    // Stored as computed: the total is the base and the ICMS, the ICMS 12 % of the base, the new toll.
    EXPECT_EQ(valor("select (abs(valor_total - base_calculo - valor_icms) < 1e-9 and abs(valor_icms - base_calculo * 0.12)"
                    " < 1e-9 and valor_pedagio = 12 and base_calculo > 1000)::text from orbek_pec.frete_ctrc"
                    " where id_frete_ctrc = 1560101"),
              "true");
}

// Shows that leaving the cargo nature field rewrites the CFOP only if the nature differs from the
// one the bill opened with, so a code typed by hand survives a mere pass through the field. The
// standard observation and the vehicle lookup are tried on the same open bill.
TEST_F(FreteDetalheTest, TheCargoNatureProposesTheCfopOnlyWhenItChanges) {
    naFicha(false, [&](TF_Fretes_CTRC_Detalhe* d) {
        db::Query& f = *d->MainTable;
        // 9999 is no seeded CFOP, so its survival proves that no proposal was made.
        f.FieldByName("CODIGO_NATUREZA_OPERACAO").setAsString("9999");
        d->NaturezaCargaExit();  // the opening's nature: no proposal
        EXPECT_EQ(f.FieldByName("CODIGO_NATUREZA_OPERACAO").asString(), "9999");
        f.FieldByName("ID_NATUREZA_CARGA").setAsFloat(2);
        d->NaturezaCargaExit();
        EXPECT_EQ(f.FieldByName("CODIGO_NATUREZA_OPERACAO").asString(), "6352");
        EXPECT_EQ(d->Label_Natureza->text(), QStringLiteral("SEBO BOVINO"));
        // An empty nature is refused on leaving the field, not left for the save.
        f.FieldByName("ID_NATUREZA_CARGA").clear();
        EXPECT_THROW(d->NaturezaCargaExit(), Refusal);
        // The standard observation and the vehicle.
        f.FieldByName("OBSERVACAO").setAsString("LINHA");
        d->ObservacaoPadraoClick();
        EXPECT_EQ(f.FieldByName("OBSERVACAO").asString(), "LINHA\nCARGA SEGURADA");
        f.FieldByName("CODIGO_VEICULO").setAsFloat(15601);
        d->VeiculoExit();
        EXPECT_EQ(f.FieldByName("PLACA").asString(), "QAB1C23");
        EXPECT_EQ(f.FieldByName("MARCA_VEICULO").asString(), "VOLVO CAMINHÕES");
        // A vehicle found by its code fills the plate and locks it, so the plate cannot drift from
        // the registered vehicle.
        EXPECT_FALSE(d->Campo("PLACA")->isEnabled());
        // 15699 lies in the range that the cleanup empties and is not seeded, so the lookup surely
        // finds nothing. The screen then warns instead of refusing, and unlocks the plate for
        // typing.
        f.FieldByName("CODIGO_VEICULO").setAsFloat(15699);
        d->VeiculoExit();
        EXPECT_EQ(caixas.last().text, QStringLiteral("O veículo informado não existe cadastrado no módulo patrimonial!"));
        EXPECT_TRUE(d->Campo("PLACA")->isEnabled());
    });
}

// Takes the rule through its cycle: the first note sets the model, a note of the other model is
// refused, and once the bill has no notes the choice is open again.
TEST_F(FreteDetalheTest, TransportedNotesKeepOneModel) {
    naFicha(false, [&](TF_Fretes_CTRC_Detalhe* d) {
        db::Query& n = d->Q_FreteCTRCNota;
        // Adds one note through its own screen. A null Esperado means the save must succeed;
        // otherwise the refusal must contain that text.
        auto novaNota = [&](const char* Modelo, bool Propria, const char* Esperado) {
            whenShown(QStringLiteral("F_Frete_CTRC_Nota"), [&, Modelo, Propria, Esperado](QWidget* w) {
                auto* f = static_cast<TF_Frete_CTRC_Nota*>(w);
                // A new note starts as model 55, before the test picks another.
                EXPECT_EQ(n.FieldByName("MODELO_NF").asString(), "55");
                n.FieldByName("MODELO_NF").setAsString(Modelo);
                f->ModeloAlterado();
                n.FieldByName("NUMERO_DOCUMENTO").setAsFloat(777);
                // The own-note flag is set after ModeloAlterado, so the 0 later read from the
                // table for a 1A note was not settled by that earlier call.
                n.FieldByName("NOTA_FISCAL_PROPRIA").setAsFloat(Propria ? 1 : 0);
                try {
                    f->Grava();
                    EXPECT_EQ(Esperado, nullptr) << "saved";
                } catch (const Refusal& r) {
                    EXPECT_NE(Esperado, nullptr) << r.what();
                    if (Esperado) {
                        EXPECT_TRUE(std::string(r.what()).find(Esperado) != std::string::npos) << r.what();
                    }
                }
                // Closed after a refusal as well, so the add button's click can finish. The count
                // after the refused note shows that closing stores nothing of it.
                f->Close();
            });
            d->b_adiciona_notaClick();
        };
        novaNota("1A", true, nullptr);  // the first note may be of either model
        EXPECT_EQ(valor("select modelo_nf || ':' || nota_fiscal_propria from orbek_pec.frete_ctrc_nota"
                        " where id_frete_ctrc = 1560101"),
                  "1A:0");  // a model-1A note is someone else's
        novaNota("55", true, "com a espécie NF Modelo 1A!");
        EXPECT_EQ(valor("select count(*) from orbek_pec.frete_ctrc_nota where id_frete_ctrc = 1560101"), "1");
        // The fixture's dialog script says Yes to a "Deseja excluir" question. With the only note
        // gone, model 55 is accepted next.
        d->b_exclui_notaClick();
        EXPECT_TRUE(n.IsEmpty());
        novaNota("55", false, nullptr);
        EXPECT_EQ(valor("select modelo_nf from orbek_pec.frete_ctrc_nota where id_frete_ctrc = 1560101"), "55");
    });
}

// Tries the same note on a second bill in three cases that build on each other, first through the
// screen and then with direct SQL, where the database itself must refuse. A cancelled bill no
// longer blocks its note, but a pending one does, including the bill being edited.
TEST_F(FreteDetalheTest, ANoteOnALiveBillIsRefusedOnAnotherAndTwiceOnOne) {
    db::Database& b = dataBase();
    b.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, situacao)"
              " values (1560777, 156, 777, '1', 'I')");
    // Bill 40, pending, carries note 777 already.
    b.execute("insert into orbek_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, serie, data_emissao, situacao)"
              " values (1560140, 156, 40, 'U', date '2026-12-09', 'P')");
    b.execute("insert into orbek_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, modelo_nf, nota_fiscal_propria,"
              " sequencial_nota_saida, numero_documento) values (nextval('orbek_pec.sq_frete_ctrc_nota'), 1560140, '55', 1,"
              " 1560777, 777)");
    const char* naConta = "select count(*) from orbek_pec.frete_ctrc_nota where id_frete_ctrc = 1560101";
    naFicha(false, [&](TF_Fretes_CTRC_Detalhe* d) {
        db::Query& n = d->Q_FreteCTRCNota;
        // Adds note 777 by its key and number and leaves the proposed model as it is. A refusal
        // must match the whole message, because the bill number in it tells which bill holds the
        // note.
        auto nota777 = [&](const char* Esperado) {
            whenShown(QStringLiteral("F_Frete_CTRC_Nota"), [&, Esperado](QWidget* w) {
                auto* f = static_cast<TF_Frete_CTRC_Nota*>(w);
                n.FieldByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(1560777);
                n.FieldByName("NUMERO_DOCUMENTO").setAsFloat(777);
                try {
                    f->Grava();
                    EXPECT_EQ(Esperado, nullptr) << "saved";
                } catch (const Refusal& r) {
                    ASSERT_NE(Esperado, nullptr) << r.what();
                    EXPECT_STREQ(r.what(), Esperado);
                }
                f->Close();
            });
            d->b_adiciona_notaClick();
        };
        struct Caso {
            const char* nome;
            const char* antes;  // run by the administrator before the try
            const char* esperado;
            const char* gravadas;
        };
        // The order matters. Bill 40 is pending and blocks the note, leaving 0 rows; once it is
        // cancelled the note is saved on bill 41, making 1; the third try then meets that saved
        // row, so the message names bill 41 and the count stays 1.
        for (const Caso& c : {Caso{"noutro CTRC vivo", "", "A nota fiscal 777 já está no CTRC 40.", "0"},
                              Caso{"o outro cancelado", "update orbek_pec.frete_ctrc set situacao = 'C' where id_frete_ctrc = 1560140",
                                   nullptr, "1"},
                              Caso{"duas vezes no mesmo", "", "A nota fiscal 777 já está no CTRC 41.", "1"}}) {
            SCOPED_TRACE(c.nome);
            if (*c.antes) b.execute(c.antes);
            nota777(c.esperado);
            EXPECT_EQ(valor(naConta), c.gravadas);
        }
    });
    // The database holds the rule by itself: a second row of the note, or the cancelled bill taken
    // back to pending while the note rides bill 41.
    for (const char* sql : {"insert into orbek_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, modelo_nf,"
                            " sequencial_nota_saida, numero_documento) values (nextval('orbek_pec.sq_frete_ctrc_nota'),"
                            " 1560101, '55', 1560777, 777)",
                            "update orbek_pec.frete_ctrc set situacao = 'P' where id_frete_ctrc = 1560140"}) {
        SCOPED_TRACE(sql);
        try {
            b.execute(sql);
            ADD_FAILURE() << "accepted";
        } catch (const db::DatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find("A nota fiscal 777 já está no CTRC 41."), std::string::npos) << e.what();
        }
    }
    // The cancelled bill keeps its own note row, and the note saved from the screen outlasts its
    // closing. The refused insert added no third row. The cast through bigint makes the ids print
    // as plain whole numbers.
    EXPECT_EQ(valor("select string_agg(id_frete_ctrc::bigint::text, ',' order by id_frete_ctrc) from orbek_pec.frete_ctrc_nota"
                    " where sequencial_nota_saida = 1560777"),
              "1560101,1560140");
    // The refused update left bill 40 cancelled.
    EXPECT_EQ(valor("select situacao from orbek_pec.frete_ctrc where id_frete_ctrc = 1560140"), "C");
}

TEST_F(FreteDetalheTest, AReleasedBillOpensDisabled) {
    // Only liberado changes; the situation stays pending, so the list opened by naFicha still
    // shows the bill.
    dataBase().execute("update orbek_pec.frete_ctrc set liberado = 1 where id_frete_ctrc = 1560101");
    naFicha(false, [&](TF_Fretes_CTRC_Detalhe* d) {
        EXPECT_FALSE(d->TabCTRC->isEnabled());
        EXPECT_FALSE(d->TabAdicionais->isEnabled());
        EXPECT_FALSE(d->GroupBox_Mercadoria->isEnabled());
        EXPECT_FALSE(d->b_adiciona_nota->isEnabled());
    });
}

// Ties two lookups to the data behind them: the recipient's entity type decides whether the
// address can be edited, and the conservation kind of the product on the bill's own note decides
// the text added to the observation.
TEST_F(FreteDetalheTest, TheRecipientsTypeDecidesItsAddressAndTheNotesProductsTheSpecialCondition) {
    db::Database& b = dataBase();
    b.execute("insert into orbek_ven.entidade (id_entidade, nome, endereco, numero, cidade, uf, tipo_entidade) values"
              " (15601, 'DESTINO EXTERIOR', 'RUA A', '10', 'ASSUNÇÃO', 'EX', 'E'),"
              " (15602, 'DESTINO NACIONAL', 'RUA B', '20', 'SÃO PAULO', 'SP', 'J')");
    // The kind is stored with a trailing blank, yet the expected text is the one for "CONGELADO",
    // so the blank must not defeat the match.
    b.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_conservacao) values"
              " (15601, 'PC1', 'COSTELA CONGELADA', 'CONGELADO ')");
    b.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida) values (1560001, 156, 5601)");
    b.execute("insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto)"
              " values (15600011, 1560001, 15601)");
    // Completes the path the button follows: bill, outgoing note 1560001, its item, product 15601
    // and that product's conservation kind.
    b.execute("update orbek_pec.frete_ctrc set nota_propria = 1, sequencial_nota_saida = 1560001 where id_frete_ctrc = 1560101");
    naFicha(false, [&](TF_Fretes_CTRC_Detalhe* d) {
        db::Query& f = *d->MainTable;
        // Reads the control again at each call, because the same field changes state when the
        // recipient changes.
        auto somenteLeitura = [&] { return static_cast<ui::DBEdit*>(d->Campo("ENDERECO_DESTINATARIO"))->isReadOnly(); };
        f.FieldByName("ID_ENTIDADE_DESTINATARIO").setAsFloat(15601);
        d->DestinatarioExit();
        // Street and number are stored apart and joined with a blank. The type E recipient's
        // address stays editable, while the type J one below becomes read-only.
        EXPECT_EQ(f.FieldByName("ENDERECO_DESTINATARIO").asString(), "RUA A 10");
        EXPECT_EQ(f.FieldByName("UF_DESTINATARIO").asString(), "EX");
        EXPECT_FALSE(somenteLeitura());
        f.FieldByName("ID_ENTIDADE_DESTINATARIO").setAsFloat(15602);
        d->DestinatarioExit();
        EXPECT_EQ(f.FieldByName("CIDADE_DESTINATARIO").asString(), "SÃO PAULO");
        EXPECT_TRUE(somenteLeitura());
        // Emptied first, so the field ends up holding the condition alone.
        f.FieldByName("OBSERVACAO").clear();
        d->CondicoesEspeciaisClick();
        EXPECT_EQ(f.FieldByName("OBSERVACAO").asString(), "MANTER CONGELADO DE -25C A -15C ");
    });
}

}  // namespace
}  // namespace orbek::test
