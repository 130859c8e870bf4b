// Note and title generation and the prints of the freight-bill list, on companies 157 (the plant)
// and 158 (a company of the group), entities 15701 to 15703 and bills 1570101 onwards: the payer's
// class, the title dialog's groups and checks, gera_nota's parameters by side, the print generating
// in one commit with its job, the layout read back from the text printer, the manifest print.
#include "invoicing/freight/frete_ctrc_impressao.h"
#include "invoicing/freight/frete_ctrc_titulo_regras.h"
#include "invoicing/freight/u_fretes_ctrc.h"
#include "invoicing/freight/u_fretes_ctrc_titulo.h"
#include "platform/db/errors.h"
#include "platform/textprint/text_printer.h"
#include "tests/invoicing/freight/freight_fixture.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <QGroupBox>
#include <QLineEdit>

#include <memory>
#include <optional>
#include <string>

namespace orbek::test {
namespace {

// Follows a freight bill from selection to its generated note or title and its printed page,
// working against a real database. FilaFrete takes the place of the print queue and
// ImpressoraFrete that of the set-up dialog, so a test decides whether a job is printed, cancelled
// or failed. TituloFreteTest seeds its companies, entities and settings before a test and clears
// them after it. A test inserts its bills first, opens the list, sets the selection and the
// dialog's answer, then clicks; the outcome is read back from the tables as short strings such as
// "101I" or "1570101N".
class FilaFrete : public textprint::Spooler {
public:
    // Counts attempts, not successes: run adds one before it reports its exit code, so a failed
    // job is counted as well.
    int trabalhos = 0;
    // Zero lets the job pass. A test sets another value to make the next run come back with an
    // error text.
    int codigoSaida = 0;
    std::vector<std::string> queues() override { return {"Fretes"}; }
    std::string defaultQueue() override { return "Fretes"; }
    textprint::SpoolOutcome run(const std::vector<std::string>&, std::string_view) override {
        ++trabalhos;
        return {true, codigoSaida, codigoSaida ? "falha da fila" : ""};
    }
};

// The printer's set-up answered by the test; the composed job is kept for reading.
struct ImpressoraFrete {
    // Shared with the print module, so the test can read trabalhos and change codigoSaida after
    // the queue has been installed.
    std::shared_ptr<FilaFrete> fila = std::make_shared<FilaFrete>();
    // Read when the set-up is asked for, not when the chooser is installed, so one test can cancel
    // the first print and accept the next.
    textprint::SetupAnswer resposta = textprint::SetupAnswer::Imprimir;
    std::optional<textprint::TextDocument> job;
    ImpressoraFrete() {
        textprint::setSpooler(fila);
        // The chooser captures this object's address, so the object has to stay where it was built
        // until its destructor takes the chooser out again.
        textprint::setSetupChooser([this](textprint::SetupChoice& c) {
            c.queue = "Fretes";
            return resposta;
        });
    }
    // Both hooks outlive a single test, so they are taken out here; otherwise the next print would
    // call into a destroyed object.
    ~ImpressoraFrete() {
        textprint::setSpooler(nullptr);
        textprint::setSetupChooser({});
    }
};

// Gives a whole printed line as UTF-8, for searches where the column doesn't matter. Pages count
// from 1.
std::string linhaFrete(const textprint::TextDocument& d, int Pagina, int Linha) {
    return textprint::toUtf8(d.plainLine(Pagina, Linha));
}
// Characters [Coluna, Coluna + n) of a line.
std::string emFrete(const textprint::TextDocument& d, int Pagina, int Linha, int Coluna, std::size_t n) {
    // Cutting is done on UTF-32 so that one column is one character. In UTF-8 the accent of
    // "Cuiabá" takes two bytes and would shift the columns after it.
    const std::u32string l = d.plainLine(Pagina, Linha);
    // Layout columns count from 1 and string positions from 0: column 77 with n = 6 reads
    // positions 76 to 81.
    const std::size_t i = static_cast<std::size_t>(Coluna - 1);
    // A line may end before the column asked for; that gives an empty string, where substr would
    // throw. A piece that starts inside the line and runs past its end is just shorter.
    return i >= l.size() ? std::string() : textprint::toUtf8(l.substr(i, n));
}

// Cuts blanks at the end only. A field of blanks and a line that stops before the field both
// become "", so a check for "nothing printed" accepts either.
std::string AparaTextoTeste(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Runs before and after each test, so rows left by an interrupted run don't collide with the fixed
// keys inserted next.
void limpaTitulo() {
    db::Database& d = dataBase();
    // A test that stopped halfway can leave its transaction open. PostgreSQL refuses further
    // statements in a failed transaction, so it is ended before the deletes.
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_pec.manifesto_carga where codigo_empresa = 157");
    d.execute("delete from orbek_pec.frete_ctrc where codigo_empresa = 157");
    // The range covers the 34 notes, 1570001 to 1570034, that the manifest test inserts.
    d.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida between 1570001 and 1570099");
    // The parameters name supplier 15701 and the supplier names entity 15703, so the three are
    // deleted in that order: parameters, supplier, entity.
    d.execute("delete from orbek_ven.parametros where codigo_empresa = 157");
    d.execute("delete from orbek_fis.empresa where codigo_empresa in (157, 158)");
    d.execute("delete from orbek_mat.fornecedor where codigo_fornecedor = 15701");
    d.execute("delete from orbek_ven.entidade where id_entidade between 15701 and 15703");
    d.execute("delete from orbek_pec.natureza_carga where id_natureza_carga = 15701");
    d.execute("delete from orbek_ger.objeto_custo where codigo_objeto_custo between 15701 and 15703");
    d.execute("delete from orbek_fin.especie_cobranca where id_especie_cobranca = 15701");
    d.execute("delete from orbek_ger.empenho where codigo_empenho in (15701, 15702)");
    d.execute("delete from orbek_fis.conta_contabil_objeto_custo where codigo_conta_contabil = 15701");
    d.execute("delete from orbek_fis.conta_contabil where codigo_conta_contabil = 15701");
}

// Holds the seeded data and the read-back helpers shared by the tests. The saved setting belongs
// to a row that isn't the tests' own, which is why it is restored rather than deleted.
struct TituloFreteTest : ::testing::Test {
    std::string configuracao;
    void SetUp() override {
        limpaTitulo();
        db::Database& d = dataBase();
        // Must be read before config overwrites it. A null is kept as the word null, because the
        // text is later put straight into an update statement.
        configuracao = valor("select coalesce(gerar_titulo_frete_ctrc::text, 'null') from orbek.config_orbek");
        // Company 157 has its number with punctuation and 158 without, the reverse of the matching
        // entities below. Only a comparison of the digits finds them equal.
        d.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, municipio, cgc) values"
                  " (157, 'FRIGORIFICO DO FRETE', 'MT', 'Cuiabá', '11.111.157/0001-11'),"
                  " (158, 'FILIAL DO FRETE', 'MT', 'Rondonópolis', '22222158000122')");
        // Entity 15701 has the digits of company 158 and 15703 those of company 157, so both
        // belong to the group; 15702 matches neither and is the outside payer.
        d.execute("insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj, uf) values"
                  " (15701, 'COLIGADA DO FRETE', '22.222.158/0001-22', 'MT'),"
                  " (15702, 'CLIENTE DE FORA', '333.157.333-33', 'MS'),"
                  " (15703, 'TRANSPORTADORA DO GRUPO', '11111157000111', 'MT')");
        // The supplier is tied to entity 15703, a member of the group. The classification test
        // breaks that tie to show that it counts.
        d.execute("insert into orbek_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) values"
                  " (15701, 15703, 'TRANSPORTADORA DO GRUPO')");
        d.execute("insert into orbek_pec.natureza_carga (id_natureza_carga, descricao, inclui_titulo_pagar)"
                  " values (15701, 'CARNE BOVINA', 1)");
        d.execute("insert into orbek_ger.objeto_custo (codigo_objeto_custo, descricao) values (15701, 'FRETES')");
        d.execute("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values"
                  " (15701, 'BOLETO FRETE', 'CO')");
        d.execute("insert into orbek_ger.empenho (codigo_empenho, descricao) values (15701, 'DESPESA FRETE'),"
                  " (15702, 'RECEITA FRETE')");
        // Payable account 15701 and receivable account 15702 differ on purpose of the checks: a
        // dialog that swapped the two sides would show the wrong code.
        d.execute("insert into orbek_ven.parametros (codigo_empresa, fornecedor_frete, fornecedor_titulo_frete,"
                  " gerar_receber_frete_terceiro, especie_cobranca_frete, empenho_frete, empenho_receber_fe_frete)"
                  " values (157, 15701, 15701, 1, 15701, 15701, 15702)");
        // Tests start with titles turned off, so an affiliated bill gives an entry note unless the
        // test turns them on.
        config("0");
    }
    void TearDown() override {
        // Comes before the setting is restored because it also ends a transaction left open; the
        // update then runs outside it.
        limpaTitulo();
        config(configuracao);
    }
    // GerarTitulo is joined in as SQL text, so "0", "1" and the saved word null all work. Each
    // call also puts the print routine and the unified chart of accounts back to fixed values, so
    // tests that change those two need no reset of their own.
    static void config(const std::string& GerarTitulo) {
        dataBase().execute("update orbek.config_orbek set gerar_titulo_frete_ctrc = " + GerarTitulo +
                           ", imprime_ctrc = null, plano_contas_unificado = 0");
    }
    // A pending bill of company 157; the payer is the sender (QuemPaga 0) or the recipient.
    static void frete(double Id, double Remetente, double Destinatario, int QuemPaga = 0, double Numero = 0) {
        // Without a Numero the bill is numbered from its key: 1570101 becomes 101, the "101" of
        // "101P". The situation isn't given, and a new bill reads back as P.
        dataBase().execute(
            "insert into orbek_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, serie, data_emissao,"
            " id_entidade_remetente, id_entidade_destinatario, id_cidade_coleta, id_cidade_entrega, id_natureza_carga,"
            " codigo_natureza_operacao, quempaga, valor_total) values ($1, 157, $2, 'U', date '2026-12-10', $3, $4,"
            " 5103403, 5107602, 15701, 5352, $5, 850)",
            {db::Value(Id), db::Value(Numero ? Numero : Id - 1570000), db::Value(Remetente), db::Value(Destinatario),
             db::Value(QuemPaga)});
    }
    // Opens the list as a user with the right to edit would see it. The bills must exist before
    // the call, since tests look for them in Q_Fretes straight afterwards.
    static std::unique_ptr<TF_Fretes_CTRC> lista() {
        auto f = std::make_unique<TF_Fretes_CTRC>();
        f->editar_frete = true;
        f->Empresa = 157;
        // The one day that frete writes as issue date; a bill with another date would fall outside
        // the filter.
        f->DataInicial = f->DataFinal = db::DateTime::fromDate(2026, 12, 10);
        // All three situations are let through, so that a bill doesn't drop out of the list once
        // it turns from P to I.
        f->Situacoes = SituacoesFrete{true, true, true};
        // The company, dates and situations have to be set by now, as this call loads the list
        // with them.
        f->FormShow();
        return f;
    }
    // Joins number and situation in number order, for example "101P 102P", so that one comparison
    // covers the whole company and an unexpected bill shows up too.
    static std::string situacoes() {
        return valor("select string_agg(numero_ctrc::text || situacao, ' ' order by numero_ctrc)"
                     " from orbek_pec.frete_ctrc where codigo_empresa = 157");
    }
    // Lists what was generated, one key and side letter per row: N for the entry note, R for the
    // receivable. With no rows the aggregate is null, which valor gives as "(nulo)".
    static std::string geracao() {
        return valor("select string_agg(g.id_frete_ctrc::text || g.lado, ' ' order by g.id_frete_ctrc, g.lado)"
                     " from orbek_pec.frete_ctrc_geracao g join orbek_pec.frete_ctrc f using (id_frete_ctrc)"
                     " where f.codigo_empresa = 157");
    }
    // Returns the refusal's text, or "" if the step went through, so comparing with a message also
    // fails when nothing was refused.
    static std::string recusa(const std::function<void()>& Passo) {
        try {
            Passo();
        } catch (const Refusal& r) {
            return r.what();
        }
        return "";
    }
};

// Bills 1570102 and 1570103 have the same sender and recipient and differ only in who pays, so
// their opposite classes show that the payer alone is compared.
TEST_F(TituloFreteTest, EachBillIsClassifiedByItsPayersDigits) {
    frete(1570101, 15701, 15702, 0);  // the affiliated sender pays
    frete(1570102, 15702, 15701, 0);  // the outside sender pays
    frete(1570103, 15702, 15701, 1);  // the affiliated recipient pays
    struct Caso {
        double id;
        bool coligada, terceiro;
    };
    // The expected pairs follow from the digits: payer 15701 has those of company 158 and is
    // affiliated, payer 15702 has nobody's and gets a receivable.
    for (const Caso& c : {Caso{1570101, true, false}, Caso{1570102, false, true}, Caso{1570103, true, false}}) {
        const ClasseFrete k = ClassificaFrete(dataBase(), c.id, 157);
        EXPECT_EQ(k.Coligada, c.coligada) << c.id;
        EXPECT_EQ(k.TerceiroReceber, c.terceiro) << c.id;
    }
    // Without receivables for outside payers the outside bill is of neither kind; and a supplier
    // outside the group makes no bill affiliated.
    dataBase().execute("update orbek_ven.parametros set gerar_receber_frete_terceiro = 0 where codigo_empresa = 157");
    // An outside payer is marked only while the company asks for such receivables; with that off,
    // both flags stay false.
    EXPECT_EQ(ClassificaFrete(dataBase(), 1570102, 157), ClasseFrete{});
    // The payer of 1570101 is still affiliated here. Only the supplier's entity changes, and the
    // class is lost, so both ends have to belong to the group.
    dataBase().execute("update orbek_ven.entidade set cpf_cnpj = '99.157.999/0001-99' where id_entidade = 15703");
    EXPECT_EQ(ClassificaFrete(dataBase(), 1570101, 157), ClasseFrete{});
}

// Works without the dialog: it fixes which side's values reach the parameters and what takes the
// place of a side that is left out.
TEST_F(TituloFreteTest, GeraNotaParametersBySide) {
    // The server's moment is passed in rather than read from a clock, so the due dates can be
    // compared exactly.
    const db::DateTime servidor = db::DateTime::fromParts(2026, 12, 19, 10, 30, 0);
    TitulosFrete t;
    t.objeto_custo = "15701";
    t.empenho_pagar = "15701";
    t.observacao = "PAGAR";
    t.vencimento_pagar = db::DateTime::fromDate(2027, 1, 10);
    // Left empty to tell two cases apart below: a used side with no cost object, and a side that
    // isn't used.
    t.objeto_custo_receber = "";
    t.especie_cobranca_receber = "15701";
    t.empenho_receber = "15702";
    t.observacao_receber = "RECEBER";
    t.vencimento_receber = db::DateTime::fromDate(2027, 1, 20);
    // The first flag is the affiliated one and the second the outside payer's. With both false
    // only the payable side is filled.
    const ClasseFrete coligada{true, false}, terceiro{false, true}, nenhum{};
    struct Caso {
        const char* nome;
        ClasseFrete classe;
        double gerar;
        bool pagar, receber;
        db::DateTime vencimentoPagar;
    };
    // The payable side is left out only for an outside payer; the receivable is filled for that
    // payer, or for an affiliated one with titles on. The typed payable due date counts only with
    // titles on and the payable side in use, so "outside with receivable, titles" still expects
    // the server's moment.
    const Caso casos[] = {
        {"affiliated, entry note", coligada, 0, true, false, servidor},
        {"affiliated, titles", coligada, 1, true, true, t.vencimento_pagar},
        {"outside with receivable", terceiro, 0, false, true, servidor},
        {"outside with receivable, titles", terceiro, 1, false, true, servidor},
        {"neither, titles", nenhum, 1, true, false, t.vencimento_pagar},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const ParametrosGeraNota p = ParametrosGeraNotaFrete(1570101, c.classe, c.gerar, t, servidor);
        // A side left out carries zeros and empty texts, not nulls, so its account and cost object
        // are compared with 0.
        EXPECT_EQ(p.empenho_pagar.toDouble(), c.pagar ? 15701 : 0);
        EXPECT_EQ(p.objeto_custo_pagar.toDouble(), c.pagar ? 15701 : 0);
        EXPECT_EQ(p.observacao.toString(), c.pagar ? "PAGAR" : "");
        EXPECT_EQ(p.vencimento_pagar.toDateTime(), c.vencimentoPagar);
        EXPECT_EQ(p.empenho_receber.toString(), c.receber ? "15702" : "0");
        EXPECT_EQ(p.especie_cobranca_receber.toString(), c.receber ? "15701" : "0");
        // The receivable's typed due date is used whenever that side is, even with titles off;
        // otherwise the server's moment fills the place.
        EXPECT_EQ(p.vencimento_receber.toDateTime(), c.receber ? t.vencimento_receber : servidor);
        EXPECT_EQ(p.observacao_receber.toString(), c.receber ? "RECEBER" : "");
        // For a used side the empty text has to arrive as null. For an unused side it is 0, like
        // the other codes.
        if (c.receber) EXPECT_TRUE(p.objeto_custo_receber.isNull()) << "an empty cost object is an empty number";
        else EXPECT_EQ(p.objeto_custo_receber.toDouble(), 0);
    }
    // A code that is not a number refuses before the package is called.
    for (auto campo : {&TitulosFrete::empenho_pagar, &TitulosFrete::objeto_custo}) {
        // A new copy in each round, so that only the field under test is wrong and the refusal
        // can't come from the one before.
        TitulosFrete errado = t;
        errado.*campo = "12A";
        EXPECT_THROW(ParametrosGeraNotaFrete(1570101, coligada, 0, errado, servidor), Refusal);
    }
    TitulosFrete errado = t;
    // The same bad account is refused for an outside payer and accepted for the class with no
    // receivable, because codes are converted only for the sides in use.
    errado.empenho_receber = "RECEITA";
    EXPECT_THROW(ParametrosGeraNotaFrete(1570101, terceiro, 0, errado, servidor), Refusal);
    EXPECT_NO_THROW(ParametrosGeraNotaFrete(1570101, nenhum, 0, errado, servidor)) << "a side left out is not read";
}

// Follows the simplest case to the end: an affiliated payer with titles off gets one group in the
// dialog, one generated row, one print job and situation I.
TEST_F(TituloFreteTest, AffiliatedWithoutTitlesAsksForTheEntryNoteOnly) {
    frete(1570101, 15701, 15702, 0);
    ImpressoraFrete impressora;
    auto f = lista();
    f->Selecionados = {1570101};
    bool mostrado = false;
    // Takes the place of the modal dialog. It is given the prepared form, may fill its fields as a
    // user would, and returns true for OK or false for cancel.
    f->DialogoTitulo = [&](TF_Fretes_CTRC_Titulo& d) {
        mostrado = true;
        EXPECT_TRUE(d.GrupoPagarVisivel);
        EXPECT_FALSE(d.GrupoReceberVisivel);
        EXPECT_FALSE(d.VencimentoPagarVisivel);
        EXPECT_EQ(d.CaptionGrupoPagar, "Nota de Entrada");
        EXPECT_EQ(d.ContaPagar.Codigo, "15701") << "the company's payable account";
        EXPECT_EQ(d.ContaPagar.Descricao, "DESPESA FRETE");
        d.ObjetoCustoPagar.Codigo = "15701";
        return true;
    };
    // Taken from the database's clock because the due date comes from there; the test machine's
    // clock may differ. Whole seconds are rounded, hence the margin of one second at both ends
    // below.
    const std::string antes = valor("select localtimestamp(0)::text");
    // The argument true prints; false would only open the preview.
    f->B_PrintClick(true);
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(situacoes(), "101I");
    EXPECT_EQ(geracao(), "1570101N") << "the entry note only";
    EXPECT_EQ(valor("select count(*) from orbek_pec.frete_ctrc_geracao where id_frete_ctrc = 1570101"
                    " and vencimento >= '" + antes + "'::timestamp - interval '1 second'"
                    " and vencimento <= localtimestamp(0) + interval '1 second'"),
              "1")
        << "the server's moment as due date";
    EXPECT_EQ(impressora.fila->trabalhos, 1);
}

// Three ways to stop at the dialog, each leaving both bills pending, nothing generated and no job
// sent.
TEST_F(TituloFreteTest, TheDialogsCancelAndChecksStopBeforeAnything) {
    frete(1570101, 15701, 15702, 0);
    frete(1570102, 15702, 15701, 0);
    ImpressoraFrete impressora;
    auto f = lista();
    struct Caso {
        const char* nome;
        std::string gerar;
        double bill;
        bool ok;
        const char* especie;
        std::string mensagem;
    };
    // In the second case titles are on, so the affiliated bill needs receivable data as well. In
    // the third they are off, yet the outside payer needs the same data.
    const Caso casos[] = {
        {"cancel", "0", 1570101, false, "", "Processo Cancelado!\rO frete não será impresso."},
        {"titles without species", "1", 1570101, true, "", "Dados para o Titulo a Receber não informados!\rO frete não será impresso."},
        {"outside without species", "0", 1570102, true, "",
         "Dados para o Titulo a Receber não informados!\rO frete não será impresso."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The setting changes after the list was opened, so the click has to read it afresh; a
        // value kept from opening would show the wrong groups in the second case.
        config(c.gerar);
        f->Selecionados = {c.bill};
        f->DialogoTitulo = [&](TF_Fretes_CTRC_Titulo& d) {
            if (c.gerar == "1" && c.bill == 1570101) {
                EXPECT_TRUE(d.GrupoPagarVisivel);
                EXPECT_TRUE(d.GrupoReceberVisivel);
                EXPECT_TRUE(d.VencimentoPagarVisivel);
                EXPECT_EQ(d.CaptionGrupoPagar, "Título a Pagar");
            }
            if (c.bill == 1570102) {
                EXPECT_FALSE(d.GrupoPagarVisivel);
                EXPECT_TRUE(d.GrupoReceberVisivel);
            }
            // The cost object is filled in every case, so the missing species is the only gap that
            // can cause the refusal.
            d.ObjetoCustoPagar.Codigo = "15701";
            // Overwrites the species the dialog proposes from the company's parameters; left
            // alone, the proposal would satisfy the check.
            d.EspecieReceber.Codigo = c.especie;
            return c.ok;
        };
        // The whole text is compared, including the carriage return that separates its two
        // sentences.
        EXPECT_EQ(recusa([&] { f->B_PrintClick(true); }), c.mensagem);
        EXPECT_EQ(situacoes(), "101P 102P");
        EXPECT_EQ(geracao(), "(nulo)");
    }
    // Checked once after the loop: none of the three attempts may have reached the queue.
    EXPECT_EQ(impressora.fila->trabalhos, 0);
}

// The dialog's answer changes no field, so the species and account proposed from the parameters
// must be enough to generate the receivable.
TEST_F(TituloFreteTest, OutsidePayerGetsTheReceivableOnly) {
    frete(1570102, 15702, 15701, 0);
    ImpressoraFrete impressora;
    auto f = lista();
    f->Selecionados = {1570102};
    f->DialogoTitulo = [](TF_Fretes_CTRC_Titulo& d) {
        EXPECT_EQ(d.EspecieReceber.Codigo, "15701") << "the company's species";
        EXPECT_EQ(d.ContaReceber.Codigo, "15702") << "the sender's region is not 'DE'";
        return true;
    };
    f->B_PrintClick(true);
    EXPECT_EQ(geracao(), "1570102R");
    EXPECT_EQ(situacoes(), "102I");
}

// One dialog answer serves the whole selection, so bills of different classes can't share it: here
// 1570101 has an affiliated payer and 1570102 an outside one.
TEST_F(TituloFreteTest, MixedSelectionIsRefusedBeforeGeneration) {
    frete(1570101, 15701, 15702, 0);
    frete(1570102, 15702, 15701, 0);
    ImpressoraFrete impressora;
    auto f = lista();
    f->Selecionados = {1570101, 1570102};
    bool mostrado = false;
    // The assignment records the call and also returns true, so an unexpected dialog would be
    // accepted and its effects would fail the checks below as well.
    f->DialogoTitulo = [&](TF_Fretes_CTRC_Titulo&) { return mostrado = true; };
    const std::string m = recusa([&] { f->B_PrintClick(true); });
    EXPECT_NE(m.find("não são do mesmo tipo de pagador"), std::string::npos) << m;
    EXPECT_FALSE(mostrado);
    EXPECT_EQ(situacoes(), "101P 102P");
    EXPECT_EQ(geracao(), "(nulo)");
}

// Tries the same two bills three times: set-up cancelled, queue failed, then success. Since the
// third attempt works, the first two can't have left half-done work behind.
TEST_F(TituloFreteTest, ThePrintCommitsOnlyOnceTheJobReachedThePrinter) {
    frete(1570101, 15701, 15702, 0);
    frete(1570103, 15702, 15701, 1);
    ImpressoraFrete impressora;
    auto f = lista();
    f->DialogoTitulo = [](TF_Fretes_CTRC_Titulo& d) {
        d.ObjetoCustoPagar.Codigo = "15701";
        return true;
    };
    f->Selecionados = {1570101, 1570103};
    // While the printer dialog is open the bills are neither written nor locked: another session
    // takes their rows at once.
    db::Database outra;
    // A second connection is needed because a session is never blocked by its own locks; only
    // another one can tell whether the bills are held.
    outra.connect(connectionString());
    std::string duranteODialogo;
    // Replaces the chooser installed by ImpressoraFrete and still takes its answer from there, so
    // the test can look at the database while the dialog is open.
    textprint::setSetupChooser([&](textprint::SetupChoice& c) {
        c.queue = "Fretes";
        outra.StartTransaction();
        // PostgreSQL doesn't allow a row lock together with an aggregate, so the rows are locked
        // in the inner query and joined in the outer. With nowait a held row raises an error;
        // waiting would hang, as the session holding it is itself waiting for this callback.
        const db::Result r = outra.execute("select string_agg(situacao, '' order by id_frete_ctrc) from (select id_frete_ctrc,"
                                           " situacao from orbek_pec.frete_ctrc where id_frete_ctrc in (1570101, 1570103)"
                                           " for update nowait) f");
        duranteODialogo = PQgetvalue(r.get(), 0, 0);
        // Releases the rows before the print goes on; otherwise the form's own update would wait
        // for a lock that nobody is left to release.
        outra.Rollback();
        return impressora.resposta;
    });
    impressora.resposta = textprint::SetupAnswer::Cancelar;
    EXPECT_THROW(f->B_PrintClick(true), SilentAbort);
    EXPECT_EQ(duranteODialogo, "PP");
    EXPECT_EQ(situacoes(), "101P 103P") << "a cancelled set-up";
    impressora.resposta = textprint::SetupAnswer::Imprimir;
    // Now the set-up is accepted and the job does reach the queue, but comes back as failed. The
    // situation and the generated rows must both be undone.
    impressora.fila->codigoSaida = 1;
    EXPECT_THROW(f->B_PrintClick(true), std::exception);
    EXPECT_EQ(situacoes(), "101P 103P") << "a failed spool";
    EXPECT_EQ(geracao(), "(nulo)");
    impressora.fila->codigoSaida = 0;
    f->B_PrintClick(true);
    EXPECT_EQ(situacoes(), "101I 103I");
    EXPECT_EQ(geracao(), "1570101N 1570103N");
    // The preview changes nothing; the supplier missing stops with its warning.
    dataBase().execute("update orbek_pec.frete_ctrc set situacao = 'P' where codigo_empresa = 157");
    // The bills were set back to P directly in the database, so the list has to be filtered again
    // before it is used.
    f->FiltrarTipo();
    f->Selecionados = {1570101, 1570103};
    // Two bills give two pages, one for each. The observer is called while the preview is open and
    // is removed after use, as it would also see later previews.
    textprint::setPreviewObserver([](textprint::PreviewWindow& w) { EXPECT_EQ(w.pageCount(), 2); });
    f->B_PrintClick(false);
    textprint::setPreviewObserver({});
    EXPECT_EQ(situacoes(), "101P 103P");
    // Taken away with the list already open; the refusal shows that the supplier is looked up at
    // the click.
    dataBase().execute("update orbek_ven.parametros set fornecedor_titulo_frete = null where codigo_empresa = 157");
    EXPECT_EQ(recusa([&] { f->B_PrintClick(true); }),
              "Fornecedor Nota/Título não Configurado!\rConfigure em Parâmetros Venda -> Aba Frete -> Entrada - CTRC");
    EXPECT_EQ(situacoes(), "101P 103P");
}

// No printer is set up and no dialog answer is given, since the refusal has to come before either
// is needed.
TEST_F(TituloFreteTest, AConfiguredRoutineTheLibraryLacksStopsBeforeGeneration) {
    frete(1570101, 15701, 15702, 0);
    dataBase().execute("update orbek.config_orbek set imprime_ctrc = ' ImprimeCtrcLinhas '");
    auto f = lista();
    f->Selecionados = {1570101};
    EXPECT_EQ(recusa([&] { f->B_PrintClick(true); }),
              "Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!");
    EXPECT_EQ(situacoes(), "101P");
}

// Prints one bill once per payer and reads fixed positions of the page. A moved column in the
// layout shows here as a shifted or cut text.
TEST_F(TituloFreteTest, TheBillsLayout) {
    frete(1570101, 15701, 15702, 0, 42);
    // The ICMS value is filled although the rate is 0, so the empty area checked below shows that
    // the rate decides whether it is printed.
    dataBase().execute("update orbek_pec.frete_ctrc set aliquota = 0, base_calculo = 850, valor_icms = 102,"
                       " total_fatura = 1234.5 where id_frete_ctrc = 1570101");
    auto f = lista();
    // The print takes the query's current row, so the cursor must stand on the bill first.
    ASSERT_TRUE(f->Q_Fretes.Locate("ID_FRETE_CTRC", db::Value(1570101.0)));
    struct Caso {
        int quemPaga, coluna;
    };
    // Payer 0 marks column 15. Both 1 and 3 mark column 26, so the second box isn't tied to a
    // single code.
    for (const Caso& c : {Caso{0, 15}, Caso{1, 26}, Caso{3, 26}}) {
        // The payer is changed only in the query's edit buffer; the later Cancel drops it, and the
        // table keeps its value.
        f->Q_Fretes.Edit();
        f->Q_Fretes.FieldByName("QUEMPAGA").setAsFloat(c.quemPaga);
        // Opened and closed once per round, so that page 1 holds the current case and not the one
        // before. The document is read before Fechar.
        f->RDprint1.Abrir();
        ImprimeFreteCTRC(f->RDprint1, f->Q_Fretes, dataBase(), "Cuiabá");
        const textprint::TextDocument& d = f->RDprint1.document();
        EXPECT_EQ(emFrete(d, 1, 22, c.coluna, 1), "X") << c.quemPaga;
        // The other box must be blank: an X in both columns would pass the check above.
        EXPECT_EQ(AparaTextoTeste(emFrete(d, 1, 22, c.coluna == 15 ? 26 : 15, 1)), "") << c.quemPaga;
        EXPECT_EQ(emFrete(d, 1, 3, 77, 6), "000042");
        // Ten characters from column 74 end at 83, so the year, which starts at 81, shows only its
        // first three digits here.
        EXPECT_EQ(emFrete(d, 1, 7, 74, 10), "10  12 202") << "day, month, year at 74, 78, 81";
        EXPECT_EQ(emFrete(d, 1, 9, 13, 17), "COLIGADA DO FRETE");
        EXPECT_EQ(emFrete(d, 1, 27, 76, 8), " 1234,50") << "the total ends at column 83";
        EXPECT_EQ(AparaTextoTeste(emFrete(d, 1, 35, 59, 30)), "") << "no ICMS at rate 0";
        f->Q_Fretes.Cancel();
        f->RDprint1.Fechar();
    }
}

// Covers the text first and then its division into printed lines, which is tested with a longer
// text made for it.
TEST_F(TituloFreteTest, TheObservationBlockAndItsSlices) {
    frete(1570101, 15701, 15702, 0);
    // The line break has to become one blank, the policy number of one blank has to vanish along
    // with its label, and the 4 has to be written out as "EMITENTE CTE".
    dataBase().execute("update orbek_pec.frete_ctrc set observacao = 'CARGA\r\nREFRIGERADA', numero_rntrc = '123',"
                       " seguradora = 'SEGURA', numero_apolice = ' ', averbacao = 'AV9', responsavel_seguro = 4"
                       " where id_frete_ctrc = 1570101");
    auto f = lista();
    ASSERT_TRUE(f->Q_Fretes.Locate("ID_FRETE_CTRC", db::Value(1570101.0)));
    EXPECT_EQ(BlocoObservacaoFrete(f->Q_Fretes),
              "CARGA REFRIGERADA RNTRC 123 SEGURADORA SEGURA AVERBACAO AV9 RESPONSAVEL SEGURO EMITENTE CTE");
    std::string longo;
    // A repeating alphabet makes a lost, doubled or swapped piece visible when the slices are
    // joined again.
    for (int i = 0; i < 400; ++i) longo += static_cast<char>('A' + i % 26);
    const std::vector<std::string> fatias = FatiasObservacaoFrete(longo);
    // Seven slices carry 390 characters: 54 in the first, 336 in the other six.
    ASSERT_EQ(fatias.size(), 7u);
    EXPECT_EQ(fatias[0].size(), 54u);
    std::string junto;
    for (const std::string& s : fatias) junto += s;
    EXPECT_EQ(junto, longo.substr(0, 390)) << "the last 10 characters are not printed";
    // The three letters take six bytes in UTF-8; a cut counted in bytes could split one of them.
    EXPECT_EQ(FatiasObservacaoFrete("ÁÉÍ")[0], "ÁÉÍ") << "slices count characters";
}

// Has two halves: the layout is composed on a printer of its own and read back, then the form's
// button prints the same manifest to check when the situation changes.
TEST_F(TituloFreteTest, ManifestsPrintOverPagesAndBecomePrintedOnceSent) {
    frete(1570101, 15701, 15702, 0, 42);
    db::Database& d = dataBase();
    d.execute("update orbek_pec.frete_ctrc set placa = 'QBV1A53' where id_frete_ctrc = 1570101");
    d.execute("insert into orbek_pec.manifesto_carga (id_manifesto_carga, codigo_empresa, numero_manifesto, id_frete_ctrc,"
              " observacao, situacao) values (1570001, 157, 7, 1570101, 'CONFERIDO', 'G')");
    // A page takes 33 notes, so 34 is the smallest number that starts a second one.
    for (int i = 1; i <= 34; ++i) {
        d.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, valor_total)"
                  " values ($1, 157, $2, '1', 100)",
                  {db::Value(1570000.0 + i), db::Value(8000.0 + i)});
        // The same number serves as the item's key and as the note's, so item i points to the note
        // inserted just before it.
        d.execute("insert into orbek_pec.item_manifesto_carga (id_item_manifesto_carga, id_manifesto_carga,"
                  " sequencial_nota_saida) values ($1, 1570001, $1)",
                  {db::Value(1570000.0 + i)});
    }
    auto f = lista();
    textprint::TextPrinter p;
    // Sets up the page before Abrir starts the document.
    ConfiguraImpressoraManifesto(p);
    p.Abrir();
    db::Query r(d);
    r.SQL().setText(SqlRelatorioManifesto());
    r.ParamByName("ID_FRETE_CTRC").setAsFloat(1570101);
    r.Open();
    ImprimeManifestosFrete(p, r, "Cuiabá", db::DateTime::fromDate(2026, 12, 19));
    const textprint::TextDocument& doc = p.document();
    ASSERT_EQ(doc.pageCount(), 2);
    // Plate, date and observation are expected on both pages, so heading and foot are repeated and
    // not printed only once.
    for (int pagina : {1, 2}) {
        SCOPED_TRACE(pagina);
        EXPECT_EQ(emFrete(doc, pagina, 3, 60, 15), "PLACA:  QBV1A53");
        EXPECT_EQ(emFrete(doc, pagina, 5, 122, 3), "19 ");
        EXPECT_NE(linhaFrete(doc, pagina, 5).find("DEZEMBRO"), std::string::npos);
        EXPECT_EQ(emFrete(doc, pagina, 45, 2, 9), "CONFERIDO");
    }
    EXPECT_EQ(emFrete(doc, 1, 9, 25, 4), "8001");
    EXPECT_EQ(emFrete(doc, 1, 41, 25, 4), "8033") << "33 rows on the first page";
    EXPECT_EQ(emFrete(doc, 2, 9, 25, 4), "8034");
    // The line after the only note of page 2 is empty, so nothing from the first page is carried
    // over.
    EXPECT_EQ(AparaTextoTeste(linhaFrete(doc, 2, 10)), "");
    p.Fechar();

    ImpressoraFrete impressora;
    ASSERT_TRUE(f->Q_Fretes.Locate("ID_FRETE_CTRC", db::Value(1570101.0)));
    f->Selecionados = {1570101};
    impressora.resposta = textprint::SetupAnswer::Cancelar;
    // A cancelled set-up returns quietly here, unlike the bill print, which raises SilentAbort.
    // The manifest has to stay G.
    f->SpeedButton2Click();
    EXPECT_EQ(valor("select situacao from orbek_pec.manifesto_carga where id_manifesto_carga = 1570001"), "G");
    impressora.resposta = textprint::SetupAnswer::Imprimir;
    f->SpeedButton2Click();
    EXPECT_EQ(valor("select situacao from orbek_pec.manifesto_carga where id_manifesto_carga = 1570001"), "I");
    f->Selecionados.clear();
    EXPECT_EQ(recusa([&] { f->SpeedButton2Click(); }), "É necessário selecionar o frete !");
}

// Uses no printer at all. The dialog and the generated row are those of the print, but the bill is
// marked as released and stays at P.
TEST_F(TituloFreteTest, TheReleaseGeneratesWithoutPrinting) {
    frete(1570101, 15701, 15702, 0);
    dataBase().execute("insert into orbek_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, modelo_nf,"
                       " nota_fiscal_propria, numero_documento) values (1570101, 1570101, '55', 0, 9001)");
    auto f = lista();
    ASSERT_TRUE(f->Q_Fretes.Locate("ID_FRETE_CTRC", db::Value(1570101.0)));
    f->Selecionados = {1570101};
    f->DialogoTitulo = [](TF_Fretes_CTRC_Titulo& d) {
        d.ObjetoCustoPagar.Codigo = "15701";
        return true;
    };
    f->b_liberar_emissaoClick();
    EXPECT_EQ(situacoes(), "101P") << "the release leaves the situation";
    EXPECT_EQ(valor("select liberado from orbek_pec.frete_ctrc where id_frete_ctrc = 1570101"), "1");
    EXPECT_EQ(geracao(), "1570101N");
}

// Turns on the unified chart of accounts, where the ledger account decides whether the cost object
// is fixed, free or barred. One form goes through all three, so the order of the steps matters.
TEST_F(TituloFreteTest, AnAccountWithOneCostObjectFixesIt) {
    frete(1570101, 15701, 15702, 0);
    db::Database& d = dataBase();
    d.execute("update orbek.config_orbek set plano_contas_unificado = 1");
    d.execute("insert into orbek_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, possui_centro_custo)"
              " values (15701, 157, 15701, 1)");
    // The single link between account and cost object. While it is the only one, the dialog can
    // fill the field itself and lock it.
    d.execute("insert into orbek_fis.conta_contabil_objeto_custo values (15701, 15701)");
    TF_Fretes_CTRC_Titulo t(d, 157, 1570101, ClasseFrete{true, false}, 1, TitulosFrete{});
    t.FormShow();
    EXPECT_EQ(t.LabelContaReceber, "Conta Contábil");
    EXPECT_EQ(t.ContaPagar.Codigo, "15701");
    EXPECT_EQ(t.ObjetoCustoPagar.Codigo, "15701") << "the account's single cost object";
    EXPECT_EQ(t.ObjetoCustoPagar.Descricao, "FRETES");
    EXPECT_TRUE(t.ObjetoCustoPagar.Travado);
    EXPECT_TRUE(t.ContaPagar.Descricao == "DESPESA FRETE");
    // The receivable account has no ledger account of the company: both warnings, and the cost
    // object cleared and locked.
    t.ContaReceber.Codigo = "15702";
    // Filled beforehand so that the clearing can be seen; an empty field would look the same
    // before and after.
    t.ObjetoCustoReceber.Codigo = "15701";
    // Setting a code from a test doesn't leave the field, so the exit is called by hand. Its
    // warnings are returned as a list, in order, and not thrown.
    const std::vector<std::string> avisos = t.ContaExit('R');
    EXPECT_EQ(avisos, (std::vector<std::string>{"Conta Contábil Desativada!!",
                                                "Conta Contábil não ativada para Financeiro!!"}));
    EXPECT_EQ(t.ObjetoCustoReceber.Codigo, "");
    EXPECT_TRUE(t.ObjetoCustoReceber.Travado);
    // An unknown account is cleared with its description.
    // The cost-object look-up offers only the account's linked cost objects once it has several.
    d.execute("insert into orbek_ger.objeto_custo (codigo_objeto_custo, descricao) values (15702, 'FRETES 2'),"
              " (15703, 'OUTRO')");
    // Only 15702 is linked; 15703 exists without a link, and the look-up has to leave it out.
    d.execute("insert into orbek_fis.conta_contabil_objeto_custo values (15701, 15702)");
    // Runs the look-up's own SQL as a subquery with its parameters bound, narrowed to the test's
    // three cost objects so that other rows in the table can't change the result.
    const auto oferecidos = [&] {
        const TF_Fretes_CTRC_Titulo::Pesquisa p =
            t.PesquisaCampo(TF_Fretes_CTRC_Titulo::CampoPesquisa::ObjetoCusto, 'P');
        db::Query q(d);
        q.SQL().setText("select string_agg(\"Código\"::text, ' ' order by \"Código\") from (" + p.Sql + ") x where \"Código\" between 15701 and 15703");
        for (const auto& [nome, v] : p.Parametros) q.ParamByName(nome).setValue(v);
        q.Open();
        return q.Fields(0).asString();
    };
    EXPECT_EQ(oferecidos(), "15701 15702");
    // The account wasn't entered again since the second link was added, so the look-up itself has
    // to count the links anew and lift the lock.
    EXPECT_FALSE(t.ObjetoCustoPagar.Travado) << "a cost centre with several cost objects opens the field";
    d.execute("delete from orbek_ger.objeto_custo where codigo_objeto_custo in (15702, 15703)");
    t.ContaPagar.Codigo = "999157";
    // An unknown account gives no warning; its code is just cleared.
    EXPECT_TRUE(t.ContaExit('P').empty());
    EXPECT_EQ(t.ContaPagar.Codigo, "");
    EXPECT_FALSE(t.VencimentoValido(db::DateTime::fromDate(2000, 1, 1)));
}

// Checks the widgets against the form behind them: values shown on opening, and typed values
// carried back by OK.
TEST_F(TituloFreteTest, TheDialogsWindowShowsItsGroups) {
    frete(1570101, 15701, 15702, 0);
    TF_Fretes_CTRC_Titulo t(dataBase(), 157, 1570101, ClasseFrete{true, false}, 0, TitulosFrete{});
    t.FormShow();
    // Built after FormShow, since the window shows the proposals and visibility the form has
    // worked out by then.
    TF_Fretes_CTRC_Titulo_Janela w(t);
    EXPECT_EQ(w.GrupoPagar->title().toStdString(), "Nota de Entrada");
    EXPECT_TRUE(w.GrupoReceber->isHidden());
    // isHidden tells whether the widget itself was hidden. The window is never shown, so isVisible
    // would be false for the other group too and prove nothing.
    EXPECT_TRUE(w.VencimentoPagar->isHidden());
    EXPECT_EQ(w.ContaPagar->text().toStdString(), "15701");
    w.ObjetoCustoPagar->setText(QStringLiteral("15701"));
    w.B_OKClick();
    // The cost object was typed into the widget, while the account was only proposed; both have to
    // come out in the result.
    EXPECT_EQ(t.OK().objeto_custo, "15701");
    EXPECT_EQ(t.OK().empenho_pagar, "15701");
}

} // namespace
} // namespace orbek::test
