// The payment-instruction dialog's bank pages fitted to the payment type: each fixed list's item
// writes its code and defaults, the page shows its tab, field groups and captions, the payee
// defaults follow the shown groups, the paying-bank field checks the bank, and showing a stored
// row changes nothing in it.
#include "payables_fixture.h"

#include "frame/u_orbek_tela.h"
#include "payables/titulo_pagar_modalidade_paginas.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "payables/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"
#include "platform/db/value.h"

#include <QTabWidget>
#include <QTest>

#include <map>
#include <set>

using namespace orbek;
using namespace orbek::test;

namespace {

// The fixture's double form of the key. The SQL texts below write 758001 out by hand, so a new
// number has to be changed in each of them as well.
constexpr double kTituloPaginas = 758001;

// Title 758001: a copy of the unpaid demo title 112 (supplier 3004) worth 200.
void criaTituloPaginas(const std::string& ajuste = {}) {
    db::Database& d = dataBase();
    // A temporary table lasts as long as the connection, so a run that stopped before the final
    // drop would otherwise make the create fail.
    d.execute("drop table if exists tp758");
    // The whole row is copied so that columns the test doesn't name keep the values of a working
    // title. Title 112 has to exist: without it the copy holds no row and the later insert adds
    // nothing, with no error.
    d.execute("create temp table tp758 as select * from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 112");
    d.execute("update tp758 set sequencial_titulo_pagar = 758001, numero_titulo = 'PAG 758001', valor = 200, codigo_favorecido = null, "
              "observacao_pagfor = null");
    // The adjustment is the text of an SQL set list and runs after the defaults above, so it can
    // override them, for instance "codigo_fornecedor = 3003, observacao_pagfor = '...'" in place
    // of the null observation.
    if (!ajuste.empty()) d.execute("update tp758 set " + ajuste);
    d.execute("insert into orbek_fin.titulo_pagar select * from tp758");
    d.execute("drop table tp758");
}

// Runs both before and after each test. An open transaction is rolled back first, so that the
// deletes don't join the work of a test that stopped midway. Bank 237 is shared data, so its
// layout is set to a fixed value and the row is not deleted.
void limpaPaginas() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_fin.titulo_pagar_modalidade where sequencial_titulo_pagar = 758001");
    d.execute("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 758001");
    d.execute("update orbek_fin.banco set leiaute_pagfor = 'CNAB 240' where codigo_banco = 237");
}

// Whether a component shows: an inner tab by its tab, anything else by its own flag.
bool mostra(TF_Titulo_Pagar_Detalhe_Modalidade& dlg, const std::string& nome) {
    QWidget* w = dlg.Componente(nome);
    // A wrong name is reported here. Returning false alone would let a misspelt component pass as
    // "hidden" in the checks that expect one to be out of sight.
    if (!w) {
        ADD_FAILURE() << "no component " << nome;
        return false;
    }
    if (qobject_cast<ui::TabSheet*>(w)) {
        // Qt places tab pages inside an inner stack, so the tab widget is an ancestor and not the
        // direct parent; hence the climb. The answer concerns this tab alone, not the page around
        // it.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* t = qobject_cast<QTabWidget*>(p)) return t->isTabVisible(t->indexOf(w));
    }
    // The dialog is usually not on screen here, and then isVisible() is false for every child.
    // isHidden() tells only whether the widget itself was hidden, so a panel inside a hidden page
    // still counts as shown.
    return !w->isHidden();
}

// Whether the component is the current page of its nearest tab widget, which is stronger than its
// tab being visible. An unknown name gives false without a failure of its own.
bool ativa(TF_Titulo_Pagar_Detalhe_Modalidade& dlg, const std::string& nome) {
    QWidget* w = dlg.Componente(nome);
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(p)) return t->currentWidget() == w;
    return false;
}

// Makes null readable as "<nulo>", so that expected values can be plain text and null stays
// distinct from an empty string. Codes compare as text, so leading zeros count: "07" is not "7".
std::string valor(db::Query& m, const char* campo) { return m[campo].isNull() ? "<nulo>" : m[campo].asString(); }

// A new instruction on a bank page: the page shown as the paying-bank exit shows it.
void novaLinha(TF_Titulo_Pagar_Detalhe_Modalidade& dlg, db::Query& m, double banco, const std::string& leiaute, double fgts = 0) {
    // The row of the preceding case is usually still being inserted, and it is dropped before the
    // next one starts.
    if (m.State() != db::DataSetState::Browse) m.Cancel();
    m.Insert();
    // The fields are written straight to the row, so the paying-bank field's exit handler doesn't
    // run. That is why the layout is handed to the dialog by hand below, and both must be set
    // before the page is shown.
    m["CODIGO_BANCO_MODALIDADE"].setAsFloat(banco);
    m["PAGAMENTO_FGTS"].setAsFloat(fgts);
    dlg.leiaute_pagfor = leiaute;
    dlg.MostraTabBanco();
}

// The user picks the item with this text in the row's list.
void escolhe(TF_Titulo_Pagar_Detalhe_Modalidade& dlg, const std::string& texto) {
    // The list is found from the row's bank and the dialog's layout, so novaLinha has to come
    // first. A failed assertion here leaves only this function; the calling test goes on.
    const ListaFixaModalidade* l = dlg.ListaFixaDaLinha();
    ASSERT_NE(l, nullptr);
    // The caller gives the item's text with any trailing tab it holds, as in "Tributo - IPVA\t". A
    // negative index means that no item has that text.
    const int i = ItemDaDescricaoModalidade(*l, texto);
    ASSERT_GE(i, 0) << texto;
    dlg.EscolheItemLista(*l, i);
}

// Runs f on the instruction dialog of title 758001 opened for a change (the dialog not shown).
template <class F>
void naModalidade(F f) {
    naModalidadeDoTitulo(kTituloPaginas, f);
}

} // namespace

struct PaginasModalidadeTest : PayablesTest {
    void SetUp() override {
        // Rows left by a run that stopped midway are removed before the base fixture prepares its
        // own state.
        limpaPaginas();
        PayablesTest::SetUp();
    }
    void TearDown() override {
        limpaPaginas();
        PayablesTest::TearDown();
    }
};

// Needs neither a title nor a dialog: it checks the fixed tables that the page tests below rely
// on.
TEST(TituloPagarModalidadePaginas, ListsHoldTheirItemsAndCodes) {
    // Items per list, in order; every item but the HSBC blank writes a code unique in its list.
    const std::map<std::string, std::size_t> tamanhos = {
        {"DBComboBox1", 8}, {"DBComboBox2", 9}, {"dbFormaLancamento", 16}, {"dbFormaLancamentoReal", 19},
        {"dbFormaLancamentoUnb", 9}, {"dbFormaLancamentoCtb", 5}, {"dbFormaLancamentoItau", 23},
        {"dbFormaLancamentoSantander", 18}, {"DBCBFormaLancamentoBradesco", 33}};
    for (const ListaFixaModalidade& l : ListasFixasModalidade()) {
        // at() throws for a control that is not in the map, so a newly added list fails here until
        // its size is entered above.
        EXPECT_EQ(l.Itens.size(), tamanhos.at(l.Controle)) << l.Controle;
        std::set<std::string> codigos;
        for (const ItemListaModalidade& i : l.Itens) {
            if (!i.Codigo.empty()) {
                // insert() reports false for a code already in the set, which is how a duplicate
                // within one list is caught.
                EXPECT_TRUE(codigos.insert(i.Codigo).second) << l.Controle << " " << i.Codigo;
            }
        }
        // Every code of a set-up page's list is listed in its set-up (HSBC's own "34" included).
        if (const PaginaSetupModalidade* p = PaginaSetupDoBanco(l.Banco, l.LeiauteCnab240.value_or(false) ? "CNAB 240" : "")) {
            for (const std::string& c : codigos) {
                // The Bradesco CNAB 240 list offers codes that show no tab of their own.
                if (l.Controle != "DBCBFormaLancamentoBradesco") {
                    EXPECT_NE(ConfigDoCodigo(*p, c), nullptr) << l.Controle << " " << c;
                }
            }
        }
    }
    // This list has 33 items, so index 31 is the last but one. The trailing tab and blank are part
    // of the texts and are checked on purpose: the chosen text goes into DESCRICAO_MODALIDADE with
    // its tab, as the IPVA case of the next test shows. The last check gives the same bank another
    // layout and gets another list.
    const ListaFixaModalidade* bradesco = ListaFixaDoBanco(237, "CNAB 240");
    EXPECT_EQ(bradesco->Itens[31].Texto, "Tributo - IPVA\t");
    EXPECT_EQ(bradesco->Itens[0].Texto, "Cadastro de favorecidos \t");
    EXPECT_EQ(ListaFixaDoBanco(341, "")->Itens[2].Texto, "DOC \"C\"");
    EXPECT_EQ(ListaFixaDoBanco(237, "CNAB 500")->Controle, "DBComboBox1");
}

TEST_F(PaginasModalidadeTest, ChoicesWriteTheirCodesAndFitThePage) {
    criaTituloPaginas();
    ui::ScriptedDialogs script;
    // Queued ahead for the question that the title screen raises when it closes after the last
    // case.
    script.answer(ui::mrNo);
    struct Caso {
        double banco;
        const char* leiaute;
        const char* item;
        double fgts;
        // The keys are pointers, ordered by address and not by text. That does for the loop below,
        // but looking up a field by its name in this map would not be reliable.
        std::map<const char*, const char*> campos;
        // Only the names listed are checked, so a component missing from both lists is left open
        // by that case.
        std::vector<const char*> visiveis, ocultos;
        const char* rotulo;  // "<tab>=<text>" of the period label, or null
    };
    // Some cases come in pairs that differ in one input. The bar-code item of bank 1 shows
    // TabTributoBB with the FGTS flag at 1 and hides it at 0; for bank 356 the same flag turns
    // FINALIDADE_DOC from "98" to "22". DPVAT and IPVA of bank 356 share TabIpvaReal, but the
    // instalment number is hidden for the first, which still writes its default "5", and shown for
    // the second.
    const Caso casos[] = {
        {1, "", "Tributo - DARF Simples", 0,
         {{"MODALIDADE_PAGAMENTO", "18"}, {"FINALIDADE_DOC", "98"}, {"CODIGO_RECEITA_TRIBUTO", "6106"},
          {"VALOR_RECEITA_BRUTA_ACUMULADA", "0"}, {"RAZAO_SOCIAL_FAVORECIDO", "<nulo>"}, {"CNPJ_CPF_FAVORECIDO", "<nulo>"}},
         {"TabTributoBB", "TabTributoBB_EXERCICIO", "TabTributoBB_VALOR_RECEITA_BRUTA_ACUMULADA", "TabTributoBB_VALOR_OUTRAS_ENTIDADES"},
         {"TabCreditoCCBB", "TabDupBancariaBB", "TabTributoBB_NUMERO_PARCELA_NOTIFICACAO", "pnlFavorecidoBB", "ckPagFGTSBB"},
         "TabTributoBB=Exercício (MMAAAA)"},
        {1, "", "Pagamento de Contas e Tributos com Código de Barras", 1, {{"MODALIDADE_PAGAMENTO", "11"}},
         {"TabDupBancariaBB", "TabTributoBB", "TabTributoBB_ID_FGTS", "ckPagFGTSBB"}, {"pnlDadosFavorecidoBB"}, nullptr},
        {1, "", "Pagamento de Contas e Tributos com Código de Barras", 0, {{"FINALIDADE_DOC", "98"}},
         {"TabDupBancariaBB"}, {"TabTributoBB"}, nullptr},
        {1, "", "Crédito em Conta Corrente", 0,
         {{"MODALIDADE_PAGAMENTO", "01"}, {"CODIGO_BANCO_FORNECEDOR", "1"}, {"FINALIDADE_DOC", "20"}},
         {"TabCreditoCCBB", "pnlFavorecidoBB", "pnlDadosFavorecidoBB", "pnlTipoServPagBB"}, {"TabTributoBB"}, nullptr},
        {356, "CNAB 240", "Tributo - DPVAT SP", 0, {{"MODALIDADE_PAGAMENTO", "27"}, {"NUMERO_PARCELA_NOTIFICACAO", "5"}},
         {"TabIpvaReal"}, {"TabIpvaReal_NUMERO_PARCELA_NOTIFICACAO", "pnlFavorecidoReal"}, nullptr},
        {356, "CNAB 240", "Tributo - IPVA SP", 0, {{"MODALIDADE_PAGAMENTO", "25"}}, {"TabIpvaReal_NUMERO_PARCELA_NOTIFICACAO"}, {}, nullptr},
        {356, "CNAB 240", "Pagamento de Contas e Tributos com Código de Barras", 0, {{"FINALIDADE_DOC", "98"}}, {"ckPagFGTSReal"}, {},
         nullptr},
        {356, "CNAB 240", "Pagamento de Contas e Tributos com Código de Barras", 1, {{"FINALIDADE_DOC", "22"}},
         {"TabTributoReal", "TabTributoReal_ID_FGTS"}, {}, nullptr},
        {409, "", "Tributo - GPS (Guia da Previdência Social)", 0, {{"MODALIDADE_PAGAMENTO", "07"}, {"FINALIDADE_DOC", "6"}},
         {"TabTributoUnb_TIPO_DOCUMENTO", "psqTipoDocUnb", "TabTributoUnb_NUMERO_REFERENCIA_TRIBUTO"},
         {"TabTributoUnb_VALOR_RECEITA_BRUTA_ACUMULADA"}, "TabTributoUnb=Exercício (AAAAMM)"},
        {409, "", "Tributo - DARF Simples", 0, {{"MODALIDADE_PAGAMENTO", "05"}, {"CODIGO_RECEITA_TRIBUTO", "6106"}},
         {"TabTributoUnb_VALOR_RECEITA_BRUTA_ACUMULADA"}, {"psqTipoDocUnb", "TabTributoUnb_TIPO_DOCUMENTO"}, nullptr},
        {745, "CNAB 600", "Cheque administrativo", 0, {{"MODALIDADE_PAGAMENTO", "073"}}, {"pnlFilialCtb", "TabCreditoCCCtb"}, {}, nullptr},
        {745, "CNAB 600", "DOC COMPE", 0, {{"MODALIDADE_PAGAMENTO", "071"}, {"CODIGO_FILIAL", "<nulo>"}}, {}, {"pnlFilialCtb"}, nullptr},
        {237, "CNAB 240", "Tributo - IPVA\t", 0, {{"MODALIDADE_PAGAMENTO", "25"}, {"DESCRICAO_MODALIDADE", "Tributo - IPVA\t"}},
         {"TabIpvaBradeco"}, {"TabPix"}, nullptr},
        {237, "CNAB 240", "Liquidação de Títulos do Próprio Banco", 0,
         {{"MODALIDADE_PAGAMENTO", "30"}, {"DESCRICAO_MODALIDADE", "Liquidação de Títulos do Próprio Banco"}},
         {"TabDupBancariaBradesco"}, {}, nullptr},
        {33, "CNAB 240", "Tributo - GPS (Guia da Previdência Social)", 0, {{"MODALIDADE_PAGAMENTO", "17"}},
         {"TabTributoSantander"}, {"pnlFavorecidoSantander", "pnlObservacao"}, "TabTributoSantander=Exercício (\"MMAAAA\")"},
        {237, "CNAB 500", "TED CIP", 0, {{"MODALIDADE_PAGAMENTO", "07"}, {"CAMPO_LIVRE", "C"}}, {"TabSheet_doc", "pnlHoraSaldoDoc"},
         {"TabSheet_cc"}, nullptr},
        {399, "CNAB 240", "Arrecadação de Tributos Federais", 0, {{"MODALIDADE_PAGAMENTO", "34"}, {"FINALIDADE_DOC", "95"}},
         {"TabSheet1", "pnlInssHSBC"}, {"TabSheet2"}, nullptr},
    };
    // The cases run one after the other on the same dialog, so each must also undo what the one
    // before it showed or hid. Reordering them changes which transitions are covered.
    naModalidade([&](TF_Titulo_Pagar_Detalhe_Modalidade& dlg, db::Query& m) {
        for (const Caso& c : casos) {
            const std::string onde = std::to_string(static_cast<int>(c.banco)) + " " + c.item + " fgts " + orbek::db::fixedNumber(c.fgts, 6);
            // The FGTS flag is on the row before the item is picked, since the same item fits the
            // page differently with and without it.
            novaLinha(dlg, m, c.banco, c.leiaute, c.fgts);
            escolhe(dlg, c.item);
            for (const auto& [campo, v] : c.campos) EXPECT_EQ(valor(m, campo), v) << onde << " " << campo;
            for (const char* n : c.visiveis) EXPECT_TRUE(mostra(dlg, n)) << onde << " " << n;
            for (const char* n : c.ocultos) EXPECT_FALSE(mostra(dlg, n)) << onde << " " << n;
            if (c.rotulo) {
                // The text is split at its first equals sign: "TabTributoBB=Exercício (MMAAAA)"
                // gives the tab "TabTributoBB" and the expected caption "Exercício (MMAAAA)". The
                // label's component name is then derived from the tab's name.
                const std::string r = c.rotulo;
                const std::string aba = r.substr(0, r.find('='));
                auto* l = qobject_cast<QLabel*>(dlg.Componente(RotuloExercicioModalidade(aba)));
                // A failure here returns from the lambda, so the remaining cases don't run.
                ASSERT_NE(l, nullptr) << onde;
                EXPECT_EQ(l->text().toStdString(), r.substr(r.find('=') + 1)) << onde;
                // Being visible is not enough: the choice must also have brought the tax tab to
                // the front.
                EXPECT_TRUE(ativa(dlg, aba)) << onde;
            }
        }
        // The Santander tax tab's caption carries the list's text.
        novaLinha(dlg, m, 33, "CNAB 240");
        escolhe(dlg, "Tributo - DARF Normal");
        auto* aba = dlg.Componente("TabTributoSantander");
        auto* abas = qobject_cast<QTabWidget*>(dlg.Componente("pgFormaLancSantander"));
        EXPECT_EQ(abas->tabText(abas->indexOf(aba)), QString::fromUtf8("Tributos e Impostos SEM código de barras - Tributo - DARF Normal"));
    });
    // No box but the title screen's own question when it closes.
    for (const QString& m : script.texts()) EXPECT_TRUE(m.startsWith(QStringLiteral("Dados alterados"))) << m.toStdString();
}

TEST_F(PaginasModalidadeTest, ItemRulesOnTheRowsOwnValues) {
    // Both adjustments matter further down: the PIX key is compared with the document of supplier
    // 3003, and the observation is what makes the Santander choice warn.
    criaTituloPaginas("codigo_fornecedor = 3003, observacao_pagfor = 'Enviar com a nota'");
    ui::ScriptedDialogs script;
    naModalidade([&](TF_Titulo_Pagar_Detalhe_Modalidade& dlg, db::Query& m) {
        // The INSS payment code stays only for "16" (Itaú, Santander, Bradesco CNAB 240).
        struct Inss {
            double banco;
            const char* leiaute;
            const char* item;
            bool fica;
        };
        const Inss inss[] = {{341, "", "DARF NORMAL", true},
                             {341, "", "DARF SIMPLES", false},
                             {33, "CNAB 240", "Tributo - DARF Normal", true},
                             {33, "CNAB 240", "Tributo - GARE SP ICMS", false},
                             {237, "CNAB 240", "Tributo - DARF Normal\t", true},
                             {237, "CNAB 240", "Tributo - GPS (Guia da Previdência Social)\t", false}};
        for (const Inss& c : inss) {
            novaLinha(dlg, m, c.banco, c.leiaute);
            // Set after the row is created and before the choice, so that an empty field
            // afterwards can only come from the choice. Without it the cases expecting null would
            // pass on a row that never had a value.
            m["ID_PARAMETRO_PAGAMENTO_INSS"].setAsFloat(4);
            escolhe(dlg, c.item);
            EXPECT_EQ(m["ID_PARAMETRO_PAGAMENTO_INSS"].isNull(), !c.fica) << c.banco << " " << c.item;
        }
        // HSBC "outros Bancos" empties 399 only.
        for (const auto& [antes, depois] : std::vector<std::pair<double, const char*>>{{399, "<nulo>"}, {237, "237"}}) {
            novaLinha(dlg, m, 399, "CNAB 240");
            // The choice looks at the bank already on the row: 399 becomes null and 237 stays,
            // while the code written is "31" both times.
            m["CODIGO_BANCO_FORNECEDOR"].setAsFloat(antes);
            escolhe(dlg, "Liquidação de Títulos em Carteira em outros Bancos");
            EXPECT_EQ(valor(m, "CODIGO_BANCO_FORNECEDOR"), depois) << antes;
            EXPECT_EQ(valor(m, "MODALIDADE_PAGAMENTO"), "31");
        }
        // Itaú PIX transfer: only the PIX tab; a key on the row stays, an empty one comes from the supplier.
        novaLinha(dlg, m, 341, "");
        m["CHAVE_PIX"].setAsString("pagar@exemplo.com");
        m["TIPO_CHAVE"].setAsString("02");
        // Filled on purpose, so that the null expected below shows that the PIX choice clears the
        // bank.
        m["CODIGO_BANCO_FORNECEDOR"].setAsFloat(341);
        escolhe(dlg, "PIX TRANSFERÊNCIA");
        EXPECT_EQ(valor(m, "CHAVE_PIX"), "pagar@exemplo.com");
        EXPECT_EQ(valor(m, "TIPO_CHAVE"), "02");
        EXPECT_EQ(valor(m, "FINALIDADE_DOC"), "20");
        EXPECT_EQ(valor(m, "CODIGO_BANCO_FORNECEDOR"), "<nulo>");
        EXPECT_TRUE(mostra(dlg, "tbPIX"));
        for (const char* n : {"TabCreditoCCItau", "TabDupBancariaItau", "TabTributoItau", "TabIpvaItau"}) EXPECT_FALSE(mostra(dlg, n)) << n;
        // The transfer opens the key field and locks the QR code field; picking the QR code item
        // further down reverses the two.
        EXPECT_TRUE(dlg.Componente("memoChave")->isEnabled());
        EXPECT_FALSE(dlg.Componente("memoQRCode")->isEnabled());
        novaLinha(dlg, m, 341, "");
        // With key and type both empty, the choice fills the key with the supplier's document and
        // sets type "03". Above, the typed key kept its own type "02".
        m["CHAVE_PIX"].clear();
        m["TIPO_CHAVE"].clear();
        escolhe(dlg, "PIX TRANSFERÊNCIA");
        EXPECT_EQ(valor(m, "TIPO_CHAVE"), "03");
        EXPECT_EQ(m["CHAVE_PIX"].asString(), texto("select cgc from orbek_mat.fornecedor where codigo_fornecedor = 3003"));
        // Picked on the same row, with no new one in between: the key the transfer has just filled
        // in must be removed again.
        escolhe(dlg, "PIX QR-CODE");
        EXPECT_TRUE(m["CHAVE_PIX"].isNull());
        EXPECT_FALSE(dlg.Componente("memoChave")->isEnabled());
        EXPECT_TRUE(dlg.Componente("memoQRCode")->isEnabled());
        // Santander: account credit asks for a Santander account; other choices warn about the observation.
        script.clear();
        // The messages were cleared just before, so the counts start at zero. Bank 33 on the row
        // gives no message; bank 237 gives the first one and is replaced by 33; the DARF choice
        // gives the second, about the observation; the savings credit adds none and leaves the
        // count at 2.
        novaLinha(dlg, m, 33, "CNAB 240");
        m["CODIGO_BANCO_FORNECEDOR"].setAsFloat(33);
        escolhe(dlg, "Crédito em Conta Corrente");
        EXPECT_TRUE(script.messages().empty());
        m["CODIGO_BANCO_FORNECEDOR"].setAsFloat(237);
        escolhe(dlg, "Crédito em Conta Corrente");
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().text, QString::fromUtf8("Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco "
                                                        "Santander para efetuar o pagamento!!"));
        EXPECT_EQ(script.last().caption, QString::fromUtf8(".:: Somente Transferência Bancária ::."));
        EXPECT_EQ(valor(m, "CODIGO_BANCO_FORNECEDOR"), "33");
        EXPECT_EQ(valor(m, "CODIGO_COMPENSACAO"), "000");
        EXPECT_TRUE(mostra(dlg, "pnlObservacao"));
        escolhe(dlg, "Tributo - DARF Normal");
        ASSERT_EQ(script.messages().size(), 2u);
        EXPECT_TRUE(script.last().text.startsWith(QString::fromUtf8("Atenção! O Título possui observação Pagamento Eletrônico")));
        EXPECT_EQ(valor(m, "MODALIDADE_PAGAMENTO"), "16");
        escolhe(dlg, "Crédito em Conta Poupança");
        EXPECT_EQ(script.messages().size(), 2u);
        // The two older lists change only by picking an item: keys are discarded.
        novaLinha(dlg, m, 237, "CNAB 500");
        for (ui::DBComboBox* velha : {dlg.DBComboBox1, dlg.DBComboBox2}) {
            // Index 1 leaves the Down key an item to move to, and the letter key could jump by
            // first letter. Staying at 1 therefore shows that both were discarded.
            velha->setItemIndex(1);
            QTest::keyClick(velha, Qt::Key_Down);
            QTest::keyClick(velha, Qt::Key_C);
            EXPECT_EQ(velha->ItemIndex(), 1) << velha->objectName().toStdString();
        }
        // Unibanco: the clearing's "TED Especial" only for "01".
        novaLinha(dlg, m, 409, "");
        escolhe(dlg, "Crédito em Conta Corrente do Unibanco");
        auto* compensacao = qobject_cast<ui::DBRadioGroup*>(dlg.Componente("rgCompensacaoUnb"));
        // The option is found by its stored value "8" and not by its position. The second choice
        // is made on the same row, so the option must also be enabled again after having been
        // disabled.
        EXPECT_FALSE(compensacao->itemEnabled(compensacao->values().indexOf(QStringLiteral("8"))));
        EXPECT_EQ(valor(m, "CODIGO_BANCO_FORNECEDOR"), "409");
        escolhe(dlg, "Crédito em Conta Corrente de Outros Bancos (DOC / TED)");
        EXPECT_TRUE(compensacao->itemEnabled(compensacao->values().indexOf(QStringLiteral("8"))));
    });
}

TEST_F(PaginasModalidadeTest, PayingBankFieldAndPayeeDefaults) {
    criaTituloPaginas();
    // Bank 758 exists and even has a layout, so the refusal tested below can't be put down to a
    // missing row or an empty layout.
    dataBase().execute("insert into orbek_fin.banco (codigo_banco, nome_banco, leiaute_pagfor) values (758, 'Banco sem Remessa', 'CNAB 240')");
    // A supplier bank other than paying bank 1 shows which of the two the default is taken from.
    dataBase().execute("update orbek_mat.fornecedor set codigo_banco = 341 where codigo_fornecedor = 3004");
    ui::ScriptedDialogs script;
    naModalidade([&](TF_Titulo_Pagar_Detalhe_Modalidade& dlg, db::Query& m) {
        // A bank without electronic-payment remittance is refused, every page hidden, the code kept.
        novaLinha(dlg, m, 1, "");
        m["CODIGO_BANCO_MODALIDADE"].setAsFloat(758);
        // The handler shows its message and then stops with SilentAbort. The message is therefore
        // checked through the script, and the exception only for its type.
        EXPECT_THROW(dlg.DBEdit2Exit(dlg.DBEdit2), SilentAbort);
        EXPECT_EQ(script.last().text, QString::fromUtf8("Banco não Localizado! Por favor, verifique!"));
        for (const auto& p : dlg.Paginas) EXPECT_FALSE(dlg.PaginaVisivel(p.Pagina)) << p.Pagina->objectName().toStdString();
        EXPECT_EQ(valor(m, "CODIGO_BANCO_MODALIDADE"), "758");
        // A known bank: its page, its name, the supplier's bank where the row has none.
        m["CODIGO_BANCO_MODALIDADE"].setAsFloat(1);
        // Emptied so that leaving the field has something to fill: the supplier's 341 goes in. The
        // second exit finds 237 on the row and leaves it.
        m["CODIGO_BANCO_FORNECEDOR"].clear();
        dlg.DBEdit2Exit(dlg.DBEdit2);
        EXPECT_TRUE(dlg.PaginaVisivel(dlg.TabBrasil));
        EXPECT_FALSE(m["BANCO_MODALIDADE"].asString().empty());
        EXPECT_EQ(valor(m, "CODIGO_BANCO_FORNECEDOR"), "341");
        // A supplier bank the user typed stays, in a new row as in a stored one.
        m["CODIGO_BANCO_FORNECEDOR"].setAsFloat(237);
        dlg.DBEdit2Exit(dlg.DBEdit2);
        EXPECT_EQ(valor(m, "CODIGO_BANCO_FORNECEDOR"), "237");
        // A new account-credit row takes the supplier's name and document; a tax type drops them.
        novaLinha(dlg, m, 1, "");
        escolhe(dlg, "Crédito em Conta Corrente");
        const std::string razao = texto("select razao_social from orbek_mat.fornecedor where codigo_fornecedor = 3004");
        EXPECT_EQ(m["RAZAO_SOCIAL_FAVORECIDO"].asString(), razao);
        EXPECT_FALSE(m["CNPJ_CPF_FAVORECIDO"].asString().empty());
        // Changing the type on the same row must remove the name and document that the account
        // credit has just filled in.
        escolhe(dlg, "Tributo - GPS (Guia da Previdência Social)");
        EXPECT_TRUE(m["RAZAO_SOCIAL_FAVORECIDO"].isNull());
        EXPECT_TRUE(m["CNPJ_CPF_FAVORECIDO"].isNull());
        m.Cancel();
    });
    // A designated payee: its name, document, account and its own person type.
    dataBase().execute("update orbek_fin.titulo_pagar set codigo_favorecido = 3005, id_conta_corrente_entidade = 8901 "
                       "where sequencial_titulo_pagar = 758001");
    // Person type "F" is set against a 14-digit document, so the "F" expected below can only come
    // from the account, not from the document's length.
    dataBase().execute("update orbek_fin.conta_corrente_entidade set tipo_pessoa = 'F' where id_conta_corrente_entidade = 8901");
    // The dialog is opened anew because the title was changed by SQL after the first one had been
    // opened on it.
    naModalidade([&](TF_Titulo_Pagar_Detalhe_Modalidade& dlg, db::Query& m) {
        novaLinha(dlg, m, 1, "");
        escolhe(dlg, "Crédito em Conta Corrente");
        EXPECT_EQ(valor(m, "TIPO_PESSOA_FAVORECIDO"), "F");
        EXPECT_EQ(valor(m, "CNPJ_CPF_FAVORECIDO"), "04252011000110");
        EXPECT_EQ(valor(m, "CODIGO_BANCO_FORNECEDOR"), "341");
        // The account's own number comes first and the supplier's is the fallback, so the expected
        // value is read with the same order of preference.
        EXPECT_EQ(valor(m, "CONTA_CORRENTE_FORNECEDOR"),
                  texto("select coalesce(c.conta_corrente, f.conta_corrente) from orbek_fin.conta_corrente_entidade c "
                        "left join orbek_mat.fornecedor f on f.id_entidade = c.id_entidade_favorecido "
                        "where c.id_conta_corrente_entidade = 8901"));
    });
    // limpaPaginas doesn't touch these rows of bank, supplier and account, so the test puts them
    // back itself. A test that changes more shared data needs its own line here.
    dataBase().execute("update orbek_fin.conta_corrente_entidade set tipo_pessoa = 'J' where id_conta_corrente_entidade = 8901");
    dataBase().execute("delete from orbek_fin.banco where codigo_banco = 758");
    dataBase().execute("update orbek_mat.fornecedor set codigo_banco = 1 where codigo_fornecedor = 3004");
}

TEST_F(PaginasModalidadeTest, ShowingAStoredRowChangesNothing) {
    criaTituloPaginas();
    // The stored values differ from what picking this item writes: the choice would set supplier
    // bank 1 and purpose "20", the row holds 237 and "30", and its payee is not the title's
    // supplier. If showing the row ran the choice's defaults, the checks below would see it.
    dataBase().execute("insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor, "
                       "modalidade_pagamento, descricao_modalidade, codigo_banco_modalidade, codigo_banco_fornecedor, "
                       "codigo_agencia_fornecedor, conta_corrente_fornecedor, finalidade_doc, tipo_pessoa_favorecido, "
                       "razao_social_favorecido, cnpj_cpf_favorecido) values (758101, 758001, 20, '01', 'Crédito em Conta Corrente', "
                       "1, 237, 1234, 45678, '30', 'J', 'Outro Favorecido', '11222333000181')");
    ui::ScriptedDialogs script;
    script.answer(ui::mrNo).answer(ui::mrNo);
    ListaDetalhe t;
    t.vaiPara(kTituloPaginas);
    t.altera([&] {
        TF_Titulo_Pagar_Detalhe* d = t.d;
        db::Query& m = d->Q_Titulo_Modalidade;
        // The second opening shows that the first one left the row as it was.
        for (int vez = 0; vez < 2; ++vez) {
            bool visto = false;
            // Queued before the click, because Click() returns only once the dialog has closed.
            // The flag shows that the checks really ran; it is captured by reference and outlives
            // them.
            later([&] {
                TF_Titulo_Pagar_Detalhe_Modalidade* dlg = F_Titulo_Pagar_Detalhe_Modalidade;
                visto = dlg->isVisible();
                EXPECT_TRUE(dlg->PaginaVisivel(dlg->TabBrasil));
                EXPECT_TRUE(dlg->dbFormaLancamento->isVisible());
                EXPECT_EQ(dlg->dbFormaLancamento->ItemIndex(), 0);
                EXPECT_TRUE(mostra(*dlg, "TabCreditoCCBB"));
                EXPECT_EQ(valor(m, "CODIGO_BANCO_FORNECEDOR"), "237");
                EXPECT_EQ(valor(m, "FINALIDADE_DOC"), "30");
                EXPECT_EQ(valor(m, "RAZAO_SOCIAL_FAVORECIDO"), "Outro Favorecido");
                // Covers the row as a whole, where the three checks above name single fields.
                EXPECT_FALSE(HouveAlteracao(&m));
                // Has to come last: the click below is waiting for the dialog to close.
                dlg->Close();
            });
            d->SpeedButton2->Click();
            EXPECT_TRUE(visto);
        }
    });
    // Read from the database itself, so that a change saved on closing the screen would show up as
    // well.
    EXPECT_EQ(texto("select codigo_banco_fornecedor || '/' || finalidade_doc || '/' || modalidade_pagamento from "
                    "orbek_fin.titulo_pagar_modalidade where id_titulo_pagar_modalidade = 758101"),
              "237/30/01");
}
