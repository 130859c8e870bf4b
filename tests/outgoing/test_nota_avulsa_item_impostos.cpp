// The item form's tax pages on company 1433 (this suite's own) and notes 14331 (normal) and 14332
// (complementary): the complement pages' own PIS and COFINS situations, the ST groups with their
// modality and retained-ST format, and the note's state read again before the CFOP is checked.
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

#include <functional>
#include <string>

namespace orbek::test {
namespace {

// Runs from both SetUp and TearDown, so rows left by an aborted run cannot collide with the fixed
// keys inserted next. Items go before notes, and notes before the company and clients they name. A
// new row added in SetUp needs its own delete here.
void limpaImpostosItem() {
    db::Database& d = dataBase();
    // A test may end with a transaction still open. Rolling it back first keeps its pending
    // changes from being carried along with the deletes.
    if (d.InTransaction()) d.Rollback();
    // Items are found by note number, not by company, so a new note of this suite must stay within
    // 14331 to 14339 for its items to be removed.
    d.execute("delete from orbek_mat.item_nota_servico where sequencial_nota_saida between 14331 and 14339");
    d.execute("delete from orbek_mat.nota_saida where codigo_empresa = 1433");
    d.execute("delete from orbek_ven.parametros where codigo_empresa = 1433");
    d.execute("delete from orbek_fis.empresa where codigo_empresa = 1433");
    d.execute("delete from orbek_fin.cliente where codigo_cliente in (14331, 14332)");
    d.execute("delete from orbek_ven.entidade where id_entidade in (14331, 14332)");
    d.execute("delete from orbek_fis.situacao_tributaria where codigo_situacao_tributaria in ('930', '931', '932')");
    d.execute("delete from orbek_fis.situacao_tributaria_pis_cofins where codigo_situacao_tributaria in ('93', '94')");
    d.execute("delete from orbek_fis.formato_icms_st_retido where codigo in ('F1', 'F2')");
    // There is no where clause, so the whole configuration table goes back to null. Without this,
    // the method set by the PIS and COFINS test would leak into the tests that run after it.
    d.execute("update orbek.config_orbek set metodo_pis_cofins = null");
}

struct ImpostosItemTest : ::testing::Test {
    void SetUp() override {
        limpaImpostosItem();
        db::Database& d = dataBase();
        d.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade)"
                  " values (1433, 'EMPRESA DOS IMPOSTOS DO ITEM', 'MT', 'FRIG')");
        d.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe,"
                  " controla_numeracao_nota, especie, serie, exibir_pedido_nota_avulsa, versao_xml_nfe)"
                  " values (1433, 0, 2, 1, 'NF', '3', 1, '4.00')");
        // Client 14331 is in MT like the company, and client 14332 is in GO. Both notes start with
        // 14331; the CFOP test moves one to 14332 to change the note's state.
        d.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, ativa) values"
                  " (14331, 14331, 'CLIENTE DE MT', 1), (14332, 14332, 'CLIENTE DE GO', 1)");
        d.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, uf, id_entidade) values"
                  " (14331, 'CLIENTE DE MT', 'MT', 14331), (14332, 'CLIENTE DE GO', 'GO', 14332)");
        // The two notes differ in what makes the second complementary: finalidade_emissao is 1
        // against 2, and only 14332 carries a referenced note.
        d.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie,"
                  " serie, situacao, sequencial_categoria_pedido, codigo_cliente, data_emissao, data_saida, total_produtos,"
                  " valor_total, codigo_indice, tipo_frete, finalidade_emissao, nota_manual, id_nota_fiscal_referencia) values"
                  " (14331, 'M', 1433, 701, 'NF', '3', null, 12001, 14331, date '2026-12-01', date '2026-12-01', 100, 100, 1,"
                  "  'C', 1, 0, null),"
                  " (14332, 'M', 1433, 702, 'NF', '3', null, 12005, 14331, date '2026-12-01', date '2026-12-01', 100, 100, 1,"
                  "  'C', 2, 0, 143390)");
        // The three situations separate taxation from substitution: 930 is taxed with ST, 931 is
        // not taxed but has ST, and 932 is taxed without ST. A control that follows only one of
        // the two flags can thus be told from one that needs both.
        d.execute("insert into orbek_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao,"
                  " codigo_tipo_reducao, substituicao_tributaria) values ('930', 'Tributada com ST', 1, 0, 1),"
                  " ('931', 'Isenta com ST', 2, 0, 1), ('932', 'Tributada sem ST', 1, 0, 0)");
        d.execute("insert into orbek_fis.situacao_tributaria_pis_cofins (codigo_situacao_tributaria, descricao, operacao,"
                  " codigo_tipo_tributacao) values ('93', 'PIS DO COMPLEMENTO', 'S', 1), ('94', 'COFINS DO COMPLEMENTO', 'S', 1)");
        // F2 is inserted before F1 on purpose: finding F1 first in the form's list then points to
        // sorting, not to insertion order.
        d.execute("insert into orbek_fis.formato_icms_st_retido (codigo, descricao) values ('F2', 'Formato dois'),"
                  " ('F1', 'Formato um')");
    }
    void TearDown() override { limpaImpostosItem(); }

    // Note Seq opened, its item button clicked and f run on the new item shown.
    void novoItem(double Seq, const std::function<void(TF_Nota_Avulsa_Detalhe_Item*)>& f) {
        // Set only when the item form really appears. Without the check at the end, a form that
        // never opened would skip f and the test would pass having verified nothing.
        bool abriu = false;
        abreFichaNota(1433, Seq, [&](TF_Nota_Avulsa_Detalhe* d) {
            whenShown(QStringLiteral("F_Nota_Avulsa_Detalhe_Item"), [&](QWidget* w) {
                auto* i = static_cast<TF_Nota_Avulsa_Detalhe_Item*>(w);
                abriu = true;
                ui::guarded(i, [&] { f(i); });
                // f may leave the form open, so it is closed here. Closing with edited fields can
                // raise the "Dados alterados" question, which the script answers with No.
                if (i->isVisible()) i->Close();
            });
            // The click comes after whenShown is registered, so the callback is already waiting
            // when the item form shows.
            ui::guarded(d, [d] { d->b_add_item->Click(); });
        });
        EXPECT_TRUE(abriu) << Seq << ": " << script.texts().join(QStringLiteral(" | ")).toStdString();
    }
    ui::ScriptedDialogs script;
    ImpostosItemTest() {
        // Messages starting with "Dados alterados" get No and all others get OK, so no dialog
        // waits for a user.
        script.onMessage = [](const ui::Message& m) {
            return m.text.startsWith(QStringLiteral("Dados alterados")) ? ui::mrNo : ui::mrOk;
        };
    }
};

TEST_F(ImpostosItemTest, ThePisAndCofinsSituationsAreTypedByMethodAndTheComplementPagesHoldTheirOwn) {
    struct Caso {
        const char* Metodo;
        double Nota;
        bool Digitaveis;
    };
    // METODO_B appears with both notes: it locks the fields on the normal note but not on the
    // complementary one, so the note's purpose outweighs the method.
    const Caso casos[] = {{"METODO_A", 14331, true}, {"METODO_B", 14331, false}, {"METODO_B", 14332, true}};
    for (const Caso& c : casos) {
        // The method is stored before the form is opened, and each case opens a new form, so no
        // case sees the previous one's setting.
        dataBase().execute(std::string("update orbek.config_orbek set metodo_pis_cofins = '") + c.Metodo + "'");
        novoItem(c.Nota, [&](TF_Nota_Avulsa_Detalhe_Item* i) {
            db::Query& it = *i->MainTable;
            it.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString("932");
            // Each kind of note has its own edit for the tax situation. Its exit handler is called
            // directly because setting the field by code does not leave the edit.
            ui::DBEdit* cst = c.Nota == 14332 ? i->DBEdit47 : i->DBEdit25;
            cst->OnExit(cst);
            for (QWidget* w : std::initializer_list<QWidget*>{i->DBEdit_Pis, i->DBEdit_PisComplemento, i->DBEdit_Cofins,
                                                             i->SpeedButton7, i->b_situacao_pis, i->b_situacao_cofins})
                EXPECT_EQ(w->isEnabled(), c.Digitaveis) << c.Metodo << " " << c.Nota << " " << w->objectName().toStdString();
            // Leaves only the lambda; the loop goes on to the next case.
            if (c.Nota != 14332) return;
            // Showing the complement's "PIS" page puts the focus on its situation.
            i->PageControlComplemento->setActivePage(i->tsCOFINS);
            // The COFINS page is made active first so that this is a real page change, which is
            // what moves the focus.
            i->PageControlComplemento->setActivePage(i->tsPISComplemento);
            EXPECT_EQ(i->focusWidget(), i->DBEdit_PisComplemento);
            // The complement's PIS page names the PIS situation only; COFINS keeps its own.
            it.FieldByName("SITUACAO_TRIBUTARIA_PIS").setAsString("93");
            i->DBEdit_PisComplemento->OnExit(i->DBEdit_PisComplemento);
            EXPECT_EQ(it.FieldByName("DESCRICAO_SITUACAO_PIS").asString(), "PIS DO COMPLEMENTO");
            EXPECT_TRUE(it.FieldByName("SITUACAO_TRIBUTARIA_COFINS").isNull());
            // The COFINS page's lookup lists the outgoing situations and runs the exit on the choice.
            later([] {
                TF_PesquisaGlobal* p = F_PesquisaGlobal;
                if (!p || !p->isVisible()) return;
                // The row is located by the column title shown in the lookup. If 94 is not listed
                // the lookup is cancelled rather than left open, and the checks after the click
                // fail.
                if (p->Query.Locate(QString::fromUtf8("Situação Tributária").toStdString(), {db::Value(std::string("94"))}))
                    p->B_OK->Click();
                else p->B_Cancela->Click();
            });
            i->b_situacao_cofins->Click();
            EXPECT_EQ(it.FieldByName("SITUACAO_TRIBUTARIA_COFINS").asString(), "94");
            EXPECT_EQ(it.FieldByName("DESCRICAO_SITUACAO_COFINS").asString(), "COFINS DO COMPLEMENTO");
            // Choosing 94 for COFINS must leave the PIS situation typed earlier at 93.
            EXPECT_EQ(it.FieldByName("SITUACAO_TRIBUTARIA_PIS").asString(), "93");
        });
    }
}

TEST_F(ImpostosItemTest, TheStGroupsFollowTheSituationsSubstitution) {
    struct Caso {
        double Nota;
        const char* Cst;
        bool Grupos;        // both groups of the standard page, the format list among them
        // Follows substitution alone, so it is true for 930 and 931.
        bool RadioComplemento;
        // Needs substitution and taxation together, so 930 gives true and 931 gives false.
        bool BaseComplemento;
    };
    const Caso casos[] = {
        {14331, "930", true, true, true},
        {14331, "932", false, false, false},
        {14332, "931", true, true, false},  // not taxed: the modality stays open, the amounts do not
    };
    for (const Caso& c : casos) {
        novoItem(c.Nota, [&](TF_Nota_Avulsa_Detalhe_Item* i) {
            db::Query& it = *i->MainTable;
            // The starting values make each effect visible. With ST, the empty ST modality takes
            // the 1, the retained 5 becomes 0 because the rate is 0, and the base stays 50.
            // Without ST, as with 932, the base of 50 drops to 0.
            it.FieldByName("MODALIDADE_ICMS").setAsFloat(1);
            it.FieldByName("MODALIDADE_ICMS_ST").clear();
            it.FieldByName("BASE_CALCULO_ICMS_ST").setAsFloat(50);
            it.FieldByName("ALIQUOTA_ICMS_ST").setAsFloat(0);
            it.FieldByName("VALOR_ICMS_ST_RETIDO").setAsFloat(5);
            it.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString(c.Cst);
            ui::DBEdit* cst = c.Nota == 14332 ? i->DBEdit47 : i->DBEdit25;
            cst->OnExit(cst);
            for (QWidget* w : std::initializer_list<QWidget*>{i->RG_ModalidadeSt, i->DBEdit_BaseSt, i->CB_FormatoStRetido,
                                                             i->DBEdit_BaseStRetido, i->DBEdit_ValorStRetido})
                EXPECT_EQ(w->isEnabled(), c.Grupos) << c.Cst << " " << w->objectName().toStdString();
            EXPECT_EQ(i->RG_ModalidadeStComplemento->isEnabled(), c.RadioComplemento) << c.Cst;
            EXPECT_EQ(i->DBEdit_BaseStComplemento->isEnabled(), c.BaseComplemento) << c.Cst;
            if (c.Grupos) {
                // The ICMS modality as the ST's; no ST rate: the retained amounts zeroed.
                EXPECT_DOUBLE_EQ(it.FieldByName("MODALIDADE_ICMS_ST").asFloat(), 1) << c.Cst;
                // The radio's index is not the stored modality: index 0 stands for 1, and index 1,
                // clicked below, writes 3.
                EXPECT_EQ(i->RG_ModalidadeSt->ItemIndex(), 0) << c.Cst;
                EXPECT_DOUBLE_EQ(it.FieldByName("VALOR_ICMS_ST_RETIDO").asFloat(), 0) << c.Cst;
                EXPECT_DOUBLE_EQ(it.FieldByName("BASE_CALCULO_ICMS_ST").asFloat(), 50) << c.Cst;
                // The formats: an empty first row, then the registered ones.
                ASSERT_EQ(i->Q_ICMSST.RecordCount(), 3) << c.Cst;
                i->Q_ICMSST.First();
                EXPECT_TRUE(i->Q_ICMSST.FieldByName("CODIGO").isNull());
                i->Q_ICMSST.Next();
                EXPECT_EQ(i->Q_ICMSST.FieldByName("CODIGO").asString(), "F1");
                // Three is the empty row plus F1 and F2, so this relies on the format table
                // holding no other rows.
                EXPECT_EQ(i->CB_FormatoStRetido->count(), 3) << c.Cst;
                // The radio writes its modality.
                i->RG_ModalidadeSt->button(1)->click();
                EXPECT_DOUBLE_EQ(it.FieldByName("MODALIDADE_ICMS_ST").asFloat(), 3) << c.Cst;
            } else {
                EXPECT_DOUBLE_EQ(it.FieldByName("BASE_CALCULO_ICMS_ST").asFloat(), 0) << c.Cst;
            }
        });
    }
}

TEST_F(ImpostosItemTest, TheCfopIsCheckedAgainstTheNotesStateAsStoredNow) {
    novoItem(14331, [&](TF_Nota_Avulsa_Detalhe_Item* i) {
        db::Query& it = *i->MainTable;
        i->ValidaCfop = 1;
        // The form must start from MT, or finding GO later would not prove that the state was read
        // again.
        ASSERT_EQ(i->Contexto.UFNota, "MT");
        // The note's client changed to another state after the item form was opened.
        dataBase().execute("update orbek_mat.nota_saida set codigo_cliente = 14332 where sequencial_nota_saida = 14331");
        struct Caso {
            double Cfop;
            const char* Recusa;  // "" accepted
        };
        // The company is in MT and the client is now in GO, so the interstate 6102 passes and the
        // in-state 5102 is refused. The MT read at opening would not give this result.
        const Caso casos[] = {
            {6102, ""},
            {5102, "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"},
        };
        for (const Caso& c : casos) {
            it.FieldByName("CODIGO_NATUREZA_OPERACAO").setAsFloat(c.Cfop);
            // Emptied so that a description found after an accepted exit must come from that exit,
            // not from the previous case.
            it.FieldByName("DESCRICAO_NATUREZA_OPERACAO").clear();
            // Cleared per case so that the last message read below belongs to this code.
            script.clear();
            // A refusal makes guarded return false and leaves its text in the script, so the loop
            // can go on.
            const bool aceita = ui::guarded(i, [i] { i->DBEdit_Natureza->OnExit(i->DBEdit_Natureza); });
            EXPECT_EQ(aceita, std::string(c.Recusa).empty()) << c.Cfop;
            EXPECT_EQ(i->Contexto.UFNota, "GO") << c.Cfop;
            if (!aceita) EXPECT_EQ(script.last().text, QString::fromUtf8(c.Recusa)) << c.Cfop;
            else EXPECT_FALSE(it.FieldByName("DESCRICAO_NATUREZA_OPERACAO").isNull()) << c.Cfop;
        }
        // The lookup reads the state again too.
        dataBase().execute("update orbek_mat.nota_saida set codigo_cliente = 14331 where sequencial_nota_saida = 14331");
        // The lookup is only opened and cancelled. Its choice does not matter, since the state
        // going from GO back to MT already shows the new read.
        later([] {
            if (TF_PesquisaGlobal5* p = F_PesquisaGlobal5; p && p->isVisible()) p->B_Cancela->Click();
        });
        ui::guarded(i, [i] { i->b_NaturezaOperacao->Click(); });
        EXPECT_EQ(i->Contexto.UFNota, "MT");
    });
}

} // namespace
} // namespace orbek::test
