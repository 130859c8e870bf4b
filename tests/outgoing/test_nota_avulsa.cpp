// Stand-alone outgoing notes on company 139 (the tests' own) and the demo notes 12001 to 12006 of
// company 1: numbering, the checks before saving, the one-transaction save and the host's drive.
#include "outgoing/nota_avulsa_regras.h"
#include "outgoing/u_nota_avulsa.h"
#include "frame/numeracao_nota.h"
#include "libs/telas_vizinhas_brevok.h"
#include "platform/db/db.h"
#include "platform/ui/messages.h"
#include "tests/outgoing/outgoing_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace orbek::test {
namespace {

// The SQL text in limpa, SetUp and the insert helpers repeats 139 as a literal, so changing this
// constant alone would make the hosts work on one company while the fixture fills and clears
// another.
constexpr double kEmpresa = 139;

// Runs before and after every test of the fixture, so rows left by an aborted run cannot disturb
// the next one. The deletes go from dependent rows to their owners: instructions are found through
// titles and titles through notes, so removing the notes first would leave nothing to find the
// others by.
void limpa() {
    db::Database& d = dataBase();
    // A test that stopped halfway may leave its transaction open on the shared connection. Without
    // the rollback the deletes below would join that transaction, or be rejected by PostgreSQL if
    // it had already failed.
    if (d.InTransaction()) d.Rollback();
    const char* notas = "select sequencial_nota_saida from orbek_mat.nota_saida where codigo_empresa = 139";
    d.execute(std::string("delete from orbek_fin.instrucao_titulo where sequencial_titulo_receber in ("
                          "select sequencial_titulo_receber from orbek_fin.titulo_receber where sequencial_nota_saida in (") +
              notas + "))");
    d.execute(std::string("delete from orbek_fin.relacionamento_titulo_receber where sequencial_nota_saida in (") + notas + ")");
    d.execute(std::string("delete from orbek_fin.titulo_receber where sequencial_nota_saida in (") + notas + ")");
    d.execute("delete from orbek_mat.nota_saida where codigo_empresa = 139");
    d.execute("delete from orbek_mat.nota_entrada where codigo_empresa = 139");
    // Clearing the counters makes the electronic numbering start again from the highest stored
    // note, which the expected 91 and 401 rely on.
    d.execute("delete from orbek_mat.numeracao_nfe where codigo_empresa = 139");
    d.execute("delete from orbek_ven.parametros where codigo_empresa = 139");
    d.execute("delete from orbek_fis.empresa where codigo_empresa = 139");
    // This setting is not tied to a company and the update has no where clause, so a test that
    // sets it to null changes it for everyone until this line puts METODO_A back. Tests that
    // expect highest-plus-one numbers must set it to null themselves.
    d.execute("update orbek.config_orbek set calculo_faturamento = 'METODO_A'");
}

// Gives each test an otherwise empty company 139 with its sales parameters, plus helpers that seed
// notes straight into the tables or prepare one in a host as if it were being typed.
struct NotaAvulsaTest : ::testing::Test {
    void SetUp() override {
        limpa();
        db::Database& d = dataBase();
        d.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade)"
                  " values (139, 'EMPRESA DAS NOTAS AVULSAS', 'SP', 'FRIG')");
        // Species 'NF' and series '5' are what the numbering tests expect back from the
        // parameters. Electronic notes and numbering control start switched off.
        d.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe,"
                  " controla_numeracao_nota, especie, serie, especie_nfse, serie_nfse) values (139, 0, 2, 0, 'NF', '5', 'NFS', 'S1')");
    }
    void TearDown() override { limpa(); }

    // A note of company 139 being typed in a host of its own.
    static std::unique_ptr<TF_Nota_Avulsa> notaNova(db::Database* Banco = nullptr, double Categoria = 12001) {
        auto f = std::make_unique<TF_Nota_Avulsa>(Banco);
        f->Empresa = kEmpresa;
        f->Q_Nota_Saida.Open();
        // The row begins in insert state and already carries values the tests do not type: its key
        // can be read before the save, and the emission date has to be cleared on purpose to
        // provoke the refusal at step 1.
        f->Q_Nota_Saida.Append();
        db::Query& n = f->Q_Nota_Saida;
        n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setAsFloat(Categoria);
        n.FieldByName("CODIGO_CLIENTE").setAsFloat(5101);
        // Both totals are 100, the figure the title tests later compare with 250 to tell a changed
        // total from an unchanged one.
        n.FieldByName("TOTAL_PRODUTOS").setAsFloat(100);
        n.FieldByName("VALOR_TOTAL").setAsFloat(100);
        return f;
    }
    // Writes the row directly, without the checks or numbering of Grava. Origin 'F' keeps it apart
    // from notes saved by the host, which get 'M', so queries filtering on 'M' leave the seeded
    // rows out. The caller picks the key and must not repeat it within a test.
    static void notaSaida(int Seq, double Numero, const std::string& Especie, const std::string& Serie) {
        dataBase().execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, especie, serie,"
                           " origem) values ($1, 139, $2, $3, $4, 'F')",
                           {db::Value(Seq), db::Value(Numero), db::Value(Especie), db::Value(Serie)});
    }
    // The origin is a parameter because it decides whether the incoming note counts towards the
    // next number: 'D' does and 'E' does not in the cases below.
    static void notaEntrada(int Seq, double Numero, const std::string& Serie, const std::string& Origem) {
        dataBase().execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada,"
                           " especie, serie, origem) values ($1, 139, $2, 'NF', $3, $4)",
                           {db::Value(Seq), db::Value(Numero), db::Value(Serie), db::Value(Origem)});
    }
    // Turns a refusal into its step number so a test can compare it directly. 0 means the save
    // went through and the note is now stored; an exception of another type is not caught and
    // fails the test.
    static int passoRecusado(TF_Nota_Avulsa& f) {
        try {
            f.Grava();
        } catch (const RecusaNotaAvulsa& r) {
            return r.Passo;
        }
        return 0;
    }
};

TEST_F(NotaAvulsaTest, MaxPlusOneCountsBothTablesAndSkipsRoundMillions) {
    struct Caso {
        const char* serie;
        double saida, entrada;
        const char* origemEntrada;
        double esperado;
    };
    // Every case has its own series, so the notes of one do not raise the maximum of another. An
    // incoming number of 0 means no incoming note is inserted.
    const Caso casos[] = {
        {"A", 999999, 0, "F", 1000001},   // 1,000,000 skipped
        {"B", 1999999, 0, "F", 2000001},  // 2,000,000 skipped
        {"C", 41, 77, "D", 78},           // the incoming note is higher
        {"D", 41, 77, "E", 42},           // origin 'E' is not counted
        {"E", 99999, 0, "F", 100000},     // six digits: never skipped
    };
    int seq = 1390001;
    for (const Caso& c : casos) {
        // Stored as lower-case 'nf' while the criterion below asks for 'NF', so a comparison that
        // respected case would find nothing and return 1 for the first case instead of 1000001.
        notaSaida(seq++, c.saida, "nf", c.serie);
        if (c.entrada > 0) notaEntrada(seq++, c.entrada, c.serie, c.origemEntrada);
        CriterioMaiorMaisUm k;
        k.Empresa = kEmpresa;
        k.Especie = std::string("NF");  // compared in capitals
        k.Serie = std::string(c.serie);
        EXPECT_DOUBLE_EQ(MaiorMaisUm(dataBase(), k), c.esperado) << c.serie;
    }
    // An empty series starts at 1; species compared exactly when leaving the species edit.
    EXPECT_DOUBLE_EQ(RenumeraPorEspecieSerie(dataBase(), kEmpresa, "NF", "Z", "NF", "1", 55), 1);
    // Here the species must match letter for letter: 'nf' finds the 999999 stored in series A and
    // gives 1000001, while 'NF' on the next line finds no row there and starts at 1.
    EXPECT_DOUBLE_EQ(RenumeraPorEspecieSerie(dataBase(), kEmpresa, "nf", "A", "NF", "1", 55), 1000001);
    EXPECT_DOUBLE_EQ(RenumeraPorEspecieSerie(dataBase(), kEmpresa, "NF", "A", "NF", "1", 55), 1);
    // Species and series equal the original pair given in the fourth and fifth arguments after the
    // connection and company, so the number passed last, 55, comes back without a search.
    EXPECT_DOUBLE_EQ(RenumeraPorEspecieSerie(dataBase(), kEmpresa, "NF", "1", "NF", "1", 55), 55);
}

TEST_F(NotaAvulsaTest, CategoryNumberingByMethodParametersAndElectronicCounter) {
    // Three notes in three series show which one is read: 30 leads to 31, 90 to 91 and 12 to 13.
    // Taking the maximum over the whole company would give 91 each time.
    notaSaida(1390001, 30, "NF", "5");
    notaSaida(1390002, 90, "NF", "8");
    notaSaida(1390003, 12, "DOC", "9");
    db::Database& d = dataBase();
    ContextoNotaAvulsa ctx;
    // METODO_A: the note's own key.
    NumeracaoNotaAvulsa n = ValidarCategoria_ComValidacao(d, 12001, kEmpresa, 1395555, ctx);
    // With METODO_A, set by the fixture, the note key passed in becomes the number and the stored
    // 30 in series 5 plays no part. Series and species still come from the parameters.
    EXPECT_DOUBLE_EQ(n.Numero, 1395555);
    EXPECT_EQ(n.Serie, "5");
    EXPECT_EQ(n.Especie, "NF");
    // No method and no numbering control: species 'NF' of the parameters' series.
    d.execute("update orbek.config_orbek set calculo_faturamento = null");
    n = ValidarCategoria_ComValidacao(d, 12001, kEmpresa, 1395555, ctx);
    // The highest 'NF' in series 5 is 30, so the next is 31; the 90 belongs to series 8.
    EXPECT_DOUBLE_EQ(n.Numero, 31);
    EXPECT_EQ(n.Forma, NumeracaoNotaAvulsa::Modo::MaiorMaisUm);
    // Documents without fiscal value: the category's species and series.
    n = ValidarCategoria_SemValidacao(d, 12002, kEmpresa);
    EXPECT_EQ(n.Especie, "DOC");
    EXPECT_EQ(n.Serie, "9");
    EXPECT_DOUBLE_EQ(n.Numero, 13);
    // No series in the parameters of a meat plant: refused with the company named.
    d.execute("update orbek_ven.parametros set serie = null where codigo_empresa = 139");
    // ADD_FAILURE covers the case where no exception comes at all; without it a missing refusal
    // would pass unnoticed.
    try {
        ValidarCategoria_ComValidacao(d, 12001, kEmpresa, 1395555, ctx);
        ADD_FAILURE() << "numbered without a series";
    } catch (const RecusaNotaAvulsa& r) {
        EXPECT_STREQ(r.what(), "É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, "
                               "para a empresa 139.");
    }
    // Series 8 holds note 90, which is why the electronic counter below is expected to begin at
    // 91.
    d.execute("update orbek_ven.parametros set serie = '8' where codigo_empresa = 139");
    // Electronic notes: the counter is asked once per category chosen, as 'NS' ('NSP' for a producer
    // category), and starts after the highest note of the parameters' series.
    ctx.UtilizaNfe = 1;
    ctx.TipoAmbiente = 1;
    // Keeps the answer for the category it last numbered, unlike the free functions. The second
    // call with the same category therefore returns 91 again, and the counter row still says 91
    // rather than 92.
    NumeradorNotaAvulsa numerador;
    n = numerador.Numera(d, 12001, kEmpresa, 1395555, ctx);
    EXPECT_EQ(n.Forma, NumeracaoNotaAvulsa::Modo::GeradorNfe);
    EXPECT_DOUBLE_EQ(n.Numero, 91);
    EXPECT_DOUBLE_EQ(numerador.Numera(d, 12001, kEmpresa, 1395555, ctx).Numero, 91);
    EXPECT_EQ(valor("select ultimo_numero from orbek_mat.numeracao_nfe where codigo_empresa = 139 and tipo = 'NS'"), "91");
    EXPECT_EQ(valor("select count(*) from orbek_mat.numeracao_nfe where codigo_empresa = 139"), "1");
    ctx.NfeProdutorRural = 1;
    // The free function is called so that no remembered category gets in the way. The number is
    // not examined, just that a separate 'NSP' counter row appeared.
    ValidarCategoria_ComValidacao(d, 12004, kEmpresa, 1395555, ctx);
    EXPECT_EQ(valor("select count(*) from orbek_mat.numeracao_nfe where codigo_empresa = 139 and tipo = 'NSP'"), "1");
    // A specific series: its own counter, after the highest note of that series and species.
    notaSaida(1390004, 400, "nfe", "7");
    ctx.NfeProdutorRural = 0;
    // The category brings series 7 and species 'NFE'. The seeded note is stored as 'nfe' with
    // number 400, so getting 401 shows that capitals are ignored here too.
    n = ValidarCategoria_ComValidacao(d, 12003, kEmpresa, 1395555, ctx);
    EXPECT_EQ(n.Serie, "7");
    EXPECT_EQ(n.Especie, "NFE");
    EXPECT_DOUBLE_EQ(n.Numero, 401);
    // One counter for 'NS', one for 'NSP' and one for the specific series: numbering in one does
    // not move the others.
    EXPECT_EQ(valor("select count(*) from orbek_mat.numeracao_nfe where codigo_empresa = 139"), "3");
}

TEST_F(NotaAvulsaTest, ProducerSeriesMustLieBetween920And969) {
    // Both ends of the range are accepted, with 919 and 970 just outside. An empty series passes
    // this check, and a series that is not a number, such as 92A, is refused like one out of
    // range.
    const std::pair<const char*, bool> casos[] = {
        {"920", true}, {"969", true}, {"919", false}, {"970", false}, {"", true}, {"92A", false}};
    for (const auto& [serie, passa] : casos) {
        auto f = notaNova();
        f->Contexto.vCategoria = 1;
        f->Q_Nota_Saida.FieldByName("SERIE").setAsString(serie);
        int passo = 0;
        try {
            // Calls the checks directly instead of Grava, so no note is written. An expected 0
            // means the whole sequence of checks passed, not just the one on the series.
            ChecaNotaAvulsaAntesGravar(f->Q_Nota_Saida, dataBase(), f->Contexto);
        } catch (const RecusaNotaAvulsa& r) {
            passo = r.Passo;
            EXPECT_EQ(r.Campo, "SERIE");
        }
        EXPECT_EQ(passo, passa ? 0 : 5) << serie;
    }
}

TEST_F(NotaAvulsaTest, SaveStoresCouponZeroAsNullAndKeepsAStoredNumber) {
    // Without a method the number is the highest plus one, which is 1 for an empty company. Under
    // METODO_A it would be the note key, and the expected values below would not be fixed.
    dataBase().execute("update orbek.config_orbek set calculo_faturamento = null");
    auto f = notaNova();
    f->NumeraCategoria();
    db::Query& n = f->Q_Nota_Saida;
    n.FieldByName("NUMERO_CUPOM_FISCAL").setAsFloat(0);
    EXPECT_DOUBLE_EQ(n.FieldByName("NOTA_SAIDA").asFloat(), 1);
    f->Grava();
    const std::string seq = n.FieldByName("SEQUENCIAL_NOTA_SAIDA").asString();
    EXPECT_EQ(valor("select numero_cupom_fiscal from orbek_mat.nota_saida where sequencial_nota_saida = " + seq), "(nulo)");
    EXPECT_EQ(valor("select nota_saida from orbek_mat.nota_saida where sequencial_nota_saida = " + seq), "1");
    // The situation may be stored as null, which coalesce turns into 'P', so 'MP' means origin 'M'
    // and a situation that is either empty or 'P'.
    EXPECT_EQ(valor("select origem || situacao_nota from (select origem, coalesce(situacao, 'P') as situacao_nota"
                    " from orbek_mat.nota_saida where sequencial_nota_saida = " + seq + ") x"),
              "MP");
    // Edited with another category and number: the stored number stays.
    n.Edit();
    n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setAsFloat(12005);
    // The typed 777 must be dropped in favour of the stored 1, while the category change made in
    // the same edit is kept. The result 1/12005 shows both at once.
    n.FieldByName("NOTA_SAIDA").setAsFloat(777);
    f->Grava();
    EXPECT_EQ(valor("select nota_saida || '/' || sequencial_categoria_pedido from orbek_mat.nota_saida"
                    " where sequencial_nota_saida = " + seq),
              "1/12005");
}

TEST_F(NotaAvulsaTest, ChangedTotalDiscardsTitlesLinksAndAutomaticInstructionsOrRefusesWithNothingWritten) {
    auto f = notaNova();
    // The note has to be stored first with its total of 100, since titles are discarded or the
    // save refused by comparing the new total with the stored one.
    f->Grava();
    db::Query& n = f->Q_Nota_Saida;
    const double seq = n.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat();
    db::Database& d = dataBase();
    // Attaches one title, one link and two instructions to the note. The first instruction is
    // automatic ('A') and the second takes the given origin. The settlement date is pasted in as
    // SQL text, so it must be an expression such as null or date '2026-12-01'. The keys are fixed,
    // so an earlier set must be gone before the next call.
    auto titulos = [&](const char* baixa, const char* origemInstrucao) {
        d.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, codigo_empresa,"
                  " codigo_cliente, valor, data_baixa) values (1390001, $1, 139, 5101, 100, " +
                      std::string(baixa) + ")",
                  {db::Value(seq)});
        d.execute("insert into orbek_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb,"
                  " sequencial_titulo_receber, sequencial_nota_saida) values (1390001, 1390001, $1)",
                  {db::Value(seq)});
        d.execute("insert into orbek_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca, origem)"
                  " values (1390001, 1390001, 9, 'A'), (1390002, 1390001, 9, $1)",
                  {db::Value(std::string(origemInstrucao))});
    };
    // Gives titles/links/instructions/stored total as one string. 1/1/2/100 is the untouched
    // state, and a partial discard would show up in one of the first three figures.
    const std::string linhas = "select (select count(*) from orbek_fin.titulo_receber where sequencial_titulo_receber = 1390001)"
                               " || '/' || (select count(*) from orbek_fin.relacionamento_titulo_receber"
                               "            where sequencial_titulo_receber = 1390001)"
                               " || '/' || (select count(*) from orbek_fin.instrucao_titulo where sequencial_titulo_receber = 1390001)"
                               " || '/' || (select valor_total from orbek_mat.nota_saida where sequencial_nota_saida = " +
                               n.FieldByName("SEQUENCIAL_NOTA_SAIDA").asString() + ")";
    struct Caso {
        const char* baixa;
        const char* origem;
        const char* texto;
    };
    // Each case holds one obstacle. The first title is settled but has automatic instructions; the
    // second is unsettled but has one instruction of origin 'M'. Both stop at step 16, so the text
    // is what tells them apart.
    const Caso recusas[] = {
        {"date '2026-12-01'", "A",
         "A Atualização do valor do Titulo não será permitida, pois existem títulos Baixados para esta Nota"},
        {"null", "M", "A Atualização do valor do Titulo não será permitida, pois existem instruções cadastras para este Título"},
    };
    for (const Caso& c : recusas) {
        titulos(c.baixa, c.origem);
        n.Edit();
        n.FieldByName("VALOR_TOTAL").setAsFloat(250);
        try {
            f->Grava();
            ADD_FAILURE() << c.texto;
        } catch (const RecusaNotaAvulsa& r) {
            EXPECT_EQ(r.Passo, 16);
            EXPECT_STREQ(r.what(), c.texto);
        }
        // Read from the tables, not from the dataset, to prove that neither the discards nor the
        // new total survived the refusal.
        EXPECT_EQ(valor(linhas), "1/1/2/100") << c.texto;
        EXPECT_EQ(n.State(), db::DataSetState::Edit);
        EXPECT_DOUBLE_EQ(n.FieldByName("VALOR_TOTAL").asFloat(), 250);  // the typed value stays
        // Drops the typed 250 so that the next Edit starts again from the stored 100; the host
        // remains usable after a refusal.
        n.Cancel();
        // The refused save kept these rows, so they are removed by hand before titulos inserts the
        // same keys again. The title goes last because the other two rows point to it.
        d.execute("delete from orbek_fin.instrucao_titulo where sequencial_titulo_receber = 1390001");
        d.execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_titulo_receber = 1390001");
        d.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber = 1390001");
    }
    // An open title with an automatic instruction and a settlement-free one: all discarded.
    titulos("null", "A");
    n.Edit();
    n.FieldByName("VALOR_TOTAL").setAsFloat(250);
    f->Grava();
    EXPECT_EQ(valor(linhas), "0/0/0/250");
    // The same total again touches nothing.
    titulos("null", "A");
    n.Edit();
    n.FieldByName("OBSERVACOES").setAsString("sem mudança de valor");
    f->Grava();
    // The total stays at 250, so the title, link and both instructions remain although the note
    // itself was saved again with new remarks.
    EXPECT_EQ(valor(linhas), "1/1/2/250");
}

TEST_F(NotaAvulsaTest, ManuallyPrintedNoteIsIssuedInsideTheSaveItself) {
    auto f = notaNova();
    db::Query& n = f->Q_Nota_Saida;
    n.FieldByName("NOTA_MANUAL").setAsFloat(1);
    // Taken before the save, because the row is looked up by this key even after the rollback has
    // removed it from the table.
    const std::string seq = n.FieldByName("SEQUENCIAL_NOTA_SAIDA").asString();
    // Inside a caller's transaction that is rolled back nothing stays: the save commits nothing of its own.
    db::Database& d = dataBase();
    d.StartTransaction();
    // Grava finds a transaction already open and must leave its end to the caller. If it committed
    // by itself, the rollback would have nothing to undo and the count below would be 1.
    f->Grava();
    d.Rollback();
    EXPECT_EQ(valor("select count(*) from orbek_mat.nota_saida where sequencial_nota_saida = " + seq), "0");
    // A new host is used because the dataset of f has gone through a save whose row no longer
    // exists in the table.
    auto g = notaNova();
    g->Q_Nota_Saida.FieldByName("NOTA_MANUAL").setAsFloat(1);
    const std::string seq2 = g->Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA").asString();
    g->Grava();
    EXPECT_EQ(valor("select situacao from orbek_mat.nota_saida where sequencial_nota_saida = " + seq2), "I");
    // With no transaction open beforehand, the save opens its own and has to close it, otherwise
    // later statements on this shared connection would hang on it.
    EXPECT_FALSE(d.InTransaction());
    // A refused save of a manual note leaves nothing and the row as typed.
    auto h = notaNova();
    h->Q_Nota_Saida.FieldByName("NOTA_MANUAL").setAsFloat(1);
    h->Q_Nota_Saida.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setAsFloat(12008);
    EXPECT_EQ(passoRecusado(*h), 17);
    // The save marks a manual note as issued, so a refusal has to put the field back to null in
    // the dataset as well as leave the table alone.
    EXPECT_TRUE(h->Q_Nota_Saida.FieldByName("SITUACAO").isNull());
    // The one issued note is the one saved by g; those of f and h left no row.
    EXPECT_EQ(valor("select count(*) from orbek_mat.nota_saida where situacao = 'I' and codigo_empresa = 139"), "1");
}

TEST_F(NotaAvulsaTest, ChecksStopTheSaveInOrderWithTheirTexts) {
    struct Caso {
        const char* campo;
        db::Value valor;
        int passo;
    };
    // Every case spoils one field of a note that would otherwise be saved, so the step returned
    // identifies the check that stopped it. A default db::Value() stands for null.
    const Caso casos[] = {
        {"DATA_EMISSAO", db::Value(), 1},
        {"DATA_SAIDA", db::Value(), 2},
        {"TOTAL_PRODUTOS", db::Value(), 3},
        {"CODIGO_INDICE", db::Value(), 4},
        {"NUMERO_PEDIDO", db::Value(std::string("NAO-EXISTE")), 14},
        {"SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(12008.0), 17},
        {"SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(12003.0), 19},  // served only to company 1
    };
    for (const Caso& c : casos) {
        auto f = notaNova();
        f->Q_Nota_Saida.FieldByName(c.campo).setValue(c.valor);
        EXPECT_EQ(passoRecusado(*f), c.passo) << c.campo;
        // The note is still being inserted after the refusal, so the user could correct the field
        // and save again.
        EXPECT_EQ(f->Q_Nota_Saida.State(), db::DataSetState::Insert);
    }
    // Panels of the record form: referenced note, coupon, export port.
    auto f = notaNova();
    f->Contexto.PainelNotaReferencia = true;
    EXPECT_EQ(passoRecusado(*f), 9);
    // The same note is reused, so each panel is switched off before the next is tried. The checks
    // stop at the first refusal, and leaving this one on would return 9 instead of 10.
    f->Contexto.PainelNotaReferencia = false;
    f->Contexto.PainelCupomFiscal = true;
    f->Contexto.TextoCodigoEcf = "1";
    // An edit mask with no digits typed counts as an empty date. Code and number are filled in, so
    // the date is what causes the refusal.
    f->Contexto.TextoDataCupom = "  /  /    ";
    f->Contexto.TextoNumeroCupom = "15";
    EXPECT_EQ(passoRecusado(*f), 10);
    f->Contexto.PainelCupomFiscal = false;
    f->Contexto.PainelPorto = true;
    EXPECT_EQ(passoRecusado(*f), 20);
    // A blocked client of a sale: its latest history row decides.
    db::Database& d = dataBase();
    // The fixture does not clear this table, so the client's history is emptied here and again
    // after the check. A leftover row could otherwise decide the result.
    d.execute("delete from orbek_fin.historico_bloqueio_cliente where codigo_cliente = 5101");
    // Two rows share the latest date, 2026-12-02: 'L' with id 1390002 and 'B' with id 1390003. The
    // higher id wins, so the client counts as blocked and the save stops at step 11.
    d.execute("insert into orbek_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo) values"
              " (1390001, 5101, date '2026-12-01', 'L'), (1390002, 5101, date '2026-12-02', 'L'),"
              " (1390003, 5101, date '2026-12-02', 'B')");
    f->Contexto.PainelPorto = false;
    EXPECT_EQ(passoRecusado(*f), 11);
    d.execute("delete from orbek_fin.historico_bloqueio_cliente where codigo_cliente = 5101");
    // The note refused four times above now saves, which shows that those refusals left it intact.
    // It is the company's one stored note, so the query below needs no key.
    f->Grava();
    EXPECT_EQ(valor("select finalidade_emissao from orbek_mat.nota_saida where codigo_empresa = 139"), "1");
}

TEST_F(NotaAvulsaTest, TwoSessionsNumberingOneSeriesAtOnceGetTwoNumbers) {
    dataBase().execute("update orbek.config_orbek set calculo_faturamento = null");
    notaSaida(1390001, 60, "NF", "5");
    // Locks and transactions belong to a connection, so two hosts on the shared one could not
    // compete with each other.
    db::Database a, b;
    a.connect(connectionString());
    b.connect(connectionString());
    auto fa = notaNova(&a);
    auto fb = notaNova(&b);
    fa->NumeraCategoria();
    fb->NumeraCategoria();
    // Both read 61 when the category was chosen.
    EXPECT_DOUBLE_EQ(fa->Q_Nota_Saida.FieldByName("NOTA_SAIDA").asFloat(), 61);
    EXPECT_DOUBLE_EQ(fb->Q_Nota_Saida.FieldByName("NOTA_SAIDA").asFloat(), 61);
    // Opened by the test so that Grava does not commit, which keeps the lock on the series in a's
    // hands until the Commit below.
    a.StartTransaction();
    fa->Grava();  // holds the series until a commits
    // Must run on another thread: it waits for a's lock, and on this thread the Commit that
    // releases it would not be reached.
    std::thread outra([&] { fb->Grava(); });
    // Gives b time to arrive at the lock. The expected numbers do not hang on it, since a late b
    // would read the committed 61 and take 62 as well.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    a.Commit();
    // Needed before the query, so that b's note is stored, and before fb and b go out of scope
    // while the thread still uses them.
    outra.join();
    EXPECT_EQ(valor("select string_agg(nota_saida::text, ',' order by nota_saida) from orbek_mat.nota_saida"
                    " where codigo_empresa = 139 and origem = 'M'"),
              "61,62");
}

// A series changed after the category was chosen: the number read on leaving the series is read
// again under that series' lock at the save, so two sessions get two numbers there too.
TEST_F(NotaAvulsaTest, TwoSessionsNumberingAfterASeriesChangeGetTwoNumbers) {
    dataBase().execute("update orbek.config_orbek set calculo_faturamento = null");
    notaSaida(1390001, 60, "NF", "7");
    db::Database a, b;
    a.connect(connectionString());
    b.connect(connectionString());
    auto fa = notaNova(&a);
    auto fb = notaNova(&b);
    for (TF_Nota_Avulsa* f : {fa.get(), fb.get()}) {
        f->NumeraCategoria();  // series 5 of the parameters
        f->Q_Nota_Saida.FieldByName("SERIE").setAsString("7");
        // The arguments are the species and series the category gave and the number proposed for
        // them. The series is now 7, where the highest is 60, so 61 is proposed.
        f->RenumeraEspecieSerie("NF", "5", f->Q_Nota_Saida.FieldByName("NOTA_SAIDA").asFloat());
        EXPECT_DOUBLE_EQ(f->Q_Nota_Saida.FieldByName("NOTA_SAIDA").asFloat(), 61);
    }
    a.StartTransaction();
    fa->Grava();
    std::thread outra([&] { fb->Grava(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    a.Commit();
    outra.join();
    EXPECT_EQ(valor("select string_agg(nota_saida || '/' || serie, ',' order by nota_saida) from orbek_mat.nota_saida"
                    " where codigo_empresa = 139 and origem = 'M'"),
              "61/7,62/7");
    // Series 7 and back to the category's 5: the category's number again, read again at the save.
    auto fc = notaNova();
    fc->NumeraCategoria();
    // Series 5 holds no note in this test, so the proposal is 1.
    const double proposta = fc->Q_Nota_Saida.FieldByName("NOTA_SAIDA").asFloat();
    fc->Q_Nota_Saida.FieldByName("SERIE").setAsString("7");
    fc->RenumeraEspecieSerie("NF", "5", proposta);
    // Series 7 now holds 60, 61 and 62.
    EXPECT_DOUBLE_EQ(fc->Q_Nota_Saida.FieldByName("NOTA_SAIDA").asFloat(), 63);
    fc->Q_Nota_Saida.FieldByName("SERIE").setAsString("5");
    fc->RenumeraEspecieSerie("NF", "5", proposta);
    // Species and series match the category's pair again, so the number handed in is returned
    // without a new search.
    EXPECT_DOUBLE_EQ(fc->Q_Nota_Saida.FieldByName("NOTA_SAIDA").asFloat(), proposta);
    notaSaida(1390002, proposta, "NF", "5");  // taken meanwhile by another note
    // The proposal was a suggestion, not a reservation. With 1 now taken in series 5, the save
    // reads the maximum again and stores 2 instead of refusing a repeated number.
    fc->Grava();
    EXPECT_DOUBLE_EQ(fc->Q_Nota_Saida.FieldByName("NOTA_SAIDA").asFloat(), proposta + 1);
}

// A number another stand-alone note of the company, species and series holds is refused with a
// clear message and nothing is saved; another series or species takes it.
TEST_F(NotaAvulsaTest, ARepeatedNumberIsRefusedWithNothingSaved) {
    dataBase().execute("update orbek.config_orbek set calculo_faturamento = null");
    // Sets the number by hand and skips NumeraCategoria. The save then has no proposal to renew,
    // so a clash is refused instead of moving on to the next number as in the two-session tests.
    auto typed = [](const char* Especie, const char* Serie) {
        auto f = notaNova();
        f->Q_Nota_Saida.FieldByName("NOTA_SAIDA").setAsFloat(61);
        f->Q_Nota_Saida.FieldByName("ESPECIE").setAsString(Especie);
        f->Q_Nota_Saida.FieldByName("SERIE").setAsString(Serie);
        return f;
    };
    typed("NF", "7")->Grava();
    struct Caso {
        const char *especie, *serie;
        bool recusa;
    };
    // 'nf' clashes with the stored 'NF' because species are compared without regard to capitals,
    // yet the message quotes the species as typed. Changing just the series or just the species is
    // enough to make 61 free.
    const Caso casos[] = {{"NF", "7", true}, {"nf", "7", true}, {"NF", "8", false}, {"NFE", "7", false}};
    for (const Caso& c : casos) {
        auto f = typed(c.especie, c.serie);
        if (c.recusa) {
            try {
                f->Grava();
                ADD_FAILURE() << c.especie << "/" << c.serie;
            } catch (const RecusaNotaAvulsa& r) {
                EXPECT_EQ(std::string(r.what()), std::string("Já existe uma Nota Fiscal de Saída de número 61, espécie ") +
                                                     c.especie + " e série 7 nesta empresa. Verifique a numeração!");
                EXPECT_EQ(r.Campo, "NOTA_SAIDA");
            }
            // Neither the row being typed nor its number is lost when the save is refused.
            EXPECT_NE(f->Q_Nota_Saida.State(), db::DataSetState::Browse) << c.especie;
            EXPECT_DOUBLE_EQ(f->Q_Nota_Saida.FieldByName("NOTA_SAIDA").asFloat(), 61) << c.especie;
        } else {
            EXPECT_NO_THROW(f->Grava()) << c.especie << "/" << c.serie;
        }
    }
    // The first note, NF/8 and NFE/7. The two refused ones added nothing.
    EXPECT_EQ(valor("select count(*) from orbek_mat.nota_saida where codigo_empresa = 139 and origem = 'M'"), "3");
}

TEST_F(NotaAvulsaTest, SettlementDriveWithEmptyPeriodOpensItsNoteAndTheReceivablesSeeIt) {
    TelasVizinhasBrevok telas;
    EXPECT_FALSE(telas.NotaAvulsaAberta());
    {
        // The inner block limits the life of this host: its destruction is what makes
        // NotaAvulsaAberta false again after the block.
        TF_Nota_Avulsa f;
        f.AbreNota(1, 12002, true);
        ASSERT_EQ(f.Q_Nota_Saida.RecordCount(), 1);
        EXPECT_EQ(f.Q_Nota_Saida.FieldByName("SITUACAO_NOTA").asString(), "D");
        EXPECT_EQ(f.Q_Nota_Saida.FieldByName("DESC_SITUACAO").asString(), "Não Emitida");
        EXPECT_TRUE(telas.NotaAvulsaAberta());
        EXPECT_DOUBLE_EQ(telas.NotaAvulsaAtual(), 12002);
        EXPECT_EQ(f.ModoAbertura(), TF_Nota_Avulsa::Abertura::Edicao);
        f.AbreNota(1, 12003, true);
        ASSERT_EQ(f.Q_Nota_Saida.RecordCount(), 1);
        // A note in situation 'G' is listed when the last argument is true. The same note called
        // with false below gives no rows.
        EXPECT_EQ(f.Q_Nota_Saida.FieldByName("SITUACAO_NOTA").asString(), "G");
        // Driven to print, only open and divergent notes are listed.
        f.AbreNota(1, 12003, false);
        EXPECT_EQ(f.Q_Nota_Saida.RecordCount(), 0);
        // An issued note (listed with its box ticked) opens read-only.
        f.AbreNota(1, 12004, true);
        EXPECT_EQ(f.Q_Nota_Saida.RecordCount(), 0);
        f.Situacoes.Emitidas = true;
        // Ticking the box does not change the rows already fetched; the situations are applied
        // when the query is opened again.
        f.Q_Nota_Saida.Close();
        f.Q_Nota_Saida.Open();
        ASSERT_TRUE(f.Q_Nota_Saida.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(12004.0)));
        // The mode follows the row the cursor is on, so Locate has to succeed first. Read-only
        // does not rule out deletion: this issued note may still be deleted.
        EXPECT_EQ(f.ModoAbertura(), TF_Nota_Avulsa::Abertura::SomenteLeitura);
        EXPECT_TRUE(f.Botoes.Exclui);  // printed by hand
    }
    EXPECT_FALSE(telas.NotaAvulsaAberta());
    // Buttons by situation: cancelled and denied notes cannot be altered.
    TF_Nota_Avulsa g;
    g.Empresa = 1;
    // All six situations are ticked, since a cancelled or denied note that is not listed could not
    // be located below.
    g.Situacoes = SituacoesNotaAvulsa{true, true, true, true, true, true};
    g.Q_Nota_Saida.Open();
    for (const auto& [nota, altera] : {std::pair{12001.0, true}, {12005.0, false}, {12006.0, false}}) {
        ASSERT_TRUE(g.Q_Nota_Saida.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(nota)));
        // The buttons are read straight after Locate with no call in between, so moving the cursor
        // is enough to update them.
        EXPECT_EQ(g.Botoes.Altera, altera) << nota;
        EXPECT_EQ(g.Botoes.Exclui, altera) << nota;
    }
}

} // namespace
} // namespace orbek::test
