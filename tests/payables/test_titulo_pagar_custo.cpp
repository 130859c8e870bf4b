// Cost split, distribution rights, instalments and occurrences of a payable title.
#include "payables/titulo_pagar_custo.h"
#include "payables/titulo_pagar_parcelas.h"
#include "payables/u_titulo_pagar_detalhe_ocorrencia.h"
#include "tests/payables/payables_fixture.h"

namespace orbek::test {

namespace {

db::DateTime diaCusto(int a, int m, int d) { return db::DateTime::fromDate(a, m, d); }

// A stored title of company 1 and supplier 3201 (species 8 requires a balanced split).
void tituloCusto(double chave, const std::string& numero, double valor, int especie = 8, const std::string& origem = "D",
                 const char* nota = "null", const char* situacao = "N") {
    // Only the key, number, species, origin and value are bound. The note and approval state are
    // spliced into the SQL text, so "null" becomes a real NULL and "9901" a number; pass nothing
    // but literals there. The due date is fixed at 10/02/2027, the date the occurrence test
    // expects back once its occurrences are deleted.
    dataBase().execute(
        "insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,"
        " numero_titulo, numero_titulo_banco, sequencial_especie_titulo, origem, data_emissao, data_vencimento_original,"
        " data_vencimento, valor, codigo_indice, situacao_aprovacao, sequencial_nota_entrada, multa, mora_diaria)"
        " values ($1, 1, 1, 3201, $2, '.', $3, $4, date '2027-01-05', date '2027-02-10', date '2027-02-10', $5, 1, '" +
            std::string(situacao) + "', " + nota + ", 0, 0)",
        {db::Value(chave), db::Value(numero), db::Value(especie), db::Value(origem), db::Value(valor)});
}

// The cost object is SQL text here, not a bound value. The row goes straight to the table, so a
// split query that is already open does not show it until AbreCusto runs again.
void linhaCusto(double id, double titulo, double empenho, const char* objeto, double valor) {
    dataBase().execute("insert into orbek_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,"
                       " codigo_objeto_custo, valor) values ($1, $2, $3, " +
                           std::string(objeto) + ", $4)",
                       {db::Value(id), db::Value(titulo), db::Value(empenho), db::Value(valor)});
}

// Turns a refusal into its text so that one EXPECT_EQ covers both outcomes. Only Refusal is
// caught: a database error or other exception passes through and fails the test instead of being
// taken for a refusal.
std::string mensagemCusto(const std::function<void()>& f) {
    try {
        f();
    } catch (const Refusal& r) {
        return r.what();
    }
    return "<aceito>";
}

} // namespace

// Puts the configuration and the rights of employee 990 in a known state before each test, because
// several tests change them halfway and do not put them back.
struct CustoTest : PayablesTest {
    void SetUp() override {
        PayablesTest::SetUp();
        db::Database& d = dataBase();
        // Three switches the tests lean on: no billing method, so the user's rights on cost rows
        // are checked; payment approval on, so approved titles need the second right; and a cost
        // date of 2026-01-01, earlier than the notes' 2027-01-04, so a note owns the split of its
        // title.
        d.execute("update orbek.config_orbek set calculo_faturamento = null, plano_contas_unificado = 0, aprovacao_pagamento = 1,"
                  " data_sistema_custo_ne = date '2026-01-01'");
        // The delete rights are granted but alterar_distribuicao stays 0, which is what makes
        // ORBEK_DBA fail on an approved title in DistributionRights.
        d.execute("update orbek_rh.funcionario set permite_excluir_distrib_fin = 1, permite_excluir_ocorrencia = 1,"
                  " alterar_distribuicao = 0 where codigo_funcionario = 990");
        // Object 4509 is left out on purpose: RowChecksBeforePost uses it as the object the user
        // may not charge. The conflict clause lets the insert pass over grants that are already
        // there.
        d.execute("insert into orbek_ger.objeto_custo_funcionario (codigo_objeto_custo, codigo_funcionario)"
                  " values (4501, 990), (4502, 990), (4503, 990) on conflict do nothing");
    }
    void TearDown() override {
        dataBase().execute("delete from orbek_ger.objeto_custo_funcionario where codigo_funcionario = 990");
        // Instalments take keys of the sequence, below the range the base fixture clears: they go
        // with the fixture's notes, or their numbers stay taken for the other suites.
        if (dataBase().InTransaction()) dataBase().Rollback();
        // Generated instalments carry the note of the title they came from, so filtering by note
        // finds them although their keys come from the sequence.
        dataBase().execute("delete from orbek_fin.titulo_pagar where sequencial_nota_entrada >= 9900");
        PayablesTest::TearDown();
        // The notes go last, once the titles that refer to them are gone.
        dataBase().execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada >= 9900");
    }
};

// The number is split into a base, an instalment and an optional total, and counting goes on from
// the instalment. "NF123-1/3" keeps its "/3" and gives 2/3 and 3/3, while "NF123/1" has no total
// and comes out with a dash, as "NF123-2". A suffix that is not a number counts as 0, so "ABC-X"
// starts at 1, unlike the empty one of "DUP-".
TEST(TituloPagarParcelas, NumbersOfTheNextInstalments) {
    const struct {
        const char* numero;
        int quantidade;
        std::vector<std::string> esperado;
    } casos[] = {
        {"NF123-1/3", 2, {"NF123-2/3", "NF123-3/3"}},
        {"NF123/1", 1, {"NF123-2"}},
        {"123", 2, {"123-2", "123-3"}},  // without separator: instalment 1 of "123", never "-124"
        {"ABC-X", 2, {"ABC-1", "ABC-2"}},
        {"DUP-", 1, {"DUP-2"}},          // an empty instalment counts as 1
    };
    for (const auto& c : casos) EXPECT_EQ(NumerosParcelas(c.numero, c.quantidade), c.esperado) << c.numero;
}

// ProjecaoDias adds the interval again for each instalment: 10/01 plus 30 days is 09/02, then
// 11/03, then 10/04. DataFixa repeats the base date, and DiaFixo starts in the month after the
// base; both ignore the 30 days passed to them.
TEST(TituloPagarParcelas, DueDatesOfEachRule) {
    using R = RegraVencimentoParcela;
    const struct {
        R regra;
        db::DateTime base;
        // A dia of 0 means that no day was typed. With base 31/01/2028 the day is then 31, cut to
        // 29 in February but back to 31 in March: each month is cut from the wanted day, not from
        // the previous result.
        int dia, dias;
        std::vector<db::DateTime> esperado;
    } casos[] = {
        {R::ProjecaoDias, diaCusto(2027, 1, 10), 0, 30, {diaCusto(2027, 2, 9), diaCusto(2027, 3, 11), diaCusto(2027, 4, 10)}},
        {R::DataFixa, diaCusto(2027, 1, 10), 0, 30, {diaCusto(2027, 1, 10), diaCusto(2027, 1, 10), diaCusto(2027, 1, 10)}},
        // The typed day of the month, the month's last day when shorter.
        {R::DiaFixo, diaCusto(2027, 1, 10), 31, 30, {diaCusto(2027, 2, 28), diaCusto(2027, 3, 31), diaCusto(2027, 4, 30)}},
        {R::DiaFixo, diaCusto(2027, 1, 10), 15, 30, {diaCusto(2027, 2, 15), diaCusto(2027, 3, 15), diaCusto(2027, 4, 15)}},
        // No day typed: the base date's day.
        {R::DiaFixo, diaCusto(2028, 1, 31), 0, 30, {diaCusto(2028, 2, 29), diaCusto(2028, 3, 31), diaCusto(2028, 4, 30)}},
    };
    for (const auto& c : casos) {
        const std::vector<db::DateTime> v = VencimentosParcelas(c.regra, c.base, 3, c.dia, c.dias);
        // The size is asserted, not just expected, because the loop below indexes three elements.
        ASSERT_EQ(v.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i].toString(), c.esperado[i].toString()) << static_cast<int>(c.regra) << " " << i;
    }
}

TEST(TituloPagarParcelas, BalanceToHalfACentAndTheNotesRemainder) {
    // The difference is 0.004, under half a cent, so it passes; on the next line a whole cent is
    // refused.
    EXPECT_TRUE(RateioConfere(100.00, 99.996));
    EXPECT_FALSE(RateioConfere(100.00, 99.99));
    EXPECT_EQ(MensagemRateioNaoConfere(100, 99.99),
              "O total do rateio custo ( 99,99 ) não confere com o \r\nvalor do título ( 100,00 ) !");
    EXPECT_EQ(TextoValorRateio(1234567.5), "1.234.567,50");
    // 1000 less 666.66 leaves 333.34 for the last instalment. The -1 makes a missing result show
    // as a mismatch instead of an access to an empty optional.
    EXPECT_DOUBLE_EQ(SaldoNotaParcela(1000, 666.66).value_or(-1), 333.34);
    // When the earlier instalments use up the note exactly, the answer is "no balance", not a
    // balance of zero.
    EXPECT_FALSE(SaldoNotaParcela(1000, 1000).has_value());
}

TEST_F(CustoTest, BalanceCheckByTheStoredRows) {
    tituloCusto(9001, "RAT-1", 100);
    // The check adds up the rows stored in the table and compares them with the value given by the
    // caller. A title with no rows has a total of 0 and is refused like any other difference.
    EXPECT_EQ(mensagemCusto([] { VerificaRateioTitulo(db::Value(9001.0), 100); }),
              "O total do rateio custo ( 0,00 ) não confere com o \r\nvalor do título ( 100,00 ) !");
    linhaCusto(9101, 9001, 4101, "4501", 60);
    // 60 + 39.996 = 99.996, which is 0.004 short of 100 and within the tolerance. The update to
    // 39.99 below makes it 99.99, a full cent short, and the check refuses.
    linhaCusto(9102, 9001, 4101, "4502", 39.996);
    EXPECT_EQ(mensagemCusto([] { VerificaRateioTitulo(db::Value(9001.0), 100); }), "<aceito>");
    dataBase().execute("update orbek_fin.custo_titulo_pagar set valor = 39.99 where id_custo_titulo_pagar = 9102");
    EXPECT_EQ(mensagemCusto([] { VerificaRateioTitulo(db::Value(9001.0), 100); }),
              "O total do rateio custo ( 99,99 ) não confere com o \r\nvalor do título ( 100,00 ) !");
    // A zero value is never checked; a species without the requirement closes with any sum.
    EXPECT_EQ(mensagemCusto([] { VerificaRateioTitulo(db::Value(9001.0), 0); }), "<aceito>");
    dataBase().execute("update orbek_fin.titulo_pagar set sequencial_especie_titulo = 5 where sequencial_titulo_pagar = 9001");
    EXPECT_EQ(mensagemCusto([] { VerificaRateioTitulo(db::Value(9001.0), 100); }), "<aceito>");
}

// Two rights are tested in turn: one to touch the distribution at all, and a second one for titles
// already approved. Both titles are stored as approved ("A"), so the cases differ only in user,
// origin, operation and configuration.
TEST_F(CustoTest, DistributionRights) {
    tituloCusto(9001, "RAT-1", 100, 8, "D", "null", "A");
    tituloCusto(9002, "RAT-2", 100, 8, "P", "null", "A");
    ListaDetalhe l;
    // The check reads the title from the open query, so the query is closed and opened again with
    // the new key before each call. The type picks the verb of the message: 0 speaks of adding and
    // 2 of deleting.
    auto permissao = [&](double chave, int tipo, const std::string& usuario) {
        l.q().Close();
        l.q().ParamByName("chave").setAsFloat(chave);
        l.q().Open();
        return mensagemCusto([&] { VerificaPermissaoDistribuicaoTitulo(tipo, l.q(), usuario); });
    };
    // This title is approved as well, yet the message is the general one: the first right is
    // checked before the approval state matters.
    EXPECT_EQ(permissao(9001, 0, "SEM_FUNCIONARIO"), "Usuário não possui permissão para adicionar a Distribuição Financeira !");
    EXPECT_EQ(permissao(9001, 2, "ORBEK_DBA"),
              "Usuário não possui permissão para excluir a Distribuição Financeira de Títulos Aprovados ou Vistados !");
    EXPECT_EQ(permissao(9002, 1, "ORBEK_DBA"), "<aceito>");  // a forecast skips the second right
    // With payment approval switched off, the second right is no longer asked for, and the same
    // approved title of the same user is accepted.
    dataBase().execute("update orbek.config_orbek set aprovacao_pagamento = 0");
    EXPECT_EQ(permissao(9001, 1, "ORBEK_DBA"), "<aceito>");
}

TEST_F(CustoTest, NewRowProposesWhatIsLeftAndDeletingWarnsWithIt) {
    tituloCusto(9001, "RAT-1", 100);
    ui::ScriptedDialogs script;
    ListaDetalhe l;
    l.vaiPara(9001);
    TF_Titulo_Pagar_Detalhe* d = l.d;
    d->AbreCusto();
    db::Query& c = d->Q_Custo_Titulo_Pagar;
    c.Insert();
    EXPECT_DOUBLE_EQ(c["VALOR"].asFloat(), 100);  // no rows: the whole value
    // The proposed row is dropped before the next one is stored directly, so the stored 60 is the
    // only thing the second proposal has to subtract: 100 - 60 = 40.
    c.Cancel();
    linhaCusto(9101, 9001, 4101, "4501", 60);
    d->AbreCusto();
    c.Insert();
    EXPECT_DOUBLE_EQ(c["VALOR"].asFloat(), 40);
    c.Cancel();
    // Deleting the last row warns with the whole value (and the delete stands).
    script.answer(ui::mrYes);
    // Goes through the button's handler, not the query, because the warning and the write to the
    // database are both part of the click. The count below shows that the row is gone from the
    // table, not just from the grid.
    d->b_excluiClick(d->B_ExcluiCusto);
    EXPECT_EQ(script.last().text, QString::fromUtf8("Atenção! Faltam 100 a serem distribuídos na apuração dos custos!!!"));
    EXPECT_EQ(texto("select count(*) from orbek_fin.custo_titulo_pagar where sequencial_titulo_pagar = 9001"), "0");
}

TEST_F(CustoTest, RowChecksBeforePost) {
    tituloCusto(9001, "RAT-1", 100);
    ListaDetalhe l;
    l.vaiPara(9001);
    TF_Titulo_Pagar_Detalhe* d = l.d;
    d->AbreCusto();
    db::Query& c = d->Q_Custo_Titulo_Pagar;
    const struct {
        double empenho;
        db::Value objeto;
        const char* esperado;
    } casos[] = {
        {4101, db::Value(), "Empenho não cadastrado ou não permitido para o objeto de custo!"},
        {4101, db::Value(4509.0), "Objeto Custo Inexistente ou não permitido para o usuário!"},
        {9999, db::Value(4501.0), "Empenho Inexistente ou não permitido para o usuário!"},
        {4190, db::Value(4503.0), "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"},
    };
    // Each case breaks one rule and expects that rule's own message, so the order of the checks
    // matters when a row breaks several. An empty cost object is reported as a bad pairing, not as
    // an object that does not exist.
    for (const auto& k : casos) {
        c.Insert();
        c["CODIGO_EMPENHO"].setAsFloat(k.empenho);
        c["CODIGO_OBJETO_CUSTO"].setValue(k.objeto);
        EXPECT_EQ(mensagemCusto([&] { c.Post(); }), k.esperado) << k.empenho;
        // A refused Post must leave the row in Insert, so that the user can correct it without
        // typing it again. The Cancel after it frees the query for the next case.
        EXPECT_EQ(c.State(), db::DataSetState::Insert);
        c.Cancel();
    }
    // Under "METODO_C" the user's rights are skipped but the pairing still runs.
    dataBase().execute("update orbek.config_orbek set calculo_faturamento = 'METODO_C'");
    // Object 4509 was refused above for the user's rights. Here the same object gets past that
    // check and is stopped by the pairing with commitment 4101, which gives a different message.
    c.Insert();
    c["CODIGO_EMPENHO"].setAsFloat(4101);
    c["CODIGO_OBJETO_CUSTO"].setAsFloat(4509);
    EXPECT_EQ(mensagemCusto([&] { c.Post(); }), "Empenho não cadastrado ou não permitido para o objeto de custo!");
    c.Cancel();
    dataBase().execute("update orbek.config_orbek set calculo_faturamento = null");
    // A good row takes the history's key from its code.
    c.Insert();
    c["CODIGO_EMPENHO"].setAsFloat(4101);
    c["CODIGO_OBJETO_CUSTO"].setAsFloat(4501);
    // The user enters the history's code, 101; the post looks up the key, 1, and that key is what
    // the table receives.
    c["CODIGO_HISTORICO"].setAsFloat(101);
    EXPECT_EQ(mensagemCusto([&] { c.Post(); }), "<aceito>");
    EXPECT_DOUBLE_EQ(c["ID_HISTORICO"].asFloat(), 1);
    c.ApplyUpdates();
    c.CommitUpdates();
    // The 100 was never set by this test: it is the value proposed by Insert for a title without
    // rows.
    EXPECT_EQ(texto("select valor || ' ' || id_historico from orbek_fin.custo_titulo_pagar where sequencial_titulo_pagar = 9001"),
              "100 1");
}

TEST_F(CustoTest, SplitOwnedByTheIncomingNote) {
    // The entry date decides who owns the split. 2027-01-04 is later than the configured
    // 2026-01-01, so the note does, and rows may not be added, deleted or moved to another object
    // from the title.
    dataBase().execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, data_entrada,"
                       " valor_total, origem, codigo_empenho, codigo_objeto_custo)"
                       " values (9901, 1, 3201, date '2027-01-04', 100, 'M', 4101, 4501)");
    tituloCusto(9001, "NE-1", 100, 8, "M", "9901");
    linhaCusto(9101, 9001, 4101, "4501", 100);
    ListaDetalhe l;
    l.vaiPara(9001);
    TF_Titulo_Pagar_Detalhe* d = l.d;
    d->AbreCusto();
    db::Query& c = d->Q_Custo_Titulo_Pagar;
    const std::string nota = kMensagemRateioNota;
    c.Insert();
    c["CODIGO_EMPENHO"].setAsFloat(4101);
    c["CODIGO_OBJETO_CUSTO"].setAsFloat(4502);
    EXPECT_EQ(mensagemCusto([&] { c.Post(); }), nota);
    c.Cancel();
    // The refused insert was cancelled, so this edits the stored row 9101.
    c.Edit();
    c["CODIGO_OBJETO_CUSTO"].setAsFloat(4502);
    EXPECT_EQ(mensagemCusto([&] { c.Post(); }), nota);
    // The refused Post left the row in edit. Putting the object back and changing only the value
    // is accepted: the note fixes where the cost goes, not the amount. The sum is not checked at
    // this point either, as 90 does not match the title's 100.
    c["CODIGO_OBJETO_CUSTO"].setAsFloat(4501);
    c["VALOR"].setAsFloat(90);
    EXPECT_EQ(mensagemCusto([&] { c.Post(); }), "<aceito>");
    // Drops the accepted edit from the cache so that the delete is tried on the row as stored.
    c.CancelUpdates();
    EXPECT_EQ(mensagemCusto([&] { c.Delete(); }), nota);
    // The note's date before the configured one: the title's own split again.
    dataBase().execute("update orbek.config_orbek set data_sistema_custo_ne = date '2027-02-01'");
    // The configured date, 2027-02-01, is now later than the note's 2027-01-04, so the same delete
    // passes. It is only cached, and the CancelUpdates that follows discards it.
    EXPECT_EQ(mensagemCusto([&] { c.Delete(); }), "<aceito>");
    c.CancelUpdates();
}

TEST_F(CustoTest, ValueChangeOfANoteTitleRebuildsItsSplitInOneTransaction) {
    // The title starts with no split rows. The commitment and object of the note supply the row
    // that is built later, and the note's own total of 500 must not end up in it.
    dataBase().execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, data_entrada,"
                       " valor_total, origem, codigo_empenho, codigo_objeto_custo)"
                       " values (9901, 1, 3201, date '2027-01-04', 500, 'M', 4101, 4502)");
    tituloCusto(9001, "NE-1", 100, 8, "M", "9901");
    ListaDetalhe l;
    l.vaiPara(9001);
    TF_Titulo_Pagar_Detalhe* d = l.d;
    // The form works on the list's query as its main table, so this must be set before the split
    // is generated.
    d->MainTable = &l.q();
    l.q().Edit();
    l.q()["VALOR"].setAsFloat(250);
    // Saves the edited value and rebuilds the split from it: one row for object 4502 with the
    // title's new 250. The checks below cover the closed transaction, both tables and the grid,
    // which must already show the new row.
    d->GeraCustoTituloPagar();
    EXPECT_FALSE(dataBase().InTransaction());
    EXPECT_EQ(texto("select valor from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 9001"), "250");
    EXPECT_EQ(texto("select string_agg(codigo_objeto_custo || ':' || valor, ',') from orbek_fin.custo_titulo_pagar"
                    " where sequencial_titulo_pagar = 9001"),
              "4502:250");
    EXPECT_EQ(d->Q_Custo_Titulo_Pagar.RecordCount(), 1);
    l.q().Cancel();
}

TEST_F(CustoTest, DistributionTableAppliedToTheTitle) {
    tituloCusto(9001, "RAT-1", 100.01);
    // Runs the database procedure directly, without the form. The odd cent of 100.01 must not be
    // lost in rounding: 60.01 + 40 gives the title's value again.
    dataBase().execute("call pkg_tabela_rateio_item.incluir_custo_titulo_pagar(1, 9001)");
    EXPECT_EQ(texto("select string_agg(codigo_objeto_custo || ':' || valor, ',' order by id_custo_titulo_pagar)"
                    " from orbek_fin.custo_titulo_pagar where sequencial_titulo_pagar = 9001"),
              "4501:60.01,4502:40");
}

TEST_F(CustoTest, InstalmentsWithTheNotesRemainderAndTheSplitCopied) {
    dataBase().execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, data_entrada,"
                       " valor_total) values (9901, 1, 3201, date '2027-01-04', 1000)");
    // The instalment is 333.33 of a note of 1000. After the original and one copy, 666.66 is used,
    // so the last copy must be 333.34 for the three to add up to the note.
    tituloCusto(9001, "NF123-1/3", 333.33, 5, "M", "9901");
    linhaCusto(9101, 9001, 4101, "4501", 111.11);
    linhaCusto(9102, 9001, 4101, "4502", 222.22);
    // No rule is set, so the default applies. The expected dates, 09/02 and 11/03, are those of
    // the 30-day projection from 10/01.
    PedidoParcelas p;
    p.TituloAtual = 9001;
    p.Quantidade = 2;
    p.Base = diaCusto(2027, 1, 10);
    p.Dias = 30;
    const ParcelasGeradas g = GeraParcelasTituloPagar(p);
    ASSERT_EQ(g.Chaves.size(), 2u);
    EXPECT_EQ(g.Numeros, (std::vector<std::string>{"NF123-2/3", "NF123-3/3"}));
    EXPECT_DOUBLE_EQ(g.ValorUltima, 333.34);
    EXPECT_EQ(texto("select string_agg(numero_titulo || '=' || valor || '@' || to_char(data_vencimento, 'DD/MM'), ','"
                    " order by numero_titulo) from orbek_fin.titulo_pagar where sequencial_nota_entrada = 9901"
                    " and sequencial_titulo_pagar <> 9001"),
              "NF123-2/3=333.33@09/02,NF123-3/3=333.34@11/03");
    // The last copied row absorbs the difference: 111.11 + 222.23 = 333.34.
    EXPECT_EQ(texto("select string_agg(c.valor::text, ',' order by c.id_custo_titulo_pagar) from orbek_fin.custo_titulo_pagar c"
                    " join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = c.sequencial_titulo_pagar"
                    " where t.numero_titulo = 'NF123-3/3'"),
              "111.11,222.23");
}

TEST_F(CustoTest, InstalmentSplitGrowsTheLastRowAndADuplicateLeavesNone) {
    // A title of 400 whose split adds up to 300: the copy's last row takes the difference.
    tituloCusto(9001, "ABC-1", 400, 5);
    linhaCusto(9101, 9001, 4101, "4501", 100);
    linhaCusto(9102, 9001, 4101, "4502", 100);
    linhaCusto(9103, 9001, 4101, "4503", 100);
    PedidoParcelas p;
    p.TituloAtual = 9001;
    p.Quantidade = 1;
    p.Regra = RegraVencimentoParcela::DataFixa;
    p.Base = diaCusto(2027, 3, 1);
    // Without a note there is no remainder to work out: the new instalment keeps the value of 400,
    // and its last row becomes 100 + (400 - 300) = 200.
    const ParcelasGeradas g = GeraParcelasTituloPagar(p);
    ASSERT_EQ(g.Chaves.size(), 1u);
    EXPECT_EQ(texto("select string_agg(valor::text, ',' order by id_custo_titulo_pagar) from orbek_fin.custo_titulo_pagar"
                    " where sequencial_titulo_pagar = $1",
                    {db::Value(g.Chaves[0])}),
              "100,100,200");
    // "ABC-3" exists already: the run stops at the second instalment and leaves none.
    tituloCusto(9002, "ABC-4", 10, 5);
    PedidoParcelas q = p;
    q.TituloAtual = 9002;  // ABC-4 -> ABC-5, ABC-6
    // The instalment created above is renamed to take the number the next run needs second. It was
    // copied from a title of the same supplier, species and company, so it meets the whole
    // duplicate rule.
    dataBase().execute("update orbek_fin.titulo_pagar set numero_titulo = 'ABC-6' where sequencial_titulo_pagar = $1",
                       {db::Value(g.Chaves[0])});
    q.Quantidade = 2;
    EXPECT_EQ(mensagemCusto([&] { GeraParcelasTituloPagar(q); }),
              "Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa!");
    // ABC-5 was free and came before the clash, so its absence shows that the whole run was rolled
    // back, not just the instalment that failed.
    EXPECT_EQ(texto("select count(*) from orbek_fin.titulo_pagar where numero_titulo = 'ABC-5'"), "0");
    EXPECT_FALSE(dataBase().InTransaction());
    // A forecast needs its local company.
    q.Previsao = true;
    // The same request would still clash on ABC-6, yet the missing local company is what gets
    // reported: the request is checked before any title is created.
    EXPECT_EQ(mensagemCusto([&] { GeraParcelasTituloPagar(q); }), "É necessário informar a Empresa Local!  ");
}

TEST_F(CustoTest, OccurrencesDeletedLastInFirstOutAndTheirRefusals) {
    tituloCusto(9001, "OC-1", 100, 5);
    // Two due-date occurrences (the database moves the due date and keeps the former one).
    dataBase().execute("insert into orbek_fin.historico_ocorrencia (id_historico_ocorrencia, sequencial_titulo_pagar,"
                       " id_ocorrencia_pagar, data, complemento, usuario, data_criacao) values"
                       " (9201, 9001, 2, date '2027-01-06', '20022027', 'ORBEK_DBA', timestamp '2027-01-06 10:00:00')");
    // A statement of its own, so that this occurrence finds the due date already moved to 20/02
    // and keeps that as the former one. The two also show that the complement is read with or
    // without slashes. The later creation time makes this the one that must be deleted first.
    dataBase().execute("insert into orbek_fin.historico_ocorrencia (id_historico_ocorrencia, sequencial_titulo_pagar,"
                       " id_ocorrencia_pagar, data, complemento, usuario, data_criacao) values"
                       " (9202, 9001, 2, date '2027-01-07', '01/03/2027', 'ORBEK_DBA', timestamp '2027-01-07 10:00:00')");
    EXPECT_EQ(texto("select to_char(data_vencimento, 'DD/MM/YYYY') from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 9001"),
              "01/03/2027");
    ui::ScriptedDialogs script;
    ListaDetalhe l;
    l.vaiPara(9001);
    TF_Titulo_Pagar_Detalhe* d = l.d;
    d->MainTable = &l.q();
    d->AbreOcorrencias();
    db::Query& h = d->Q_HistoricoOcorrencia;
    ASSERT_EQ(h.RecordCount(), 2);
    // Without the employee's right nothing goes.
    dataBase().execute("update orbek_rh.funcionario set permite_excluir_ocorrencia = 0 where codigo_funcionario = 990");
    EXPECT_EQ(mensagemCusto([&] { d->b_del_ocorrenciaClick(d->B_ExcluiOcorrencia); }),
              "Usuário não possui permissão para excluir a Ocorrência !");
    dataBase().execute("update orbek_rh.funcionario set permite_excluir_ocorrencia = 1 where codigo_funcionario = 990");
    // The older one first is refused.
    h.First();
    script.answer(ui::mrYes);
    EXPECT_EQ(mensagemCusto([&] { d->b_del_ocorrenciaClick(d->B_ExcluiOcorrencia); }),
              "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser excluídas de "
              "acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída.");
    // The refused delete is still in the query's cache. Dropping it brings the row back, so the
    // newer occurrence can be deleted next.
    h.CancelUpdates();
    // The newer, then the older: the title's due date comes back, and shows without a save.
    h.Last();
    script.answer(ui::mrYes);
    d->b_del_ocorrenciaClick(d->B_ExcluiOcorrencia);
    // Each delete steps back one date: 01/03 returns to 20/02, and the older one then returns it
    // to the original 10/02. Both are read from the list's query, which the handler has to
    // refresh.
    EXPECT_EQ(l.q()["DATA_VENCIMENTO"].asDateTime().toString(), "20/02/2027");
    d->Q_HistoricoOcorrencia.First();
    script.answer(ui::mrYes);
    d->b_del_ocorrenciaClick(d->B_ExcluiOcorrencia);
    EXPECT_EQ(l.q()["DATA_VENCIMENTO"].asDateTime().toString(), "10/02/2027");
    EXPECT_EQ(texto("select count(*) from orbek_fin.historico_ocorrencia where sequencial_titulo_pagar = 9001"), "0");
    // The refreshed date must count as loaded, not as an edit, or the title would ask to be saved
    // for a change the user did not make.
    EXPECT_FALSE(l.q().UpdatesPending());
    // A row of the note's fixed-day rule is never deleted here; the same text without a note is.
    dataBase().execute("insert into orbek_fin.historico_ocorrencia (id_historico_ocorrencia, sequencial_titulo_pagar,"
                       " id_ocorrencia_pagar, data, complemento, usuario, observacao, origem, sequencial_nota_entrada) values"
                       " (9203, 9001, 3, date '2027-01-06', '.', 'ORBEK_DBA', '(CVF) vencimento fixo', 'A', 1),"
                       " (9204, 9001, 3, date '2027-01-06', '.', 'ORBEK_DBA', '(CVF) vencimento fixo', 'A', null)");
    // The two rows were inserted behind the query's back, so it has to be opened again before
    // Locate can find them.
    d->AbreOcorrencias();
    ASSERT_TRUE(h.Locate("ID_HISTORICO_OCORRENCIA", db::Value(9203.0)));
    script.answer(ui::mrYes);
    EXPECT_EQ(mensagemCusto([&] { d->b_del_ocorrenciaClick(d->B_ExcluiOcorrencia); }),
              "Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias Fixo. Por favor "
              "verifique.");
    h.CancelUpdates();
    ASSERT_TRUE(h.Locate("ID_HISTORICO_OCORRENCIA", db::Value(9204.0)));
    script.answer(ui::mrYes);
    d->b_del_ocorrenciaClick(d->B_ExcluiOcorrencia);
    EXPECT_EQ(texto("select string_agg(id_historico_ocorrencia::text, ',') from orbek_fin.historico_ocorrencia"
                    " where sequencial_titulo_pagar = 9001"),
              "9203");
}

TEST_F(CustoTest, AddingADueDateOccurrenceShowsTheNewDateWithoutASave) {
    tituloCusto(9001, "OC-1", 100, 5);
    ui::ScriptedDialogs script;
    ListaDetalhe l;
    l.vaiPara(9001);
    TF_Titulo_Pagar_Detalhe* d = l.d;
    d->MainTable = &l.q();
    d->AbreOcorrencias();
    l.q().Edit();
    // Queued before the click because the click opens the occurrence form, and these steps must
    // run while that form is up. The lambda captures locals by reference, so it has to run before
    // the test returns.
    later([&] {
        TF_Titulo_Pagar_Detalhe_Ocorrencia* o = F_Titulo_Pagar_Detalhe_Ocorrencia;
        ASSERT_TRUE(o);
        db::Query& h = d->Q_HistoricoOcorrencia;
        // A type without complement writes "." and locks the edit; the date type unlocks it.
        h["ID_OCORRENCIA_PAGAR"].setAsFloat(3);
        // Setting the field in code does not move the focus, so the exit handler that reacts to
        // the type is called by hand.
        o->DBEdit1Exit(o->DBEdit1);
        EXPECT_EQ(h["COMPLEMENTO"].asString(), ".");
        EXPECT_FALSE(o->RedivaMaskEdit1->isEnabled());
        h["ID_OCORRENCIA_PAGAR"].setAsFloat(2);
        o->DBEdit1Exit(o->DBEdit1);
        EXPECT_TRUE(o->RedivaMaskEdit1->isEnabled());
        // The 0 in the mask keeps the slashes out of the stored text, which is why the complement
        // below is eight plain digits.
        EXPECT_EQ(o->RedivaMaskEdit1->editMask(), QStringLiteral("!99/99/0000;0;"));
        h["COMPLEMENTO"].setAsString("15032027");
        o->B_Grava->Click();
    });
    d->b_add_ocorrenciaClick(d->B_AdicionaOcorrencia);
    EXPECT_EQ(texto("select to_char(data_vencimento, 'DD/MM/YYYY') from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 9001"),
              "15/03/2027");
    EXPECT_EQ(l.q()["DATA_VENCIMENTO"].asDateTime().toString(), "15/03/2027");
    EXPECT_FALSE(l.q().UpdatesPending());
    EXPECT_FALSE(d->DBDateEdit3->isEnabled());  // the header is locked
    // The helper table must be empty again after the operation, with no rows left for a later one
    // to pick up.
    EXPECT_EQ(texto("select count(*) from orbek.clausula_in"), "0");
    EXPECT_EQ(d->Q_HistoricoOcorrencia.RecordCount(), 1);
    // A type reserved to another login is refused at the post.
    EXPECT_EQ(MensagemPermissaoTipoOcorrencia("Bloqueio"),
              "Operação não permitida! Usuário: \"ORBEK_DBA\", não tem permissão na oocorrencia a pagar: \"Bloqueio\".  Por favor, "
              "verifique!");
    EXPECT_EQ(LeTipoOcorrenciaPagar(db::Value(6.0)).Permissao, 0);
    // The list was put in edit before the click and may still be there; cancelling leaves no open
    // edit behind.
    if (l.q().State() != db::DataSetState::Browse) l.q().Cancel();
}

} // namespace orbek::test

namespace orbek::test {

namespace {

// The error of a statement run by a plant login ("" when it passed).
std::string erroLoginCusto(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    // Takes only the primary message, without severity or context, so it can be compared whole. It
    // is copied into the string before PQclear, because the text belongs to the result and is
    // freed with it.
    std::string erro = ok ? "" : PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
    PQclear(r);
    return erro;
}

} // namespace

// Uses separate connections with their own logins and plain SQL, so none of the form's checks run
// and each refusal comes from the database itself. The rows prepared through dataBase() must be
// committed for these sessions to see them.
TEST_F(CustoTest, TheServerHoldsTheRightsOfSplitRowsAndOccurrences) {
    tituloCusto(9001, "SRV-1", 100, 5);
    PGconn* comprador = PQconnectdb(connectionString("COMPRADOR", "comprador").c_str());
    PGconn* financeiro = PQconnectdb(connectionString("FINANCEIRO", "financeiro").c_str());
    ASSERT_EQ(PQstatus(comprador), CONNECTION_OK) << PQerrorMessage(comprador);
    ASSERT_EQ(PQstatus(financeiro), CONNECTION_OK) << PQerrorMessage(financeiro);
    // Both logins run the same statement. The buyer's refused insert writes nothing, so key 9111
    // is still free when finance uses it.
    const std::string linha = "insert into orbek_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar,"
                              " codigo_empenho, codigo_objeto_custo, valor) values (9111, 9001, 4101, 4501, 100)";
    EXPECT_EQ(erroLoginCusto(comprador, linha), "Usuário não possui permissão para alterar a Distribuição Financeira !");
    EXPECT_EQ(erroLoginCusto(financeiro, linha), "");
    // Approved meanwhile: finance holds the right to change approved splits, the buyer never.
    dataBase().execute("update orbek_rh.funcionario set alterar_distribuicao = 0 where username = 'FINANCEIRO'");
    dataBase().execute("update orbek_fin.titulo_pagar set situacao_aprovacao = 'A' where sequencial_titulo_pagar = 9001");
    EXPECT_EQ(erroLoginCusto(financeiro, "update orbek_fin.custo_titulo_pagar set valor = 90 where id_custo_titulo_pagar = 9111"),
              "Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou Vistados !");
    // Gives finance its right back, since the base data is shared with the other tests.
    dataBase().execute("update orbek_rh.funcionario set alterar_distribuicao = 1 where username = 'FINANCEIRO'");
    // An occurrence names the login that wrote it; a type reserved to the approver is neither
    // written nor deleted by finance.
    EXPECT_EQ(erroLoginCusto(financeiro, "insert into orbek_fin.historico_ocorrencia (id_historico_ocorrencia, sequencial_titulo_pagar,"
                                         " id_ocorrencia_pagar, data, complemento, usuario) values (9301, 9001, 3, date '2027-01-06',"
                                         " '.', 'APROVADOR')"),
              "");
    // The insert claimed to be from APROVADOR, but the stored user is the login of the connection,
    // so an occurrence cannot be signed with another name.
    EXPECT_EQ(texto("select usuario from orbek_fin.historico_ocorrencia where id_historico_ocorrencia = 9301"), "FINANCEIRO");
    const std::string reservada = "Operação não permitida! Usuário: \"FINANCEIRO\", não tem permissão na Ocorrência à pagar.";
    EXPECT_EQ(erroLoginCusto(financeiro, "insert into orbek_fin.historico_ocorrencia (id_historico_ocorrencia, sequencial_titulo_pagar,"
                                         " id_ocorrencia_pagar, data, complemento) values (9302, 9001, 6, date '2027-01-06', '.')"),
              reservada);
    // Written through the test's own connection, so that there is a reserved occurrence for
    // finance to try to delete. Key 9302 is free because the attempt above was refused.
    dataBase().execute("insert into orbek_fin.historico_ocorrencia (id_historico_ocorrencia, sequencial_titulo_pagar,"
                       " id_ocorrencia_pagar, data, complemento, usuario) values (9302, 9001, 6, date '2027-01-06', '.', 'APROVADOR')");
    EXPECT_EQ(erroLoginCusto(financeiro, "delete from orbek_fin.historico_ocorrencia where id_historico_ocorrencia = 9302"), reservada);
    PQfinish(comprador);
    PQfinish(financeiro);
}

} // namespace orbek::test
