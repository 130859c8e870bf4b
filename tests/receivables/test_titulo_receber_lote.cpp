// The receivable list's batch work and the title detail's boletos, approval and instalments: the
// boleto batch over marked titles (with the boleto screens replaced by a recording double), the
// CSV export, the instalment split and the approval of manual titles.
#include "forms/u_preview.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/files/file_dialogs.h"
#include "platform/ui/messages.h"
#include "receivables/telas_boleto_receber.h"
#include "receivables/titulo_receber_lote_regras.h"
#include "receivables/titulo_receber_parcelas.h"
#include "receivables/u_gerar_parcelas_contas_receber.h"
#include "receivables/u_titulo_receber_novo.h"
#include "receivables/u_titulo_receber_novo_detalhe.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/receivables/receber_fixture.h"
#include "tests/support/locale_guard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <map>
#include <sstream>

using namespace orbek;
using namespace orbek::test;

namespace {

// Decodes a narrow literal as UTF-8, so accented Portuguese texts compare equal to the QString
// that the message boxes recorded.
QString q8(const char* s) { return QString::fromUtf8(s); }

// ---- Pure rules ----

TEST(ReceberLoteRegras, BatchQuestionAndExportName) {
    // The count picks the wording: 1 gives the singular question and 2 the plural one.
    // BatchQuestionFollowsTheSelection checks the same two texts again, driven by the marked rows.
    EXPECT_EQ(PerguntaBoletosSelecionados(1), "Confirma a geração do boleto do Título selecionado?");
    EXPECT_EQ(PerguntaBoletosSelecionados(2), "Confirma a geração dos boletos dos Títulos selecionados?");
    EXPECT_EQ(NomeArquivoExportacaoReceber("titulos"), "titulos.csv");
    // The extension is appended without looking for one already there, so a name that ends in .csv
    // gets a second .csv.
    EXPECT_EQ(NomeArquivoExportacaoReceber("titulos.csv"), "titulos.csv.csv");
}

TEST(ReceberLoteRegras, CsvCellsCannotShiftColumnsOrRunFormulas) {
    // Two protections combine here. A cell with a comma, a quote or a line break is wrapped in
    // quotes and its inner quotes are doubled; a cell that starts with =, +, - or @ gets a leading
    // apostrophe. For =a,b the apostrophe goes in front of the content and the quotes wrap both,
    // so the order of the two steps shows in the result. An empty cell stays empty.
    const std::pair<const char*, const char*> casos[] = {
        {"Açougue Pioneiro", "Açougue Pioneiro"},
        {"Super, Cuiabá", "\"Super, Cuiabá\""},
        {"dito \"grande\"", "\"dito \"\"grande\"\"\""},
        {"linha\r\nquebrada", "\"linha\r\nquebrada\""},
        {"=SOMA(A1)", "'=SOMA(A1)"},
        {"+55", "'+55"},
        {"-1", "'-1"},
        {"@cmd", "'@cmd"},
        {"=a,b", "\"'=a,b\""},
        {"", ""},
    };
    for (const auto& [entrada, esperado] : casos) EXPECT_EQ(CelulaCsvReceber(entrada), esperado) << entrada;
}

TEST(ReceberLoteRegras, SafeTemporaryNames) {
    // What stands before the last slash or backslash is dropped, and a colon or question mark
    // becomes a hyphen, so a:b?.pdf turns into a-b-.pdf. When nothing usable is left, as for an
    // empty name, for two dots or for pasta/ with nothing after its slash, the default name takes
    // over.
    const std::pair<const char*, const char*> casos[] = {
        {"boleto 123.pdf", "boleto 123.pdf"}, {"../../etc/passwd", "passwd"}, {"..", "padrao.pdf"},
        {"", "padrao.pdf"},                   {"C:\\temp\\b.pdf", "b.pdf"},  {"a:b?.pdf", "a-b-.pdf"},
        {"pasta/", "padrao.pdf"}};
    for (const auto& [entrada, esperado] : casos) EXPECT_EQ(NomeArquivoSeguroReceber(entrada, "padrao.pdf"), esperado) << entrada;
    // Declared outside the inner block so that the folder's path outlives the temporary file
    // object, whose destruction is what the last check looks at.
    std::string pasta;
    {
        // The constructor puts the name through the same cleaning as above, so the parent folder
        // in ../fora.pdf is gone from Nome.
        ArquivoTemporarioReceber a("../fora.pdf");
        EXPECT_EQ(a.Nome(), "fora.pdf");
        a.Grava("%PDF");
        pasta = QFileInfo(QString::fromStdString(a.Caminho())).absolutePath().toStdString();
        EXPECT_TRUE(QFile::exists(QString::fromStdString(a.Caminho())));
    }
    EXPECT_FALSE(QDir(QString::fromStdString(pasta)).exists());  // removed with its folder
}

TEST(ReceberParcelasRegras, NumberSplit) {
    // The expected proxima is the suffix of the first instalment to be created, not the suffix
    // that the number already carries.
    struct Caso {
        const char* numero;
        const char* separador;
        const char* prefixo;
        long long proxima;
    };
    // The number is cut at the first separator and counting goes on from the digits after it:
    // 1234-2-5 gives prefix 1234 and next 3, and the 5 plays no part. With the hyphen as separator
    // a slash cuts as well. Without a cut the prefix is empty and the whole number is counted on,
    // 1234 to 1235. Text that is no number counts as zero, so AB12 and 10-A give 1, while an empty
    // suffix, as in 1234-, gives 2.
    const Caso casos[] = {
        {"1234-2", "-", "1234", 3}, {"1234/2", "-", "1234", 3}, {"1234-2-5", "-", "1234", 3},
        {"1234.7", ".", "1234", 8}, {"1234", "-", "", 1235},    {"AB12", "-", "", 1},
        {"10-A", "-", "10", 1},     {"1234-", "-", "1234", 2},  {"1234-2", "", "", 1},
    };
    for (const Caso& c : casos) {
        const NumeroParcelaReceber n = DivideNumeroTituloReceber(c.numero, c.separador);
        EXPECT_EQ(n.Prefixo, c.prefixo) << c.numero;
        EXPECT_EQ(n.Proxima, c.proxima) << c.numero;
    }
}

TEST(ReceberParcelasRegras, DueDates) {
    const db::DateTime base = db::DateTime::fromDate(2027, 1, 10);
    // The first instalment falls one interval after the base, not on it: 10/01 plus 30 days is
    // 09/02, and plus 60 days is 11/03, as February 2027 has 28 days.
    const auto projecao = VencimentosParcelasReceber(base, 2, 30);
    ASSERT_EQ(projecao.size(), 2u);
    EXPECT_EQ(projecao[0], db::DateTime::fromDate(2027, 2, 9));
    EXPECT_EQ(projecao[1], db::DateTime::fromDate(2027, 3, 11));
    // Without projection days each instalment keeps the base date; this differs from a negative
    // count, which still moves the dates.
    for (const db::DateTime& d : VencimentosParcelasReceber(base, 3, std::nullopt)) EXPECT_EQ(d, base);
    // Negative projection days move each instalment earlier, as the days are added.
    const auto antes = VencimentosParcelasReceber(base, 2, -5);
    ASSERT_EQ(antes.size(), 2u);
    EXPECT_EQ(antes[0], base + (-5));
    EXPECT_EQ(antes[1], base + (-10));
}

// ---- Database fixtures ----

void executaReceber(const std::string& sql) { baseReceber().execute(sql); }

// Cleans before and after each test, so that neither an interrupted test nor a finished one leaves
// its changes to the next. The cleaning runs after the base fixture's SetUp and before its
// TearDown, while that fixture is in place.
struct LoteReceberTest : ReceivablesTest {
    void SetUp() override {
        ReceivablesTest::SetUp();
        limpa();
    }
    void TearDown() override {
        limpa();
        ReceivablesTest::TearDown();
    }
    // Deletes by exclusion: the demo boleto of 6001 and the demo messages of 6002 stay, since
    // tests build on them, and rows that a test added for other titles go. A test that changes one
    // of the other rows touched here can rely on this to put it back.
    static void limpa() {
        executaReceber("delete from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber <> 6001");
        executaReceber("delete from orbek_fin.titulo_receb_inconsistencia where sequencial_titulo_receber <> 6002");
        executaReceber("delete from orbek_fin.titulo_receber_anexo");
        // FailedReportLeavesThePendingState creates this trigger on the real table. If it stayed,
        // storing a report would fail in the other approval tests too; the "if exists" lets the
        // statement run when that test was not the last one.
        executaReceber("drop trigger if exists recusa_anexo_teste on orbek_fin.titulo_receber_anexo");
        // Both settings go back to null for all companies. The instalment and approval fixtures
        // therefore set their own value after this SetUp has run, as a value set earlier would be
        // wiped.
        executaReceber("update orbek_fin.parametros set obrig_aprov_receber_manuais = null, separador_sufixo_parcela = null");
        executaReceber("update orbek_fin.titulo_receber set situacao_aprovacao = 'P' where sequencial_titulo_receber = 6004");
        executaReceber("update orbek_fin.cliente set nome_cliente = 'Supermercados Cuiabá Ltda' where codigo_cliente = 5101");
    }
};

// Opens every demo title (all companies, all situations), sorted by key.
void abreTodosReceber(TF_Titulo_Receber_Novo& l) {
    db::Query& q = l.Q_Titulo_Receber;
    // Closed before its parameters change, so that Open runs the select again with the new values.
    // Zero in EMPRESA and in CHAVE means no restriction by company or key.
    q.Close();
    q.ParamByName("EMPRESA").setAsInteger(0);
    q.ParamByName("CHAVE").setAsFloat(0);
    for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(s).setAsString("S");
    q.Open();
    // The batch goes through the rows in list order, so the expected sequences, such as 6011
    // before 6012 or 6002 before 9001, depend on this sort.
    l.OrdenaPor({{"chave", false}});
}

// Ticks the titles by key, so the order in the list given does not matter. Earlier marks are kept,
// and a second call adds to them. A missing key makes ASSERT_TRUE leave this helper but not the
// calling test, which then goes on with fewer marks.
void marcaReceber(TF_Titulo_Receber_Novo& l, std::initializer_list<int> chaves) {
    db::Query& q = l.Q_Titulo_Receber;
    for (int c : chaves) {
        ASSERT_TRUE(q.Locate("CHAVE", db::Value(static_cast<double>(c)))) << c;
        q.Edit();
        q["check"].setAsFloat(1);
        q.Post();
    }
}

// Reads the stored messages through a query of its own, so it sees what reached the table and not
// what the list holds in memory. A title without messages gives an empty vector.
std::vector<std::string> inconsistenciasReceber(int chave) {
    db::Query q;
    q.SQL().Add("select mensagem from orbek_fin.titulo_receb_inconsistencia where sequencial_titulo_receber = :c::double precision");
    q.SQL().Add(" order by id_titulo_receb_inconsistencia");
    q.ParamByName("c").setAsFloat(chave);
    q.Open();
    std::vector<std::string> r;
    for (q.First(); !q.Eof(); q.Next()) r.push_back(q["MENSAGEM"].asString());
    return r;
}

// The boleto screens, recording what the receivables ask of them.
struct RegistroBoletoReceber {
    // Counts the dialogs created, whether or not they are shown; the titles shown are kept apart
    // in mostrados, so a test can tell one reused dialog from several.
    int dialogos = 0;
    std::vector<double> mostrados;            // titles the print dialog was shown for
    std::vector<std::pair<double, bool>> impressos;  // ImprimeBoletoGerado (title, preview)
    std::vector<double> repetidos;            // titles replayed in the dialog without showing it
    int divergencias = 0;
    std::vector<std::string> complementares;
    std::string escolha = "V";                // what the user picks in the dialog
};

// Stands in for the print dialog and writes into the record it was given by reference. The record
// belongs to TelasBoletoDuplas, so the entries are still there for the checks after the batch has
// destroyed the dialog.
struct DialogoBoletoDuplo : DialogoBoletoReceber {
    explicit DialogoBoletoDuplo(RegistroBoletoReceber& r) : r(r) {}
    RegistroBoletoReceber& r;
    double titulo = 0;
    void setImpressaoBoletoPelaTelaTituloReceber(bool) override {}
    // Kept because ShowModal, Visualiza and Imprime take no title: they record the one set last,
    // or 0 if none was set before them.
    void setSequencialTitulo(double t) override { titulo = t; }
    void habilitaOpcaoValorDocumento(bool) override {}
    void HabilitaDesabilitaComponentes(bool) override {}
    void DefineEscolhas(const db::DateTime&, const std::string&, int) override {}
    void Visualiza() override { r.repetidos.push_back(titulo); }
    void Imprime() override { r.repetidos.push_back(titulo); }
    void Sair() override {}
    // Plays the user: notes the title, leaves the choice in the list form's ImprimeVisualiza and
    // closes with OK. With V the batch goes on to call ImprimeBoletoGerado with preview true for
    // the titles after this one.
    int ShowModal() override {
        r.mostrados.push_back(titulo);
        if (F_Titulo_Receber_Novo) F_Titulo_Receber_Novo->ImprimeVisualiza = r.escolha;
        return ui::mrOk;
    }
    bool getNovoBoletoGerado() const override { return false; }
};

// Registers itself for as long as it lives and puts null back at the end, so a test without this
// object runs with no boleto screens. The tests declare it before TelaReceber; being destroyed in
// reverse order, the list is gone before its screens are.
struct TelasBoletoDuplas : TelasBoletoReceber {
    // Mutable because the overridden methods are const and still have to record their calls.
    mutable RegistroBoletoReceber r;
    TelasBoletoDuplas() { RegistraTelasBoleto(this); }
    ~TelasBoletoDuplas() override { RegistraTelasBoleto(nullptr); }
    // The caller owns the dialog, but the dialog keeps a reference to r, so it must not outlive
    // this object.
    std::unique_ptr<DialogoBoletoReceber> CriaDialogoBoleto(QWidget*) const override {
        ++r.dialogos;
        return std::make_unique<DialogoBoletoDuplo>(r);
    }
    bool ImprimeBoletoGerado(QWidget*, bool, double, double t, bool v) const override {
        r.impressos.emplace_back(t, v);
        return true;
    }
    void BoletoComplementar(QWidget*, const std::string& o) const override { r.complementares.push_back(o); }
    void ImprimeDivergenciaHomologacao(QWidget*) const override { ++r.divergencias; }
};

// ---- Boleto batch ----

TEST_F(LoteReceberTest, BatchQuestionFollowsTheSelection) {
    TelaReceber l(false);
    // No boleto screens registered: the button that leads there is off and says why.
    EXPECT_FALSE(l->b_Boleto->isEnabled());
    EXPECT_EQ(l->b_Boleto->hint(), q8(kDicaBoletoIndisponivel));
    abreTodosReceber(*l.lista);
    ui::ScriptedDialogs script;
    l->b_BoletoClick(l->b_Boleto);
    EXPECT_EQ(script.last().text, q8("Nenhum título foi selecionado."));
    marcaReceber(*l.lista, {6001});
    // The question opens inside b_BoletoClick, so its answer has to be queued before the click.
    // Answering No ends the batch there and keeps the test to the wording.
    script.answer(ui::mrNo);
    l->b_BoletoClick(l->b_Boleto);
    EXPECT_EQ(script.last().text, q8("Confirma a geração do boleto do Título selecionado?"));
    // 6001 is still ticked from the step before, so this makes two marked titles and the question
    // turns plural.
    marcaReceber(*l.lista, {6011});
    script.answer(ui::mrNo);
    l->b_BoletoClick(l->b_Boleto);
    EXPECT_EQ(script.last().text, q8("Confirma a geração dos boletos dos Títulos selecionados?"));
    // The marks are no change of the titles: nothing waits to be written.
    EXPECT_FALSE(l->Q_Titulo_Receber.UpdatesPending());
}

TEST_F(LoteReceberTest, SelectAllInvertAndClear) {
    TelaReceber l(false);
    abreTodosReceber(*l.lista);
    db::Query& q = l->Q_Titulo_Receber;
    marcaReceber(*l.lista, {6001});
    l->btnInverterSelecaoClick(nullptr);
    // Inverting turns the one ticked row, 6001, from 1 to 0 and the others from 0 to 1, so a
    // command that set or cleared all rows alike would fail here.
    for (q.First(); !q.Eof(); q.Next()) EXPECT_EQ(q["check"].asFloat(), q["CHAVE"].asFloat() == 6001 ? 0 : 1);
    l->btnDesmarcarTodosClick(nullptr);
    for (q.First(); !q.Eof(); q.Next()) EXPECT_EQ(q["check"].asFloat(), 0);
    l->btnSelecionarTodosClick(nullptr);
    for (q.First(); !q.Eof(); q.Next()) EXPECT_EQ(q["check"].asFloat(), 1);
    EXPECT_FALSE(q.UpdatesPending());
    // While vSelecao is on, a post skips the title's record checks. It must be off again after the
    // bulk marking, or the next real change to a title would go through unchecked.
    EXPECT_FALSE(l->vSelecao);
}

TEST_F(LoteReceberTest, TitlesWithBoletosShowTheDialogOnceAndReplayItsChoice) {
    // 6001 has its demo boleto already, so with these rows all five marked titles have one and
    // BoletosNovos stays at 0.
    for (int c : {6011, 6012, 6004, 6005})
        executaReceber("insert into orbek_fin.titulo_receber_boleto (sequencial_titulo_receber) values (" + std::to_string(c) + ")");
    TelasBoletoDuplas telas;
    TelaReceber l(false);
    abreTodosReceber(*l.lista);
    marcaReceber(*l.lista, {6001, 6004, 6011, 6012, 6005});
    // A marked row that the grid filters out is not processed.
    db::Query& q = l->Q_Titulo_Receber;
    q.OnFilterRecord = [](db::DataSet& ds) { return ds["CHAVE"].asFloat() != 6005; };
    q.setFiltered(true);
    // This old message is a probe: the later check for exactly this one text fails if the batch
    // removes it or adds another to 6005.
    executaReceber("insert into orbek_fin.titulo_receb_inconsistencia (sequencial_titulo_receber, mensagem) values (6005, 'antiga')");
    ui::ScriptedDialogs script;
    script.answer(ui::mrYes);
    l->b_BoletoClick(l->b_Boleto);
    EXPECT_EQ(l->BoletosNovos, 0);
    EXPECT_EQ(telas.r.dialogos, 1);
    // In key order 6001 comes first and opens the dialog. Its answer V is then used for 6011 and
    // 6012, which are printed as previews without a dialog. 6004 gets a message about its species
    // instead, and 6005 is hidden by the filter.
    EXPECT_EQ(telas.r.mostrados, (std::vector<double>{6001}));
    EXPECT_EQ(telas.r.impressos, (std::vector<std::pair<double, bool>>{{6011, true}, {6012, true}}));
    EXPECT_EQ(inconsistenciasReceber(6004),
              std::vector<std::string>{"Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!"});
    EXPECT_EQ(inconsistenciasReceber(6005), std::vector<std::string>{"antiga"});
    EXPECT_EQ(telas.r.divergencias, 0);
    EXPECT_TRUE(q.Active());
    // The batch switches the detail to printing on behalf of the list; the flag must be off again
    // afterwards, so that the detail's own printing is not taken for the list's.
    EXPECT_FALSE(F_Titulo_Receber_Novo_Detalhe->ImpressaoBoletoPelaTelaTituloReceber);
}

TEST_F(LoteReceberTest, WithoutBoletoScreensEveryTitleRecordsTheRefusal) {
    TelaReceber l(false);
    abreTodosReceber(*l.lista);
    marcaReceber(*l.lista, {6001});
    ui::ScriptedDialogs script;
    script.answer(ui::mrYes);
    // Calls the handler directly, as the button itself is disabled when no boleto screens are
    // registered. The handler still asks its question and then stores the refusal for the marked
    // title.
    l->b_BoletoClick(l->b_Boleto);
    EXPECT_EQ(inconsistenciasReceber(6001),
              std::vector<std::string>{"A impressão de boletos ainda não está disponível nesta versão."});
}

TEST_F(LoteReceberTest, NewBoletosCheckAccountAndHomologation) {
    // 6002 has an account that is not homologated; 9001, after it, has no account: the divergence
    // report still shows.
    executaReceber("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, "
                   "codigo_cliente, numero_titulo, sequencial_especie_titulo, origem, manual, id_especie_cobranca, codigo_indice, "
                   "data_emissao, data_vencimento_original, data_vencimento, valor, usuario_criacao, codigo_empenho) values (9001, 1, 1, 5101, 'N-9001', 5, 'F', 0, "
                   "1, 1, current_date, current_date + 10, current_date + 10, 100, 'FINANCEIRO', 3101)");
    TelasBoletoDuplas telas;
    TelaReceber l(false);
    abreTodosReceber(*l.lista);
    marcaReceber(*l.lista, {6002, 9001});
    ui::ScriptedDialogs script;
    script.answer(ui::mrYes);
    l->b_BoletoClick(l->b_Boleto);
    // Neither title has a boleto, so both count as new, although each ends with a message and no
    // dialog is shown for them.
    EXPECT_EQ(l->BoletosNovos, 2);
    EXPECT_TRUE(telas.r.mostrados.empty());
    const auto i6002 = inconsistenciasReceber(6002);
    ASSERT_EQ(i6002.size(), 1u);
    // The account's name stands between the quotes of the message and is left free: rfind with
    // position 0 tests the start of the text, and the find below tests the part after the name.
    EXPECT_EQ(i6002[0].rfind("ATENÇÃO: Não está homologada a impressão de boleto para a conta \" ", 0), 0u) << i6002[0];
    EXPECT_NE(i6002[0].find("\", espécie de cobrança 00001 e não será possível"), std::string::npos) << i6002[0];
    EXPECT_EQ(inconsistenciasReceber(9001), std::vector<std::string>{"Não foi informado a Conta Corrente no Título a Receber!"});
    EXPECT_EQ(telas.r.divergencias, 1);
}

// ---- Complementary and substitute boletos ----

TEST_F(LoteReceberTest, ComplementAndSubstitutePointToEachOther) {
    // Gives the test its three situations: 6001 with a boleto and no receipt, 6008 with both, and
    // 6002 with no boleto.
    executaReceber("insert into orbek_fin.titulo_receber_boleto (sequencial_titulo_receber) values (6008)");
    TelasBoletoDuplas telas;
    TelaReceber l(false);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    ui::ScriptedDialogs script;
    abreChave(*l.lista, 6001);  // a boleto, no receipt
    // Repeated after each change of title, so that the buttons are tried with the boletos of the
    // title now open.
    d->AbreBoletos();
    d->btnComplementarClick(nullptr);
    EXPECT_EQ(script.last().text, q8("Operação não permitida porque o título não possui histórico de recebimento! Por favor "
                                     "utilize a opção Substituir!"));
    abreChave(*l.lista, 6008);  // a boleto and a receipt
    d->AbreBoletos();
    d->btnSubstituirBoletoClick(nullptr);
    EXPECT_EQ(script.last().text, q8("Operação não permitida porque o título já possui histórico de recebimento. Por favor "
                                     "utilize a opção Complementar!"));
    // Without the withdrawal instruction the complement is refused with the instruction's code.
    d->btnComplementarClick(nullptr);
    // Compared up to the opening bracket, so the instruction code that follows it can be any
    // value.
    EXPECT_TRUE(script.last().text.startsWith(q8("Operação não permitida! O título não possui a instrução (")));
    // Without any boleto neither is possible.
    abreChave(*l.lista, 6002);
    d->AbreBoletos();
    d->btnSubstituirBoletoClick(nullptr);
    EXPECT_EQ(script.last().text, q8("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!"));
    // Each of the four clicks ended in a refusal, so the complementary screen must not have been
    // asked for.
    EXPECT_TRUE(telas.r.complementares.empty());
}

// ---- Export ----

std::vector<std::string> camposCsvReceber(const std::string& linha) {
    // Reads one CSV line back into its fields. It starts with one empty field and adds another at
    // each comma outside quotes, so an empty line counts as one field and a trailing comma as an
    // extra one.
    std::vector<std::string> r(1);
    bool aspas = false;
    for (size_t i = 0; i < linha.size(); ++i) {
        const char c = linha[i];
        if (aspas) {
            // Inside quotes two quotes in a row stand for one character, and the extra increment
            // skips the second; a single quote ends the quoted part. Taking the pair first
            // matters, as otherwise its first half would close the field.
            if (c == '"' && i + 1 < linha.size() && linha[i + 1] == '"') r.back() += c, ++i;
            else if (c == '"') aspas = false;
            else r.back() += c;
        } else if (c == '"') aspas = true;
        else if (c == ',') r.emplace_back();
        else r.back() += c;
    }
    return r;
}

TEST_F(LoteReceberTest, ExportWritesWindows1252CsvWhoseColumnsHold) {
    // Under the plant's locale, whose printf writes a decimal comma.
    LocaleGuard planta(kLocalePlanta);
    // The test stops here if the locale cannot be set, because under another locale the decimal
    // comma would not be put to the test.
    ASSERT_TRUE(planta.ok());
    // Under this locale a plain printf would write 1234,50, whose comma would also start a new
    // column. The export must write 1234.50.
    executaReceber("update orbek_fin.titulo_receber set valor = 1234.5 where sequencial_titulo_receber = 6001");
    // The comma in the name forces quoting and the accented letter shows the encoding: á has to
    // come out as the single byte E1.
    executaReceber("update orbek_fin.cliente set nome_cliente = 'Super, Cuiabá' where codigo_cliente = 5101");
    TelaReceber l(false);
    abreChave(*l.lista, 6001);
    QTemporaryDir pasta;
    const QString escolhido = pasta.filePath(QStringLiteral("titulos"));
    files::setSaveFileChooser([&](const files::SaveFileRequest&) { return escolhido; });
    ui::ScriptedDialogs script;
    l->b_exportarClick(nullptr);
    // The chooser holds a reference to the local escolhido, so it is taken out as soon as the
    // export has run; left in place, it would be called by a later export after that variable is
    // gone.
    files::setSaveFileChooser({});
    EXPECT_EQ(script.last().text, q8("Arquivo gerado !"));
    // The chosen name had no extension, and the file is looked for with .csv added. Binary mode
    // keeps the \r\n pairs as they are on disk.
    std::ifstream f((escolhido + QStringLiteral(".csv")).toStdString(), std::ios::binary);
    ASSERT_TRUE(f.good());
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t fim = bytes.find("\r\n");
    ASSERT_NE(fim, std::string::npos);
    const std::string cabecalho = bytes.substr(0, fim);
    // The literals are split after \xE9 and \xE7 because a hex escape takes in every hex digit
    // that follows: with the c of "cie" or the a of "ça" attached, it would be read as a longer
    // number.
    EXPECT_EQ(cabecalho, std::string("Empresa ,Chave ,Esp\xE9" "cie ,Titulo ,Descri\xE7\xE3o ,Cliente ,Empenho ,Emiss\xE3o ,Vencimento ,"
                                     "Vencimento Original ,Valor ,Data Baixa ,Valor Baixa ,Tipo Baixa, Esp\xE9" "cie Cobran\xE7" "a "));
    const std::string linha = bytes.substr(fim + 2, bytes.find("\r\n", fim + 2) - fim - 2);
    const std::vector<std::string> campos = camposCsvReceber(linha);
    // Stops the test before fields are read by index, and shows that the comma in the client's
    // name has added no column.
    ASSERT_EQ(campos.size(), camposCsvReceber(cabecalho).size()) << linha;
    EXPECT_EQ(campos[1], "6001");
    EXPECT_EQ(campos[4], "Super, Cuiab\xE1");
    EXPECT_EQ(campos[10], "1234.50");
    EXPECT_EQ(campos[11], "");  // open title: no settlement date
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // Visits each data line; n is set in the body and then used by the step, which jumps past the
    // line break. As the file ends in \r\n, the last step lands on bytes.size() and the loop ends.
    for (size_t i = fim + 2, n; i < bytes.size(); i = n + 2) {
        n = bytes.find("\r\n", i);
        EXPECT_EQ(camposCsvReceber(bytes.substr(i, n - i)).size(), campos.size()) << bytes.substr(i, n - i);
    }
}

// ---- Instalments ----

struct ParcelasReceberTest : LoteReceberTest {
    void SetUp() override {
        LoteReceberTest::SetUp();
        // Set after the base SetUp, which has just cleared the separator. The hyphen fits the
        // number 1234-2 of the title inserted below, so its instalments go on from suffix 3.
        executaReceber("update orbek_fin.parametros set separador_sufixo_parcela = '-' where codigo_empresa = 1");
        executaReceber("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, "
                       "codigo_cliente, numero_titulo, sequencial_especie_titulo, origem, manual, id_especie_cobranca, "
                       "codigo_indice, data_emissao, data_vencimento_original, data_vencimento, valor, multa, usuario_criacao, codigo_empenho) values "
                       "(9001, 1, 1, 5101, '1234-2', 5, 'F', 0, 1, 1, '2027-01-02', '2027-01-10', '2027-01-10', 777.25, 2, 'FINANCEIRO', 3101)");
    }
    void TearDown() override {
        executaReceber("delete from orbek_rh.funcionario where codigo_funcionario = 992");
        LoteReceberTest::TearDown();
    }
    // Joins the created instalments into one string, ordered by number: number, original due date,
    // due date, value and fine. The pattern 1234-0% relies on the suffix having two digits, which
    // keeps the source title 1234-2 out. With no match the aggregate is null and the helper
    // returns <nulo>.
    static std::string parcelas() {
        return textoReceber("select string_agg(numero_titulo || ' ' || to_char(data_vencimento_original, 'dd/mm/yyyy') || ' ' "
                            "|| to_char(data_vencimento, 'dd/mm/yyyy') || ' ' || valor || ' ' || multa, '; ' order by numero_titulo) "
                            "from orbek_fin.titulo_receber where numero_titulo like '1234-0%'");
    }
    // Asks for two instalments 30 days apart, counted from 10/01/2027, so the due dates to expect
    // are 09/02 and 11/03. The number and value come from title 9001.
    static ParcelasTituloReceber pedido() {
        ParcelasTituloReceber p;
        p.Chave = 9001;
        p.Quantidade = 2;
        p.Vencimento = db::DateTime::fromDate(2027, 1, 10);
        p.Dias = 30;
        return p;
    }
};

TEST_F(ParcelasReceberTest, TwoInstalmentsThirtyDaysApart) {
    const std::vector<double> chaves = GeraParcelasTituloReceber(pedido());
    ASSERT_EQ(chaves.size(), 2u);
    // Each instalment carries the full 777.25 and the fine of 2: the value is repeated, not
    // divided by the quantity.
    EXPECT_EQ(parcelas(), "1234-03 09/02/2027 09/02/2027 777.25 2; 1234-04 11/03/2027 11/03/2027 777.25 2");
    EXPECT_EQ(textoReceber("select count(*) from orbek.clausula_in where chave = 33"), "2");
}

TEST_F(ParcelasReceberTest, ADuplicateCreatesNone) {
    // Takes the number of the second instalment, not the first, with the same client, date,
    // species and company. 1234-03 is free by itself, so the check below shows that it was not
    // left behind when 1234-04 was refused.
    executaReceber("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, "
                   "sequencial_especie_titulo, data_emissao, valor) values (9002, 1, 5101, '1234-04', 5, '2027-01-02', 1)");
    try {
        GeraParcelasTituloReceber(pedido());
        FAIL() << "a duplicate was accepted";
    } catch (const Refusal& r) {
        EXPECT_EQ(std::string(r.what()), "Operação não permitida! Já existe um título a receber com este mesmo número, cliente, "
                                         "data emissão, espécie e empresa!");
    }
    EXPECT_EQ(textoReceber("select string_agg(numero_titulo, ';') from orbek_fin.titulo_receber where numero_titulo like '1234-0%'"),
              "1234-04");
    EXPECT_EQ(textoReceber("select count(*) from orbek.clausula_in where chave = 33"), "0");
}

TEST_F(ParcelasReceberTest, InsideAnOpenTransactionNothingIsCommitted) {
    db::Database& base = baseReceber();
    base.StartTransaction();
    GeraParcelasTituloReceber(pedido());
    // The creation has to work inside a transaction that the caller opened and leave it open; the
    // rollback then takes the instalments away, which a commit along the way would have prevented.
    EXPECT_TRUE(base.InTransaction());
    base.Rollback();
    EXPECT_EQ(parcelas(), "<nulo>");
}

TEST_F(ParcelasReceberTest, DialogCreatesAndReportsTheLastKey) {
    // The list's login sees every title, also the instalments stamped with the session's login.
    executaReceber("insert into orbek_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_receber) values "
                   "(992, 'Financeiro', '" + QString::fromStdString(UsuarioBanco()).trimmed().toStdString() + "', 1)");
    TelaReceber l(false);
    abreChave(*l.lista, 9001);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    ui::ScriptedDialogs script;
    // Answers by the text of the message and not by its position, so another box along the way
    // does not use up the Yes.
    script.onMessage = [](const ui::Message& m) {
        if (m.text == q8("Confirma a criação das parcelas?")) return static_cast<int>(ui::mrYes);
        return static_cast<int>(ui::mrNone);
    };
    // The detail's button: the dialog is prepared and shown; a test answers it by clicking OK.
    QTimer vigia;
    // b_parcelaClick does not return while the dialog is open, so the timer has to act from inside
    // the dialog's event loop. It looks every 10 ms until the form is visible, and stops itself
    // before clicking OK, so that a message box opened by the click does not set it off again.
    QObject::connect(&vigia, &QTimer::timeout, [&vigia] {
        TF_GerarParcelasContasReceber* g = F_GerarParcelasContasReceber;
        if (!g || !g->isVisible()) return;
        vigia.stop();
        g->Edit1->setText(QStringLiteral("2"));
        g->B_OK->Click();
        g->Close();
    });
    vigia.start(10);
    d->DBEdit_Valor->setText(QStringLiteral("777,25"));  // what the shown screen holds
    d->b_parcelaClick(nullptr);
    EXPECT_TRUE(script.texts().contains(q8("Parcelas geradas com sucesso !"))) << script.texts().join("|").toStdString();
    EXPECT_EQ(parcelas(), "1234-03 09/02/2027 09/02/2027 777.25 2; 1234-04 11/03/2027 11/03/2027 777.25 2");
    // After the creation the list stands on the last instalment, not on the title that was split.
    EXPECT_EQ(l->Q_Titulo_Receber["NUMERO_TITULO"].asString(), "1234-04");
    EXPECT_TRUE(d->gerou_parcela);
}

// ---- Approval ----

struct AprovacaoReceberTest : LoteReceberTest {
    void SetUp() override {
        LoteReceberTest::SetUp();
        // Has to come after the base SetUp, whose cleaning sets this parameter to null.
        executaReceber("update orbek_fin.parametros set obrig_aprov_receber_manuais = 1 where codigo_empresa = 1");
    }
    // Asks the table itself, so a situation changed merely in the list's open row does not pass.
    static std::string situacao() {
        return textoReceber("select situacao_aprovacao from orbek_fin.titulo_receber where sequencial_titulo_receber = 6004");
    }
};

TEST_F(AprovacaoReceberTest, SendReturnAndRemoveApproval) {
    TelaReceber l(false);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    db::Query& t = l->Q_Titulo_Receber;
    ui::ScriptedDialogs script;
    abreChave(*l.lista, 6004);
    // Gives the caption a known start; the steps below follow it to "Retornar Edição" and back.
    d->B_EnviarAprovacao->setText(q8("Enviar Aprovação"));
    // P -> N: the situation and the stored report together.
    script.answer(ui::mrYes);
    d->B_EnviarAprovacaoClick(nullptr);
    EXPECT_EQ(script.messages().at(0).text, q8("Deseja Enviar para Aprovação o Título à Receber?"));
    EXPECT_EQ(situacao(), "N");
    // The underscore is escaped because it matches any character in a like pattern. The first four
    // bytes show that the stored content is a PDF, and the boolean comes back as the text t.
    EXPECT_EQ(textoReceber("select nome_relatorio like 'TR6004\\_%.PDF' and substr(relatorio_aprovacao, 1, 4) = '%PDF' "
                           "from orbek_fin.titulo_receber_anexo where sequencial_titulo_receber = 6004"),
              "t");
    EXPECT_EQ(t["DESCRICAO_SITUACAO_APROVACAO"].asString(), "Aguardando Aprovação");
    EXPECT_EQ(d->B_EnviarAprovacao->text(), q8("Retornar Edição"));
    EXPECT_TRUE(d->DBEdit_Numero->isReadOnly());
    // "N" is refused before any question.
    const size_t antes = script.messages().size();
    EXPECT_THROW(d->B_EnviarAprovacaoClick(nullptr), SilentAbort);
    ASSERT_EQ(script.messages().size(), antes + 1);
    EXPECT_TRUE(script.last().text.startsWith(q8("Existem Solicitações Pendentes de Aprovação para este Título!")));
    // Approved elsewhere: A -> P after the removal question.
    t.Cancel();
    executaReceber("update orbek_fin.titulo_receber set situacao_aprovacao = 'A', usuario_aprovacao = upper(session_user), "
                   "data_aprovacao = current_date where sequencial_titulo_receber = 6004");
    // The update above went past the screen, so the title is opened again to bring its A into the
    // row that the handler reads.
    abreChave(*l.lista, 6004);
    script.answer(ui::mrYes);
    d->B_EnviarAprovacaoClick(nullptr);
    EXPECT_EQ(script.messages().at(antes + 1).text, q8("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?"));
    EXPECT_EQ(situacao(), "P");
    // Removing the approval must also clear who approved it; coalesce turns the expected null into
    // a hyphen.
    EXPECT_EQ(textoReceber("select coalesce(usuario_aprovacao, '-') from orbek_fin.titulo_receber where sequencial_titulo_receber = 6004"),
              "-");
    EXPECT_EQ(d->B_EnviarAprovacao->text(), q8("Enviar Aprovação"));
    EXPECT_FALSE(d->DBEdit_Numero->isReadOnly());
    t.Cancel();
}

TEST_F(AprovacaoReceberTest, SettledTitleRefusedFirst) {
    TelaReceber l(false);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    ui::ScriptedDialogs script;
    abreChave(*l.lista, 6003);
    EXPECT_THROW(d->B_EnviarAprovacaoClick(nullptr), SilentAbort);
    // Exactly one message shows that the refusal came before the sending question, which would
    // have been another one.
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().text, q8("Operação não permitida! O Título já foi baixado."));
}

TEST_F(AprovacaoReceberTest, FailedReportLeavesThePendingState) {
    // The function lives in the session's temporary schema while its trigger sits on the real
    // table. The failure comes when the report is stored, the step that has to succeed together
    // with the change of situation.
    executaReceber("create or replace function pg_temp.recusa_anexo() returns trigger language plpgsql as "
                   "$$ begin raise exception 'anexo recusado'; end $$");
    executaReceber("create trigger recusa_anexo_teste before insert on orbek_fin.titulo_receber_anexo "
                   "for each row execute function pg_temp.recusa_anexo()");
    TelaReceber l(false);
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    ui::ScriptedDialogs script;
    abreChave(*l.lista, 6004);
    d->B_EnviarAprovacao->setText(q8("Enviar Aprovação"));
    script.answer(ui::mrYes);
    d->B_EnviarAprovacaoClick(nullptr);
    EXPECT_TRUE(script.last().text.startsWith(q8("Falha ao enviar o Título à Receber para Aprovação. Erro: "))) << script.last().text.toStdString();
    // Both sides must still say P: the table, because the change was undone, and the open row,
    // because the screen would otherwise show the title as sent.
    EXPECT_EQ(situacao(), "P");
    EXPECT_EQ(l->Q_Titulo_Receber["SITUACAO_APROVACAO"].asString(), "P");
    EXPECT_EQ(d->B_EnviarAprovacao->text(), q8("Enviar Aprovação"));
}

TEST_F(AprovacaoReceberTest, ANewManualTitleIsStoredPending) {
    executaReceber("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo, origem, manual, "
                   "valor) values (9003, 1, 'M-9003', 'D', 1, 10)");
    // The insert names no situation and passes through no form, so the P has to come from the
    // database.
    EXPECT_EQ(textoReceber("select situacao_aprovacao from orbek_fin.titulo_receber where sequencial_titulo_receber = 9003"), "P");
}

} // namespace

namespace {

TEST_F(LoteReceberTest, ListReportFollowsTheRowsAndTotals) {
    executaReceber("update orbek_fin.titulo_receber set valor = 1234.5 where sequencial_titulo_receber = 6001");
    TelaReceber l(false);
    abreTodosReceber(*l.lista);
    QString texto;
    // B_Print shows the preview and holds the click until it closes, so the text is read by a
    // callback queued beforehand. While the form is not visible the callback queues itself again,
    // at most 1000 times. If the preview does not appear, texto stays empty and the checks fail.
    std::function<void(int)> naPrevia = [&](int tentativas) {
        test::later([&, tentativas] {
            TF_Preview* v = F_Preview;
            if (v && v->isVisible()) {
                if (v->ppViewer1->document()) texto = v->ppViewer1->document()->pageTexts(0).join(QLatin1Char('\n'));
                v->Close();
            } else if (tentativas > 0) {
                naPrevia(tentativas - 1);
            }
        });
    };
    naPrevia(1000);
    l->B_Print->Click();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Listagem de Títulos a Receber"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("R-6001")));
    // The report shows 1234.5 in the Brazilian form, with a dot for thousands and a decimal comma,
    // unlike the CSV export, which writes 1234.50.
    EXPECT_TRUE(texto.contains(QStringLiteral("1.234,50"))) << texto.toStdString();
}

} // namespace
