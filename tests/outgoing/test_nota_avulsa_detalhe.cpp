// The record form of a stand-alone note on company 1391 (this suite's own) and notes 13911 to
// 13913: the category lock, the client's property rule, the tab change, the renumbering by species
// and series, the weighing, the category's panels and numbering, the save and the issued note.
#include "forms/u_pesquisa_global.h"
#include "forms/u_pesquisa_global5.h"
#include "outgoing/u_nota_avulsa.h"
#include "outgoing/u_nota_avulsa_detalhe.h"
#include "outgoing/u_nota_avulsa_detalhe_item.h"
#include "platform/db/db.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/outgoing/ficha_fixture.h"
#include "tests/outgoing/outgoing_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

namespace orbek::test {
namespace {

// Runs before and after each test of the fixture, so a run broken off halfway leaves nothing for
// the next. Two kinds of step are mixed: rows of this suite are deleted by company 1391 or by
// their reserved ids, and demo rows the tests alter (product 9101, client 5101, category 12001,
// the configuration) are set back to fixed values. A test that stores something new needs an id
// inside these ranges or a delete of its own here.
void limpaFicha() {
    db::Database& d = dataBase();
    // A test that stops in the middle of a save can leave its transaction open on the shared
    // connection. It is rolled back first, so the deletes below don't join it and get lost with
    // it.
    if (d.InTransaction()) d.Rollback();
    // The item, title, discount, tax and divergence rows are found through the notes of company
    // 1391, so these deletes must run while the notes still exist. Once nota_saida is emptied the
    // subselect returns nothing and the child rows would stay behind.
    d.execute("delete from orbek_mat.item_nota_servico where sequencial_nota_saida in"
              " (select sequencial_nota_saida from orbek_mat.nota_saida where codigo_empresa = 1391)");
    d.execute("delete from orbek_fin.titulo_receber where sequencial_nota_saida in"
              " (select sequencial_nota_saida from orbek_mat.nota_saida where codigo_empresa = 1391)");
    d.execute("delete from orbek_mat.nota_saida_desconto where sequencial_nota_saida in"
              " (select sequencial_nota_saida from orbek_mat.nota_saida where codigo_empresa = 1391)");
    for (const char* t : {"orbek_fis.tributacao_saida", "orbek_mat.nota_saida_divergencia"})
        d.execute(std::string("delete from ") + t + " where sequencial_nota_saida in"
                  " (select sequencial_nota_saida from orbek_mat.nota_saida where codigo_empresa = 1391)");
    // Picked by the number of the note of origin. Row 139120, which the complementary item test
    // stores without an origin or a note number, is therefore deleted by its own id further down.
    d.execute("delete from orbek_nfe.nota_fiscal where origem = 'F' and sequencial_nota between 13911 and 13919");
    // The category is demo data, so it is put back rather than deleted. The quantity change test
    // switches this flag to 1 and relies on this line to undo it when it stops early.
    d.execute("update orbek_ven.categoria_pedido set lancar_item_valor_total = 0 where sequencial_categoria_pedido = 12001");
    d.execute("delete from orbek_mat.transferencia where sequencial_transferencia = 13911");
    // The notes go after their child rows and the transfer that names one of them, and before the
    // company they belong to.
    d.execute("delete from orbek_mat.nota_saida where codigo_empresa = 1391");
    d.execute("delete from orbek_pec.pesagem where id_pesagem between 13911 and 13919");
    // The relationship goes before the entity type it names; both are created by the producer
    // relationship test.
    d.execute("delete from orbek_ven.relacionamento_entidade where id_tipo_entidade = 139109");
    d.execute("delete from orbek_ven.tipo_entidade where id_tipo_entidade = 139109");
    // The items are already gone here, so the links can't be reached through them and are deleted
    // by the range of item ids instead. An export link made for an item outside 139110000 to
    // 139119999 would survive.
    d.execute("delete from orbek_mat.item_nota_exportacao where sequencial_item_nota_servico between 139110000 and 139119999");
    d.execute("delete from orbek_ven.parametros where codigo_empresa = 1391");
    d.execute("delete from orbek_fis.empresa where codigo_empresa = 1391");
    // There is no where clause: the calculation method holds for the whole configuration, not for
    // company 1391. METODO_A is what the tests that set nothing rely on, and the METODO_C test
    // depends on this line to hand the setting back.
    d.execute("update orbek.config_orbek set calculo_faturamento = 'METODO_A'");
    // The DIFAL test turns on the first flag and the METODO_B test the second. Left at 1, either
    // would change how later tests tax the items of client 5101.
    d.execute("update orbek_fin.cliente set nao_contribuinte_icms = 0, consumidor_final = 0 where codigo_cliente = 5101");
    d.execute("update orbek.config_orbek set metodo_pis_cofins = null");
    d.execute("delete from orbek_nfe.nota_fiscal where id_nota_fiscal = 139120");
    // The client's row and the natural person's row both name classification 139101, so they are
    // deleted before it.
    d.execute("delete from orbek_fis.classificacao_fiscal_cliente where id_classificacao_fiscal_cliente = 139101");
    d.execute("delete from orbek_fis.classificacao_fiscal_pc_fisica where id_classificacao_fiscal_pc_fisica = 139101");
    d.execute("delete from orbek_fis.classificacao_fiscal where id_classificacao_fiscal = 139101");
    d.execute("delete from orbek_fis.situacao_tributaria_pis_cofins where codigo_situacao_tributaria = '92'");
    // The product is released from its group before the group is deleted below. The blend index
    // and the unit are cleared with it, so a fuel test doesn't alter the next item test.
    d.execute("update orbek_ven.produto set sequencial_grupo_icms = null, indice_mistura = null, unidade_medida = null"
              " where sequencial_produto = 9101");
    d.execute("delete from orbek_ven.grupo_icms_beneficio_fiscal where id_grupo_icms_beneficio_fiscal = 139102");
    d.execute("delete from orbek_ven.grupo_icms where sequencial_grupo_icms = 139101");
    d.execute("update orbek_ven.produto set tributa_ipi = 0, id_classificacao_fiscal = null where sequencial_produto = 9101");
    // The benefit goes before the group item it names, as row 139102 does a few lines above.
    d.execute("delete from orbek_ven.grupo_icms_beneficio_fiscal where id_grupo_icms_beneficio_fiscal = 139101");
    d.execute("delete from orbek_ven.item_grupo_icms where id_item_grupo_icms in (139101, 139102)");
    d.execute("delete from orbek_fis.empresa_beneficio_icms where codigo_empresa = 1391");
    d.execute("delete from pkg_produto_origem_combustivel.produto_monofasico where sequencial_produto = 9101");
    d.execute("delete from orbek_fis.situacao_tributaria where codigo_situacao_tributaria in ('910', '915')");
}

struct NotaAvulsaFichaTest : ::testing::Test {
    void SetUp() override {
        // Cleaning here as well as in TearDown covers a process that died before its TearDown ran;
        // otherwise the inserts below would meet rows with the same keys.
        limpaFicha();
        db::Database& d = dataBase();
        d.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade)"
                  " values (1391, 'EMPRESA DA FICHA DE NOTAS', 'MT', 'FRIG')");
        // The numbering flag is on, so the form proposes the note numbers and locks their field.
        // Species NF and series 3 are the pair that notes 13911 to 13913 carry.
        d.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe,"
                  " controla_numeracao_nota, especie, serie, exibir_pedido_nota_avulsa, versao_xml_nfe,"
                  " especie_nfe_sai_produtor_rural, serie_nfe_sai_produtor_rural)"
                  " values (1391, 0, 2, 1, 'NF', '3', 1, '4.00', 'NFP', '921')");
        d.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie,"
                  " serie, situacao, sequencial_categoria_pedido, codigo_cliente, data_emissao, data_saida,"
                  " total_produtos, valor_total, codigo_indice, tipo_frete, finalidade_emissao, nota_manual) values"
                  " (13911, 'M', 1391, 501, 'NF', '3', null, 12001, 5101, date '2026-12-01', date '2026-12-01', 100, 100,"
                  "  1, 'C', 1, 0),"
                  " (13912, 'M', 1391, 502, 'NF', '3', 'G', 12001, 5101, date '2026-12-02', date '2026-12-02', 100, 100,"
                  "  1, 'C', 1, 0),"
                  " (13913, 'M', 1391, 503, 'NF', '3', 'I', 12001, 5101, date '2026-12-03', date '2026-12-03', 100, 100,"
                  "  1, 'C', 1, 1),"
                  " (13914, 'M', 1391, 90, 'NF', '7', null, 12001, 5101, date '2026-11-01', date '2026-11-01', 10, 10,"
                  "  1, 'C', 1, 0)");
        // The first weighing is valid and the second is cancelled, with other weights and another
        // plate, so that values taken from the wrong one show. Number 13919 isn't stored and
        // serves as the unknown weighing.
        d.execute("insert into orbek_pec.pesagem (id_pesagem, codigo_empresa, placa, uf_placa, data, peso_bruto, peso_liquido,"
                  " cancelado) values (13911, 1391, 'ABC1D23', 'MT', date '2026-12-01', 18000, 12000, 0),"
                  " (13912, 1391, 'XYZ9K88', 'GO', date '2026-12-01', 15000, 9000, 1)");
    }
    void TearDown() override { limpaFicha(); }

    // Opens note Seq of company 1391 as the host does and runs f on the shown record form; the
    // form is then closed, dropping what was not saved.
    void abre(double Seq, const std::function<void(TF_Nota_Avulsa_Detalhe*)>& f) { abreFichaNota(1391, Seq, f); }
    // Answers the message boxes through onMessage and keeps their texts for the assertions. Tests
    // clear it just before the step they check, so that last() and messages() speak of that step
    // alone.
    ui::ScriptedDialogs script;
    NotaAvulsaFichaTest() {
        // The default answers. A test that puts its own function here replaces this one entirely,
        // so it must repeat the answer to "Dados alterados"; otherwise closing a form with pending
        // edits would be answered with Ok.
        script.onMessage = [](const ui::Message& m) {
            // No to saving on close: edits a test leaves in a form are dropped, and a value read
            // from the database afterwards can't come from the closing itself.
            if (m.text.startsWith(QStringLiteral("Dados alterados"))) return ui::mrNo;
            return m.text.startsWith(QStringLiteral("Deseja excluir")) ? ui::mrYes : ui::mrOk;
        };
    }
};

// Opens the same note twice, with an item inserted by SQL in between. The three flags start at the
// opposite of what is expected, so the test also fails if a callback doesn't run.
TEST_F(NotaAvulsaFichaTest, TheCategoryIsFixedOnceTheNoteHasItems) {
    bool semItens = false, comItens = true, botaoComItens = true;
    abre(13911, [&](TF_Nota_Avulsa_Detalhe* d) {
        semItens = d->DBEdit17->isEnabled() && d->b_categoria->isEnabled();
        EXPECT_EQ(d->Caption(), QStringLiteral("Detalhes da Nota Fiscal de Saída Manual"));
        // The same button carries the close and the reopen command. An open note shows this
        // caption; note 13912, in situation G, shows "&Reabrir".
        EXPECT_EQ(d->b_conferir_nota->text(), QStringLiteral("Fec&har"));
    });
    dataBase().execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida,"
                    " descricao, quantidade) values (139110001, 13911, 'Carne bovina', 1)");
    // The form is opened again because the item was stored behind its back; the lock is seen on
    // opening with one item in the list.
    abre(13911, [&](TF_Nota_Avulsa_Detalhe* d) {
        comItens = d->DBEdit17->isEnabled();
        botaoComItens = d->b_categoria->isEnabled();
        EXPECT_EQ(d->Q_Item_Servico.RecordCount(), 1);
    });
    EXPECT_TRUE(semItens);
    EXPECT_FALSE(comItens);
    EXPECT_FALSE(botaoComItens);
}

// The same client is looked at before and after it receives the producer relationship. The
// calculation method is METODO_A, set by limpaFicha.
TEST_F(NotaAvulsaFichaTest, PropertyControlsFollowTheClientsProducerRelationshipUnderMethodA) {
    bool sem = true, com = false;
    abre(13911, [&](TF_Nota_Avulsa_Detalhe* d) {
        // The exit handler is called directly, as no focus moves in this test.
        d->DBEdit1Exit(d->DBEdit1);
        // Joined with "or" here and with "and" in the second opening. Expecting false and then
        // true demands both controls disabled at first and both enabled later, so a half-switched
        // pair fails.
        sem = d->DBEdit13->isEnabled() || d->SpeedButton1->isEnabled();
    });
    dataBase().execute("insert into orbek_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, descricao)"
                    " values (139109, 9, 'Produtor Rural')");
    // The relationship is stored for entity 6101, while the note carries client 5101. The test
    // relies on the demo data tying the two together.
    dataBase().execute("insert into orbek_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) values (6101, 139109)");
    abre(13911, [&](TF_Nota_Avulsa_Detalhe* d) {
        d->DBEdit1Exit(d->DBEdit1);
        com = d->DBEdit13->isEnabled() && d->SpeedButton1->isEnabled();
    });
    EXPECT_FALSE(sem);
    EXPECT_TRUE(com);
}

// Covers both outcomes of a tab change on one open form: the refused change must write nothing,
// and the accepted one must write the note and let the typing go on.
TEST_F(NotaAvulsaFichaTest, ATabChangeWithoutClientReturnsToTheBodyAndWithOneSavesTheNote) {
    abre(13911, [&](TF_Nota_Avulsa_Detalhe* d) {
        db::Query& n = *d->MainTable;
        // Cleared in the form's data alone; the stored row still has 5101. That is what lets the
        // check below tell a refused tab change from one that saved the null client.
        n.FieldByName("CODIGO_CLIENTE").clear();
        d->PageControl1->setActivePage(d->TabSheetTrans);
        EXPECT_EQ(d->PageControl1->activePage(), d->TabSheet1);
        EXPECT_EQ(script.last().text,
                  QStringLiteral("Cliente não informado, não é permitido mudar de aba antes de informar o cliente!"));
        EXPECT_EQ(valor("select codigo_cliente from orbek_mat.nota_saida where sequencial_nota_saida = 13911"), "5101");
        n.FieldByName("CODIGO_CLIENTE").setAsFloat(5101);
        n.FieldByName("OBSERVACOES_CORPO").setAsString("ENTREGA NO CAIS 3");
        d->PageControl1->setActivePage(d->TabSheetTrans);
        EXPECT_EQ(d->PageControl1->activePage(), d->TabSheetTrans);
        // The save on a tab change would end the edit, so the form has to reopen it. In Browse the
        // fields of the page just entered could not take typing.
        EXPECT_EQ(n.State(), db::DataSetState::Edit);  // back in edit after the save
    });
    // Read after the form closed with its unsaved edits dropped, so the remark can have come from
    // the tab change alone.
    EXPECT_EQ(valor("select codigo_cliente || ' ' || observacoes_corpo from orbek_mat.nota_saida"
                    " where sequencial_nota_saida = 13911"),
              "5101 ENTREGA NO CAIS 3");
}

// Nothing is saved here: both numbers are proposals in the form's data, dropped when it closes.
TEST_F(NotaAvulsaFichaTest, LeavingSpeciesOrSeriesRenumbersAndTheOpeningPairGivesItsNumberBack) {
    abre(13911, [&](TF_Nota_Avulsa_Detalhe* d) {
        db::Query& n = *d->MainTable;
        EXPECT_FALSE(d->DBEdit2->isEnabled());  // the company numbers its notes
        n.FieldByName("SERIE").setAsString("7");
        // One handler serves both edits; it is run with the series edit as its sender, as when the
        // focus leaves that field.
        d->DBEdit4Exit(d->DBEdit5);
        EXPECT_DOUBLE_EQ(n.FieldByName("NOTA_SAIDA").asFloat(), 91);  // note 13914 holds 90 in series 7
        n.FieldByName("SERIE").setAsString("3");
        d->DBEdit4Exit(d->DBEdit5);
        // Back on the pair the note was opened with, it gets its own 501 again. Series 3 already
        // holds 501 to 503, so counting on from the highest would give 504 and leave a gap for a
        // note that didn't really change.
        EXPECT_DOUBLE_EQ(n.FieldByName("NOTA_SAIDA").asFloat(), 501);
    });
}

// The three cases run one after the other on the same open note, so each also sees what the one
// before left in the fields.
TEST_F(NotaAvulsaFichaTest, AWeighingGivesWeightsAndPlateACancelledOneIsCleared) {
    abre(13911, [&](TF_Nota_Avulsa_Detalhe* d) {
        db::Query& n = *d->MainTable;
        struct Caso {
            double pesagem;
            const char* mensagem;
            const char* placa;
            double liquido;
        };
        // The net weight expected is 12000 in all three rows. The first weighing brings it, and
        // neither the cancelled one, whose own weight is 9000, nor the unknown one may overwrite
        // it.
        const Caso casos[] = {{13911, nullptr, "ABC1D23", 12000},
                              {13912, "ATENÇÃO! Pesagem Balanção informada foi Cancelada.", "(nulo)", 12000},
                              {13919, "Pesagem inválida ou não cadastrada no sistema!", "(nulo)", 12000}};
        for (const Caso& c : casos) {
            script.clear();
            // Forgets the weighing of the case before, so that each case starts as though no
            // weighing had been read yet.
            d->pesagemAnterior = 0;
            n.FieldByName("ID_PESAGEM").setAsFloat(c.pesagem);
            // guarded yields false when the exit ends in a refusal, whose text is then the last
            // message of the script. The case without a message must therefore return true.
            const bool passou = ui::guarded(d, [&] { d->edtPesagemExit(d->edtPesagem); });
            EXPECT_EQ(passou, c.mensagem == nullptr) << c.pesagem;
            if (c.mensagem) {
                ASSERT_FALSE(script.messages().empty()) << c.pesagem;
                EXPECT_EQ(script.last().text, QString::fromUtf8(c.mensagem));
            }
            // A null plate is turned into a marker text, so one comparison covers both the plate
            // taken over and the plate cleared.
            const std::string placa = n.FieldByName("PLACA_VEICULO").isNull() ? "(nulo)" : n.FieldByName("PLACA_VEICULO").asString();
            // For the unknown weighing the checks are the message, the weight and the number left
            // in the field; the plate is compared for the two stored weighings.
            if (c.pesagem != 13919) {
                EXPECT_EQ(placa, c.placa) << c.pesagem;
            }
            EXPECT_DOUBLE_EQ(n.FieldByName("PESO_LIQUIDO").asFloat(), c.liquido) << c.pesagem;
        }
        // The refused number stays in its field, so the user sees what was typed and can correct
        // it.
        EXPECT_TRUE(n.FieldByName("ID_PESAGEM").asFloat() == 13919);
    });
}

// Walks one open note through four categories. Each panel must show for its own category and hide
// again for the next, so the order also tests the hiding.
TEST_F(NotaAvulsaFichaTest, TheCategoryExitShowsItsPanelsAndNumbersAChangedCategory) {
    abre(13911, [&](TF_Nota_Avulsa_Detalhe* d) {
        db::Query& n = *d->MainTable;
        struct Caso {
            double categoria;
            bool referencia, atividade, porto;
        };
        // 12001 comes last on purpose: it shows none of the panels, and the description checked
        // after the loop is its own.
        const Caso casos[] = {{12005, true, false, false}, {12006, false, true, false}, {12007, false, false, true},
                              {12001, false, false, false}};
        for (const Caso& c : casos) {
            // The exit compares the category with the one kept here. Without this line the later
            // cases would be measured against an outdated category instead of the one just left.
            d->OldCategoria = n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").asFloat();
            n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setAsFloat(c.categoria);
            d->DBEdit17Exit(d->DBEdit17);
            // isHidden tells the panel's own state. isVisible would also be false when the page
            // around the panel isn't the current one, and the check would then depend on the open
            // tab.
            EXPECT_EQ(!d->PainelNotaReferencia->isHidden(), c.referencia) << c.categoria;
            EXPECT_EQ(!d->pnlAtividadeServico->isHidden(), c.atividade) << c.categoria;
            EXPECT_EQ(!d->pnlEmbarque->isHidden(), c.porto) << c.categoria;
            // The operation follows the category too: S for 12006, the category with the service
            // panel, and V for the other three.
            EXPECT_EQ(d->MainTable->FieldByName("OPERACAO").asString(), c.categoria == 12006 ? "S" : "V");
        }
        // The complementary note's purpose; the category's description.
        EXPECT_EQ(n.FieldByName("DESCRICAO_CATEGORIA").asString(), "VENDA AVULSA");
        // A category without stand-alone notes has no description.
        n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setAsFloat(12008);
        d->DBEdit17Exit(d->DBEdit17);
        EXPECT_TRUE(n.FieldByName("DESCRICAO_CATEGORIA").isNull());
    });
}

// A refused save and a good one on the same open form. The refusal must leave the form open with
// its data so that the second click can succeed.
TEST_F(NotaAvulsaFichaTest, SaveStoresTheNoteAndARefusalFocusesItsField) {
    abre(13911, [&](TF_Nota_Avulsa_Detalhe* d) {
        db::Query& n = *d->MainTable;
        n.FieldByName("DATA_EMISSAO").clear();
        EXPECT_FALSE(ui::guarded(d, [d] { d->B_Grava->Click(); }));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(script.last().text, QStringLiteral("É necessário informar a Data de Emissão da Nota! Por favor, verifique!"));
        // The issue date is taken from the exit date as a value of the same field type, which
        // spares the test a date format.
        n.FieldByName("DATA_EMISSAO").setValue(n.FieldByName("DATA_SAIDA").value());
        n.FieldByName("ESPECIE_VOLUMES").setAsString("CAIXAS");
        EXPECT_TRUE(ui::guarded(d, [d] { d->B_Grava->Click(); }));
    });
    // Read after closing. The closing drops unsaved edits, so CAIXAS must have been written by the
    // second click.
    EXPECT_EQ(valor("select especie_volumes from orbek_mat.nota_saida where sequencial_nota_saida = 13911"), "CAIXAS");
}

TEST_F(NotaAvulsaFichaTest, ClosedAndIssuedNotesOpenForReopeningOrViewOnly) {
    abre(13912, [&](TF_Nota_Avulsa_Detalhe* d) {
        EXPECT_EQ(d->b_conferir_nota->text(), QStringLiteral("&Reabrir"));
        EXPECT_EQ(d->Fechar1->text(), QStringLiteral("&Reabrir"));
        // Either way of locking the client's field is accepted, read-only or disabled.
        EXPECT_TRUE(d->DBEdit1->ReadOnly() || !d->DBEdit1->isEnabled());
    });
    abre(13913, [&](TF_Nota_Avulsa_Detalhe* d) {
        EXPECT_TRUE(d->B_Sair->isEnabled());
        EXPECT_FALSE(d->Grava1->isEnabled());
        EXPECT_FALSE(d->Adiciona1->isEnabled());
        EXPECT_FALSE(d->Reprocessar1->isEnabled());
        // An issued note stays in Browse, so even a control left enabled has no edit to write
        // into.
        EXPECT_EQ(d->MainTable->State(), db::DataSetState::Browse);
    });
}

// Runs f on the item form once the item command shows it, then closes it (dropping the item).
void naFichaItem(const std::function<void(TF_Nota_Avulsa_Detalhe_Item*)>& f) {
    // Must be called before the click that opens the item form, because that click doesn't return
    // until the form is closed. f is captured by copy: the callback runs after this function has
    // returned, when the caller's temporary std::function no longer exists.
    whenShown(QStringLiteral("F_Nota_Avulsa_Detalhe_Item"), [f](QWidget* w) {
        auto* i = static_cast<TF_Nota_Avulsa_Detalhe_Item*>(w);
        // A refusal raised inside f is caught here, so the closing below still happens. Without it
        // the item form would stay open and the click that opened it would not return.
        ui::guarded(i, [&] { f(i); });
        // A save that succeeded has already closed the form. A form still visible is closed with
        // "Dados alterados" answered No, which drops the item.
        if (i->isVisible()) i->Close();
    });
}

// Category 12006 turns the item form into its service layout: the type is preset to S and locked,
// the product tax page is hidden and the code edit writes to another column.
TEST_F(NotaAvulsaFichaTest, AServiceNoteItemOpensOnTheServicePageWithTheTypeFixed) {
    dataBase().execute("update orbek_mat.nota_saida set sequencial_categoria_pedido = 12006 where sequencial_nota_saida = 13911");
    // Set inside the callback and checked at the end. If the item form didn't open, the assertions
    // in the callback would be skipped without a sound.
    bool abriu = false;
    abre(13911, [&](TF_Nota_Avulsa_Detalhe* d) {
        naFichaItem([&](TF_Nota_Avulsa_Detalhe_Item* i) {
            abriu = true;
            EXPECT_EQ(i->PageControl1->activePage(), i->TabSheetNFSE);
            EXPECT_FALSE(i->PageControl1->isTabVisible(i->PageControl1->indexOf(i->tsImpostos)));
            EXPECT_FALSE(i->RG_Tipo->isEnabled());
            EXPECT_EQ(i->MainTable->FieldByName("TIPO").asString(), "S");
            EXPECT_EQ(i->Label_Codigo->text(), QStringLiteral("Serviço"));
            // The one code edit is bound to CODIGO_MATERIAL for a service and to CODIGO_PRODUTO
            // for a product. Code that reads the code of an item has to look at its type first.
            EXPECT_EQ(i->DBEdit_Codigo->dataField(), QStringLiteral("CODIGO_MATERIAL"));
        });
        d->b_add_item->Click();
    });
    EXPECT_TRUE(abriu);
    // The item form was closed without saving, so its prepared row may not reach the table.
    EXPECT_EQ(valor("select count(*) from orbek_mat.item_nota_servico where sequencial_nota_saida = 13911"), "0");
}

// Fills a product item, changes it to a service and checks that nothing of the product is carried
// over. Codes and descriptions must become null, amounts must read 0.
TEST_F(NotaAvulsaFichaTest, SwitchingTheItemTypeClearsCodesAndZeroesValues) {
    bool abriu = false;
    abre(13911, [&](TF_Nota_Avulsa_Detalhe* d) {
        naFichaItem([&](TF_Nota_Avulsa_Detalhe_Item* i) {
            abriu = true;
            db::Query& it = *i->MainTable;
            EXPECT_EQ(i->PageControl1->activePage(), i->tsImpostos);
            it.FieldByName("CODIGO_PRODUTO").setAsString("P1");
            it.FieldByName("DESCRICAO").setAsString("Carne");
            it.FieldByName("CODIGO_UNIDADE_MEDIDA").setAsString("KG");
            it.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString("000");
            it.FieldByName("CODIGO_NATUREZA_OPERACAO").setAsFloat(5101);
            it.FieldByName("QUANTIDADE").setAsFloat(3);
            it.FieldByName("PESO").setAsFloat(40);
            it.FieldByName("VALOR_UNITARIO").setAsFloat(2);
            it.FieldByName("DESCONTO_PERCENTUAL").setAsFloat(5);
            // The type is written to the data and the click handler is then run by hand, the order
            // a click in the radio group has.
            it.FieldByName("TIPO").setAsString("S");
            i->RG_TipoClick(i->RG_Tipo);
            for (const char* c : {"CODIGO_PRODUTO", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "CODIGO_SITUACAO_TRIBUTARIA",
                                  "CODIGO_NATUREZA_OPERACAO"})
                EXPECT_TRUE(it.FieldByName(c).isNull()) << c;
            for (const char* c : {"QUANTIDADE", "PESO", "VALOR_UNITARIO", "DESCONTO_PERCENTUAL"})
                EXPECT_DOUBLE_EQ(it.FieldByName(c).asFloat(), 0) << c;
            EXPECT_EQ(i->DBEdit_Codigo->dataField(), QStringLiteral("CODIGO_MATERIAL"));
            // The cleared situation stops the post after the values are computed.
            script.clear();
            // Shows that the clearing is real for the save as well: the situation 000 typed above
            // is gone, so the item is refused for lacking one.
            ui::guarded(i, [i] { i->B_Grava->Click(); });
            ASSERT_FALSE(script.messages().empty());
            EXPECT_EQ(script.last().text, QStringLiteral("Situação tributária do ICMS não informada ou inválida!"));
            // The "IVA" layout of a company of country 5860.
            i->ConfiguraAbasPais(true);
            EXPECT_TRUE(i->AbaIvaVisivel());
            EXPECT_FALSE(i->AbaImpostosVisivel());
            EXPECT_EQ(i->PageControlComplemento->activePage(), i->tsIVA);
            EXPECT_FALSE(i->PageControlComplemento->isTabVisible(i->PageControlComplemento->indexOf(i->tsCOFINS)));
        });
        ui::guarded(d, [d] { d->b_add_item->Click(); });
    });
    EXPECT_TRUE(abriu);
    EXPECT_EQ(valor("select count(*) from orbek_mat.item_nota_servico where sequencial_nota_saida = 13911"), "0");
}

// Two things hang on the situation chosen: leaving its edit enables the substitution fields, and
// the save then insists that they are filled.
TEST_F(NotaAvulsaFichaTest, AComplementItemWithoutStReductionIsNotSaved) {
    dataBase().execute("insert into orbek_fis.situacao_tributaria (codigo_situacao_tributaria, descricao,"
                       " codigo_tipo_tributacao, codigo_tipo_reducao, substituicao_tributaria)"
                       " values ('910', 'Com ST e redução', 1, 1, 1)");
    // A complementary note names the note it complements (the save before the item form checks it).
    dataBase().execute("update orbek_mat.nota_saida set sequencial_categoria_pedido = 12005, id_nota_fiscal_referencia = 139120"
                       " where sequencial_nota_saida = 13911");
    bool abriu = false;
    abre(13911, [&](TF_Nota_Avulsa_Detalhe* d) {
        naFichaItem([&](TF_Nota_Avulsa_Detalhe_Item* i) {
            abriu = true;
            EXPECT_EQ(i->PageControl1->activePage(), i->TabSheetComplemento);
            // A taxed situation with substitution and a reducible base opens the ST reduction.
            i->MainTable->FieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString("910");
            // Runs the handler connected to the edit's exit. Setting the field in the data alone
            // would leave the substitution fields disabled.
            i->DBEdit47->OnExit(i->DBEdit47);
            EXPECT_TRUE(i->DBEdit_ReducaoST->isEnabled());
            EXPECT_TRUE(i->DBEdit_AliquotaStComplemento->isEnabled());
            script.clear();
            ui::guarded(i, [i] { i->B_Grava->Click(); });
            ASSERT_FALSE(script.messages().empty());
            EXPECT_EQ(script.last().text, QStringLiteral("Os Valores do ICMS ST Devem ser Preenchidos Para a Situação "
                                                         "Tributária ICMS Selecionada."));
            // The refused item stays open with what was typed; it is dropped later, when the
            // helper closes the form.
            EXPECT_TRUE(i->isVisible());
        });
        ui::guarded(d, [d] { d->b_add_item->Click(); });
    });
    EXPECT_TRUE(abriu);
}

// Checks both the rows and the form after a delete. The link in item_nota_exportacao has to go
// with its item, and the category is unlocked on the form still open, without a new opening.
TEST_F(NotaAvulsaFichaTest, DeletingAnItemTakesItsExportLinksAndFreesTheCategory) {
    dataBase().execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida,"
                       " descricao, quantidade) values (139110001, 13911, 'Carne bovina', 1)");
    dataBase().execute("insert into orbek_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_item_nota_servico)"
                       " values (139110001, 139110001)");
    abre(13911, [&](TF_Nota_Avulsa_Detalhe* d) {
        EXPECT_FALSE(d->DBEdit17->isEnabled());
        // The command asks before deleting; the fixture's default handler answers "Deseja excluir"
        // with Yes.
        d->b_exclui_item->Click();
        EXPECT_TRUE(d->DBEdit17->isEnabled());
        EXPECT_TRUE(d->b_categoria->isEnabled());
        // The only item is gone, so there is nothing left to delete.
        EXPECT_FALSE(d->b_exclui_item->isEnabled());
    });
    EXPECT_EQ(valor("select count(*) from orbek_mat.item_nota_servico where sequencial_nota_saida = 13911"), "0");
    EXPECT_EQ(valor("select count(*) from orbek_mat.item_nota_exportacao where sequencial_item_nota_servico = 139110001"), "0");
}

// The transfer is tied to the note by sequencial_nota_saida alone, and that row changes how the
// open note 13911 behaves: most of it is locked and a few fields stay free.
TEST_F(NotaAvulsaFichaTest, ATransfersNoteTakesOnlyItsNumberRemarksAndCarrier) {
    dataBase().execute("insert into orbek_mat.transferencia (sequencial_transferencia, sequencial_nota_saida)"
                       " values (13911, 13911)");
    abre(13911, [&](TF_Nota_Avulsa_Detalhe* d) {
        // The number can be typed here, although the same company locks it on an ordinary note, as
        // the renumbering test shows. The transfer takes precedence over the company's own
        // numbering.
        EXPECT_FALSE(d->DBEdit2->ReadOnly());
        EXPECT_TRUE(d->DBEdit2->isEnabled());
        EXPECT_FALSE(d->DBMemo1->isReadOnly());
        EXPECT_FALSE(d->DBEdit11->ReadOnly());
        EXPECT_TRUE(d->b_transportadora->isEnabled());
        EXPECT_TRUE(d->DBEdit1->ReadOnly());  // the client is the transfer's
        EXPECT_TRUE(d->DBEdit22->ReadOnly());
        EXPECT_FALSE(d->Novo1->isEnabled());
        EXPECT_FALSE(d->Adiciona2->isEnabled());
        // Saving must stay possible, or the few free fields could not be stored.
        EXPECT_TRUE(d->B_Grava->isEnabled());
    });
}

// Follows an item from the typing to the stored row and back into the note's list. The value
// engine is replaced, so this test covers the checks and the storing, while the amounts are left
// to the tests that use the real one.
TEST_F(NotaAvulsaFichaTest, AnItemSavedThroughTheItemFormIsCheckedStoredAndListed) {
    bool abriu = false;
    abre(13911, [&](TF_Nota_Avulsa_Detalhe* d) {
        naFichaItem([&](TF_Nota_Avulsa_Detalhe_Item* i) {
            abriu = true;
            // Total is quantity times unit value, here 4 x 25 = 100, with no discount or tax. The
            // price of this shortcut is that tax values mean nothing in this test.
            i->MotorValores = [](db::DataSet& it) {  // a double of the value engine
                it.FieldByName("VALOR_TOTAL").setAsFloat(it.FieldByName("QUANTIDADE").asFloat() *
                                                         it.FieldByName("VALOR_UNITARIO").asFloat());
            };
            db::Query& it = *i->MainTable;
            it.FieldByName("CODIGO_PRODUTO").setAsString("CARNE01");
            i->old_produto = "CARNE01";  // the product's exit taken as done
            it.FieldByName("DESCRICAO").setAsString("Carne bovina resfriada");
            it.FieldByName("QUANTIDADE").setAsFloat(4);
            it.FieldByName("VALOR_UNITARIO").setAsFloat(25);
            it.FieldByName("CODIGO_NATUREZA_OPERACAO").setAsFloat(5102);
            it.FieldByName("SITUACAO_TRIBUTARIA_IPI").setAsString("53");
            it.FieldByName("SITUACAO_TRIBUTARIA_PIS").setAsString("01");
            // Without its ICMS situation the item stays, its edit shown on the ICMS page.
            i->PageControlImpostos->setActivePage(i->tsPIS);
            script.clear();
            ui::guarded(i, [i] { i->B_Grava->Click(); });
            ASSERT_FALSE(script.messages().empty());
            EXPECT_EQ(script.last().text, QStringLiteral("Situação tributária do ICMS não informada ou inválida!"));
            EXPECT_EQ(i->PageControlImpostos->activePage(), i->tsICMS);
            EXPECT_TRUE(i->isVisible());
            it.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString("000");
            script.clear();
            // The same form is saved again after the missing code is filled in, so the refusal has
            // to leave the item in a state that can still be posted.
            EXPECT_TRUE(ui::guarded(i, [i] { i->B_Grava->Click(); }));
            EXPECT_TRUE(script.messages().empty()) << script.texts().join(QStringLiteral(" | ")).toStdString();
        });
        ui::guarded(d, [d] { d->b_add_item->Click(); });
        // The list on the record form must hold the new item as soon as the item form closes,
        // without the note being reopened.
        EXPECT_EQ(d->Q_Item_Servico.RecordCount(), 1);
        EXPECT_FALSE(d->DBEdit17->isEnabled());  // the category is fixed now
        EXPECT_TRUE(d->b_modifica_item->isEnabled());
    });
    EXPECT_TRUE(abriu);
    // Of the four values, the test itself led to the total alone. The reference price 19.9, the
    // COFINS situation 01 and the product's key 9101 were not typed, so the item form has to
    // complete them before it stores the row.
    EXPECT_EQ(valor("select valor_total || ' ' || valor_unitario_pauta || ' ' || situacao_tributaria_cofins || ' ' ||"
                    " sequencial_produto from orbek_mat.item_nota_servico where sequencial_nota_saida = 13911"),
              "100 19.9 01 9101");
}

// Note 13911 opened, its item button clicked and f run on the shown item form; then Depois on the
// record form once the item form is closed.
void comFichaItem(NotaAvulsaFichaTest& T, ui::SpeedButton* TF_Nota_Avulsa_Detalhe::*Botao,
                  const std::function<void(TF_Nota_Avulsa_Detalhe*, TF_Nota_Avulsa_Detalhe_Item*)>& f,
                  const std::function<void(TF_Nota_Avulsa_Detalhe*)>& Depois = {}) {
    // Guards the callers: their assertions live in f, which would be skipped silently if the
    // button were disabled or the form failed to open.
    bool abriu = false;
    T.abre(13911, [&](TF_Nota_Avulsa_Detalhe* d) {
        naFichaItem([&](TF_Nota_Avulsa_Detalhe_Item* i) {
            abriu = true;
            f(d, i);
        });
        // The button comes as a pointer to member, so one helper serves both adding and changing
        // an item. The click blocks while f runs on the item form and returns when that form is
        // closed.
        ui::guarded(d, [d, Botao] { (d->*Botao)->Click(); });
        // Runs with the record form still open, which lets a test see what the item's save left in
        // the note before anything is dropped by closing.
        if (Depois) Depois(d);
    });
    EXPECT_TRUE(abriu);
}


// Uses the real engine and follows one item through its exits into the totals of the note: 4 x 25
// = 100, less 10 % = 90, plus 10 % IPI on 90 = 9, which makes 99 for the note.
TEST_F(NotaAvulsaFichaTest, TheEngineValuesTheItemOnItsExitsAndTheNoteTotalsAreSavedWithIt) {
    comFichaItem(*this, &TF_Nota_Avulsa_Detalhe::b_add_item, [&](TF_Nota_Avulsa_Detalhe*, TF_Nota_Avulsa_Detalhe_Item* i) {
        db::Query& it = *i->MainTable;
        // Supplies the codes an item needs to be accepted; the test then sets just the amounts it
        // traces.
        itemValido(i);
        it.FieldByName("VALOR_UNITARIO").setAsFloat(25);
        // Enter, change, exit is the order of real typing. The enter handler has to run before the
        // new quantity is set, as it is the one that sees the old value.
        i->DBEdit2->OnEnter(i->DBEdit2);
        it.FieldByName("QUANTIDADE").setAsFloat(4);
        i->DBEdit2->OnExit(i->DBEdit2);
        EXPECT_DOUBLE_EQ(it.FieldByName("VALOR_TOTAL").asFloat(), 100);
        it.FieldByName("IPI").setAsFloat(10);
        it.FieldByName("DESCONTO_PERCENTUAL").setAsFloat(10);
        i->DBEdit_DescontoPercentual->OnExit(i->DBEdit_DescontoPercentual);
        // 10 % of the gross 100. The two lines after it follow from that: the total drops to 90,
        // and IPI is taken on the discounted 90, giving 9 and not 10.
        EXPECT_DOUBLE_EQ(it.FieldByName("DESCONTO_VALOR").asFloat(), 10);
        EXPECT_DOUBLE_EQ(it.FieldByName("VALOR_TOTAL").asFloat(), 90);
        EXPECT_DOUBLE_EQ(it.FieldByName("IPI_VALOR").asFloat(), 9);
        script.clear();
        EXPECT_TRUE(ui::guarded(i, [i] { i->B_Grava->Click(); }));
        EXPECT_TRUE(script.messages().empty()) << script.texts().join(QStringLiteral(" | ")).toStdString();
    }, [&](TF_Nota_Avulsa_Detalhe* d) {
        EXPECT_EQ(d->Q_Item_Servico.RecordCount(), 1);
        EXPECT_EQ(d->MainTable->State(), db::DataSetState::Edit);  // the note stays in edit
        // The note in memory already has the new total: 100 of products, less 10, plus 9. Saving
        // the item therefore also updates and saves the note, and leaves it in edit.
        EXPECT_DOUBLE_EQ(d->MainTable->FieldByName("VALOR_TOTAL").asFloat(), 99);
    });
    // The IPI and PIS bases are stored as 90, so both follow the value after the discount.
    EXPECT_EQ(valor("select valor_total || ' ' || desconto_valor || ' ' || desconto_percentual || ' ' || ipi_valor || ' ' ||"
                    " base_calculo_ipi || ' ' || base_calculo_pis from orbek_mat.item_nota_servico"
                    " where sequencial_nota_saida = 13911"),
              "90 10 10 9 90 90");
    // Products 100, IPI 9, discount 10.
    EXPECT_EQ(valor("select total_produtos || ' ' || valor_ipi || ' ' || desconto_valor || ' ' || valor_total || ' ' ||"
                    " quantidade_volumes from orbek_mat.nota_saida where sequencial_nota_saida = 13911"),
              "100 9 10 99 4");
}

// The stored item has a discount of 20 in value and 20 in percent, so the figures alone don't say
// which was typed. The form has to settle on one of them when it opens and recompute the other.
TEST_F(NotaAvulsaFichaTest, AStoredDiscountIsKeptWhenTheItemIsSavedAgain) {
    dataBase().execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo,"
                       " codigo_produto, sequencial_produto, descricao, codigo_natureza_operacao, codigo_situacao_tributaria,"
                       " situacao_tributaria_ipi, situacao_tributaria_pis, situacao_tributaria_cofins, quantidade,"
                       " valor_unitario, valor_total, desconto_valor, desconto_percentual, peso, ipi, icms)"
                       " values (139110001, 13911, 'P', 'CARNE01', 9101, 'Carne bovina', 5102, '000', '53', '01', '01',"
                       " 4, 25, 80, 20, 20, 0, 0, 0)");
    comFichaItem(*this, &TF_Nota_Avulsa_Detalhe::b_modifica_item, [&](TF_Nota_Avulsa_Detalhe*, TF_Nota_Avulsa_Detalhe_Item* i) {
        // The percentage is taken as the typed side. After this the value of the discount is
        // derived from it.
        EXPECT_EQ(i->campoDesconto, "PERC");
        // No exit handler is run for this change, so the save itself must recompute: 5 x 25 = 125,
        // 20 % of it is 25, and 100 remains. Keeping the old value of 20 would have given 105.
        i->MainTable->FieldByName("QUANTIDADE").setAsFloat(5);
        script.clear();
        EXPECT_TRUE(ui::guarded(i, [i] { i->B_Grava->Click(); }));
        EXPECT_TRUE(script.messages().empty()) << script.texts().join(QStringLiteral(" | ")).toStdString();
    });
    // The percentage stays and follows the new gross value.
    EXPECT_EQ(valor("select valor_total || ' ' || desconto_valor || ' ' || desconto_percentual"
                    " from orbek_mat.item_nota_servico where sequencial_item_nota_servico = 139110001"),
              "100 25 20");
}

// The item and the note's totals are saved together. When the note refuses, the item row has to be
// taken back while the form keeps the typing, so that database and screen don't disagree about
// what was stored.
TEST_F(NotaAvulsaFichaTest, ARefusedNoteSaveTakesTheItemBackAndKeepsItTyped) {
    // A settled title: the note's total may not change.
    dataBase().execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, codigo_empresa,"
                       " codigo_cliente, valor, data_baixa) values (13911001, 13911, 1391, 5101, 100, date '2026-12-05')");
    // The new item is worth 5 x 25 = 125, which would move the note's total away from the settled
    // 100 and so provokes the refusal.
    comFichaItem(*this, &TF_Nota_Avulsa_Detalhe::b_add_item, [&](TF_Nota_Avulsa_Detalhe*, TF_Nota_Avulsa_Detalhe_Item* i) {
        db::Query& it = *i->MainTable;
        itemValido(i);
        it.FieldByName("QUANTIDADE").setAsFloat(5);
        it.FieldByName("VALOR_UNITARIO").setAsFloat(25);
        script.clear();
        ui::guarded(i, [i] { i->B_Grava->Click(); });
        ASSERT_FALSE(script.messages().empty());
        EXPECT_EQ(script.last().text, QStringLiteral("A Atualização do valor do Titulo não será permitida, pois existem "
                                                     "títulos Baixados para esta Nota"));
        EXPECT_TRUE(i->isVisible());
        // The item is still being edited although its row was withdrawn. In Browse the user could
        // neither correct it nor save it again.
        EXPECT_NE(it.State(), db::DataSetState::Browse);
        EXPECT_DOUBLE_EQ(it.FieldByName("VALOR_TOTAL").asFloat(), 125);
        // Checked while the item form is still open, so the row was removed by the refusal and not
        // by the closing.
        EXPECT_EQ(valor("select count(*) from orbek_mat.item_nota_servico where sequencial_nota_saida = 13911"), "0");
    }, [&](TF_Nota_Avulsa_Detalhe* d) {
        // The total in the form's data has to go back as well; otherwise a later save of the note
        // would carry the value of an item that doesn't exist.
        EXPECT_DOUBLE_EQ(d->MainTable->FieldByName("VALOR_TOTAL").asFloat(), 100);
    });
    EXPECT_EQ(valor("select count(*) from orbek_mat.item_nota_servico where sequencial_nota_saida = 13911"), "0");
    EXPECT_EQ(valor("select valor_total from orbek_mat.nota_saida where sequencial_nota_saida = 13911"), "100");
}

// Covers two parts of the item form on one open item: when the manual ICMS base can be typed, and
// how the DIFAL buttons compute and then protect computed values.
TEST_F(NotaAvulsaFichaTest, ManualBasesFollowTheNoteAndDifalAsksBeforeRecomputing) {
    dataBase().execute("update orbek_fin.cliente set nao_contribuinte_icms = 1 where codigo_cliente = 5101");
    // Replaces the fixture's answers so that the question about recalculating gets No. The answer
    // to "Dados alterados" is repeated because this function takes over all messages.
    script.onMessage = [](const ui::Message& m) {
        if (m.text.startsWith(QStringLiteral("Dados alterados")) || m.text.startsWith(QStringLiteral("Deseja recalcular")))
            return ui::mrNo;
        return ui::mrOk;
    };
    comFichaItem(*this, &TF_Nota_Avulsa_Detalhe::b_add_item, [&](TF_Nota_Avulsa_Detalhe* d, TF_Nota_Avulsa_Detalhe_Item* i) {
        db::Query& it = *i->MainTable;
        // A taxed situation on an open note: the box takes a click and then enables its base.
        EXPECT_FALSE(i->base_icms_manual->isEnabled());  // no situation yet
        it.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString("000");
        i->DBEdit25->OnExit(i->DBEdit25);
        EXPECT_TRUE(i->base_icms_manual->isEnabled());
        EXPECT_FALSE(i->DBEdit_BaseIcms->isEnabled());
        it.FieldByName("BASE_ICMS_MANUAL").setAsFloat(1);
        // Changing the field in the data doesn't run the box's handler, so it is called here. The
        // base can be typed only after it.
        i->base_icms_manual->OnClick(i->base_icms_manual);
        EXPECT_TRUE(i->DBEdit_BaseIcms->isEnabled());
        // The note is set to G in memory alone, to see that a closed note locks both the box and
        // the base, even with the box ticked. The field is cleared again below so that the rest
        // runs on an open note.
        d->MainTable->FieldByName("SITUACAO").setAsString("G");
        i->HabilitaBaseManual();
        EXPECT_FALSE(i->base_icms_manual->isEnabled());
        EXPECT_FALSE(i->DBEdit_BaseIcms->isEnabled());
        d->MainTable->FieldByName("SITUACAO").clear();
        // A non-taxpayer: base 1000, ICMS 12 %, internal 18 %, partition 100 %, fund 2 %.
        for (auto [c, v] : {std::pair{"BASE_CALCULO_ICMS", 1000.0}, {"ICMS", 12.0}, {"VALOR_ICMS_NFE", 120.0},
                            {"ALIQ_ICMS_INTERNA_UF_DESTINO", 18.0}, {"PERCENTUAL_ICMS_INTER_PART", 100.0},
                            {"PERCENTUAL_COMBATE_POBREZA", 2.0}})
            it.FieldByName(c).setAsFloat(v);
        script.clear();
        // The first calculation finds no DIFAL values yet, so it must go through without a
        // question.
        i->btnCalcularDifal->Click();
        EXPECT_TRUE(script.messages().empty()) << script.texts().join(QStringLiteral(" | ")).toStdString();
        // The difference between the rates is 18 - 12 = 6 %, which is 60 on a base of 1000. With
        // the partition at 100 % the state of destination gets all of it and the state of origin
        // 0; the fund is 2 % of the same base, 20.
        EXPECT_DOUBLE_EQ(it.FieldByName("VALOR_ICMS_INTER_UF_DESTINO").asFloat(), 60);
        EXPECT_DOUBLE_EQ(it.FieldByName("VALOR_ICMS_INTER_UF_REM").asFloat(), 0);
        EXPECT_DOUBLE_EQ(it.FieldByName("VALOR_COMBATE_POBREZA").asFloat(), 20);
        EXPECT_EQ(it.FieldByName("FORMA_CALCULO_DIFAL").asString(), "U");
        // With values computed the button asks; "Não" keeps them.
        it.FieldByName("PERCENTUAL_COMBATE_POBREZA").setAsFloat(3);
        // The button of the complement page asks the same question as the one of the DIFAL page. A
        // recalculation with 3 % would give 30, so the 20 found below shows that the answer No was
        // respected.
        i->btnCalcularDifalComplemento->Click();
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_EQ(script.last().text,
                  QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."));
        EXPECT_DOUBLE_EQ(it.FieldByName("VALOR_COMBATE_POBREZA").asFloat(), 20);
    });
}

// Links product, group item and situation in the database, then lets the exit from the quantity
// compute all amounts. The item's own value stays plain, 1000 x 5 = 5000.
TEST_F(NotaAvulsaFichaTest, ASinglePhaseFuelTakesItsGroupItemsAmountsOnTheQuantityExit) {
    db::Database& b = dataBase();
    b.execute("insert into orbek_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, tributacao_monofasica)"
              " values ('915', 'Monofásico com retenção', 1)");
    // The blend index is a percentage of the quantity: 12 % of 1000 l are the 120 l blended, and
    // the remaining 880 l become the ICMS base.
    b.execute("update orbek_ven.produto set sequencial_grupo_icms = 139101, indice_mistura = 12 where sequencial_produto = 9101");
    // The columns are read differently for this kind of tax: the rate 1.5 is an amount per litre,
    // the reduction of 20 lowers it to 1.2, and the destination rate of 75 is the share of 1.5
    // used for the retention, 1.125.
    b.execute("insert into orbek_ven.item_grupo_icms (id_item_grupo_icms, codigo_natureza_operacao, destino,"
              " codigo_situacao_tributaria, sequencial_grupo_icms, aliquota, reducao, aliquota_destino, motredadrem)"
              " values (139101, 5102, 'CO', '915', 139101, 1.5, 20, 75, 1)");
    b.execute("insert into pkg_produto_origem_combustivel.produto_monofasico (sequencial_produto, tipo) values (9101, null)");
    comFichaItem(*this, &TF_Nota_Avulsa_Detalhe::b_add_item, [&](TF_Nota_Avulsa_Detalhe*, TF_Nota_Avulsa_Detalhe_Item* i) {
        db::Query& it = *i->MainTable;
        itemValido(i);
        it.FieldByName("SEQUENCIAL_PRODUTO").setAsFloat(9101);
        it.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString("915");
        it.FieldByName("CODIGO_UNIDADE_MEDIDA").setAsString("L");
        it.FieldByName("VALOR_UNITARIO").setAsFloat(5);
        i->ExibeTributacaoMonofasica(true);  // as the product's exit shows the panel
        // With the panel shown, the retention rate can be typed and the ordinary reduction can't,
        // as the reduction already comes with the group item.
        EXPECT_TRUE(i->DBEdit_AdRemIcmsReten->isEnabled());
        EXPECT_FALSE(i->DBEdit_Reducao->isEnabled());
        i->DBEdit2->OnEnter(i->DBEdit2);
        it.FieldByName("QUANTIDADE").setAsFloat(1000);
        i->DBEdit2->OnExit(i->DBEdit2);
        // Ad rem 1.5 less 20 % → 1.2 on 880 l; retention 75 % of 1.5 on the 120 l blended.
        const std::pair<const char*, double> esperados[] = {
            {"ICMS", 1.2},          {"BASE_CALCULO_ICMS", 880}, {"VALOR_ICMS_NFE", 1056},
            {"ADREMICMSRETEN", 1.125}, {"QBCMONORETEN", 120},    {"VICMSMONORETEN", 135},
            {"PERCENTUAL_INDICE_MISTURA", 12}, {"MOTREDADREM", 1}, {"VALOR_TOTAL", 5000}};
        // Compared with a tolerance because the amounts are products of decimal fractions, such as
        // 1.2 x 880 = 1056 and 1.125 x 120 = 135, which binary floating point may miss by a last
        // digit.
        for (const auto& [campo, valor] : esperados) EXPECT_NEAR(it.FieldByName(campo).asFloat(), valor, 1e-9) << campo;
    });
}

// The stored item is opened for a change and no product or situation exit is run. What the benefit
// needs must therefore be loaded on opening, or the rate's exit would have nothing to work with.
TEST_F(NotaAvulsaFichaTest, AStoredItemsExemptionBenefitIsLoadedAndItsRateExitComputesTheExemptedIcms) {
    db::Database& b = dataBase();
    b.execute("update orbek_fis.empresa set exige_beneficio_fiscal_icms = 1 where codigo_empresa = 1391");
    b.execute("insert into orbek_fis.empresa_beneficio_icms (codigo_empresa, codigo_situacao_tributaria) values (1391, '040')");
    b.execute("update orbek_ven.produto set sequencial_grupo_icms = 139101 where sequencial_produto = 9101");
    // The group item matches the stored item in nature 5102, situation 040 and category 12001; the
    // benefit below hangs on it through item 139102.
    b.execute("insert into orbek_ven.item_grupo_icms (id_item_grupo_icms, codigo_natureza_operacao, destino,"
              " codigo_situacao_tributaria, sequencial_grupo_icms, sequencial_categoria_pedido)"
              " values (139102, 5102, 'CO', '040', 139101, 12001)");
    b.execute("insert into orbek_ven.grupo_icms_beneficio_fiscal (id_grupo_icms_beneficio_fiscal, id_item_grupo_icms,"
              " tipo_beneficio, possui_resolucao_sefaz_33, aliquota_beneficio_fiscal, codigo_ajuste)"
              " values (139101, 139102, 'ID', 1, 12, 'MT10000001')");
    b.execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo,"
              " codigo_produto, sequencial_produto, descricao, codigo_natureza_operacao, codigo_situacao_tributaria,"
              " situacao_tributaria_ipi, situacao_tributaria_pis, situacao_tributaria_cofins, quantidade,"
              " valor_unitario, valor_total, peso, ipi, icms, possui_resolucao_icms_sefaz)"
              " values (139110001, 13911, 'P', 'CARNE01', 9101, 'Carne bovina', 5102, '040', '53', '01', '01',"
              " 10, 100, 1000, 0, 0, 0, 1)");
    // Lives outside the callback because the amount is compared twice: inside it after the refused
    // rate, and at the end against the formula.
    double desonerado = 0;
    comFichaItem(*this, &TF_Nota_Avulsa_Detalhe::b_modifica_item, [&](TF_Nota_Avulsa_Detalhe*, TF_Nota_Avulsa_Detalhe_Item* i) {
        EXPECT_TRUE(i->DBEdit_AliquotaDesoneracao->isVisibleTo(i));
        EXPECT_EQ(i->V_CodigoAjusteIcmsDesonerado, "MT10000001");
        EXPECT_EQ(i->V_CodigoTipoTributacao, 2);  // the stored CST's, with no CST exit
        db::Query& it = *i->MainTable;
        i->DBEdit_AliquotaDesoneracao->OnEnter(i->DBEdit_AliquotaDesoneracao);
        it.FieldByName("ALIQUOTA_DESONERACAO").setAsFloat(12);
        i->DBEdit_AliquotaDesoneracao->OnExit(i->DBEdit_AliquotaDesoneracao);
        desonerado = it.FieldByName("VALOR_DESONERACAO").asFloat();
        EXPECT_EQ(it.FieldByName("MOTIVO_DESONERACAO_ICMS").asFloat(), 9);
        EXPECT_EQ(it.FieldByName("COD_AJUSTE_ICMS_DESONERADO").asString(), "MT10000001");
        // 100 % cannot be divided by: refused, nothing changed.
        it.FieldByName("ALIQUOTA_DESONERACAO").setAsFloat(100);
        script.clear();
        // The formula divides by 1 minus the rate, which is 0 at 100 %. The refusal has to come
        // before the division, so the amount computed at 12 % must still be there.
        ui::guarded(i, [i] { i->DBEdit_AliquotaDesoneracao->OnExit(i->DBEdit_AliquotaDesoneracao); });
        EXPECT_EQ(script.last().text, QStringLiteral("A alíquota de desoneração deve ser menor que 100%."));
        EXPECT_DOUBLE_EQ(it.FieldByName("VALOR_DESONERACAO").asFloat(), desonerado);
    });
    // The value without tax is first raised to the value with tax, 1000 / 0.88 = 1136.36, and 12 %
    // is taken of that. A plain 12 % of 1000 would give 120.
    EXPECT_NEAR(desonerado, 1000 / 0.88 * 0.12, 1e-9);  // 136.3636...
}

// The totals are rebuilt from the stored items: 60 + 40 = 100 of products, plus 15 of expenses
// makes 115, and the quantities 2 + 1 give 3 volumes.
TEST_F(NotaAvulsaFichaTest, LeavingTheAccessoryExpensesRecomputesTheTotals) {
    dataBase().execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida,"
                       " quantidade, valor_unitario, valor_total, peso) values (139110001, 13911, 2, 30, 60, 0),"
                       " (139110002, 13911, 1, 40, 40, 0)");
    abre(13911, [&](TF_Nota_Avulsa_Detalhe* d) {
        db::Query& n = *d->MainTable;
        n.FieldByName("DESPESAS_ACESSORIAS").setAsFloat(15);
        d->DBEdit24->OnExit(d->DBEdit24);
        EXPECT_DOUBLE_EQ(n.FieldByName("TOTAL_PRODUTOS").asFloat(), 100);
        EXPECT_DOUBLE_EQ(n.FieldByName("VALOR_TOTAL").asFloat(), 115);
        EXPECT_DOUBLE_EQ(n.FieldByName("QUANTIDADE_VOLUMES").asFloat(), 3);
    });
    // The totals reach the database with the note's save, not before.
    EXPECT_EQ(valor("select valor_total from orbek_mat.nota_saida where sequencial_nota_saida = 13911"), "100");
}

// One item form stays open while the setup in the database is completed step by step. Each product
// exit reads the group again, so the refusals and the final success can follow each other without
// reopening the form.
TEST_F(NotaAvulsaFichaTest, ANewProductTakesItsGroupItemsTaxationOnceItsPresumedCreditIsComplete) {
    db::Database& b = dataBase();
    b.execute("insert into orbek_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms) values (139101, 'G01')");
    b.execute("update orbek_ven.produto set sequencial_grupo_icms = 139101, unidade_medida = 'UN' where sequencial_produto = 9101");
    // The product's code exit (the edit's entry kept the empty code of a new item).
    auto codigo = [](TF_Nota_Avulsa_Detalhe_Item* i) {
        i->MainTable->FieldByName("CODIGO_PRODUTO").setAsString("CARNE01");
        // The exit acts on a code that differs from the one kept here. Clearing it makes each call
        // count as a newly typed product, although the code is the same three times.
        i->old_produto.clear();
        i->DBEdit_Codigo->OnExit(i->DBEdit_Codigo);
    };
    comFichaItem(*this, &TF_Nota_Avulsa_Detalhe::b_add_item, [&](TF_Nota_Avulsa_Detalhe*, TF_Nota_Avulsa_Detalhe_Item* i) {
        db::Query& it = *i->MainTable;
        // No group item for the client's region (CO) and the note's category.
        script.clear();
        // First attempt: the group exists but has no item yet. The message names group, region and
        // category, the three keys the search uses.
        ui::guarded(i, [&] { codigo(i); });
        EXPECT_EQ(script.last().text, QStringLiteral("Verifique o Grupo de ICMS: G01. Não localizado Item para o Destino: CO"
                                                     " e Categoria: 12001"));
        // Inserted while the form is open. The rates are all different, 17, 18 and 2, so a value
        // written to the wrong field shows in the checks below.
        b.execute("insert into orbek_ven.item_grupo_icms (id_item_grupo_icms, codigo_natureza_operacao, destino,"
                  " codigo_situacao_tributaria, sequencial_grupo_icms, sequencial_categoria_pedido, aliquota, reducao,"
                  " icms_diferido, aliquota_interna_dest_difal, tipo_fundo_pobreza_difal, aliquota_fundo_pobreza_difal)"
                  " values (139101, 5102, 'CO', '000', 139101, 12001, 17, 0, 0, 18, 'G', 2)");
        b.execute("insert into orbek_ven.grupo_icms_beneficio_fiscal (id_grupo_icms_beneficio_fiscal, id_item_grupo_icms,"
                  " tipo_beneficio, codigo_empresa, sequencial_categoria_pedido, uf, codigo_ajuste_apuracao, id_historico_icms,"
                  " aliquota_credito_presumido) values (139102, 139101, 'CP', 1391, 12001, 'MT', 'MT020001', 7, 3)");
        // A presumed credit without its adjustment code (nor its remark): the first text, the row untouched.
        script.clear();
        ui::guarded(i, [&] { codigo(i); });
        EXPECT_EQ(script.last().text,
                  QStringLiteral("ATENÇÃO: Grupo de ICMS possui alíquota de Crédito Presumido informada para o estado de MT,"
                                 " porém não foi informado o Código Ajuste Doc. Fiscal da Apuração e EFD"
                                 "Por favor, corrija a parametrização ou contacte o Suporte!"));
        // The check of the presumed credit comes before the taxation is written. If it came later,
        // a refused product would leave half of its taxes in the item.
        EXPECT_TRUE(it.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").isNull());
        EXPECT_TRUE(it.FieldByName("ALIQUOTA_CREDITO_PRESUMIDO").isNull());
        b.execute("update orbek_ven.grupo_icms_beneficio_fiscal set codigo_ajuste = 'MT10000002', observacao = 'Decreto'"
                  " where id_grupo_icms_beneficio_fiscal = 139102");
        script.clear();
        // Third attempt, now with the credit complete: everything is taken over in one go, the
        // rate of 3 and its adjustment code included.
        EXPECT_TRUE(ui::guarded(i, [&] { codigo(i); }));
        EXPECT_EQ(it.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), "000");
        EXPECT_DOUBLE_EQ(it.FieldByName("ICMS").asFloat(), 17);
        EXPECT_DOUBLE_EQ(it.FieldByName("ALIQ_ICMS_INTERNA_UF_DESTINO").asFloat(), 18);
        EXPECT_DOUBLE_EQ(it.FieldByName("PERCENTUAL_COMBATE_POBREZA").asFloat(), 2);
        // The group item gives no partition, so the full 100 % for the state of destination is set
        // by the form.
        EXPECT_DOUBLE_EQ(it.FieldByName("PERCENTUAL_ICMS_INTER_PART").asFloat(), 100);
        EXPECT_DOUBLE_EQ(it.FieldByName("ALIQUOTA_CREDITO_PRESUMIDO").asFloat(), 3);
        EXPECT_EQ(it.FieldByName("COD_AJUSTE_CREDITO_PRESUMIDO").asString(), "MT10000002");
        EXPECT_EQ(it.FieldByName("CODIGO_UNIDADE_MEDIDA").asString(), "UN");
        EXPECT_DOUBLE_EQ(it.FieldByName("VALOR_UNITARIO_PAUTA").asFloat(), 19.9);
        EXPECT_TRUE(i->DBEdit_Icms->isEnabled());  // a taxed situation
        // The CFOP: 6102 shows the DIFAL page, 5102 hides it.
        for (auto [cfop, difal] : {std::pair{6102.0, true}, {5102.0, false}}) {
            it.FieldByName("CODIGO_NATUREZA_OPERACAO").setAsFloat(cfop);
            // Switches off the check of the nature against the state, so that 6102 can be entered
            // and its effect on the DIFAL tab seen. The check is turned on again after the loop.
            i->ValidaCfop = 0;
            i->DBEdit_Natureza->OnExit(i->DBEdit_Natureza);
            EXPECT_EQ(i->PageControlImpostos->isTabVisible(i->PageControlImpostos->indexOf(i->tsDIFAL)), difal) << cfop;
        }
        // With the model's CFOP check, a note inside the state refuses an outside nature.
        it.FieldByName("CODIGO_NATUREZA_OPERACAO").setAsFloat(6102);
        i->ValidaCfop = 1;
        // Note and company are put in the same state, which makes 6102, a nature for outside the
        // state, the wrong choice.
        i->Contexto.UFNota = i->Contexto.UFEmpresa = "MT";
        script.clear();
        ui::guarded(i, [i] { i->DBEdit_Natureza->OnExit(i->DBEdit_Natureza); });
        EXPECT_EQ(script.last().text,
                  QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"));
        // The third character after the 6 is a letter O. The text must end as an unknown nature in
        // the user's message and not as a conversion error.
        it.FieldByName("CODIGO_NATUREZA_OPERACAO").setAsString("61O2");  // not a number
        script.clear();
        ui::guarded(i, [i] { i->DBEdit_Natureza->OnExit(i->DBEdit_Natureza); });
        EXPECT_EQ(script.last().text, QStringLiteral("Natureza de Operação inexistente !"));
    });
}

// Three sources can give the PIS and COFINS codes of this product, each with its own rates. The
// test removes them one by one to show which is used first and what happens when none fits a final
// consumer.
TEST_F(NotaAvulsaFichaTest, MethodBTakesTheClientsRuleFirstAndNamesAMissingConsumerSituation) {
    db::Database& b = dataBase();
    // Must be set before the item form opens, since the form keeps the method it finds; the first
    // assertion in the callback checks that.
    b.execute("update orbek.config_orbek set metodo_pis_cofins = 'METODO_B'");
    b.execute("update orbek_fin.cliente set consumidor_final = 1 where codigo_cliente = 5101");
    b.execute("insert into orbek_fis.situacao_tributaria_pis_cofins (codigo_situacao_tributaria, descricao, operacao,"
              " codigo_tipo_tributacao) values ('92', 'Saída isenta', 'S', 2)");
    // The classification's own rates, 1.65 and 7.6, are the trap: a final consumer may not receive
    // them, even when the other two rows are gone.
    b.execute("insert into orbek_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, codigo_situacao_pis_cofins,"
              " aliquota_pis, aliquota_cofins) values (139101, '02013000', '01', 1.65, 7.6)");
    b.execute("insert into orbek_fis.classificacao_fiscal_cliente (id_classificacao_fiscal_cliente, codigo_cliente,"
              " id_classificacao_fiscal, codigo_situacao_pis_cofins, aliquota_pis, aliquota_cofins)"
              " values (139101, 5101, 139101, '92', 0, 0)");
    b.execute("insert into orbek_fis.classificacao_fiscal_pc_fisica (id_classificacao_fiscal_pc_fisica,"
              " codigo_natureza_operacao, id_classificacao_fiscal, codigo_situacao_pis_cofins, aliquota_pis, aliquota_cofins)"
              " values (139101, 5102, 139101, '01', 0.65, 3)");
    comFichaItem(*this, &TF_Nota_Avulsa_Detalhe::b_add_item, [&](TF_Nota_Avulsa_Detalhe*, TF_Nota_Avulsa_Detalhe_Item* i) {
        db::Query& it = *i->MainTable;
        EXPECT_EQ(i->metodo_pis_cofins, "METODO_B");
        it.FieldByName("CODIGO_PRODUTO").setAsString("CARNE01");
        it.FieldByName("ID_CLASSIFICACAO_FISCAL").setAsFloat(139101);
        it.FieldByName("CODIGO_NATUREZA_OPERACAO").setAsFloat(5102);
        // A final consumer: the client's row (rule 1) before the consumer's CFOP row (rule 2).
        script.clear();
        EXPECT_TRUE(ui::guarded(i, [i] { i->parametros_pis_cofins_metodo_b(); }));
        EXPECT_EQ(it.FieldByName("SITUACAO_TRIBUTARIA_PIS").asString(), "92");
        EXPECT_EQ(it.FieldByName("SITUACAO_TRIBUTARIA_COFINS").asString(), "92");
        EXPECT_DOUBLE_EQ(it.FieldByName("ALIQUOTA_PERCENTUAL_PIS").asFloat(), 0);
        // With the client's row gone the row for nature 5102 applies. Its COFINS rate of 3 tells
        // it apart from the 7.6 of the classification.
        b.execute("delete from orbek_fis.classificacao_fiscal_cliente where id_classificacao_fiscal_cliente = 139101");
        i->parametros_pis_cofins_metodo_b();
        EXPECT_EQ(it.FieldByName("SITUACAO_TRIBUTARIA_PIS").asString(), "01");
        EXPECT_DOUBLE_EQ(it.FieldByName("ALIQUOTA_PERCENTUAL_COFINS").asFloat(), 3);
        // A complementary note takes no parameters.
        b.execute("delete from orbek_fis.classificacao_fiscal_pc_fisica where id_classificacao_fiscal_pc_fisica = 139101");
        // Both consumer rows are deleted by now, so an ordinary note would get the message tested
        // next. The complementary flag makes the method return early and the 01 found before
        // stays.
        i->v_nota_complementar = 1;
        i->parametros_pis_cofins_metodo_b();
        EXPECT_EQ(it.FieldByName("SITUACAO_TRIBUTARIA_PIS").asString(), "01");
        i->v_nota_complementar = 0;
        // The classification without the consumer's situation: its text, the fields cleared.
        script.clear();
        i->parametros_pis_cofins_metodo_b();
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_EQ(script.last().text,
                  QStringLiteral("O Código da situação tributária para (PIS/COFINS - Consumidor Final/Pessoa Física) deve ser "
                                 "preenchido no cadastro de classificação fiscal: 139101"));
        // The old codes are cleared along with the message. Left in place they would look like
        // valid parameters of this product.
        EXPECT_TRUE(it.FieldByName("SITUACAO_TRIBUTARIA_PIS").isNull());
        EXPECT_TRUE(it.FieldByName("ALIQUOTA_PERCENTUAL_PIS").isNull());
        // The kept code is set to a value other than CARNE01, so the next exit from the code edit
        // treats the product as newly typed.
        EXPECT_EQ(i->old_produto, "0");
    });
}

// Picks a row in two lookup windows. A choice has to do the same as typing the code: write the
// field and then run its exit, which fills in the description.
TEST_F(NotaAvulsaFichaTest, TheSituationAndCfopLookupsWriteTheChoiceAndRunTheExit) {
    comFichaItem(*this, &TF_Nota_Avulsa_Detalhe::b_add_item, [&](TF_Nota_Avulsa_Detalhe*, TF_Nota_Avulsa_Detalhe_Item* i) {
        db::Query& it = *i->MainTable;
        // Scheduled before the click because the lookup is modal and the click doesn't return
        // while it is open; the function runs during that time.
        later([] {
            TF_PesquisaGlobal* p = F_PesquisaGlobal;
            if (!p || !p->isVisible()) return;
            // If the code isn't in the list the lookup is cancelled. The click then returns and
            // the next assertion fails, instead of the test waiting for a window nobody closes.
            if (p->Query.Locate(QString::fromUtf8("Situação Tributária").toStdString(), {db::Value(std::string("000"))}))
                p->B_OK->Click();
            else p->B_Cancela->Click();
        });
        i->b_situacao->Click();
        EXPECT_EQ(it.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), "000");
        EXPECT_EQ(it.FieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").asString(), "Tributada integralmente");
        // Under the model's CFOP check a note inside the state lists only natures inside it.
        i->ValidaCfop = 1;
        i->Contexto.UFNota = i->Contexto.UFEmpresa = "MT";
        std::vector<std::string> tipos;
        // Captures the list by reference, which holds because the click below returns after the
        // lookup has closed and the list is still in scope.
        later([&tipos] {
            TF_PesquisaGlobal5* p = F_PesquisaGlobal5;
            if (!p || !p->isVisible()) return;
            for (p->Query.First(); !p->Query.Eof(); p->Query.Next())
                tipos.push_back(valor("select tipo_natureza from orbek_mat.natureza_operacao where codigo_natureza_operacao = " +
                                      p->Query.Fields(0).asString()));
            // The loop has left the cursor past the last row. It is moved back to the first, since
            // OK takes the current row.
            p->Query.First();
            p->B_OK->Click();
        });
        i->b_NaturezaOperacao->Click();
        // Comes before the loop over the types: with an empty list that loop would check nothing
        // and the test would pass.
        ASSERT_FALSE(tipos.empty());
        for (const std::string& t : tipos) EXPECT_EQ(t, "DE");
        EXPECT_FALSE(it.FieldByName("CODIGO_NATUREZA_OPERACAO").isNull());
        EXPECT_FALSE(it.FieldByName("DESCRICAO_NATUREZA_OPERACAO").isNull());  // the exit ran
    });
}

// Calls the copying method directly. It has to find the row of the product in the referenced note,
// translate the codes to the form the registers use and run the nature's exit.
TEST_F(NotaAvulsaFichaTest, AComplementaryItemCopiesTheReferencedNotesTaxation) {
    db::Database& b = dataBase();
    b.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao) values (139120, 'A')");
    // The other product comes first and differs in nature, situation and IPI code, so taking the
    // first row instead of the matching one would show. The codes are stored short here, such as 0
    // and 1.
    b.execute("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, cfop, cst_icms, aliquota_icms,"
              " aliquota_reducao, cst_ipi, aliquota_ipi, cst_pis, cst_cofins, aliquota_pis, aliquota_cofins)"
              " values (139120001, 139120, 'OUTRO', 5101, 40, 0, 0, 50, 0, '1', '1', 0, 0),"
              " (139120002, 139120, 'CARNE01', 5102, 0, 12, 0, 53, 0, '1', '1', 1.65, 7.6)");
    b.execute("update orbek_mat.nota_saida set sequencial_categoria_pedido = 12005, id_nota_fiscal_referencia = 139120"
              " where sequencial_nota_saida = 13911");
    comFichaItem(*this, &TF_Nota_Avulsa_Detalhe::b_add_item, [&](TF_Nota_Avulsa_Detalhe*, TF_Nota_Avulsa_Detalhe_Item* i) {
        db::Query& it = *i->MainTable;
        script.clear();
        ui::guarded(i, [i] { i->CopiaImpostosNotaReferenciada("CARNE01"); });
        EXPECT_TRUE(script.messages().empty()) << script.texts().join(QStringLiteral(" | ")).toStdString();
        // The product's row, the codes as the registers hold them.
        EXPECT_DOUBLE_EQ(it.FieldByName("CODIGO_NATUREZA_OPERACAO").asFloat(), 5102);
        // The stored 0 becomes 000, just as 40 becomes 040 below and the PIS code 1 becomes 01.
        // Without the leading zeros the codes would not match the registers.
        EXPECT_EQ(it.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), "000");
        EXPECT_DOUBLE_EQ(it.FieldByName("ICMS").asFloat(), 12);
        EXPECT_EQ(it.FieldByName("SITUACAO_TRIBUTARIA_IPI").asString(), "53");
        EXPECT_EQ(it.FieldByName("SITUACAO_TRIBUTARIA_PIS").asString(), "01");
        EXPECT_DOUBLE_EQ(it.FieldByName("ALIQUOTA_PERCENTUAL_COFINS").asFloat(), 7.6);
        EXPECT_FALSE(it.FieldByName("DESCRICAO_NATUREZA_OPERACAO").isNull());  // the CFOP exit ran
        // A product the note does not carry takes its first item.
        it.FieldByName("CODIGO_NATUREZA_OPERACAO").clear();
        i->CopiaImpostosNotaReferenciada("NENHUM");
        EXPECT_DOUBLE_EQ(it.FieldByName("CODIGO_NATUREZA_OPERACAO").asFloat(), 5101);
        EXPECT_EQ(it.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), "040");
    });
}

// The other product tests type a nature or have it supplied; here it is left empty and must be
// proposed from the group item, together with the IPI rate of the classification.
TEST_F(NotaAvulsaFichaTest, UnderMethodCTheProductsExitProposesTheGroupItemsCfopAndIpi) {
    db::Database& b = dataBase();
    b.execute("update orbek.config_orbek set calculo_faturamento = 'METODO_C'");
    // The state is set on the note itself before the form opens, as a note of the fixture is
    // stored without one.
    b.execute("update orbek_mat.nota_saida set uf = 'MT' where sequencial_nota_saida = 13911");
    b.execute("insert into orbek_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms) values (139101, 'G01')");
    b.execute("insert into orbek_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, aliquota_ipi)"
              " values (139101, '02013000', 5)");
    // Two settings are needed for the IPI rate: the product must be marked as taxed and must name
    // the classification that holds the 5 %.
    b.execute("update orbek_ven.produto set sequencial_grupo_icms = 139101, unidade_medida = 'UN', tributa_ipi = 1,"
              " id_classificacao_fiscal = 139101 where sequencial_produto = 9101");
    b.execute("insert into orbek_ven.item_grupo_icms (id_item_grupo_icms, codigo_natureza_operacao, destino,"
              " codigo_situacao_tributaria, sequencial_grupo_icms, sequencial_categoria_pedido, aliquota)"
              " values (139101, 5102, 'CO', '000', 139101, 12001, 12)");
    comFichaItem(*this, &TF_Nota_Avulsa_Detalhe::b_add_item, [&](TF_Nota_Avulsa_Detalhe*, TF_Nota_Avulsa_Detalhe_Item* i) {
        db::Query& it = *i->MainTable;
        it.FieldByName("CODIGO_PRODUTO").setAsString("CARNE01");
        i->old_produto.clear();
        script.clear();
        // No message is allowed: with group, classification and method complete, the exit alone
        // must fill the nature 5102, the type, the rate and the NCM.
        EXPECT_TRUE(ui::guarded(i, [i] { i->DBEdit_Codigo->OnExit(i->DBEdit_Codigo); }));
        EXPECT_TRUE(script.messages().empty()) << script.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_DOUBLE_EQ(it.FieldByName("CODIGO_NATUREZA_OPERACAO").asFloat(), 5102);
        EXPECT_EQ(it.FieldByName("TIPO").asString(), "P");
        EXPECT_DOUBLE_EQ(it.FieldByName("IPI").asFloat(), 5);
        EXPECT_EQ(it.FieldByName("CODIGO_NCM").asString(), "02013000");
    });
}

// An item already stored may carry taxes corrected by hand. Changing its product replaces what
// describes the product and leaves the rates, situation and nature as they were.
TEST_F(NotaAvulsaFichaTest, ChangingAStoredItemsProductKeepsItsTaxation) {
    // The stored rates 7 and 11 are chosen to differ from the 12 of the new product's group, so an
    // overwritten tax would be noticed.
    dataBase().execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo,"
                       " codigo_produto, sequencial_produto, descricao, codigo_natureza_operacao, codigo_situacao_tributaria,"
                       " situacao_tributaria_ipi, situacao_tributaria_pis, situacao_tributaria_cofins, quantidade,"
                       " valor_unitario, valor_total, peso, ipi, icms, aliq_icms_interna_uf_destino)"
                       " values (139110001, 13911, 'P', 'CARNE01', 9101, 'Carne bovina', 5102, '000', '53', '01', '01',"
                       " 4, 25, 100, 0, 0, 7, 11)");
    comFichaItem(*this, &TF_Nota_Avulsa_Detalhe::b_modifica_item, [&](TF_Nota_Avulsa_Detalhe*, TF_Nota_Avulsa_Detalhe_Item* i) {
        db::Query& it = *i->MainTable;
        // The demo's CARNE02 (group "CARNES": CST 020, rate 12, a presumed credit on region CO).
        it.FieldByName("CODIGO_PRODUTO").setAsString("CARNE02");
        script.clear();
        // The kept code needs no clearing here: the item was opened with CARNE01, so CARNE02
        // counts as a change by itself.
        EXPECT_TRUE(ui::guarded(i, [i] { i->DBEdit_Codigo->OnExit(i->DBEdit_Codigo); }));
        EXPECT_TRUE(script.messages().empty()) << script.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(it.FieldByName("DESCRICAO").asString(), "Carne bovina congelada");
        EXPECT_EQ(it.FieldByName("CODIGO_UNIDADE_MEDIDA").asString(), "KG");
        EXPECT_EQ(it.FieldByName("CODIGO_NCM").asString(), "02013000");
        EXPECT_EQ(it.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), "000");
        EXPECT_DOUBLE_EQ(it.FieldByName("ICMS").asFloat(), 7);
        EXPECT_DOUBLE_EQ(it.FieldByName("ALIQ_ICMS_INTERNA_UF_DESTINO").asFloat(), 11);
        EXPECT_DOUBLE_EQ(it.FieldByName("CODIGO_NATUREZA_OPERACAO").asFloat(), 5102);
        // The group of the new product does have a presumed credit, and it must not be taken over
        // for a stored item.
        EXPECT_TRUE(it.FieldByName("ALIQUOTA_CREDITO_PRESUMIDO").isNull());
    });
}

// The note's discount and freight are shared by the items' totals in cents by the largest
// remainder: the shares add up to the value, none is negative, none exceeds its exact share by a
// cent; items of another note are not touched.
TEST_F(NotaAvulsaFichaTest, TheNoteDiscountAndFreightAreSpreadByTheLargestRemainder) {
    // Works on the database functions directly, without a form: items and discounts are inserted,
    // both functions run, and the shares are read back in the order of the item ids.
    db::Database& b = dataBase();
    b.execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, valor_total)"
              " values (139110091, 13912, 50)");
    // The %s stands for the column and is replaced as text in the helper below, so one query reads
    // either the discount or the freight shares. Null shares are read as 0.
    const std::string partes = "select string_agg(coalesce(%s, 0)::text, ' ' order by"
                               " sequencial_item_nota_servico) from orbek_mat.item_nota_servico where sequencial_nota_saida = ";
    auto de = [&](const char* Coluna, const char* Nota) {
        std::string q = partes;
        q.replace(q.find("%s"), 2, Coluna);
        return valor(q + Nota);
    };
    struct Caso {
        const char* itens;      // the items' totals
        const char* descontos;  // the note's discount lines
        double frete;
        const char* esperado;   // the shares, discount and freight alike
    };
    // How the cents fall: 100 on three equal items gives 33.33 each and the cent left over goes to
    // the first. 0.05 on seven gives 0 each and then one cent to five of them. With totals 1, 1000
    // and 1, the 0.03 goes entirely to the 1000, whose remainder is the largest. Items with a zero
    // or negative total get no share.
    const Caso casos[] = {
        {"100, 100, 100", "", 0, "0 0 0"},
        {"100, 100, 100", "(13911001, 13911, 'CO', 60), (13911002, 13911, 'CO', 40)", 100, "33.34 33.33 33.33"},
        {"10, 10, 10, 10, 10, 10, 10", "(13911001, 13911, 'CO', 0.05)", 0.05, "0.01 0.01 0.01 0.01 0.01 0 0"},
        {"1, 1000, 1", "(13911001, 13911, 'CO', 0.03)", 0.03, "0 0.03 0"},
        {"30, 70", "(13911001, 13911, 'CO', 10)", 10, "3 7"},
        {"0, 50, -5", "(13911001, 13911, 'CO', 1)", 1, "0 1 0"},
        {"0, 0", "(13911001, 13911, 'CO', 1)", 1, "0 0"},
    };
    for (const Caso& c : casos) {
        b.execute("delete from orbek_mat.item_nota_servico where sequencial_nota_saida = 13911");
        b.execute("delete from orbek_mat.nota_saida_desconto where sequencial_nota_saida = 13911");
        // The list of totals becomes rows of a VALUES clause: each ", " is turned into "), (", so
        // "30, 70" ends as (30), (70). The ids count up from 139110001 and stay below 139110091,
        // the item of the other note.
        b.execute(std::string("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida,"
                              " valor_total) select 139110000 + row_number() over (), 13911, v from (values (") +
                  std::regex_replace(std::string(c.itens), std::regex(", "), "), (") + ")) x(v)");
        // The first case has no discount lines, and an insert without values would not be valid
        // SQL.
        if (*c.descontos)
            b.execute(std::string("insert into orbek_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida,"
                                  " tipo, valor) values ") + c.descontos);
        b.execute("update orbek_mat.nota_saida set frete = $1 where sequencial_nota_saida = 13911", {db::Value(c.frete)});
        // The discount comes from the note's discount lines, added up (60 + 40 in the second
        // case), and the freight from the note itself. Both must be spread in the same way.
        b.execute("select pkg_item_nota_servico.rateio_valor_desconto(13911), pkg_item_nota_servico.rateio_valor_frete(13911)");
        EXPECT_EQ(de("valor_desconto_nota", "13911"), c.esperado) << c.itens << " " << c.descontos;
        EXPECT_EQ(de("valor_frete", "13911"), c.frete > 0 ? c.esperado : std::string("0 0 0")) << c.itens;
    }
    EXPECT_EQ(de("valor_desconto_nota", "13912"), "0");  // another note's items are not touched
}

// The item form's ICMS (base_calculo_icms, icms, valor_icms_nfe) reaches the generated tax lines,
// and a new product item keeps its ICMS group's deferral: a group deferring 100 % charges no ICMS.
TEST_F(NotaAvulsaFichaTest, TheItemFormsIcmsReachesTheTaxLinesWithTheGroupsDeferral) {
    // The same item is entered three times with a different deferral in the ICMS group, and
    // followed from the group through the form and the stored item to the generated tax line.
    db::Database& b = dataBase();
    b.execute("insert into orbek_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms) values (139101, 'G01')");
    b.execute("update orbek_ven.produto set sequencial_grupo_icms = 139101, unidade_medida = 'UN' where sequencial_produto = 9101");
    // Adds the answer Yes to the announced reprocessing, as this test reads the tax lines that it
    // generates. The other answers match the fixture's.
    script.onMessage = [](const ui::Message& m) {
        if (m.text.startsWith(QStringLiteral("Dados alterados"))) return ui::mrNo;
        if (m.text.startsWith(QStringLiteral("Atenção! O sistema irá reprocessar"))) return ui::mrYes;
        return ui::mrOk;
    };
    struct Caso {
        double diferido;
        const char* item;   // deferral / ICMS base / value as stored
        const char* linha;  // nature / tax / base / rate / tax debited
    };
    // The full tax is 12 % of 1000 = 120. The deferral lowers the value and leaves base and rate
    // alone: 0 % keeps 120, 40 % leaves 72 and 100 % leaves 0, while the base stays 1000 in all
    // three.
    const Caso casos[] = {{0, "0/1000/120", "5102/1/1000/12/120"}, {100, "100/1000/0", "5102/1/1000/12/0"},
                          {40, "40/1000/72", "5102/1/1000/12/72"}};
    for (const Caso& c : casos) {
        // The cases share the note, the ids and the group, so the rows of the case before are
        // removed first: tax lines, then items, then the group item.
        b.execute("delete from orbek_fis.tributacao_saida where sequencial_nota_saida = 13911");
        b.execute("delete from orbek_mat.item_nota_servico where sequencial_nota_saida = 13911");
        b.execute("delete from orbek_ven.item_grupo_icms where id_item_grupo_icms = 139101");
        b.execute("insert into orbek_ven.item_grupo_icms (id_item_grupo_icms, codigo_natureza_operacao, destino,"
                  " codigo_situacao_tributaria, sequencial_grupo_icms, sequencial_categoria_pedido, aliquota, icms_diferido)"
                  " values (139101, 5102, 'CO', '000', 139101, 12001, 12, $1)",
                  {db::Value(c.diferido)});
        comFichaItem(*this, &TF_Nota_Avulsa_Detalhe::b_add_item, [&](TF_Nota_Avulsa_Detalhe*, TF_Nota_Avulsa_Detalhe_Item* i) {
            db::Query& it = *i->MainTable;
            itemValido(i);
            // itemValido may already count the product as entered. Clearing the kept code makes
            // the exit load the group item with this case's deferral.
            i->old_produto.clear();
            EXPECT_TRUE(ui::guarded(i, [i] { i->DBEdit_Codigo->OnExit(i->DBEdit_Codigo); }));
            EXPECT_DOUBLE_EQ(it.FieldByName("ICMS_DIFERIDO").asFloat(), c.diferido);
            it.FieldByName("SITUACAO_TRIBUTARIA_IPI").setAsString("53");  // the product's classification has none
            it.FieldByName("VALOR_UNITARIO").setAsFloat(1000);
            i->DBEdit2->OnEnter(i->DBEdit2);
            it.FieldByName("QUANTIDADE").setAsFloat(1);
            i->DBEdit2->OnExit(i->DBEdit2);
            script.clear();
            EXPECT_TRUE(ui::guarded(i, [i] { i->B_Grava->Click(); }))
                << script.texts().join(QStringLiteral(" | ")).toStdString();
        });
        EXPECT_EQ(valor("select icms_diferido || '/' || base_calculo_icms || '/' || valor_icms_nfe"
                        " from orbek_mat.item_nota_servico where sequencial_nota_saida = 13911"),
                  c.item)
            << c.diferido;
        // All lines of the note with this origin are joined into one text, so a second tax line or
        // a missing one fails the comparison too.
        EXPECT_EQ(valor("select string_agg(codigo_natureza_operacao || '/' || codigo_tipo_imposto || '/' || base_calculo"
                        " || '/' || aliquota || '/' || imposto_debitado, ' ') from orbek_fis.tributacao_saida"
                        " where sequencial_nota_saida = 13911 and origem = 'A'"),
                  c.linha)
            << c.diferido;
    }
}

// Closing compares the items' gross values with the products total, each to the cent: a note with
// an item discount or with half-cent lines closes; a real difference stays a divergence.
TEST_F(NotaAvulsaFichaTest, ADiscountedOrHalfCentNoteClosesAndARealDivergenceStops) {
    // Prepares one note through the item form and one by SQL, then closes both and a third whose
    // figures really differ. Each closing is judged by the note's situation and by the number of
    // divergence rows.
    db::Database& b = dataBase();
    // 2 x 100,00 with 10 % off, typed in the item form.
    comFichaItem(*this, &TF_Nota_Avulsa_Detalhe::b_add_item, [&](TF_Nota_Avulsa_Detalhe*, TF_Nota_Avulsa_Detalhe_Item* i) {
        db::Query& it = *i->MainTable;
        itemValido(i);
        it.FieldByName("VALOR_UNITARIO").setAsFloat(100);
        i->DBEdit2->OnEnter(i->DBEdit2);
        it.FieldByName("QUANTIDADE").setAsFloat(2);
        i->DBEdit2->OnExit(i->DBEdit2);
        it.FieldByName("DESCONTO_PERCENTUAL").setAsFloat(10);
        i->DBEdit_DescontoPercentual->OnExit(i->DBEdit_DescontoPercentual);
        EXPECT_TRUE(ui::guarded(i, [i] { i->B_Grava->Click(); }));
    });
    // The products total holds the gross 200, not the 180 after the discount. A closing that added
    // up the items' net totals would report a difference of 20 here.
    EXPECT_EQ(valor("select total_produtos || ' ' || desconto_valor || ' ' || valor_total from orbek_mat.nota_saida"
                    " where sequencial_nota_saida = 13911"),
              "200 20 180");
    // Three lines of 1 x 10,005 as the item form stores them (total unrounded) on note 13914.
    b.execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo,"
              " codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, codigo_natureza_operacao)"
              " select 139140000 + g, 13914, 'P', 'UN', 1, 0, 10.005, 10.005, 5102 from generate_series(1, 3) g");
    // The products total is built from lines rounded one by one: 10.005 becomes 10.01, and three
    // of them make 30.03. Rounding the sum of 30.015 would give 30.02, a cent less, which is the
    // difference this note would trip over.
    abre(13914, [&](TF_Nota_Avulsa_Detalhe* d) {
        // Expenses typed (0): leaving their edit makes the totals follow the stored items.
        d->MainTable->FieldByName("DESPESAS_ACESSORIAS").setAsFloat(0);
        d->DBEdit24->OnExit(d->DBEdit24);
        EXPECT_DOUBLE_EQ(d->MainTable->FieldByName("TOTAL_PRODUTOS").asFloat(), 30.03);
        // Saved explicitly, because closing the form drops the edits and the note would keep its
        // old products total of 10.
        d->Grava();
    });
    struct Caso {
        double nota;
        const char* preparo;
        const char* situacao;
        const char* divergencia;
    };
    // The first two notes must close with no divergence row. The third has 100 as its products
    // total and one item of 90, so it stays open with one row. It is stored in situation G and is
    // opened by its preparation, as the button would otherwise reopen it instead of closing it.
    const Caso casos[] = {
        {13911, nullptr, "G", "0"},
        {13914, nullptr, "G", "0"},
        {13912, "update orbek_mat.nota_saida set situacao = null, total_produtos = 100 where sequencial_nota_saida = 13912;"
                " insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida,"
                " codigo_unidade_medida, quantidade, valor_unitario, valor_total) values (139120001, 13912, 'UN', 1, 90, 90)",
         "(nulo)", "1"},
    };
    for (const Caso& c : casos) {
        // The preparation holds two commands parted by a semicolon and they are run one at a time.
        // The split is a plain one, so no value inside the text may contain a semicolon.
        if (c.preparo)
            for (const QString& comando : QString::fromUtf8(c.preparo).split(QLatin1Char(';')))
                b.execute(comando.toStdString());
        abre(c.nota, [&](TF_Nota_Avulsa_Detalhe* d) { d->b_conferir_nota->Click(); });
        // Converted to a whole number first, since to_string on a double would add six decimals to
        // the note's number.
        const std::string seq = std::to_string(static_cast<long>(c.nota));
        EXPECT_EQ(valor("select situacao from orbek_mat.nota_saida where sequencial_nota_saida = " + seq), c.situacao) << seq;
        EXPECT_EQ(valor("select count(*) from orbek_mat.nota_saida_divergencia where sequencial_nota_saida = " + seq),
                  c.divergencia)
            << seq;
    }
}

// A quantity change on a category that types item totals keeps the interstate base of the line
// (its full base), not the 0 kept before any computation; a refused product code keeps nothing of
// the product named before.
TEST_F(NotaAvulsaFichaTest, AQuantityChangeKeepsTheDifalBaseAndARefusedProductClearsItsData) {
    // The same stored item, 4 x 25 = 100, gets the quantity 5 under both settings of the category.
    // After the amounts are checked, an unknown product code is typed into the same item.
    db::Database& b = dataBase();
    struct Caso {
        int porTotal;  // the category types item totals
        double unitario, total, base;
    };
    // Where totals are typed, the total of 100 is fixed and the unit value gives way: 100 / 5 =
    // 20. Otherwise the unit value of 25 is fixed and the total grows to 125. The interstate base
    // follows the total in both cases.
    const Caso casos[] = {{1, 20, 100, 100}, {0, 25, 125, 125}};
    for (const Caso& c : casos) {
        b.execute("update orbek_ven.categoria_pedido set lancar_item_valor_total = $1 where sequencial_categoria_pedido = 12001",
                  {db::Value(static_cast<double>(c.porTotal))});
        b.execute("delete from orbek_mat.item_nota_servico where sequencial_nota_saida = 13911");
        // Nature 6102 and the internal rate of 18 make this an interstate item with a base of its
        // own to keep. It is inserted anew for each case, as a changed item must not carry over
        // into the next.
        b.execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo,"
                  " codigo_produto, sequencial_produto, descricao, codigo_unidade_medida, codigo_natureza_operacao,"
                  " codigo_situacao_tributaria, situacao_tributaria_ipi, situacao_tributaria_pis, situacao_tributaria_cofins,"
                  " quantidade, valor_unitario, valor_total, peso, ipi, icms, aliq_icms_interna_uf_destino,"
                  " base_calculo_icms_uf_destino) values (139110001, 13911, 'P', 'CARNE01', 9101, 'Carne bovina', 'UN', 6102,"
                  " '000', '53', '01', '01', 4, 25, 100, 0, 0, 12, 18, 100)");
        comFichaItem(*this, &TF_Nota_Avulsa_Detalhe::b_modifica_item, [&](TF_Nota_Avulsa_Detalhe*, TF_Nota_Avulsa_Detalhe_Item* i) {
            db::Query& it = *i->MainTable;
            // The entry runs on the old quantity of 4, and the exit then works out the change from
            // it.
            i->DBEdit2->OnEnter(i->DBEdit2);
            it.FieldByName("QUANTIDADE").setAsFloat(5);
            i->DBEdit2->OnExit(i->DBEdit2);
            EXPECT_DOUBLE_EQ(it.FieldByName("VALOR_UNITARIO").asFloat(), c.unitario) << c.porTotal;
            EXPECT_DOUBLE_EQ(it.FieldByName("VALOR_TOTAL").asFloat(), c.total) << c.porTotal;
            EXPECT_DOUBLE_EQ(it.FieldByName("BASE_CALCULO_ICMS_UF_DESTINO").asFloat(), c.base) << c.porTotal;
            // A product code that names none.
            it.FieldByName("CODIGO_PRODUTO").setAsString("NAO-EXISTE");
            script.clear();
            // The item held a valid product until now, so its key, description and unit are
            // filled. The refusal must empty them; otherwise the unknown code would stand beside
            // the data of CARNE01.
            ui::guarded(i, [i] { i->DBEdit_Codigo->OnExit(i->DBEdit_Codigo); });
            ASSERT_FALSE(script.messages().empty());
            EXPECT_EQ(script.last().text, QStringLiteral("Código de produto inexistente. Por favor informe um produto válido!"));
            for (const char* f : {"SEQUENCIAL_PRODUTO", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA"})
                EXPECT_TRUE(it.FieldByName(f).isNull()) << f;
        });
    }
}

} // namespace
} // namespace orbek::test
