// The invoiced notes' agronomic prescriptions, worked by the plain login FINANCEIRO on the loading
// list 76103 of company 763 ("AGRI"): issuing under one agronomist per action, the crop warning,
// the dialog and the text print read back from the text printer's pages.
#include "invoicing/notes/contexto_romaneio.h"
#include "invoicing/notes/janela_receituarios.h"
#include "invoicing/notes/u_nota_faturada.h"
#include "invoicing/notes/u_receituario.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/textprint/text_printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/invoicing/notes/notas_fixture.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orbek::test {
namespace {

// The loading list that ties the fixture together: SetUp puts two orders on it, each with one
// invoiced note, and every form opened through abre works on it.
constexpr double kRomaneioAgri = 76103;

// Clears by fixed key ranges, so a new test row must take its key inside them or it outlives the
// test. Prescriptions go before their notes, and recommendations before the crop, pest and product
// they name, so no delete strikes a row that another still refers to.
void limpaReceituario() {
    db::Database& b = base();
    // A test may leave a transaction open on the login; it is ended before base() deletes the rows
    // that transaction may have touched.
    if (login().InTransaction()) login().Rollback();
    b.execute("delete from orbek_agr.emissao_receituario where sequencial_nota_saida between 763000 and 763999");
    b.execute("delete from orbek_agr.recomendacao_produto where sequencial_produto between 7631 and 7639");
    b.execute("delete from orbek_agr.agronomo_art where id_agronomo between 7631 and 7639");
    b.execute("delete from orbek_agr.agronomo where id_agronomo between 7631 and 7639");
    b.execute("delete from orbek_agr.cultura where id_cultura = 7631");
    b.execute("delete from orbek_agr.praga where id_praga = 7631");
    b.execute("delete from orbek_mat.nota_saida where codigo_empresa = 763");
    b.execute("delete from orbek_ven.item_pedido where sequencial_pedido between 76130 and 76139");
    b.execute("delete from orbek_ven.item_romaneio where sequencial_romaneio = 76103");
    b.execute("delete from orbek_ven.romaneio where sequencial_romaneio = 76103");
    b.execute("delete from orbek_ven.pedido where sequencial_pedido between 76130 and 76139");
    b.execute("delete from orbek_ven.produto where sequencial_produto between 7631 and 7639");
    b.execute("delete from orbek_ven.parametros where codigo_empresa = 763");
    b.execute("delete from orbek_fis.empresa where codigo_empresa = 763");
    // SetUp puts 0 here for the run. Neither update has a where clause, so both reach every row of
    // the configuration.
    b.execute("update orbek.config_orbek set ativa_log_auditoria = null");
}

// Note 763001 (number 300) carries products 7631 and 7632, note 763002 (number 301) only 7631.
// Just 7631 has a crop on its order lines, so the items that can get a prescription are 7630011
// and 7630021.
struct ReceituarioTest : ::testing::Test {
    void SetUp() override {
        login();
        // Also run before the inserts: a run broken off before TearDown would otherwise leave rows
        // with these same fixed keys.
        limpaReceituario();
        db::Database& b = base();
        b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade) values"
                  " (763, 'AGRO DAS RECEITAS', 'MT', 'AGRI')");
        b.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe, tipo_emissor,"
                  " serie, utiliza_selo_fiscal) values (763, 0, 2, 0, '1', 0)");
        b.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, marchant, distribuir) values"
                  " (76103, 763, 0, 'N')");
        b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, situacao, sequencial_romaneio, numero_pedido)"
                  " values (76131, 763, 'F', 76103, 31), (76132, 763, 'F', 76103, 32)");
        b.execute("insert into orbek_ven.item_romaneio (sequencial_romaneio, sequencial_pedido) values"
                  " (76103, 76131), (76103, 76132)");
        b.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao) values"
                  " (7631, '7631', 'HERBICIDA'), (7632, '7632', 'ADUBO')");
        b.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_romaneio,"
                  " sequencial_pedido, nota_saida, especie, serie, situacao, valor_total, origem) values"
                  " (763001, 763, 76103, 76131, 300, 'NF', '1', 'I', 10, 'F'),"
                  " (763002, 763, 76103, 76132, 301, 'NF', '1', 'I', 10, 'F')");
        b.execute("insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,"
                  " quantidade) values (7630011, 763001, 7631, 20), (7630012, 763001, 7632, 5), (7630021, 763002, 7631, 10)");
        b.execute("insert into orbek_agr.cultura (id_cultura, descricao) values (7631, 'SOJA')");
        b.execute("insert into orbek_agr.praga (id_praga, nome_vulgar) values (7631, 'BUVA')");
        // The null crop of product 7632 on order 76131 is what raises the crop warning on note
        // 763001; order 76132 has no such line.
        b.execute("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto, id_cultura) values"
                  " (763101, 76131, 7631, 7631), (763102, 76131, 7632, null), (763201, 76132, 7631, 7631)");
        // Keyed by the same product and crop as the order lines of 7631. Product 7632 gets no
        // recommendation.
        b.execute("insert into orbek_agr.recomendacao_produto (sequencial_produto, id_cultura, id_praga, dosagem,"
                  " unidade_dosagem, unidade_medida_area, descricao_unidade_area, numero_aplicacao, manejo, recomendacao)"
                  " values (7631, 7631, 7631, 2, 'L', 'HA', 'HECTARE', 1, 'MANEJO', 'RECOMENDACAO')");
        b.execute("insert into orbek_agr.agronomo (id_agronomo, nome, cpf, crea) values (7631, 'AGRONOMO UM', '11122233344',"
                  " 'CREA-1'), (7632, 'AGRONOMO DOIS', '55566677788', 'CREA-2')");
        b.execute("insert into orbek_agr.agronomo_art (id_agronomo_art, id_agronomo, numero_art, encerrado) values"
                  " (76311, 7631, 4567, 0), (76321, 7632, 890, 1)");
        b.execute("update orbek.config_orbek set ativa_log_auditoria = 0");
    }
    void TearDown() override { limpaReceituario(); }

    // The form is built on *contexto, which the fixture holds so that it outlives the returned
    // form. A second call replaces the context, so the earlier form must be gone by then, as it is
    // when declared inside a loop body.
    std::unique_ptr<TelaNotaFaturada> abre() {
        contexto = std::make_unique<ContextoRomaneioBanco>(login(), kRomaneioAgri, 763);
        auto t = std::make_unique<TelaNotaFaturada>(*contexto);
        t->FormShow();
        // Takes the place of the dialog and keeps the note numbers it would list. The clearing
        // happens here, not in abre, so listadas keeps its old content when an action never
        // reaches the dialog.
        t->MostraReceituarios = [this](TF_Receituarios& d) {
            listadas.clear();
            for (d.Q_ReceituarioB.First(); !d.Q_ReceituarioB.Eof(); d.Q_ReceituarioB.Next())
                listadas.push_back(d.Q_ReceituarioB.FieldByName("nota_saida").asString());
        };
        return t;
    }

    // Writes a prescription straight into the table through base(), without the issuing action.
    // Agronomist record 76311, crop, pest and dosage are the same for each. The SQL takes $4
    // before $3 because the note's column precedes the item's.
    static void emitida(double Id, double Numero, double Item, double Nota, const std::string& Manejo = "",
                        const std::string& Recomendacao = "") {
        base().execute("insert into orbek_agr.emissao_receituario (id_emissao_receituario, numero_receita, id_agronomo_art,"
                       " sequencial_nota_saida, id_item_saida_produto, id_cultura, id_praga, dosagem, unidade_dosagem,"
                       " unidade_medida_area, descricao_unidade_area, numero_aplicacao, manejo, recomendacao)"
                       " values ($1, $2, 76311, $4, $3, 7631, 7631, 2, 'L', 'HA', 'HECTARE', 1, $5, $6)",
                       {db::Value(Id), db::Value(Numero), db::Value(Item), db::Value(Nota), db::Value(Manejo),
                        db::Value(Recomendacao)});
    }

    std::unique_ptr<ContextoRomaneioBanco> contexto;
    // Collects the messages the forms show, for reading back through texts(); they pile up until
    // clear().
    ui::ScriptedDialogs dialogos;
    std::vector<std::string> listadas;
};

TEST_F(ReceituarioTest, IssuingAsksTheAgronomistOnlyForNotesWithoutPrescriptionsAndOncePerAction) {
    struct Caso {
        const char* nome;
        bool jaEmitidas;
        bool escolhe;
        int consultas;
        // Item keys in ascending order, joined by commas. With no rows string_agg gives null,
        // which is compared here as "(nulo)".
        const char* emitidas;
        std::size_t listadas;
    };
    // A cancelled lookup settles nothing for the next note, so two notes ask twice; an accepted
    // one serves both. In the cancelled case listadas still holds two entries from the case
    // before, so its expected 0 also proves that the dialog was reached, with an empty list.
    const Caso casos[] = {
        {"all issued", true, true, 0, "7630011,7630021", 2},
        {"lookup cancelled", false, false, 2, "(nulo)", 0},
        {"chosen once", false, true, 1, "7630011,7630021", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // SetUp runs once for the whole test, so the prescriptions of the previous case must be
        // removed here.
        base().execute("delete from orbek_agr.emissao_receituario where sequencial_nota_saida between 763000 and 763999");
        if (c.jaEmitidas) {
            emitida(7639001, 901, 7630011, 763001);
            emitida(7639002, 902, 7630021, 763002);
        }
        auto t = abre();
        int consultas = 0;
        // The agronomist is filled in even when the answer is false, so a form that looked at the
        // number instead of the result would issue and fail the cancelled case.
        t->PesquisaAgronomo = [&](double& Agronomo) {
            ++consultas;
            Agronomo = 7631;
            return c.escolhe;
        };
        t->b_SelecionarClick();
        t->b_receituarioClick();
        EXPECT_EQ(consultas, c.consultas);
        // Item 7630012 must be absent, having no crop. The cast to bigint keeps decimals out of
        // the joined text.
        EXPECT_EQ(valor("select string_agg(id_item_saida_produto::bigint::text, ',' order by id_item_saida_produto)"
                        " from orbek_agr.emissao_receituario where sequencial_nota_saida between 763000 and 763999"),
                  c.emitidas);
        EXPECT_EQ(listadas.size(), c.listadas);
    }
    // The plain login issues through the procedure only; it cannot type a prescription itself.
    EXPECT_ANY_THROW(login().execute("insert into orbek_agr.emissao_receituario (id_emissao_receituario, numero_receita,"
                                     " id_agronomo_art, sequencial_nota_saida, id_item_saida_produto, id_cultura, id_praga,"
                                     " dosagem) values (7639999, 1, 76311, 763001, 7630012, 7631, 7631, 1)"));
    // The refused insert can leave the login in a failed transaction, in which PostgreSQL rejects
    // further commands until the rollback.
    if (login().InTransaction()) login().Rollback();
}

// Both notes are selected in both passes and only the current one changes, so the selection cannot
// be what decides the warning. The cancelled lookup shows that it does not depend on a
// prescription being issued either.
TEST_F(ReceituarioTest, TheCropWarningConcernsTheCurrentNoteOnly) {
    auto t = abre();
    t->PesquisaAgronomo = [](double&) { return false; };
    t->b_SelecionarClick();
    for (const double atual : {763002.0, 763001.0}) {
        // Without this, messages from the previous pass would be counted again.
        dialogos.clear();
        ASSERT_TRUE(t->VaiPara(atual));
        t->b_receituarioClick();
        const QStringList textos = dialogos.texts();
        if (atual == 763001) {
            // Stops the test before textos[0] is read from an empty list.
            ASSERT_EQ(textos.size(), 1);
            EXPECT_EQ(textos[0], QString::fromUtf8("As receitas para os produtos 7632 não foram geradas porque não possuem"
                                                   " culturas no cadastro de pedidos !"));
        } else {
            EXPECT_TRUE(textos.isEmpty());
        }
    }
}

TEST_F(ReceituarioTest, ThePrintPlacesTheNumberAndCutsTheHandlingAndLongLines) {
    std::string manejo;
    // The zero padding makes each line exactly eight characters, the width read back below.
    for (int i = 1; i <= 20; ++i) manejo += "LINHA " + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\r\n";
    std::string longa;
    // The repeating alphabet makes a cut that is off by one show up as a different letter.
    for (int i = 0; i < 300; ++i) longa += static_cast<char>('a' + i % 26);
    // "Atenção " has eight characters though more bytes, and replaces the first eight letters, so
    // the line stays 300 characters long.
    emitida(7639001, 123, 7630011, 763001, manejo, "Atenção " + longa.substr(8) + "\nSEGUNDA");
    auto t = abre();
    // The dialog lists the notes under key 1: put the note there through the action's walk.
    t->PesquisaAgronomo = [](double&) { return false; };
    // Replaces the hook set by abre, so listadas stays empty in this test.
    t->MostraReceituarios = [&](TF_Receituarios& r) {
        r.btSelecionaTodosClick();
        r.b_imprimirClick();
    };
    std::vector<std::u32string> linhas;
    int paginas = 0;
    for (const bool imprime : {false, true}) {
        t->ImprimeTexto = [&, imprime](textprint::TextPrinter& p) {
            const textprint::TextDocument& doc = p.document();
            paginas = doc.pageCount();
            // An empty entry at index 0 lets linhas be indexed by the printer's line numbers,
            // which start at 1.
            linhas.assign(1, U"");
            for (int l = 1; l <= doc.geometry().lines; ++l) linhas.push_back(doc.plainLine(1, l));
            EXPECT_EQ(doc.geometry().columns, 166);
            return imprime;
        };
        t->Selecionadas = {763001};
        ASSERT_TRUE(t->VaiPara(763001));
        t->b_receituarioClick();
        ASSERT_EQ(paginas, 1);
        // Printed or not, the chosen prescription stays under key 0.
        db::Query k(login());
        k.SQL().setText("select count(*) from orbek.clausula_in where chave = 0 and numero = 7639001");
        k.Open();
        EXPECT_EQ(k.Fields(0).asFloat(), 1);
    }
    // Coluna counts from 1: trecho(26, 5, 8) reads indexes 4 to 11. A line that ends before the
    // column gives an empty text, so the comparison fails instead of substr throwing.
    auto trecho = [&](int Linha, int Coluna, std::size_t n) {
        const std::u32string& l = linhas.at(static_cast<std::size_t>(Linha));
        return l.size() < static_cast<std::size_t>(Coluna) ? std::u32string() : l.substr(static_cast<std::size_t>(Coluna - 1), n);
    };
    // Right-aligned in eight columns, 49 to 56: five spaces and three digits. The next check does
    // the same for number 4567 of record 76311, in twelve columns from 70.
    EXPECT_EQ(trecho(5, 49, 8), U"     123");
    EXPECT_EQ(trecho(5, 70, 12), U"        4567");
    // Handling: its first 11 lines from line 26; the recommendation from line 37.
    EXPECT_EQ(trecho(26, 5, 8), U"LINHA 01");
    EXPECT_EQ(trecho(36, 5, 8), U"LINHA 11");
    // A line of 300 characters: 1-125 (accents taken out), then 126-250, then the next text line.
    const std::u32string esperada = textprint::toCodePoints("Atencao " + longa.substr(8));
    // Asking for 200 characters and expecting 125 proves that nothing follows the cut.
    EXPECT_EQ(trecho(37, 5, 200), esperada.substr(0, 125));
    EXPECT_EQ(trecho(38, 5, 200), esperada.substr(125, 125));
    EXPECT_EQ(trecho(39, 5, 20), U"SEGUNDA");
}

TEST_F(ReceituarioTest, TheWindowListsThePrescriptionsAndPrintsOnlyTheSelectedOnes) {
    // Both notes already have prescriptions, so no agronomist lookup is set up here.
    emitida(7639001, 901, 7630011, 763001, "MANEJO");
    emitida(7639002, 902, 7630021, 763002, "MANEJO");
    auto t = abre();
    int impressas = 0;
    t->ImprimeTexto = [&](textprint::TextPrinter& p) {
        impressas = p.document().pageCount();
        return true;
    };
    t->MostraReceituarios = [&](TF_Receituarios& d) {
        // Builds the real window over the dialog's data, so the clicks below pass through its own
        // buttons.
        auto janela = CriaJanelaReceituarios(nullptr, d);
        auto* grade = janela->findChild<ui::DBGrid*>("DBGrid1");
        ASSERT_NE(grade, nullptr);
        ASSERT_EQ(grade->columnCount(), 7);
        // Columns count from 0, so this is the last of the seven.
        EXPECT_EQ(grade->column(6)->caption.toStdString(), "Diagnóstico");
        // Nothing selected: the refusal, nothing printed.
        janela->findChild<ui::Button*>("b_imprimir")->Click();
        // Still 0 because the print hook has not been called; a call would have stored the page
        // count.
        EXPECT_EQ(impressas, 0);
        janela->findChild<ui::Button*>("btSelecionaTodos")->Click();
        janela->findChild<ui::Button*>("b_imprimir")->Click();
    };
    t->b_SelecionarClick();
    t->b_receituarioClick();
    // One page for each of the two prescriptions. Checked outside the hook, so it also fails if
    // the dialog never opened.
    EXPECT_EQ(impressas, 2);
    // Looks for the refusal among all messages, since the action may show others, such as the crop
    // warning.
    EXPECT_TRUE(dialogos.texts().contains(QString::fromUtf8("ATENÇÃO: É necessário selecionar o(s) receituario(s) !")));
}

} // namespace
} // namespace orbek::test
