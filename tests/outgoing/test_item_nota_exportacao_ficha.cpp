// The item form's warehouse, asset pages and export tab on this suite's own company 1451, its
// categories 14511 to 14514, notes 14511 to 14513 and warehouses 14511 and 14512.
#include "forms/u_pesquisa_global.h"
#include "forms/u_pesquisa_global5.h"
#include "outgoing/u_nota_avulsa_detalhe.h"
#include "outgoing/u_nota_avulsa_detalhe_item.h"
#include "platform/db/db.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/outgoing/ficha_fixture.h"
#include "tests/outgoing/outgoing_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <functional>
#include <string>

namespace orbek::test {
namespace {

// Items created through the form get keys this suite does not choose, so they and their assets and
// links are found through their note. As in the other cleanup, dependents go first, and the assets
// and note 14511 wait until the rows that name them are gone.
void limpaFichaExportacao() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_mat.item_nota_servico_bem where sequencial_item_nota_servico in"
              " (select sequencial_item_nota_servico from orbek_mat.item_nota_servico where sequencial_nota_saida = 14511)");
    d.execute("delete from orbek_mat.item_nota_exportacao where sequencial_item_nota_servico in"
              " (select sequencial_item_nota_servico from orbek_mat.item_nota_servico where sequencial_nota_saida in (14511, 14513))"
              " or sequencial_item_nota_servico = 145110009");
    d.execute("delete from orbek_mat.item_nota_servico where sequencial_nota_saida in (14511, 14513)");
    d.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida in (14512, 14513)");
    d.execute("delete from orbek_nfe.item_nota where id_nota_fiscal = 14512");
    d.execute("delete from orbek_nfe.nota_fiscal where id_nota_fiscal = 14512");
    // The same code is used by the other export suite, so neither can count on finding the nature
    // of the other.
    d.execute("delete from orbek_mat.natureza_operacao where codigo_natureza_operacao = 5504");
    d.execute("delete from orbek_fis.tributacao_saida where sequencial_nota_saida = 14511");
    d.execute("delete from orbek_fis.bem where id_bem between 14511 and 14513");
    d.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida = 14511");
    d.execute("delete from orbek_ven.porto where sequencial_porto = 14511");
    d.execute("delete from orbek_ven.categoria_pedido where sequencial_categoria_pedido between 14511 and 14514");
    // By warehouse and not by material, because material 9101 is not created here and may have
    // stock rows that other tests need.
    d.execute("delete from orbek_mat.estoque where codigo_almoxarifado between 14511 and 14512");
    d.execute("delete from orbek_mat.almoxarifado where codigo_almoxarifado between 14511 and 14512");
    d.execute("delete from orbek_ven.parametros where codigo_empresa = 1451");
    d.execute("delete from orbek_fis.empresa where codigo_empresa = 1451");
    // Has no condition and sets the shared configuration back to 0, the value under which the tab
    // follows the category. A different value left behind would hide the tab in later tests.
    d.execute("update orbek.config_orbek set utiliza_exportacao = 0");
}

struct ItemExportacaoFichaTest : ::testing::Test {
    void SetUp() override {
        limpaFichaExportacao();
        db::Database& d = dataBase();
        d.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade)"
                  " values (1451, 'EMPRESA DOS ITENS EXPORTADOS', 'MT', 'FRIG')");
        d.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe,"
                  " controla_numeracao_nota, especie, serie, exibir_pedido_nota_avulsa, versao_xml_nfe)"
                  " values (1451, 0, 2, 1, 'NF', '3', 1, '4.00')");
        // The flags decide what the form shows: 14511 links incoming notes, 14514 links
        // remittances, 14513 exports without either kind of link, and 14512 is an asset operation
        // of type 'T' with no export.
        d.execute("insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, permite_nota_avulsa,"
                  " operacao, sub_operacao, venda_exportacao_indireta, venda_exportacao_lote, controle_patrimonial,"
                  " operacao_controle_patrimonial) values"
                  " (14511, 'EXPORTACAO INDIRETA', 1, 1, 'V', 'EXP', 1, 0, 0, null),"
                  " (14512, 'TRANSFERENCIA DE BENS', 1, 1, 'V', null, 0, 0, 1, 'T'),"
                  " (14513, 'EXPORTACAO SEM VINCULO', 1, 1, 'V', 'EXP', 0, 0, 0, null),"
                  " (14514, 'EXPORTACAO POR LOTE', 1, 1, 'V', 'EXP', 0, 1, 0, null)");
        d.execute("insert into orbek_ven.porto (sequencial_porto, descricao) values (14511, 'Porto de Santos')");
        // The null status leaves the note open for typing. Client 5101 is not inserted here; it
        // has to exist already.
        d.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie,"
                  " serie, situacao, sequencial_categoria_pedido, codigo_cliente, data_emissao, data_saida,"
                  " total_produtos, valor_total, codigo_indice, tipo_frete, finalidade_emissao, nota_manual, sequencial_porto)"
                  " values (14511, 'M', 1451, 601, 'NF', '3', null, 14511, 5101, date '2026-12-01', date '2026-12-01', 0, 0,"
                  "  1, 'C', 1, 0, 14511)");
        d.execute("insert into orbek_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome, ativo) values"
                  " (14511, 1451, 'Câmara de exportação', 1), (14512, 1451, 'Almoxarifado geral', 1)");
        // Only warehouse 14511 has the material. 14512 is active and of the same company, so the
        // missing stock is the one reason to refuse it.
        d.execute("insert into orbek_mat.estoque (codigo_material, codigo_almoxarifado) values (9101, 14511)");
    }
    void TearDown() override { limpaFichaExportacao(); }

    // Note 14511 of category Categoria opened, a new item begun and f run on the item form, which
    // is closed afterwards without the item.
    void novoItem(double Categoria, const std::function<void(TF_Nota_Avulsa_Detalhe_Item*)>& f) {
        // The category is changed in the table before the form opens, so that the form reads the
        // note with it already in place.
        dataBase().execute("update orbek_mat.nota_saida set sequencial_categoria_pedido = $1 where sequencial_nota_saida = 14511",
                           {db::Value(Categoria)});
        bool abriu = false;
        abreFichaNota(1451, 14511, [&](TF_Nota_Avulsa_Detalhe* d) {
            // The handler must be registered before b_add_item is clicked, because that click
            // opens the form it waits for.
            whenShown(QStringLiteral("F_Nota_Avulsa_Detalhe_Item"), [&](QWidget* w) {
                auto* i = static_cast<TF_Nota_Avulsa_Detalhe_Item*>(w);
                abriu = true;
                // An exception in f is caught here, and a failed ASSERT inside f leaves only f. In
                // both cases the close below still runs and the form does not stay open.
                ui::guarded(i, [&] { f(i); });
                // Without the export tab the close asks nothing about linked quantities.
                i->PageControl1->setPageVisible(i->TabSheetExport, false);
                // f may already have closed the form, for instance by a save that went through.
                if (i->isVisible()) i->Close();
            });
            try {
                d->b_add_item->Click();

            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        });
        // Had the form never appeared, none of the checks in f would have run and the test would
        // pass without testing anything. The dialogs shown are printed because they usually tell
        // what stopped it.
        EXPECT_TRUE(abriu) << script.texts().join(QStringLiteral(" | ")).toStdString();
    }
    static bool abaVisivel(TF_Nota_Avulsa_Detalhe_Item*, ui::PageControl* p, ui::TabSheet* t) { return p->isTabVisible(p->indexOf(t)); }

    // A member of the fixture, so it is in place before SetUp and answers the dialogs of the whole
    // test, including those raised while forms close.
    ui::ScriptedDialogs script;
    ItemExportacaoFichaTest() {
        script.onMessage = [](const ui::Message& m) {
            // Answering No to the changed-data question drops the unsaved item on closing.
            // Deletions are confirmed and other messages acknowledged; a new question with a
            // different opening would get OK.
            if (m.text.startsWith(QStringLiteral("Dados alterados"))) return ui::mrNo;
            return m.text.startsWith(QStringLiteral("Deseja excluir")) ? ui::mrYes : ui::mrOk;
        };
    }
};

TEST_F(ItemExportacaoFichaTest, TheExportTabFollowsTheConfigurationAndTheCategory) {
    novoItem(14511, [&](TF_Nota_Avulsa_Detalhe_Item* i) {
        struct Caso {
            int utiliza;
            double categoria;
            bool aba, paginas, entrada;
        };
        // With 0 the category decides: 14511 gets the tab with the incoming page, 14513 the tab
        // without inner pages, and 14512 no tab. With 2 or -1 the tab stays hidden even for 14511,
        // the category that has it under 0.
        const Caso casos[] = {{0, 14511, true, true, true},   {0, 14513, true, false, false},
                              {0, 14512, false, false, false}, {2, 14511, false, false, false},
                              {-1, 14511, false, false, false}};
        for (const Caso& c : casos) {
            // The configuration changes while the form is open, so ConfiguraAbaExportacao has to
            // read it again on each call and also undo what the case before it showed.
            dataBase().execute("update orbek.config_orbek set utiliza_exportacao = $1", {db::Value(double(c.utiliza))});
            // Set on the form alone; the note in the table keeps category 14511 throughout the
            // loop.
            i->Categoria = c.categoria;
            i->ConfiguraAbaExportacao();
            const std::string nome = std::to_string(c.utiliza) + " " + std::to_string(c.categoria);
            EXPECT_EQ(abaVisivel(i, i->PageControl1, i->TabSheetExport), c.aba) << nome;
            // With the tab itself hidden, the state of the pages inside it says nothing, so they
            // are not checked.
            if (!c.aba) continue;
            // isHidden tells whether the control was hidden explicitly. isVisible would also be
            // false merely because its tab is not the current one.
            EXPECT_EQ(!i->PageControlExportacao->isHidden(), c.paginas) << nome;
            if (!c.paginas) continue;
            // Only the first case gets this far. The incoming page and its query go together: that
            // query is open while the one for remittances stays closed.
            EXPECT_EQ(abaVisivel(i, i->PageControlExportacao, i->tsNotaEntradaExportacao), c.entrada) << nome;
            EXPECT_FALSE(abaVisivel(i, i->PageControlExportacao, i->tsNotaSaidaExportacao)) << nome;
            EXPECT_TRUE(i->Q_ItemExportacao.Active()) << nome;
            EXPECT_FALSE(i->Q_ItemExportacaoSaida.Active()) << nome;
        }
    });
}

TEST_F(ItemExportacaoFichaTest, AnExportItemWithoutLinksIsNotSavedAndTheTextSaysMenor) {
    novoItem(14511, [&](TF_Nota_Avulsa_Detalhe_Item* i) {
        ASSERT_TRUE(abaVisivel(i, i->PageControl1, i->TabSheetExport));
        // Only the quantity is filled in. With no links the sum is 0 against 100, and the export
        // text is the one message that appears.
        i->MainTable->FieldByName("QUANTIDADE").setAsFloat(100);
        // Drops messages from the opening of the form, so the count below belongs to the save
        // alone.
        script.clear();
        ui::guarded(i, [i] { i->B_Grava->Click(); });
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_EQ(script.last().text,
                  QString::fromUtf8("Atenção! Na aba exportação, a quantidade informada que será exportada está menor que a "
                                    "quantidade do item da Nota! Quantidade exportada:0, Quantidade do item:100.  Por Favor "
                                    "verifique!"));
        EXPECT_TRUE(i->isVisible());
        // The refusal must leave the new item in the form, still being inserted, so the user can
        // add the links and save again.
        EXPECT_EQ(i->MainTable->State(), db::DataSetState::Insert);
    });
    // Read after the form has closed, so it also shows that closing did not store the refused
    // item.
    EXPECT_EQ(valor("select count(*) from orbek_mat.item_nota_servico where sequencial_nota_saida = 14511"), "0");
}

TEST_F(ItemExportacaoFichaTest, ATransferCategoryShowsBothPagesAndOffersOnlyTransferTypes) {
    novoItem(14512, [&](TF_Nota_Avulsa_Detalhe_Item* i) {
        EXPECT_TRUE(abaVisivel(i, i->PageControl1, i->tsPatrimonio));
        EXPECT_TRUE(abaVisivel(i, i->PageControlPatrimonio, i->tsBaixa));
        EXPECT_TRUE(abaVisivel(i, i->PageControlPatrimonio, i->tsLocalizacao));
        EXPECT_FALSE(abaVisivel(i, i->PageControl1, i->TabSheetExport));
        std::vector<std::string> classes;
        // Queued before the button is clicked, to run once the lookup is on screen. The list it
        // fills is captured by reference and must outlive the click.
        later([&classes] {
            TF_PesquisaGlobal* p = F_PesquisaGlobal;
            if (!p || !p->isVisible()) return;
            // Walks through the whole list and reads the class of each type from its table,
            // because the test needs the class and not the texts displayed. Column 1 of the lookup
            // holds the type's key.
            for (p->Query.First(); !p->Query.Eof(); p->Query.Next())
                classes.push_back(valor("select classificacao from orbek_fis.tipo_baixa_bem where id_tipo_baixa_bem = " +
                                        p->Query.Fields(1).asString()));
            // The loop ends past the last row, and B_OK takes the current one, so the list goes
            // back to its first row.
            p->Query.First();
            p->B_OK->Click();
        });
        i->SpeedButton1->Click();
        // If the lookup did not open or was empty, the loop below would pass without comparing
        // anything.
        ASSERT_FALSE(classes.empty());
        for (const std::string& c : classes) EXPECT_EQ(c, "T");
        EXPECT_FALSE(i->MainTable->FieldByName("ID_TIPO_BAIXA_BEM").isNull());
        EXPECT_FALSE(i->MainTable->FieldByName("DESC_TIPO_BAIXA").isNull());  // the exit ran
        // A write-off type that is not a transfer has no description here.
        i->MainTable->FieldByName("ID_TIPO_BAIXA_BEM").setAsFloat(9101);
        // The exit handler is called directly, as if the user had typed 9101 and left the field.
        // The description set by the lookup must go, or the old name would stand beside the new
        // key.
        i->DBEdit_TipoBaixaExit(i->DBEdit_TipoBaixa);
        EXPECT_TRUE(i->MainTable->FieldByName("DESC_TIPO_BAIXA").isNull());
    });
}

TEST_F(ItemExportacaoFichaTest, AWarehouseWithoutStockOfTheMaterialIsRefusedAndCleared) {
    novoItem(14511, [&](TF_Nota_Avulsa_Detalhe_Item* i) {
        db::Query& it = *i->MainTable;
        // The user is in the warehouse edit (leaving the empty code edit says what it says).
        i->DBEdit_Almoxarifado->setFocus();
        // Lets the focus change and the exit handlers it triggers run now. Otherwise their
        // messages could come after the clear below and upset the count.
        QApplication::processEvents();
        // Without the material the warehouse asks for the product first.
        it.FieldByName("CODIGO_ALMOXARIFADO").setAsFloat(14511);
        script.clear();
        // guarded returns false when the handler raises, so a missing material stops the exit with
        // an exception. A warehouse that is not found, further down, only shows a message and lets
        // the exit go on.
        EXPECT_FALSE(ui::guarded(i, [i] { i->DBEdit_AlmoxarifadoExit(i->DBEdit_Almoxarifado); }));
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_EQ(script.last().text, QString::fromUtf8("É Necessário Informar o Produtos!"));
        it.FieldByName("CODIGO_MATERIAL").setAsFloat(9101);
        i->DBEdit_AlmoxarifadoExit(i->DBEdit_Almoxarifado);
        EXPECT_EQ(it.FieldByName("DESCRICAO_ALMOXARIFADO").asString(), "Câmara de exportação");
        // This warehouse exists and is active, so the text about not located or inactive also
        // covers one that has no stock of the material.
        it.FieldByName("CODIGO_ALMOXARIFADO").setAsFloat(14512);
        script.clear();
        i->DBEdit_AlmoxarifadoExit(i->DBEdit_Almoxarifado);
        ASSERT_EQ(script.messages().size(), 1) << script.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(script.last().text, QString::fromUtf8("Almoxarifado não localizado ou inativo!\rVerifique se o código foi "
                                                        "digitado corretamente."));
        EXPECT_EQ(script.last().caption, QString::fromUtf8(" Atenção "));
        // Key and name are both cleared. The name of warehouse 14511 found just before must not
        // stay beside a refused code.
        EXPECT_TRUE(it.FieldByName("CODIGO_ALMOXARIFADO").isNull());
        EXPECT_TRUE(it.FieldByName("DESCRICAO_ALMOXARIFADO").isNull());
        // Code 0 only clears the name.
        it.FieldByName("DESCRICAO_ALMOXARIFADO").setAsString("x");
        // The name was filled with "x" first because the refusal had already left it null; without
        // that the check could not tell clearing from doing nothing.
        it.FieldByName("CODIGO_ALMOXARIFADO").setAsFloat(0);
        i->DBEdit_AlmoxarifadoExit(i->DBEdit_Almoxarifado);
        EXPECT_TRUE(it.FieldByName("DESCRICAO_ALMOXARIFADO").isNull());
    });
}

TEST_F(ItemExportacaoFichaTest, AssetsAreLinkedAtOnceToTheStoredItemWithinItsQuantity) {
    dataBase().execute("insert into orbek_fis.bem (id_bem, codigo_bem, descricao) values (14511, 'B-14511', 'Balança'),"
                       " (14512, 'B-14512', 'Câmara'), (14513, 'B-14513', 'Trator')");
    novoItem(14512, [&](TF_Nota_Avulsa_Detalhe_Item* i) {
        db::Query& it = *i->MainTable;
        // Linking an asset stores the item first, so the item must be complete enough to be saved
        // before the button is clicked.
        itemValido(i);
        it.FieldByName("VALOR_UNITARIO").setAsFloat(10);
        it.FieldByName("QUANTIDADE").setAsFloat(2);
        // Noted before the item is stored, to show afterwards that storing and editing again keeps
        // the same key; the counts in the table also go by it.
        const double chave = it.FieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").asFloat();
        // Chooses asset Bem in the lookup; false when the lookup did not open.
        auto escolhe = [this, i](double Bem) {
            bool abriu = false;
            later([Bem, &abriu] {
                TF_PesquisaGlobal5* p = F_PesquisaGlobal5;
                if (!p || !p->isVisible()) return;
                abriu = true;
                // When the asset is not in the list the lookup is cancelled, because left open it
                // would keep the click from returning.
                if (p->Query.Locate("ID", {db::Value(Bem)})) p->B_OK->Click();
                else p->B_Cancela->Click();
            });
            script.clear();
            // The local flag is captured by reference by the queued function, so this click has to
            // finish before the lambda returns it.
            ui::guarded(i, [i] { i->btnIncluiBem->Click(); });
            return abriu;
        };
        EXPECT_TRUE(escolhe(14511));
        EXPECT_TRUE(script.messages().empty()) << script.texts().join(QStringLiteral(" | ")).toStdString();
        // The item was stored first and is edited again on the same row.
        EXPECT_EQ(valor("select count(*) from orbek_mat.item_nota_servico where sequencial_nota_saida = 14511"), "1");
        // An asset row needs a stored item to point to. Returning to edit afterwards lets the user
        // continue on the same item as if it had not been saved.
        EXPECT_EQ(it.State(), db::DataSetState::Edit);
        EXPECT_DOUBLE_EQ(it.FieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").asFloat(), chave);
        EXPECT_EQ(i->Q_Bens.RecordCount(), 1);
        EXPECT_TRUE(escolhe(14512));
        EXPECT_EQ(i->Q_Bens.RecordCount(), 2);
        // A third: the quantity's text, no lookup, nothing written.
        EXPECT_FALSE(escolhe(14513));
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_EQ(script.last().text,
                  QString::fromUtf8("A quantidade de bens não pode ser maior que a quantidade total de itens!"));
        // Counted in the table and not in the form's list, which would not show a row written
        // without a refresh.
        EXPECT_EQ(valor("select count(*) from orbek_mat.item_nota_servico_bem where sequencial_item_nota_servico = " +
                        db::formatFloat(chave)),
                  "2");
        // Removing asks and deletes at once.
        script.clear();
        // The scripted answer to "Deseja excluir" is Yes. The deletion reaches the table at once,
        // although the item itself is still being edited.
        ui::guarded(i, [i] { i->btnExcluiBem->Click(); });
        EXPECT_EQ(i->Q_Bens.RecordCount(), 1);
        EXPECT_EQ(valor("select count(*) from orbek_mat.item_nota_servico_bem where sequencial_item_nota_servico = " +
                        db::formatFloat(chave)),
                  "1");
    });
}

TEST_F(ItemExportacaoFichaTest, AnUnchangedRemittanceKeyIsNotCheckedAgain) {
    db::Database& b = dataBase();
    // Remittance 14512: 100 units of the item's material under a lot-formation nature.
    b.execute("insert into orbek_mat.natureza_operacao (tipo_natureza, codigo_natureza_operacao, descricao, nome, operacao,"
              " remessa_formacao_lote) values ('DE', 5504, 'Remessa', 'REMESSA PARA FORMACAO DE LOTE', 'S', 1)");
    b.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento) values (14512, 'A', 912)");
    b.execute("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, sequencial_produto, quantidade, cfop)"
              " values (14512, 14512, 9101, 100, '5504')");
    // 14512 is the remittance and has an electronic note with the lot. 14513 has none; it only
    // serves to carry the competing link added later.
    b.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, serie,"
              " codigo_cliente, data_emissao, id_nota_fiscal) values (14512, 'F', 1451, 912, '1', 5101, date '2026-11-30', 14512),"
              " (14513, 'M', 1451, 913, '1', 5101, null, null)");
    novoItem(14514, [&](TF_Nota_Avulsa_Detalhe_Item* i) {
        db::Query& it = *i->MainTable;
        itemValido(i);
        it.FieldByName("VALOR_UNITARIO").setAsFloat(10);
        it.FieldByName("QUANTIDADE").setAsFloat(60);
        // Category 14514 brings up the outgoing page, the counterpart of the incoming page that
        // 14511 shows.
        ASSERT_TRUE(abaVisivel(i, i->PageControlExportacao, i->tsNotaSaidaExportacao));
        // A new link: the note read by its key, saved by the dialog.
        whenShown(QStringLiteral("F_NotaAvulsaDetalheItemExportacaoRemessa"), [this](QWidget* w) {
            auto* r = static_cast<TF_NotaAvulsaDetalheItemExportacaoRemessa*>(w);
            ui::guarded(r, [&] {
                db::Query& l = *r->MainTable;
                // A new link starts with the old key at 0, so typing 14512 differs from it and
                // makes the exit read the note.
                EXPECT_DOUBLE_EQ(r->vOldSequencialNotaSaida, 0);
                l.FieldByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(14512);
                r->DBEditnotaExit(r->DBEditnota);
                EXPECT_EQ(l.FieldByName("NOTA_SAIDA").asString(), "912");
                EXPECT_DOUBLE_EQ(l.FieldByName("QUANTIDADE_LOTE").asFloat(), 100);
                l.FieldByName("NUMERO_RE").setAsString("RE-912");
                l.FieldByName("QUANTIDADE_EXPORTADA").setAsFloat(60);
                // From here only the save can add messages, and the check after the dialog expects
                // it to add none.
                script.clear();
                r->B_Grava->Click();
            });
            // A successful save closes the dialog by itself. This is for the case where the save
            // was refused and it would stay open.
            if (r->isVisible()) r->Close();
        });
        // The second argument tells the two uses in this test apart: 0 starts a new link, and 1
        // further down opens the existing one.
        i->ComandoExportacao(true, 0);
        EXPECT_TRUE(script.messages().empty()) << script.texts().join(QStringLiteral(" | ")).toStdString();
        ASSERT_EQ(i->Q_ItemExportacaoSaida.RecordCount(), 1);
        EXPECT_EQ(valor("select quantidade_exportada || ' ' || numero_re from orbek_mat.item_nota_exportacao"
                        " where sequencial_nota_saida = 14512"),
                  "60 RE-912");
        // Another note takes the rest of the lot: the remittance no longer qualifies, but the link
        // opened again keeps its key without a new check; a cleared key clears the shown note only.
        b.execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo,"
                  " quantidade) values (145110009, 14513, 'P', 40)");
        // With this row the lot of 100 is used up: 60 by the item in the form and 40 by item
        // 145110009.
        b.execute("insert into orbek_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_item_nota_servico,"
                  " sequencial_nota_saida, codigo_material, quantidade_exportada, numero_re)"
                  " values (nextval('orbek_mat.sq_item_nota_exportacao'), 145110009, 14512, 9101, 40, 'RE-913')");
        whenShown(QStringLiteral("F_NotaAvulsaDetalheItemExportacaoRemessa"), [this](QWidget* w) {
            auto* r = static_cast<TF_NotaAvulsaDetalheItemExportacaoRemessa*>(w);
            ui::guarded(r, [&] {
                db::Query& l = *r->MainTable;
                // The dialog starts with the stored key as the old one, so leaving the field
                // unchanged counts as no change and the exhausted lot is not looked up.
                EXPECT_DOUBLE_EQ(r->vOldSequencialNotaSaida, 14512);
                script.clear();
                r->DBEditnotaExit(r->DBEditnota);
                EXPECT_TRUE(script.messages().empty());
                EXPECT_EQ(l.FieldByName("NOTA_SAIDA").asString(), "912");
                l.FieldByName("SEQUENCIAL_NOTA_SAIDA").clear();
                r->DBEditnotaExit(r->DBEditnota);
                EXPECT_TRUE(l.FieldByName("NOTA_SAIDA").isNull());
                EXPECT_TRUE(l.FieldByName("CLIENTE").isNull());
                // The balance stays on the row when the key is cleared. It is 100 - 40 = 60,
                // because the item's own 60 is not counted against itself.
                EXPECT_DOUBLE_EQ(l.FieldByName("QUANTIDADE_LOTE").asFloat(), 60);
                // The same key typed again after another one is read again: now refused.
                r->vOldSequencialNotaSaida = 0;
                l.FieldByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(14512);
                // The reading by key counts all links, including this item's own 60, so 100 - 60 -
                // 40 leaves 0 and the note is refused. That is why an unchanged key must not go
                // through it.
                EXPECT_FALSE(ui::guarded(r, [r] { r->DBEditnotaExit(r->DBEditnota); }));
                ASSERT_FALSE(script.messages().empty());
                EXPECT_EQ(script.last().text, QString::fromUtf8("Atenção, nota não encontrada no sistema ou já foi exportado "
                                                                "todo o saldo deste item! Por favor verifique!"));
            });
            if (r->isVisible()) r->Close();
        });
        // The list read again (as a page change does) shows the lot's new balance.
        i->Q_ItemExportacaoSaida.Close();
        // The open list still holds the balance read before the 40 units were taken, and the
        // dialog works on its current row, so this has to come before the command below.
        i->Q_ItemExportacaoSaida.Open();
        i->ComandoExportacao(true, 1);
        // The cleared and retyped key was never saved, so the stored link keeps its quantity and
        // registration. Item 145110009 is left out because its link names the same remittance.
        EXPECT_EQ(valor("select quantidade_exportada || ' ' || numero_re from orbek_mat.item_nota_exportacao"
                        " where sequencial_nota_saida = 14512 and sequencial_item_nota_servico <> 145110009"),
                  "60 RE-912");
    });
}

} // namespace
} // namespace orbek::test
