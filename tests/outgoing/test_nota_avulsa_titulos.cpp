// The titles, referenced documents and containers of a stand-alone note on company 1441 (this
// suite's own), notes 14411 to 14414, titles and documents 1441xxx, payment condition 14401 and
// electronic notes 144101 to 144103 of entity 144101.
#include "forms/u_pesquisa_global2.h"
#include "outgoing/u_nota_avulsa.h"
#include "outgoing/u_nota_avulsa_detalhe.h"
#include "outgoing/u_nota_avulsa_detalhe_container.h"
#include "outgoing/u_nota_avulsa_detalhe_documentos_referenciados.h"
#include "platform/db/db.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/outgoing/ficha_fixture.h"
#include "tests/outgoing/outgoing_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orbek::test {
namespace {

// A number as SQL text, whatever the locale's decimal mark.
std::string sql(double v) { return QString::number(v, 'f', 6).toStdString(); }

// A complete 44-digit access key whose last digit is the right check digit. Tests read model 55,
// series 002 and number 4512 from it, and derive broken keys by shortening it or changing that
// last digit, so replace it only with another valid key and adjust those expectations.
const char* const kChaveValida = "35261201234567000195550020000045121000004516";

// Called from SetUp and TearDown, so each test starts clean even after an interrupted run. An open
// transaction is rolled back first, or the deletes would belong to it; then dependent rows go
// before the rows they point to.
void limpaTitulos() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_nota_saida between 14411 and 14419");
    // Two conditions because titles come from two sources: generated ones get their number from
    // the database and are found by their note, while those inserted by titulo() use 1441xxx.
    d.execute("delete from orbek_fin.titulo_receber where sequencial_nota_saida between 14411 and 14419"
              " or sequencial_titulo_receber between 1441000 and 1441999");
    d.execute("delete from orbek_mat.nota_saida_documentos where sequencial_nota_saida between 14411 and 14419");
    d.execute("delete from orbek_mat.nota_saida_ordem_servico where sequencial_nota_saida between 14411 and 14419");
    d.execute("delete from orbek_mat.transferencia where sequencial_transferencia = 14411");
    // By company and not by number, so a note saved by a form under some other number would go as
    // well.
    d.execute("delete from orbek_mat.nota_saida where codigo_empresa = 1441");
    d.execute("delete from orbek_nfe.nota_fiscal where id_nota_fiscal between 144101 and 144109");
    // Coupons follow the notes that name them in id_cupom and precede the till they belong to.
    d.execute("delete from orbek_pdv.cupom where id_cupom between 14401 and 14409");
    d.execute("delete from orbek_pdv.parametro_empresa where codigo_empresa = 1441");
    d.execute("delete from orbek_fin.pdv where sequencial_pdv = 14401");
    d.execute("delete from orbek_ven.categoria_pedido where sequencial_categoria_pedido = 14401");
    d.execute("delete from orbek_ven.entidade where id_entidade = 144101");
    // Instalments go before their payment condition, and the company after everything that carries
    // its code.
    d.execute("delete from orbek_ven.condicao_pagamento_parcela where sequencial_condicao_pagamento = 14401");
    d.execute("delete from orbek_ven.condicao_pagamento where sequencial_condicao_pagamento = 14401");
    d.execute("delete from orbek_ven.parametros where codigo_empresa = 1441");
    d.execute("delete from orbek_fis.empresa where codigo_empresa = 1441");
}

// Tests prepare rows with SQL, open a note's form through abre(), act on its controls inside the
// callback and check the tables once the form has closed. The member script answers the dialogs
// raised on the way, including those of closing.
struct NotaAvulsaTitulosTest : ::testing::Test {
    // Creates the company, its parameters, the payment condition and two open notes. Customer 5101
    // and the sales categories 12001 and 12002 are not created here; they have to be in the
    // database already.
    void SetUp() override {
        limpaTitulos();
        db::Database& d = dataBase();
        d.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade)"
                  " values (1441, 'EMPRESA DOS TITULOS DE NOTAS', 'MT', 'FRIG')");
        d.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe,"
                  " controla_numeracao_nota, especie, serie, exibir_pedido_nota_avulsa, versao_xml_nfe)"
                  " values (1441, 0, 2, 1, 'NF', '3', 1, '4.00')");
        d.execute("insert into orbek_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento,"
                  " descricao, dias) values (14401, '144/3', 'TRES PARCELAS', 30)");
        // Three instalments at 30, 60 and 90 days are the reason generated titles come in threes
        // throughout this suite.
        d.execute("insert into orbek_ven.condicao_pagamento_parcela (sequencial_condicao_pagamento, parcela, dias)"
                  " values (14401, 1, 30), (14401, 2, 60), (14401, 3, 90)");
        // 14411 sells with titles allowed, 14412 under a category forbidding them.
        d.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie,"
                  " serie, situacao, sequencial_categoria_pedido, codigo_cliente, data_emissao, data_saida,"
                  " total_produtos, valor_total, codigo_indice, tipo_frete, finalidade_emissao, nota_manual,"
                  " sequencial_condicao_pagamento, id_especie_cobranca, id_nota_fiscal) values"
                  " (14411, 'M', 1441, 601, 'NF', '3', null, 12001, 5101, date '2026-12-01', date '2026-12-01', 1000, 1000,"
                  "  1, 'C', 1, 0, 14401, 2, 144101),"
                  " (14412, 'M', 1441, 602, 'NF', '3', null, 12002, 5101, date '2026-12-01', date '2026-12-01', 1000, 1000,"
                  "  1, 'C', 1, 0, 14401, 2, null)");
    }
    void TearDown() override { limpaTitulos(); }

    // The form exists only while the callback runs. Closing follows when it returns, so questions
    // asked on closing are answered after the last line of the callback, and their effects must be
    // checked after abre().
    void abre(double Seq, const std::function<void(TF_Nota_Avulsa_Detalhe*)>& f) { abreFichaNota(1441, Seq, f); }
    // Baixa is spliced in as SQL, not as a quoted value: pass "null" for an open title or "date
    // '2026-12-10'" for a settled one. Nota is cast to an integer first because std::to_string of
    // a double would write 14411.000000. The link row is inserted too.
    void titulo(int Seq, double Nota, double Valor, const char* Baixa = "null") {
        dataBase().execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,"
                           " numero_titulo, valor, data_baixa, sequencial_nota_saida) values (" +
                           std::to_string(Seq) + ", 1441, 5101, '" + std::to_string(Seq) + "', " + sql(Valor) +
                           ", " + Baixa + ", " + std::to_string(static_cast<long long>(Nota)) + ")");
        dataBase().execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber,"
                           " sequencial_nota_saida) values (" + std::to_string(Seq) + ", " + std::to_string(static_cast<long long>(Nota)) + ")");
    }
    // Matches the start of the warning, as the rest of its text holds the two amounts.
    int avisos() const {
        int n = 0;
        for (const ui::Message& m : script.messages())
            if (m.text.startsWith(QStringLiteral("AVISO: O valor total das duplicatas"))) ++n;
        return n;
    }
    // A member of the fixture, and GoogleTest builds a new fixture for each test, so a handler
    // replaced in one test does not reach the next.
    ui::ScriptedDialogs script;
    // Default answers: No to saving changes and to generating titles, Yes to deleting, OK to the
    // rest. The No to generating matters, since closing a note without titles would otherwise
    // create three and upset the counts.
    NotaAvulsaTitulosTest() {
        script.onMessage = [](const ui::Message& m) {
            if (m.text.startsWith(QStringLiteral("Dados alterados"))) return ui::mrNo;
            if (m.text.startsWith(QStringLiteral("Não existe título gerado"))) return ui::mrNo;
            return m.text.startsWith(QStringLiteral("Deseja excluir")) ? ui::mrYes : ui::mrOk;
        };
    }
};

TEST_F(NotaAvulsaTitulosTest, ACategoryForbiddingTitlesRefusesAddAndNeverGenerates) {
    bool perguntou = false;
    // Replaces the default handler to note whether the offer to generate titles appears at all.
    // Changed data is still answered with No.
    script.onMessage = [&](const ui::Message& m) {
        if (m.text.startsWith(QStringLiteral("Não existe título gerado"))) perguntou = true;
        return m.text.startsWith(QStringLiteral("Dados alterados")) ? ui::mrNo : ui::mrOk;
    };
    abre(14412, [&](TF_Nota_Avulsa_Detalhe* d) {
        // On note 14411 showing this tab generates titles. Here the category, 12002, forbids them
        // and the list stays empty.
        d->PageControl1->setActivePage(d->TabTitulos);
        EXPECT_EQ(d->Q_Titulo_Receber.RecordCount(), 0);
        script.clear();
        // guarded() returns false when the click ends in an error, which it shows as a message.
        // The script was cleared just before, so that message belongs to this click.
        EXPECT_FALSE(ui::guarded(d, [d] { d->B_Adiciona_Titulo->Click(); }));
        ASSERT_FALSE(script.messages().empty());
        EXPECT_EQ(script.last().text, QStringLiteral("Atenção! Para esta Categoria de Saída está configurado que não é "
                                                     "permitido lançamento de Título a Receber! Verifique!"));
    });
    // Checked after abre() has returned, because the offer would come while the form closes.
    EXPECT_FALSE(perguntou);
    EXPECT_EQ(valor("select count(*) from orbek_fin.relacionamento_titulo_receber where sequencial_nota_saida = 14412"), "0");
}

TEST_F(NotaAvulsaTitulosTest, ShowingTheTabGeneratesInstalmentsThatKeepTheTotalAndLockTheClient) {
    // Both start with the value opposite to the one expected, so the checks also fail if the
    // callback is not run.
    bool clienteAntes = false, clienteDepois = true;
    abre(14411, [&](TF_Nota_Avulsa_Detalhe* d) {
        // Read before the tab is shown, because showing it generates the titles that lock the
        // client.
        clienteAntes = d->DBEdit1->isEnabled();
        d->PageControl1->setActivePage(d->TabTitulos);
        EXPECT_EQ(d->Q_Titulo_Receber.RecordCount(), 3);
        // Joined with "or", so the later check for false demands that both the field and its
        // button are disabled.
        clienteDepois = d->DBEdit1->isEnabled() || d->b_cliente->isEnabled();
        EXPECT_TRUE(d->B_Exclui_Titulo->isEnabled());
    });
    EXPECT_TRUE(clienteAntes);
    EXPECT_FALSE(clienteDepois);
    // Each title is written as value@days after the issue date. 1000 / 3 is cut to 333.33 twice,
    // and the last title takes the rest, 333.34, so the sum is again 1000.00.
    EXPECT_EQ(valor("select string_agg(to_char(t.valor, 'FM990.00') || '@' || (t.data_vencimento::date - date '2026-12-01'),"
                    " ' ' order by t.data_vencimento) from orbek_fin.relacionamento_titulo_receber r"
                    " join orbek_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber"
                    " where r.sequencial_nota_saida = 14411"),
              "333.33@30 333.33@60 333.34@90");
}

TEST_F(NotaAvulsaTitulosTest, ClosingANoteWithoutTitlesOffersToGenerateThem) {
    struct Caso {
        int Resposta;
        const char* Titulos;
    };
    // The order counts: No leaves the note without titles, so the second round is asked again. The
    // titles that Yes creates are then what the last part of the test needs.
    for (const Caso& c : {Caso{ui::mrNo, "0"}, Caso{ui::mrYes, "3"}}) {
        int perguntas = 0;
        script.onMessage = [&](const ui::Message& m) {
            if (m.text == QStringLiteral("Não existe título gerado para esta nota! Deseja gerar um título neste momento?")) {
                ++perguntas;
                return c.Resposta;
            }
            // The casts give all returns the type int, like c.Resposta; a lambda without a
            // declared return type does not compile if its returns differ.
            return m.text.startsWith(QStringLiteral("Dados alterados")) ? static_cast<int>(ui::mrNo) : static_cast<int>(ui::mrOk);
        };
        // An empty callback just opens and closes the note. Showing the titles tab here would
        // generate the titles and the question would not come.
        abre(14411, [](TF_Nota_Avulsa_Detalhe*) {});
        EXPECT_EQ(perguntas, 1);
        EXPECT_EQ(valor("select count(*) from orbek_fin.relacionamento_titulo_receber where sequencial_nota_saida = 14411"),
                  c.Titulos);
    }
    // With titles the question is not asked again.
    int perguntas = 0;
    script.onMessage = [&](const ui::Message& m) {
        if (m.text.startsWith(QStringLiteral("Não existe título gerado"))) ++perguntas;
        return m.text.startsWith(QStringLiteral("Dados alterados")) ? static_cast<int>(ui::mrNo) : static_cast<int>(ui::mrOk);
    };
    // Relies on the three titles left by the Yes round above; nothing is deleted between the two.
    abre(14411, [](TF_Nota_Avulsa_Detalhe*) {});
    EXPECT_EQ(perguntas, 0);
}

TEST_F(NotaAvulsaTitulosTest, ReopeningTheTitlesKeepsAClosedOrTransferNoteLocked) {
    // With a title present the delete button would be enabled, as the generation test shows, so
    // its being disabled below comes from the lock.
    titulo(1441001, 14411, 1000);
    dataBase().execute("insert into orbek_mat.transferencia (sequencial_transferencia, sequencial_nota_saida) values (14411, 14411)");
    abre(14411, [&](TF_Nota_Avulsa_Detalhe* d) {
        d->PageControl1->setActivePage(d->TabTitulos);
        EXPECT_FALSE(d->B_Exclui_Titulo->isEnabled());
        EXPECT_FALSE(d->b_cliente->isEnabled());
    });
    // The transfer is removed first, so that in the second half the situation 'G' alone accounts
    // for the lock.
    dataBase().execute("delete from orbek_mat.transferencia where sequencial_transferencia = 14411");
    dataBase().execute("update orbek_mat.nota_saida set situacao = 'G' where sequencial_nota_saida = 14411");
    abre(14411, [&](TF_Nota_Avulsa_Detalhe* d) {
        d->PageControl1->setActivePage(d->TabTitulos);
        EXPECT_FALSE(d->B_Exclui_Titulo->isEnabled());
        EXPECT_FALSE(d->B_Modifica_Container->isEnabled());
    });
}

// Calls the database procedure directly, without a form, to check how amounts that do not divide
// by three are split.
TEST_F(NotaAvulsaTitulosTest, InstalmentsSumToTheTotalInCents) {
    struct Caso {
        double Total;
        const char* Valores;
    };
    // The first shares are cut to cents and not rounded, and the last takes the remainder: 0.02 /
    // 3 gives 0.00, 0.00 and 0.02, and 100.01 / 3 gives 33.33 twice and 33.35. The sum 0.1 + 0.2
    // is slightly above 0.3 in a double; sql() writes it as 0.300000, which splits evenly.
    const Caso casos[] = {{1000, "333.33 333.33 333.34"}, {0.02, "0.00 0.00 0.02"}, {100.01, "33.33 33.33 33.35"},
                          {0.1 + 0.2, "0.10 0.10 0.10"}};
    for (const Caso& c : casos) {
        dataBase().execute("update orbek_mat.nota_saida set valor_total = " + sql(c.Total) +
                           " where sequencial_nota_saida = 14411");
        // Removes the previous round's links and titles. The query below joins all titles of the
        // note, so leftovers would show up in its text.
        dataBase().execute("delete from orbek_fin.relacionamento_titulo_receber where sequencial_nota_saida = 14411");
        dataBase().execute("delete from orbek_fin.titulo_receber where sequencial_nota_saida = 14411");
        dataBase().execute("call pkg_nota_saida.gerar_titulo_nota_saida_avulsa(14411)");
        EXPECT_EQ(valor("select string_agg(to_char(t.valor, 'FM990.00'), ' ' order by t.data_vencimento)"
                        " from orbek_fin.titulo_receber t where t.sequencial_nota_saida = 14411"),
                  c.Valores)
            << c.Total;
    }
    // The demo note in three instalments.
    dataBase().StartTransaction();
    dataBase().execute("call pkg_nota_saida.gerar_titulo_nota_saida_avulsa(12007)");
    // Count and sum in cents: "3/100000" stands for three titles that add up to 1000.00.
    EXPECT_EQ(valor("select count(*) || '/' || round(sum(t.valor)::numeric * 100) from orbek_fin.titulo_receber t"
                    " join orbek_fin.relacionamento_titulo_receber r on r.sequencial_titulo_receber = t.sequencial_titulo_receber"
                    " where r.sequencial_nota_saida = 12007"),
              "3/100000");
    // Note 12007 is not one of this suite's and the cleanup does not reach it, so its titles are
    // generated inside a transaction that is undone here.
    dataBase().Rollback();
}

TEST_F(NotaAvulsaTitulosTest, TheSumWarningComparesTheFormattedTexts) {
    titulo(1441001, 14411, 500);
    // 500 + 499.996 is 999.996, which differs from the note's 1000 as a number but is formatted as
    // 1.000,00 like it. Comparing texts therefore gives no warning.
    titulo(1441002, 14411, 499.996);
    abre(14411, [&](TF_Nota_Avulsa_Detalhe* d) {
        script.clear();
        d->Total_Titulo();
        EXPECT_EQ(avisos(), 0);
        // Changes the table behind the open form. The next call must take the new value from the
        // database, as the 999,90 in the warning shows.
        dataBase().execute("update orbek_fin.titulo_receber set valor = 499.9 where sequencial_titulo_receber = 1441002");
        d->Total_Titulo();
        // The script was not cleared between the calls, so the count of one also confirms that the
        // first call stayed silent.
        EXPECT_EQ(avisos(), 1);
        EXPECT_EQ(script.last().text, QStringLiteral("AVISO: O valor total das duplicatas ( 999,90 ) não confere com o total da "
                                                     "nota ( 1.000,00 ) !"));
    });
}

TEST_F(NotaAvulsaTitulosTest, DeletingTakesTheTitleWithItsLinksAndRefusesASettledOne) {
    // A settlement date is what makes the title settled. The second title has none and can be
    // deleted.
    titulo(1441001, 14411, 600, "date '2026-12-10'");
    titulo(1441002, 14411, 400);
    abre(14411, [&](TF_Nota_Avulsa_Detalhe* d) {
        // The delete button works on the query's current row, so the row is located before each
        // click.
        ASSERT_TRUE(d->Q_Titulo_Receber.Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(1441001.0)));
        script.clear();
        EXPECT_FALSE(ui::guarded(d, [d] { d->B_Exclui_Titulo->Click(); }));
        EXPECT_EQ(script.last().text, QStringLiteral("Título já baixado, não é permitido excluir! Verifique!"));
        ASSERT_TRUE(d->Q_Titulo_Receber.Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(1441002.0)));
        // The confirmation is answered with Yes by the fixture's default handler.
        EXPECT_TRUE(ui::guarded(d, [d] { d->B_Exclui_Titulo->Click(); }));
        EXPECT_EQ(d->Q_Titulo_Receber.RecordCount(), 1);
    });
    EXPECT_EQ(valor("select string_agg(sequencial_titulo_receber::bigint::text, ' ') from orbek_fin.titulo_receber"
                    " where sequencial_titulo_receber in (1441001, 1441002)"),
              "1441001");
    // The link of the deleted title must be gone as well, while the settled title keeps both its
    // row and its link.
    EXPECT_EQ(valor("select string_agg(sequencial_titulo_receber::bigint::text, ' ') from orbek_fin.relacionamento_titulo_receber"
                    " where sequencial_nota_saida = 14411"),
              "1441001");
}

TEST_F(NotaAvulsaTitulosTest, AThirdPartysKeyGivesModelSeriesAndNumberOnlyAtFortyFourCharacters) {
    // The second key stops after 25 characters. It already contains the digits of model and
    // series, so the empty columns below show that an incomplete key is not read in part.
    dataBase().execute("insert into orbek_mat.nota_saida_documentos (id_nota_saida_documentos, sequencial_nota_saida,"
                       " chave_acesso) values (1441001, 14411, '" + std::string(kChaveValida) + "'),"
                       " (1441002, 14411, '3526120123456700019555002')");
    abre(14411, [&](TF_Nota_Avulsa_Detalhe* d) {
        db::Query& q = d->Q_NotaSaidaDocumentos;
        ASSERT_EQ(q.RecordCount(), 2);
        ASSERT_TRUE(q.Locate("ID_NOTA_SAIDA_DOCUMENTOS", db::Value(1441001.0)));
        EXPECT_EQ(q["TIPO_DOCUMENTO"].asString(), "Terceiro");
        EXPECT_EQ(q["ESPECIE"].asString(), "NFe");
        // The series keeps its leading zeros, 002, while the number loses them: 000004512 becomes
        // 4512.
        EXPECT_EQ(q["MODELO"].asString() + "/" + q["SERIE"].asString() + "/" + q["NUMERO_DOCUMENTO"].asString(), "55/002/4512");
        ASSERT_TRUE(q.Locate("ID_NOTA_SAIDA_DOCUMENTOS", db::Value(1441002.0)));
        // Just the slash is left: both parts are empty.
        EXPECT_EQ(q["MODELO"].asString() + "/" + q["SERIE"].asString(), "/");
        EXPECT_TRUE(q["NUMERO_DOCUMENTO"].isNull());
    });
}

TEST_F(NotaAvulsaTitulosTest, TheDocumentsDialogChecksTheThirdPartysKeyAndNeverListsTheNoteItself) {
    db::Database& b = dataBase();
    b.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome) values (144101, 144101, 'DESTINATARIO')");
    // Three notes for the same recipient: 144101 is the electronic note of 14411 itself, set in
    // SetUp, 144102 is free to be referenced, and 144103 is tied to the note by the insert that
    // follows.
    b.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, tipo_documento, id_entidade_dest, especie, serie,"
              " numero_documento, data_emissao, chave_acesso) values"
              " (144101, 'S', 144101, 'NF', '3', 601, current_date, null),"
              " (144102, 'S', 144101, 'NF', '3', 590, current_date - 2, null),"
              " (144103, 'S', 144101, 'NF', '3', 591, current_date - 3, null)");
    b.execute("insert into orbek_mat.nota_saida_documentos (id_nota_saida_documentos, sequencial_nota_saida,"
              " id_nota_fiscal_referenciada) values (1441009, 14411, 144103)");
    TF_Nota_Avulsa_Detalhe_Documentos_Referenciados dlg;
    // Set before FormShow: it tells the dialog which note it works for, and with that which
    // documents to leave out of the search.
    dlg.vSeqeuncialNotaSaida = 14411;
    ASSERT_TRUE(ui::guarded(&dlg, [&] { dlg.FormShow(nullptr); }));
    dlg.EdtEntidade->setText(QStringLiteral("144101"));
    ASSERT_TRUE(ui::guarded(&dlg, [&] { dlg.blocalizaClick(nullptr); }));
    // Only 144102: 144101 is the note itself, 144103 is referenced already.
    ASSERT_EQ(dlg.Q_Documentos.RecordCount(), 1);
    EXPECT_EQ(dlg.Q_Documentos["ID_NOTA_FISCAL"].asFloat(), 144102);
    // Ticked on purpose before the switch to third party further down; the last check makes sure
    // this row is not written together with the key.
    dlg.MarcaLinha(true);

    // Filters that are no codes get a message, not a conversion error.
    for (const char* entidade : {"", "12A"}) {
        dlg.EdtEntidade->setText(QString::fromLatin1(entidade));
        script.clear();
        EXPECT_FALSE(ui::guarded(&dlg, [&] { dlg.blocalizaClick(nullptr); }));
        EXPECT_EQ(script.last().text, QStringLiteral("Entidade inválida! Informe o código da entidade (somente números)."));
    }
    // A valid entity is put back, so the next refusal can come from the category alone.
    dlg.EdtEntidade->setText(QStringLiteral("144101"));
    dlg.EdtCategora->setText(QStringLiteral("x1"));
    EXPECT_FALSE(ui::guarded(&dlg, [&] { dlg.blocalizaClick(nullptr); }));
    EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("Categoria inválida!")));

    // Third party: the key alone, checked before anything is written.
    dlg.rdbTerceiroClick(nullptr);
    struct Caso {
        std::string Chave;
        QString Texto;
    };
    // Raises the last digit by one, with 9 wrapping to 0: here 6 becomes 7. Length and the other
    // digits stay right, so nothing but the check digit can be the cause of the refusal.
    std::string errada = kChaveValida;
    errada.back() = errada.back() == '9' ? '0' : static_cast<char>(errada.back() + 1);
    // The cases follow the checks: nothing entered (blanks count as nothing), then 44 digits
    // required, which both 44 letters and 43 digits fail, then the check digit.
    const Caso casos[] = {
        {"", QStringLiteral("Informe uma chave de acesso para Confirmar a Inserção de Documentos Referenciados")},
        {"    ", QStringLiteral("Informe uma chave de acesso para Confirmar a Inserção de Documentos Referenciados")},
        {std::string(44, 'A'), QStringLiteral("Chave de Acesso deve possuir 44 dígitos")},
        {std::string(kChaveValida).substr(0, 43), QStringLiteral("Chave de Acesso deve possuir 44 dígitos")},
        {errada, QStringLiteral("Chave de Acesso inválida: o dígito verificador não confere! Verifique!")}};
    for (const Caso& c : casos) {
        dlg.edtChaveAcesso->setText(QString::fromStdString(c.Chave));
        script.clear();
        EXPECT_FALSE(ui::guarded(&dlg, [&] { dlg.bConfirmarClick(nullptr); })) << c.Chave;
        ASSERT_FALSE(script.messages().empty());
        EXPECT_EQ(script.last().text, c.Texto) << c.Chave;
    }
    // The one row is 1441009, inserted at the start; none of the five refused keys was stored.
    EXPECT_EQ(valor("select count(*) from orbek_mat.nota_saida_documentos where sequencial_nota_saida = 14411"), "1");
    dlg.edtChaveAcesso->setText(QString::fromLatin1(kChaveValida));
    EXPECT_TRUE(ui::guarded(&dlg, [&] { dlg.bConfirmarClick(nullptr); }));
    // The row ticked before switching to the third party is not written.
    EXPECT_EQ(valor("select string_agg(coalesce(id_nota_fiscal_referenciada::bigint::text, chave_acesso), ' '"
                    " order by id_nota_saida_documentos) from orbek_mat.nota_saida_documentos"
                    " where sequencial_nota_saida = 14411 and id_nota_saida_documentos <> 1441009"),
              kChaveValida);
}

TEST_F(NotaAvulsaTitulosTest, TheReferencedNumberFindsItsNoteAndClearedKeepsSpeciesAndSeries) {
    db::Database& b = dataBase();
    // Note 14413 refers to 14414 through electronic id 144102, not through the note's number. The
    // number 590 shown on the form has to be looked up from that id.
    b.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie,"
              " situacao, sequencial_categoria_pedido, codigo_cliente, data_emissao, data_saida, total_produtos, valor_total,"
              " codigo_indice, tipo_frete, finalidade_emissao, nota_manual, id_nota_fiscal, id_nota_fiscal_referencia) values"
              " (14414, 'M', 1441, 590, 'NF', '3', 'I', 12001, 5101, date '2026-11-20', date '2026-11-20', 10, 10, 1, 'C', 1, 0,"
              "  144102, null),"
              " (14413, 'M', 1441, 603, 'NF', '3', null, 12005, 5101, date '2026-12-01', date '2026-12-01', 10, 10, 1, 'C', 2, 0,"
              "  null, 144102)");
    abre(14413, [&](TF_Nota_Avulsa_Detalhe* d) {
        db::Query& n = *d->MainTable;
        ASSERT_EQ(n["NUMERO_NOTA_REFERENCIADA"].asString(), "590");
        // Text is set by code here, so DoEnter and DoExit are called to run what entering and
        // leaving the field would.
        d->DBEdit_NumeroReferencia->DoEnter();
        d->DBEdit_NumeroReferencia->setText(QString());
        ASSERT_TRUE(ui::guarded(d, [d] { d->DBEdit_NumeroReferencia->DoExit(); }));
        // Clearing the number drops the link and its date but keeps species and series, so a
        // number typed afterwards can be searched for with NF/3 still in place.
        EXPECT_TRUE(n["ID_NOTA_FISCAL_REFERENCIA"].isNull());
        EXPECT_TRUE(n["DATA_EMISSAO_REFERENCIADA"].isNull());
        EXPECT_EQ(n["ESPECIE_REFERENCIADA"].asString() + "/" + n["SERIE_REFERENCIADA"].asString(), "NF/3");
        d->DBEdit_NumeroReferencia->setText(QStringLiteral("999"));
        script.clear();
        // An unknown number ends in an error with its own message. Typing 590 afterwards still
        // finds the note, so the failed search does not block the field.
        EXPECT_FALSE(ui::guarded(d, [d] { d->DBEdit_NumeroReferencia->DoExit(); }));
        EXPECT_EQ(script.last().text, QStringLiteral("Nota de Referência não encontrada!"));
        d->DBEdit_NumeroReferencia->setText(QStringLiteral("590"));
        ASSERT_TRUE(ui::guarded(d, [d] { d->DBEdit_NumeroReferencia->DoExit(); }));
        EXPECT_EQ(n["ID_NOTA_FISCAL_REFERENCIA"].asFloat(), 144102);
        EXPECT_FALSE(n["DATA_EMISSAO_REFERENCIADA"].isNull());
    });
}

TEST_F(NotaAvulsaTitulosTest, ACouponNumberOfTwoCouponsOpensTheSearchAndOfOneFillsTheReference) {
    db::Database& b = dataBase();
    // The flag cupom_fiscal_referenciado is what brings up the coupon panel on note 14415, the
    // only note here that uses this category.
    b.execute("insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, permite_nota_avulsa,"
              " permissao_empresa, operacao, cupom_fiscal_referenciado, nota_complemento, obrigatorio_titulo_receber)"
              " values (14401, 'NOTA DE CUPOM', 1, 1, 0, 'V', 1, 0, 0)");
    b.execute("insert into orbek_fin.pdv (sequencial_pdv, codigo_pdv, nome_pdv, codigo_empresa) values (14401, '9', 'CAIXA 9', 1441)");
    b.execute("insert into orbek_pdv.parametro_empresa (codigo_empresa) values (1441)");
    // Both coupons are number 77 at the same till and differ in date and value, so the number by
    // itself is ambiguous.
    b.execute("insert into orbek_pdv.cupom (id_cupom, sequencial_pdv, codigo_empresa, codigo_modelo_documento, situacao,"
              " numero_cupom, serie, data_emissao, valor_liquido) values"
              " (14401, 14401, 1441, '65', 'A', 77, '1', date '2026-12-01', 10.5),"
              " (14402, 14401, 1441, '65', 'A', 77, '1', date '2026-12-02', 20)");
    // Notes 14416 and 14417 each belong to one coupon and carry electronic ids 144105 and 144106.
    // Note 14415 is the one under test and starts with the till and the date 2026-12-01 but no
    // coupon number.
    b.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie,"
              " situacao, sequencial_categoria_pedido, codigo_cliente, data_emissao, data_saida, total_produtos, valor_total,"
              " codigo_indice, tipo_frete, finalidade_emissao, nota_manual, id_nota_fiscal, id_cupom, sequencial_pdv,"
              " numero_cupom_fiscal, data_emissao_cupom_fiscal) values"
              " (14416, 'M', 1441, 611, 'NF', '3', 'I', 12001, 5101, date '2026-12-01', date '2026-12-01', 10, 10, 1, 'C', 1, 0,"
              "  144105, 14401, null, null, null),"
              " (14417, 'M', 1441, 612, 'NF', '3', 'I', 12001, 5101, date '2026-12-02', date '2026-12-02', 10, 10, 1, 'C', 1, 0,"
              "  144106, 14402, null, null, null),"
              " (14415, 'M', 1441, 610, 'NF', '3', null, 14401, 5101, date '2026-12-03', date '2026-12-03', 10, 10, 1, 'C', 1, 0,"
              "  null, null, 14401, null, date '2026-12-01')");
    abre(14415, [&](TF_Nota_Avulsa_Detalhe* d) {
        db::Query& n = *d->MainTable;
        ASSERT_FALSE(d->PainelCupomFiscal->isHidden());
        ASSERT_EQ(d->DBEdit_CodigoEcf->Text(), QStringLiteral("9"));
        // Starts at -1 so that a search window that was not opened can be told from one that
        // opened without rows.
        int linhasPesquisa = -1;
        // Must be queued before DoExit: leaving the field opens the search window and the call
        // returns once it is closed, so the row count and the Close have to happen meanwhile. If
        // the window is not there, nothing is done and the count stays -1.
        later([&linhasPesquisa] {
            TF_PesquisaGlobal2* p = F_PesquisaGlobal2;
            if (!p || !p->isVisible()) return;
            linhasPesquisa = p->Query.RecordCount();
            p->Close();
        });
        d->DBEdit_NumeroCupom->setText(QStringLiteral("77"));
        script.clear();
        // The result is ignored on purpose; the window was closed without a choice, and the checks
        // that follow look at the message and the empty field.
        ui::guarded(d, [d] { d->DBEdit_NumeroCupom->DoExit(); });
        ASSERT_FALSE(script.messages().empty());
        EXPECT_EQ(script.messages().front().text, QStringLiteral("Foram encontrados 2 Cupons Fiscais com o número informado!"));
        EXPECT_EQ(linhasPesquisa, 2);
        EXPECT_TRUE(n["NUMERO_CUPOM_FISCAL"].isNull());
        // One coupon from the later date on: its note is the reference.
        n["DATA_EMISSAO_CUPOM_FISCAL"].setValue(db::Value(db::DateTime::fromDate(2026, 12, 2)));
        d->DBEdit_NumeroCupom->setText(QStringLiteral("77"));
        ASSERT_TRUE(ui::guarded(d, [d] { d->DBEdit_NumeroCupom->DoExit(); }));
        // From 2026-12-02 on just coupon 14402 is left. Its note is 14417, with electronic id
        // 144106 and number 612, so the reference is filled in without a search.
        EXPECT_EQ(n["ID_NOTA_FISCAL_REFERENCIA"].asFloat(), 144106);
        EXPECT_EQ(n["NUMERO_NOTA_REFERENCIADA"].asString(), "612");
        d->DBEdit_NumeroCupom->setText(QStringLiteral("78"));
        script.clear();
        EXPECT_FALSE(ui::guarded(d, [d] { d->DBEdit_NumeroCupom->DoExit(); }));
        EXPECT_EQ(script.last().text,
                  QStringLiteral("Não foi encontrado o Cupom Fiscal informado, clique no botão para realizar a pesquisa!"));
    });
}

// Closing the form afterwards offers to generate titles, which the fixture's default answer
// declines.
TEST_F(NotaAvulsaTitulosTest, AContainerNeedsItsThreeFieldsInOrderAndTakesTheNote) {
    abre(14411, [&](TF_Nota_Avulsa_Detalhe* d) {
        db::Query& c = d->Q_Container;
        c.Append();
        // Append alone fills in the note's number and the row's own id, before any field is typed.
        EXPECT_EQ(c["SEQUENCIAL_NOTA_SAIDA"].asFloat(), 14411);
        EXPECT_FALSE(c["ID_NOTA_SAIDA_ORDEM_SERVICO"].isNull());
        // Listed in the order in which Post checks the fields. Each pass fills the field just
        // complained about, so the next refusal must name the next one.
        const std::pair<const char*, const char*> passos[] = {{"NUMERO_OS", "O Número OS deve ser informado!"},
                                                            {"NUMERO_CONTAINER", "O Número Container deve ser informado!"},
                                                            {"TIPO_CONTAINER", "O Tipo Container deve ser informado!"}};
        for (const auto& [campo, texto] : passos) {
            script.clear();
            EXPECT_FALSE(ui::guarded(d, [&] { c.Post(); }));
            ASSERT_FALSE(script.messages().empty());
            EXPECT_EQ(script.last().text, QString::fromUtf8(texto));
            // The first letter picks the value: TIPO_CONTAINER gets 40RF, the two NUMERO_ fields
            // get OS-1. That explains the final "OS-1/OS-1/40RF".
            c[campo].setAsString(campo[0] == 'T' ? "40RF" : "OS-1");
        }
        // With all three fields filled, Post is accepted. ApplyUpdates and CommitUpdates follow so
        // that the row is in the table when the select after the form's closing looks for it.
        EXPECT_TRUE(ui::guarded(d, [&] {
            c.Post();
            c.ApplyUpdates();
            c.CommitUpdates();
        }));
    });
    EXPECT_EQ(valor("select numero_os || '/' || numero_container || '/' || tipo_container from orbek_mat.nota_saida_ordem_servico"
                    " where sequencial_nota_saida = 14411"),
              "OS-1/OS-1/40RF");
}

} // namespace
} // namespace orbek::test
