// The purchase-order record: what the order query lists for each filter, its computed and calendar
// columns, the totals over the same filter, and the statements that write the row back.
#include "purchasing_fixture.h"

#include "purchasing/ordem_compra_registro.h"

using namespace orbek;
using namespace orbek::test;

namespace {

// Holds the two queries that must agree on one filter, the row list and its totals, plus the
// update statements tied to the row query. Members are destroyed in reverse order, so upd,
// declared before q, outlives the query it is configured with.
struct Registro {
    // Without an argument both queries keep their default database. A pointer moves both to
    // another connection, which lets one test play two users.
    explicit Registro(db::Database* Banco = nullptr) {
        ConfiguraOrdemCompra(q, upd);
        ConfiguraTotalOrdemCompra(total);
        if (Banco) {
            q.setDatabase(Banco);
            total.setDatabase(Banco);
        }
    }
    // The filter goes in before each Open, and the same filter goes to both queries; otherwise the
    // totals would describe another set of rows. The tests call this again on queries that are
    // already open, so reopening has to replace the earlier result.
    void abre(const FiltroOrdemCompra& f) {
        AplicaFiltro(q, f);
        q.Open();
        AplicaFiltro(total, f);
        total.Open();
    }
    db::UpdateSQL upd;
    db::Query q;
    db::Query total;
};

// The standard calendar search around 15/03/2031: 01/03 to 29/03.
FiltroOrdemCompra padrao() { return FiltroPadrao(kEmpresa, kLinha, data(2031, 3, 1), data(2031, 3, 29)); }

using RegistroTest = PurchasingTest;

TEST_F(RegistroTest, StandardSearchListsEverySituationWithinTheWindowOfTheLine) {
    const char* situacoes[] = {"PE", "FE", "AP", "RE", "AC", "CA"};
    // Situation i falls on day 10 + i, so 9001 to 9006 run from 10 to 15 March and number order
    // equals date order.
    for (int i = 0; i < 6; ++i) insereOrdem(9001 + i, situacoes[i], data(2031, 3, 10 + i));
    insereOrdem(9010, "PE", data(2031, 3, 1));   // first day of the window
    // 0.75 of a day is 18:00. The window ends on 29/03 as a date, yet has to take in the whole of
    // that day.
    insereOrdem(9011, "PE", data(2031, 3, 29) + 0.75);  // last day, in the evening
    insereOrdem(9012, "PE", data(2031, 3, 30));  // one day after
    insereOrdem(9013, "PE", data(2031, 2, 28));  // one day before
    insereOrdem(9014, "PE", data(2031, 3, 12), kOutraLinha);
    insereOrdem(9015, "XX", data(2031, 3, 12));  // a situation no box asks for
    insereOrdem(9016, "PE", data(2031, 3, 12), kLinha, "codigo_indice = null");  // no currency
    insereOrdem(9017, "PE", data(2031, 3, 12), kLinha, "tipo_registro = 'M'");

    Registro r;
    r.abre(padrao());
    // The comparison includes the order of rows: 9010 comes first because of its date, 1 March,
    // despite its higher number.
    EXPECT_EQ(numeros(r.q), (std::vector<double>{9010, 9001, 9002, 9003, 9004, 9005, 9006, 9011}));

    // Line 0 lists every line of the company.
    FiltroOrdemCompra todas = padrao();
    todas.IdLinhaProducao = 0;
    r.abre(todas);
    // The eight rows above plus 9014 of the other line make nine. Orders 9015, 9016 and 9017 stay
    // out, since their exclusion does not depend on the line.
    EXPECT_EQ(r.q.RecordCount(), 9);
    EXPECT_EQ(r.total.FieldByName("QUANTIDADE").asFloat(), 9);
}

TEST_F(RegistroTest, CalendarPositionCountsOrdersOfTheSameDayByOrderNumber) {
    insereOrdem(9003, "PE", data(2031, 3, 15));
    // Noon of the same day: 9001 sorts after 9003, which is at midnight, although its number is
    // lower. It gets position 1, and 9002 on the next day starts again at 0.
    insereOrdem(9001, "FE", data(2031, 3, 15) + 0.5);
    insereOrdem(9002, "AP", data(2031, 3, 16));
    Registro r;
    r.abre(padrao());
    std::vector<std::pair<double, double>> posicoes;
    for (r.q.First(); !r.q.Eof(); r.q.Next())
        posicoes.push_back({r.q["Número Ordem Compra"].asFloat(), r.q["CAMPO_RESOURCE"].asFloat()});
    // Ordered by slaughter date (with its time) and number within the day.
    EXPECT_EQ(posicoes, (std::vector<std::pair<double, double>>{{9003, 0}, {9001, 1}, {9002, 0}}));
}

TEST_F(RegistroTest, FiltersOfTheSearchDialog) {
    insereOrdem(9001, "PE", data(2031, 3, 10), kLinha, "id_entidade_acessor = 9101, data_fechamento = '2031-02-01'");
    insereOrdem(9002, "FE", data(2031, 3, 11), kLinha,
                "id_entidade_proprietario = 9002, data_compra = '2031-01-05', data_emissao = '2031-01-06'");
    // The slaughter date lies outside the standard window, so this order appears only when the
    // slaughter period is off or widened. The closing time of 17:45 tests the end of the closing
    // period.
    insereOrdem(9003, "AP", data(2031, 4, 20), kLinha, "data_fechamento = '2031-03-12 17:45'");
    // The arguments are item number, order, species, heads, quantity per head and unit price; the
    // item's value is the product of the last three.
    item(9001, 9001, 1, 10, 18, 300);
    item(9002, 9002, 2, 5, 12, 280);
    // A settlement of order 9003 whose rancher note comes from supplier 9002, and a complement note
    // from 9201 that does not count.
    dataBase().execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_fornecedor) values "
                       "(9001, 9901), (9002, 9902)");
    dataBase().execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado) values (9001, 9003)");
    // Only the note of type J links order 9003 to a rancher in the filter; the one of type C must
    // not.
    dataBase().execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, "
                       "sequencial_nota_entrada, tipo_nota) values (9001, 9001, 9001, 'J'), (9002, 9001, 9002, 'C')");

    // Builds a new filter for each case. The March dates stay in it but have no effect while every
    // period flag is off, so a case that turns a flag on also sets its own dates.
    const auto base = [] {
        FiltroOrdemCompra f = padrao();
        f.Abate = 0;  // no period
        return f;
    };
    // The name labels a failure, muda changes a new base filter, and esperado gives the orders in
    // listing order. Its size doubles as the expected total.
    struct Caso {
        const char* nome;
        std::function<void(FiltroOrdemCompra&)> muda;
        std::vector<double> esperado;
    };
    // Each case changes one aspect of the base filter. Six blank situations list nothing, not
    // everything, and a blank entry among filled ones adds nothing. The last case puts quotes and
    // a condition in a situation; it must be compared as plain text and so match no order.
    const std::vector<Caso> casos = {
        {"sem filtro", [](FiltroOrdemCompra&) {}, {9001, 9002, 9003}},
        {"nenhuma situacao", [](FiltroOrdemCompra& f) { f.Situacoes.fill(""); }, {}},
        {"so fechadas", [](FiltroOrdemCompra& f) { f.Situacoes = {"", "FE", "", "", "", ""}; }, {9002}},
        {"assessor", [](FiltroOrdemCompra& f) { f.Assessor = 9101; }, {9001}},
        {"pecuarista da ordem", [](FiltroOrdemCompra& f) { f.Proprietario = 9002; }, {9002}},
        {"pecuarista da nota",
         [](FiltroOrdemCompra& f) {
             // With the note flag on, the rancher is sought among the note suppliers instead of on
             // the order. Order 9002 has this very rancher but no note, so only 9003 is found.
             f.Proprietario = 9002;
             f.ProprietarioNota = 1;
         },
         {9003}},
        {"fornecedor so de nota complementar",
         [](FiltroOrdemCompra& f) {
             f.Proprietario = 9201;
             f.ProprietarioNota = 1;
         },
         {}},
        {"qualquer fornecedor de nota", [](FiltroOrdemCompra& f) { f.ProprietarioNota = 1; }, {9003}},
        {"especie", [](FiltroOrdemCompra& f) { f.IdEspecieGado = 2; }, {9002}},
        {"uma ordem", [](FiltroOrdemCompra& f) { f.IdOrdemCompraGado = 9003; }, {9003}},
        {"periodo de abate",
         [](FiltroOrdemCompra& f) {
             // Both ends count: 9002 is on the first day and 9003 on the last, while 9001, on 10
             // March, falls one day short.
             f.Abate = 1;
             f.DataInicio = data(2031, 3, 11);
             f.DataFim = data(2031, 4, 20);
         },
         {9002, 9003}},
        {"periodo de fechamento (hora no ultimo dia)",
         [](FiltroOrdemCompra& f) {
             f.Fechamento = 1;
             f.DataInicio = data(2031, 3, 1);
             f.DataFim = data(2031, 3, 12);
         },
         {9003}},
        {"periodo de emissao so restringe a emissao",
         [](FiltroOrdemCompra& f) {
             // A period of a single day. Order 9002 was bought on 5 January and issued on the 6th,
             // so it is found only if the issue date alone is compared.
             f.Emissao = 1;
             f.DataInicio = data(2031, 1, 6);
             f.DataFim = data(2031, 1, 6);
         },
         {9002}},
        {"periodo de compra",
         [](FiltroOrdemCompra& f) {
             f.OrdemCompra = 1;
             f.DataInicio = data(2031, 1, 1);
             f.DataFim = data(2031, 1, 31);
         },
         {9002}},
        {"texto de situacao nao vira SQL",
         [](FiltroOrdemCompra& f) { f.Situacoes = {"PE') or ('1' = '1", "", "", "", "", ""}; },
         {}},
    };
    Registro r;
    for (const auto& c : casos) {
        // Starting from a new filter keeps one case's changes out of the next, while r is reused
        // throughout.
        FiltroOrdemCompra f = base();
        c.muda(f);
        r.abre(f);
        EXPECT_EQ(numeros(r.q), c.esperado) << c.nome;
        EXPECT_EQ(r.total.FieldByName("QUANTIDADE").asFloat(), static_cast<double>(c.esperado.size())) << c.nome;
    }
}

TEST_F(RegistroTest, TotalsCountOrdersAndHeadsBySexAndValue) {
    insereOrdem(9001, "PE", data(2031, 3, 10));
    insereOrdem(9002, "FE", data(2031, 3, 11));
    insereOrdem(9003, "AP", data(2031, 3, 12));  // no items
    item(9001, 9001, 1, 10, 18.5, 300);  // Boi (M): 55.500,00
    item(9002, 9001, 2, 4, 12.25, 281);  // Vaca (F): 13.769,00
    // 3 x 15.333 x 299.99 is slightly above 13,799.24. The expected total, 55,500.00 + 13,769.00 +
    // 13,799.24 = 83,068.24, holds only if the value is rounded to cents.
    item(9003, 9002, 4, 3, 15.333, 299.99);  // Garrote (M): 13.799,24 (13.799,240...)
    Registro r;
    r.abre(padrao());
    // Order 9003 counts even without items, so the totals must not lose orders that have none.
    // Heads are summed by the sex of the species: 10 + 3 male, 4 female.
    EXPECT_EQ(r.total["QUANTIDADE"].asFloat(), 3);
    EXPECT_EQ(r.total["TOTAL BOI"].asFloat(), 13);
    EXPECT_EQ(r.total["TOTAL VACA"].asFloat(), 4);
    EXPECT_DOUBLE_EQ(r.total["TOTAL REAIS"].asFloat(), 83068.24);

    // Locate moves the current record and the field reads below depend on it, so a failed search
    // ends the test here.
    ASSERT_TRUE(r.q.Locate("Número Ordem Compra", db::Value(9001.0)));
    EXPECT_DOUBLE_EQ(r.q["Valor Total"].asFloat(), 69269.0);
    ASSERT_TRUE(r.q.Locate("Número Ordem Compra", db::Value(9003.0)));
    EXPECT_EQ(r.q["Valor Total"].asFloat(), 0);
}

// Order 9001 has the related rows filled in; 9002 lacks most of them and shows the fallback texts.
TEST_F(RegistroTest, ComputedColumnsOfTheRow) {
    insereOrdem(9001, "AC", data(2031, 3, 10), kLinha,
                "id_entidade_acessor = 9101, km_frete = 40, negociacao_mercado_futuro = 1, "
                "situacao_negociacao_m_futuro = 'A', resposta_negociacao_m_futuro = '2031-03-02 14:05:33'");
    insereOrdem(9002, "PE", data(2031, 3, 11), kLinha,
                "id_entidade_proprietario = 9002, id_propriedade_rural = null, situacao_negociacao_m_futuro = 'R', "
                "resposta_negociacao_m_futuro = '2031-03-03 08:00'");
    // Two weighings count as two trips, and 40 km of freight times 2 gives the 80 of Total Km.
    // Order 9002 has no weighing and shows 0 trips.
    dataBase().execute("insert into orbek_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado) values (9001, 9001), (9002, 9001)");
    dataBase().execute("insert into orbek_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, id_ordem_compra_gado, "
                       "data_solicitacao, situacao_solicitacao, situacao_monitoramento) values "
                       "(9001, 9001, '2031-03-01', '1', '0'), (9002, 9001, '2031-03-02', '2', '3')");
    // Matched by line and day: it covers 9001 on 10 March. Order 9002 on the 11th finds no
    // forecast and falls back to P.
    dataBase().execute("insert into orbek_pec.previsao_escala_abate values (91, '2031-03-10', 'F')");

    Registro r;
    r.abre(padrao());
    ASSERT_TRUE(r.q.Locate("Número Ordem Compra", db::Value(9001.0)));
    EXPECT_EQ(r.q["Descrição Situação"].asString(), "Calculada");
    EXPECT_EQ(r.q["SITUACAO_ESCALA_OC"].asString(), "F");
    EXPECT_EQ(r.q["STATUS_MONITORAMENTO"].asString(), "Bloqueado");
    EXPECT_EQ(r.q["Código Assessor"].asFloat(), 951);
    EXPECT_EQ(r.q["Pecuarista"].asString(), "Rancheiro Um");
    EXPECT_EQ(r.q["PREVIDENCIA"].asString(), "Contribuinte Individual");
    EXPECT_EQ(r.q["CPF_CNPJ"].asString(), "012.345.678-90");
    EXPECT_EQ(r.q["Cidade"].asString(), "Rondonópolis");
    EXPECT_EQ(r.q["UF"].asString(), "MT");
    EXPECT_EQ(r.q["Distância Total"].asFloat(), 112.5);
    EXPECT_EQ(r.q["Viagens"].asFloat(), 2);
    EXPECT_EQ(r.q["Total Km"].asFloat(), 80);
    EXPECT_EQ(r.q["Descrição Moeda"].asString(), "Real");
    // The answer time is shown to the minute; the 33 seconds are dropped.
    EXPECT_EQ(r.q["DESCR_SIT_NEGOCIACAO_M_FUTURO"].asString(), "Aceita - 02/03/2031 14:05");
    const std::string html = r.q["NUMERO_DESCRICAO_OC"].asString();
    EXPECT_NE(html.find("<font color=\"red\">Bloqueado</font>"), std::string::npos) << html;
    EXPECT_NE(html.find("O.C: Nº 9001<br>Pec: Rancheiro Um<br>Ass: Assessor Teste<br>Cabeças: 10"), std::string::npos) << html;
    EXPECT_NE(html.find("background-color:#9EBD79\"><b>Mercado Futuro</b>"), std::string::npos) << html;
    // The date is spelt out in words, and only the connecting word is checked, not the date
    // itself.
    const std::string emissao = r.q["Emissão"].asString();
    EXPECT_NE(emissao.find(" de "), std::string::npos);

    ASSERT_TRUE(r.q.Locate("Número Ordem Compra", db::Value(9002.0)));
    EXPECT_EQ(r.q["SITUACAO_ESCALA_OC"].asString(), "P");
    EXPECT_EQ(r.q["PREVIDENCIA"].asString(), "Não Informado");
    EXPECT_EQ(r.q["CPF_CNPJ"].asString(), "12.345.678/0001-95");
    // The text of the answer appears although this order has no negotiation flag; the badge
    // checked below depends on that flag.
    EXPECT_EQ(r.q["DESCR_SIT_NEGOCIACAO_M_FUTURO"].asString(), "Recusada - 03/03/2031 08:00");
    EXPECT_EQ(r.q["Viagens"].asFloat(), 0);
    const std::string html2 = r.q["NUMERO_DESCRICAO_OC"].asString();
    // A name with markup characters stays text, cut to 25 characters before escaping; no future
    // market badge without the negotiation.
    EXPECT_NE(html2.find("<font color=\"yellow\">Não Solicitado</font>"), std::string::npos) << html2;
    // With its label, the text is 25 characters long when each escaped sign counts as one. Cutting
    // after escaping could split an entity in half.
    EXPECT_NE(html2.find("Pec: Rancheiro &lt;Dois&gt; &amp; C<br>"), std::string::npos) << html2;
    EXPECT_EQ(html2.find("Mercado Futuro"), std::string::npos) << html2;
}

TEST_F(RegistroTest, ModifyInsertAndDeleteWriteTheOrderRow) {
    insereOrdem(9001, "PE", data(2031, 3, 10), kLinha, "data_aprovacao = '2031-01-01', usuario_aprovacao = 'X'");
    Registro r;
    r.abre(padrao());
    ASSERT_EQ(r.q.RecordCount(), 1);

    // Modify: the fields the screens change reach their columns; line and approval stay.
    r.q.Edit();
    r.q["Data Abate"].setAsDateTime(data(2031, 3, 20));
    r.q["Situação"].setAsString("FE");
    r.q["Observação"].setAsString("Gado pesado");
    r.q["Código Moeda"].setAsFloat(2);
    r.q["ID_LINHA_PRODUCAO"].setAsFloat(kOutraLinha);
    r.q["DATA_APROVACAO"].clear();
    r.q.Post();
    // Post only stores the change in the query's cache. The table still holds PE until
    // ApplyUpdates runs the statement, and CommitUpdates then empties the cache.
    EXPECT_EQ(texto("select situacao from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"), "PE");
    r.q.ApplyUpdates();
    r.q.CommitUpdates();
    EXPECT_EQ(texto("select situacao || ' ' || to_char(data_abate, 'DD/MM/YYYY') || ' ' || observacao || ' ' || "
                    "codigo_indice || ' ' || id_linha_producao || ' ' || to_char(data_aprovacao, 'YYYY') "
                    "from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"),
              "FE 20/03/2031 Gado pesado 2 91 2031");

    // Insert: the key, the line and the approval columns are written, the cancellation text not.
    r.q.Append();
    r.q["Número Ordem Compra"].setAsFloat(9002);
    r.q["ID_ORDEM_COMPRA_GADO"].setAsFloat(9002);
    r.q["Empresa"].setAsFloat(kEmpresa);
    r.q["ID_LINHA_PRODUCAO"].setAsFloat(kOutraLinha);
    r.q["Situação"].setAsString("PE");
    r.q["Data Abate"].setAsDateTime(data(2031, 3, 21));
    r.q["Código Moeda"].setAsFloat(1);
    r.q["JUSTIFICATIVA_CANCELAMENTO"].setAsString("não grava");
    r.q["USUARIO_APROVACAO"].setAsString("FULANO");
    r.q.Post();
    r.q.ApplyUpdates();
    r.q.CommitUpdates();
    // Joining a null to text gives null in standard SQL, hence the coalesce around the column
    // expected to be empty. The C was not set through any field here.
    EXPECT_EQ(texto("select tipo_registro || ' ' || id_linha_producao || ' ' || usuario_aprovacao || ' ' || "
                    "coalesce(justificativa_cancelamento, '-') from orbek_pec.ordem_compra_gado "
                    "where id_ordem_compra_gado = 9002"),
              "C 92 FULANO -");

    // Delete by the old number.
    ASSERT_TRUE(r.q.Locate("Número Ordem Compra", db::Value(9001.0)));
    // Delete acts on the current record, which is why 9001 is located first; the row left in the
    // count is 9002.
    r.q.Delete();
    r.q.ApplyUpdates();
    r.q.CommitUpdates();
    EXPECT_EQ(texto("select count(*) from orbek_pec.ordem_compra_gado where codigo_empresa = 9"), "1");
}

// The query still holds its copy of the row, so Edit and Post succeed. The loss shows only in
// ApplyUpdates, which must throw when no row is hit and keep the change pending.
TEST_F(RegistroTest, AnUpdateOfAnOrderDeletedMeanwhileFailsAndLeavesTheCache) {
    insereOrdem(9001, "PE", data(2031, 3, 10));
    Registro r;
    r.abre(padrao());
    dataBase().execute("delete from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001");
    r.q.Edit();
    r.q["Observação"].setAsString("x");
    r.q.Post();
    EXPECT_THROW(r.q.ApplyUpdates(), db::DatabaseError);
    EXPECT_TRUE(r.q.UpdatesPending());
}

TEST_F(RegistroTest, TwoUsersSavingOneOrderDifferentFieldsTheSecondIsRefusedAndTheFirstChangeStays) {
    insereOrdem(9001, "PE", data(2031, 3, 10), kLinha, "observacao = 'Observação antiga', km_frete = 30");
    // A separate connection for the second user, declared before b so that it outlives b's
    // queries.
    db::Database outra;
    outra.connect(connectionString());
    Registro a, b(&outra);
    a.abre(padrao());
    // Both copies are read before either save, so b still holds the old note text when it writes.
    b.abre(padrao());
    a.q.Edit();
    a.q["Observação"].setAsString("Gado pesado");
    a.q.Post();
    a.q.ApplyUpdates();
    a.q.CommitUpdates();
    b.q.Edit();
    // A field the first user did not touch. The save is refused all the same, so the check covers
    // more than the changed column.
    b.q["KM_FRETE"].setAsFloat(31);
    b.q.Post();
    try {
        b.q.ApplyUpdates();
        // Reached only if no exception came; try and catch are used because the message text is
        // checked as well.
        FAIL() << "the second save went through";
    } catch (const db::DatabaseError& e) {
        EXPECT_STREQ(e.what(), "O registro não foi encontrado ou foi alterado por outro usuário.");
    }
    EXPECT_TRUE(b.q.UpdatesPending());
    const std::string linha = "select observacao || ' ' || km_frete from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001";
    // The 30 shows that nothing of b's change, 31, reached the table.
    EXPECT_EQ(texto(linha), "Gado pesado 30");
    // A saves again from the same copy: its own save is no other user's.
    a.q.Edit();
    // The copy is not reopened, so after the first save it must compare against the values just
    // written, not those first read.
    a.q["KM_FRETE"].setAsFloat(32);
    a.q.Post();
    a.q.ApplyUpdates();
    a.q.CommitUpdates();
    EXPECT_EQ(texto(linha), "Gado pesado 32");
}

TEST_F(RegistroTest, CalendarPositionOfANewOrderCountsStoredOrdersOfTheDay) {
    EXPECT_EQ(PosicaoCalendario(db::Value(data(2031, 3, 10))), 0);
    insereOrdem(9001, "PE", data(2031, 3, 10));
    insereOrdem(9002, "CA", data(2031, 3, 10) + 0.4, kOutraLinha);
    insereOrdem(9003, "PE", data(2031, 3, 11));
    // Every stored order of the day counts, whatever its time, line or situation, cancelled ones
    // included. Positions start at 0, so a count of 2 is the next free one.
    EXPECT_EQ(PosicaoCalendario(db::Value(data(2031, 3, 10))), 2);
    // An empty date gives 0 instead of an error.
    EXPECT_EQ(PosicaoCalendario(db::Value()), 0);
    // Each call uses up a number: the second is one higher although no order was stored in
    // between. Only the difference is checked, as the starting value is not fixed.
    const double a = ProximaOrdemCompra();
    EXPECT_EQ(ProximaOrdemCompra(), a + 1);
}

} // namespace
