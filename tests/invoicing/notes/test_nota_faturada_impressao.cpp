// The invoiced notes' prints, worked by the plain login FINANCEIRO on the loading lists 76101
// (company 761, a meat plant) and 76102 (company 762, "OUTR"): the selection walk and its lists,
// the value check, the first form number, the three outcomes and the duplicates; the marking of a
// printed note; the text helpers.
#include "forms/nota_faturada.h"
#include "forms/rotinas_impressao_nota.h"
#include "invoicing/notes/contexto_romaneio.h"
#include "invoicing/notes/impressao_nota_texto.h"
#include "invoicing/notes/janela_nota_faturada_impressao.h"
#include "invoicing/notes/u_nota_faturada.h"
#include "invoicing/notes/u_nota_faturada_impressao.h"
#include "platform/db/db.h"
#include "platform/report/document.h"
#include "platform/db/errors.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/invoicing/notes/notas_fixture.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace orbek::test {
namespace {

// Held as double because the note helper and the screen's context take their keys as double. The
// notes of each list take their numbers from the company's own block, 761001 onwards for company
// 761 and 762001 onwards for 762; the cleanup below deletes by those blocks, so a row numbered
// elsewhere would outlive its test.
constexpr double kRomaneioFrigImp = 76101, kRomaneioOutrImp = 76102;

// Runs before the rows are set up and again after each test, so rows left by an interrupted run do
// not collide with the next inserts. It goes by fixed key ranges: a test that needs a new table or
// a key outside these ranges has to add its own delete here. Rows that refer to others go before
// the rows they refer to, as item_pedido before pedido and the title links before the titles.
void limpaImpressao() {
    db::Database& b = base();
    // A transaction that a failed test left open on the login is undone first. Otherwise its
    // uncommitted changes could hold locks on the very rows the deletes below have to remove.
    if (login().InTransaction()) login().Rollback();
    b.execute("delete from orbek_nfe.nota_fiscal where sequencial_nota between 761000 and 762999 and origem = 'F'");
    b.execute("delete from orbek_ven.conta_corrente_entidade where sequencial_nota_saida between 761000 and 762999");
    b.execute("delete from orbek_ven.item_pedido_lote where sequencial_pedido between 76100 and 76199");
    b.execute("delete from orbek_fis.tributacao_saida where sequencial_nota_saida between 761000 and 762999");
    b.execute("delete from orbek_ven.item_preco where id_item_preco between 76101 and 76109");
    b.execute("delete from orbek_pec.preco_frete where id_preco_frete between 76101 and 76109");
    // The orders themselves go only further down, so their reference to the delivery place is
    // emptied here to let the place be deleted before them.
    b.execute("update orbek_ven.pedido set id_local_entrega = null where sequencial_pedido between 76100 and 76199");
    b.execute("delete from orbek_fin.local_entrega where id_local_entrega = 76101");
    b.execute("delete from orbek_fin.cep where cep = '76199-000'");
    b.execute("delete from orbek_fin.cidade where codigo_cidade = 76101");
    b.execute("delete from orbek_ven.item_grupo_icms where id_item_grupo_icms between 76101 and 76109");
    b.execute("delete from orbek_ven.grupo_icms where sequencial_grupo_icms = 7611");
    b.execute("delete from orbek_fis.situacao_tributaria where codigo_situacao_tributaria in ('X761', 'Y761')");
    b.execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_titulo_receber between 761000 and 761999");
    b.execute("delete from orbek_fin.titulo_receber where sequencial_titulo_receber between 761000 and 761999");
    b.execute("delete from orbek_mat.nota_saida where codigo_empresa in (761, 762)");
    b.execute("delete from orbek_ven.condicao_pagamento_parcela where sequencial_condicao_pagamento = 76101");
    b.execute("delete from orbek_ven.condicao_pagamento where sequencial_condicao_pagamento = 76101");
    b.execute("delete from orbek_fin.especie_cobranca where id_especie_cobranca between 76101 and 76109");
    b.execute("delete from orbek_ven.item_pedido where sequencial_pedido between 76100 and 76199");
    b.execute("delete from orbek_ven.embalagem where id_embalagem = 7611");
    b.execute("delete from orbek_ven.produto where sequencial_produto between 7611 and 7619");
    b.execute("delete from orbek_mat.nota_saida_sequencia where codigo_empresa in (761, 762)");
    b.execute("delete from orbek_ven.item_romaneio where sequencial_romaneio in (76101, 76102)");
    b.execute("delete from orbek_ven.romaneio where sequencial_romaneio in (76101, 76102)");
    b.execute("delete from orbek_ven.pedido where sequencial_pedido between 76100 and 76199");
    b.execute("delete from orbek_ven.categoria_pedido where sequencial_categoria_pedido in (7611, 7612)");
    b.execute("delete from orbek_ven.parametros where codigo_empresa in (761, 762)");
    b.execute("delete from orbek_fis.empresa where codigo_empresa in (761, 762)");
    b.execute("delete from orbek_fin.cliente where codigo_cliente in (76101, 76102)");
    b.execute("delete from orbek_ven.entidade where id_entidade = 76101");
    // The employee's row belongs to the shared login and is not the tests' to delete, so only the
    // two permissions that SetUp turns on are turned off again.
    b.execute("update orbek_rh.funcionario set cancelar_pedido = 0, alterar_nota_saida = 0 where username = 'FINANCEIRO'");
    // The update has no condition: the configuration is shared by whatever else uses this
    // database. Each column that a test here changes, such as calculo_faturamento or
    // controla_formulario, has to be in this list, or its value would reach the tests that run
    // later.
    b.execute("update orbek.config_orbek set calculo_faturamento = 'METODO_A', forma_faturamento = null,"
              " faturamento_manual = null, controla_formulario = null, exportacao_frete = null,"
              " ativa_log_auditoria = null, imprime_nota_saida = null, imprime_duplicata = null");
    // The routines registered in SetUp capture the fixture by its address. Putting empty functions
    // under the same names leaves none in the registry that points to a destroyed fixture.
    RegistraRotinaImpressao<TF_Nota_Faturada**>("imprime_nota_761", {});
    RegistraRotinaImpressao<TF_Nota_Faturada**>("imprime_duplicata_761", {});
}

// What the configured routine saw when it ran.
struct Chamada {
    // The comma-separated list the screen carries in clausula_in, as it stood at the moment of the
    // call.
    std::string clausula;
    // The numbers then stored in orbek.clausula_in under keys 0 and 1, ascending and joined by
    // commas; empty text when the key has no rows.
    std::string chave0, chave1;
};

struct ImpressaoNotaTest : ::testing::Test {
    // Builds two parallel worlds, one per company, each with a loading list and two orders but no
    // notes: a test adds the notes it needs. The cleanup has to come before the inserts, since
    // they use fixed keys.
    void SetUp() override {
        login();
        limpaImpressao();
        db::Database& b = base();
        // The country is not removed by the cleanup, so it is usually there already; the conflict
        // clause keeps the second test's insert from failing.
        b.execute("insert into orbek_fis.pais (id_pais, codigo_pais, nome) values (1058, 55, 'Brasil') on conflict do nothing");
        b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade, id_pais) values"
                  " (761, 'FRIGORIFICO DAS IMPRESSOES', 'MT', 'FRIG', 1058), (762, 'COMERCIO DAS IMPRESSOES', 'MT', 'OUTR', 1058)");
        // Both companies start without electronic notes and without the lock on divergent values,
        // so by default a print goes straight to the configured routine. The tests that need the
        // other paths change these columns before they open the screen.
        b.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe, tipo_emissor,"
                  " serie, utiliza_selo_fiscal, travar_fat_valor_divergente) values"
                  " (761, 0, 2, 0, '1', 0, 0), (762, 0, 2, 0, '1', 0, 0)");
        // The two categories differ in gera_doc_sem_validade_fiscal: notes of 7611 are fiscal,
        // those of 7612 are not and take the preview path in production. The note helper uses 7611
        // unless told otherwise.
        b.execute("insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, serie, especie,"
                  " gera_doc_sem_validade_fiscal, operacao) values (7611, 'VENDA', '1', 'NF', 0, 'V'),"
                  " (7612, 'REMESSA SEM VALIDADE', '1', 'NF', 1, 'V')");
        b.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, marchant, distribuir) values"
                  " (76101, 761, 0, 'N'), (76102, 762, 0, 'N')");
        b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, situacao, sequencial_romaneio, numero_pedido)"
                  " values (76111, 761, 'F', 76101, 11), (76112, 761, 'F', 76101, 12), (76121, 762, 'F', 76102, 21),"
                  " (76122, 762, 'F', 76102, 22)");
        b.execute("insert into orbek_ven.item_romaneio (sequencial_romaneio, sequencial_pedido) values"
                  " (76101, 76111), (76101, 76112), (76102, 76121), (76102, 76122)");
        b.execute("update orbek_rh.funcionario set cancelar_pedido = 1, alterar_nota_saida = 1 where username = 'FINANCEIRO'");
        // The names written here must be the ones registered just below: the screen finds its
        // routine by the configured text, and a name with no routine ends in an error message
        // instead of a call.
        b.execute("update orbek.config_orbek set ativa_log_auditoria = 0, controla_formulario = 0,"
                  " imprime_nota_saida = 'imprime_nota_761', imprime_duplicata = 'imprime_duplicata_761'");
        // The lists are read while the routine runs, not after the click, because the next print
        // writes its own numbers into the same session table and would overwrite what this one was
        // given.
        RegistraRotinaImpressao<TF_Nota_Faturada**>("imprime_nota_761", [this](TF_Nota_Faturada** t) {
            chamadas.push_back(registra(**t));
        });
        RegistraRotinaImpressao<TF_Nota_Faturada**>("imprime_duplicata_761", [this](TF_Nota_Faturada** t) {
            duplicatas.push_back(registra(**t));
        });
    }
    void TearDown() override { limpaImpressao(); }

    // The lists as the routine reads them: on the screen's own connection (the IN-list is the session's).
    static std::string chave(int Chave) {
        // The aggregate is ordered by the number, so the expected texts do not depend on the order
        // in which the screen stored the notes. For a key without rows the aggregate is null and
        // coalesce turns it into an empty text.
        db::Query q(login());
        q.SQL().setText("select coalesce(string_agg(numero::bigint::text, ',' order by numero), '') from orbek.clausula_in"
                        " where chave = :chave");
        q.ParamByName("chave").setAsFloat(Chave);
        q.Open();
        return q.Fields(0).asString();
    }
    static Chamada registra(TF_Nota_Faturada& t) {
        // A screen of another type gives a marker text instead of a null access, so the test fails
        // on a readable comparison.
        auto* tela = dynamic_cast<TelaNotaFaturada*>(&t);
        Chamada c;
        c.clausula = tela ? tela->clausula_in : "(outra tela)";
        c.chave0 = chave(0);
        c.chave1 = chave(1);
        return c;
    }

    // Writes one note with origin 'F', kind 'NF' and series '1'. Seq has to lie between 761000 and
    // 762999 for the cleanup to find it. The placeholders are not in column order: the value is $8
    // and the category $7, matching the order of the parameter list.
    static void nota(double Seq, double Empresa, double Romaneio, double Pedido, double Numero, const char* Situacao,
                     double Categoria = 7611, double Valor = 100) {
        base().execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_romaneio,"
                       " sequencial_pedido, nota_saida, especie, serie, situacao, valor_total, origem, sequencial_categoria_pedido)"
                       " values ($1, $2, $3, $4, $5, 'NF', '1', $6, $8, 'F', $7)",
                       {db::Value(Seq), db::Value(Empresa), db::Value(Romaneio), db::Value(Pedido), db::Value(Numero),
                        db::Value(Situacao), db::Value(Categoria), db::Value(Valor)});
    }

    // A title reaches its note and order only through the link table, so both rows are written.
    // The part of Numero before the dash is the note's number, which the marking of a printed note
    // replaces; Adiantamento 1 makes it an advance title. Seq has to stay between 761000 and
    // 761999 for the cleanup.
    static void titulo(double Seq, double Pedido, double Nota, double Valor, const char* Numero = "100-1",
                       double Adiantamento = 0) {
        base().execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, valor, numero_titulo,"
                       " titulo_adiantamento) values ($1, $2, $3, $4)",
                       {db::Value(Seq), db::Value(Valor), db::Value(Numero), db::Value(Adiantamento)});
        base().execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida,"
                       " sequencial_pedido) values ($1, $2, $3)",
                       {db::Value(Seq), db::Value(Nota), db::Value(Pedido)});
    }

    // Turns electronic notes on for the company. Environment 1 is production, where fiscal notes
    // go to the generator and the rest to the preview; with 2, homologation, the generator and the
    // configured routine both run. The tests call it before opening the screen.
    static void nfe(double Empresa, int Ambiente) {
        base().execute("update orbek_ven.parametros set utiliza_nfe = 1, identificacao_ambiente_nfe = $2 where codigo_empresa = $1",
                       {db::Value(Empresa), db::Value(Ambiente)});
    }

    // Opens a screen as a user would and replaces its two outward hooks. Nothing is transmitted
    // and no preview window appears: the hooks only record what they were given in the fixture's
    // members. They capture the fixture, so the screen must not outlive the test.
    std::unique_ptr<TelaNotaFaturada> abre(double Romaneio, double Empresa) {
        // Every screen keeps its own context for the test's life.
        contextos.push_back(std::make_unique<ContextoRomaneioBanco>(login(), Romaneio, Empresa));
        auto t = std::make_unique<TelaNotaFaturada>(*contextos.back());
        t->FormShow();
        // Keeps each call's notes in enviadas, but only the latest type, first number and
        // function; a test that prints several times reads these three after the print it is
        // interested in.
        t->GeraNFe = [this](const std::vector<double>& Notas, const std::string& Tpnf, double Nfini, int Funcao) {
            enviadas.push_back(Notas);
            tpnf = Tpnf;
            nfini = Nfini;
            funcao = Funcao;
        };
        // The return value plays the user's part in the preview: true stands for printed or saved,
        // false for closed without printing. The texts of all pages are collected anew at each
        // call, so they belong to the latest document alone.
        t->MostraDocSemValidade = [this](std::shared_ptr<const report::Document> Doc) {
            ++relatorios;
            textosRelatorio.clear();
            for (int i = 0; i < Doc->pageCount(); ++i) textosRelatorio += Doc->pageTexts(i);
            return entregaRelatorio;
        };
        return t;
    }

    // Gives each note of the company as its key followed by its status, in key order, for example
    // "761001G,761002I", so that one comparison covers the marked notes and the untouched ones
    // together.
    std::string situacoes(double Empresa) const {
        return valor("select string_agg(sequencial_nota_saida::bigint::text || situacao, ',' order by sequencial_nota_saida)"
                     " from orbek_mat.nota_saida where codigo_empresa = " + db::fixedNumber(Empresa, 0));
    }

    // Held by the fixture because a screen keeps a reference to its context; the screens are
    // locals of the tests and are gone before this list is destroyed.
    std::vector<std::unique_ptr<ContextoRomaneioBanco>> contextos;
    // Answers the message boxes and number prompts from a script and keeps their texts, so no test
    // waits for a user. Answers have to be queued before the click that asks for them.
    ui::ScriptedDialogs dialogos;
    std::vector<Chamada> chamadas, duplicatas;
    std::vector<std::vector<double>> enviadas;
    std::string tpnf;
    double nfini = 0;
    int funcao = 0;
    int relatorios = 0;
    QStringList textosRelatorio;
    // What the preview hook reports back; false, as if the user had closed the preview, until a
    // test sets it.
    bool entregaRelatorio = false;
};

TEST_F(ImpressaoNotaTest, OnlyCancelledOrDeniedNotesSendNothingAndHandTheRoutineEmptyLists) {
    // Homologation: both the generator and the routine run for what is left.
    struct Caso {
        double empresa, romaneio, pedido, base;
    };
    // The notes have status 'C' and 'R', and both kinds of company are run because each hands its
    // notes over by a different list: a leftover in either the session table or clausula_in would
    // show.
    for (const Caso& c : {Caso{761, kRomaneioFrigImp, 76111, 761000}, Caso{762, kRomaneioOutrImp, 76121, 762000}}) {
        SCOPED_TRACE(c.empresa);
        nfe(c.empresa, 2);
        nota(c.base + 1, c.empresa, c.romaneio, c.pedido, 100, "C");
        nota(c.base + 2, c.empresa, c.romaneio, c.pedido, 101, "R");
        auto t = abre(c.romaneio, c.empresa);
        t->b_SelecionarClick();
        chamadas.clear();
        enviadas.clear();
        t->b_imprime_notaClick();
        EXPECT_TRUE(enviadas.empty());
        // The routine is still called once although no note is left, so a routine has to cope with
        // empty lists. The generator, in contrast, is not called at all.
        ASSERT_EQ(chamadas.size(), 1u);
        EXPECT_EQ(chamadas[0].clausula, "");
        EXPECT_EQ(chamadas[0].chave0, "");
    }
}

TEST_F(ImpressaoNotaTest, TheListsTakeMeatPlantNotesUnderKeyZeroAndOthersAsDigitsAndCommas) {
    nota(761001, 761, kRomaneioFrigImp, 76111, 100, "G");
    nota(761002, 761, kRomaneioFrigImp, 76112, 101, "G");
    nota(762001, 762, kRomaneioOutrImp, 76121, 200, "G");
    nota(762002, 762, kRomaneioOutrImp, 76122, 201, "G");
    auto frig = abre(kRomaneioFrigImp, 761);
    frig->b_SelecionarClick();
    frig->b_imprime_notaClick();
    auto outr = abre(kRomaneioOutrImp, 762);
    outr->b_SelecionarClick();
    outr->b_imprime_notaClick();
    // Both screens share one session and its list table. The calls are compared by position: the
    // first is the meat plant's, the second the other company's.
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[0].chave0, "761001,761002");
    EXPECT_EQ(chamadas[0].clausula, "");
    EXPECT_EQ(chamadas[1].clausula, "762001,762002");
    // Duplicates: every note under key 1; meat plants' also under key 0, the others in clausula_in.
    frig->b_imprime_duplicataClick();
    // The second print also proves that key 1 is emptied before it is filled: the meat plant's two
    // notes were stored there just before, yet only 762001 and 762002 are seen.
    outr->b_imprime_duplicataClick();
    ASSERT_EQ(duplicatas.size(), 2u);
    EXPECT_EQ(duplicatas[0].chave1, "761001,761002");
    EXPECT_EQ(duplicatas[0].chave0, "761001,761002");
    EXPECT_EQ(duplicatas[0].clausula, "");
    EXPECT_EQ(duplicatas[1].chave1, "762001,762002");
    EXPECT_EQ(duplicatas[1].clausula, "762001,762002");
    EXPECT_FALSE(outr->VerificouCondEspeciais);
}

TEST_F(ImpressaoNotaTest, NothingSelectedAndAnUnregisteredRoutineAreRefusedOrReported) {
    nota(762001, 762, kRomaneioOutrImp, 76121, 200, "G");
    auto t = abre(kRomaneioOutrImp, 762);
    // An empty selection is refused by an exception, not by a message box. The FAIL after the
    // click matters: without it a print that went through would leave the test green.
    try {
        t->b_imprime_notaClick();
        FAIL() << "printed without a selection";
    } catch (const Refusal& r) {
        EXPECT_EQ(std::string(r.what()), "ATENÇÃO: É necessário selecionar a(s) nota(s) !");
    }
    try {
        t->b_imprime_duplicataClick();
        FAIL() << "printed duplicates without a selection";
    } catch (const Refusal& r) {
        EXPECT_EQ(std::string(r.what()), "ATENÇÃO: É necessário selecionar a(s) duplicata(s) !");
    }
    // The names are changed while the screen is already open, so the messages below also show that
    // the routine's name is taken from the configuration after opening. Unlike the missing
    // selection, an unknown routine is reported in a dialog and the click returns normally.
    base().execute("update orbek.config_orbek set imprime_nota_saida = 'nenhuma_rotina', imprime_duplicata = 'nenhuma'");
    t->b_SelecionarClick();
    t->b_imprime_notaClick();
    t->b_imprime_duplicataClick();
    const QStringList textos = dialogos.texts();
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Não foi possível executar a impressão da(s) nota(s)!")));
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Não foi possível executar a impressão da(s) duplicata(s)!")));
}

TEST_F(ImpressaoNotaTest, ProductionSendsFiscalNotesAndPreviewsTheOthersMarkingThemOnlyWhenPrinted) {
    nfe(761, 1);
    nota(761001, 761, kRomaneioFrigImp, 76111, 100, "G", 7611);
    nota(761002, 761, kRomaneioFrigImp, 76112, 101, "G", 7612);
    // False has to come first: that pass leaves both notes in status 'G', ready for the second.
    // The other way round, 761002 would already be marked 'I' when the unprinted preview is
    // checked.
    for (const bool entregue : {false, true}) {
        SCOPED_TRACE(entregue);
        entregaRelatorio = entregue;
        auto t = abre(kRomaneioFrigImp, 761);
        t->b_SelecionarClick();
        enviadas.clear();
        relatorios = 0;
        t->b_imprime_notaClick();
        ASSERT_EQ(enviadas.size(), 1u);
        // Of the two selected notes only 761001, of the fiscal category 7611, goes to the
        // generator; 761002 goes to the preview.
        EXPECT_EQ(enviadas[0], std::vector<double>{761001});
        EXPECT_EQ(tpnf, "F");
        EXPECT_DOUBLE_EQ(nfini, -1);
        EXPECT_EQ(funcao, 1);
        EXPECT_EQ(relatorios, 1);
        // Only the note without fiscal validity is in the document.
        EXPECT_TRUE(textosRelatorio.contains(QStringLiteral("00000101"))) << textosRelatorio.join('|').toStdString();
        // The document prints a note's number with eight digits, so 100 would appear as 00000100.
        // Its absence shows that the fiscal note did not slip into the preview.
        EXPECT_FALSE(textosRelatorio.contains(QStringLiteral("00000100")));
        EXPECT_TRUE(textosRelatorio.contains(QString::fromUtf8("Destinatário")));
        // In production the configured routine is not called for either kind of note; the
        // generator and the preview take its place.
        EXPECT_TRUE(chamadas.empty());
        // The preview closed unprinted marks nothing; printed or saved, only the note without validity.
        EXPECT_EQ(situacoes(761), entregue ? "761001G,761002I" : "761001G,761002G");
    }
}

TEST_F(ImpressaoNotaTest, ADivergentValueAsksAndALockOnlyLetsTheUserLeave) {
    struct Caso {
        int travar;
        bool confirma;
        const char* fim;
        bool imprime;
    };
    // The third case answers yes although the lock is on: under the lock even a yes must not
    // print. The other two show that without the lock the answer decides.
    const Caso casos[] = {{0, false, ")! Deseja continuar?", false}, {0, true, ")! Deseja continuar?", true},
                          {1, true, ")!", false}};
    // The note is worth 1500 and its title 1499.99, a difference of one cent, which is enough to
    // raise the question.
    nota(761001, 761, kRomaneioFrigImp, 76111, 100, "G", 7611, 1500);
    titulo(761901, 76111, 761001, 1499.99);
    for (const Caso& c : casos) {
        // Gives 0, 1 and 11 for the three cases, which tells them apart in a failure message.
        SCOPED_TRACE(c.travar * 10 + c.confirma);
        base().execute("update orbek_ven.parametros set travar_fat_valor_divergente = $1 where codigo_empresa = 761",
                       {db::Value(c.travar)});
        auto t = abre(kRomaneioFrigImp, 761);
        TF_Faturamento_Mensagem visto;
        int mostrada = 0;
        // Stands for the modal window: it presses a button and then copies the message, since the
        // object belongs to the print in progress and the texts are checked after the click has
        // returned.
        t->MostraMensagemFaturamento = [&](TF_Faturamento_Mensagem& m) {
            ++mostrada;
            if (c.confirma) m.SimClick();
            else m.NaoClick();
            visto = m;
        };
        t->b_SelecionarClick();
        chamadas.clear();
        t->b_imprime_notaClick();
        EXPECT_EQ(mostrada, 1);
        EXPECT_EQ(visto.Label1, "O Valor do Pedido 76111 (R$ 1.500,00) não confere ");
        EXPECT_EQ(visto.Label2, std::string("com o valor do Título (R$ 1.499,99") + c.fim);
        // Under the lock the yes button disappears and the remaining one becomes "&Sair" and moves
        // from 320 to 240, so the form tells the user that leaving is the only way on.
        EXPECT_EQ(visto.SimVisivel, c.travar == 0);
        EXPECT_EQ(visto.NaoCaption, c.travar == 1 ? "&Sair" : "&Não");
        EXPECT_EQ(visto.NaoLeft, c.travar == 1 ? 240 : 320);
        EXPECT_EQ(chamadas.size(), c.imprime ? 1u : 0u);
    }
    // Equal to the cent: no question.
    base().execute("update orbek_fin.titulo_receber set valor = 1500 where sequencial_titulo_receber = 761901");
    // Opens a new screen after the title was raised to 1500. The hook only counts and presses
    // nothing, because with equal values it must not be reached.
    auto t = abre(kRomaneioFrigImp, 761);
    int mostrada = 0;
    t->MostraMensagemFaturamento = [&](TF_Faturamento_Mensagem&) { ++mostrada; };
    t->b_SelecionarClick();
    t->b_imprime_notaClick();
    EXPECT_EQ(mostrada, 0);
}

TEST_F(ImpressaoNotaTest, MoreThan200NotesForTheGeneratorAreRefusedBeforeAnythingIsSent) {
    nfe(761, 2);
    // The series makes notes 761001 to 761201 in one statement, all on order 76111, which is one
    // more than the generator accepts.
    base().execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_romaneio,"
                   " sequencial_pedido, nota_saida, especie, serie, situacao, valor_total, origem, sequencial_categoria_pedido)"
                   " select 761000 + g, 761, 76101, 76111, 1000 + g, 'NF', '1', 'G', 10, 'F', 7611"
                   "   from generate_series(1, 201) g");
    auto t = abre(kRomaneioFrigImp, 761);
    t->b_SelecionarClick();
    try {
        t->b_imprime_notaClick();
        FAIL() << "201 notes were not refused";
    } catch (const Refusal& r) {
        EXPECT_NE(std::string(r.what()).find("no máximo 200 notas"), std::string::npos) << r.what();
    }
    // The refusal comes before the first note is sent and before the routine runs: a set that is
    // too large is not sent in part.
    EXPECT_TRUE(enviadas.empty());
    EXPECT_TRUE(chamadas.empty());
    // 200 go through.
    t->Selecionadas.erase(761201);
    t->b_imprime_notaClick();
    // Without note 761201 exactly 200 remain, and the limit lets them through in a single call.
    // The size 1 also confirms that the refused attempt left nothing behind.
    ASSERT_EQ(enviadas.size(), 1u);
    EXPECT_EQ(enviadas[0].size(), 200u);
}

TEST_F(ImpressaoNotaTest, TheFirstFormNumberIsAskedCheckedAndItsCancelPrintsNothing) {
    base().execute("update orbek.config_orbek set controla_formulario = 1");
    // Number 150 belongs to a printed note, status 'I', and 160 to one not yet printed. The
    // proposal counts both, 160 + 1 = 161, while the check for a number already used is provoked
    // with 150.
    nota(761001, 761, kRomaneioFrigImp, 76111, 150, "I");
    nota(761002, 761, kRomaneioFrigImp, 76112, 160, "G");
    auto t = abre(kRomaneioFrigImp, 761);
    ASSERT_TRUE(t->VaiPara(761002));
    // The selection is set by hand to the one unprinted note and the cursor is placed on it,
    // instead of selecting the whole list.
    t->Selecionadas = {761002};
    // Cancelled: the proposal (highest + 1) was shown, nothing printed.
    dialogos.cancelInput();
    t->b_imprime_notaClick();
    ASSERT_EQ(dialogos.inputs().size(), 1u);
    EXPECT_TRUE(chamadas.empty());
    EXPECT_DOUBLE_EQ(t->v_numero_aux, 161);
    EXPECT_EQ(t->v_aux, "161");
    // A number already printed: the changed-number question, then the refusal.
    dialogos.clear();
    // 150 differs from the proposed 161, so the change is asked about first; the yes leads on to
    // the check that finds 150 on the printed note 761001. Both the input and the answer are
    // queued beforehand, in the order in which they are used.
    dialogos.answerInput("150").answer(ui::mrYes);
    t->b_imprime_notaClick();
    EXPECT_TRUE(chamadas.empty());
    const QStringList textos = dialogos.texts();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[0], QString::fromUtf8("A última Nota de Saída impressa foi a 161\nConfirma a Impressão da Nota de número: 150?"));
    EXPECT_EQ(textos[1], QString::fromUtf8(" Já existe uma Nota impressa com este mesmo número!"));
    // Not a number.
    dialogos.clear();
    // The text is rejected as a number before any question about a changed number, so a single
    // message is expected.
    dialogos.answerInput("15a");
    t->b_imprime_notaClick();
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8("Número Inválido!")});
    EXPECT_TRUE(chamadas.empty());
    // The proposal taken: printed from it.
    dialogos.clear();
    // Taking the proposal raises no question, so no answer is queued. The accepted number ends up
    // in numero_nota_inicial, from which the routine numbers the forms.
    dialogos.answerInput("161");
    t->b_imprime_notaClick();
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_DOUBLE_EQ(t->numero_nota_inicial, 161);
    // A negative control prints nothing and asks nothing.
    base().execute("update orbek.config_orbek set controla_formulario = -1");
    auto n = abre(kRomaneioFrigImp, 761);
    n->Selecionadas = {761001};
    ASSERT_TRUE(n->VaiPara(761001));
    dialogos.clear();
    // The count below stays at 1, the call of the earlier print: a negative control returns
    // without a prompt, a message or a call.
    n->b_imprime_notaClick();
    EXPECT_TRUE(dialogos.inputs().empty());
    EXPECT_EQ(chamadas.size(), 1u);
}

TEST_F(ImpressaoNotaTest, MarkingAPrintedNoteRenumbersItsTitlesAndKeepsItsElectronicNote) {
    nota(761001, 761, kRomaneioFrigImp, 76111, 100, "G");
    titulo(761901, 76111, 761001, 50, "100-1");
    // The second title is an advance. The first marking leaves its number alone and turns only
    // "100-1" into "555-1".
    titulo(761902, 76111, 761001, 50, "100-2", 1);
    auto t = abre(kRomaneioFrigImp, 761);
    t->Q_Atualiza_Nota(555, 761001, 76111, 761);
    EXPECT_EQ(valor("select situacao || '/' || serie || '/' || nota_saida::bigint from orbek_mat.nota_saida"
                    " where sequencial_nota_saida = 761001"),
              "I/1/555");
    EXPECT_EQ(valor("select string_agg(numero_titulo, ',' order by sequencial_titulo_receber) from orbek_fin.titulo_receber"
                    " where sequencial_titulo_receber in (761901, 761902)"),
              "555-1,100-2");
    // The company's sequence is carried along with the marking and the order receives its print
    // date; both are part of the same action as the note's status and number.
    EXPECT_EQ(valor("select sequencia_nota::bigint from orbek_mat.nota_saida_sequencia where codigo_empresa = 761"), "555");
    EXPECT_EQ(valor("select (data_impressao_nota is not null)::text from orbek_ven.pedido where sequencial_pedido = 76111"),
              "true");
    // The key of the electronic note is kept to show further down that a later print updates this
    // row and does not create a second one.
    const std::string id = valor("select id_nota_fiscal::bigint from orbek_nfe.nota_fiscal where sequencial_nota = 761001"
                                 " and origem = 'F'");
    EXPECT_EQ(valor("select numero_documento::bigint from orbek_nfe.nota_fiscal where sequencial_nota = 761001"), "555");
    // Printed again, a printed note keeps its number, series and titles: another number is refused.
    EXPECT_THROW(t->Q_Atualiza_NotaC(556, 761001, 76111, 761, "2", "NFE"), std::exception);
    // The refused call asked for another number, series and kind at once; the row is compared
    // whole to show that none of them was written before the exception.
    EXPECT_EQ(valor("select situacao || '/' || serie || '/' || nota_saida::bigint from orbek_mat.nota_saida"
                    " where sequencial_nota_saida = 761001"),
              "I/1/555");
    // Marking again with the same number is accepted and changes nothing, so repeating the same
    // print does no harm.
    t->Q_Atualiza_Nota(555, 761001, 76111, 761);
    EXPECT_EQ(valor("select situacao || '/' || serie || '/' || nota_saida::bigint from orbek_mat.nota_saida"
                    " where sequencial_nota_saida = 761001"),
              "I/1/555");
    // Released for a new print ("Liberar Notas"), it is printed under another number: the same
    // electronic note, its number following the note's.
    t->Ativa_Query(kRomaneioFrigImp);
    t->Selecionadas = {761001};
    ASSERT_TRUE(t->VaiPara(761001));
    // The click is called directly, so the state of its button is set by hand, and the
    // confirmation is queued before it.
    t->Botoes.LiberarNotasVisivel = t->Botoes.LiberarNotasHabilitado = true;
    dialogos.answer(ui::mrYes);
    t->SpeedButton1Click();
    // The text is the status followed by the number: the release puts the note back to 'G' and
    // moves it from 555 to 1555. Only in this state may it take a different number.
    EXPECT_EQ(valor("select situacao || nota_saida::bigint from orbek_mat.nota_saida where sequencial_nota_saida = 761001"),
              "G1555");
    // This marking also sets series and kind. In the electronic note the text "5562" below is
    // number 556 followed by series 2, on the same key as before.
    t->Q_Atualiza_NotaC(556, 761001, 76111, 761, "2", "NFE");
    EXPECT_EQ(valor("select id_nota_fiscal::bigint from orbek_nfe.nota_fiscal where sequencial_nota = 761001"), id);
    EXPECT_EQ(valor("select numero_documento::bigint || serie from orbek_nfe.nota_fiscal where sequencial_nota = 761001"),
              "5562");
    // Here the advance title is renumbered as well, "100-2" becoming "556-2", unlike after the
    // first marking, which kept it.
    EXPECT_EQ(valor("select string_agg(numero_titulo, ',' order by sequencial_titulo_receber) from orbek_fin.titulo_receber"
                    " where sequencial_titulo_receber in (761901, 761902)"),
              "556-1,556-2");
}

TEST_F(ImpressaoNotaTest, TheDataSetsOfANoteGiveItsTitlesAndTheMeatPlantsBodyLines) {
    nota(761001, 761, kRomaneioFrigImp, 76111, 100, "G");
    base().execute("update orbek_mat.nota_saida set observacoes_corpo = repeat('a', 130) || repeat('b', 130) || repeat('c', 40)"
                   " where sequencial_nota_saida = 761001");
    base().execute("update orbek_ven.romaneio set numero_lacre = '4455' where sequencial_romaneio = 76101");
    // The item is sold by weight, type 'P': 10 kg at 5 less 10 % gives the total of 45 read below.
    // It has no product, so its line comes out with an empty description.
    base().execute("insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,"
                   " quantidade, peso, valor_unitario, desconto, tipo_unidade_medida) values (7610011, 761001, null, 2, 10, 5, 10, 'P')");
    base().execute("insert into orbek_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor,"
                   " percentual) values (7610901, 761001, 'PR', 2.5, 5), (7610902, 761001, 'ES', 1, 1),"
                   " (7610903, 761001, 'SP', 0.8, 1.65)");
    auto t = abre(kRomaneioFrigImp, 761);
    db::Query& q = t->Q_Item_Nota_Frig;
    q.ParamByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(761001);
    q.Open();
    std::vector<std::string> linhas;
    for (; !q.Eof(); q.Next())
        linhas.push_back(q.FieldByName("tipo").asString() + ":" +
                         (q.FieldByName("tipo").asFloat() >= 4 && q.FieldByName("tipo").asFloat() <= 6 ? std::to_string(q.FieldByName("observacoes_corpo").asString().size())
                                                               : q.FieldByName("descricao").asString()));
    // The loop stops past the last row, so the set goes back to the first before the totals, which
    // are repeated on the rows, are read. The seven lines are types 1 to 6 and 11.
    q.First();
    EXPECT_DOUBLE_EQ(q.FieldByName("total_itens").asFloat(), 45);
    EXPECT_DOUBLE_EQ(q.FieldByName("quantidade_linhas").asFloat(), 7);
    EXPECT_EQ(linhas, (std::vector<std::string>{"1:", "2:DESCONTO PROMOCIONAL.....:  5.00%",
                                                "3:NUMERO DO LACRE..........:  4455", "4:130", "5:130", "6:40",
                                                "11:Desconto Referente PIS Suframa: 1,65"}));
    // The due date the titles print, by the charging kind's letter in either case.
    base().execute("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, impressao_vencimento_fat) values"
                   " (76101, 'MINUSCULA', 'o'), (76102, 'MAIUSCULA', 'O'), (76103, 'ATUAL', 'V')");
    // Title i is worth 10 × i and falls due originally on day i of January and now on day i of
    // February, so the month in the result tells which date was used. Kinds 'o' and 'O' print the
    // original date, 'V' the current one.
    for (int i = 1; i <= 3; ++i) {
        titulo(761900 + i, 76111, 761001, 10 * i, ("100-" + std::to_string(i)).c_str());
        base().execute("update orbek_fin.titulo_receber set id_especie_cobranca = $2, data_vencimento_original = ('2026-01-0' || $3)::timestamp,"
                       " data_vencimento = ('2026-02-0' || $3)::timestamp where sequencial_titulo_receber = $1",
                       {db::Value(761900 + i), db::Value(76100 + i), db::Value(std::to_string(i))});
    }
    db::Query& f = t->Q_Fatura;
    f.ParamByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(761001);
    f.Open();
    std::vector<std::string> fatura;
    for (; !f.Eof(); f.Next()) fatura.push_back(f.FieldByName("numero_titulo").asString() + " " + f.FieldByName("data_vencimento").asString());
    EXPECT_EQ(fatura, (std::vector<std::string>{"100-1 01/01/2026", "100-2 02/01/2026", "100-3 03/02/2026"}));
    // The order's titles numbered after the note, on presentation for a category that says so.
    base().execute("update orbek_ven.categoria_pedido set vencimento_nota = 'A' where sequencial_categoria_pedido = 7611");
    db::Query& tn = t->Q_TituloNota;
    tn.ParamByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(761001);
    tn.Open();
    EXPECT_DOUBLE_EQ(tn.FieldByName("quantidade").asFloat(), 3);
    // 10 + 20 + 30 from the three titles above, whose numbers start with 100, the note's number.
    EXPECT_DOUBLE_EQ(tn.FieldByName("total").asFloat(), 60);
    EXPECT_EQ(tn.FieldByName("vencimento").asString(), "C/APRES.");
    // The screen's printers and amounts in words as the routines take them.
    EXPECT_EQ(t->RDprint.TamanhoQteLinhas(), 72);
    EXPECT_EQ(t->RDprint.TamanhoQteColunas(), 170);
    EXPECT_EQ(t->RDPrintDup.TamanhoQteLinhas(), 36);
    EXPECT_EQ(t->Extenso2.Valor(1.5), t->Extenso1.Valor(1.5));
    // 2.01 has no exact binary form and lies slightly below its written value, so cents that were
    // cut off instead of rounded would be lost here. The text also needs the plural "reais" beside
    // the singular "centavo".
    EXPECT_EQ(t->Extenso2.Valor(2.01), "dois reais e um centavo");
}

// The rows of a data set, each as its columns' texts joined by "|".
std::vector<std::string> linhasDe(db::Query& q, const std::vector<std::string>& Colunas) {
    std::vector<std::string> r;
    // The set is opened and closed here, so a caller sets the parameters first and can change them
    // or the data and read the same set again.
    for (q.Open(); !q.Eof(); q.Next()) {
        std::string l;
        // The bar is written only once the line has text, so an empty first column leaves no bar
        // while empty columns after it do. Callers list a column that is filled first to keep the
        // positions readable.
        for (const std::string& c : Colunas) l += (l.empty() ? "" : "|") + q.FieldByName(c).asString();
        r.push_back(l);
    }
    q.Close();
    return r;
}

// A note of a customer of the south-east with a product of an ICMS group under substitution
// (margin 30 %, substitution reduction 10 %, internal rate 18 %, own rate 12 %) and one without.
struct ItensNotaTest : ImpressaoNotaTest {
    void SetUp() override {
        // The base has to run first: it clears the old rows and creates the company, the category
        // and the order that the rows below refer to.
        ImpressaoNotaTest::SetUp();
        db::Database& b = base();
        b.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, uf, tipo_pessoa) values"
                  " (76101, 'CLIENTE PAULISTA', 'SP', 'J'), (76102, 'CLIENTE DE FORA', 'EX', 'E')");
        b.execute("insert into orbek_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, substituicao_tributaria)"
                  " values ('X761', 'COM SUBSTITUICAO', 1), ('Y761', 'SEM SUBSTITUICAO', 0)");
        b.execute("insert into orbek_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) values (7611, 'G10', 'CARNES')");
        // The item is chosen by the customer's region: 'SE' serves the customer from SP. The 'CO'
        // row, with other rates and without substitution, is there to be passed over; if it were
        // picked the expected rates would change.
        b.execute("insert into orbek_ven.item_grupo_icms (id_item_grupo_icms, codigo_natureza_operacao, destino,"
                  " codigo_situacao_tributaria, sequencial_grupo_icms, sequencial_categoria_pedido, aliquota, reducao,"
                  " margem_valor_agregado, reducao_substituicao, anulacao_proporcional, icms_interno) values"
                  " (76101, 5101, 'SE', 'X761', 7611, 7611, 12, 5, 30, 10, 0, 18),"
                  " (76102, 5101, 'CO', 'Y761', 7611, 7611, 7, 0, 0, 0, 0, 17)");
        // The second product has no group, no export description and no freight type, which makes
        // it the case for missing values in each data set.
        b.execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, descricao_exportacao, tipo_frete,"
                  " sequencial_grupo_icms, substituicao_pis_cofins) values"
                  " (7611, 'P1', 'CARNE', 'BEEF', 'F', 7611, 1), (7612, 'P2', 'OSSO', null, null, null, 0)");
        nota(761001, 761, kRomaneioFrigImp, 76111, 100, "G");
        b.execute("update orbek_mat.nota_saida set codigo_cliente = 76101, aliquota_frete = 2, observacoes = 'OBS DA NOTA'"
                  " where sequencial_nota_saida = 761001");
        b.execute("update orbek_ven.pedido set codigo_cliente = 76101, sequencial_categoria_pedido = 7611"
                  " where sequencial_pedido = 76111");
        // The first item is sold by weight, 30 kg at 10 less 10 %, and the second by unit, 2 at 4.
        // The net unit values are therefore 9 and 4.
        b.execute("insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,"
                  " quantidade, peso, valor_unitario, desconto, tipo_unidade_medida, aliquota_icms, codigo_natureza_operacao)"
                  " values (7610011, 761001, 7611, 3, 30, 10, 10, 'P', 12, 5101),"
                  " (7610012, 761001, 7612, 2, 5, 4, 0, 'U', 0, 5102)");
        // The lots add up to 29.75 kg, deliberately not the item's 30, so a result shows which of
        // the two weights a data set has used: 297,5 comes from the lots, 270 or 300 from the
        // item.
        b.execute("insert into orbek_ven.item_saida_produto_lote (id_item_saida_produto_lote, id_item_saida_produto, peso) values"
                  " (76100111, 7610011, 14.5), (76100112, 7610011, 15.25)");
    }
};

TEST_F(ItensNotaTest, TheItemSetsGiveWeightsTotalsAndTheIcmsSubstitution) {
    auto t = abre(kRomaneioFrigImp, 761);
    // The sets share the parameter's name but not its value, so each is bound once here; reopening
    // keeps it.
    for (db::Query* q : {&t->Q_Item_Nota, &t->Q_Item_Nota_MetodoC, &t->Q_Item_Pedido, &t->Q_Item_Nota_Pravel,
                         &t->Q_Item_Nota_Trovaldia, &t->Q_Item_Nota_TarpLune, &t->Q_Item_Nota_Geral})
        q->ParamByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(761001);
    // The lots' weight of the product, the group item's situation and rate, weight × unit value.
    EXPECT_EQ(linhasDe(t->Q_Item_Nota, {"codigo_produto", "tipo_frete", "descricao", "peso_liquido", "situacao_icms",
                                        "aliquota_icms", "valor_total"}),
              (std::vector<std::string>{"P1|2|CARNE|29,75|X761|12|297,5", "P2|1|OSSO|0|||0"}));
    // Method C: weight for unit type "P", quantity for "U", times the net unit value.
    EXPECT_EQ(linhasDe(t->Q_Item_Nota_MetodoC, {"codigo_produto", "valor_unitario", "valor_total", "quantidade_itens",
                                                "total_itens"}),
              (std::vector<std::string>{"P1|9|270|2|278", "P2|4|8|2|278"}));
    // 27.00 × 1.30 × 0.90 × 18 % − 27.00 × 12 % = 2.4462; with an annulment of 20 %: 1.30896; a
    // situation without substitution: nothing.
    struct Caso {
        const char* situacao;
        double anulacao;
        const char* linhas;
    };
    // 27 is the quantity 3 times the net unit value 9, although the item is sold by weight. The
    // annulment is taken off the substitution tax before the own tax is deducted: 5.6862 × 0.80 −
    // 3.24 = 1.30896, printed as 1,31. The product without a group yields 0, not an empty text.
    const Caso casos[] = {{"X761", 0, "P1|27|2,45;P2|8|0;"}, {"X761", 20, "P1|27|1,31;P2|8|0;"}, {"Y761", 0, "P1|27|0;P2|8|0;"}};
    for (const Caso& c : casos) {
        base().execute("update orbek_ven.item_grupo_icms set codigo_situacao_tributaria = $1, anulacao_proporcional = $2"
                       " where id_item_grupo_icms = 76101",
                       {db::Value(std::string(c.situacao)), db::Value(c.anulacao)});
        // The three layouts have separate statements for the same calculation and have to agree in
        // each case.
        for (db::Query* q : {&t->Q_Item_Pedido, &t->Q_Item_Nota_Pravel, &t->Q_Item_Nota_Geral}) {
            std::string obtido;
            for (const std::string& l : linhasDe(*q, {"codigo_produto", "valor_total_produto", "valor_icms_substituicao"}))
                obtido += l + ";";
            EXPECT_EQ(obtido, c.linhas) << c.situacao << " " << c.anulacao;
        }
    }
    // The last case has left the group item on 'Y761', so the mark before the description appears
    // even without ICMS substitution; the product without a group gets none.
    EXPECT_EQ(linhasDe(t->Q_Item_Nota_Pravel, {"descricao"}), (std::vector<std::string>{"(G10)*CARNE", "OSSO"}));
    EXPECT_EQ(linhasDe(t->Q_Item_Nota_Trovaldia, {"valor_unitario_liquido", "codigo_natureza_operacao"}),
              (std::vector<std::string>{"9|5101", "4|5102"}));
    // A foreign customer reads the export description; its region has no group item.
    base().execute("update orbek_mat.nota_saida set codigo_cliente = 76102 where sequencial_nota_saida = 761001");
    // The second product has no export description and falls back to the normal one.
    EXPECT_EQ(linhasDe(t->Q_Item_Nota, {"descricao", "situacao_icms"}), (std::vector<std::string>{"BEEF|", "OSSO|"}));
}

TEST_F(ItensNotaTest, TheMeatPlantsBodyLinesTakeTheDeliveryPlaceAndTheSuframaIcmsDiscount) {
    db::Database& b = base();
    b.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf) values (76101, 'CIDADE DO FRETE', 'SP')");
    b.execute("insert into orbek_fin.local_entrega (id_local_entrega, codigo_cliente, endereco, numero, bairro, cep,"
              " codigo_cidade) values (76101, 76101, 'RUA DA ENTREGA', '77', 'CENTRO', '76199-000', 76101)");
    b.execute("update orbek_fis.empresa set observacao_local_entrega = repeat('e', 90) where codigo_empresa = 761");
    b.execute("update orbek_ven.categoria_pedido set valida_suframa = 1 where sequencial_categoria_pedido = 7611");
    b.execute("update orbek_fin.cliente set suframa = '123456789' where codigo_cliente = 76101");
    b.execute("update orbek_mat.nota_saida set data_emissao = date '2026-12-10' where sequencial_nota_saida = 761001");
    b.execute("insert into orbek_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor)"
              " values (7610904, 761001, 'SF', 3.25)");
    auto t = abre(kRomaneioFrigImp, 761);
    // Reads only the lines above type 6, those of the delivery place and the Suframa discounts,
    // and runs the set anew each time so that the changes made between the calls are seen.
    const auto linhas = [&] {
        db::Query& q = t->Q_Item_Nota_Frig;
        q.ParamByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(761001);
        std::vector<std::string> r;
        for (q.Open(); !q.Eof(); q.Next())
            if (q.FieldByName("tipo").asFloat() > 6)
                r.push_back(q.FieldByName("tipo").asString() + ":" + q.FieldByName("descricao").asString() + ":" +
                            q.FieldByName("valor_total").asString());
        q.Close();
        return r;
    };
    // Without a delivery place and with the registration valid up to the day before the issue:
    // nothing of either.
    b.execute("update orbek_fin.cliente set data_validade_suframa = date '2026-12-09' where codigo_cliente = 76101");
    EXPECT_TRUE(linhas().empty());
    b.execute("update orbek_ven.pedido set id_local_entrega = 76101 where sequencial_pedido = 76111");
    // The registration now ends on the very day the note is issued, 10 December, and still counts:
    // the last day is included.
    b.execute("update orbek_fin.cliente set data_validade_suframa = date '2026-12-10' where codigo_cliente = 76101");
    EXPECT_EQ(linhas(), (std::vector<std::string>{
                            "7:" + std::string(80, 'e') + ":",
                            "8:Local de Entrega: CLIENTE PAULISTA Endereco: RUA DA ENTREGA, 77:",
                            "9:Bairro: CENTRO Cidade: CIDADE DO FRETE Cep: 76199-000 UF: SP:",
                            "10:Desconto Referente ICMS Suframa:3,25"}));
    // A category that does not check Suframa prints no Suframa ICMS discount.
    b.execute("update orbek_ven.categoria_pedido set valida_suframa = 0 where sequencial_categoria_pedido = 7611");
    EXPECT_EQ(linhas().size(), 3u);
}

TEST_F(ItensNotaTest, TheHeaderTakesTheCustomerFromItsEntityUnderMethodsCAndF) {
    db::Database& b = base();
    b.execute("insert into orbek_ven.entidade (id_entidade, nome, ativa, endereco, cidade, uf, cpf_cnpj, inscricao_estadual, fone)"
              " values (76101, 'ENTIDADE PAULISTA', 1, 'RUA DA ENTIDADE', 'SANTOS', 'SP', '11222333000144', 'IE-ENT', '1333')");
    // Both customers refer to the same entity and carry different data of their own, so each
    // column of the result shows whether it was read from the customer or from the entity.
    b.execute("update orbek_fin.cliente set id_entidade = 76101, endereco = 'RUA DO CLIENTE', cidade = 'CAMPINAS',"
              " cgc = '55666777000188', inscricao_estadual = 'IE-CLI', telefone = '1999' where codigo_cliente in (76101, 76102)");
    b.execute("update orbek_mat.nota_saida set tipo_frete = 'C' where sequencial_nota_saida = 761001");
    b.execute("update orbek_ven.pedido set ordem_carregamento = 4, pedido_cliente = 'PC-9' where sequencial_pedido = 76111");
    // The smallest loading order, 2, belongs to an order of the list that has no note in this
    // test: it is taken over the loading list's orders, not over the printed notes.
    b.execute("update orbek_ven.pedido set ordem_carregamento = 2 where sequencial_pedido = 76112");
    auto t = abre(kRomaneioFrigImp, 761);
    const std::vector<std::string> colunas{"endereco_cliente", "cidade_cliente", "uf_cliente", "cgc_cliente",
                                           "inscricao_estadual_cliente", "telefone_cliente", "nome_transportadora",
                                           "frete_por_conta", "pedido_cliente", "ordem_carregamento",
                                           "menor_ordem_carregamento"};
    struct Caso {
        const char* metodo;
        double cliente;
        std::string linha;
    };
    // In the last case the customer is foreign, state 'EX': address and city remain, while tax
    // number, state registration and telephone come out empty.
    const Caso casos[] = {
        {"METODO_A", 76101, "RUA DO CLIENTE|CAMPINAS|SP|55666777000188|IE-CLI|1999|O PROPRIO|1|PC-9|4|2"},
        {"METODO_C", 76101, "RUA DA ENTIDADE|SANTOS|SP|11222333000144|IE-ENT|1333|O PROPRIO|1|PC-9|4|2"},
        {"METODO_F", 76101, "RUA DA ENTIDADE|SANTOS|SP|11222333000144|IE-ENT|1333|O PROPRIO|1|PC-9|4|2"},
        {"METODO_A", 76102, "RUA DO CLIENTE|CAMPINAS|EX||||O PROPRIO|1|PC-9|4|2"},
    };
    for (const Caso& c : casos) {
        // The screen was opened before this change, so the header statement has to follow the
        // method configured when it runs, not the one in force at opening.
        b.execute("update orbek.config_orbek set calculo_faturamento = $1", {db::Value(std::string(c.metodo))});
        b.execute("update orbek_mat.nota_saida set codigo_cliente = $1 where sequencial_nota_saida = 761001",
                  {db::Value(c.cliente)});
        db::Query q(login());
        // The statement is completed with a further condition, as a print does, so it has to end
        // inside its where clause and to call the note table n.
        q.SQL().setText(t->sql_impressao + " and n.sequencial_nota_saida = 761001");
        EXPECT_EQ(linhasDe(q, colunas), (std::vector<std::string>{c.linha})) << c.metodo << " " << c.cliente;
    }
    // One layout's duplicates: the open titles of the note with their discount.
    titulo(761901, 76111, 761001, 40, "100-1");
    titulo(761902, 76111, 761001, 60, "100-2");
    b.execute("update orbek_fin.titulo_receber set desconto = 1.5 where sequencial_titulo_receber = 761901");
    // A settled title, one with data_baixa, is left out of these duplicates, so only "100-1" is
    // expected.
    b.execute("update orbek_fin.titulo_receber set data_baixa = date '2026-12-11' where sequencial_titulo_receber = 761902");
    db::Query d(login());
    d.SQL().setText(t->Q_Impressao_Duplicata_Dravimontea.SQL().Text() + " and nf.sequencial_nota_saida = 761001");
    // The customer is the foreign one because the last case of the loop left the note on it.
    EXPECT_EQ(linhasDe(d, {"numero_titulo", "valor", "desconto", "razao_social"}),
              (std::vector<std::string>{"100-1|40|1,5|CLIENTE DE FORA"}));
}

TEST_F(ItensNotaTest, TheDuplicateAndFreightStatementsTheRoutinesTakeAreWrittenAndOpen) {
    db::Database& b = base();
    // The kinds differ in type, 'CA' and 'CO'. The collection statement returns only the title of
    // type 'CA', whereas method C's returns both.
    b.execute("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values"
              " (76104, 'DUPLICATA', 'CA'), (76105, 'BOLETO', 'CO')");
    titulo(761911, 76111, 761001, 40, "100-1");
    titulo(761912, 76111, 761001, 60, "100-2");
    b.execute("update orbek_fin.titulo_receber set id_especie_cobranca = 76104, data_vencimento = date '2027-01-10'"
              " where sequencial_titulo_receber = 761911");
    b.execute("update orbek_fin.titulo_receber set id_especie_cobranca = 76105, data_vencimento = date '2027-02-10'"
              " where sequencial_titulo_receber = 761912");
    b.execute("insert into orbek_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao,"
              " dias) values (76101, 'C761', '30/60', 30)");
    b.execute("insert into orbek_ven.condicao_pagamento_parcela (sequencial_condicao_pagamento, parcela, dias) values"
              " (76101, 1, 30), (76101, 2, 60)");
    // The note's own weight equals its items' 30 + 5. From the issue on 1 December, the
    // instalments of 30 and 60 days fall on 31/12/2026 and 30/01/2027.
    b.execute("update orbek_mat.nota_saida set data_emissao = date '2026-12-01', sequencial_condicao_pagamento = 76101,"
              " quantidade_volumes = 4, peso_liquido = 35 where sequencial_nota_saida = 761001");
    nota(761002, 761, kRomaneioFrigImp, 76112, 101, "G", 7611, 50);
    b.execute("update orbek_mat.nota_saida set quantidade_volumes = 1, peso_liquido = 5 where sequencial_nota_saida = 761002");
    // The cancelled note separates the statements: the freight sums leave it out, while the one
    // for notes without titles still lists it.
    nota(761003, 761, kRomaneioFrigImp, 76112, 102, "C", 7611, 70);
    b.execute("update orbek_mat.nota_saida set data_emissao = date '2026-12-05' where sequencial_nota_saida in (761002, 761003)");
    auto t = abre(kRomaneioFrigImp, 761);
    // The print's own completion of a statement.
    const std::string notas = " and nf.sequencial_nota_saida in (761001, 761002, 761003) order by nf.nota_saida, 3, 4";
    struct Caso {
        const char* nome;
        std::string sql;
        std::vector<std::string> colunas;
        std::vector<std::string> linhas;
    };
    const std::vector<std::string> dup = {"numero_titulo", "data_vencimento", "valor", "razao_social"};
    // Without titles, a note with payment terms gives one row per instalment, each with the whole
    // value of 100, and a note without terms one row due on its issue date. The freight sums cover
    // both live notes, 100 + 50, 4 + 1 and 35 + 5, and are repeated on each row.
    const Caso casos[] = {
        {"cobrança", t->Q_Impressao_Duplicata.SQL().Text(), dup, {"100-1|10/01/2027|40|CLIENTE PAULISTA"}},
        {"método C", t->Q_Impressao_Duplicata_MetodoC.SQL().Text(), dup,
         {"100-1|10/01/2027|40|CLIENTE PAULISTA", "100-2|10/02/2027|60|CLIENTE PAULISTA"}},
        {"marchant", t->Q_Duplicata_Marchant.SQL().Text(), {"numero_titulo", "valor"}, {"100-1|100", "100-1|100"}},
        {"sem título", t->Q_DuplicataSemTitulo.SQL().Text(), {"numero_titulo", "data_vencimento", "valor"},
         {"100|31/12/2026|100", "100|30/01/2027|100", "101|05/12/2026|50", "102|05/12/2026|70"}},
        {"frete", t->SQL_Exportacao, {"nota_saida", "soma_valor_total", "soma_quantidade_volumes", "soma_peso_liquido"},
         {"100|150|5|40", "101|150|5|40"}},
        {"pesos", t->SQL_Somas, {"peso"}, {"35"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An empty statement would otherwise surface as a syntax error of the text appended to it.
        ASSERT_FALSE(c.sql.empty());
        db::Query q(login());
        // The weight statement gives a single sum and takes no ordering. Its 35 is the items'
        // weight of the first note, 30 + 5; the second note has no items, and the weights on the
        // notes themselves would give 40.
        q.SQL().setText(c.sql + (std::string(c.nome) == "pesos" ? " and nf.sequencial_nota_saida in (761001, 761002)" : notas));
        EXPECT_EQ(linhasDe(q, c.colunas), c.linhas);
    }
    // A meat plant's plain list hands the routine the method-C duplicates; a list of another branch the collection ones.
    EXPECT_EQ(t->sql_impressao_duplicata, t->Q_Impressao_Duplicata_MetodoC.SQL().Text());
    EXPECT_EQ(abre(kRomaneioOutrImp, 762)->sql_impressao_duplicata, t->Q_Impressao_Duplicata.SQL().Text());
}

TEST_F(ItensNotaTest, AnOrdersFreightOnTheLoadingListTakesItsLotsGrossWeight) {
    db::Database& b = base();
    // The packaging's own weight of 0.5 must not enter the result: each lot carries its packaging
    // weight of 0.3, and only the production tare of 0.2 is taken from here.
    b.execute("insert into orbek_ven.embalagem (id_embalagem, descricao, peso_embalagem, tara_producao) values"
              " (7611, 'CAIXA', 0.5, 0.2)");
    b.execute("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto, id_embalagem)"
              " values (761101, 76111, 7611, 7611)");
    // Belongs to the same order and loading list but is cancelled; its lot of 20 kg would make the
    // weight plainly wrong if it were counted.
    nota(761002, 761, kRomaneioFrigImp, 76111, 101, "C");
    b.execute("insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,"
              " quantidade, peso) values (7610021, 761002, 7611, 1, 20)");
    // Two boxes on the live note, one on the cancelled note (left out).
    b.execute("insert into orbek_ven.item_pedido_lote (id_item_pedido_lote, sequencial_pedido, id_item_pedido,"
              " id_item_saida_produto, peso, peso_embalagem) values (76100101, 76111, 761101, 7610011, 14.5, 0.3),"
              " (76100102, 76111, 761101, 7610011, 15.25, 0.3), (76100103, 76111, 761101, 7610021, 20, 0.3)");
    b.execute("update orbek_ven.romaneio set valor_frete_quilo = 0.12, despesa_adicional_frete = 10"
              " where sequencial_romaneio = 76101");
    auto t = abre(kRomaneioFrigImp, 761);
    db::Query& q = t->Q_PesoFrigorifico;
    q.ParamByName("PEDIDO").setAsFloat(76111);
    q.ParamByName("ROMANEIO").setAsFloat(kRomaneioFrigImp);
    // (14.5 + 0.3 + 0.2) + (15.25 + 0.3 + 0.2) = 30.75 kg; 0.12 × 30.75 + 10 = 13.69.
    EXPECT_EQ(linhasDe(q, {"peso_bruto", "frete_quilo", "despesa_adicional", "valor_frete"}),
              (std::vector<std::string>{"30,75|0,12|10|13,69"}));
    // Another loading list has none of the order's lots: only its expense.
    q.ParamByName("ROMANEIO").setAsFloat(kRomaneioOutrImp);
    b.execute("update orbek_ven.romaneio set despesa_adicional_frete = 4 where sequencial_romaneio = 76102");
    // With no lots the weight is 0 and not empty, so the freight is still worked out, as 0 + 4.
    EXPECT_EQ(linhasDe(q, {"peso_bruto", "valor_frete"}), (std::vector<std::string>{"0|4"}));
}

TEST_F(ItensNotaTest, ObservationsFreightRatesPricesAndReductions) {
    // The fourth row repeats the first and must appear only once; the third is of another tax type
    // and must not appear. The line break inside the text is removed without a space, which gives
    // "DIFERIDOART.".
    base().execute("insert into orbek_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida,"
                   " codigo_tipo_imposto, codigo_natureza_operacao, observacoes) values"
                   " (7610901, 761001, 1, 5101, 'ICMS DIFERIDO' || chr(13) || chr(10) || 'ART. 5'),"
                   " (7610902, 761001, 1, 5102, repeat('x', 200)), (7610903, 761001, 2, 5101, 'IPI'),"
                   " (7610904, 761001, 1, 5101, 'ICMS DIFERIDO' || chr(13) || chr(10) || 'ART. 5')");
    auto t = abre(kRomaneioFrigImp, 761);
    struct Caso {
        db::Query* q;
        std::vector<std::string> linhas;
    };
    // The tax rows hold 200 characters: method C's 450 keeps them whole, the others cut at 145.
    const std::string x145(145, 'x'), x200(200, 'x');
    // The note's own observation is added only by the first statement. The last puts the product's
    // ICMS group before the text: operation 5101 has group G10, while the product under 5102 has
    // no group and so gets no prefix.
    const Caso casos[] = {
        {&t->Q_Observacao, {"ICMS DIFERIDOART. 5", x145, "OBS DA NOTA"}},
        {&t->Q_ObservacaoMarchant, {"ICMS DIFERIDOART. 5", x145}},
        {&t->Q_Observacao_MetodoC, {"ICMS DIFERIDOART. 5", x200}},
        {&t->Q_Obs_Dravi, {"G10 ICMS DIFERIDOART. 5", x145}},
    };
    for (const Caso& c : casos) {
        c.q->ParamByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(761001);
        EXPECT_EQ(linhasDe(*c.q, {"observacao"}), c.linhas);
    }
    // Goods' value and item count per freight rate and product freight type.
    t->Q_Nota_Farinha.ParamByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(761001);
    // Both items are valued by weight and before discount: 5 × 4 = 20 and 30 × 10 = 300, even
    // though the first of them is sold by unit. A product without a freight type counts as type 1,
    // 'F' as type 2.
    EXPECT_EQ(linhasDe(t->Q_Nota_Farinha, {"aliquota_frete", "tipo_frete", "valor", "quantidade_itens"}),
              (std::vector<std::string>{"2|1|20|1", "2|2|300|1"}));
    base().execute("insert into orbek_ven.item_preco (id_item_preco, codigo_tabela, sequencial_produto, preco) values"
                   " (76101, 'T761', 7611, 12.5), (76102, 'T762', 7611, 0)");
    // A price of zero gives no row, just like a table that does not exist, so a caller can treat
    // both as having no list price.
    for (const auto& [tabela, linhas] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"T761", {"12,5"}}, {"T762", {}}, {"T763", {}}}) {
        t->Q_VerificaPauta.ParamByName("PRODUTO").setAsFloat(7611);
        t->Q_VerificaPauta.ParamByName("TABELA").setAsString(tabela);
        EXPECT_EQ(linhasDe(t->Q_VerificaPauta, {"preco"}), linhas) << tabela;
    }
    t->Q_VerificaReducao.ParamByName("PEDIDO").setAsFloat(76111);
    t->Q_VerificaReducao.ParamByName("PRODUTO").setAsFloat(7611);
    // The rate and the reduction come from the group item found for the order's customer, category
    // and product: the 'SE' row with 12 and 5.
    EXPECT_EQ(linhasDe(t->Q_VerificaReducao, {"aliquota_icms", "reducao"}), (std::vector<std::string>{"12|5"}));
    // The freight price of the customer's city, reached by its postal code typed with or without
    // the dash, for the note's company and the asked freight type.
    base().execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf) values (76101, 'CIDADE DO FRETE', 'SP')");
    base().execute("insert into orbek_fin.cep (cep, codigo_cidade) values ('76199-000', 76101)");
    base().execute("insert into orbek_pec.preco_frete (id_preco_frete, codigo_empresa, descricao, valor_frete, tipo_frete,"
                   " codigo_cidade) values (76101, 761, 'CIDADE 1', 0.35, 1, 76101), (76102, 761, 'CIDADE 1', 0.5, 2, 76101),"
                   " (76103, 762, 'OUTRA EMPRESA', 0.9, 1, 76101)");
    struct CasoFrete {
        const char* cep;
        double tipo;
        std::vector<std::string> linhas;
    };
    // The postal code is stored with its dash and has to be found in either spelling. Type 3 has
    // no price and 76198-000 no city, so both give no row; company 762's price of 0.9 for the same
    // city must not appear either.
    const CasoFrete fretes[] = {{"76199000", 1, {"0,35|2|1"}}, {"76199-000", 2, {"0,5|2|2"}}, {"76199-000", 3, {}},
                                {"76198-000", 1, {}}, {"", 1, {}}};
    for (const CasoFrete& c : fretes) {
        base().execute("update orbek_fin.cliente set cep = $1 where codigo_cliente = 76101", {db::Value(std::string(c.cep))});
        t->Q_Frete.ParamByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(761001);
        t->Q_Frete.ParamByName("tipo_frete").setAsFloat(c.tipo);
        EXPECT_EQ(linhasDe(t->Q_Frete, {"valor_frete", "aliquota_frete", "tipo_frete"}), c.linhas) << c.cep << " " << c.tipo;
    }
}

TEST_F(ImpressaoNotaTest, WeightsFreightTypesAndTheLoadListOfTheNotesUnderKeyOne) {
    nota(761001, 761, kRomaneioFrigImp, 76111, 100, "G");
    nota(761002, 761, kRomaneioFrigImp, 76112, 101, "G");
    base().execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_frete) values"
                   " (7611, 'P1', 'CARNE', 'F'), (7612, 'P2', 'OSSO', null), (7613, 'P3', 'SEBO', 'S')");
    base().execute("insert into orbek_ven.embalagem (id_embalagem, descricao, peso_embalagem) values (7611, 'CAIXA', 0.5)");
    base().execute("insert into orbek_ven.item_pedido (id_item_pedido, sequencial_pedido, sequencial_produto, id_embalagem)"
                   " values (761101, 76111, 7611, 7611)");
    // The order's packaging is known only for the first product: 4 boxes of 0.5 kg add 2 kg to the
    // net 35 and give 37 gross. The second item has no order item and adds nothing.
    base().execute("insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,"
                   " quantidade, peso) values (7610011, 761001, 7611, 4, 30), (7610012, 761001, 7612, 1, 5),"
                   " (7610021, 761002, 7613, 1, 2)");
    auto t = abre(kRomaneioFrigImp, 761);
    db::Query& p = t->Q_PesoNota;
    p.ParamByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(761001);
    p.Open();
    EXPECT_DOUBLE_EQ(p.FieldByName("peso_liquido").asFloat(), 35);
    EXPECT_DOUBLE_EQ(p.FieldByName("peso_bruto").asFloat(), 37);
    t->b_SelecionarClick();
    // The duplicate print is run for its side effect: it stores the selected notes under key 1,
    // which the two sets opened below read, so it has to come first.
    t->b_imprime_duplicataClick();
    std::string tipos, numeros;
    for (t->Q_TipoFrete.Open(); !t->Q_TipoFrete.Eof(); t->Q_TipoFrete.Next()) tipos += t->Q_TipoFrete.Fields(0).asString();
    for (t->Q_ManifestoCarga.Open(); !t->Q_ManifestoCarga.Eof(); t->Q_ManifestoCarga.Next())
        numeros += t->Q_ManifestoCarga.Fields(0).asString() + ";";
    // One product of each freight type is on the notes: no type gives 1, 'F' gives 2 and 'S' gives
    // 3.
    EXPECT_EQ(tipos, "123");
    EXPECT_EQ(numeros, "761001;761002;");
    db::Query& e = t->Q_PesquisaEmpresa;
    base().execute("update orbek_mat.nota_saida set uf = 'SP' where sequencial_nota_saida = 761001");
    e.ParamByName("EMPRESA").setAsFloat(761);
    e.ParamByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(761001);
    e.Open();
    EXPECT_EQ(e.FieldByName("uf_empresa").asString() + e.FieldByName("uf_nota").asString(), "MTSP");
}

TEST_F(ImpressaoNotaTest, TheWindowsFormsAnswerTheWarningAndTheNumber) {
    struct Caso {
        bool travar;
        const char* botao;
        bool confirma;
    };
    // The combination of lock and yes is missing because the lock hides that button, so there is
    // nothing for a user to press.
    for (const Caso& c : {Caso{false, "b_sim", true}, Caso{false, "b_nao", false}, Caso{true, "b_nao", false}}) {
        TF_Faturamento_Mensagem m;
        MontaMensagemValorDivergente(m, 76111, 10, 9, c.travar);
        auto janela = CriaJanelaMensagemFaturamento(nullptr, m);
        EXPECT_EQ(janela->findChild<ui::Button*>("b_sim")->isHidden(), c.travar);
        EXPECT_EQ(janela->findChild<ui::Button*>("b_nao")->text(), QString::fromUtf8(c.travar ? "&Sair" : "&Não"));
        EXPECT_EQ(janela->findChild<ui::Label*>("Label2")->text().toStdString(), m.Label2);
        // The window writes its answer into the message it was created with, so the message has to
        // live as long as the window.
        janela->findChild<ui::Button*>(c.botao)->Click();
        EXPECT_EQ(m.confirma, c.confirma);
    }
    nota(762001, 762, kRomaneioOutrImp, 76121, 200, "G");
    auto t = abre(kRomaneioOutrImp, 762);
    // Normally the print works out the proposal; here it is set by hand so that the form has a
    // number to show when it opens.
    t->v_numero_aux = 31;
    for (const bool ok : {true, false}) {
        TF_Numero_Nota d(*t);
        d.FormShow();
        auto janela = CriaJanelaNumeroNota(nullptr, d);
        EXPECT_EQ(janela->findChild<ui::NumberEdit*>("NumEdit1")->asFloat(), 31);
        janela->findChild<ui::NumberEdit*>("NumEdit1")->setValue(ok ? 40 : 41);
        janela->findChild<ui::Button*>(ok ? "BitBtn_Ok" : "BitBtn_Cancela")->Click();
        EXPECT_EQ(d.ok, ok ? 1 : 0);
        // The typed number is handed over on cancel too, 41 here, so a caller has to look at ok
        // before it uses v_aux. The two different values show that each pass wrote its own.
        EXPECT_EQ(t->v_aux, ok ? "40" : "41");
    }
}

TEST(TextoImpressaoNota, PaddingAndPiecesCountCharacters) {
    struct Caso {
        std::string obtido, esperado;
    };
    // Lengths are counted in characters, not bytes: "ÇÃO" cut to 2 keeps both accented letters,
    // which take four bytes in UTF-8. RetSpace cuts a text that is too long, whereas RetZero and
    // RetRec leave it whole, so their result can be wider than the column.
    const Caso casos[] = {
        {RetSpace("ABC", 5), "ABC  "}, {RetSpace("ABC", 2), "AB"},   {RetSpace("ÇÃO", 2), "ÇÃ"},
        {RetZero("12", 5), "00012"},   {RetZero("123456", 3), "123456"}, {RetRec("12", 4), "  12"},
        {RetRec("12345", 2), "12345"}, {RetSpace("", 0), ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.obtido, c.esperado);
    const std::string obs(300, 'x');
    const std::vector<std::string> pecas = PecasTexto(obs, 130, 3);
    ASSERT_EQ(pecas.size(), 3u);
    EXPECT_EQ(pecas[0].size(), 130u);
    EXPECT_EQ(pecas[1].size(), 130u);
    EXPECT_EQ(pecas[2].size(), 40u);
    // A text that exactly fills one piece gives no empty second one, and an empty text gives no
    // piece at all, so callers can print a line per piece.
    EXPECT_EQ(PecasTexto(std::string(130, 'y'), 130, 3).size(), 1u);
    EXPECT_TRUE(PecasTexto("", 130, 3).empty());
    std::ostringstream f;
    pula_linha(f, 2);
    pula_linha(f, 0);
    // Zero and negative counts write nothing, so a caller may pass the difference between two line
    // positions without checking its sign.
    pula_linha(f, -1);
    EXPECT_EQ(f.str(), "\r\n\r\n");
}

TEST(TextoImpressaoNota, TheScreensTextPrintersTakeTheirPages) {
    struct Caso {
        const char* nome;
        int linhas, colunas;
        textprint::Pitch pitch;
    };
    const Caso casos[] = {{"RDprint1", 64, 80, textprint::Pitch::S17cpp},
                          {"RDPrintDup", 36, 80, textprint::Pitch::S10cpp},
                          {"RDprint3", 66, 80, textprint::Pitch::S12cpp},
                          {"RDprint4", 66, 80, textprint::Pitch::S10cpp}};
    for (const Caso& c : casos) {
        // A new printer for each case, so that no setting of the one before can pass for the one
        // under test.
        textprint::TextPrinter p;
        ConfiguraImpressoraNota(p, c.nome);
        EXPECT_EQ(p.TamanhoQteLinhas(), c.linhas) << c.nome;
        EXPECT_EQ(p.TamanhoQteColunas(), c.colunas) << c.nome;
        EXPECT_EQ(p.FonteTamanhoPadrao(), c.pitch) << c.nome;
        EXPECT_FALSE(p.preview());
    }
    textprint::TextPrinter p;
    ConfiguraImpressoraNota(p, "RDprint1");
    EXPECT_EQ(p.TamanhoQteLPP(), textprint::LinesPerInch::Oito);
    // A name that is not one of the screen's printers is refused, not given some default page, so
    // a misspelt name shows at once.
    EXPECT_THROW(ConfiguraImpressoraNota(p, "LPT1"), Refusal);
}

} // namespace
} // namespace orbek::test
