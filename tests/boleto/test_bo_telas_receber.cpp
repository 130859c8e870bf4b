// The receivables' boleto screens: the print dialog of one title (tool-button layout, the base
// date of the updated value, the justification, the stored boleto reused, the web-service path
// with its our-number, list mode) and the complementary/substitute title (number proposal, the
// package's generation and undo as one transaction each, bank and account edits, printing).
#include "bo_fixture.h"

#include "boleto/bo_complementar_receber.h"
#include "boleto/bo_dialogo_boleto_receber.h"
#include "boleto/bo_telas_boleto.h"
#include "forms/u_pesquisa_global.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/fake_boleto_web.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QApplication>

using namespace orbek;
using namespace orbek::test;

namespace {

// The fixture, the value probes and nearly all the cases use this connection, so a probe made
// inside an open transaction reads that transaction's own uncommitted rows.
db::Database& conexaoTelas() { return conexaoDataBase(); }

// Reads the first column of the first row as text, so a test can compare a whole state with one
// string. No row and an SQL null both give "<nulo>" and cannot be told apart; a query that must
// show a null, or write it back, turns it into text itself with coalesce.
std::string valorTelas(const std::string& sql)
{
    db::Result r = conexaoTelas().execute(sql, {});
    if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return "<nulo>";
    // The pointer from PQgetvalue belongs to the result held by r. Returning a std::string copies
    // the text before r is destroyed.
    return PQgetvalue(r.get(), 0, 0);
}

// A statement run as a data load, without the tables' own triggers.
void semGatilhos(db::Database& d, const std::string& sql)
{
    // The setting and the statement must share one transaction, because "set local" lasts only
    // until it ends. If the statement throws, Commit is not reached and the transaction stays open
    // until TearDown or apagaFixtureTelas rolls it back.
    d.StartTransaction();
    // In the replica role PostgreSQL does not fire ordinary triggers, and foreign keys are checked
    // by such triggers too. The caller therefore has to write rows that are consistent by
    // themselves, including totals a trigger would have kept.
    d.execute("set local session_replication_role = replica");
    d.execute(sql);
    d.Commit();
}

// Counts the rows stored for one title. count(*) returns one non-null row even when nothing
// matches, so stoi never receives "<nulo>".
int boletosGuardados(int titulo)
{
    return std::stoi(valorTelas("select count(*) from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber = " +
                                std::to_string(titulo)));
}

// Fixture: client 128101; bank 341 agency 128101 with accounts 128101 ("PM", range 7000-7999),
// 128102 ("PA", range 8000-8999), 128103 (plain, 9000-9999), 128104 and 128105 (both number
// '12888'), 128106 ("PA" without range); bank 996 is not used. Species 128101 (CO, bank 341) and
// 128102 (type "OU"). Titles: 128101 on 128101 registered (our-number 7001, id "id-7001", one stored
// boleto); 128102 on 128102 numbered "."; 128103 on 128103 (original due date 2027-01-20);
// 128104 on 128106 numbered "."; 128110 "C128-02/X" (500, account 128103) and 128111
// "C128-03/X" of the same client; 128112 "A_-01" and 128113 "AB-02".
void criaFixtureTelas()
{
    // Rows go in from the referenced to the referring: client, agency, accounts, portfolio,
    // species, titles, then the boletos and the instruction. apagaFixtureTelas removes them in the
    // opposite direction, so a table added here needs its delete there.
    db::Database& d = conexaoTelas();
    d.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, cgc, tipo_pessoa, cep, endereco, numero,"
              " bairro, cidade, uf) values (128101, 'Casa de Carnes Telas', '11.222.333/0001-81', 'J', '78005-100',"
              " 'Rua Um', '1', 'Centro', 'Cuiabá', 'MT')");
    d.execute("insert into orbek_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia)"
              " values (128101, 341, '0912', '0')");
    // The number ranges do not overlap, so a drawn number tells which account it came from: the
    // first draw on 128102 gives 8000 and on 128103 gives 9000. Accounts 128104 and 128105 share
    // number '12888' and differ in digit and name, which is what makes a lookup by number
    // ambiguous.
    d.execute("insert into orbek_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, numero_conta, digito,"
              " sequencial_agencia, codigo_empresa, nome, codigo_cedente, digito_cedente, codigo_empresa_banco, aceite_cobranca,"
              " nosso_numero_ini, nosso_numero_fim, utiliza_cobrebemx, tipo_remessa) values"
              " (128101, 341, '12801', '1', 128101, 1, 'Conta PM', '12801', '1', '12801', 'N', 7000, 7999, 0, 'PM'),"
              " (128102, 341, '12802', '2', 128101, 1, 'Conta PA', '12802', '2', '12802', 'N', 8000, 8999, 0, 'PA'),"
              " (128103, 341, '12803', '3', 128101, 1, 'Conta Laser', '12803', '3', '12803', 'N', 9000, 9999, 0, null),"
              " (128104, 341, '12888', '4', 128101, 1, 'Conta Repetida A', '12888', '4', '12888', 'N', null, null, 0, null),"
              " (128105, 341, '12888', '5', 128101, 1, 'Conta Repetida B', '12888', '5', '12888', 'N', null, null, 0, null),"
              " (128106, 341, '12806', '6', 128101, 1, 'Conta PA sem faixa', '12806', '6', '12806', 'N', null, null, 0, 'PA')");
    d.execute("insert into orbek_fin.carteira (carteira, descricao, codigo_impressao, especie_boleto, dias_protesto)"
              " values ('128109', 'Carteira das telas', '109', 'DM', 0)");
    // Both species are on bank 341 and differ in type, so the screen's different treatment of the
    // bank field cannot come from the bank itself.
    d.execute("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, multa,"
              " percentual_mora_diaria, codigo_carteira) values"
              " (128101, 'Cobrança telas 341', 'CO', 341, 2, 0.033, '128109'),"
              " (128102, 'Carteira própria', 'OU', 341, 0, 0, '128109')");
    // Two kinds of title without an our-number are covered: '.' on 128102 and 128104, null on
    // others such as 128103. Numbers 'C128-02/X' and 'C128-03/X' are consecutive so that the
    // proposal for the first has to step over the second.
    d.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
              " codigo_cliente, numero_titulo, numero_titulo_banco, id_especie_cobranca, codigo_banco,"
              " sequencial_conta_corrente, data_emissao, data_vencimento_original, data_vencimento, valor, desconto,"
              " mora_diaria, multa, situacao_aprovacao, codigo_indice, id_integracao_plugboleto) values"
              " (128101, 1, 1, 128101, 'T128101', '7001', 128101, 341, 128101, date '2026-12-15', date '2027-01-20',"
              "  date '2027-01-20', 100, 0, 0, 0, 'A', 1, 'id-7001'),"
              " (128102, 1, 1, 128101, 'T128102', '.', 128101, 341, 128102, date '2026-12-15', date '2027-01-20',"
              "  date '2027-01-20', 200, 0, 0, 0, 'A', 1, null),"
              " (128103, 1, 1, 128101, 'T128103', null, 128101, 341, 128103, date '2026-12-15', date '2027-01-20',"
              "  date '2027-01-20', 300, 0, 0, 0, 'A', 1, null),"
              " (128104, 1, 1, 128101, 'T128104', '.', 128101, 341, 128106, date '2026-12-15', date '2027-01-20',"
              "  date '2027-01-20', 400, 0, 0, 0, 'A', 1, null),"
              " (128110, 1, 1, 128101, 'C128-02/X', null, 128101, 341, 128103, date '2026-11-15', date '2026-12-01',"
              "  date '2026-12-01', 500, 0, 0, 0, 'A', 1, null),"
              " (128111, 1, 1, 128101, 'C128-03/X', null, 128101, 341, 128103, date '2026-11-15', date '2027-01-01',"
              "  date '2027-01-01', 500, 0, 0, 0, 'A', 1, null),"
              " (128112, 1, 1, 128101, 'A_-01', null, 128101, 341, 128103, date '2026-11-15', date '2027-01-01',"
              "  date '2027-01-01', 50, 0, 0, 0, 'A', 1, null),"
              " (128113, 1, 1, 128101, 'AB-02', null, 128101, 341, 128103, date '2026-11-15', date '2027-01-01',"
              "  date '2027-01-01', 50, 0, 0, 0, 'A', 1, null)");
    // Title 128110 needs this stored boleto as well as the instruction below before a title can be
    // generated from it. For 128101 the row is the starting count of one in the reprint test.
    d.execute("insert into orbek_fin.titulo_receber_boleto (sequencial_titulo_receber, nome_arquivo, boleto_impresso, origem)"
              " values (128101, 'Tit128101.pdf', convert_to('%PDF-1.4 antigo', 'UTF8'), 'M'),"
              "        (128110, 'Tit128110.pdf', convert_to('%PDF-1.4 antigo', 'UTF8'), 'M')");
    // Title 128110 was withdrawn from the bank (the company's cancellation instruction 2), written
    // as a data load, without the instruction's own checks.
    semGatilhos(d, "insert into orbek_fin.instrucao_titulo (sequencial_titulo_receber, codigo_instrucao_cobranca) values (128110, 2)");
}

// Undoes the conversions the cases left behind through the package itself. The keys of generated
// titles are not chosen by this fixture, so the deletes by key range cannot be relied on to reach
// them.
void apagaConversoesTelas()
{
    db::Database& d = conexaoTelas();
    // The self-join goes from the origin row of a conversion to the destination title of the same
    // conversion. These boletos go first because exclui_titulo_complementar refuses to undo once
    // the generated title has a stored boleto.
    d.execute("delete from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber in (select i.sequencial_titulo_destino from orbek_fin.item_conversao_receber i   join orbek_fin.item_conversao_receber o on o.sequencial_conversao = i.sequencial_conversao  where o.sequencial_titulo_origem between 128101 and 128199)");
    // "distinct" makes the loop call the undo once for each origin title, even when several
    // conversion rows name it.
    d.execute("do $$ declare t double precision; begin for t in select distinct sequencial_titulo_origem from orbek_fin.item_conversao_receber           where sequencial_titulo_origem between 128101 and 128199 and origem = 'B' loop   perform pkg_titulo_receber.exclui_titulo_complementar(t); end loop; end $$");
}

// Runs before each case and once after the last, so it has to work when some or all of the rows
// are absent. Running it first also clears what an interrupted run left in the database.
void apagaFixtureTelas()
{
    db::Database& d = conexaoTelas();
    // After a failed statement PostgreSQL rejects everything else in that transaction until a
    // rollback, and semGatilhos opens transactions of its own, so an open one has to end here.
    if (d.InTransaction())
        d.Rollback();
    // Conversions are undone while the origin titles, their instructions and their receipts still
    // exist, since the package works on those rows.
    apagaConversoesTelas();
    semGatilhos(d, "delete from orbek_fin.instrucao_titulo where sequencial_titulo_receber between 128101 and 128199");
    semGatilhos(d, "delete from orbek_fin.recebimento_titulo where sequencial_titulo_receber between 128101 and 128199");
    d.execute("delete from orbek_fin.titulo_receb_inconsistencia where sequencial_titulo_receber between 128101 and 128199");
    // The row comes from the printing test, which homologates species 128101 with account 128103.
    // It is removed before the species and the account it names.
    d.execute("delete from orbek_fin.homologacao_boleto where id_especie_cobranca = 128101");
    d.execute("delete from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber between 128101 and 128199");
    d.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber between 128101 and 128199");
    d.execute("delete from orbek_fin.especie_cobranca where id_especie_cobranca between 128101 and 128102");
    d.execute("delete from orbek_fin.carteira where carteira = '128109'");
    d.execute("delete from orbek_fin.conta_corrente where sequencial_conta_corrente between 128101 and 128106");
    d.execute("delete from orbek_fin.agencia where sequencial_agencia = 128101");
    d.execute("delete from orbek_fin.cliente where codigo_cliente = 128101");
}

using Dialogo = TF_Titulo_Receber_Novo_Detalhe_Boleto;

// Opens the print dialog for one title without showing a window: FormShow is called directly. The
// output callback keeps a pointer to this object, so it must stay where it was built as long as
// the dialog lives.
struct DialogoAberto {
    std::unique_ptr<Dialogo> d{ui::create<Dialogo>(nullptr)};
    std::vector<std::string> saidas;
    explicit DialogoAberto(double titulo, bool lote = false)
    {
        // Replaces the real opening or printing of the file. A preview with a path is recorded as
        // "V|arquivo", a print as "I|arquivo", and an empty path leaves just the prefix. Returning
        // true reports the output as done.
        d->Producao->SaidaArquivo = [this](const std::string& c, bool v) {
            saidas.push_back(std::string(v ? "V|" : "I|") + (c.empty() ? "" : "arquivo"));
            return true;
        };
        // The title is set before FormShow, which prepares the screen for it. The list-mode flag
        // is set last, so FormShow runs before it in both modes.
        d->setSequencialTitulo(titulo);
        d->FormShow(d.get());
        d->setImpressaoBoletoPelaTelaTituloReceber(lote);
    }
};

// The web service of the dialogs is the fake on the loopback server while a test lives.
struct ServicoFalso {
    FakeBoletoWeb fake;
    // Copied during member initialisation, before the constructor body installs the new factory,
    // so it holds what the destructor has to put back.
    FabricaServicoBoletoWeb antes = ServicoBoletoWebReceber();
    std::vector<std::string> saidas;
    ServicoFalso()
    {
        const AjustesBoletoWeb a{fake.server.baseUrl(), fake.server.baseUrl() + "/", "11222333000181",
                                 "0123456789abcdef0123456789abcdef", 5000, 10};
        // The settings are captured by value because the local ends with the constructor, while
        // the factory is called later, when a dialog needs the service.
        ServicoBoletoWebReceber() = [a](const std::string& cnpj) -> std::unique_ptr<ServicoBoletoWeb> {
            net::Settings s;
            s.plainHttpCredentialHosts = {"127.0.0.1"};
            return std::make_unique<ServicoBoletoWebHttp>(a, cnpj, s);
        };
        // Records "Open" for a preview and "Print" for a print. The hook is global and captures
        // this object, so it must not outlive it.
        SaidaBoletoWebReceber() = [this](const std::string&, bool v) {
            saidas.push_back(v ? "Open" : "Print");
            return true;
        };
    }
    // The body runs before the members are destroyed, so both globals stop referring to this
    // object while the fake still exists. The factory returns to its former value and the output
    // hook becomes empty.
    ~ServicoFalso()
    {
        ServicoBoletoWebReceber() = antes;
        SaidaBoletoWebReceber() = {};
    }
};

// Both settings are kept as SQL text, because TearDownTestSuite splices them unquoted into an
// update: a null is read as the word 'null' and written back as a real null. This needs the
// parameter rows of company 1 to exist.
std::string emailAntes;
std::string cancelamentoAntes;

} // namespace

struct TelasBoletoReceberTest : ::testing::Test {
    static void SetUpTestSuite()
    {
        emailAntes = valorTelas("select coalesce(enviar_email_boleto::text, 'null') from orbek_fin.parametros where codigo_empresa = 1");
        cancelamentoAntes = valorTelas(
            "select coalesce(codigo_instrucao_cancelamento::text, 'null') from orbek_ven.parametros where codigo_empresa = 1");
        // Code 2 is the instruction the fixture writes for title 128110, so with this setting that
        // title counts as withdrawn from the bank. Without it, the generation tests would depend
        // on the database's own configuration.
        conexaoTelas().execute("update orbek_ven.parametros set codigo_instrucao_cancelamento = 2 where codigo_empresa = 1");
    }
    static void TearDownTestSuite()
    {
        // The e-mail setting is changed inside individual cases and is put back only here, so a
        // case that depends on it has to set it first.
        conexaoTelas().execute("update orbek_fin.parametros set enviar_email_boleto = " + emailAntes + " where codigo_empresa = 1");
        conexaoTelas().execute("update orbek_ven.parametros set codigo_instrucao_cancelamento = " + cancelamentoAntes +
                               " where codigo_empresa = 1");
        apagaFixtureTelas();
        // Setting a dialog's title writes it to the stored list with key 10, which belongs to no
        // fixture table and is cleared separately.
        LimpaClausulaIn(10);
    }
    // Each case stores boletos and draws our-numbers: it starts from the fixture as written.
    void SetUp() override
    {
        apagaFixtureTelas();
        criaFixtureTelas();
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test body at once, so a transaction the case opened can still
        // be active here.
        if (conexaoTelas().InTransaction())
            conexaoTelas().Rollback();
    }
};

// ---- The print dialog ----

TEST_F(TelasBoletoReceberTest, TheToolButtonsFollowTheCompanysBoletoEmailSetting)
{
    for (const bool email : {false, true}) {
        // The setting is written before the dialog is built, and each pass builds a new dialog, so
        // no layout carries over from the other value.
        conexaoTelas().execute(std::string("update orbek_fin.parametros set enviar_email_boleto = ") + (email ? "1" : "0") +
                               " where codigo_empresa = 1");
        DialogoAberto a(128103);
        // The dialog is never shown, so isVisible would be false for every button. isVisibleTo
        // asks whether the button would appear if the dialog did.
        EXPECT_EQ(a.d->B_Envia->isVisibleTo(a.d.get()), email);
        EXPECT_EQ(a.d->B_Envia->isEnabled(), email);
        std::vector<QString> ordem;
        // The order is read from the layout's items rather than from screen positions. Items
        // without a widget, such as spacers, give a null pointer and are passed over.
        QHBoxLayout* linha = a.d->ToolBar1->row();
        for (int i = 0; i < linha->count(); ++i)
            if (QWidget* w = linha->itemAt(i)->widget();
                w && w->isVisibleTo(a.d.get()) && (w->objectName().startsWith("B_") || w->objectName() == "ToolButton1"))
                ordem.push_back(w->objectName());
        // With e-mail off the send button has to drop out without disturbing the others: the
        // separator ToolButton1 still stands before the exit button.
        const std::vector<QString> esperado =
            email ? std::vector<QString>{"B_Visualiza", "B_Imprime", "B_Envia", "ToolButton1", "B_Sair"}
                  : std::vector<QString>{"B_Visualiza", "B_Imprime", "ToolButton1", "B_Sair"};
        EXPECT_EQ(ordem, esperado) << email;
    }
}

TEST_F(TelasBoletoReceberTest, TheUpdatedValueTakesAFutureOriginalDueDateAndRefusesAnEarlierBase)
{
    ui::ScriptedDialogs caixas;
    DialogoAberto a(128103);
    a.d->rdgValorDocumento->setItemIndex(2);
    // The handler is called directly after the index is set. It is what fills the base date, here
    // with the title's original due date of 2027-01-20.
    a.d->rdgValorDocumentoClick(nullptr);
    EXPECT_EQ(a.d->edtDataBase->Date(), QDate(2027, 1, 20));

    // Ten days before the due date of 2027-01-20. The justification that follows is longer than
    // ten characters, so the refusal can come only from the date.
    a.d->edtDataBase->setDate(QDate(2027, 1, 10));
    a.d->mmJustificativa->setText(QStringLiteral("Reemissão pedida pelo cliente"));
    // The refusal shows its message first and then throws SilentAbort. The checks after it prove
    // that the dialog stopped before storing a boleto or marking one as generated.
    EXPECT_THROW(a.d->B_VisualizaClick(nullptr), SilentAbort);
    EXPECT_EQ(caixas.last().text, QString::fromUtf8("A Data Base não pode ser menor que a data de vencimento!"));
    EXPECT_EQ(caixas.last().type, ui::MsgType::Information);
    EXPECT_EQ(boletosGuardados(128103), 0);
    EXPECT_FALSE(a.d->getNovoBoletoGerado());
}

// "curta" has five characters, below the minimum of ten. Both modes are expected to answer alike:
// the handlers return without throwing and each click shows a message, so preview plus print gives
// two.
TEST_F(TelasBoletoReceberTest, AShortJustificationRefusesOutsideListModeAndDoesNothingInIt)
{
    for (const bool lote : {false, true}) {
        ui::ScriptedDialogs caixas;
        DialogoAberto a(128103, lote);
        a.d->mmJustificativa->setText(QStringLiteral("curta"));
        a.d->B_VisualizaClick(nullptr);
        a.d->B_ImprimeClick(nullptr);
        ASSERT_EQ(caixas.messages().size(), 2u) << lote;
        EXPECT_EQ(caixas.last().text,
                  QString::fromUtf8("ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."));
        EXPECT_EQ(boletosGuardados(128103), 0);
        // A short justification is not recorded as an inconsistency of the title even in list
        // mode, unlike the base-date refusal, which is recorded there.
        EXPECT_EQ(valorTelas("select count(*) from orbek_fin.titulo_receb_inconsistencia where sequencial_titulo_receber = 128103"),
                  "0");
        EXPECT_TRUE(a.saidas.empty());
    }
}

TEST_F(TelasBoletoReceberTest, ASecondPreviewReopensTheBoletoTheFirstOneStored)
{
    ui::ScriptedDialogs caixas;
    DialogoAberto a(128103);
    a.d->mmJustificativa->setText(QStringLiteral("Primeira emissão do boleto"));
    a.d->B_VisualizaClick(nullptr);
    // Later checks make no sense without a first boleto, so this one ends the test. The captured
    // dialog texts are printed to show why the generation stopped.
    ASSERT_TRUE(a.d->getNovoBoletoGerado()) << caixas.texts().join(" | ").toStdString();
    EXPECT_EQ(boletosGuardados(128103), 1);
    const std::string numero =
        valorTelas("select numero_titulo_banco from orbek_fin.titulo_receber where sequencial_titulo_receber = 128103");
    // 9000 is the first number of the range of account 128103, drawn because the title had none.
    EXPECT_EQ(numero, "9000");
    a.d->B_VisualizaClick(nullptr);
    // The second preview neither stores another boleto nor draws another number: the count stays 1
    // and the account's current number stays at 9000, where a new draw would give 9001. The choice
    // of value is also locked by then.
    EXPECT_EQ(boletosGuardados(128103), 1);
    EXPECT_EQ(valorTelas("select nosso_numero_atual from orbek_fin.conta_corrente where sequencial_conta_corrente = 128103"), "9000");
    EXPECT_FALSE(a.d->rdgValorDocumento->isEnabled());
}

TEST_F(TelasBoletoReceberTest, AWebTitleNumberedWithADotGetsItsOurNumberBeforeRegistration)
{
    ServicoFalso s;
    ui::ScriptedDialogs caixas;
    DialogoAberto a(128102);
    a.d->mmJustificativa->setText(QStringLiteral("Registro no serviço de boletos"));
    a.d->B_VisualizaClick(nullptr);
    // Number and service id are joined in one value. A missing one makes the whole expression
    // null, which reads as "<nulo>" and fails the comparison. 8000 is the start of account
    // 128102's range.
    EXPECT_EQ(valorTelas("select numero_titulo_banco || '|' || id_integracao_plugboleto from orbek_fin.titulo_receber"
                         " where sequencial_titulo_receber = 128102"),
              "8000|id-8000")
        << caixas.texts().join(" | ").toStdString();
    // These are the registrations the fake received. Finding 8000 in the request itself shows that
    // the number was drawn before the title was sent, not filled in afterwards.
    const auto r = s.fake.registrados();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].value("TituloNossoNumero", ""), "8000");
    EXPECT_EQ(boletosGuardados(128102), 1);
    // The output comes through the web hook of ServicoFalso rather than the dialog's SaidaArquivo,
    // and a preview arrives there as "Open".
    EXPECT_EQ(s.saidas, std::vector<std::string>{"Open"});
}

TEST_F(TelasBoletoReceberTest, ARegisteredWebTitleIsSentAndStoredAgain)
{
    ServicoFalso s;
    ui::ScriptedDialogs caixas;
    // Gives the fake a state for the id the fixture stored on title 128101, so the dialog meets a
    // title the service already knows.
    s.fake.situacao("id-7001", "SALVO");
    DialogoAberto a(128101);
    a.d->mmJustificativa->setText(QStringLiteral("Segunda via do boleto"));
    a.d->B_ImprimeClick(nullptr);
    EXPECT_EQ(s.fake.registrados().size(), 1u) << caixas.texts().join(" | ").toStdString();
    // The fixture's boleto plus the new one make two: the old row is kept, not replaced. The title
    // still carries 7001, so sending it again draws no new number.
    EXPECT_EQ(boletosGuardados(128101), 2);
    EXPECT_EQ(s.saidas, std::vector<std::string>{"Print"});
    EXPECT_EQ(valorTelas("select numero_titulo_banco from orbek_fin.titulo_receber where sequencial_titulo_receber = 128101"), "7001");
}

TEST_F(TelasBoletoReceberTest, AFailedOurNumberIsShownOrRecordedAndNeverCommitsTheCallersTransaction)
{
    // Account 128106 has no number range, so no number can be drawn. The tests search for this
    // text inside the message, which leaves room for other words around it.
    const std::string motivo = "A conta corrente do título 128104 não tem faixa de nosso número cadastrada.";
    {
        ServicoFalso s;
        ui::ScriptedDialogs caixas;
        DialogoAberto a(128104);
        a.d->mmJustificativa->setText(QStringLiteral("Registro no serviço de boletos"));
        // The test plays the caller that already has a transaction open. After the failure it must
        // still be open: the dialog may neither commit nor end work it did not start.
        conexaoTelas().StartTransaction();
        EXPECT_THROW(a.d->B_ImprimeClick(nullptr), SilentAbort);
        EXPECT_TRUE(conexaoTelas().InTransaction());
        conexaoTelas().Rollback();
        ASSERT_FALSE(caixas.messages().empty());
        EXPECT_EQ(caixas.last().type, ui::MsgType::Error);
        EXPECT_NE(caixas.last().text.toStdString().find(motivo), std::string::npos) << caixas.last().text.toStdString();
        // The failure comes before the service is contacted, so no title is registered without a
        // number.
        EXPECT_TRUE(s.fake.registrados().empty());
    }
    {
        // The first block's service has been destroyed by now and its hooks restored, so this one
        // starts from the same globals.
        ServicoFalso s;
        ui::ScriptedDialogs caixas;
        DialogoAberto a(128104, true);
        a.d->mmJustificativa->setText(QStringLiteral("Registro no serviço de boletos"));
        // In list mode the same failure neither throws nor needs an answer; its reason is written
        // to the title's inconsistencies, so a run over many titles can go on.
        a.d->B_ImprimeClick(nullptr);
        EXPECT_TRUE(s.fake.registrados().empty());
        EXPECT_NE(valorTelas("select mensagem from orbek_fin.titulo_receb_inconsistencia where sequencial_titulo_receber = 128104")
                      .find(motivo),
                  std::string::npos);
    }
    // The '.' is still there after both attempts, so a failed draw leaves no partial number on the
    // title.
    EXPECT_EQ(valorTelas("select numero_titulo_banco from orbek_fin.titulo_receber where sequencial_titulo_receber = 128104"), ".");
}

// ---- Complementary and substitute titles ----

TEST(NumeroTituloComplementar, SplitsPrefixInstalmentAndSuffix)
{
    struct Caso {
        const char* numero;
        const char* separador;
        const char* prefixo;
        long long parcela;
        const char* sufixo;
    };
    // The cases fix the edges of the split. "02" is read as the number 2, and a number without a
    // separator is instalment 1. An empty separator works like "-". "-03" has an empty prefix, and
    // in "NF-A" the part after the separator is not a number, so it becomes the suffix and the
    // instalment stays 1.
    const Caso casos[] = {
        {"C128-02/X", "-", "C128", 2, "X"}, {"C128-02", "-", "C128", 2, ""}, {"C128", "-", "C128", 1, ""},
        {"C128.7/AB", ".", "C128", 7, "AB"}, {"C128-02/X", "", "C128", 2, "X"}, {"-03", "-", "", 3, ""},
        {"NF-A", "-", "NF", 1, "A"},
    };
    for (const Caso& c : casos) {
        const NumeroTituloComplementar n = DivideNumeroTituloComplementar(c.numero, c.separador);
        EXPECT_EQ(n.Prefixo, c.prefixo) << c.numero;
        EXPECT_EQ(n.Parcela, c.parcela) << c.numero;
        EXPECT_EQ(n.Sufixo, c.sufixo) << c.numero;
    }
}

// The second check guards against comparing with SQL LIKE, where "_" matches any character:
// 'A_-02' would then match the existing 'AB-02' and the proposal would move on to 3. The
// instalment is written with two digits, as in "04".
TEST_F(TelasBoletoReceberTest, TheProposedNumberSkipsTakenInstalmentsComparedByEquality)
{
    // Instalment 2 with suffix: 3 exists, 4 is proposed.
    EXPECT_EQ(ProximoNumeroTituloComplementar(conexaoTelas(), 128110), "C128-04/X");
    // "_" is a character of the number: "AB-02" is another title, "A_-02" is free.
    EXPECT_EQ(ProximoNumeroTituloComplementar(conexaoTelas(), 128112), "A_-02");
}

TEST_F(TelasBoletoReceberTest, GenerationAndUndoAreWholeAndTheUndoStopsAtAStoredBoleto)
{
    db::Database& c = conexaoTelas();
    // Calls the package for title 128110 with kind 'S', a substitute, leaving only the new number
    // and the account to vary. The calls run outside an explicit transaction, so a refused one is
    // undone alone and the connection remains usable.
    const auto gera = [&](const char* numero, double conta) {
        c.execute("select pkg_titulo_receber.gera_titulo_complementar(128110, $1, null, 128101, 341, $2,"
                  " timestamp '2027-02-10 00:00:00', 'S', 'VA')",
                  {db::Value(std::string(numero)), db::Value(conta)});
    };
    // Condenses the state to "conversions|value of the new title|open value of the origin". The
    // join leads from the origin row to the destination of the same conversion. With no conversion
    // max() is null, and coalesce turns it into '-' so that the concatenation does not become
    // null.
    const auto estado = [&] {
        return valorTelas("select count(*) || '|' || coalesce(max(t.valor)::text, '-') from orbek_fin.item_conversao_receber o"
                          " join orbek_fin.item_conversao_receber d on d.sequencial_conversao = o.sequencial_conversao"
                          "  and d.sequencial_titulo_destino is not null"
                          " join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = d.sequencial_titulo_destino"
                          " where o.sequencial_titulo_origem = 128110") +
               "|" + valorTelas("select pkg_titulo_receber.valor_aberto(128110)");
    };
    const std::string antes = estado();
    EXPECT_EQ(antes, "0|-|500");
    // Refusals leave everything as it was: a title whose boleto is not withdrawn from the bank, a
    // number taken, an account of another bank's number.
    semGatilhos(c, "delete from orbek_fin.instrucao_titulo where sequencial_titulo_receber = 128110");
    // The boleto is stored but the withdrawal instruction has just been removed, so this refusal
    // isolates that one condition. The next line restores it for the cases that follow.
    EXPECT_THROW(gera("C128-04/X", 128103), db::DatabaseError);
    semGatilhos(c, "insert into orbek_fin.instrucao_titulo (sequencial_titulo_receber, codigo_instrucao_cobranca) values (128110, 2)");
    EXPECT_THROW(c.execute("select pkg_titulo_receber.gera_titulo_complementar(128112, 'A_-02', null, 128101, 341, 128103,"
                           " timestamp '2027-02-10 00:00:00', 'S', 'VA')"),
                 db::DatabaseError);  // no boleto of 128112
    // The number belongs to title 128111 of the same client.
    EXPECT_THROW(gera("C128-03/X", 128103), db::DatabaseError);
    // A complement is for a title with receipts (this one has none).
    EXPECT_THROW(c.execute("select pkg_titulo_receber.gera_titulo_complementar(128110, 'C128-04/X', null, 128101, 341, 128103,"
                           " timestamp '2027-02-10 00:00:00', 'C', 'VA')"),
                 db::DatabaseError);
    // The account is moved to bank 1 for a single call, which still passes bank 341, and is moved
    // back before the state is compared.
    c.execute("update orbek_fin.conta_corrente set codigo_banco = 1 where sequencial_conta_corrente = 128105");
    EXPECT_THROW(gera("C128-04/X", 128105), db::DatabaseError);
    c.execute("update orbek_fin.conta_corrente set codigo_banco = 341 where sequencial_conta_corrente = 128105");
    // One comparison after all the refusals is enough, since a trace left by any of them would
    // still show in the state.
    EXPECT_EQ(estado(), antes);

    gera("C128-04/X", 128103);
    // The substitute takes the full 500 and the origin's open value drops to 0, so the amount is
    // owed once, not twice.
    EXPECT_EQ(estado(), "1|500|0");
    // The new title's key is known only after the generation. It is kept as text because it is
    // spliced into the statements below.
    const std::string novo = valorTelas(
        "select d.sequencial_titulo_destino from orbek_fin.item_conversao_receber o"
        " join orbek_fin.item_conversao_receber d on d.sequencial_conversao = o.sequencial_conversao"
        "  and d.sequencial_titulo_destino is not null where o.sequencial_titulo_origem = 128110");
    EXPECT_EQ(valorTelas("select numero_titulo || '|' || to_char(data_vencimento, 'YYYY-MM-DD') || '|' || sequencial_conta_corrente"
                         " from orbek_fin.titulo_receber where sequencial_titulo_receber = " + novo),
              "C128-04/X|2027-02-10|128103");
    // One at a time.
    EXPECT_THROW(gera("C128-05/X", 128103), db::DatabaseError);

    c.execute("insert into orbek_fin.titulo_receber_boleto (sequencial_titulo_receber, nome_arquivo, origem)"
              " values (" + novo + ", 'Tit.pdf', 'M')");
    // A try block is used instead of EXPECT_THROW because the message matters too: another
    // database error must not pass for this refusal. ADD_FAILURE covers the call that does not
    // throw.
    try {
        c.execute("select pkg_titulo_receber.exclui_titulo_complementar(128110)");
        ADD_FAILURE() << "undo after a stored boleto";
    } catch (const db::DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("Operação não permitida o boleto já foi impresso!"), std::string::npos);
    }
    EXPECT_EQ(estado(), "1|500|0");
    // Removing the stored boleto removes the only obstacle, so the same call now succeeds. It
    // restores the origin's open value and deletes the generated title, not just the conversion.
    c.execute("delete from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber = " + novo);
    c.execute("select pkg_titulo_receber.exclui_titulo_complementar(128110)");
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(valorTelas("select count(*) from orbek_fin.titulo_receber where sequencial_titulo_receber = " + novo), "0");
}

namespace {

using Complementar = TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;

// Opens the complementary screen without showing it. Title and origin are assigned before
// FormShow, which uses the title to propose the new number; origin "C" stands for a complement and
// "S" for a substitute.
struct ComplementarAberto {
    std::unique_ptr<Complementar> c{ui::create<Complementar>(nullptr)};
    explicit ComplementarAberto(double titulo, const char* origem = "C")
    {
        c->SequencialTitulo = titulo;
        c->v_origem_processo = origem;
        c->FormShow(c.get());
    }
};

} // namespace

TEST_F(TelasBoletoReceberTest, TheScreenProposesTheTitleAndACollectionSpeciesOnItsBankLocksTheBank)
{
    ComplementarAberto a(128110);
    EXPECT_EQ(a.c->edtTitulo->Text(), QStringLiteral("C128-04/X"));
    EXPECT_EQ(a.c->txtCliente->text(), QString::fromUtf8("128101 - Casa de Carnes Telas"));
    EXPECT_EQ(a.c->B_Gravar->text(), QStringLiteral("&Gravar"));
    // Detail and print act on the generated title, so they stay disabled until one exists. The
    // save test checks that they become enabled.
    EXPECT_FALSE(a.c->b_detalhe->isEnabled());
    EXPECT_FALSE(a.c->b_imprime->isEnabled());
    struct Caso {
        double especie;
        bool travado;
    };
    for (const Caso k : {Caso{128101, true}, Caso{128102, false}}) {
        // Bank 1 is set before each pass, so the result shows what the species did. Species 128101
        // replaces it with its own 341 and locks it; species 128102 leaves the 1 and unlocks the
        // field the first pass had locked.
        a.c->edtBanco->setValue(1);
        a.c->edtEspecieCobranca->setValue(k.especie);
        a.c->edtEspecieCobrancaExit(nullptr);
        EXPECT_EQ(!a.c->edtBanco->isEnabled(), k.travado) << k.especie;
        EXPECT_EQ(!a.c->btnBanco->isEnabled(), k.travado) << k.especie;
        EXPECT_EQ(a.c->edtBanco->asFloat(), k.travado ? 341 : 1) << k.especie;
        EXPECT_FALSE(a.c->edtContaCorrente->Value().has_value());  // the account is cleared
    }
}

TEST_F(TelasBoletoReceberTest, TwoAccountsOfOneNumberAskForTheAccountAndCancellingClearsIt)
{
    ui::ScriptedDialogs caixas;
    ComplementarAberto a(128110);
    a.c->edtBanco->setValue(341);
    a.c->edtContaCorrente->setValue(12888);
    bool pesquisou = false;
    // The action has to be registered before the exit handler runs, because that handler opens the
    // search itself. The flag proves the search really appeared, since the cleared fields alone
    // would not.
    whenShown(QStringLiteral("F_PesquisaGlobal"), [&](QWidget* w) {
        pesquisou = true;
        static_cast<TF_PesquisaGlobal*>(w)->B_CancelaClick(nullptr);
    });
    a.c->edtContaCorrenteExit(nullptr);
    EXPECT_TRUE(pesquisou);
    ASSERT_FALSE(caixas.messages().empty());
    EXPECT_EQ(caixas.messages().front().text,
              QString::fromUtf8("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na "
                                "pesquisa a seguir!"));
    // Cancelling must leave no half choice: the typed number, the internal account key and the
    // shown name are all cleared together.
    EXPECT_FALSE(a.c->edtContaCorrente->Value().has_value());
    EXPECT_EQ(a.c->v_sequencial_conta_corrente, 0);
    EXPECT_TRUE(a.c->txtDescricaoContaCorrente->text().isEmpty());
    // One account of the number: taken with its name.
    a.c->edtContaCorrente->setValue(12803);
    a.c->edtContaCorrenteExit(nullptr);
    // The typed value is the account's number, 12803, while the screen keeps the account's key,
    // 128103. Later steps work with the key.
    EXPECT_EQ(a.c->v_sequencial_conta_corrente, 128103);
    EXPECT_EQ(a.c->txtDescricaoContaCorrente->text(), QStringLiteral("Conta Laser"));
}

TEST_F(TelasBoletoReceberTest, SaveUndoAndPrintThroughTheScreen)
{
    ui::ScriptedDialogs caixas;
    ComplementarAberto a(128110, "S");
    a.c->edtDataVencimento->setDate(QDate(2027, 2, 10));
    // An account that is not the typed bank's number is refused before anything is written.
    a.c->v_sequencial_conta_corrente = 128101;
    // The button ends with SilentAbort after its message, and the count that follows shows that no
    // conversion was written.
    EXPECT_THROW(a.c->B_GravarClick(nullptr), SilentAbort);
    EXPECT_EQ(caixas.last().text, QString::fromUtf8("Número da conta inválido ou não pertence ao Banco! Verifique!"));
    EXPECT_EQ(valorTelas("select count(*) from orbek_fin.item_conversao_receber where sequencial_titulo_origem = 128110"), "0");

    a.c->v_sequencial_conta_corrente = 128103;
    a.c->B_GravarClick(nullptr);
    // One button both saves and undoes, and its caption tells which action the next click takes.
    // The rest of the test needs the generated title, hence the ASSERT.
    ASSERT_EQ(a.c->B_Gravar->text(), QStringLiteral("&Desfazer")) << caixas.texts().join(" | ").toStdString();
    // The field is read as a double. Going through long long avoids the decimals that
    // std::to_string would add to a double, which would break the comparison and the SQL below.
    const std::string novo = std::to_string(static_cast<long long>(a.c->Q_TituloReceberGerado["SEQUENCIAL_TITULO_RECEBER"].asFloat()));
    EXPECT_EQ(caixas.last().text.toStdString(), "Conversão realizada com sucesso! Gerado a Chave " + novo);
    EXPECT_TRUE(a.c->b_detalhe->isEnabled());
    EXPECT_TRUE(a.c->b_imprime->isEnabled());

    // Printing before any boleto: only for a homologated species and account.
    bool mostrou = false;
    // No homologation exists yet for species 128101 with account 128103, so the click ends in a
    // message that names the account by its number, 12803.
    a.c->b_imprimeClick(nullptr);
    EXPECT_NE(caixas.last().text.toStdString().find("Não está homologada a impressão de boleto para a conta 12803"),
              std::string::npos)
        << caixas.last().text.toStdString();
    conexaoTelas().execute("insert into orbek_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca,"
                           " sequencial_conta_corrente, homologado) values (128101, 128101, 128103, 1)");
    // With the homologation in place the click opens the print dialog. The callback is registered
    // beforehand and closes the dialog, so the click can return.
    whenShown(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"), [&](QWidget* w) {
        mostrou = true;
        static_cast<Dialogo*>(w)->Close();
    });
    a.c->b_imprimeClick(nullptr);
    EXPECT_TRUE(mostrou);

    // Undo after a stored boleto: refused, nothing changes.
    conexaoTelas().execute("insert into orbek_fin.titulo_receber_boleto (sequencial_titulo_receber, nome_arquivo, origem)"
                           " values (" + novo + ", 'Tit.pdf', 'M')");
    // The undo asks for confirmation, so the answer is supplied before the click. The second
    // attempt below supplies its own.
    caixas.answer(ui::mrYes);
    a.c->B_GravarClick(nullptr);
    EXPECT_EQ(caixas.last().text, QString::fromUtf8("Operação não permitida o boleto já foi impresso!"));
    EXPECT_EQ(caixas.last().type, ui::MsgType::Error);
    // The generated title survives the refusal and the button still offers the undo, so screen and
    // database agree.
    EXPECT_EQ(valorTelas("select count(*) from orbek_fin.titulo_receber where sequencial_titulo_receber = " + novo), "1");
    EXPECT_EQ(a.c->B_Gravar->text(), QStringLiteral("&Desfazer"));

    conexaoTelas().execute("delete from orbek_fin.titulo_receber_boleto where sequencial_titulo_receber = " + novo);
    caixas.answer(ui::mrYes);
    a.c->B_GravarClick(nullptr);
    EXPECT_EQ(caixas.last().text, QString::fromUtf8("Conversão desfeita com sucesso!"));
    EXPECT_EQ(a.c->B_Gravar->text(), QStringLiteral("&Gravar"));
    // The open value is back to the full 500, which shows that the undo reached the origin title
    // and not only the screen.
    EXPECT_EQ(valorTelas("select pkg_titulo_receber.valor_aberto(128110)"), "500");
}

TEST_F(TelasBoletoReceberTest, APlainLoginGeneratesButUndoesOnlyWithTheRightToCancelSettlements)
{
    // The generation settles the title by the conversion; its undo cancels that settlement, which
    // takes the employee's right to cancel settlements (FINANCEIRO has none in the demo).
    db::Database login;
    // A second connection under another login, because the right is tied to who is connected. Its
    // statements commit on their own, so the probes on the main connection see the results.
    login.connect(connectionString("FINANCEIRO", "financeiro"));
    login.execute("select pkg_titulo_receber.gera_titulo_complementar(128110, 'C128-04/X', null, 128101, 341, 128103,"
                  " timestamp '2027-02-10 00:00:00', 'S', 'VT')");
    EXPECT_EQ(valorTelas("select pkg_titulo_receber.valor_aberto(128110)"), "0");
    EXPECT_EQ(valorTelas("select count(*) from orbek_fin.titulo_receber where numero_titulo = 'C128-04/X'"), "1");
    EXPECT_THROW(login.execute("select pkg_titulo_receber.exclui_titulo_complementar(128110)"), db::DatabaseError);
    // The refused undo changed nothing: the origin stays settled and the substitute still exists.
    EXPECT_EQ(valorTelas("select pkg_titulo_receber.valor_aberto(128110)"), "0");
    EXPECT_EQ(valorTelas("select count(*) from orbek_fin.titulo_receber where numero_titulo = 'C128-04/X'"), "1");
    // The same undo through the main connection succeeds, so the earlier refusal came from the
    // login and not from the state of the titles.
    conexaoTelas().execute("select pkg_titulo_receber.exclui_titulo_complementar(128110)");
    EXPECT_EQ(valorTelas("select pkg_titulo_receber.valor_aberto(128110)"), "500");
    EXPECT_EQ(valorTelas("select count(*) from orbek_fin.titulo_receber where numero_titulo = 'C128-04/X'"), "0");
}

TEST_F(TelasBoletoReceberTest, TheRegisteredScreensOpenTheDialogAndNeedTheListsTitleForTheComplementary)
{
    const TelasBoletoCobranca telas;
    std::unique_ptr<DialogoBoletoReceber> d = telas.CriaDialogoBoleto(nullptr);
    EXPECT_NE(dynamic_cast<Dialogo*>(d.get()), nullptr);
    d->setSequencialTitulo(128103);
    // Setting the title also stores it in the list with key 10. string_agg would show any other
    // entry beside it, so the list holds this title alone.
    EXPECT_EQ(valorTelas("select string_agg(numero::text, ',') from orbek.clausula_in where chave = 10"),
              "128103");
    // No title is selected for this call, so the screen has to answer with a message instead of
    // opening.
    EXPECT_EQ(mensagemDe([&] { telas.BoletoComplementar(nullptr, "S"); }), "Nenhum título a receber selecionado.");
}

TEST_F(TelasBoletoReceberTest, InListModeARefusalBecomesTheTitlesInconsistencyAndTheEmailAsksItsOwnJustification)
{
    // Taken before either attempt, so both can be checked for not having stored a boleto.
    const int guardados = boletosGuardados(128103);
    {
        ui::ScriptedDialogs caixas;
        DialogoAberto a(128103, true);
        // Only the index is set and the click handler is not called, so the test gives the base
        // date itself, again ten days before the due date.
        a.d->rdgValorDocumento->setItemIndex(2);
        a.d->edtDataBase->setDate(QDate(2027, 1, 10));
        a.d->mmJustificativa->setText(QStringLiteral("Reemissão pedida pelo cliente"));
        a.d->B_ImprimeClick(nullptr);
        EXPECT_TRUE(caixas.messages().empty());
        // The refusal that outside list mode shows a message and throws is stored here instead.
        // string_agg would join several rows with '|', so equality also proves there is exactly
        // one.
        EXPECT_EQ(valorTelas("select string_agg(mensagem, '|') from orbek_fin.titulo_receb_inconsistencia"
                             " where sequencial_titulo_receber = 128103"),
                  "A Data Base não pode ser menor que a data de vencimento!");
        EXPECT_EQ(boletosGuardados(128103), guardados);
    }
    conexaoTelas().execute("delete from orbek_fin.titulo_receb_inconsistencia where sequencial_titulo_receber = 128103");
    // The send button is enabled only with this setting on, so it is written before the dialog
    // opens.
    conexaoTelas().execute("update orbek_fin.parametros set enviar_email_boleto = 1 where codigo_empresa = 1");
    ui::ScriptedDialogs caixas;
    DialogoAberto a(128103);
    a.d->mmJustificativa->setText(QStringLiteral("curta"));
    a.d->B_EnviaClick(nullptr);
    ASSERT_EQ(caixas.messages().size(), 1u);
    // Sending by e-mail checks the length itself and has its own wording, compared here character
    // by character. A single message shows that it does not also run the print check.
    EXPECT_EQ(caixas.last().text,
              QString::fromUtf8("ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."));
    EXPECT_EQ(boletosGuardados(128103), guardados);
}

TEST_F(TelasBoletoReceberTest, AComplementTakesWhatIsLeftOfAPartlyReceivedTitleAndItsUndoLeavesTheReceipt)
{
    // Title 128111 (500) received 200 before, its boleto stored and withdrawn from the bank.
    db::Database& c = conexaoTelas();
    semGatilhos(c, "insert into orbek_fin.recebimento_titulo (sequencial_titulo_receber, data, valor, valor_liquido)"
                   " values (128111, timestamp '2026-12-10 00:00:00', 200, 200)");
    // The receipt was inserted without triggers, so the title's received total has to be set by
    // hand for the two to agree.
    semGatilhos(c, "update orbek_fin.titulo_receber set valor_recebido = 200 where sequencial_titulo_receber = 128111");
    semGatilhos(c, "insert into orbek_fin.instrucao_titulo (sequencial_titulo_receber, codigo_instrucao_cobranca) values (128111, 2)");
    c.execute("insert into orbek_fin.titulo_receber_boleto (sequencial_titulo_receber, nome_arquivo, origem)"
              " values (128111, 'Tit128111.pdf', 'M')");
    // Gives "open value|received|settled". Here 500 less the receipt of 200 reads "300|200|false".
    const auto situacao = [] {
        return valorTelas("select pkg_titulo_receber.valor_aberto(128111) || '|' || valor_recebido || '|' ||"
                          " (data_baixa is not null)::text from orbek_fin.titulo_receber where sequencial_titulo_receber = 128111");
    };
    EXPECT_EQ(situacao(), "300|200|false");
    EXPECT_THROW(c.execute("select pkg_titulo_receber.gera_titulo_complementar(128111, 'C128-05/X', null, 128101, 341, 128103,"
                           " timestamp '2027-02-10 00:00:00', 'S', 'VA')"),
                 db::DatabaseError);  // a substitute is for a title without receipts
    // The same arguments as the refused call, with only the kind changed to 'C'. That isolates the
    // rule: a complement requires receipts and a substitute forbids them.
    c.execute("select pkg_titulo_receber.gera_titulo_complementar(128111, 'C128-05/X', null, 128101, 341, 128103,"
              " timestamp '2027-02-10 00:00:00', 'C', 'VA')");
    // The conversion settles the remaining 300 on top of the 200 already received, so the origin
    // shows 500 received and a settlement date, while the new title carries the 300.
    EXPECT_EQ(situacao(), "0|500|true");
    EXPECT_EQ(valorTelas("select valor from orbek_fin.titulo_receber where numero_titulo = 'C128-05/X'"), "300");
    c.execute("select pkg_titulo_receber.exclui_titulo_complementar(128111)");
    // The undo takes back only the 300 of the conversion. The earlier receipt of 200 stays, so the
    // title returns to 300 open and not to its full 500.
    EXPECT_EQ(situacao(), "300|200|false");
    EXPECT_EQ(valorTelas("select count(*) from orbek_fin.titulo_receber where numero_titulo = 'C128-05/X'"), "0");
}
