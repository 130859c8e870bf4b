// The remittance run every writer calls, driven by a scripted test writer over the scripted double
// of the host's payment screens, on the host's session: validation log, log preview, file name,
// file-exists dialog, partial file, re-check, marking the batch sent.
#include "banking/remittance/publicacao_remessa.h"
#include "banking/remittance/remessa_pagamento.h"
#include "banking/remittance/texto_remessa.h"
#include "forms/u_preview.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/clock.h"
#include "platform/ui/messages.h"
#include "tests/banking/library/duplo_telas_banco.h"
#include "tests/forms/library/frame_fixture.h"

#include <QTimer>

#include <filesystem>
#include <fstream>
#include <set>

namespace orbek::test {
namespace {

namespace fs = std::filesystem;

// The host's session, the one the run under test works on. The checks read through conexaoAdmin(),
// a separate connection, so they see just what has been committed; several tests rest on that
// difference.
db::Database& banco() { return db::databaseByAlias(db::kDataBaseAlias); }

// Several statements as the administrator.
void comoAdmin(const std::string& sql) {
    // PQexec takes several statements in one string and runs them as a single implicit
    // transaction, so a failing statement undoes those before it. It returns one result: that of
    // the last statement, or of the one that failed.
    PGresult* r = PQexec(conexaoAdmin().handle(), sql.c_str());
    const auto st = PQresultStatus(r);
    // A script ending in a select answers PGRES_TUPLES_OK, one ending in an insert, update or DDL
    // answers PGRES_COMMAND_OK; both are good. The failure is recorded without leaving the
    // function, so the result is still cleared below, after its message was read.
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r);
    PQclear(r);
}

// Batches on the Sicoob account 7104 (CNAB 240: only the record length is re-checked).
//  7951 paid 12/03/2027: titles 7951 (100.00) and 7952 (250.50); 7952 paid 13/03/2027: title 7953;
//  7953: a settled title 7954 and a good one 7955; 7954: an item without payment instruction
//  (7956), one of modality 31 (7957), one without service type (7958); 7955: no items;
//  7956, 7957, 7958: one good title each (7959, 7960, 7961).
//  7966: a title of a natural person (7962, supplier 3004) and of a legal one (7963, supplier 3003);
//  7967: one good title (7961 again), sent from elsewhere while the run writes;
//  7962/7963: 10/1000 titles of a modality no writer writes; 7964/7965: 10/1000 good titles.
void preparaLotes() {
    // Titles 90001 to 91000 each carry two payment instructions: 90000 + n with modality 01 and
    // 190000 + n with modality 99. Batches 7964/7965 point at the first and 7962/7963 at the
    // second, so the same titles serve as good and as refused ones. Title 7956 has no instruction
    // row at all, hence the null in its item.
    comoAdmin(R"(
insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem,
                                    data_vencimento_original, data_vencimento, valor, data_baixa)
select t, 1, f, 'RT ' || t, 'M', timestamp '2027-03-12', timestamp '2027-03-12', 100, case when t = 7954 then timestamp '2027-03-01' end
  from (values (7951, 3001), (7952, 3002), (7953, 3003), (7954, 3001), (7955, 3002), (7956, 3003), (7957, 3004),
               (7958, 3005), (7959, 3001), (7960, 3002), (7961, 3003), (7962, 3004), (7963, 3003)) x(t, f)
union all
select 90000 + n, 1, 3001, 'RT ' || (90000 + n), 'M', timestamp '2027-03-12', timestamp '2027-03-12', 10, null from generate_series(1, 1000) n;
insert into orbek_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, modalidade_pagamento,
                                               finalidade_doc, codigo_banco_fornecedor, valor)
select t, t, m, f, 756, v
  from (values (7951, '01', '20', 100.0), (7952, '01', '20', 250.5), (7953, '01', '20', 10.0), (7954, '01', '20', 10.0),
               (7955, '01', '20', 20.0), (7957, '31', '20', 5.0), (7958, '01', null, 5.0), (7959, '01', '20', 30.0),
               (7960, '01', '20', 40.0), (7961, '01', '20', 50.0), (7962, '01', '20', 60.0),
               (7963, '01', '20', 70.0)) x(t, m, f, v)
union all
select 90000 + n, 90000 + n, '01', '20', 756, 10 from generate_series(1, 1000) n
union all
select 190000 + n, 90000 + n, '99', '20', 756, 10 from generate_series(1, 1000) n;
insert into orbek_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                            sequencial_conta_corrente, data_pagamento)
select p, p - 7900, 1, 7104, d
  from (values (7951, date '2027-03-12'), (7952, date '2027-03-13'), (7953, date '2027-03-12'), (7954, date '2027-03-12'),
               (7955, date '2027-03-12'), (7956, date '2027-03-12'), (7957, date '2027-03-12'), (7958, date '2027-03-12'),
               (7962, date '2027-03-12'), (7963, date '2027-03-12'), (7964, date '2027-03-12'),
               (7965, date '2027-03-12'), (7966, date '2027-03-12'), (7967, date '2027-03-12')) x(p, d);
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
values (7951, 7951, 7951, 7951), (7952, 7951, 7952, 7952), (7953, 7952, 7953, 7953), (7954, 7953, 7954, 7954),
       (7955, 7953, 7955, 7955), (7956, 7954, 7956, null), (7957, 7954, 7957, 7957), (7958, 7954, 7958, 7958),
       (7959, 7956, 7959, 7959), (7960, 7957, 7960, 7960), (7961, 7958, 7961, 7961), (7962, 7966, 7962, 7962),
       (7963, 7966, 7963, 7963), (7964, 7967, 7961, 7961);
insert into orbek_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                                 sequencial_titulo_pagar, id_titulo_pagar_modalidade)
select 100000 + n, 7962, 90000 + n, 190000 + n from generate_series(1, 10) n
union all select 110000 + n, 7963, 90000 + n, 190000 + n from generate_series(1, 1000) n
union all select 120000 + n, 7964, 90000 + n, 90000 + n from generate_series(1, 10) n
union all select 130000 + n, 7965, 90000 + n, 90000 + n from generate_series(1, 1000) n;
)");
}

// The scripted writer: a header, one 240-character detail per item (adding its value and counting
// it), a trailer. It writes the modalities it is given.
class EscritorTeste : public EscritorRemessaPagamento {
public:
    // The modalities this writer accepts. With the default, 31 (title 7957) and 99 (instructions
    // above 190000) are refused by the validation.
    std::set<std::string> modalidades{"01"};
    // Answered by LotesPorFinalidade(). NoItemIsSilentlyLeftOut turns it on and expects a log line
    // for each item lacking a service type.
    bool porFinalidade = false;
    bool falhaAoGravar = false;  // raises after the header
    double desvioTotal = 0;      // added to TotalGerado: the re-check then fails
    // Raised once per ValidaItem call, so a test can tell that the run offered each item to the
    // writer: 2 for batch 7951.
    int itensValidados = 0;

    std::string Programa() const override { return "/*PRG #9990*/"; }
    bool EscreveModalidade(const std::string& m) const override { return modalidades.count(m) > 0; }
    bool LotesPorFinalidade() const override { return porFinalidade; }
    void ValidaItem(ExecucaoRemessa&) override { ++itensValidados; }
    // Fills the file and, alongside, the two figures kept outside the writer: the detail count on
    // the run and TotalGerado on the dialog. A batch of n items gives n + 2 records. The totals
    // must grow with the details, since the re-check compares what was generated with what was
    // expected.
    void EscreveRegistros(ExecucaoRemessa& e) override {
        records::ArquivoRegistros& a = e.ArquivoRemessa();
        // Padded with blanks to 240, because the record length is what the re-check looks at for
        // this account.
        a.escreve(CompletaEspacosDireita("75600000", 240));
        // Thrown with the header already handed to the file, so the run has something half written
        // to clear away.
        if (falhaAoGravar) throw records::ErroArquivo("Não foi possível gravar no arquivo: disco cheio");
        db::Query& q = e.Tela().Q_Arquivo();
        // First() rewinds the screen's query, so the details start at the first item wherever
        // earlier reading left the cursor.
        for (q.First(); !q.Eof(); q.Next()) {
            a.escreve(CompletaEspacosDireita("75600013" + q.FieldByName("NUMERO_TITULO").asString(), 240));
            e.QtdeDetalhes += 1;
            // The values used (100.00 and 250.50, 40.00) are exact in binary, which lets the tests
            // compare the sums with EXPECT_EQ.
            e.Senha().TotalGerado += q.FieldByName("VALOR_BRUTO").asFloat();
        }
        // Added once, after the items: with 0.01 on batch 7957 the total generated becomes 40.01
        // against 40.00 expected.
        e.Senha().TotalGerado += desvioTotal;
        a.escreve(CompletaEspacosDireita("75699999", 240));
    }
};

// The host's screen on one batch, its dialog, and the host's variable holding the screen.
struct Envio {
    // ref points at this object's own tela, so an Envio must stay where it was built: a copy's ref
    // would still point at the first one's screen.
    explicit Envio(double lote) : tela(banco()) {
        tela.PosicionaLote(lote);
        ref = &tela;
    }
    // Hands over the address of ref, not the screen itself, as the run works through the host's
    // variable.
    void executa(EscritorRemessaPagamento& e) { ExecutaRemessa(&ref, &senha, e); }
    DuploEnviarPagamento tela;
    DuploSenha senha;
    TF_Enviar_Pagamento_Banco* ref = nullptr;
};

// Closes the log's preview once it shows, keeping the text of its first page.
void fechaPrevia(QString& texto, int tentativas = 3000) {
    // Must be called before the run, which does not return while the preview is open; the timer
    // then fires inside the preview's event loop. Each miss arms a new 5 ms shot with one attempt
    // less, so 3000 attempts give up after some 15 seconds. texto is held by reference and has to
    // outlive the polling.
    QTimer::singleShot(5, qApp, [&texto, tentativas] {
        TF_Preview* v = F_Preview;
        if (v && v->isVisible()) {
            // Page 0 is the first page. A viewer without a document leaves texto empty, and the
            // caller's text checks then fail instead of the run hanging.
            if (v->ppViewer1->document()) texto = v->ppViewer1->document()->pageTexts(0).join(QLatin1Char('\n'));
            // Closing the preview is what lets the waiting run go on to its cancellation.
            v->Close();
        } else if (tentativas > 0) {
            fechaPrevia(texto, tentativas - 1);
        }
    });
}

// Gives status and file name in one string: "A/" for an approved batch without a file,
// "E/PG150300" for a sent one. Without the coalesce a null name would make the whole concatenation
// null. The cast to an integer keeps to_string from writing 7951.000000.
std::string situacao(double lote) {
    return conexaoAdmin().valor("select situacao || '/' || coalesce(nome_arquivo, '') from orbek_fin.pagamento_eletronico "
                                "where sequencial_pagamento = " + std::to_string(static_cast<long long>(lote)));
}

// The account's file counter as committed. Tests read it before and after a run: it rises by one
// with a marked batch and stays put when the run keeps nothing.
std::string contador(double conta) {
    return conexaoAdmin().valor("select sequencial_paga_eletronico from orbek_fin.parametro_pagamento_eletronico "
                                "where sequencial_conta_corrente = " + std::to_string(static_cast<long long>(conta)));
}

// Directory order is unspecified, so the names are sorted before being compared. No extension is
// filtered out: a leftover .parcial file shows up and fails the test.
std::vector<std::string> arquivosDe(const fs::path& pasta) {
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(pasta)) nomes.push_back(e.path().filename().string());
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// Gives each test an empty folder, batches that are approved and unsent, and a clock standing at
// 15/03/2027. The rows themselves are inserted once for the suite, so a test that changes anything
// SetUp does not reset has to put it back itself.
class RemessaTest : public FrameTest {
protected:
    static void SetUpTestSuite() { preparaLotes(); }

    void SetUp() override {
        FrameTest::SetUp();
        // Process id and test name together keep test processes running side by side out of each
        // other's folders.
        raiz = fs::temp_directory_path() / ("orbek_remessa_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left; a stray
        // PG150300.REM would bring up the file-exists dialog.
        fs::remove_all(raiz);
        pasta = raiz / "remessas";
        fs::create_directories(pasta);
        // Each test starts the day's sequence afresh, with every batch approved and unsent.
        conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A' "
                            "where sequencial_pagamento between 7951 and 7967");
        // The folder without a trailing separator.
        conexaoAdmin().exec("update orbek_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = $1 "
                            "where sequencial_conta_corrente = 7104",
                            {pasta.string()});
        // The day the files are written, deliberately none of the batches' payment dates (12/03
        // and 13/03). File names follow it: day 15, month 03, then 00 for the first file of the
        // day, hence PG150300.
        const QDateTime dia(QDate(2027, 3, 15), QTime(10, 0));
        // The shift is the distance from the real time to the wanted one, so it is computed afresh
        // for each test.
        relogio = std::make_unique<ui::ClockShift>(QDateTime::currentDateTime().msecsTo(dia), 0);
    }
    void TearDown() override {
        // The clock is released first, so that the base class's teardown no longer runs under the
        // shifted date.
        relogio.reset();
        fs::remove_all(raiz);
        FrameTest::TearDown();
    }

    fs::path raiz, pasta;
    std::unique_ptr<ui::ClockShift> relogio;
};

TEST_F(RemessaTest, WritesTheFileNamesItByTheWritingDayAndMarksTheBatch) {
    ui::ScriptedDialogs caixas;
    // A line of another workstation's run stops nothing and stays.
    conexaoAdmin().exec("insert into orbek_fin.log_remessa_pagfor (sequencial_titulo_pagar, codigo_fornecedor, observacao, "
                        "sessao, execucao, linha) values (7951, 3001, 'de outra estação', 'outra', -1, 1)");
    // The counters of the other accounts as one string. string_agg skips nulls, so the coalesce
    // keeps an unset counter in its place; otherwise a counter turning from null into a number
    // could not be told apart by position.
    const std::string outrasContas = conexaoAdmin().valor(
        "select string_agg(coalesce(sequencial_paga_eletronico, 0)::text, ',' order by sequencial_conta_corrente) "
        "from orbek_fin.parametro_pagamento_eletronico where sequencial_conta_corrente <> 7104");
    const std::string antes = contador(7104);
    {
        Envio envio(7951);
        EscritorTeste escritor;
        envio.executa(escritor);
        EXPECT_EQ(escritor.itensValidados, 2);
        EXPECT_EQ(envio.senha.TotalEsperado, 350.5);
        EXPECT_EQ(envio.senha.TotalGerado, 350.5);
    }
    const fs::path primeiro = pasta / "PG150300.REM";
    ASSERT_EQ(caixas.texts(), QStringList{QString::fromStdString("Arquivo " + primeiro.string() + " gerado !")});
    EXPECT_EQ(arquivosDe(pasta), std::vector<std::string>{"PG150300.REM"});
    // Header, two details and trailer: 4 x (240 + 2) = 968 bytes.
    EXPECT_EQ(fs::file_size(primeiro), 4u * 242u);  // four records, CR LF each
    EXPECT_EQ(situacao(7951), "E/PG150300");
    // One file, one step of the counter, for the batch's own account.
    EXPECT_EQ(std::stoi(contador(7104)), std::stoi(antes) + 1);
    EXPECT_EQ(conexaoAdmin().valor(
                  "select string_agg(coalesce(sequencial_paga_eletronico, 0)::text, ',' order by sequencial_conta_corrente) "
                  "from orbek_fin.parametro_pagamento_eletronico where sequencial_conta_corrente <> 7104"),
              outrasContas)
        << "only the batch account's counter";

    // Another batch, of another payment date, written the same day: the next name of the day.
    caixas.clear();
    {
        Envio envio(7952);
        EscritorTeste escritor;
        envio.executa(escritor);
    }
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromStdString("Arquivo " + (pasta / "PG150301.REM").string() + " gerado !")});
    EXPECT_EQ(situacao(7952), "E/PG150301");
    // The foreign line names title 7951, which the first batch pays; it neither stopped that run
    // nor was removed by either of the two.
    EXPECT_EQ(conexaoAdmin().valor("select count(*) from orbek_fin.log_remessa_pagfor where sessao = 'outra'"), "1");
}

TEST_F(RemessaTest, ASettledTitleIsLoggedPreviewedAndCancelsWithoutAFile) {
    ui::ScriptedDialogs caixas;
    QString previa;
    // The host has pending work in an open transaction: the log lines never commit it.
    banco().StartTransaction();
    // An uncommitted change that acts as a tracer: if writing the log committed the host's
    // transaction, the administrator's connection would find this row.
    banco().execute("update orbek_fin.titulo_pagar set observacao_pagfor = 'pendente' where sequencial_titulo_pagar = 7955");
    Envio envio(7953);
    EscritorTeste escritor;
    fechaPrevia(previa);
    EXPECT_THROW(envio.executa(escritor), SilentAbort);
    EXPECT_TRUE(banco().InTransaction()) << "the host's transaction stays open";
    // Read from outside while the host's transaction is still open: zero rows means the pending
    // change was not committed along with the log.
    EXPECT_EQ(conexaoAdmin().valor("select count(*) from orbek_fin.titulo_pagar where observacao_pagfor = 'pendente'"), "0");
    // The line is committed (seen from outside) under the run's session.
    EXPECT_EQ(conexaoAdmin().valor("select observacao || '/' || codigo_fornecedor from orbek_fin.log_remessa_pagfor "
                                   "where sequencial_titulo_pagar = 7954"),
              "Título já está liquidado!/3001");
    banco().Rollback();

    EXPECT_TRUE(previa.contains(QString::fromUtf8("Inconsistências Arquivo Remessa Pag-For"))) << previa.toStdString();
    EXPECT_TRUE(previa.contains(QString::fromUtf8("Título já está liquidado!")));
    EXPECT_TRUE(previa.contains(QStringLiteral("RT 7954")));
    EXPECT_TRUE(previa.contains(QString::fromUtf8("Número Pagamento: 7953")));
    EXPECT_TRUE(previa.contains(QStringLiteral("Data Pagamento: 12/03/2027")));
    // That line is another session's; the preview shows the lines of the run at hand.
    EXPECT_FALSE(previa.contains(QString::fromUtf8("de outra estação")));
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Envio do arquivo cancelado !")});
    EXPECT_TRUE(arquivosDe(pasta).empty());
    EXPECT_EQ(situacao(7953), "A/");

    // The session's next run keeps its earlier lines (the log only grows) and stops on none of them.
    const std::string sessao = conexaoAdmin().valor(
        "select sessao from orbek_fin.log_remessa_pagfor where sequencial_titulo_pagar = 7954");
    Envio outro(7956);
    EscritorTeste bom;
    caixas.clear();
    outro.executa(bom);
    // Still one line for the session: the refused run's line was kept, and the good run of batch
    // 7956 added none.
    EXPECT_EQ(conexaoAdmin().valor("select count(*) from orbek_fin.log_remessa_pagfor where sessao = $1", {sessao}), "1");
    EXPECT_EQ(situacao(7956), "E/PG150300");
}

TEST_F(RemessaTest, NoItemIsSilentlyLeftOut) {
    ui::ScriptedDialogs caixas;
    QString previa;
    Envio envio(7954);
    EscritorTeste escritor;
    // Needed for the service type messages expected below.
    escritor.porFinalidade = true;
    fechaPrevia(previa);
    EXPECT_THROW(envio.executa(escritor), SilentAbort);
    const std::string linhas = conexaoAdmin().valor(
        "select string_agg(sequencial_titulo_pagar || ':' || observacao, ' | ' order by linha) "
        "from orbek_fin.log_remessa_pagfor where sequencial_titulo_pagar in (7956, 7957, 7958)");
    // The faults add up per item instead of stopping at the first one. 7956 has no instruction, so
    // both modality and service type are missing; 7957 has a service type but modality 31; 7958
    // has modality 01 but no service type.
    EXPECT_EQ(linhas,
              "7956:Modalidade de pagamento inválida ou não preenchida! | "
              "7956:\"Tipo de Serviço\" inválido ou não preenchido! | "
              "7957:Modalidade de pagamento inválida ou não preenchida! | "
              "7958:\"Tipo de Serviço\" inválido ou não preenchido!");
    EXPECT_TRUE(arquivosDe(pasta).empty());
    EXPECT_EQ(situacao(7954), "A/");
}

TEST_F(RemessaTest, TaxIdsAreCheckedOnlyWhenTheSwitchIsOn) {
    ui::ScriptedDialogs caixas;
    // The suppliers' tax ids as they were, put back at the end (other suites write them).
    const std::string cgc3003 = conexaoAdmin().valor("select cgc from orbek_mat.fornecedor where codigo_fornecedor = 3003");
    const std::string cgc3004 = conexaoAdmin().valor("select cgc from orbek_mat.fornecedor where codigo_fornecedor = 3004");
    // Both numbers are well formed but end in wrong check digits: the valid endings are 09 for
    // this CPF and 61 for this CNPJ. The switch is turned on with the value 1.
    comoAdmin("update orbek_mat.fornecedor set cgc = '123.456.789-00' where codigo_fornecedor = 3004;"
              "update orbek_mat.fornecedor set cgc = '11.444.777/0001-62' where codigo_fornecedor = 3003;"
              "update orbek.config_orbek set validar_cnpj_cpf = 1");
    {
        Envio envio(7966);
        EscritorTeste escritor;
        QString previa;
        fechaPrevia(previa);
        EXPECT_THROW(envio.executa(escritor), SilentAbort);
    }
    EXPECT_EQ(conexaoAdmin().valor("select string_agg(observacao, ' | ' order by linha) from orbek_fin.log_remessa_pagfor "
                                   "where sequencial_titulo_pagar in (7962, 7963)"),
              "CPF 123.456.789-00 está inválido! | CNPJ 11.444.777/0001-62 está inválido!");
    // Any other value of the switch: no tax id is checked.
    comoAdmin("update orbek.config_orbek set validar_cnpj_cpf = 2");
    {
        // The same batch can be sent again because the refused run left it approved. The tax ids
        // are still the wrong ones, so only the switch explains the different outcome.
        Envio envio(7966);
        EscritorTeste escritor;
        envio.executa(escritor);
    }
    // The switch and the suppliers are shared with other tests, so they are restored before the
    // last check.
    comoAdmin("update orbek.config_orbek set validar_cnpj_cpf = null");
    conexaoAdmin().exec("update orbek_mat.fornecedor set cgc = $1 where codigo_fornecedor = 3003", {cgc3003});
    conexaoAdmin().exec("update orbek_mat.fornecedor set cgc = $1 where codigo_fornecedor = 3004", {cgc3004});
    EXPECT_EQ(situacao(7966), "E/PG150300");
}

TEST_F(RemessaTest, ABatchWithoutItemsEndsQuietly) {
    ui::ScriptedDialogs caixas;
    const std::string antes = contador(7104);
    Envio envio(7955);
    EscritorTeste escritor;
    envio.executa(escritor);
    // Nothing to pay is no fault here: the run returns without an exception, a dialog or a
    // preview, and the counter below has not moved.
    EXPECT_TRUE(caixas.messages().empty());
    EXPECT_TRUE(arquivosDe(pasta).empty());
    EXPECT_EQ(situacao(7955), "A/");
    EXPECT_EQ(contador(7104), antes);
}

TEST_F(RemessaTest, AFailedWriteRecheckOrMarkLeavesNoFileAndTheBatchApproved) {
    ui::ScriptedDialogs caixas;
    // Taken once for all three failures: a file number used up by any of them would show in the
    // last check.
    const std::string antes = contador(7104);
    {
        Envio envio(7957);
        EscritorTeste escritor;
        escritor.falhaAoGravar = true;
        EXPECT_THROW(envio.executa(escritor), records::ErroArquivo);
    }
    {
        Envio envio(7957);
        EscritorTeste escritor;
        escritor.desvioTotal = 0.01;
        // Unlike the other two failures, a re-check that does not match is reported in a dialog
        // and the run returns normally.
        envio.executa(escritor);
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(mensagens_remessa::ValorTotal)});
    }
    // The trigger refuses just the change of batch 7957 to E. The marking therefore fails in the
    // database once the records are written, which is the moment at which a finished file could be
    // left behind.
    comoAdmin(R"(
create or replace function orbek_fin.teste_recusa_marca() returns trigger language plpgsql as $$
begin
  if new.situacao = 'E' and new.sequencial_pagamento = 7957 then raise exception 'marcação recusada'; end if;
  return new;
end $$;
create trigger teste_recusa_marca before update on orbek_fin.pagamento_eletronico
  for each row execute function orbek_fin.teste_recusa_marca();
)");
    {
        Envio envio(7957);
        EscritorTeste escritor;
        EXPECT_THROW(envio.executa(escritor), db::DatabaseError);
        // The host had no transaction open, so one started for the marking has to be closed by the
        // run itself, even when the marking fails.
        EXPECT_FALSE(banco().InTransaction());
    }
    // Dropped before the checks, as a later test sends batch 7957 and would be refused too.
    conexaoAdmin().exec("drop trigger teste_recusa_marca on orbek_fin.pagamento_eletronico");
    EXPECT_TRUE(arquivosDe(pasta).empty()) << "no file, no partial file";
    EXPECT_EQ(situacao(7957), "A/");
    EXPECT_EQ(contador(7104), antes);
}

TEST_F(RemessaTest, ABatchSentMeanwhileIsNotSentTwice) {
    ui::ScriptedDialogs caixas;
    const std::string antes = contador(7104);
    Envio envio(7967);
    EscritorTeste escritor;
    // Done after the screen was positioned on the batch, so the change comes from outside while
    // this run is already under way.
    comoAdmin("update orbek_fin.pagamento_eletronico set situacao = 'E' where sequencial_pagamento = 7967");
    try {
        envio.executa(escritor);
        ADD_FAILURE() << "marked twice";
    } catch (const Refusal& r) {
        EXPECT_EQ(std::string(r.what()), "Somente pagamentos aprovados podem ser enviados.");
    }
    EXPECT_TRUE(arquivosDe(pasta).empty());
    // The E is the outside update's; the missing name shows that this run stored nothing of its
    // own.
    EXPECT_EQ(situacao(7967), "E/");
    EXPECT_EQ(contador(7104), antes);
    EXPECT_FALSE(banco().InTransaction());
}

// Inside the host's transaction the file waits for its commit under its partial name: a rollback
// takes it away with the marking, so the resent batch has exactly one file.
TEST_F(RemessaTest, TheFileWaitsForTheHostsCommitAndGoesWithItsRollback) {
    ui::ScriptedDialogs caixas;
    conexaoAdmin().exec("update orbek_fin.pagamento_eletronico set situacao = 'A' where sequencial_pagamento in (7956, 7957)");
    // Screen, dialog and writer are gone when the lambda returns, so a waiting file must not
    // depend on them.
    const auto envia = [](double lote) {
        Envio envio(lote);
        EscritorTeste escritor;
        envio.executa(escritor);
    };
    banco().StartTransaction();
    envia(7956);
    EXPECT_TRUE(banco().InTransaction()) << "the host's transaction stays open";
    EXPECT_EQ(arquivosDe(pasta), std::vector<std::string>{"PG150300.REM.parcial"});
    // The call returns how many files are still waiting, and asking while the transaction is open
    // changes nothing: the partial file stays.
    EXPECT_EQ(PublicaRemessasPendentes(), 1u) << "still waiting while the transaction is open";
    banco().Rollback();
    EXPECT_EQ(PublicaRemessasPendentes(), 0u);
    EXPECT_TRUE(arquivosDe(pasta).empty());
    EXPECT_EQ(situacao(7956), "A/");

    // Without a host transaction the run commits by itself and the file gets its final name at
    // once. It is PG150300 again, since the rollback gave that name back.
    envia(7956);
    EXPECT_EQ(arquivosDe(pasta), std::vector<std::string>{"PG150300.REM"});
    EXPECT_EQ(situacao(7956), "E/PG150300");

    banco().StartTransaction();
    envia(7957);
    EXPECT_EQ(arquivosDe(pasta), (std::vector<std::string>{"PG150300.REM", "PG150301.REM.parcial"}));
    // The administrator's connection still sees the old status, in step with the file still
    // bearing its partial name.
    EXPECT_EQ(situacao(7957), "A/") << "not committed yet";
    banco().Commit();
    EXPECT_EQ(PublicaRemessasPendentes(), 0u);
    EXPECT_EQ(arquivosDe(pasta), (std::vector<std::string>{"PG150300.REM", "PG150301.REM"}));
    EXPECT_EQ(situacao(7957), "E/PG150301");
    // One message for each of the three calls, the rolled-back one included: the dialog appears
    // when the run ends, not when the file gets its final name.
    EXPECT_EQ(caixas.texts().size(), 3);
}

TEST_F(RemessaTest, AnExistingFileIsNeverOverwritten) {
    ui::ScriptedDialogs caixas;
    const fs::path proposto = pasta / "PG150300.REM";
    // Occupies the very name the run is going to propose, which is what brings up the dialog.
    std::ofstream(proposto) << "de ontem";
    std::ofstream(pasta / "OUTRO.REM") << "também";
    {
        // The dialog asks again while the chosen path exists; cancelling stops the run.
        Envio envio(7958);
        // Two scripted answers: a name that is also taken once upper-cased (outro.rem becomes
        // OUTRO.REM), then nullopt for cancelling.
        envio.senha.dialogo.respostas = {(pasta / "outro.rem").string(), std::nullopt};
        EscritorTeste escritor;
        EXPECT_THROW(envio.executa(escritor), SilentAbort);
        // The second proposal is the user's own answer in upper case, not the original name again.
        EXPECT_EQ(envio.senha.dialogo.propostos,
                  (std::vector<std::string>{proposto.string(), (pasta / "OUTRO.REM").string()}));
        EXPECT_EQ(caixas.texts(),
                  (QStringList{QString::fromStdString("O arquivo " + proposto.string() +
                                                      " já existe no diretório! Por favor, digite outro nome!"),
                               QString::fromStdString("O arquivo " + (pasta / "OUTRO.REM").string() +
                                                      " já existe no diretório! Por favor, digite outro nome!")}));
        EXPECT_EQ(situacao(7958), "A/");
    }
    caixas.clear();
    {
        // A new name: only the name is upper-cased, and it is what the batch stores.
        Envio envio(7958);
        // Typed as lote_7958.rem, written as LOTE_7958.REM and stored without its extension as
        // LOTE_7958. The folder part keeps its case, which matters on a case-sensitive file
        // system.
        envio.senha.dialogo.respostas = {(pasta / "lote_7958.rem").string()};
        EscritorTeste escritor;
        envio.executa(escritor);
    }
    EXPECT_EQ(arquivosDe(pasta), (std::vector<std::string>{"LOTE_7958.REM", "OUTRO.REM", "PG150300.REM"}));
    EXPECT_EQ(situacao(7958), "E/LOTE_7958");
    // The listing above shows only that the file exists; reading it back shows that its content
    // was left alone.
    std::ifstream velho(proposto);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(velho), {}), "de ontem");
}

TEST_F(RemessaTest, ValidatingAThousandTitlesTakesAsManyStatementsAsTen) {
    ui::ScriptedDialogs caixas;
    // The log is written over a connection of its own, so statements are counted on both; counting
    // the host's session alone would miss an insert per title.
    db::Database* propria = ConexaoPropria();
    ASSERT_NE(propria, nullptr);
    const auto comandos = [&](double lote, bool valido) {
        Envio envio(lote);
        EscritorTeste escritor;
        QString previa;
        // Taken after the screen was built and positioned, so what is counted is the run and not
        // the opening of the batch.
        const long long antes = banco().statementCount() + propria->statementCount();
        if (valido) {
            envio.executa(escritor);
        } else {
            fechaPrevia(previa);
            EXPECT_THROW(envio.executa(escritor), SilentAbort);
        }
        return banco().statementCount() + propria->statementCount() - antes;
    };
    // Every title refused (a modality the writer does not write): one line each, one insert.
    const long long mil = comandos(7963, false);
    const long long dez = comandos(7962, false);
    // Equal counts for 1000 and 10 titles mean that no statement is issued per title; a single one
    // per title would make them differ by 990.
    EXPECT_EQ(mil, dez);
    EXPECT_EQ(conexaoAdmin().valor("select string_agg(n::text, ' ' order by execucao) from (select execucao, count(*) n"
                                   "  from orbek_fin.log_remessa_pagfor where sequencial_titulo_pagar > 90000"
                                   " group by execucao) x"),
              "1000 10") << "each run keeps its own lines";
    // Every title good: the file is written and the batch marked.
    const long long milValidos = comandos(7965, true);
    const long long dezValidos = comandos(7964, true);
    // The same holds on the full path, with 1002 and 12 records written, the re-check and the
    // marking included.
    EXPECT_EQ(milValidos, dezValidos);
    // The larger batch was sent first, so it has the day's first name.
    EXPECT_EQ(situacao(7965), "E/PG150300");
    EXPECT_EQ(situacao(7964), "E/PG150301");
}

} // namespace
} // namespace orbek::test
