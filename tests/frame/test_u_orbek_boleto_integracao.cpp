// Boleto printability checks (homologation, transmission of the note) and the integration-console
// switches with the outside-ERP procedure runner, on the shared connection.
#include "frame/u_orbek_arquivos.h"
#include "frame/u_orbek_boleto.h"
#include "frame/u_orbek_integracao.h"
#include "platform/db/db.h"
#include "platform/ui/messages.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbek {
namespace {

// Base of both database fixtures. The connection is opened once per suite and registered under an
// alias, because the functions tested take no connection argument. Rows persist from one test to
// the next, so each derived SetUp must empty the tables it uses.
class BancoCompartilhado : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        banco = new db::Database(db::kDataBaseAlias);
        banco->connect(test::connectionString());
    }
    static void TearDownTestSuite()
    {
        // Boletos and Integracao use this same static one after the other; deleting the connection
        // here lets the next suite open its own under the same alias.
        delete banco;
        banco = nullptr;
    }
    static void exec(const std::string& sql, const std::vector<db::Value>& valores = {})
    {
        banco->execute(sql, valores);
    }
    // Gives the first column of the first row, or "<nenhuma>" when there is no row, so that an
    // empty result is not confused with an empty text.
    static std::string texto(const std::string& sql)
    {
        db::Query q(*banco);
        q.SQL().setText(sql);
        q.Open();
        return q.Eof() ? "<nenhuma>" : q.Fields(0).asString();
    }

    static db::Database* banco;
    // Being a plain member, it is new for each test, so its list of messages starts empty; it
    // records the dialogs that the tests then inspect.
    ui::ScriptedDialogs dialogos;
};
db::Database* BancoCompartilhado::banco = nullptr;

// ---------------------------------------------------------------------------------------------
// Boletos
// ---------------------------------------------------------------------------------------------

const char* const avisoTransmissao = "ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !";

std::string avisoHomologacao(const std::string& conta, const std::string& especie)
{
    // The comparison is exact, including the two spaces before "e não". The account comes as
    // number, dash and digit, and the species as five figures padded with zeros, such as "00001".
    return "ATENÇÃO: Não está homologada a impressão de boleto para a conta " + conta + ", espécie de cobrança " +
           especie + "  e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!";
}

class Boletos : public BancoCompartilhado {
protected:
    void SetUp() override
    {
        // The relations go before the titles and the accounts go last, so no delete leaves a row
        // pointing at one already gone.
        for (const char* t : {"relacionamento_titulo_receber", "titulo_receber", "homologacao_boleto", "banco",
                              "conta_corrente"})
            exec(std::string("delete from orbek_fin.") + t);
        exec("delete from orbek_mat.nota_saida");
        exec("delete from orbek_nfe.nota_fiscal");
        // Accounts 10 (bank 1's default), 20 and 30; species 1 homologated on accounts 10 and 30.
        exec("insert into orbek_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito) values "
             "(10, '1234', '5'), (20, '9876', null), (30, '5555', 'X')");
        exec("insert into orbek_fin.banco (codigo_banco, nome_banco, sequencial_conta_corrente) values (1, 'Banco', 10)");
        // The first row leaves homologado null and the tests still expect species 1 on account 10
        // to pass, so a null here does not mean a refusal.
        exec("insert into orbek_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, "
             "sequencial_conta_corrente, homologado) values (1, 1, 10, null), (2, 1, 30, 1)");
    }
    // A title of bank 1 related to a note.
    void titulo(double seq, double especie, db::Value correspondente, db::Value propria, double nota)
    {
        // The bank is fixed at 1, so a title with both accounts null falls back to that bank's
        // default, account 10.
        exec("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, id_especie_cobranca, codigo_banco, "
             "seq_conta_correspondente, sequencial_conta_corrente) values ($1, $2, 1, $3, $4)",
             {seq, especie, correspondente, propria});
        exec("insert into orbek_fin.relacionamento_titulo_receber values ($1, $2)", {seq, nota});
    }
    void nota(double seq, db::Value idNfe, const char* situacao = nullptr, db::Value forma = db::Value())
    {
        exec("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal) values ($1, $2)", {seq, idNfe});
        // A null idNfe makes a note without an electronic invoice: only the nota_saida row exists,
        // and situacao and forma are ignored.
        if (!idNfe.isNull())
            exec("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao) values ($1, $2, $3)",
                 {idNfe, situacao ? db::Value(situacao) : db::Value(), forma});
    }
};

TEST_F(Boletos, BoletoHomologado)
{
    // The arguments are the account text for the warning, whether to warn, the species and the
    // account's sequence. The lookup uses the last two; with the second one false a refusal is
    // silent.
    EXPECT_TRUE(BoletoHomologado("1234-5", true, 1, 10));
    EXPECT_TRUE(dialogos.messages().empty());
    EXPECT_FALSE(BoletoHomologado("9876-", false, 1, 20));
    EXPECT_TRUE(dialogos.messages().empty());
    EXPECT_FALSE(BoletoHomologado("9876-", true, 1, 20)); // species first, then the account
    ASSERT_EQ(dialogos.messages().size(), 1u);
    // Account 20 has no digit in the table, which is why its text ends in a bare dash.
    EXPECT_EQ(dialogos.last().text.toStdString(), avisoHomologacao("9876-", "00001"));
    EXPECT_EQ(dialogos.last().caption.toStdString(), ".:: Advertência ::.");
    EXPECT_EQ(dialogos.last().type, ui::MsgType::Warning);
    EXPECT_EQ(dialogos.last().buttons, ui::mbOK);
    EXPECT_FALSE(BoletoHomologado("1234-5", true, 10, 1)); // the pair the other way round is another pair
}

TEST_F(Boletos, PodeImprimirBoletoTitulo)
{
    nota(500, db::Value());          // no electronic invoice
    nota(501, 9001, "A", 1.0);       // authorised
    nota(502, 9002, "P", 2.0);       // contingency, not yet transmitted
    // The pair 502 and 503 separates the two reasons: both are in situation P, but only issue mode
    // 1 blocks printing. Mode 2 passes, and so does the null mode of note 504.
    nota(503, 9003, "P", 1.0);       // normal issue, not transmitted
    nota(504, 9004, "P", db::Value()); // issue mode unknown
    titulo(1, 1, db::Value(), db::Value(), 500);  // bank default account 10
    // Its own account, 20, is not homologated, so a true result for this title can only mean that
    // account 30 was the one checked.
    titulo(2, 1, 30.0, 20.0, 501);                // correspondent account 30 wins
    titulo(3, 1, db::Value(), 30.0, 502);         // own account 30
    titulo(4, 1, db::Value(), 10.0, 503);
    titulo(5, 1, db::Value(), 20.0, 500);         // account 20 not homologated
    titulo(6, 1, db::Value(), 10.0, 504);
    struct Caso {
        double titulo;
        bool esperado;
        std::string aviso;
    };
    // Title 4 shows the second check: account 10 passes for species 1, then note 503 stops it with
    // the transmission warning. Title 5 stops at the first check, on account 20, though its note
    // would have passed.
    const std::vector<Caso> casos = {
        {1, true, ""},
        {2, true, ""},
        {3, true, ""},
        {4, false, avisoTransmissao},
        {5, false, avisoHomologacao("9876-", "00001")},
        {6, true, ""},
        {99, false, ""}, // no such title: no message
    };
    for (const auto& c : casos) {
        // The recorded messages add up, so they are cleared for each case; otherwise the count of
        // one below would include earlier warnings.
        dialogos.clear();
        EXPECT_EQ(PodeImprimirBoletoTitulo(c.titulo), c.esperado) << c.titulo;
        if (c.aviso.empty()) {
            EXPECT_TRUE(dialogos.messages().empty()) << c.titulo;
        } else {
            ASSERT_EQ(dialogos.messages().size(), 1u) << c.titulo;
            EXPECT_EQ(dialogos.last().text.toStdString(), c.aviso);
            EXPECT_EQ(dialogos.last().caption.toStdString(), ".:: Advertência ::.");
        }
    }
}

TEST_F(Boletos, PodeImprimirBoletosNotaChecksEveryGroup)
{
    nota(600, db::Value());
    // Two groups without homologation (species 2 on account 10, species 1 on account 20), the
    // second with two titles: two warnings, one per group.
    titulo(11, 2, db::Value(), db::Value(), 600);
    titulo(12, 1, db::Value(), 20.0, 600);
    titulo(13, 1, db::Value(), 20.0, 600);
    EXPECT_FALSE(PodeImprimirBoletosNota(600));
    ASSERT_EQ(dialogos.messages().size(), 2u);
    // Both refusals are reported, so the check does not stop at the first group that fails. Title
    // 11 has no account of its own, and "1234-5" is the bank's default account 10.
    EXPECT_EQ(dialogos.messages()[0].text.toStdString(), avisoHomologacao("1234-5", "00002"));
    EXPECT_EQ(dialogos.messages()[1].text.toStdString(), avisoHomologacao("9876-", "00001"));

    dialogos.clear();
    nota(601, db::Value());
    titulo(14, 1, db::Value(), db::Value(), 601);
    // The two titles resolve to different accounts, 10 through the bank and 30 through the
    // correspondent, and both are homologated for species 1.
    titulo(15, 1, 30.0, db::Value(), 601);
    EXPECT_TRUE(PodeImprimirBoletosNota(601));
    // With no group to check nothing can fail, so the answer is true. This differs from
    // PodeImprimirBoletoTitulo, which answers false for a title that does not exist.
    EXPECT_TRUE(PodeImprimirBoletosNota(602)); // a note without titles
    EXPECT_TRUE(dialogos.messages().empty());
}

// ---------------------------------------------------------------------------------------------
// Integration console
// ---------------------------------------------------------------------------------------------

class Integracao : public BancoCompartilhado {
protected:
    static void SetUpTestSuite()
    {
        // This static method hides the one of the base class, so the base must be called by name,
        // and first: the statements below need its open connection.
        BancoCompartilhado::SetUpTestSuite();
        // A stand-in of the outside ERP's procedures: each call is recorded.
        exec("create schema if not exists pkg_teste_protheus");
        exec("create table if not exists pkg_teste_protheus.chamada (recurso text, chave text, operacao text, "
             "complemento text)");
        // The first value stored is a marker, '2' here and '3' in grava3, so the record shows
        // which of the two procedures was reached, and thus how many arguments were passed.
        exec("create or replace procedure pkg_teste_protheus.grava(p_chave varchar, p_operacao varchar) "
             "language sql as $$ insert into pkg_teste_protheus.chamada values ('2', p_chave, p_operacao, null) $$");
        exec("create or replace procedure pkg_teste_protheus.grava3(p_chave varchar, p_operacao varchar, "
             "p_complemento varchar) language sql as "
             "$$ insert into pkg_teste_protheus.chamada values ('3', p_chave, p_operacao, p_complemento) $$");
        // The key is put into the error text so that a test can see the database's own message
        // arrive in the dialog: key C-1 gives "Produto C-1 sem grupo".
        exec("create or replace procedure pkg_teste_protheus.falha(p_chave varchar, p_operacao varchar) "
             "language plpgsql as $$ begin raise exception 'Produto % sem grupo', p_chave; end $$");
    }
    void SetUp() override
    {
        // The procedures stay for the whole suite, but the recorded calls and the console's rows
        // are emptied for each test; resources go before the APIs they belong to.
        exec("delete from pkg_teste_protheus.chamada");
        exec("delete from orbek_mat.integracao_log");
        exec("delete from orbek_mat.integracao_recurso");
        exec("delete from orbek_mat.integracao_api");
    }
    void api(double id, const std::string& nome, db::Value url)
    {
        exec("insert into orbek_mat.integracao_api (id_integracao_api, nome, url) values ($1, $2, $3)", {id, nome, url});
    }
    void recurso(double id, double api, const std::string& nome, db::Value procedimento = db::Value())
    {
        exec("insert into orbek_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
             "stored_procedure) values ($1, $2, $3, $4)",
             {id, api, nome, procedimento});
    }
    std::string chamadas()
    {
        // Each call becomes "marker|key|operation|complement", with SQL nulls spelt out so that
        // they differ from empty text. string_agg over no rows gives null, which the outer
        // coalesce turns into an empty string.
        return texto("select coalesce(string_agg(recurso || '|' || coalesce(chave, '<null>') || '|' || "
                     "coalesce(operacao, '<null>') || '|' || coalesce(complemento, '<null>'), ';'), '') "
                     "from pkg_teste_protheus.chamada");
    }
};

TEST_F(Integracao, Switches)
{
    EXPECT_FALSE(IntegracaoProtheusAtiva());
    api(1, "ERP Protheus Matriz", db::Value());
    recurso(1, 1, "GRUPO");
    EXPECT_FALSE(IntegracaoProtheusAtiva()); // no URL
    // The resource is registered, but an API without a URL switches off its resources as well as
    // itself.
    EXPECT_FALSE(RecursoIntegracaoAtivo("protheus", "GRUPO"));
    exec("update orbek_mat.integracao_api set url = '' where id_integracao_api = 1");
    EXPECT_FALSE(IntegracaoProtheusAtiva()); // an empty URL is no URL
    exec("update orbek_mat.integracao_api set url = 'https://erp.exemplo/api' where id_integracao_api = 1");
    EXPECT_TRUE(IntegracaoProtheusAtiva());

    api(2, "Console Webhooks 100%", "https://hooks.exemplo");
    recurso(2, 2, "OrdemCompra");
    struct Caso {
        const char* api;
        const char* recurso;
        bool esperado;
    };
    // The API name matches any part of the registered name, ignoring case, and its characters are
    // literal. As LIKE patterns, "1_0" would match the "100" in "100%" and "Console%Hooks" would
    // match "Console Webhooks", so both must give false.
    const std::vector<Caso> casos = {
        {"protheus", "grupo", true},   {"PrOtHeUs mAtRiZ", "GRUPO", true}, {"Matriz", "Grupo", true},
        {"webhooks", "ORDEMCOMPRA", true}, {"100%", "ordemcompra", true},  {"1_0", "ordemcompra", false},
        {"Console%Hooks", "ordemcompra", false}, // no wildcards   {"protheus", "ORDEMCOMPRA", false}, {"outra", "GRUPO", false},
        {"", "GRUPO", true}, // an empty name is part of every name
        {"protheus", "FAMILIA", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RecursoIntegracaoAtivo(c.api, c.recurso), c.esperado) << c.api << " / " << c.recurso;
}

TEST_F(Integracao, ExecutaRecursoProtheusBindsItsArguments)
{
    api(1, "Protheus", "https://erp.exemplo");
    api(2, "Outro ERP", "https://outro.exemplo");
    // The procedure was created in lower case, so a name registered in capitals has to resolve to
    // it as well.
    recurso(1, 1, "GRUPO", "PKG_TESTE_PROTHEUS.GRAVA");
    // Of a three-part name the first part is dropped: the call goes to pkg_teste_protheus.grava,
    // the same procedure as for GRUPO.
    recurso(2, 1, "ABATE", "orbek_mat.pkg_teste_protheus.grava"); // owner.package.procedure
    recurso(3, 1, "RECLASSIFICACAO", "pkg_teste_protheus.grava3");
    recurso(4, 2, "PRODUTO", "pkg_teste_protheus.grava"); // not the Protheus API

    struct Caso {
        TRecursoIntegracaoProtheus recurso;
        std::string chave;
        int operacao;
        std::string complemento, chamada;
    };
    // Operations 0, 1 and 2 are sent as I, U and D, and 7 arrives as null. The key with a quote
    // and a semicolon comes back unchanged because it travels as a bound value, not as SQL text.
    // Of the resources here, riRECLASSIFICACAO is the one that passes its complement on.
    const std::vector<Caso> casos = {
        {riGRUPO, "G-1", 0, "", "2|G-1|I|<null>"},
        {riGRUPO, "O'Brien; drop table x --", 1, "", "2|O'Brien; drop table x --|U|<null>"},
        {riABATE, "A-9", 2, "ignorado", "2|A-9|D|<null>"}, // two arguments even with a complement
        {riRECLASSIFICACAO, "R-1", 0, "lote 'B'", "3|R-1|I|lote 'B'"},
        {riGRUPO, "G-2", 7, "", "2|G-2|<null>|<null>"}, // unknown operation: empty letter
    };
    for (const auto& c : casos) {
        // Leaves just the call of this case in the table, so the whole record can be compared with
        // one expected row.
        exec("delete from pkg_teste_protheus.chamada");
        dialogos.clear();
        EXPECT_TRUE(ExecutaRecursoProtheus(c.recurso, c.chave, c.operacao, c.complemento)) << c.chave;
        EXPECT_EQ(chamadas(), c.chamada);
        EXPECT_TRUE(dialogos.messages().empty()) << c.chave;
    }
}

TEST_F(Integracao, ExecutaRecursoProtheusFailuresAreShown)
{
    api(1, "Protheus", "https://erp.exemplo");
    recurso(1, 1, "FAMILIA", "pkg_teste_protheus.nao_existe");
    // A name cannot be bound like a value, so it has to be checked before it goes into the
    // statement; this one carries a second command and must be refused whole.
    recurso(2, 1, "PRODUTO", "pkg_teste_protheus.grava; delete from pkg_teste_protheus.chamada");
    recurso(3, 1, "DESOSSA", "grava");
    recurso(4, 1, "QUARTEIO", "pkg_teste_protheus.falha");
    recurso(5, 1, "INVENTARIO", "pg_catalog.now"); // a function, not a procedure
    recurso(6, 1, "REPROCESSO");                   // no name registered
    recurso(7, 1, "abate", "pkg_teste_protheus.grava"); // the resource name must match exactly
    // A marker row: if the delete inside PRODUTO's name ran, the row would be gone, and if a
    // refused case still made a call, another would join it. The last check of this test expects
    // exactly this row.
    exec("insert into pkg_teste_protheus.chamada values ('x', 'antes', null, null)");

    struct Caso {
        TRecursoIntegracaoProtheus recurso;
        std::string mensagem; // the start of the message shown
    };
    // Lookup is stricter here than in RecursoIntegracaoAtivo, which ignores case: "abate" does not
    // serve riABATE, and the answer is the same as for riGRUPO, which has no row at all. A name
    // without a package, such as "grava", is refused before any search for the procedure.
    const std::vector<Caso> casos = {
        {riFAMILIA, "O procedimento \"pkg_teste_protheus.nao_existe\" do recurso (FAMILIA) não existe"},
        {riPRODUTO, "Nome inválido"},
        {riDESOSSA, "Nome de procedimento inválido no recurso (DESOSSA)"},
        {riQUARTEIO, "Produto C-1 sem grupo"},
        {riINVENTARIO, "O procedimento \"pg_catalog.now\" do recurso (INVENTARIO) não existe"},
        {riREPROCESSO, "Nome de procedimento inválido no recurso (REPROCESSO)"},
        {riABATE, "Recurso (ABATE) não lozalizado no Console de Integração. Por favor verifique."},
        {riGRUPO, "Recurso (GRUPO) não lozalizado no Console de Integração. Por favor verifique."},
    };
    for (const auto& c : casos) {
        dialogos.clear();
        EXPECT_FALSE(ExecutaRecursoProtheus(c.recurso, "C-1", 0, "")) << c.mensagem;
        ASSERT_EQ(dialogos.messages().size(), 1u) << c.mensagem;
        EXPECT_EQ(dialogos.last().type, ui::MsgType::Information);
        // A search is used instead of equality, so the dialog may carry further text around the
        // expected words, as database errors often do.
        EXPECT_NE(dialogos.last().text.toStdString().find(c.mensagem), std::string::npos)
            << dialogos.last().text.toStdString();
    }
    EXPECT_EQ(chamadas(), "x|antes|<null>|<null>");
}

// ---------------------------------------------------------------------------------------------
// Library registration: nothing to register, and never a claimed success for a failure
// ---------------------------------------------------------------------------------------------

TEST(RegistraDLL, SaysPlainlyThatNothingNeedsRegistering)
{
    // There is no database fixture here, so the test makes its own recorder, which must exist
    // before the first call that could show a dialog.
    ui::ScriptedDialogs dialogos;
    RegistraDLL("/nao/existe/PDFSplitMerge.so", true, true);
    EXPECT_TRUE(dialogos.messages().empty()); // a library that does not load: nothing said, nothing claimed

    RegistraDLL("libc.so.6", true, false);
    EXPECT_TRUE(dialogos.messages().empty());
    // This differs from the call before it only in the last argument, which decides whether the
    // user is told; a notice needs both that argument and a library that loads.
    RegistraDLL("libc.so.6", true, true);
    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(dialogos.last().text.toStdString(), "A DLL libc.so.6 não precisa ser registrada neste sistema.");
    // indexOf gives -1 when the text is absent: the notice may say that registration is
    // unnecessary, but must not say that it succeeded.
    EXPECT_EQ(dialogos.last().text.indexOf(QStringLiteral("sucesso")), -1);

    dialogos.clear();
    RegistraDLLsPDF(false);
    EXPECT_TRUE(dialogos.messages().empty());
    RegistraDLLsPDF(true);
    // One notice in all is expected, and it is of the information type, not a warning.
    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(dialogos.last().type, ui::MsgType::Information);
    EXPECT_EQ(dialogos.last().text.indexOf(QStringLiteral("sucesso")), -1);
}

} // namespace
} // namespace orbek
