// The payment-instruction dialog's database-listed banks (Banrisul, Safra, Sofisa, Sicoob), its PIX
// key entries, tax-guide fields, field handlers, the supplier register update and the serial
// barcode reader.
#include "payables_fixture.h"

#include "frame/u_orbek.h"
#include "frame/u_orbek_tela.h"
#include "payables/titulo_pagar_modalidade_listas.h"
#include "payables/titulo_pagar_modalidade_pix.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "payables/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/db/errors.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QLineEdit>
#include <QTabWidget>

#include <map>
#include <optional>
#include <tuple>

using namespace orbek;
using namespace orbek::test;

namespace {

// The same number is written out as a literal in the SQL of this file, and it also serves as the
// id of the test rows in parametro_pagamento_inss and tipo_codbar. Changing it here means changing
// those literals too, or the setup, the clean-up and the dialog no longer speak of the same rows.
constexpr double kTituloCampos = 759001;

// Title 759001: a copy of the unpaid demo title 112 (supplier 3004) worth 300.
void criaTituloCampos() {
    // The title is copied through a temporary table so that its key can change before it goes
    // back: "select *" carries the columns of title 112 without naming them, and only the few that
    // matter are overwritten. The first drop clears a tp759 that an interrupted run may have left
    // on the same connection; the last one lets the next test create it again.
    db::Database& d = dataBase();
    d.execute("drop table if exists tp759");
    d.execute("create temp table tp759 as select * from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 112");
    d.execute("update tp759 set sequencial_titulo_pagar = 759001, numero_titulo = 'PAG 759001', valor = 300, codigo_favorecido = null, "
              "observacao_pagfor = null");
    d.execute("insert into orbek_fin.titulo_pagar select * from tp759");
    d.execute("drop table tp759");
}

// Runs before and after each test of CamposModalidadeTest, so it must work both on a clean
// database and on whatever a failed test left behind. A table that a new test writes to needs a
// line here as well.
void limpaCampos() {
    db::Database& d = dataBase();
    // A test that stopped midway can leave a transaction open. It is rolled back first, so that
    // the deletes below neither join it nor vanish with a later rollback.
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_fin.titulo_pagar_modalidade where sequencial_titulo_pagar = 759001");
    d.execute("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 759001");
    // This empties the whole table, not just the row of this station, because the serial test
    // starts from the case in which no station row exists.
    d.execute("delete from orbek_pcp.parametro_balanca");
    d.execute("delete from orbek.direito_usuario where username = 'ORBEK_DBA'");
    d.execute("delete from orbek.log_orbek where action = 'ATUALIZA_FORNECEDOR'");
    // These are the values the supplier tests start from: the log text "1/1234-5/998877-1" and the
    // row "1|1234|5|998877|1" expected later are built from them. The key columns go back to null,
    // so a key that one test gives the supplier does not become a default in the next.
    d.execute("update orbek_mat.fornecedor set codigo_banco = 1, codigo_agencia = '1234', digito_agencia = '5', "
              "conta_corrente_fornecedor = '998877', digito_conta_corrente = '1', tipo_chave = null, chave_pix = null "
              "where codigo_fornecedor = 3004");
    d.execute("delete from orbek_rh.parametro_pagamento_inss where id_parametro_pagamento_inss = 759001");
    d.execute("delete from orbek_fin.tipo_codbar where id_tipo_codbar = 759001");
}


// Null comes out as "<nulo>" so that a comparison tells it from an empty string, which asString
// alone would not make visible.
std::string valorCampos(db::Query& m, const char* campo) { return m[campo].isNull() ? "<nulo>" : m[campo].asString(); }

// Says whether a component would show, although the dialog itself is not on screen. A name that
// does not exist is recorded as a failure besides returning false; otherwise a mistyped name would
// pass unnoticed under EXPECT_FALSE.
bool mostraCampos(TF_Titulo_Pagar_Detalhe_Modalidade& dlg, const std::string& nome) {
    QWidget* w = dlg.Componente(nome);
    if (!w) {
        ADD_FAILURE() << "no component " << nome;
        return false;
    }
    // A tab page needs its own test, because QTabWidget hides the pages that are not current:
    // isHidden on a page would tell which tab is selected, not whether the tab is offered. The
    // walk goes up the parents since Qt puts an inner stack widget between the page and its
    // QTabWidget.
    if (qobject_cast<ui::TabSheet*>(w)) {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* t = qobject_cast<QTabWidget*>(p)) return t->isTabVisible(t->indexOf(w)) && !t->isHidden();
    }
    // isHidden reads the widget's own flag, so it works on a dialog that was not shown, but it
    // does not notice a hidden parent. Checks on a component inside a panel say nothing about the
    // panel.
    return !w->isHidden();
}

// A new instruction of a bank whose page shows.
void novaLinhaCampos(TF_Titulo_Pagar_Detalhe_Modalidade& dlg, db::Query& m, double banco, const std::string& leiaute = {}) {
    // An insert or edit still pending from the previous case is dropped here, so several cases can
    // run in one dialog without the values of one reaching the next.
    if (m.State() != db::DataSetState::Browse) m.Cancel();
    m.Insert();
    // Without the new row's default type, so a page starts from no code at all.
    m["MODALIDADE_PAGAMENTO"].clear();
    m["CODIGO_BANCO_MODALIDADE"].setAsFloat(banco);
    m["PAGAMENTO_FGTS"].setAsFloat(0);
    // The bank and the layout are both in place before MostraTabBanco runs, since the page depends
    // on the two: bank 237 is used here with "CNAB 240" and with "CNAB 400", which have different
    // components.
    dlg.leiaute_pagfor = leiaute;
    dlg.MostraTabBanco();
}

// The user picks a payment type of a database-listed bank (the list shows the view's codes).
void escolheCodigoCampos(TF_Titulo_Pagar_Detalhe_Modalidade& dlg, db::Query& m, const std::string& codigo) {
    // Code and description are written to the row first, then the page is arranged from them. The
    // row is not renewed, so calling this twice in a row tests the change from one code to
    // another, including what the first code left in the fields. Call novaLinhaCampos before it
    // when a clean start is wanted.
    m["MODALIDADE_PAGAMENTO"].setAsString(codigo);
    m["DESCRICAO_MODALIDADE"].setAsString("Tipo " + codigo);
    dlg.ConfiguraTabModalidade();
}

// Runs f on the instruction dialog of title 759001 opened for a change (the dialog not shown).
template <class F>
void naModalidadeCampos(F f) {
    // The title has to exist by now; the SetUp of CamposModalidadeTest creates it.
    naModalidadeDoTitulo(kTituloCampos, f);
}

// Answers the title screen's closing question with No, every other box with its default.
void naoGravaAoFechar(ui::ScriptedDialogs& s) {
    s.onMessage = [](const ui::Message& m) { return m.text.startsWith(QStringLiteral("Dados alterados")) ? ui::mrNo : ui::mrNone; };
}

} // namespace

// Gives each test its own title and puts back the two things tests change outside it: the database
// rows and the global serial factory.
struct CamposModalidadeTest : PayablesTest {
    void SetUp() override {
        // Cleaning comes before the base SetUp and the insert of the title, because a leftover
        // title 759001 from an interrupted run would collide with the new one.
        limpaCampos();
        PayablesTest::SetUp();
        criaTituloCampos();
        serialOriginal = serial::Fabrica();
    }
    void TearDown() override {
        // The factory goes back first: the serial test installs one that refers to a local
        // variable of the test body, and that variable is gone by the time TearDown runs. No later
        // test may call it.
        serial::Fabrica() = serialOriginal;
        limpaCampos();
        PayablesTest::TearDown();
    }
    serial::FabricaDispositivo serialOriginal;
};

// ---- Rules without a screen ----

TEST(ModalidadePix, KeyRulesByType) {
    // One row per key type, with the longest entry allowed and whether letters may be typed. The
    // last row covers a type not chosen yet, which behaves like the free-text types with 40
    // characters. The 14 of "01" fits a full telephone such as "+5565999998888", the 14 of "03" a
    // CNPJ such as "11222333000181".
    struct Caso {
        const char* tipo;
        int tamanho;
        bool aceitaLetra;
    };
    const Caso casos[] = {{"01", 14, false}, {"02", 77, true}, {"03", 14, false}, {"04", 40, true}, {"05", 40, true}, {"", 40, true}};
    for (const Caso& c : casos) {
        EXPECT_EQ(TamanhoChavePix(c.tipo), c.tamanho) << c.tipo;
        EXPECT_EQ(AceitaTeclaChavePix(c.tipo, U'a'), c.aceitaLetra) << c.tipo;
        // The plus sign is refused as a typed key for a telephone although the stored number
        // begins with one: PrefixoTelefonePix supplies it, as checked below.
        EXPECT_EQ(AceitaTeclaChavePix(c.tipo, U'+'), c.aceitaLetra) << c.tipo;
        EXPECT_TRUE(AceitaTeclaChavePix(c.tipo, U'7')) << c.tipo;
        // Character 8 is backspace. It must pass even where only digits do, or a wrong digit could
        // not be removed.
        EXPECT_TRUE(AceitaTeclaChavePix(c.tipo, 8)) << c.tipo;
    }
    EXPECT_EQ(PrefixoTelefonePix("01", "6"), "+556");
    // A text that already has the prefix comes back unchanged, so calling the function on each key
    // does not pile up "+55+55".
    EXPECT_EQ(PrefixoTelefonePix("01", "+556"), "+556");
    EXPECT_EQ(PrefixoTelefonePix("03", "6"), "6");

    // The check when the key is left: only impossible keys are refused.
    const std::pair<const char*, const char*> refusals[] = {
        {"02|fulano.gmail.com", kChaveEmailPixIncorreta},
        {"03|529982247250", kChaveCpfCnpjPixTamanho},
        {"03|52998224726", "CPF do Favorecido inválido !"},
        {"03|11222333000180", "CNPJ do Favorecido inválido !"},
        {"03|aaaaaaaaaaa", "CPF do Favorecido inválido !"}};
    for (const auto& [caso, mensagem] : refusals) {
        const std::string c = caso;
        // A case is packed as type, bar and key: the first two characters are the type and the key
        // starts at position 3. "03|529982247250" becomes type "03" and the twelve characters
        // "529982247250", too many for a CPF and too few for a CNPJ. With 11 or 14 characters the
        // length passes and decides which of the two messages a wrong check digit gets, which is
        // why eleven letters are reported as a CPF.
        const std::string tipo = c.substr(0, 2), chave = c.substr(3);
        try {
            // For the refused CPF the last digit is the only thing wrong: the weighted sum of the
            // ten digits before it is 347, and 3470 leaves 5 when divided by 11, so "52998224725"
            // passes in the list further down and "52998224726" does not.
            ChecaChavePix(tipo, chave);
            ADD_FAILURE() << c;
        } catch (const Refusal& r) {
            EXPECT_EQ(std::string(r.what()), mensagem) << c;
            EXPECT_EQ(r.kind(), Refusal::Kind::Error) << c;
        }
    }
    // Empty and blank keys pass, so leaving an unfilled box does not trap the user; this check is
    // not the one that demands a key. Types "01" and "04" are not examined for form with these
    // values.
    for (const char* c : {"03|52998224725", "03|11222333000181", "02|a@b.com", "02|   ", "03|", "01|+5565999998888", "04|qualquer"}) {
        const std::string s = c;
        EXPECT_NO_THROW(ChecaChavePix(s.substr(0, 2), s.substr(3))) << c;
    }
    // E-mail and random keys in lower case; the others upper.
    EXPECT_EQ(FormaGravadaChavePix("02", "Fulano@Exemplo.COM"), "fulano@exemplo.com");
    EXPECT_EQ(FormaGravadaChavePix("04", "7D9F0335-8DCC-4054-9BF9-0D3A1C2B6E2A"), "7d9f0335-8dcc-4054-9bf9-0d3a1c2b6e2a");
    // The accented letter is there on purpose: upper-casing byte by byte would leave the "ê" as it
    // is, since it takes two bytes in UTF-8.
    EXPECT_EQ(FormaGravadaChavePix("05", "agência x"), "AGÊNCIA X");
    EXPECT_EQ(FormaGravadaChavePix("", "abc"), "ABC");
}

TEST(ModalidadeListas, GroupsReaderFieldsAndTheGpsCodes) {
    const GruposListaBanco* banrisul = GruposDoBancoLista(41);
    ASSERT_NE(banrisul, nullptr);
    EXPECT_TRUE(EmGrupoListaBanco(banrisul->Conta, "05"));
    // An empty code belongs to no group. That needs its own check, because a plain text search for
    // an empty string succeeds in any list and would treat a row without a code as an account
    // payment.
    EXPECT_FALSE(EmGrupoListaBanco(banrisul->Conta, ""));
    EXPECT_FALSE(EmGrupoListaBanco(banrisul->Conta, "30"));
    EXPECT_TRUE(EmGrupoListaBanco(GruposDoBancoLista(422)->Conta, "CHQ"));
    // A bank without such a list gives a null pointer, so a caller has to test the result before
    // reading a group from it.
    EXPECT_EQ(GruposDoBancoLista(1), nullptr);

    // The target box depends on bank, code and layout together: bank 33 has different boxes for
    // "11" and "30", and bank 237 with code "31" changes box between "CNAB 240" and "CNAB 500". An
    // empty name, as for bank 104, means there is no box to fill; the serial test shows the
    // message that follows from it.
    const std::tuple<double, const char*, const char*, const char*> leitor[] = {
        {1, "30", "", "edtCodBarBB"},
        {33, "11", "", "edtCodBarraSantanderCtaTriComCodigoBarra"},
        {33, "30", "", "edtCodBarSantander"},
        {237, "31", "CNAB 240", "edtCodBarBradesco"},
        {237, "11", "CNAB 240", "edtCodBarraBradescoCtaTriComCodigoBarra"},
        {237, "31", "CNAB 500", "ed_Codigo_Barra"},
        {422, "COB", "", "edtSafraCodBarraTT"},
        {756, "11", "", "EdtCodBarraSicoobCtaTriComCodigoBarra"},
        {104, "30", "", ""}};
    for (const auto& [banco, modalidade, leiaute, campo] : leitor)
        EXPECT_EQ(CampoLeitorCodBar(banco, modalidade, leiaute), campo) << banco << " " << modalidade;

    // 74 codes: 4, 13, 29, 11, 12, 3 and 2 for the document types 1, 2, 3, 6, 7, 8 and 9.
    std::map<char, int> porTipo;
    for (const CodigoGps& c : CodigosGps()) ++porTipo[c.TipoDocumento];
    EXPECT_EQ(CodigosGps().size(), 74u);
    // Comparing the whole map also catches a document type outside the seven, which separate
    // checks by type would let through.
    EXPECT_EQ(porTipo, (std::map<char, int>{{'1', 4}, {'2', 13}, {'3', 29}, {'6', 11}, {'7', 12}, {'8', 3}, {'9', 2}}));
    // Codes picked so that each of the seven document types appears at least once, with the full
    // text, because the descriptions are what the user reads in the look-up.
    const std::map<int, std::pair<std::string, char>> telling = {
        {1007, {"Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", '7'}},
        {2100, {"Empresas em Geral CNPJ", '3'}},
        {2208, {"Empresas em Geral CEI", '6'}},
        {2631, {"Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ", '3'}},
        {1201, {"GRC Contribuinte Individual - DEBCAD (Preenchimento exclusivo pelo INSS)", '1'}},
        {6106, {"Pagamento de Dívida Ativa Parcelamento - Referência (Preenchimento exclusivo pelo INSS)", '2'}},
        {4200, {"Pagamento de Débito Administrativo Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)", '9'}},
        {9008, {"Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)", '8'}}};
    // The loop skips codes that are not in the sample, so a sample code missing from the table
    // would go unnoticed. Counting the hits closes that gap, and a code listed twice would give 9
    // instead of 8.
    int vistos = 0;
    for (const CodigoGps& c : CodigosGps()) {
        const auto i = telling.find(c.Codigo);
        if (i == telling.end()) continue;
        ++vistos;
        EXPECT_EQ(c.Descricao, i->second.first) << c.Codigo;
        EXPECT_EQ(c.TipoDocumento, i->second.second) << c.Codigo;
    }
    EXPECT_EQ(vistos, 8);
}

// This test only reads, so it uses the plain fixture and needs no title of its own.
TEST_F(PayablesTest, GpsAndBranchStatementsRunAsTheLookUpsReadThem) {
    db::Query q(dataBase());
    q.SQL().Add(SqlTipoDocUnb());
    q.Open();
    EXPECT_EQ(q.RecordCount(), 74);
    q.First();
    // The width of the first description serves as the measure for the rest, so the test does not
    // fix a number that would change with the longest text.
    const std::string largura = q["Descrição"].asString();
    std::string anterior;
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string tipo = q["Tipo documento"].asString();
        // The rows come sorted by document type. Comparing the types as text is enough because
        // each is a single digit, and the empty starting value lets the first row pass.
        EXPECT_LE(anterior, tipo);
        anterior = tipo;
        // Descriptions are padded to one width; trimmed, they are the table's.
        EXPECT_EQ(QString::fromStdString(q["Descrição"].asString()).size(), QString::fromStdString(largura).size());
        if (q["Código"].asFloat() == 2100) {
            EXPECT_EQ(QString::fromStdString(q["Descrição"].asString()).trimmed(), QStringLiteral("Empresas em Geral CNPJ"));
        }
    }
    // "SELECT " has seven characters, so the tag must stand directly after the first SELECT. If
    // both texts were missing the check would still fail: npos plus 7 wraps round to 6, which is
    // not npos.
    EXPECT_EQ(SqlTipoDocUnb().find("/*PRG #6018 */"), SqlTipoDocUnb().find("SELECT ") + 7);
    db::Query f(dataBase());
    // The statement is run inside another one, so it must remain usable as a subquery, with no
    // closing semicolon and with the column named exactly "Código".
    f.SQL().Add("select * from (" + SqlFilialCitiBank() + ") x where \"Código\" = '016'");
    f.Open();
    EXPECT_EQ(f["Filial"].asString(), "RIBEIRÃO PRETO");
}

// ---- Database-listed banks ----

TEST_F(CamposModalidadeTest, BanrisulPagesAndDefaultsOfANewRow) {
    // The key must be in the register before the instruction takes its defaults from the supplier;
    // the "45" case below expects exactly this key.
    dataBase().execute("update orbek_mat.fornecedor set tipo_chave = '02', chave_pix = 'pix@fornecedor.com' where codigo_fornecedor = 3004");
    ui::ScriptedDialogs script;
    naoGravaAoFechar(script);
    naModalidadeCampos([&](TF_Titulo_Pagar_Detalhe_Modalidade& dlg, db::Query& m) {
        // "05": the account tab, DOC "700" from the page; no defaults of the account codes.
        novaLinhaCampos(dlg, m, 41);
        // The expected number is read from the view rather than written down, so the test follows
        // the data and only checks that the dialog lists this bank's codes and no others.
        EXPECT_EQ(dlg.Q_ModalidadePagFor.RecordCount(),
                  std::stoi(texto("select count(*) from orbek_fin.v_descricao_modalidade_pagto where codigo_banco = 41")));
        // isVisibleTo asks whether the control would appear if the dialog did. A plain isVisible
        // would be false here, as the dialog is not shown.
        EXPECT_TRUE(dlg.cmbBanrisulModalidade->isVisibleTo(&dlg));
        escolheCodigoCampos(dlg, m, "05");
        EXPECT_TRUE(mostraCampos(dlg, "tabBanrisulContaCorrente"));
        EXPECT_FALSE(mostraCampos(dlg, "tabBanrisulTT"));
        EXPECT_EQ(valorCampos(m, "CODIGO_COMPENSACAO"), "700");
        EXPECT_EQ(valorCampos(m, "FINALIDADE_TED"), "<nulo>");
        EXPECT_EQ(valorCampos(m, "TIPO_PESSOA_FAVORECIDO"), "F");
        EXPECT_FALSE(dlg.Componente("rgpBanrisulCamaraCompensacao")->isEnabled());

        // "30" then "03": leaving a non-transfer code resets the barcode type; "01" then "03" keeps it.
        for (const auto& [antes, reinicia] : {std::pair{"30", true}, std::pair{"01", false}}) {
            novaLinhaCampos(dlg, m, 41);
            escolheCodigoCampos(dlg, m, antes);
            // The 7 is a marker: it only has to be something that is either still there or gone
            // after the change to "03".
            m["ID_TIPO_CODBAR"].setAsFloat(7);
            escolheCodigoCampos(dlg, m, "03");
            EXPECT_EQ(m["ID_TIPO_CODBAR"].isNull(), reinicia) << antes;
            EXPECT_EQ(valorCampos(m, "CODIGO_COMPENSACAO"), "700") << antes;
            EXPECT_EQ(valorCampos(m, "FINALIDADE_TED"), "5") << antes;
            EXPECT_EQ(dlg.V_ModalidadePagamento, "03");
        }

        // "45": with bank data ("05") the account and key stay; with any other type the supplier's key.
        novaLinhaCampos(dlg, m, 41);
        escolheCodigoCampos(dlg, m, "45");
        EXPECT_EQ(valorCampos(m, "CODIGO_COMPENSACAO"), "009");
        EXPECT_EQ(valorCampos(m, "TIPO_CHAVE"), "02");
        EXPECT_EQ(valorCampos(m, "CHAVE_PIX"), "pix@fornecedor.com");
        EXPECT_TRUE(m["CODIGO_BANCO_FORNECEDOR"].isNull());
        EXPECT_TRUE(dlg.Componente("pnlBanrisulPix")->isEnabled());
        // Key type "02" locks the account fields.
        EXPECT_TRUE(ui::dataReadOnly(dlg.Componente("edtBanrisulAgenciaFornecedor")));
        // Type "05" with an account of its own is set up by hand. Running the defaults again must
        // then keep bank 341 and the key "CONTA"; after the type changes to "01" the same call
        // clears the bank and brings the supplier's key back over "CONTA".
        m["TIPO_CHAVE"].setAsString("05");
        m["CHAVE_PIX"].setAsString("CONTA");
        m["CODIGO_BANCO_FORNECEDOR"].setAsFloat(341);
        m["CONTA_CORRENTE_FORNECEDOR"].setAsFloat(5544);
        dlg.ckb_Banrisul_tipo_chave_pixClick();
        EXPECT_FALSE(ui::dataReadOnly(dlg.Componente("edtBanrisulAgenciaFornecedor")));
        dlg.PadroesModalidadeBanrisul();
        EXPECT_EQ(valorCampos(m, "CODIGO_BANCO_FORNECEDOR"), "341");
        EXPECT_EQ(valorCampos(m, "CHAVE_PIX"), "CONTA");
        m["TIPO_CHAVE"].setAsString("01");
        dlg.PadroesModalidadeBanrisul();
        EXPECT_TRUE(m["CODIGO_BANCO_FORNECEDOR"].isNull());
        EXPECT_EQ(valorCampos(m, "CHAVE_PIX"), "pix@fornecedor.com");

        // Tax codes: the tax tab; "16" shows the reference and the INSS code, "17" hides them.
        novaLinhaCampos(dlg, m, 41);
        escolheCodigoCampos(dlg, m, "17");
        EXPECT_TRUE(mostraCampos(dlg, "tabBanrisulTributo"));
        EXPECT_FALSE(mostraCampos(dlg, "edtBanrisulTributoCodPagamento"));
        EXPECT_FALSE(mostraCampos(dlg, "PnlBanrisulFavorecido"));
        // Going from "17" to "16" on the same row shows that the fields come back after having
        // been hidden, not just that a new page has them.
        escolheCodigoCampos(dlg, m, "16");
        EXPECT_TRUE(mostraCampos(dlg, "edtBanrisulTributoCodPagamento"));
        EXPECT_TRUE(mostraCampos(dlg, "edtBanrisulTributoNumeroReferencia"));
    });
}

TEST_F(CamposModalidadeTest, SafraSofisaAndSicoobPages) {
    ui::ScriptedDialogs script;
    naoGravaAoFechar(script);
    naModalidadeCampos([&](TF_Titulo_Pagar_Detalhe_Modalidade& dlg, db::Query& m) {
        auto* safra = qobject_cast<QTabWidget*>(dlg.Componente("pgcSafraTipoDocumentos"));
        // An ASSERT inside this lambda leaves only the lambda, not the test. The dialog still
        // closes in the normal way after it.
        ASSERT_NE(safra, nullptr);
        novaLinhaCampos(dlg, m, 422);
        // The three Safra codes run on one row, so each has to undo the one before: "CHQ" hides
        // the clearing panel, "DOC" shows it again and writes "01", and "COB" must clear that
        // "01", or a collection payment would carry a transfer's clearing code.
        escolheCodigoCampos(dlg, m, "CHQ");
        EXPECT_FALSE(mostraCampos(dlg, "pnlSafraCamaraCompensacao"));
        EXPECT_EQ(safra->tabText(safra->indexOf(dlg.Componente("tabSafraContaCorrente"))), QStringLiteral("Cheque Administrativo"));
        EXPECT_EQ(valorCampos(m, "TIPO_DOCUMENTO"), "OUT");
        escolheCodigoCampos(dlg, m, "DOC");
        EXPECT_TRUE(mostraCampos(dlg, "pnlSafraCamaraCompensacao"));
        EXPECT_EQ(valorCampos(m, "CODIGO_COMPENSACAO"), "01");
        EXPECT_FALSE(dlg.Componente("rgpSafraCamaraCompensacao")->isEnabled());
        escolheCodigoCampos(dlg, m, "COB");
        EXPECT_TRUE(mostraCampos(dlg, "tabSafraTitulo"));
        EXPECT_TRUE(m["CODIGO_COMPENSACAO"].isNull());

        // Sofisa: 16 to 27 show the tax tab; only "16" the reference; "16" and "18" eight digits.
        for (int c = 16; c <= 27; ++c) {
            const std::string codigo = std::to_string(c);
            // A new row for each code keeps the visible fields and the length limit from being
            // carried over from the code before.
            novaLinhaCampos(dlg, m, 637);
            escolheCodigoCampos(dlg, m, codigo);
            EXPECT_TRUE(mostraCampos(dlg, "tabSofisaTributo")) << codigo;
            EXPECT_EQ(mostraCampos(dlg, "edtSofisaTributoNumeroReferencia"), c == 16) << codigo;
            EXPECT_EQ(qobject_cast<ui::DBEdit*>(dlg.Componente("edtExercicioSofisa"))->maxLength(), c == 16 || c == 18 ? 8 : 6)
                << codigo;
        }
        // Sofisa PIX: key fields for "45", QR code for "47"; the page's purpose "01".
        novaLinhaCampos(dlg, m, 637);
        escolheCodigoCampos(dlg, m, "47");
        EXPECT_TRUE(mostraCampos(dlg, "tabSofisaPIX"));
        EXPECT_FALSE(dlg.Componente("edt_Sofisa_chave_pix")->isEnabled());
        EXPECT_TRUE(dlg.Componente("edt_sofisa_pix_qrcode")->isEnabled());
        EXPECT_EQ(valorCampos(m, "FINALIDADE_DOC"), "01");
        // Sicoob "41" on a new row: TED "018" from the defaults, the group locked.
        novaLinhaCampos(dlg, m, 756);
        escolheCodigoCampos(dlg, m, "41");
        EXPECT_TRUE(mostraCampos(dlg, "TbSCreditoCCSicoob"));
        EXPECT_EQ(valorCampos(m, "CODIGO_COMPENSACAO"), "018");
        EXPECT_EQ(valorCampos(m, "COMP_TIPO_SERVICO"), "01");
        EXPECT_FALSE(dlg.Componente("cxDBRadioGroup28")->isEnabled());
    });
}

// ---- PIX key entry ----

TEST_F(CamposModalidadeTest, PixKeyEntriesTypeCheckAndStore) {
    ui::ScriptedDialogs script;
    naoGravaAoFechar(script);
    naModalidadeCampos([&](TF_Titulo_Pagar_Detalhe_Modalidade& dlg, db::Query& m) {
        // Finds a key entry by the object name of its type control and returns a reference into
        // the dialog's own list. An unknown name throws, which ends the test instead of working on
        // the wrong entry.
        auto entrada = [&](const char* tipo) -> TF_Titulo_Pagar_Detalhe_Modalidade::EntradaPix& {
            for (auto& e : dlg.EntradasPix)
                if (e.Tipo->objectName() == QLatin1String(tipo)) return e;
            throw std::runtime_error(tipo);
        };
        novaLinhaCampos(dlg, m, 341);
        auto& itau = entrada("cxTipoChave");
        auto& bradesco = entrada("cxDBRG_tipo_chave_pix");
        // Telephone: digits only, "+55" in front once the box holds one digit, 14 at most.
        m["TIPO_CHAVE"].setAsString("01");
        // The type goes into the row before the handler runs, since the handler takes the new type
        // from there. The row belongs to bank 341, yet the Bradesco entry can be driven on it
        // because the entry is passed in.
        dlg.TipoChavePixMudou(bradesco);
        EXPECT_EQ(bradesco.Chave->maxLength(), 14);
        bradesco.Chave->setText({});
        for (QChar k : {QChar('6'), QChar('a'), QChar('+'), QChar('5')}) {
            QChar tecla = k;
            // The handler sees a key before it enters the text and refuses it by setting it to
            // null, so the test inserts only what is left. Of "6", "a", "+" and "5" two digits
            // survive. The box holds "6" when more keys arrive, the prefix turns it into "+556",
            // and the "5" then makes "+5565".
            dlg.TeclaChavePix(bradesco, tecla);
            if (!tecla.isNull()) bradesco.Chave->insertPlainText(QString(tecla));
        }
        EXPECT_EQ(bradesco.Chave->Text(), QStringLiteral("+5565"));
        // Itaú empties the key when the type changes; Bradesco keeps it.
        m["CHAVE_PIX"].setAsString("+5565");
        m["TIPO_CHAVE"].setAsString("02");
        // Bradesco goes first: the Itaú handler empties the field, and nothing would remain to
        // show that Bradesco keeps it.
        dlg.TipoChavePixMudou(bradesco);
        EXPECT_EQ(valorCampos(m, "CHAVE_PIX"), "+5565");
        dlg.TipoChavePixMudou(itau);
        EXPECT_EQ(valorCampos(m, "CHAVE_PIX"), "<nulo>");
        EXPECT_EQ(itau.Chave->maxLength(), 77);
        // CPF/CNPJ: 11 and 14 characters with right check digits pass; 12 is refused as typed.
        m["TIPO_CHAVE"].setAsString("03");
        for (const char* ok : {"52998224725", "11222333000181"}) {
            m["CHAVE_PIX"].setAsString(ok);
            EXPECT_TRUE(dlg.VerificaChavePix()) << ok;
        }
        m["CHAVE_PIX"].setAsString("529982247250");
        // VerificaChavePix reports a refusal with a message and false instead of an exception. The
        // refused key stays in the row, so the user can correct it rather than type it again.
        EXPECT_FALSE(dlg.VerificaChavePix());
        EXPECT_EQ(script.last().text, QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."));
        EXPECT_EQ(valorCampos(m, "CHAVE_PIX"), "529982247250");
        // E-mail keys are stored in lower case.
        m["TIPO_CHAVE"].setAsString("02");
        m["CHAVE_PIX"].setAsString("Fulano@Exemplo.COM");
        EXPECT_TRUE(dlg.VerificaChavePix());
        EXPECT_EQ(valorCampos(m, "CHAVE_PIX"), "fulano@exemplo.com");
    });
}

// ---- Tax-guide fields ----

TEST_F(CamposModalidadeTest, InssCodeExitsAndFgtsBoxes) {
    // The id and the code differ on purpose, 759001 against 7590, so the checks below can tell
    // that the look-up goes by code and stores the id.
    dataBase().execute("insert into orbek_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo, descricao) values "
                       "(759001, 7590, 'Empresas em Geral CNPJ')");
    ui::ScriptedDialogs script;
    naoGravaAoFechar(script);
    naModalidadeCampos([&](TF_Titulo_Pagar_Detalhe_Modalidade& dlg, db::Query& m) {
        novaLinhaCampos(dlg, m, 341);
        // Code 0 counts as empty: nothing looked up, nothing changed.
        m["CODIGO_PARAMETRO_PAG_INSS"].setAsFloat(0);
        // The 5 matches no look-up of this test. If code 0 were looked up, it would be replaced or
        // cleared.
        m["ID_PARAMETRO_PAGAMENTO_INSS"].setAsFloat(5);
        const std::size_t caixas = script.messages().size();
        dlg.SaidaCodigoPagamentoInss(false);
        EXPECT_EQ(valorCampos(m, "ID_PARAMETRO_PAGAMENTO_INSS"), "5");
        EXPECT_EQ(script.messages().size(), caixas);
        m["CODIGO_PARAMETRO_PAG_INSS"].setAsFloat(7590);
        dlg.SaidaCodigoPagamentoInss(false);
        EXPECT_EQ(valorCampos(m, "ID_PARAMETRO_PAGAMENTO_INSS"), "759001");
        EXPECT_EQ(valorCampos(m, "DESCRICAO_PARAMETRO_PAG_INSS"), "Empresas em Geral CNPJ");
        // No row has code 9999. The reference is cleared so that it cannot point to another code's
        // row, while the typed code remains for correction.
        m["CODIGO_PARAMETRO_PAG_INSS"].setAsFloat(9999);
        dlg.SaidaCodigoPagamentoInss(false);
        EXPECT_EQ(script.last().text, QString::fromUtf8("Atenção! \r\nCódigo de Pagamento não localizado!"));
        EXPECT_TRUE(m["ID_PARAMETRO_PAGAMENTO_INSS"].isNull());
        EXPECT_EQ(valorCampos(m, "CODIGO_PARAMETRO_PAG_INSS"), "9999");
        // HSBC: no message, and no stale reference either.
        m["CODIGO_PARAMETRO_PAG_INSS"].setAsFloat(7590);
        dlg.SaidaCodigoPagamentoInss(true);
        EXPECT_EQ(valorCampos(m, "ID_PARAMETRO_PAGAMENTO_INSS"), "759001");
        m["CODIGO_PARAMETRO_PAG_INSS"].setAsFloat(9999);
        const std::size_t antes = script.messages().size();
        dlg.SaidaCodigoPagamentoInss(true);
        EXPECT_TRUE(m["ID_PARAMETRO_PAGAMENTO_INSS"].isNull());
        EXPECT_TRUE(m["DESCRICAO_PARAMETRO_PAG_INSS"].isNull());
        EXPECT_EQ(script.messages().size(), antes);
        // The FGTS box sets the CNPJ code of its page's contributor list.
        for (const auto& [banco, codigo] : {std::pair{1.0, "1"}, std::pair{356.0, "1"}, std::pair{756.0, "2"}}) {
            novaLinhaCampos(dlg, m, banco, banco == 356 ? "CNAB 240" : "");
            // The 3 differs from both expected results, so each value found afterwards must have
            // been written by FgtsMudou. For bank 756, for example, the field goes from 3 to 2.
            m["TIPO_CONTRIBUINTE"].setAsFloat(3);
            m["PAGAMENTO_FGTS"].setAsFloat(1);
            dlg.FgtsMudou();
            EXPECT_EQ(valorCampos(m, "TIPO_CONTRIBUINTE"), codigo) << banco;
        }
        // The GPS list of the dialog is the one statement.
        EXPECT_EQ(dlg.SQL_TipoDocUnb, SqlTipoDocUnb());
    });
}

// ---- Field handlers ----

TEST_F(CamposModalidadeTest, PayeeNameClearingGroupAndCitibankBranch) {
    ui::ScriptedDialogs script;
    naoGravaAoFechar(script);
    naModalidadeCampos([&](TF_Titulo_Pagar_Detalhe_Modalidade& dlg, db::Query& m) {
        novaLinhaCampos(dlg, m, 41);
        for (const auto& [antes, depois] : {std::pair{"", "F"}, std::pair{"J", "J"}}) {
            m["RAZAO_SOCIAL_FAVORECIDO"].setAsString("Favorecido");
            // An empty text in the pair stands for a null person type. Only then does leaving the
            // name set "F"; a type already chosen, here "J", is kept.
            if (*antes) m["TIPO_PESSOA_FAVORECIDO"].setAsString(antes);
            else m["TIPO_PESSOA_FAVORECIDO"].clear();
            dlg.SaidaNomeFavorecido();
            EXPECT_EQ(valorCampos(m, "TIPO_PESSOA_FAVORECIDO"), depois) << antes;
        }
        // PIX in the Banrisul clearing group is refused for any other code; the key goes.
        escolheCodigoCampos(dlg, m, "01");
        auto* grupo = qobject_cast<ui::DBRadioGroup*>(dlg.Componente("rgpBanrisulCamaraCompensacao"));
        // The group is enabled by hand so that the click can be tried whatever state the chosen
        // code left it in. "009" is the clearing code that "45" receives as its default.
        grupo->setEnabled(true);
        m["CHAVE_PIX"].setAsString("X");
        m["CODIGO_COMPENSACAO"].setAsString("009");
        try {
            dlg.rgpBanrisulCamaraCompensacaoClick();
            ADD_FAILURE() << "PIX taken";
        } catch (const Refusal& r) {
            EXPECT_EQ(r.caption(), ".:: Opção Não Disponível ::.");
        }
        // The key is gone although the handler threw, so its changes to the row come before the
        // refusal. Anyone reordering the handler has to keep that.
        EXPECT_TRUE(m["CHAVE_PIX"].isNull());
        // Citibank: the branch's name; a code outside the list leaves the label empty and stays.
        novaLinhaCampos(dlg, m, 745, "CNAB 600");
        auto* rotulo = qobject_cast<QLabel*>(dlg.Componente("lblFilialCitiBank"));
        // Branch codes are text with leading zeros; "009" is not the same as 9. The known branch
        // goes first so that the empty label after "999" proves the old name was removed.
        m["CODIGO_FILIAL"].setAsString("009");
        dlg.dbeFilialCitiBankExit();
        EXPECT_EQ(rotulo->text(), QStringLiteral("BELO HORIZONTE"));
        m["CODIGO_FILIAL"].setAsString("999");
        dlg.dbeFilialCitiBankExit();
        EXPECT_TRUE(rotulo->text().isEmpty());
        EXPECT_EQ(valorCampos(m, "CODIGO_FILIAL"), "999");
    });
}

TEST_F(CamposModalidadeTest, OlderBradescoDdaAndDocTabsAndTheHsbcCollectionBank) {
    ui::ScriptedDialogs script;
    naoGravaAoFechar(script);
    // Marked as the default type of bank 399, this row is what the collection bank's exit has to
    // find. It must exist before the HSBC item is chosen below.
    dataBase().execute("insert into orbek_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, codigo_barra_padrao)"
                       " values (759001, 399, 'BOLETO HSBC', 1)");
    naModalidadeCampos([&](TF_Titulo_Pagar_Detalhe_Modalidade& dlg, db::Query& m) {
        novaLinhaCampos(dlg, m, 237, "CNAB 400");
        // Both tabs carry the supplier bank of the row; only the DDA one has an exit.
        auto* dda = qobject_cast<ui::DBEdit*>(dlg.Componente("DBEdit115"));
        auto* doc = qobject_cast<ui::DBEdit*>(dlg.Componente("DBEdit26"));
        ASSERT_TRUE(dda && doc);
        EXPECT_TRUE(dlg.Componente("TabDDA")->isAncestorOf(dda));
        EXPECT_TRUE(dlg.Componente("TabSheet_doc")->isAncestorOf(doc));
        EXPECT_EQ(dda->dataField(), QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
        EXPECT_EQ(doc->dataField(), QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
        EXPECT_FALSE(doc->OnExit);
        ASSERT_TRUE(dda->OnExit);
        // The DDA exit names the bank and shows the other banks' DDA data only for a bank other than 237.
        struct Caso {
            std::optional<double> banco;
            const char* nome;
            bool painel;
        };
        for (const Caso& c : {Caso{1, "Banco do Brasil S.A.", true}, Caso{237, "Banco Bradesco S.A.", false},
                              Caso{std::nullopt, "", false}}) {
            if (c.banco) m["CODIGO_BANCO_FORNECEDOR"].setAsFloat(*c.banco);
            else m["CODIGO_BANCO_FORNECEDOR"].clear();
            dda->OnExit(dda);
            // The name is read with asString and not with valorCampos, so for the case without a
            // bank both a null and an empty name are accepted.
            EXPECT_EQ(m["BANCO_CREDITO"].asString(), c.nome) << c.nome;
            EXPECT_EQ(!dlg.Componente("Panel14")->isHidden(), c.painel) << c.nome;
        }
        // The DDA account-type group's exit: an empty document type becomes "01" while the
        // document-type group shows; a chosen one stays; a hidden group changes nothing.
        auto* conta = qobject_cast<ui::DBRadioGroup*>(dlg.Componente("cxDBRadioGroup10"));
        auto* documento = qobject_cast<ui::DBRadioGroup*>(dlg.Componente("cxDBRadioGroup18"));
        ASSERT_TRUE(conta && documento);
        EXPECT_EQ(conta->dataField(), QStringLiteral("TIPO_CONTA"));
        EXPECT_EQ(documento->values(), (QStringList{"01", "02", "03", "04", "05"}));
        for (const auto& [antes, oculto, depois] : {std::tuple{"", false, "01"}, std::tuple{"03", false, "03"}, std::tuple{"", true, "<nulo>"}}) {
            if (*antes) m["TIPO_DOCUMENTO"].setAsString(antes);
            else m["TIPO_DOCUMENTO"].clear();
            // The handler acts only while the group shows, so the flag is set just before the
            // call. The third case has the same empty type as the first and differs only in this
            // flag.
            documento->setHidden(oculto);
            conta->OnExit(conta);
            EXPECT_EQ(valorCampos(m, "TIPO_DOCUMENTO"), depois) << antes << oculto;
        }
        documento->setHidden(false);
        // "Título de Terceiro" chosen with a supplier bank runs the boleto bank's exit: its name
        // and that bank's default barcode type.
        m["CODIGO_BANCO_FORNECEDOR"].setAsFloat(341);
        // Cleared so that the 103 expected below can only come from the exit of bank 341.
        m["ID_TIPO_CODBAR"].clear();
        // The 6 is the position in the bank's fixed list, and here it stands for code "31". If the
        // list is reordered this number has to follow it.
        dlg.EscolheItemLista(*ListaFixaDoBanco(237, "CNAB 400"), 6);
        EXPECT_EQ(valorCampos(m, "MODALIDADE_PAGAMENTO"), "31");
        EXPECT_EQ(valorCampos(m, "ID_TIPO_CODBAR"), "103");
        EXPECT_EQ(qobject_cast<QLabel*>(dlg.Componente("lbbanco"))->text(), QStringLiteral("Itaú Unibanco S.A."));

        // HSBC collection in its own bank: 399 by default, then the collection bank's exit
        // (Label21, the default type of 399); the account items name the account bank instead.
        novaLinhaCampos(dlg, m, 399);
        ASSERT_TRUE(dlg.Componente("DBEdit13") && dlg.Componente("SpeedButton10"));
        const ListaFixaModalidade& hsbc = *ListaFixaDoBanco(399, {});
        dlg.EscolheItemLista(hsbc, 6);
        EXPECT_EQ(valorCampos(m, "CODIGO_BANCO_FORNECEDOR"), "399");
        EXPECT_EQ(valorCampos(m, "ID_TIPO_CODBAR"), "759001");
        EXPECT_EQ(qobject_cast<QLabel*>(dlg.Componente("Label21"))->text(), QStringLiteral("HSBC Bank Brasil S.A."));
        EXPECT_EQ(qobject_cast<QLabel*>(dlg.Componente("lblTipoCodBarHSBC"))->text(), QStringLiteral("BOLETO HSBC"));
        // A new row is needed here, because the barcode type from the collection item would
        // otherwise remain and hide whether an account item sets one.
        novaLinhaCampos(dlg, m, 399);
        dlg.EscolheItemLista(hsbc, 0);
        EXPECT_EQ(valorCampos(m, "CODIGO_BANCO_FORNECEDOR"), "399");
        EXPECT_EQ(m["BANCO_CREDITO"].asString(), "HSBC Bank Brasil S.A.");
        EXPECT_EQ(valorCampos(m, "ID_TIPO_CODBAR"), "<nulo>");
    });
}

TEST_F(CamposModalidadeTest, SupplierRegisterUpdate) {
    ui::ScriptedDialogs script;
    naoGravaAoFechar(script);
    // Reads the register straight from the database, so the checks do not depend on what the
    // dialog believes it saved. concat_ws leaves nulls out: before any update the text is
    // "1|1234|5|998877|1", with no places held for the two empty key columns.
    auto fornecedor = [] {
        return texto("select concat_ws('|', codigo_banco, codigo_agencia, digito_agencia, conta_corrente_fornecedor, "
                     "digito_conta_corrente, tipo_chave, chave_pix) from orbek_mat.fornecedor where codigo_fornecedor = 3004");
    };
    const std::string antes = fornecedor();
    naModalidadeCampos([&](TF_Titulo_Pagar_Detalhe_Modalidade& dlg, db::Query& m) {
        // Bradesco "45": only the key columns.
        novaLinhaCampos(dlg, m, 237, "CNAB 240");
        m["MODALIDADE_PAGAMENTO"].setAsString("45");
        m["TIPO_CHAVE"].setAsString("02");
        m["CHAVE_PIX"].setAsString("Novo@Fornecedor.com");
        // Bank 999 is bait: the expected row still begins with bank 1, so the account fields of
        // the instruction are not written for this case.
        m["CODIGO_BANCO_FORNECEDOR"].setAsFloat(999);
        // The answer is queued before the click, because the handler asks its question and waits
        // inside the call.
        script.answer(ui::mrYes);
        dlg.B_AtualizaCadFornClick(nullptr);
        EXPECT_EQ(fornecedor(), "1|1234|5|998877|1|02|novo@fornecedor.com");
        // Another paying bank writes the account, whatever the code; the old and new values are logged.
        novaLinhaCampos(dlg, m, 1);
        // The same code "45" as before, but with paying bank 1. This time the account columns
        // change and the key columns keep what the previous step stored, which shows that the bank
        // makes the difference.
        m["MODALIDADE_PAGAMENTO"].setAsString("45");
        m["CODIGO_BANCO_FORNECEDOR"].setAsFloat(341);
        m["CODIGO_AGENCIA_FORNECEDOR"].setAsFloat(4321);
        m["DIGITO_AGENCIA_FORNECEDOR"].setAsString("0");
        m["CONTA_CORRENTE_FORNECEDOR"].setAsFloat(112233);
        m["DIGITO_CONTA_FORNECEDOR"].setAsString("9");
        script.answer(ui::mrYes);
        dlg.B_AtualizaCadFornClick(nullptr);
        EXPECT_EQ(script.last().text, QStringLiteral("Dados atualizados!"));
        EXPECT_EQ(fornecedor(), "341|4321|0|112233|9|02|novo@fornecedor.com");
        // Several log rows may carry the same time. The second sort term puts the one that
        // mentions "banco" first, since true sorts after false and the order is descending.
        EXPECT_EQ(texto("select observacao from orbek.log_orbek where action = 'ATUALIZA_FORNECEDOR' order by data desc, "
                        "observacao like '%banco%' desc limit 1"),
                  "Fornecedor 3004: banco/agência/conta de \"1/1234-5/998877-1\" para \"341/4321-0/112233-9\"");
        // An empty account is refused: the supplier keeps what it had.
        m["CONTA_CORRENTE_FORNECEDOR"].clear();
        script.answer(ui::mrYes);
        EXPECT_THROW(dlg.B_AtualizaCadFornClick(nullptr), SilentAbort);
        EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("Não foi possível atualizar os dados no cad. do forncedor!")));
        EXPECT_EQ(fornecedor(), "341|4321|0|112233|9|02|novo@fornecedor.com");
        // No: nothing happens.
        m["CONTA_CORRENTE_FORNECEDOR"].setAsFloat(1);
        script.answer(ui::mrNo);
        dlg.B_AtualizaCadFornClick(nullptr);
        EXPECT_EQ(fornecedor(), "341|4321|0|112233|9|02|novo@fornecedor.com");
        // Without the update right: refused by the screen and by the database alike.
        dataBase().execute("insert into orbek.direito_usuario (username, no_insert, no_update, no_delete) values ('ORBEK_DBA', 0, 1, 0)");
        script.answer(ui::mrYes);
        EXPECT_THROW(dlg.B_AtualizaCadFornClick(nullptr), SilentAbort);
        EXPECT_EQ(fornecedor(), "341|4321|0|112233|9|02|novo@fornecedor.com");
    });
    // Calls the procedure directly, without the dialog, so the refusal cannot come from a check on
    // the screen.
    EXPECT_THROW(dataBase().execute("call pkg_fornecedor_conta.atualiza_conta(3004, 1, 1, '1', 1, '1')"), db::DatabaseError);
    EXPECT_EQ(fornecedor(), "341|4321|0|112233|9|02|novo@fornecedor.com");
    // Guards the comparisons above: had the supplier started with the final values, they would
    // have passed without any update.
    EXPECT_NE(antes, fornecedor());
}

// ---- Serial barcode reader ----

TEST_F(CamposModalidadeTest, SerialReaderSettingsRoutingAndLights) {
    // The dialog owns the device; this pointer only watches it, and it follows the latest one the
    // factory made. That is why the checks after a new configuration read through it again and do
    // not reuse the earlier reference to the settings.
    serial::DispositivoFalso* criado = nullptr;
    serial::Fabrica() = [&](QObject* dono) {
        auto d = std::make_unique<serial::DispositivoFalso>(dono);
        criado = d.get();
        return d;
    };
    // Replaces the station row. The text is pasted in as SQL in the order port, rate, stop bits,
    // parity and data bits, so "'COM3', 19200, 2, 'Par', 8" means port COM3 at 19200 with two stop
    // bits.
    auto estacao = [](const std::string& colunas) {
        dataBase().execute("delete from orbek_pcp.parametro_balanca");
        // The key must match what the dialog searches for: a missing company becomes 0, and the
        // station name goes in upper case through QString, which also handles accented letters.
        const db::Value empresa = EmpresaAtual();
        dataBase().execute("insert into orbek_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor, bits_segundos_leitor, "
                           "bits_parada_leitor, paridade_leitor, bits_dados_leitor) values ($1, $2, " + colunas + ")",
                           {empresa.isNull() ? db::Value(0.0) : db::Value(empresa.toDouble()),
                            db::Value(QString::fromStdString(NomeEstacao()).toUpper().toStdString())});
    };
    ui::ScriptedDialogs script;
    naoGravaAoFechar(script);
    naModalidadeCampos([&](TF_Titulo_Pagar_Detalhe_Modalidade& dlg, db::Query& m) {
        // No station row: no reader, no message.
        const std::size_t caixas = script.messages().size();
        dlg.ConfiguraLeitorCodBar();
        EXPECT_EQ(criado, nullptr);
        EXPECT_EQ(script.messages().size(), caixas);

        estacao("'COM3', 19200, 2, 'Par', 8");
        dlg.ConfiguraLeitorCodBar();
        ASSERT_NE(criado, nullptr);
        EXPECT_TRUE(criado->Aberto());
        const serial::Configuracao& c = criado->configuracao();
        EXPECT_EQ(c.Porta, QStringLiteral("COM3"));
        EXPECT_EQ(c.Velocidade, 19200);
        EXPECT_EQ(c.BitsParada, serial::Parada::Dois);
        EXPECT_EQ(c.ParidadeBits, serial::Paridade::Par);
        // The end of a reading is not a column of the station row. The device gets it from the
        // dialog, and the readings injected below close with the same two characters.
        EXPECT_EQ(c.Fim, QByteArray("\r\n"));
        // An open port lights every light.
        for (const auto& l : dlg.LuzesLeitor) {
            EXPECT_TRUE(l.Luz->property("aceso").toBool());
            EXPECT_EQ(l.Rotulo->text(), QStringLiteral("Leitor CodBar ativado"));
        }
        // Without this count the loop above would pass on an empty list.
        EXPECT_EQ(dlg.LuzesLeitor.size(), 16u);

        // 57600 is not a listed rate: the designed 9600 stays.
        estacao("'/dev/ttyUSB0', 57600, 1, 'Nenhum', 8");
        dlg.ConfiguraLeitorCodBar();
        EXPECT_EQ(criado->configuracao().Velocidade, 9600);
        EXPECT_EQ(criado->configuracao().BitsParada, serial::Parada::Um);

        // A padded reading lands, trimmed, in the row's bank's code field; nothing else happens.
        novaLinhaCampos(dlg, m, 1);
        // The code is written to the row without arranging the page: the reading finds its box
        // from the row's bank and code at the moment it arrives.
        m["MODALIDADE_PAGAMENTO"].setAsString("31");
        const std::string barra = "00193373700000001000500940144816060680935031";
        criado->Injeta(QByteArray::fromStdString("  " + barra + "  \r\n"));
        EXPECT_EQ(qobject_cast<QLineEdit*>(dlg.Componente("edtCodBarBB"))->text().toStdString(), barra);
        EXPECT_TRUE(m["CODIGO_BARRA_BOLETO"].isNull());
        novaLinhaCampos(dlg, m, 33, "CNAB 240");
        m["MODALIDADE_PAGAMENTO"].setAsString("11");
        criado->Injeta(QByteArray("83620000000566780048100018097565731300158963\r\n"));
        EXPECT_EQ(qobject_cast<QLineEdit*>(dlg.Componente("edtCodBarraSantanderCtaTriComCodigoBarra"))->text(),
                  QStringLiteral("83620000000566780048100018097565731300158963"));
        // A bank without a reader field.
        m["CODIGO_BANCO_MODALIDADE"].setAsFloat(104);
        criado->Injeta(QByteArray("123\r\n"));
        EXPECT_EQ(script.last().text, QString::fromUtf8("Atenção!\nInforme o Banco da Modalidade para Ler o Codbar!"));

        // A port name outside "COMn" and /dev/tty*: the reader's two-line message, the port closed.
        estacao("'../../etc/passwd', 9600, 1, 'Nenhum', 8");
        dlg.ConfiguraLeitorCodBar();
        EXPECT_TRUE(script.last().text.startsWith(QString::fromUtf8("Problemas ao abrir conexão com o leitor de CodBar!\n")));
        EXPECT_FALSE(criado->Aberto());
        // The lights were on from the earlier openings, so a failed opening has to switch them off
        // as well as report itself.
        for (const auto& l : dlg.LuzesLeitor) EXPECT_EQ(l.Rotulo->text(), QStringLiteral("Leitor CodBar desativado"));

        // "&Leitor": the port's own dialog, then the port opened with what it set.
        const serial::DialogoConfiguracao dialogoOriginal = serial::Dialogo();
        serial::Dialogo() = [](serial::Configuracao& x, QWidget*) {
            x.Porta = QStringLiteral("COM1");
            x.Velocidade = 4800;
            return true;
        };
        dlg.B_LeitorClick(nullptr);
        serial::Dialogo() = dialogoOriginal;
        // The previous attempt failed and left the port closed, so this also shows that a refused
        // port does not keep the reader from being opened afterwards.
        EXPECT_TRUE(criado->Aberto());
        EXPECT_EQ(criado->configuracao().Velocidade, 4800);
    });
}
