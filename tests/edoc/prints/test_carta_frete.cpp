// Freight letters of subcontracted CT-es: which CT-es get a letter, the first print registered only
// after it went through, the reprint run by the second-copy permission and its rough-copy mode,
// and the texts a CIOT registration gives the letter.
#include "edoc/prints/carta_frete.h"
#include "platform/report/output.h"
#include "platform/report/report_error.h"
#include "platform/report/dataset_rows.h"
#include "tests/support/banco_compartilhado.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

using namespace orbek;
using namespace orbek::test;

namespace {

constexpr double kEmpresaCartaFrete = 1371;
// Two subcontracted parties: one from outside, and one that shares the company's CNPJ and so
// stands for its own fleet.
constexpr double kTransportadora = 137301, kFrotaPropria = 137302;

// Each test works inside a transaction on the shared connection and is rolled back afterwards, so
// the fixed ids can be reused. Printing is diverted to memory, where the tests read the page
// texts.
struct CartaFreteTest : ::testing::Test {
    db::Database& banco = bancoCompartilhado();
    // One entry for each page sent to the print target, in print order. It accumulates over
    // several print calls until a test clears it.
    std::vector<QStringList> impressos;

    void SetUp() override {
        // The connection is shared, so a transaction still open from elsewhere is dropped before a
        // new one starts.
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
        banco.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, cgc) values ($1, 'Frigorífico 137', '11222333000181')",
                      {kEmpresaCartaFrete});
        // The own fleet's CNPJ is written with punctuation here and as bare digits in empresa: the
        // two must be matched by their digits, 11222333000181.
        banco.execute("insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj) values"
                      " ($1, 'Transportes Terceiro 137', '44.555.666/0001-99'), ($2, 'Frota Própria 137', '11.222.333/0001-81')",
                      {kTransportadora, kFrotaPropria});
        // Stands in for the printer and captures this fixture, which is why TearDown has to remove
        // it.
        report::setPrintTarget([this](const report::Document& d, const QString&, int) {
            for (int p = 0; p < d.pageCount(); ++p) impressos.push_back(d.pageTexts(p));
        });
    }
    void TearDown() override {
        // The target is global and holds a pointer to this fixture; left in place, a later print
        // would call into a destroyed object.
        report::setPrintTarget({});
        // One test ends the transaction by itself, so there may be nothing to roll back.
        if (banco.InTransaction()) banco.Rollback();
    }
    // A CT-e with its freight letter (the letter's id is the CT-e's).
    void cte(double id, const char* situacao, double forma, double subcontratado, const char* ciot = "") {
        // The document number comes from the id: 137401 becomes number 401, series 1. Expected
        // messages and printed numbers below rely on this.
        banco.execute("insert into orbek_fis.cte (id_cte, codigo_empresa, situacao, numero_documento, serie, forma_emissao)"
                      " values ($1, $2, $3, $1::double precision - 137000, '1', $4)",
                      {id, kEmpresaCartaFrete, std::string(situacao), forma});
        // An empty ciot is stored as null, meaning no registration. The amounts are fixed so that
        // the balance is 1000 - 11 - 300 = 689.
        banco.execute("insert into orbek_fis.cte_carta_frete (sequencial_carta_frete, id_cte, id_entidade_subcontratado,"
                      " registro_ciot, total_subcontratacao, valor_inss, subcontratado_adiantamento)"
                      " values ($1::double precision, $1, $2, nullif($3::varchar, ''), 1000, 11, 300)",
                      {id, subcontratado, std::string(ciot)});
    }
    // A row in the emission table is what makes a letter count as printed; nothing on the letter
    // itself is changed.
    void jaImpressa(double id) {
        banco.execute("insert into orbek_fis.cte_carta_frete_emissao (id_cte_carta_frete_emissao, id_cte_carta_frete)"
                      " values (nextval('orbek_fis.sq_cte_carta_frete_emissao'), $1)",
                      {id});
    }
    // Counts the registered emissions of one letter, with which the tests tell whether a print
    // left history.
    int emissoes(double id) {
        const db::Result r = banco.execute("select count(*) from orbek_fis.cte_carta_frete_emissao where id_cte_carta_frete = $1", {id});
        return std::stoi(PQgetvalue(r.get(), 0, 0));
    }
    void permissaoSegundaVia() {
        // Grants the second copy to the login of this connection. The grant disappears with the
        // rollback, and a repeated call does nothing.
        banco.execute("insert into orbek_fis.parametros_usuario_2via (usuario) values (session_user) on conflict do nothing");
    }
    // Looks for a fragment inside the texts of every captured page, so a match does not say which
    // letter or which copy it came from.
    bool algumTexto(const QString& t) const {
        for (const QStringList& p : impressos)
            for (const QString& s : p)
                if (s.contains(t)) return true;
        return false;
    }
};

TEST_F(CartaFreteTest, TheSelectionSplitsNewAndPrintedLettersAndRefusesOnlyNormalCTesNotAuthorised) {
    cte(137401, "A", 1, kTransportadora);
    cte(137402, "D", 5, kTransportadora);  // FS-DA contingency: printed before authorisation
    cte(137403, "D", 1, kTransportadora);
    cte(137404, "A", 1, kTransportadora);
    jaImpressa(137404);
    // One letter of each kind: authorised, contingency not yet authorised, normal not yet
    // authorised, and already printed. The third is turned into a notice and does not stop the
    // others.
    const SelecaoCartaFrete s = separarCartasFrete(banco, {137401, 137402, 137403, 137404});
    EXPECT_EQ(s.novas, (std::vector<double>{137401, 137402}));
    EXPECT_EQ(s.impressas, std::vector<double>{137404});
    // The notice names the document number, 137403 - 137000 = 403, not the id.
    EXPECT_EQ(s.avisos, std::vector<std::string>{"O CT-e 403 Não esta com situação Autorizada! Por favor Verifique."});
}

TEST_F(CartaFreteTest, OwnFleetGetsNoLetterAndANewLetterIsPrintedAndRegisteredOnce) {
    cte(137411, "A", 1, kTransportadora);
    // Left out in silence: the own-fleet CT-e gets no letter, no emission and, as checked below,
    // no notice.
    cte(137412, "A", 1, kFrotaPropria);
    // The payer by its role: 1 is the dispatcher.
    banco.execute("update orbek_fis.cte set tomador_papel = 1, id_entidade_expedidor = $1, produto_predominante = 'CARNE BOVINA'"
                  " where id_cte = 137411",
                  {kFrotaPropria});
    std::vector<std::string> avisos;
    OpcoesCartaFrete o;
    o.aviso = [&](const std::string& m) { avisos.push_back(m); };
    const ResultadoCartaFrete r = imprimirCartasFrete(banco, {137411, 137412}, o);
    EXPECT_EQ(r.impressas, 1);
    // The letter printed is named with its CT-e (the transport documents' incoming notes need both).
    ASSERT_EQ(r.primeiraImpressao.size(), 1u);
    EXPECT_EQ(r.primeiraImpressao.front().idCte, 137411);
    EXPECT_EQ(r.primeiraImpressao.front().sequencialCartaFrete, 137411);
    EXPECT_TRUE(r.reimpressao.empty());
    EXPECT_EQ(emissoes(137411), 1);
    EXPECT_EQ(emissoes(137412), 0);
    EXPECT_TRUE(avisos.empty());
    // The letter's balance: agreed value less INSS and the advance.
    EXPECT_TRUE(algumTexto(QStringLiteral("689,00"))) << impressos.front().join('|').toStdString();
    // The number is series 1 followed by document 411, filled with zeros to thirteen digits.
    EXPECT_TRUE(algumTexto(QStringLiteral("0000000001411")));
    EXPECT_TRUE(algumTexto(QStringLiteral("CARNE BOVINA")));
    int pagador = 0;
    // Compares whole texts, unlike algumTexto, so the name is counted just where it stands alone.
    // The role points at the dispatcher, hence the same name appears twice on a copy.
    for (const QString& t : impressos.front()) pagador += t == QStringLiteral("Frota Própria 137");
    EXPECT_EQ(pagador, 6);  // payer and dispatcher on each of the three copies
    EXPECT_FALSE(algumTexto(QStringLiteral("Sem Valor")));
    // The emission row carries the login the database saw.
    const db::Result quem = banco.execute(
        "select (usuario = session_user)::int from orbek_fis.cte_carta_frete_emissao where id_cte_carta_frete = 137411");
    EXPECT_STREQ(PQgetvalue(quem.get(), 0, 0), "1");

    // An empty selection is answered through the notice callback and not by an exception; the list
    // held no notice before this call.
    imprimirCartasFrete(banco, {}, o);
    EXPECT_EQ(avisos, std::vector<std::string>{kMsgNenhumaCartaFrete});
}

TEST_F(CartaFreteTest, AFailedPrintRegistersNothingSoTheLetterIsStillNew) {
    cte(137421, "A", 1, kTransportadora);
    // Replaces the capturing target of SetUp with one that fails in the middle of printing.
    report::setPrintTarget([](const report::Document&, const QString&, int) {
        throw report::ReportError(QStringLiteral("Impressora indisponível."));
    });
    // The printer's error must reach the caller, and it must do so before any emission is written;
    // otherwise the next attempt would be treated as a reprint.
    EXPECT_THROW(imprimirCartasFrete(banco, {137421}, OpcoesCartaFrete{}), report::ReportError);
    EXPECT_EQ(emissoes(137421), 0);
    EXPECT_EQ(separarCartasFrete(banco, {137421}).novas, std::vector<double>{137421});
    // A preview nobody can show is no emission either; one that was shown is.
    OpcoesCartaFrete previa;
    previa.imprimir = false;
    // With printing off and no visualizar callback the document would go nowhere, so the call is
    // refused as a wrong argument.
    EXPECT_THROW(imprimirCartasFrete(banco, {137421}, previa), std::invalid_argument);
    EXPECT_EQ(emissoes(137421), 0);
    int mostradas = 0;
    previa.visualizar = [&](std::shared_ptr<const report::Document> d) { mostradas += d->pageCount(); };
    // A preview that was shown counts as a first print: it is reported in impressas and registered
    // like one on paper.
    EXPECT_EQ(imprimirCartasFrete(banco, {137421}, previa).impressas, 1);
    EXPECT_EQ(mostradas, 1);
    EXPECT_EQ(emissoes(137421), 1);
}

TEST_F(CartaFreteTest, AReprintFollowsTheSecondCopyPermissionAndTheRoughCopyBox) {
    cte(137431, "A", 1, kTransportadora);
    cte(137432, "A", 1, kTransportadora);
    jaImpressa(137431);
    jaImpressa(137432);
    std::vector<std::string> perguntas;
    std::optional<bool> resposta;
    OpcoesCartaFrete o;
    // Returns the variable by reference capture, so each case below changes the answer without
    // building the options again.
    o.perguntarReimpressao = [&](const std::string& t) {
        perguntas.push_back(t);
        return resposta;
    };
    // Without the permission: copies without value, no question, no history.
    ResultadoCartaFrete r = imprimirCartasFrete(banco, {137431, 137432}, o);
    EXPECT_EQ(r.semValor, 2);
    EXPECT_TRUE(perguntas.empty());
    EXPECT_TRUE(algumTexto(QStringLiteral("Sem Valor")));
    // Still the two rows that jaImpressa wrote, one for each letter.
    EXPECT_EQ(emissoes(137431) + emissoes(137432), 2);

    permissaoSegundaVia();
    // Declining prints nothing. The rough copy prints both letters marked "Sem Valor" and leaves
    // no history. The full reprint has no mark and adds one emission for each letter.
    const struct {
        std::optional<bool> resposta;  // nullopt: No; else the "Modo Rascunho." box
        int paginas, novasEmissoes;
        bool semValor;
    } casos[] = {{std::nullopt, 0, 0, false}, {true, 2, 0, true}, {false, 2, 2, false}};
    for (const auto& c : casos) {
        impressos.clear();
        perguntas.clear();
        resposta = c.resposta;
        // Emissions build up from case to case, so only the difference counts.
        const int antes = emissoes(137431) + emissoes(137432);
        const ResultadoCartaFrete rr = imprimirCartasFrete(banco, {137431, 137432}, o);
        // Only letters actually printed again are named: none when the reprint was declined.
        EXPECT_EQ(static_cast<int>(rr.reimpressao.size()), c.paginas ? 2 : 0);
        EXPECT_TRUE(rr.primeiraImpressao.empty());
        ASSERT_EQ(perguntas.size(), 1u);
        // One question covers the whole selection. Each number is the series followed by the
        // document number: series 1 and 431 give 1431.
        EXPECT_EQ(perguntas.front(), "Carta Frete  Nº [1431, 1432] já impressa.\nDeseja reimprimir?");
        EXPECT_EQ(static_cast<int>(impressos.size()), c.paginas);
        EXPECT_EQ(emissoes(137431) + emissoes(137432) - antes, c.novasEmissoes);
        if (c.paginas) {
            EXPECT_EQ(algumTexto(QStringLiteral("Sem Valor")), c.semValor);
        }
    }
}

TEST_F(CartaFreteTest, EachLetterTakesTheTextsOfItsOwnCiot) {
    cte(137441, "A", 1, kTransportadora, "123456789012");
    cte(137442, "A", 1, kTransportadora);
    db::Query q(banco);
    // Goes straight to the query and the report, without the print flow, so the texts can be
    // checked page by page and nothing is registered.
    abrirCartasFrete(q, kChaveCartasNovas, {137441, 137442});
    report::DataSetRows linhas(q);
    const auto doc = relatorioCartaFrete(linhas, false)->generate();
    // One page for each letter, in the order of the ids; the three copies share that page.
    ASSERT_EQ(doc->pageCount(), 2);
    const QStringList comCiot = doc->pageTexts(0), semCiot = doc->pageTexts(1);
    // Counting on the list matches whole texts: the title stands alone once on each of the three
    // copies.
    EXPECT_EQ(comCiot.count(QStringLiteral("CONTRATO DE TRANSPORTES")), 3);
    int linhasCiot = 0;
    // Here the count is made inside each text, because the registration line may be part of a
    // longer one.
    for (const QString& t : comCiot) linhasCiot += t.count(QStringLiteral("REGISTRO NO CIOT: 123456789012"));
    EXPECT_EQ(linhasCiot, 3);
    EXPECT_EQ(semCiot.count(QStringLiteral("CARTA FRETE")), 3);
    // The second letter comes right after one with a CIOT, so this also shows that no text is
    // carried over from the previous row.
    EXPECT_FALSE(semCiot.join('|').contains(QStringLiteral("CIOT")));
    EXPECT_TRUE(semCiot.join('|').contains(QStringLiteral("NÃO VALE PARA RECEBIMENTO DE FRETE")));
}

TEST_F(CartaFreteTest, APlainLoginAddsEmissionsStampedAsItselfButNeitherChangesThemNorGrantsSecondCopies) {
    // This test needs two connections, and neither sees the other's uncommitted rows. The
    // fixture's transaction is closed first; from here on each statement commits by itself and the
    // rows have to be deleted by hand.
    banco.Rollback();
    db::Database login;
    login.connect(connectionString("FINANCEIRO", "financeiro"));
    // An authorised CT-e: sent, then authorised by its move.
    login.execute("insert into orbek_fis.cte (id_cte, situacao, numero_documento) values (137451, 'P', 451)");
    // The CT-e enters as 'P' and is authorised through the database function, the way open to a
    // plain login, instead of being inserted as 'A'.
    login.execute("select orbek_nfe.autorizar_edoc('CTE', 137451, '135260000137451', localtimestamp(0)::timestamp)");
    login.execute("insert into orbek_fis.cte_carta_frete (sequencial_carta_frete, id_cte) values (137451, 137451)");
    // Another user and an old date are given on purpose: the database has to replace both with the
    // real login and the current time.
    login.execute("insert into orbek_fis.cte_carta_frete_emissao (id_cte_carta_frete_emissao, id_cte_carta_frete, usuario, data)"
                  " values (nextval('orbek_fis.sq_cte_carta_frete_emissao'), 137451, 'OUTRO', date '2001-01-01')");
    // Read through the other connection, so what is seen is the committed row.
    const db::Result r = banco.execute("select usuario, (data > date '2001-01-01')::int from orbek_fis.cte_carta_frete_emissao"
                                       " where id_cte_carta_frete = 137451");
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "FINANCEIRO");
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 1), "1");
    // Changing an emission, deleting it and granting oneself the second copy must each be refused
    // by the database itself, whatever the program allows.
    for (const char* sql : {"update orbek_fis.cte_carta_frete_emissao set usuario = 'OUTRO' where id_cte_carta_frete = 137451",
                            "delete from orbek_fis.cte_carta_frete_emissao where id_cte_carta_frete = 137451",
                            "insert into orbek_fis.parametros_usuario_2via (usuario) values ('FINANCEIRO')"})
        EXPECT_THROW(login.execute(sql), std::exception) << sql;
    login.Close();
    // Cleared from the emission up to the CT-e, so no row is left pointing at a deleted one. The
    // next test uses id 137451 again and would collide with leftovers.
    banco.execute("delete from orbek_fis.cte_carta_frete_emissao where id_cte_carta_frete = 137451");
    banco.execute("delete from orbek_fis.cte_carta_frete where sequencial_carta_frete = 137451");
    banco.execute("delete from orbek_fis.cte where id_cte = 137451");
}

// The letter carries the CT-e's first four vehicles (with the fleet's code, make and plate town),
// the driver's documents (licence and its validity, PIS) from the employee of the driver's CPF, and the delivered quantity and
// tolerance; a letter without them prints its own plate and no documents of anyone else.
TEST_F(CartaFreteTest, TheLetterPrintsFourVehiclesTheDriversDocumentsAndTheDeliveredQuantity) {
    cte(137451, "A", 1, kTransportadora);
    cte(137452, "A", 1, kTransportadora);
    // The letter writes the driver's CPF with punctuation and the entity below has bare digits, so
    // the link between them depends on comparing digits.
    banco.execute("update orbek_fis.cte_carta_frete set nome_motorista = 'Motorista 137', cpf_motorista = '111.222.333-44',"
                  " quantidade_entregue = 1234.5, percentual_tolerancia = 0.25, tipo_tolerancia = 'PESO' where id_cte = 137451");
    // This CPF belongs to no registered entity and the CT-e gets no vehicles: the letter has just
    // what is written on it.
    banco.execute("update orbek_fis.cte_carta_frete set nome_motorista = 'Outro 137', cpf_motorista = '99988877766',"
                  " placa_veiculo = 'ZZZ9Z37' where id_cte = 137452");
    banco.execute("insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj, fone, cidade, uf) values"
                  " (137451, 'Motorista 137', '11122233344', '65 3333-1370', 'Cuiabá', 'MT')");
    // Two employee records share one entity. The first was dismissed and holds the old documents;
    // the one without a dismissal date has to be chosen.
    banco.execute("insert into orbek_rh.funcionario (codigo_funcionario, nome, id_entidade, rg, cnh, data_demissao) values"
                  " (137451, 'Motorista 137', 137451, 'RG-ANTIGO', 'CNH-ANTIGA', '2020-01-01'),"
                  " (137452, 'Motorista 137', 137451, 'RG-137', 'CNH-137', null)");
    banco.execute("update orbek_rh.funcionario set validade_cnh = '2028-03-31', pis = '123.45678.90-1'"
                  " where codigo_funcionario = 137452");
    banco.execute("insert into orbek_fro.marca (id_marca, descricao) values (137451, 'VOLVO 137')");
    banco.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf) values (137451, 'Sinop', 'MT')");
    // The fleet's plate has a hyphen and the CT-e's has none; they must still be recognised as the
    // same vehicle.
    banco.execute("insert into orbek_fro.equipamento (codigo_equipamento, placa, id_marca, id_cidade_placa)"
                  " values (137451, 'ABC-1D37', 137451, 137451)");
    // One plate more than the letter has room for, to show that the fifth is left out. Only the
    // first exists in the fleet.
    const char* placas[] = {"ABC1D37", "BCD2E37", "CDE3F37", "DEF4G37", "EFG5H37"};
    for (int i = 0; i < 5; ++i)
        banco.execute("insert into orbek_fis.cte_veiculo (id_cte_veiculo, id_cte, placa, uf) values ($1, 137451, $2, 'MT')",
                      {137451.0 * 10 + i, std::string(placas[i])});
    db::Query q(banco);
    abrirCartasFrete(q, kChaveCartasNovas, {137451, 137452});
    // The fields below are read from the current row, so the query has to stand on the first
    // letter; if it does not, the remaining checks would mean nothing.
    ASSERT_EQ(q.FieldByName("id_cte").asFloat(), 137451);
    // Vehicle 2 is not in the fleet: its code and city are empty, not missing or taken from
    // vehicle 1. The joined texts skip empty parts, so it prints as "BCD2E37 MT" next to "ABC1D37
    // Sinop MT VOLVO 137".
    const struct {
        const char* coluna;
        const char* valor;
    } casos[] = {
        {"veiculo1_codigo", "137451"},   {"veiculo1_marca", "VOLVO 137"},     {"veiculo1_placa", "ABC1D37"},
        {"veiculo1_uf", "MT"},           {"veiculo1_cidade", "Sinop"},        {"veiculo1_texto", "ABC1D37 Sinop MT VOLVO 137"},
        {"veiculo2_placa", "BCD2E37"},   {"veiculo2_codigo", ""},             {"veiculo2_cidade", ""},
        {"veiculo4_placa", "DEF4G37"},
        {"motorista_rg", "RG-137"},      {"motorista_cnh", "CNH-137"},        {"motorista_fone", "65 3333-1370"},
        {"motorista_cidade", "Cuiabá"},  {"motorista_uf", "MT"},
        {"motorista_validade_cnh", "31/03/2028"}, {"motorista_pis", "123.45678.90-1"},
        {"motorista_documentos", "CPF: 111.222.333-44  RG: RG-137  CNH: CNH-137  Validade: 31/03/2028  PIS: 123.45678.90-1"
                                 "  Fone: 65 3333-1370  Cuiabá - MT"},
        {"tipo_tolerancia", "PESO"},
    };
    for (const auto& c : casos) EXPECT_EQ(q.FieldByName(c.coluna).asString(), c.valor) << c.coluna;
    EXPECT_DOUBLE_EQ(q.FieldByName("quantidade_entregue").asFloat(), 1234.5);
    EXPECT_DOUBLE_EQ(q.FieldByName("percentual_tolerancia").asFloat(), 0.25);
    report::DataSetRows linhas(q);
    const auto doc = relatorioCartaFrete(linhas, false)->generate();
    ASSERT_EQ(doc->pageCount(), 2);
    const QString primeira = doc->pageTexts(0).join('|'), segunda = doc->pageTexts(1).join('|');
    // Three times each, once for every copy on the page.
    for (const char* t : {"ABC1D37 Sinop MT VOLVO 137", "BCD2E37 MT", "DEF4G37 MT", "CNH: CNH-137", "Validade: 31/03/2028",
                          "PIS: 123.45678.90-1", "PESO", "Qtde Entregue"})
        EXPECT_EQ(primeira.count(QString::fromUtf8(t)), 3) << t;
    EXPECT_FALSE(primeira.contains(QStringLiteral("EFG5H37")));   // only four vehicles
    EXPECT_FALSE(primeira.contains(QStringLiteral("RG-ANTIGO"))); // the employee still employed
    EXPECT_EQ(segunda.count(QStringLiteral("ZZZ9Z37")), 3);       // the letter's own plate
    // The CPF written on the letter is still printed when no employee is found, while the labels
    // of the missing documents are left out.
    EXPECT_TRUE(segunda.contains(QStringLiteral("CPF: 99988877766")));
    EXPECT_FALSE(segunda.contains(QStringLiteral("RG:")));
}

} // namespace
