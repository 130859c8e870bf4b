// The manager's shared services against the test's database: the terminals' emission type and its
// log, the point-of-sale connection refused until it is handed over, the server's clock, the
// retained ICMS-ST recalculation, the lookups of a note's category, the parties authorised to a
// note's XML, and the electronic note of an outgoing note.
#include "edoc/manager/servicos_edoc.h"
#include "edoc/manager/tx2.h"
#include "platform/db/db.h"
#include "tests/support/banco_compartilhado.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

// PQgetvalue gives an empty string for SQL null, so null gets its own mark and an expected empty
// text cannot pass for it. A row that does not exist also reads as "<null>", because PQgetisnull
// reports true outside the result.
std::string valorTexto(const db::Result& r, int linha = 0, int coluna = 0) {
    return PQgetisnull(r.get(), linha, coluna) ? std::string("<null>") : std::string(PQgetvalue(r.get(), linha, coluna));
}

// Company 11901 and its terminals: 1 and 2 active and on-line, 3 active off-line, 4 inactive; one
// terminal of company 11902.
constexpr double kEmpresa = 11901;

} // namespace

// Each test runs inside a transaction that is opened here and rolled back afterwards. The services
// called without a database argument still find these uncommitted rows, so they must work on this
// same connection; on another one they would see nothing.
struct ServicosEDocTest : ::testing::Test {
    db::Database& banco = bancoCompartilhado();

    // A transaction left open by an earlier test is dropped first, so the inserts below start from
    // the committed state of the database.
    void SetUp() override {
        if (banco.InTransaction()) banco.Rollback();
        banco.StartTransaction();
        // Terminal 119002 differs on purpose: its mode is in lower case, so the on-line match must
        // ignore case, and it already holds a date and a reason, so a test can see them replaced,
        // cleared or copied to the log.
        banco.execute("insert into orbek_pdv.pdv (sequencial_pdv, codigo_empresa, ativo, modo_integracao, tipo_emissao,"
                      " contingencia_data, contingencia_motivo) values"
                      " (119001, 11901, 1, 'ONLINE', 1, null, null),"
                      " (119002, 11901, 1, 'online', 1, timestamp '2026-12-01 10:00:00', 'antes'),"
                      " (119003, 11901, 1, 'OFFLINE', 1, null, null),"
                      " (119004, 11901, 0, 'ONLINE', 1, null, null),"
                      " (119005, 11902, 1, 'ONLINE', 1, null, null)");
    }
    // The check is needed because a test may have ended the fixture's transaction itself.
    void TearDown() override {
        if (banco.InTransaction()) banco.Rollback();
    }
    // Returns the first column of the first row as text, so a test can check several rows at once
    // by joining them into one string in SQL.
    std::string um(const std::string& sql) { return valorTexto(banco.execute(sql)); }
};

TEST_F(ServicosEDocTest, TheEmissionTypeGoesToEveryActiveTerminalOfTheCompanyAndAZeroDateClearsTheDate) {
    AtualizarTipoEmissaoPDVs("9", TTipoConexao::tcBDE, kEmpresa, "Sefaz fora",
                             db::DateTime::fromParts(2026, 12, 19, 9, 30, 0));
    // Each terminal reads as id:type:date:reason. The off-line terminal 119003 changes with the
    // other two active ones, while the inactive 119004 and company 11902's 119005 keep type 1 and
    // no date or reason.
    EXPECT_EQ(um("select string_agg(sequencial_pdv || ':' || tipo_emissao || ':' || coalesce(to_char(contingencia_data,"
                 " 'DD/MM/YYYY HH24:MI'), '-') || ':' || coalesce(contingencia_motivo, '-'), ',' order by sequencial_pdv)"
                 " from orbek_pdv.pdv where sequencial_pdv between 119001 and 119005"),
              "119001:9:19/12/2026 09:30:Sefaz fora,119002:9:19/12/2026 09:30:Sefaz fora,"
              "119003:9:19/12/2026 09:30:Sefaz fora,119004:1:-:-,119005:1:-:-");
    // The empty reason must end up as null and not as an empty text, since the count below asks
    // for "is null"; a default-constructed DateTime does the same to the date. All three active
    // terminals must match, including 119002, which began with both values set.
    AtualizarTipoEmissaoPDVs("1", TTipoConexao::tcBDE, kEmpresa, "", db::DateTime());
    EXPECT_EQ(um("select count(*) from orbek_pdv.pdv where codigo_empresa = 11901 and ativo = 1"
                 " and contingencia_data is null and contingencia_motivo is null and tipo_emissao = 1"),
              "3");
}

TEST_F(ServicosEDocTest, AReasonOrTypeThatCannotBeStoredIsRefusedBeforeAnythingIsWritten) {
    // A quote and a semicolon are only text: the values are bound.
    const std::string motivo = "Sefaz fora'; delete from orbek_pdv.pdv; --";
    AtualizarTipoEmissaoPDVs("5", TTipoConexao::tcBDE, kEmpresa, motivo, db::DateTime());
    // The doubled quote is SQL's way of writing the single one in motivo. Three matches show that
    // the text was stored character for character and that the delete inside it never ran.
    EXPECT_EQ(um("select count(*) from orbek_pdv.pdv where codigo_empresa = 11901 and contingencia_motivo = "
                 "'Sefaz fora''; delete from orbek_pdv.pdv; --'"),
              "3");
    // One case for a reason of 257 characters and two for a type that is not a number, one of them
    // empty. The type's message quotes the refused text, so an empty type shows as two adjacent
    // quotes.
    const struct {
        std::string tipo;
        std::string motivo;
        std::string mensagem;
    } casos[] = {
        {"9", std::string(257, 'x'), kMsgMotivoLongo},
        {"FS", "ok", "Tipo de emissão inválido: \"FS\"."},
        {"", "ok", "Tipo de emissão inválido: \"\"."},
    };
    for (const auto& c : casos) {
        try {
            // ADD_FAILURE records the missing exception without leaving the loop, so the remaining
            // cases still run.
            AtualizarTipoEmissaoPDVs(c.tipo, TTipoConexao::tcBDE, kEmpresa, c.motivo, db::DateTime());
            ADD_FAILURE() << c.tipo;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
    }
    // Type 5 comes from the first, accepted call. Finding it on all three terminals shows that
    // none of the refused calls wrote a type before failing.
    EXPECT_EQ(um("select count(*) from orbek_pdv.pdv where codigo_empresa = 11901 and tipo_emissao = 5"), "3");
}

TEST_F(ServicosEDocTest, TheLogGivesTheChangerItsReasonAndTheOtherOnlineTerminalsThePrefixedTextCutAt256) {
    // 14 + 230 + 4 = 248 characters: short enough to be stored whole for the terminal that made
    // the change. The other terminals' text puts a 48-character prefix before it, 296 in all, so
    // there the cut at 256 leaves 208 characters of the reason and loses the closing "fim".
    const std::string motivo = "Queda de rede " + std::string(230, 'r') + " fim";
    // Terminal 119002 makes the change. 77 is expected back as id_usuario and "OFFLINE" as
    // contingencia_forma; the call passes no date, so the log has to find one itself.
    InserirLogTipoEmissao(119002, "9", 77, kEmpresa, motivo, "QUALQUER", "OFFLINE", TTipoConexao::tcBDE);
    // Ordering by terminal fixes the rows for the checks below: row 0 is 119001, the other on-line
    // terminal, and row 1 is 119002, the one that made the change.
    const db::Result r = banco.execute(
        "select sequencial_pdv::text, motivo, tipo_emissao::text, id_usuario::text, contingencia_forma,"
        "       to_char(data, 'DD/MM/YYYY HH24:MI'), (data is not null)::text"
        "  from orbek_pdv.pdv_log_tipo_emissao where sequencial_pdv between 119001 and 119005 order by sequencial_pdv");
    // ASSERT and not EXPECT: with fewer rows the reads below would go past the end of the result.
    ASSERT_EQ(PQntuples(r.get()), 2);  // the off-line, inactive and other company's terminals get none
    EXPECT_EQ(valorTexto(r, 0, 0), "119001");
    const std::string outro = valorTexto(r, 0, 1);
    // Comparing with motivoLogOutroPDV ties the stored text to the function that builds it; the
    // two checks that follow pin its length and its beginning independently of that function.
    EXPECT_EQ(outro, motivoLogOutroPDV(119002, motivo));
    EXPECT_EQ(outro.size(), 256u + 1u);  // 256 characters, "ã" two bytes
    EXPECT_EQ(outro.rfind("Tipo Emissão Alterado pelo PDV:  119002 Motivo: Queda de rede ", 0), 0u);
    EXPECT_EQ(valorTexto(r, 0, 6), "true");  // no contingency date: now
    EXPECT_EQ(valorTexto(r, 1, 0), "119002");
    EXPECT_EQ(valorTexto(r, 1, 1), motivo);
    EXPECT_EQ(valorTexto(r, 1, 2), "9");
    EXPECT_EQ(valorTexto(r, 1, 3), "77");
    EXPECT_EQ(valorTexto(r, 1, 4), "OFFLINE");
    EXPECT_EQ(valorTexto(r, 1, 5), "01/12/2026 10:00");  // the terminal's contingency date
}

TEST_F(ServicosEDocTest, TheLogNamesThePlainLoginThatWroteItWhateverNameItSends) {
    banco.Rollback();  // the login writes on its own; the fixture's terminals are not needed
    // The row is written outside the fixture's transaction, so no rollback removes it. The
    // destructor deletes it even when a check fails or throws, then opens a transaction again, as
    // the fixture had. Being declared before login, it runs after that connection is gone.
    struct Limpa {
        db::Database& b;
        ~Limpa() {
            b.execute("delete from orbek_pdv.pdv_log_tipo_emissao where id_pdv_log_tipo_emissao = 119901");
            b.StartTransaction();
        }
    } limpa{banco};
    // A second connection under an ordinary login: the rule tested here belongs to the database,
    // so it has to hold for SQL sent directly, without the manager's functions.
    db::Database login;
    login.connect(connectionString("FINANCEIRO", "financeiro"));
    login.execute("insert into orbek_pdv.pdv_log_tipo_emissao (id_pdv_log_tipo_emissao, sequencial_pdv, motivo, usuario)"
                  " values (119901, 119001, 'x', 'ADMINISTRADOR')");
    // Read through the shared connection, which can see the row because the login's insert was
    // committed on its own. The name sent, ADMINISTRADOR, has been replaced by the connected
    // login's.
    EXPECT_EQ(um("select usuario from orbek_pdv.pdv_log_tipo_emissao where id_pdv_log_tipo_emissao = 119901"), "FINANCEIRO");
    // Replacing the name on insert would be worth little if it could be changed later, so an
    // update of the stored name must fail too.
    EXPECT_THROW(login.execute("update orbek_pdv.pdv_log_tipo_emissao set usuario = 'ADMINISTRADOR'"
                               " where id_pdv_log_tipo_emissao = 119901"),
                 std::exception);
    // The same login is also refused a row in the user preferences, here with the database's own
    // error type.
    EXPECT_THROW(login.execute("insert into orbek.usuario_preferencias (id_entidade, utiliza_impressao_edoc, impressora)"
                               " values (119901, 1, 'HP')"),
                 db::DatabaseError);
}

// Here the connection type is tcDBE; the other tests pass tcBDE, which differs only in the order
// of two letters.
TEST_F(ServicosEDocTest, ThePointOfSaleConnectionIsRefusedUntilItIsHandedOverAndNothingIsWritten) {
    try {
        AtualizarTipoEmissaoPDVs("9", TTipoConexao::tcDBE, kEmpresa, "x", db::DateTime());
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), kMsgConexaoPDV);
    }
    EXPECT_THROW(InserirLogTipoEmissao(119001, "9", 1, kEmpresa, "x", "U", "", TTipoConexao::tcDBE), std::exception);
    // The fixture gives every terminal type 1, so a single terminal with type 9 would mean that
    // the refused call had written before it failed.
    EXPECT_EQ(um("select count(*) from orbek_pdv.pdv where tipo_emissao = 9"), "0");
    EXPECT_EQ(um("select count(*) from orbek_pdv.pdv_log_tipo_emissao where sequencial_pdv = 119001"), "0");
}

TEST_F(ServicosEDocTest, TheServerDateComesFromTheConnectionGiven) {
    const db::DateTime agora = ServerDate(banco);
    // Only the date is compared, because the time may move on between the two calls.
    EXPECT_EQ(fDataServidor(banco).date(), agora.date());
    // The first ten characters of the ISO text are YYYY-MM-DD, the same form that to_char gives.
    // Asking the database for the expected value keeps the test independent of the client
    // machine's clock.
    EXPECT_EQ(agora.toIso().substr(0, 10), um("select to_char(localtimestamp(0), 'YYYY-MM-DD')"));
    // This database was never connected, so the query behind fDataServidor must fail, and the
    // caller gets the fixed message kMsgErroDataServidor in place of the underlying error.
    db::Database fechado;
    try {
        fDataServidor(fechado);
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), kMsgErroDataServidor);
    }
}

TEST_F(ServicosEDocTest, TheRetainedUnitsOfTheOtherNotesAreRecalculatedWithinTheCallersTransaction) {
    // Incoming note 119501: 100 units of material 7 (two items) and 10 of material 8 (no item: skipped).
    banco.execute("insert into orbek_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,"
                  " quantidade) values (119501, 119501, 7, 60), (119502, 119501, 7, 40)");
    // Every row starts with 0 available units, so any other value afterwards comes from the
    // recalculation. Notes 119601 and 119602 are the "others" whose use counts against material 7;
    // the 30 units of 119600 do not count.
    banco.execute("insert into orbek_ven.controle_icmsst_retido (id_controle_icmsst_retido, sequencial_nota_saida,"
                  " sequencial_nota_entrada, codigo_material, unidades_utilizadas, unidades_disponiveis) values"
                  " (119511, 119600, 119501, 7, 30, 0),"   // the note being undone
                  " (119512, 119601, 119501, 7, 20, 0),"   // another note: the first row gets the balance
                  " (119513, 119602, 119501, 7, 45, 0),"
                  " (119514, 119600, 119501, 8, 5, 0),"
                  " (119515, 119601, 119501, 8, 5, 0)");
    // 100 units came in and the others use 20 + 45 = 65, so 35 are left. They go to 119512, the
    // first row of another note, and the result 1 stands for that one update; material 8 has no
    // incoming item and adds nothing.
    EXPECT_EQ(AtualizarControleICMSSTRetido("119600"), 1);
    EXPECT_EQ(um("select string_agg(id_controle_icmsst_retido || '=' || unidades_disponiveis, ',' order by id_controle_icmsst_retido)"
                 " from orbek_ven.controle_icmsst_retido where sequencial_nota_entrada = 119501"),
              "119511=0,119512=35,119513=0,119514=0,119515=0");
    // Used up by the others: nothing changes.
    banco.execute("update orbek_ven.controle_icmsst_retido set unidades_utilizadas = 80 where id_controle_icmsst_retido = 119513");
    // The others now use 20 + 80 = 100, leaving a balance of 0. The 1 is a marker: a recalculation
    // that wrote the zero would overwrite it, while one that skips the row leaves it in place.
    banco.execute("update orbek_ven.controle_icmsst_retido set unidades_disponiveis = 1 where id_controle_icmsst_retido = 119512");
    EXPECT_EQ(AtualizarControleICMSSTRetido("119600"), 0);
    EXPECT_EQ(um("select unidades_disponiveis from orbek_ven.controle_icmsst_retido where id_controle_icmsst_retido = 119512"), "1");
    EXPECT_TRUE(banco.InTransaction());  // nothing committed: the caller decides
    // The note number is passed as text, so a value that is more than a number has to be refused
    // with an exception.
    EXPECT_THROW(AtualizarControleICMSSTRetido("119600; drop"), std::exception);
}

TEST_F(ServicosEDocTest, TheCategoryLookupsAndTheAuthorisedPartiesOfANote) {
    // Only the first of the two notes has a category. With the unknown id 119799 used below, this
    // covers a category found, a null category and no note at all; the last two must both give an
    // empty text and no error.
    banco.execute("insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, cnpj_intermediador,"
                  " identificacao_perfil) values (119701, 'Marketplace', '12345678000195', 'loja-orbek')");
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, categoria) values (119701, 'D', 119701),"
                  " (119702, 'D', null)");
    EXPECT_EQ(CNPJIntermediadorNota(119701), "12345678000195");
    EXPECT_EQ(PerfilCategoriaNota(119701), "loja-orbek");
    EXPECT_EQ(CNPJIntermediadorNota(119702), "");
    EXPECT_EQ(PerfilCategoriaNota(119799), "");

    // The documents are stored with punctuation and one is too short. Once reduced to digits, 14
    // make a CNPJ line, 11 make a CPF line and 3 fit neither.
    banco.execute("insert into orbek_ven.entidade (id_entidade, nome, cpf_cnpj) values"
                  " (119701, 'Contador', '12.345.678/0001-95'), (119702, 'Sócio', '123.456.789-09'), (119703, 'Curto', '123')");
    banco.execute("insert into orbek_nfe.nota_fiscal_autoriza_xml (id_nota_fiscal, id_entidade) values"
                  " (119701, 119701), (119701, 119702), (119702, 119703)");
    // The vector starts with a line already in it, so the comparison also shows that the parties
    // are appended and the earlier text stays. Each party gets its own INCLUIRPARTE and
    // SALVARPARTE pair.
    std::vector<std::string> tx2{"INCLUIR"};
    GerarAutorizadosXML(tx2, 119701);
    EXPECT_EQ(tx2, (std::vector<std::string>{"INCLUIR", "INCLUIRPARTE=AUTXML", "CNPJ_GA02=12345678000195",
                                             "SALVARPARTE=AUTXML", "INCLUIRPARTE=AUTXML", "CPF_GA03=12345678909",
                                             "SALVARPARTE=AUTXML"}));
    std::vector<std::string> recusado{"INCLUIR"};
    EXPECT_THROW(GerarAutorizadosXML(recusado, 119702), ErroTX2);
    // A refused party must leave the caller's lines as they were; a half-written part without its
    // closing line would spoil the whole document.
    EXPECT_EQ(recusado, std::vector<std::string>{"INCLUIR"});
}

TEST_F(ServicosEDocTest, AnOutgoingNoteGetsItsElectronicNoteThroughTheOneRoutineAndKeepsIt) {
    // Issue and departure get different hours, 08:00 and 09:00, so the check on data_saida_entrada
    // can tell which of the two was copied.
    banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie,"
                  " data_emissao, data_saida, valor_total, sequencial_categoria_pedido)"
                  " values (119801, 1, 8080, '1', 'NFE', timestamp '2026-12-19 08:00:00', timestamp '2026-12-19 09:00:00', 99.5, 3)");
    const std::string id = um("select pkg_nota_fiscal.gerar_nfe(119801, 'F', 0)::text");
    // The total changes between the two calls. The second must return the same id and yet carry
    // the new value, 120 and not 99.5: the electronic note is refreshed, not created again.
    banco.execute("update orbek_mat.nota_saida set valor_total = 120 where sequencial_nota_saida = 119801");
    EXPECT_EQ(um("select pkg_nota_fiscal.gerar_nfe(119801, 'F', 1)::text"), id);
    // With one row expected, max() only lets the columns stand beside count(*) without grouping; a
    // duplicate note would show in the leading count.
    EXPECT_EQ(um("select count(*) || ':' || max(tipo_documento) || ':' || max(numero_documento) || ':' || max(valor_total)"
                 " || ':' || max(categoria) || ':' || to_char(max(data_saida_entrada), 'HH24:MI')"
                 " from orbek_nfe.nota_fiscal where origem = 'F' and sequencial_nota = 119801"),
              "1:S:8080:120:3:09:00");
    // The link is kept on both sides: the routine also writes the new id back to the outgoing
    // note.
    EXPECT_EQ(um("select id_nota_fiscal::text from orbek_mat.nota_saida where sequencial_nota_saida = 119801"), id);
    // An entry note called by another entry origin keeps its one electronic note.
    banco.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada)"
                  " values (119802, 1, 77)");
    // The origins 'FE' and 'FEA' differ but name the same entry note, so the second call has to
    // find the first one's electronic note; matching on the exact origin would create a second.
    const std::string e = um("select pkg_nota_fiscal.gerar_nfe(119802, 'FE', 0)::text");
    EXPECT_EQ(um("select pkg_nota_fiscal.gerar_nfe(119802, 'FEA', 0)::text"), e);
    EXPECT_EQ(um("select count(*) from orbek_nfe.nota_fiscal where sequencial_nota = 119802"), "1");
    // Kept as the last statement: in PostgreSQL an error leaves the transaction refusing further
    // commands until it is rolled back, which TearDown does.
    EXPECT_THROW(banco.execute("select pkg_nota_fiscal.gerar_nfe(119801, 'DS', 0)"), db::DatabaseError);
}

// While the note is in typing its electronic note names the nature of the operation of its tax
// lines (the CFOP codes with their names, cut to the text's 60 characters) and its client's entity
// as the recipient; without tax lines the nature it had stays; an authorised note keeps both.
TEST_F(ServicosEDocTest, TheNatureOfTheOperationAndTheRecipientFollowTheNoteOnlyWhileItIsInTyping) {
    banco.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie,"
                  " data_emissao, valor_total, codigo_cliente) values (119811, 1, 8081, '1', 'NFE', timestamp '2026-12-19 08:00:00',"
                  " 50, 5101)");
    const std::string id = um("select pkg_nota_fiscal.gerar_nfe(119811, 'F', 0)::text");
    banco.execute("update orbek_nfe.nota_fiscal set natureza_operacao = 'VENDA' where id_nota_fiscal = " + id);
    // Runs the routine again and reads both followed fields at once. Joining with || gives null if
    // either is null, so a lost recipient would show as "<null>" and not as a partly right text.
    const auto gera = [&] {
        um("select pkg_nota_fiscal.gerar_nfe(119811, 'F', 1)::text");
        return um("select natureza_operacao || ' | ' || id_entidade_dest from orbek_nfe.nota_fiscal where id_nota_fiscal = " + id);
    };
    // Client 5101 resolves to entity 6101, the recipient, and with no tax line yet the nature set
    // by hand survives the call.
    EXPECT_EQ(gera(), "VENDA | 6101");
    // The lines are entered out of order and 5102 appears twice under different tax types. The
    // expected text lists each code once, in ascending order, and is exactly 60 characters long,
    // so the name of 6102 ends at "Venda".
    banco.execute("insert into orbek_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida,"
                  " codigo_natureza_operacao, codigo_tipo_imposto) values (1198111, 119811, 6102, 1), (1198112, 119811, 5102, 1),"
                  " (1198113, 119811, 5102, 5)");
    EXPECT_EQ(gera(), "5102 Venda de mercadoria adquirida de terceiros / 6102 Venda | 6101");
    // From here on the note is authorised. Both sources then change, a tax line removed and
    // another client set, so the unchanged result comes from the situation and not from a lack of
    // anything to update.
    banco.execute("update orbek_nfe.nota_fiscal set situacao = 'A' where id_nota_fiscal = " + id);
    banco.execute("delete from orbek_fis.tributacao_saida where sequencial_nota_saida = 119811 and codigo_natureza_operacao = 6102");
    banco.execute("update orbek_mat.nota_saida set codigo_cliente = 5102 where sequencial_nota_saida = 119811");
    EXPECT_EQ(gera(), "5102 Venda de mercadoria adquirida de terceiros / 6102 Venda | 6101");
}

TEST_F(ServicosEDocTest, TheManagersChecksOfGuidesOpenTitlesAndTheNotesCompany) {
    // Company 1 asks for guides and company 2 does not. The upsert is needed because the parameter
    // rows may already exist in the shared database.
    banco.execute("insert into orbek_pec.parametro_ordem_compra_gado (codigo_empresa, informar_guia_recolhimento)"
                  " values (1, 1), (2, 0) on conflict (codigo_empresa) do update"
                  " set informar_guia_recolhimento = excluded.informar_guia_recolhimento");
    banco.execute("insert into orbek_pec.ordem_compra_guia_rec_icms (id_ordem_compra_guia_rec_icms, id_ordem_compra_gado,"
                  " sequencial_nota_entrada, numero_guia) values (119951, 119951, 1, 'GR-1'), (119952, 119952, 1, ' ')");
    EXPECT_TRUE(existeGuiaRecolhimento(119951, 1));
    EXPECT_FALSE(existeGuiaRecolhimento(119952, 1));  // a blank guide number is no guide
    EXPECT_FALSE(existeGuiaRecolhimento(119951, 2));  // the company does not ask for guides

    // A title counts as open while data_baixa is null: 119951 is settled and 119952 is open. Each
    // is tied to the outgoing note of the same number.
    banco.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, valor, data_baixa) values"
                  " (119951, 10, timestamp '2026-12-01 00:00:00'), (119952, 10, null)");
    banco.execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
                  " values (119951, 119951), (119952, 119952)");
    // semTitulosAbertosNotas takes no argument and reads its notes from clausula_in under key 9,
    // so rows left under that key would change the answer.
    banco.execute("delete from orbek.clausula_in where chave = 9");
    banco.execute("insert into orbek.clausula_in (chave, numero) values (9, 119951)");
    EXPECT_TRUE(semTitulosAbertosNotas());
    // The list now holds both notes; one open title among them is enough to turn the answer to
    // false.
    banco.execute("insert into orbek.clausula_in (chave, numero) values (9, 119952)");
    EXPECT_FALSE(semTitulosAbertosNotas());

    banco.execute("insert into orbek_ven.controle_icmsst_retido (sequencial_nota_saida, sequencial_nota_entrada, codigo_material)"
                  " values (119953, 1, 1), (119953, 1, 2), (119954, 1, 1)");
    // Two rows are deleted and the result is still 0, so the return value is not a row count. Only
    // note 119954's row remains.
    EXPECT_EQ(excluirControleICMSSTRetido(119953), 0);
    EXPECT_EQ(um("select string_agg(sequencial_nota_saida::text, ',') from orbek_ven.controle_icmsst_retido"
                 " where sequencial_nota_saida in (119953, 119954)"),
              "119954");
    banco.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, codigo_empresa) values (119955, 'D', 7)");
    EXPECT_EQ(empresaNota(119955), 7);
    // An unknown note gives 0 and raises no error, so a caller must treat 0 as "no company".
    EXPECT_EQ(empresaNota(119956), 0);
}
