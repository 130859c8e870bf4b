// Road freight bills of companies 152 to 154 (the tests' own; 152 and 153 share their numbering with
// the demo companies 1 and 2, 154 numbers alone): numbering, the checks before saving, the save
// under the numbering lock, the list's boxes, buttons and actions. Demo bills 15201 to 15206.
#include "invoicing/freight/frete_ctrc_regras.h"
#include "invoicing/freight/u_fretes_ctrc.h"
#include "tests/invoicing/freight/freight_fixture.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace orbek::test {
namespace {

// Exercises the freight bill list and its numbering against a real PostgreSQL database, through
// the form's own methods and direct SQL. Rows are planted with SQL, a list is opened over them, a
// bill is filled and saved or an action clicked, and the result is read back from the tables, not
// from the form. The test companies' rows are wiped before and after each test, because the
// database and the administrator's connection are shared by them all. Parameters have to be
// written before a list opens, or be reread explicitly, since the form keeps what it loaded.
void limpa() {
    db::Database& d = dataBase();
    // The shared connection outlives a test, so one that stopped halfway can leave a transaction
    // open; once a statement has failed in it, PostgreSQL would reject the deletes below until it
    // is rolled back.
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_pec.frete_ctrc where codigo_empresa between 152 and 155");
    d.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida between 1529001 and 1529009");
    d.execute("delete from orbek_ven.romaneio where sequencial_romaneio between 1529001 and 1529009");
    d.execute("delete from orbek_ven.transportadora where sequencial_transportadora = 1529001");
    // Dropping the counters is what lets the CT-e production cases start again at number 1.
    d.execute("delete from orbek_mat.numeracao_nfe where codigo_empresa between 152 and 155");
    // Company 155 is left out here because no test gives it a parameter row; its lack of one is
    // what the generation test relies on.
    d.execute("delete from orbek_ven.parametros where codigo_empresa between 152 and 154");
    d.execute("delete from orbek_ven.categoria_pedido where sequencial_categoria_pedido = 15201");
    d.execute("delete from orbek_fis.empresa where codigo_empresa between 152 and 155");
    d.execute("delete from orbek_fro.equipamento where codigo_equipamento = 15221");
    d.execute("delete from orbek_ven.viagem_transportadora where id_viagem_transportadora = 15201");
    d.execute("delete from orbek_mat.natureza_operacao where codigo_natureza_operacao = 1949");
    d.execute("delete from orbek_fis.situacao_tributaria where codigo_situacao_tributaria = '020'");
}

// A parameter row as the list reads it.
struct Param {
    double empresa;
    // "1" gives the company a numbering of its own; "0" and "null" both leave it in the shared
    // pool. It is text, not a number, so that null can be spliced into the statement.
    const char* controla;  // SQL literal
    // With 1, saving also applies the CT-e checks, and together with ambiente "1" the numbers come
    // from the company's counter instead of its existing bills.
    double cte;
    const char* ambiente;  // SQL literal
};

struct FreteCtrcTest : ::testing::Test {
    void SetUp() override {
        // Cleaning first as well as in TearDown keeps the inserts below from colliding with rows
        // left by a run that was interrupted.
        limpa();
        db::Database& d = dataBase();
        d.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, municipio) values"
                  " (152, 'TRANSPORTES DO CTRC', 'MT', 'Cuiabá'), (153, 'TRANSPORTES DO CTRC FILIAL', 'MT', 'Cuiabá'),"
                  " (154, 'TRANSPORTES DO CTRC SEPARADA', 'MT', 'Cuiabá')");
        // The three companies cover the scopes: 152 and 153 share one pool, by 0 and by null,
        // while 154 numbers alone. CT-e is off in all three until a test turns it on.
        parametros({152, "0", 0, "2"});
        parametros({153, "null", 0, "2"});
        parametros({154, "1", 0, "2"});
        // This operation exists with type E only, which lets the checks test offer a code that is
        // on file and must still be refused for an outgoing freight.
        d.execute("insert into orbek_mat.natureza_operacao (tipo_natureza, codigo_natureza_operacao, descricao, nome, operacao)"
                  " values ('DE', 1949, 'Outra entrada', 'Outra entrada', 'E')");
        d.execute("insert into orbek_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_reducao)"
                  " values ('020', 'Com redução de base', 1)");
        // The vehicle starts without an RNTRC, as the refusal for it needs; a test that wants to
        // save a CT-e bill with it must fill rntrc first.
        d.execute("insert into orbek_fro.equipamento (codigo_equipamento, placa, descricao) values (15221, 'QBV1A53', 'CARRETA')");
    }
    void TearDown() override { limpa(); }

    // Replaces the company's whole row, so anything a test updated on it, such as
    // categoria_frete_saida, is lost and must be set again after the call. The two SQL literals
    // are concatenated, the other values bound.
    static void parametros(const Param& p) {
        dataBase().execute("delete from orbek_ven.parametros where codigo_empresa = $1", {db::Value(p.empresa)});
        dataBase().execute("insert into orbek_ven.parametros (codigo_empresa, fornecedor_frete, controla_ctrc_empresa,"
                           " utiliza_cte, identificacao_ambiente_cte, serie_cte) values ($1, 3003, " +
                               std::string(p.controla) + ", $2, " + p.ambiente + ", '7')",
                           {db::Value(p.empresa), db::Value(p.cte)});
    }
    // Writes the bill straight into the table with the number it is given, without the form's
    // checks or its numbering. The fixed issue date is the day that lista shows; columns not named
    // here, liberado among them, take the database's defaults.
    static void frete(double Id, double Empresa, double Numero, const char* Situacao = "P") {
        dataBase().execute(
            "insert into orbek_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, serie, data_emissao, situacao,"
            " id_entidade_remetente, id_entidade_destinatario, id_cidade_coleta, id_cidade_entrega, id_natureza_carga,"
            " codigo_natureza_operacao, quempaga) values ($1, $2, $3, 'U', date '2026-12-10', $4, 1003, 1005, 5103403,"
            " 5107602, 1, 5352, 0)",
            {db::Value(Id), db::Value(Empresa), db::Value(Numero), db::Value(std::string(Situacao))});
    }

    // A list of one company on 2026-12-10 with every situation ticked.
    static std::unique_ptr<TF_Fretes_CTRC> lista(double Empresa, db::Database* Banco = nullptr) {
        auto f = std::make_unique<TF_Fretes_CTRC>(Banco);
        // Without this flag FormShow would replace the company and the period set below with the
        // session's company and a single day.
        f->editar_frete = true;
        f->Empresa = Empresa;
        f->DataInicial = f->DataFinal = db::DateTime::fromDate(2026, 12, 10);
        f->Situacoes = SituacoesFrete{true, true, true};
        // Comes last because it loads the parameters and the rows from the fields set above.
        f->FormShow();
        return f;
    }
    // A new bill with everything the checks of a company without CT-e need.
    static void preenche(db::DataSet& q) {
        q.FieldByName("ID_ENTIDADE_REMETENTE").setAsFloat(1003);
        q.FieldByName("ID_ENTIDADE_DESTINATARIO").setAsFloat(1005);
        q.FieldByName("ID_NATUREZA_CARGA").setAsFloat(1);
        q.FieldByName("ID_CIDADE_COLETA").setAsFloat(5103403);
        q.FieldByName("ID_CIDADE_ENTREGA").setAsFloat(5107602);
        q.FieldByName("CODIGO_NATUREZA_OPERACAO").setAsString("5352");
    }
    // Tries to save and answers "message | field | page" for a refused check, or an empty string
    // when the bill was saved, so expecting "" also performs the save. Questions are answered Yes
    // unless p says otherwise. Only RecusaFrete is caught: a No (SilentAbort) or a database error
    // goes on to the caller.
    static std::string recusa(TF_Fretes_CTRC& f, const PerguntaFrete& p = [](const std::string&) { return true; }) {
        try {
            f.Grava(p);
        } catch (const RecusaFrete& r) {
            return std::string(r.what()) + " | " + r.Campo + " | " + r.Aba;
        }
        return "";
    }
};

// Each case rewrites one company's parameters and asks for number and series without saving, so
// the cases don't use up each other's numbers. With bill 40 in the shared pool the next is 41;
// with bill 7 in company 154's own pool it is 8; the CT-e counter has no row yet and gives 1.
TEST_F(FreteCtrcTest, NumberingByEnvironmentAndScope) {
    frete(1520101, 152, 40);
    frete(1520102, 154, 7);
    struct Caso {
        Param p;
        double esperado;
        const char* serie;
    };
    // The order matters at the end: the last case leaves company 154 in CT-e production, the state
    // in which the first category check below runs.
    const Caso casos[] = {
        {{153, "null", 0, "2"}, 41, "U"},  // shares with 152 (0) and the demo companies
        {{152, "0", 0, "2"}, 41, "U"},
        {{154, "1", 0, "2"}, 8, "U"},      // its own bills only
        {{154, "1", 0, "1"}, 8, "U"},      // no CT-e, environment 1: its pool's next too
        {{154, "1", 0, "null"}, 8, "U"},   // no CT-e, no environment: likewise
        {{154, "1", 1, "1"}, 1, "7"},      // CT-e production: the counter, the CT-e series
    };
    for (const Caso& c : casos) {
        parametros(c.p);
        // Read again for each case, since the structure is a copy of the row as it stood at the
        // moment of reading.
        const ParametrosFrete p = LeParametrosFrete(dataBase(), c.p.empresa);
        ASSERT_TRUE(p.Existe);
        const NumeracaoFrete n = NumeracaoCTRC(dataBase(), c.p.empresa, p);
        EXPECT_DOUBLE_EQ(n.Numero, c.esperado) << c.p.empresa << " " << c.p.ambiente;
        EXPECT_EQ(SerieCTRC(dataBase(), c.p.empresa, p), c.serie);
    }
    // The outgoing-freight category gives the series.
    dataBase().execute("insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, serie)"
                       " values (15201, 'FRETE', 1, '3')");
    dataBase().execute("update orbek_ven.parametros set categoria_frete_saida = 15201 where codigo_empresa = 154");
    // Still 7, not the category's 3: under CT-e production the CT-e series wins over the category.
    EXPECT_EQ(SerieCTRC(dataBase(), 154, LeParametrosFrete(dataBase(), 154)), "7");
    parametros({154, "1", 0, "2"});
    // The category has to be assigned a second time because parametros deleted the row that
    // carried it. Without CT-e the category's 3 now replaces the default U.
    dataBase().execute("update orbek_ven.parametros set categoria_frete_saida = 15201 where codigo_empresa = 154");
    EXPECT_EQ(SerieCTRC(dataBase(), 154, LeParametrosFrete(dataBase(), 154)), "3");
}

// The freight generation of one live note of the company's loading list, as the invoiced notes
// run it; answers the number it drew.
std::string geraFrete(double Empresa, double Nota) {
    db::Database& d = dataBase();
    // Loading list and note both take the value of Nota as their key, so each call needs a Nota
    // not used before in the test.
    d.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa) values ($1, $2)",
              {db::Value(Nota), db::Value(Empresa)});
    d.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, situacao,"
              " sequencial_romaneio) values ($1, $2, $1, '1', 'G', $1)",
              {db::Value(Nota), db::Value(Empresa)});
    // The table may hold numbers from an earlier call under the same key; emptying it leaves this
    // note as the only one listed.
    d.execute("delete from orbek.clausula_in where chave = 1");
    d.execute("insert into orbek.clausula_in (chave, numero) values (1, $1)", {db::Value(Nota)});
    d.execute("call pkg_frete_ctrc.gerar_frete($1, 1003, 0, 1, 0, '', 1529001, 1000, 10, 1000, 1)", {db::Value(Nota)});
    // Finds the generated bill by its loading list, which belongs to this call alone, and so needs
    // no id from the procedure.
    return valor("select numero_ctrc::text from orbek_pec.frete_ctrc where sequencial_romaneio = " + db::fixedNumber(Nota, 0));
}

// Every case interleaves the two paths: the screen opens a new bill and shows a proposal, the
// generation then takes that number, and the save must move on to the next. For company 154, with
// bill 7 on file, the proposal is 8, the generation draws 8 and the screen's bill is saved as 9.
TEST_F(FreteCtrcTest, TheScreenAndTheGenerationDrawFromOnePoolAndNeverMeet) {
    dataBase().execute("insert into orbek_ven.transportadora (sequencial_transportadora, razao_social) values"
                       " (1529001, 'TRANSPORTES DO TESTE')");
    dataBase().execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, municipio) values"
                       " (155, 'SEM PARAMETROS DE VENDA', 'MT', 'Cuiabá')");
    // The shared pool includes the demo companies, so its next number isn't fixed and the
    // expectations are built from this value. Asking for the proposal reserves nothing: the screen
    // is offered the same number afterwards.
    const std::string compartilhada = valor("select pkg_frete_ctrc.numero_ctrc_proposto(152)::text");
    const int n = std::stoi(compartilhada);
    struct Caso {
        const char* nome;
        Param p;
        double nota;
        std::string proposto, gerado, gravado;
    };
    // The cases build on one another. The second leaves 8 and 9 in company 154's pool, which is
    // why the third starts at 10; the fourth leaves the pool for the counter and starts at 1.
    const Caso casos[] = {
        // The shared pool: companies 152, 153 and the demo's; the generation of 152 draws first.
        {"compartilhada", {153, "null", 0, "2"}, 1529001, std::to_string(n), std::to_string(n), std::to_string(n + 1)},
        // Its own pool; without CT-e and outside homologation it numbers on as well.
        {"própria", {154, "1", 0, "2"}, 1529002, "8", "8", "9"},
        {"própria, sem CT-e no ambiente 1", {154, "1", 0, "1"}, 1529003, "10", "10", "11"},
        // CT-e production: the company's counter, for both paths.
        {"CT-e em produção", {154, "1", 1, "1"}, 1529004, "1", "1", "2"},
    };
    frete(1520102, 154, 7);
    // Only the CT-e case names this vehicle, and its save would be refused without the
    // registration.
    dataBase().execute("update orbek_fro.equipamento set rntrc = '045123789' where codigo_equipamento = 15221");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        parametros(c.p);
        auto f = lista(c.p.empresa);
        f->NovoRegistro();
        // Has to be read before the generation runs, while the proposal is still the pool's next
        // number.
        EXPECT_EQ(f->Q_Fretes["NUMERO_CTRC"].asString(), c.proposto);
        preenche(f->Q_Fretes);
        // These are the extra fields demanded under CT-e: the tax situation with its reduction
        // rate, the invoice total and a registered vehicle.
        if (c.p.cte == 1) {
            f->Q_Fretes.FieldByName("SITUACAO_TRIBUTACAO_ICMS").setAsString("020");
            f->Q_Fretes.FieldByName("ALIQUOTA_REDUCAO").setAsFloat(10);
            f->Q_Fretes.FieldByName("TOTAL_FATURA").setAsFloat(100);
            f->Q_Fretes.FieldByName("CODIGO_VEICULO").setAsFloat(15221);
        }
        // The generation meanwhile: a bill of the same pool (152 shares with 153).
        EXPECT_EQ(geraFrete(c.p.empresa == 153 ? 152 : c.p.empresa, c.nota), c.gerado);
        // The bill still carries the number the generation has just taken; saving draws a new one
        // instead of failing on the duplicate.
        EXPECT_EQ(recusa(*f), "");
        EXPECT_EQ(valor("select numero_ctrc::text from orbek_pec.frete_ctrc where id_frete_ctrc = " +
                        f->Q_Fretes["ID_FRETE_CTRC"].asString()),
                  c.gravado);
    }
    // The counter stands at 2 because both paths advanced it: the generation took 1 and the save
    // 2.
    EXPECT_EQ(valor("select ultimo_numero::text from orbek_mat.numeracao_nfe where codigo_empresa = 154 and tipo = 'CTE'"), "2");
    // A company without sales parameters numbers in the shared pool, after what 152 and 153 took.
    EXPECT_EQ(geraFrete(155, 1529005), std::to_string(n + 2));
    // A number typed by hand that its pool holds is refused by the database.
    parametros({154, "1", 0, "2"});
    auto f = lista(154);
    f->NovoRegistro();
    preenche(f->Q_Fretes);
    // The second case already saved a 9. A typed number is kept as it is, unlike an untouched
    // proposal, which would have been renumbered, so the save runs into the existing bill.
    f->Q_Fretes.FieldByName("NUMERO_CTRC").setAsFloat(9);
    // The refusal comes as a DatabaseError, which recusa doesn't catch, hence the direct call. The
    // message is searched for its core only, as the database may wrap text around it.
    try {
        f->Grava();
        ADD_FAILURE() << "a number of the pool saved twice";
    } catch (const db::DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("O número de CTRC 9 já existe"), std::string::npos) << e.what();
    }
    EXPECT_EQ(valor("select count(*) from orbek_pec.frete_ctrc where codigo_empresa = 154 and numero_ctrc = 9"), "1");
}

// The bill names a trip whose driver and plate don't match it, which makes the save ask. The
// answer callback then probes the numbering lock from a second connection while the question is
// still open.
TEST_F(FreteCtrcTest, TheQuestionsOfASaveAreAskedBeforeThePoolIsLocked) {
    dataBase().execute("insert into orbek_ven.viagem_transportadora (id_viagem_transportadora, codigo_motorista, placa_veiculo)"
                       " values (15201, 1, 'XXX0000')");
    auto f = lista(154);
    f->NovoRegistro();
    preenche(f->Q_Fretes);
    f->Q_Fretes.FieldByName("ID_VIAGEM_TRANSPORTADORA").setAsFloat(15201);
    // A second session is needed because PostgreSQL lets a session take again an advisory lock it
    // already holds, so a probe on the form's own connection would succeed even with the pool
    // locked.
    db::Database outra;
    outra.connect(connectionString());
    // Starts false so that the test also fails if the question is never asked.
    bool livre = false;
    EXPECT_EQ(recusa(*f,
                     [&](const std::string&) {
                         // Another session may number the pool while the question is open.
                         const db::Result r = outra.execute(
                             "select pg_try_advisory_lock(hashtext('orbek_pec.numeracao_ctrc:empresa:154'))");
                         livre = std::string(PQgetvalue(r.get(), 0, 0)) == "t";
                         // Must be given back before answering Yes: the save goes on to take this
                         // lock, and on this same thread nothing could release it later.
                         outra.execute("select pg_advisory_unlock_all()");
                         return true;
                     }),
              "");
    EXPECT_TRUE(livre);
    EXPECT_EQ(valor("select count(*) from orbek_pec.frete_ctrc where codigo_empresa = 154"), "1");
}

// Company 153 shares its numbers with 152, so bill 40 of the other company makes the proposal 41.
// The fields filled by default are checked before preenche adds the rest.
TEST_F(FreteCtrcTest, NewBillTakesDefaultsAndSavesPendingWithTheNumberOfItsScope) {
    frete(1520101, 152, 40);
    auto f = lista(153);
    f->NovoRegistro();
    db::Query& q = f->Q_Fretes;
    EXPECT_DOUBLE_EQ(q["NUMERO_CTRC"].asFloat(), 41);
    EXPECT_EQ(q["SERIE"].asString(), "U");
    EXPECT_EQ(q["TIPO_VIAGEM"].asString(), "I");
    EXPECT_EQ(q["SITUACAO_CTE"].asString(), "D");
    EXPECT_DOUBLE_EQ(q["QUEMPAGA"].asFloat(), 0);
    EXPECT_DOUBLE_EQ(q["TIPO_PRECO"].asFloat(), 3);
    preenche(q);
    q.FieldByName("OBSERVACAO").setAsString("carga refrigerada");
    // Meanwhile company 152 took 41: the save numbers again under the shared lock.
    frete(1520102, 152, 41);
    EXPECT_EQ(recusa(*f), "");
    const std::string id = f->Q_Fretes["ID_FRETE_CTRC"].asString();
    // Joining the columns with || also proves that none is null, since one null would make the
    // whole text null. The text shows the remark stored in capitals, both amounts as 0, and today
    // as the issue date, although the list was opened on another day.
    EXPECT_EQ(valor("select numero_ctrc || ' ' || situacao || ' ' || observacao || ' ' || valor_total || ' ' ||"
                    " codigo_frete || ' ' || (data_emissao = localtimestamp(0)::date) || ' ' || (data_retorno = data_emissao)"
                    " from orbek_pec.frete_ctrc where id_frete_ctrc = " + id),
              "42 P CARGA REFRIGERADA 0 0 true true");
    EXPECT_EQ(valor("select count(*) from orbek_pec.frete_ctrc where usuario_inclusao = upper(session_user)"
                    " and data_inclusao is not null and id_frete_ctrc = " + id),
              "1");
}

// One bill stays in insert throughout. Each step spoils or leaves open one field, expects the
// refusal that names it, and repairs it before the next, so every message also shows that the
// earlier checks passed.
TEST_F(FreteCtrcTest, ChecksBeforeSavingInOrderWithPageAndField) {
    auto f = lista(152);
    f->NovoRegistro();
    db::Query& q = f->Q_Fretes;
    // A company without CT-e: only the second table. The collection city is refused there too.
    preenche(q);
    q.FieldByName("ID_CIDADE_COLETA").clear();
    EXPECT_EQ(recusa(*f), "O campo Local de Coleta não foi informado! | ID_CIDADE_COLETA | Dados Adicionais");
    q.FieldByName("ID_CIDADE_COLETA").setAsFloat(5103403);
    // Zero is refused like an empty field, not only null.
    q.FieldByName("ID_NATUREZA_CARGA").setAsFloat(0);
    EXPECT_EQ(recusa(*f), "O campo Natureza Carga não foi informado! | ID_NATUREZA_CARGA | &Nota Fiscal Transportada");
    q.FieldByName("ID_NATUREZA_CARGA").setAsFloat(1);
    // A CFOP that exists only as an incoming operation.
    q.FieldByName("CODIGO_NATUREZA_OPERACAO").setAsString("1949");
    EXPECT_EQ(recusa(*f), "Natureza de Operação inexistente ! | CODIGO_NATUREZA_OPERACAO | &CTRC");
    q.FieldByName("CODIGO_NATUREZA_OPERACAO").setAsString("5352");
    // Nothing was written by the refusals; the row is still in insert.
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    EXPECT_EQ(valor("select count(*) from orbek_pec.frete_ctrc where codigo_empresa = 152"), "0");

    // CT-e: the first table, in its order.
    parametros({152, "0", 1, "2"});
    // The parameters changed in the database after the form had read them. Rereading them here
    // switches the checks to CT-e without reopening the list, which would lose the bill in insert.
    f->AbreParametros();
    q.FieldByName("TOTAL_FATURA").clear();
    EXPECT_EQ(recusa(*f), "É necessário Informar o Valor da Fatura! | TOTAL_FATURA | &Nota Fiscal Transportada");
    q.FieldByName("TOTAL_FATURA").setAsFloat(96000);
    EXPECT_EQ(recusa(*f), "É necessário Informar a Situação Tributária do ICMS! | SITUACAO_TRIBUTACAO_ICMS | &CTRC");
    q.FieldByName("SITUACAO_TRIBUTACAO_ICMS").setAsString("020");
    // Situation 020 is what calls for the reduction rate; a bill under 000 is saved further down
    // with no complaint about it.
    EXPECT_EQ(recusa(*f), "É necessário informar o campo Alíquota de Redução! | ALIQUOTA_REDUCAO | &CTRC");
    q.FieldByName("ALIQUOTA_REDUCAO").setAsFloat(20);
    EXPECT_EQ(recusa(*f), "É necessário Informar o campo Código Veículo! | CODIGO_VEICULO | &CTRC");
    // A vehicle without its RNTRC.
    q.FieldByName("CODIGO_VEICULO").setAsFloat(15221);
    EXPECT_EQ(recusa(*f),
              "É necessário cadastrar Registro Nacional de Transportadores(RNTRC) no cadastro de Bens! | CODIGO_VEICULO | &CTRC");
    // The demo vehicle gets past the registration check, so the next refusal can only come from a
    // later one.
    q.FieldByName("CODIGO_VEICULO").setAsFloat(1520);
    q.FieldByName("SITUACAO_TRIBUTACAO_ICMS").setAsString("999");
    // The situation's existence is checked after the vehicle, separately from the earlier check
    // that it was filled in at all.
    EXPECT_EQ(recusa(*f), "Situação Tributária ICMS inexistente ! | SITUACAO_TRIBUTACAO_ICMS | &CTRC");
    q.FieldByName("SITUACAO_TRIBUTACAO_ICMS").setAsString("000");

    // A trip of another driver asks; No keeps the row in insert, unsaved.
    dataBase().execute("insert into orbek_ven.viagem_transportadora (id_viagem_transportadora, codigo_motorista, placa_veiculo)"
                       " values (15201, 99, 'XXX0000')");
    q.FieldByName("ID_VIAGEM_TRANSPORTADORA").setAsFloat(15201);
    std::vector<std::string> perguntas;
    // Records each question and answers No, so the lists compared below show both which question
    // was asked and that it was asked once.
    auto nao = [&](const std::string& t) { perguntas.push_back(t); return false; };
    // Calls Grava directly because a No ends in SilentAbort, which carries no message, field or
    // page to compare.
    EXPECT_THROW(f->Grava(nao), SilentAbort);
    EXPECT_EQ(perguntas, std::vector<std::string>{kPerguntaViagemFrete});
    // Without the trip its question is no longer asked, which leaves the record 70 question as the
    // only one in the next attempt.
    q.FieldByName("ID_VIAGEM_TRANSPORTADORA").clear();
    // Record 70 on and only the model missing: the question; Yes saves.
    dataBase().execute("insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, serie, registro_70)"
                       " values (15201, 'FRETE', 1, '3', 1)");
    dataBase().execute("update orbek_ven.parametros set categoria_frete_saida = 15201 where codigo_empresa = 152");
    q.FieldByName("SERIE_NF_TRANSPORTADA").setAsString("1");
    q.FieldByName("EMISSAO_NF_TRANSPORTADA").setValue(db::Value(db::DateTime::fromDate(2026, 12, 9)));
    q.FieldByName("TOTAL_NF_TRANSPORTADA").setAsFloat(96000);
    perguntas.clear();
    EXPECT_THROW(f->Grava(nao), SilentAbort);
    EXPECT_EQ(perguntas, std::vector<std::string>{kPerguntaRegistro70Frete});
    EXPECT_EQ(valor("select count(*) from orbek_pec.frete_ctrc where codigo_empresa = 152"), "0");
    // The same bill, still in insert after two answers of No, is saved now because recusa answers
    // Yes by default.
    EXPECT_EQ(recusa(*f), "");
    EXPECT_EQ(valor("select count(*) from orbek_pec.frete_ctrc where codigo_empresa = 152"), "1");
}

// Both forms propose 71 from bill 70. The first saves 71 inside an open transaction and keeps the
// numbering locked; the second waits on its own thread, numbers again after the commit and takes
// 72.
TEST_F(FreteCtrcTest, TwoSavesAtOnceGetTwoNumbers) {
    frete(1520101, 154, 70);
    // Two connections, since the lock only separates sessions, and since a libpq connection must
    // not be used from two threads at once.
    db::Database a, b;
    a.connect(connectionString());
    b.connect(connectionString());
    auto fa = lista(154, &a);
    auto fb = lista(154, &b);
    fa->NovoRegistro();
    fb->NovoRegistro();
    EXPECT_DOUBLE_EQ(fa->Q_Fretes["NUMERO_CTRC"].asFloat(), 71);
    EXPECT_DOUBLE_EQ(fb->Q_Fretes["NUMERO_CTRC"].asFloat(), 71);
    preenche(fa->Q_Fretes);
    preenche(fb->Q_Fretes);
    // With the transaction opened by the caller, the save doesn't end it, and the lock lasts until
    // the commit below.
    a.StartTransaction();
    fa->Grava();  // holds company 154's numbering until a commits
    std::thread outra([&] { fb->Grava(); });
    // Gives the other thread time to reach the lock, so that the waiting really happens. The
    // expected numbers don't depend on the length of the pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    a.Commit();
    // The second save must be finished before the numbers are read; leaving the scope with the
    // thread still joinable would end the program.
    outra.join();
    EXPECT_EQ(valor("select string_agg(numero_ctrc::text, ',' order by numero_ctrc) from orbek_pec.frete_ctrc"
                    " where codigo_empresa = 154"),
              "70,71,72");
}

TEST_F(FreteCtrcTest, ListBoxesPeriodAndLoadingListCondition) {
    // Demo company 2: bills 4 (P), 5 (I), 6 (C) on 4 to 6 December.
    TF_Fretes_CTRC f;
    f.editar_frete = true;
    f.Empresa = 2;
    f.DataInicial = db::DateTime::fromDate(2026, 12, 1);
    f.DataFinal = db::DateTime::fromDate(2026, 12, 31);
    f.FormShow();
    EXPECT_EQ(f.Q_Fretes.RecordCount(), 1);  // pending only at start
    EXPECT_EQ(f.Q_Fretes["PAGO_PAGAR"].asString(), "Pago");
    EXPECT_EQ(f.Q_Fretes["CODIGO_NATUREZA_OPERACAO"].asString(), "5352");
    // No box ticked means no bills, not a list without a filter.
    f.Situacoes = SituacoesFrete{false, false, false};
    f.FiltrarTipo();
    EXPECT_EQ(f.Q_Fretes.RecordCount(), 0);
    f.Situacoes = SituacoesFrete{true, true, true};
    f.FiltrarTipo();
    EXPECT_EQ(f.Q_Fretes.RecordCount(), 3);
    f.Q_Fretes.Locate("ID_FRETE_CTRC", db::Value(15205.0));
    EXPECT_EQ(f.Q_Fretes["PAGO_PAGAR"].asString(), "Pago por");
    // The last day counts: bill 4, issued on the 4th, stays while those of the 5th and 6th drop
    // out.
    f.DataFinal = db::DateTime::fromDate(2026, 12, 4);
    f.FiltrarTipo();
    EXPECT_EQ(f.Q_Fretes.RecordCount(), 1);
    // Opened from "Editar CTRC": the loading-list condition stays for every refresh.
    dataBase().execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, sequencial_romaneio)"
                       " values (1520101, 2, 5501, 15201) on conflict do nothing");
    dataBase().execute("update orbek_pec.frete_ctrc set sequencial_nota_saida = 1520101 where id_frete_ctrc = 15205");
    // Widened again because the bill tied to the loading list was issued on the 5th.
    f.DataFinal = db::DateTime::fromDate(2026, 12, 31);
    f.RestringeRomaneio(15201);
    f.FiltrarTipo();
    ASSERT_EQ(f.Q_Fretes.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(f.Q_Fretes["ID_FRETE_CTRC"].asFloat(), 15205);
    EXPECT_DOUBLE_EQ(f.Q_Fretes["NOTA_SAIDA_TRANSPORTADA"].asFloat(), 5501);
    // Only the middle box, for situation I, is off. Bill 5 disappears, so the loading-list
    // condition narrows what the boxes select and doesn't replace them.
    f.Situacoes = SituacoesFrete{true, false, true};
    f.FiltrarTipo();
    EXPECT_EQ(f.Q_Fretes.RecordCount(), 0);
    f.Situacoes = SituacoesFrete{true, true, true};
    f.FiltrarTipo();
    EXPECT_EQ(f.Q_Fretes.RecordCount(), 1);
    // Puts the demo data back by hand, as the cleanup doesn't cover it: first the bill lets go of
    // the note, then the note is deleted.
    dataBase().execute("update orbek_pec.frete_ctrc set sequencial_nota_saida = null where id_frete_ctrc = 15205");
    dataBase().execute("delete from orbek_mat.nota_saida where sequencial_nota_saida = 1520101");
    // Colours of the grid.
    EXPECT_EQ(TF_Fretes_CTRC::CorFrete("P", false), QColor(Qt::blue));
    EXPECT_EQ(TF_Fretes_CTRC::CorFrete("I", false), QColor(Qt::black));
    EXPECT_EQ(TF_Fretes_CTRC::CorFrete("C", false), QColor(Qt::red));
    EXPECT_EQ(TF_Fretes_CTRC::CorFrete("C", true), QColor(Qt::white));
}

// Each planted bill differs in one respect: the first is pending but of another day, the third is
// of today but issued, and only the second meets both conditions.
TEST_F(FreteCtrcTest, OpeningWithoutEditarFreteShowsTodaysPendingBillsOfTheCurrentCompany) {
    frete(1520101, 152, 201, "P");  // 2026-12-10
    frete(1520102, 152, 202, "P");
    frete(1520103, 152, 203, "I");
    dataBase().execute("update orbek_pec.frete_ctrc set data_emissao = localtimestamp(0)::date"
                       " where id_frete_ctrc in (1520102, 1520103)");
    // The current company belongs to the database session, so it is set on a separate connection
    // and the shared one keeps its own.
    db::Database sessao;
    sessao.connect(connectionString());
    sessao.execute("call pkg_orbek.set_empresa(152)");
    TF_Fretes_CTRC f(&sessao);
    f.Empresa = 2;
    f.FormShow();
    // The 2 assigned before FormShow was replaced by the session's company.
    EXPECT_DOUBLE_EQ(f.Empresa, 152);
    EXPECT_EQ(f.DataInicial, f.DataFinal);
    ASSERT_EQ(f.Q_Fretes.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(f.Q_Fretes["ID_FRETE_CTRC"].asFloat(), 1520102);
}

TEST_F(FreteCtrcTest, ButtonStatesBySituationAndCte) {
    frete(1520101, 152, 201, "P");
    frete(1520102, 152, 202, "I");
    // Moves the cursor to the bill and spells its buttons as one letter each, with a dash for off.
    // R tells that the release button is enabled and v that it is visible: "EPV----R-" is a
    // pending bill with delete, print and view on, and release enabled but hidden.
    auto estados = [](TF_Fretes_CTRC& f, double id) {
        EXPECT_TRUE(f.Q_Fretes.Locate("ID_FRETE_CTRC", db::Value(id)));
        const BotoesFrete& b = f.Botoes;
        return std::string() + (b.Exclui ? "E" : "-") + (b.Print ? "P" : "-") + (b.Visualiza ? "V" : "-") +
               (b.Cancela ? "C" : "-") + (b.Libera ? "L" : "-") + (b.Manifesto ? "M" : "-") +
               (b.ImprimeManifesto ? "I" : "-") + (b.LiberarEmissao ? "R" : "-") + (b.LiberarEmissaoVisivel ? "v" : "-");
    };
    {
        auto f = lista(152);  // without CT-e: the release button hidden
        EXPECT_EQ(estados(*f, 1520101), "EPV----R-");
        EXPECT_EQ(estados(*f, 1520102), "--VCLMIR-");
    }
    {
        parametros({152, "0", 1, "1"});  // CT-e production
        auto f = lista(152);
        EXPECT_EQ(estados(*f, 1520101), "EP-----Rv");
        // The result depends on the line before: under CT-e the print button isn't set for an
        // issued bill, so it stays on from the pending one visited first.
        EXPECT_EQ(estados(*f, 1520102), "-P-----Rv");  // print keeps its state
    }
    {
        // Released and authorised: "for alteration", still enabled in a CT-e company, refused.
        dataBase().execute("update orbek_pec.frete_ctrc set liberado = 1, situacao_cte = 'A' where id_frete_ctrc = 1520102");
        auto f = lista(152);
        f->Q_Fretes.Locate("ID_FRETE_CTRC", db::Value(1520102.0));
        EXPECT_STREQ(f->CaptionLiberarEmissao(), kCaptionLiberarAlteracao);
        EXPECT_TRUE(f->Botoes.LiberarEmissao);
        // The action works on the selection, while the caption follows the cursor, so both have to
        // point to the same bill.
        f->Selecionados = {1520102};
        ui::ScriptedDialogs caixas;
        caixas.answer(ui::mrYes);
        try {
            f->b_liberar_emissaoClick();
            ADD_FAILURE() << "no refusal";
        } catch (const Refusal& r) {
            EXPECT_STREQ(r.what(), "Não é possível Alterar o CTRC, pois o CTRC já está autorizado!");
        }
        EXPECT_EQ(valor("select liberado from orbek_pec.frete_ctrc where id_frete_ctrc = 1520102"), "1");
    }
    // A company whose freight supplier is not registered has no parameter row: as without CT-e.
    dataBase().execute("update orbek_ven.parametros set fornecedor_frete = 999999 where codigo_empresa = 152");
    auto f = lista(152);
    EXPECT_FALSE(f->Parametros.Existe);
    EXPECT_FALSE(f->Botoes.LiberarEmissaoVisivel);
}

// The delete is all or nothing: one issued bill in the selection keeps the two pending ones as
// well, and the refusal names its number, 12.
TEST_F(FreteCtrcTest, DeleteRemovesOnlyPendingBillsAndRefusesASelectionWithAnother) {
    frete(1520101, 152, 11, "P");
    frete(1520102, 152, 12, "I");
    frete(1520103, 152, 13, "P");
    auto f = lista(152);
    f->Q_Fretes.Locate("ID_FRETE_CTRC", db::Value(1520101.0));
    // The button looks at the cursor's bill alone, so it can be enabled over a selection that will
    // be refused.
    EXPECT_TRUE(f->Botoes.Exclui);  // the cursor's bill is pending
    f->Selecionados = {1520101, 1520102, 1520103};
    ui::ScriptedDialogs caixas;
    caixas.answer(ui::mrYes);
    try {
        f->ExcluirFretes();
        ADD_FAILURE() << "no refusal";
    } catch (const Refusal& r) {
        EXPECT_NE(std::string(r.what()).find("CTRC 12."), std::string::npos) << r.what();
    }
    EXPECT_EQ(valor("select count(*) from orbek_pec.frete_ctrc where codigo_empresa = 152"), "3");
    EXPECT_EQ(f->Q_Fretes.RecordCount(), 3);
    f->Selecionados = {1520101, 1520103};
    caixas.answer(ui::mrYes);
    f->ExcluirFretes();
    EXPECT_EQ(valor("select string_agg(numero_ctrc::text, ',') from orbek_pec.frete_ctrc where codigo_empresa = 152"), "12");
}

// A list whose title classification and generation are those of the freight titles: every bill
// needs nothing asked, each generation is recorded.
struct ListaComTitulos : TF_Fretes_CTRC {
    using TF_Fretes_CTRC::TF_Fretes_CTRC;
    std::vector<double> gerados;
    // The bill whose generation fails; 0 matches none of the planted bills, so nothing fails until
    // a test sets it.
    double falhaEm = 0;
    bool PreparaTitulosFrete() override { return true; }
    void GeraNotaTitulo(double Id, bool Liberacao) override {
        EXPECT_TRUE(Liberacao);
        // Thrown before the id is recorded, so gerados holds only generations that succeeded.
        if (Id == falhaEm) throw db::DatabaseError("Fornecedor Nota/Título não Configurado!");
        gerados.push_back(Id);
    }
};

// Three pending bills are released in one go and the generation of the third fails. The first two
// stay marked as released, since their titles already exist, and the third stays as it was.
TEST_F(FreteCtrcTest, ReleaseForEmissionMarksEveryBillItGenerated) {
    parametros({152, "0", 1, "2"});
    frete(1520101, 152, 21);
    frete(1520102, 152, 22);
    frete(1520103, 152, 23);
    ListaComTitulos f;
    f.editar_frete = true;
    f.Empresa = 152;
    f.DataInicial = f.DataFinal = db::DateTime::fromDate(2026, 12, 10);
    f.FormShow();
    f.Q_Fretes.Locate("ID_FRETE_CTRC", db::Value(1520101.0));
    // No transported note on the cursor's bill.
    try {
        f.b_liberar_emissaoClick();
        ADD_FAILURE() << "no refusal";
    } catch (const Refusal& r) {
        EXPECT_STREQ(r.what(), "Não é possível liberar o CTRC para emissão, pois não há notas transportadas cadastradas!");
    }
    // Only the cursor's bill gets a note. Bill 22 has none and is released all the same, so the
    // check covers the cursor's bill and not the whole selection.
    dataBase().execute("insert into orbek_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, numero_documento, modelo_nf)"
                       " values (1520101, 1520101, 1, '55')");
    f.Selecionados = {1520101, 1520102, 1520103};
    f.falhaEm = 1520103;
    EXPECT_THROW(f.b_liberar_emissaoClick(), db::DatabaseError);
    EXPECT_EQ(f.gerados, (std::vector<double>{1520101, 1520102}));
    // Each entry reads number:released+CT-e situation, so "22:1D" is bill 22 released with its
    // CT-e situation still D.
    EXPECT_EQ(valor("select string_agg(numero_ctrc || ':' || liberado || situacao_cte, ',' order by numero_ctrc)"
                    " from orbek_pec.frete_ctrc where codigo_empresa = 152"),
              "21:1D,22:1D,23:0D");
}

TEST_F(FreteCtrcTest, CancelReturnToPendingAndReleaseForAlteration) {
    frete(1520101, 152, 31, "I");
    frete(1520102, 152, 32, "I");
    auto f = lista(152);
    ui::ScriptedDialogs caixas;
    // No selection: the message, nothing changes.
    caixas.answer(ui::mrYes);
    // The refusal comes in spite of the Yes prepared above: with nothing selected, the bill under
    // the cursor isn't taken instead.
    EXPECT_THROW(f->B_CancelaClick(), Refusal);
    f->Selecionados = {1520101, 1520102};
    caixas.answer(ui::mrYes);
    f->B_CancelaClick();
    EXPECT_EQ(valor("select string_agg(situacao, '' order by numero_ctrc) from orbek_pec.frete_ctrc where codigo_empresa = 152"),
              "CC");
    EXPECT_EQ(valor("select count(*) from orbek_pec.frete_ctrc where codigo_empresa = 152 and usuario_cancelamento is null"),
              "0");
    // Return to pending: situation P, altered.
    f->Selecionados = {1520101};
    caixas.answer(ui::mrYes);
    f->B_LiberaClick();
    EXPECT_EQ(valor("select situacao || alterado from orbek_pec.frete_ctrc where id_frete_ctrc = 1520101"), "P1");
    // Release for alteration of a released, not authorised bill.
    dataBase().execute("update orbek_pec.frete_ctrc set liberado = 1, situacao_cte = 'D', situacao = 'I' where id_frete_ctrc = 1520102");
    // The update went round the form, so the list must be read again before the caption can follow
    // the new liberado value.
    f->FiltrarTipo();
    f->Q_Fretes.Locate("ID_FRETE_CTRC", db::Value(1520102.0));
    EXPECT_STREQ(f->CaptionLiberarEmissao(), kCaptionLiberarAlteracao);
    f->Selecionados = {1520102};
    caixas.answer(ui::mrYes);
    f->b_liberar_emissaoClick();
    // "P10" is situation P, altered 1, released 0: the release is withdrawn along with the return
    // to pending. With its CT-e situation at A, the same click is refused.
    EXPECT_EQ(valor("select situacao || alterado || liberado from orbek_pec.frete_ctrc where id_frete_ctrc = 1520102"), "P10");
    // The hooks refuse with their message.
    EXPECT_THROW(f->B_NovoClick(), Refusal);
    EXPECT_THROW(f->B_PrintClick(true), Refusal);
    // Bill 1520102 is still selected from the step above, and the refusal expected here needs an
    // empty selection.
    f->Selecionados.clear();
    try {
        f->SpeedButton1Click();
        ADD_FAILURE() << "no refusal";
    } catch (const Refusal& r) {
        EXPECT_STREQ(r.what(), "É necessário selecionar o(s) fretes !");
    }
}

} // namespace
} // namespace orbek::test
