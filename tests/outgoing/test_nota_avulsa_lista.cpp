// The stand-alone note list on companies 1461 (the list's) and 1462 (a transfer's destination,
// reached through the site "filial1462"): the situation boxes, delete, the manager's selection, the
// paper-note cancellation in one transaction and the discount's percentage.
#include "frame/u_orbek_clausula_in.h"
#include "outgoing/u_nota_avulsa.h"
#include "outgoing/u_nota_avulsa_cancela.h"
#include "outgoing/u_nota_avulsa_lista_tela.h"
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "platform/db/sitios.h"
#include "platform/ui/messages.h"
#include "tests/outgoing/outgoing_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orbek::test {
namespace {

// Held as double because the forms and queries compare codes as floating point; 1461 is exact in a
// double, so the == tests against it below are reliable.
constexpr double kEmpresaLista = 1461;
// The name must equal the dblink text that the transfer test writes into company 1462. That test
// spells it out again as a literal, so change both together.
const char* const kSitioLista = "filial1462";

// Runs before and after each test, so rows left by an interrupted run do no harm. A test that
// stopped inside a transaction would have its deletes undone or refused, hence the rollback first.
// Rows are then removed from the dependent ones up to the companies.
void limpaLista() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    // Spliced as a subselect into the deletes that follow, so the notes themselves must stay until
    // those have run. Deleting nota_saida earlier would make the subselect empty and leave
    // instructions, titles, items and transfers behind.
    const char* notas = "select sequencial_nota_saida from orbek_mat.nota_saida where codigo_empresa in (1461, 1462)";
    // Instructions and titles are both found through the link table, which is why
    // relacionamento_titulo_receber is emptied after the two of them and not before.
    d.execute(std::string("delete from orbek_fin.instrucao_titulo where sequencial_titulo_receber in ("
                          "select sequencial_titulo_receber from orbek_fin.relacionamento_titulo_receber where sequencial_nota_saida in (") +
              notas + "))");
    d.execute(std::string("delete from orbek_fin.titulo_receber where sequencial_titulo_receber in ("
                          "select sequencial_titulo_receber from orbek_fin.relacionamento_titulo_receber where sequencial_nota_saida in (") +
              notas + "))");
    d.execute(std::string("delete from orbek_fin.relacionamento_titulo_receber where sequencial_nota_saida in (") + notas + ")");
    d.execute(std::string("delete from orbek_mat.item_nota_servico where sequencial_nota_saida in (") + notas + ")");
    d.execute(std::string("delete from orbek_mat.transferencia where sequencial_nota_saida in (") + notas + ")");
    d.execute("delete from orbek_mat.nota_saida where codigo_empresa in (1461, 1462)");
    // The supplier condition catches an incoming note from supplier 14601 whatever company it was
    // entered for, before that supplier is deleted below.
    d.execute("delete from orbek_mat.nota_entrada where codigo_empresa in (1461, 1462) or codigo_fornecedor = 14601");
    // The cancellation's write-offs, once their titles are gone (a receipt of a title still there
    // would need the right to cancel settlements).
    d.execute("delete from orbek_fin.recebimento_titulo where sequencial_titulo_receber between 1461000 and 1469999");
    // Goes after the receipts, because a write-off carries this code in codigo_tipo_baixa. The
    // write-off test inserts the type; for the other tests this deletes nothing.
    d.execute("delete from orbek_fin.tipo_baixa where codigo_tipo_baixa = 14601");
    // Assets follow the service items, whose id_bem points at them.
    d.execute("delete from orbek_fis.bem where id_bem between 14601 and 14609");
    d.execute("delete from orbek_mat.almoxarifado where codigo_almoxarifado = 14621");
    d.execute("delete from orbek_mat.fornecedor where codigo_fornecedor = 14601");
    d.execute("delete from orbek_fin.cliente where codigo_cliente = 14601");
    d.execute("delete from orbek_ven.categoria_pedido where sequencial_categoria_pedido in (14601, 14602)");
    d.execute("delete from orbek_ven.parametros where codigo_empresa in (1461, 1462)");
    // Companies go last: notes, parameters and the destination store room all carry their codes.
    d.execute("delete from orbek_fis.empresa where codigo_empresa in (1461, 1462)");
}

// Each test starts from the same two companies, two categories and one customer, adds notes and
// titles with the static helpers, then drives either the list form or CancelaNotaAvulsaPapel
// directly. Results are read back with SQL, so what is checked is the stored state and not just
// what the form shows.
struct NotaAvulsaListaTest : ::testing::Test {
    static void SetUpTestSuite() {
        // The site is registered with the tests' own connection string, so the "remote"
        // destination is the test database itself. An incoming note inserted here is therefore
        // what the transfer check finds when it goes through the site.
        db::RegistraSitio(kSitioLista, connectionString());
        // A title that cannot be cancelled: the failure after the note's cancellation.
        dataBase().execute(
            "create or replace function orbek_fin.teste_falha_instrucao_1469() returns trigger language plpgsql as $$"
            " begin if new.sequencial_titulo_receber = 1469999 and new.codigo_instrucao_cobranca = 2 then raise exception 'falha de teste'; end if; return new; end $$");
        // A run that ended before the suite's teardown leaves the trigger in place, and creating
        // it again under the same name would fail. The function needs no such step because it is
        // created with "or replace".
        dataBase().execute("drop trigger if exists teste_falha_instrucao_1469 on orbek_fin.instrucao_titulo");
        // Raising in a before-insert trigger aborts the statement. It fires for title 1469999 with
        // instruction 2 alone, so titulo() can still give that title its ordinary instruction 9.
        dataBase().execute("create trigger teste_falha_instrucao_1469 before insert on orbek_fin.instrucao_titulo"
                           " for each row execute function orbek_fin.teste_falha_instrucao_1469()");
    }
    static void TearDownTestSuite() {
        // The trigger has to go before its function: PostgreSQL refuses to drop a function that a
        // trigger still depends on.
        dataBase().execute("drop trigger if exists teste_falha_instrucao_1469 on orbek_fin.instrucao_titulo");
        dataBase().execute("drop function if exists orbek_fin.teste_falha_instrucao_1469()");
        db::RemoveSitio(kSitioLista);
    }
    // Cleans first, then inserts parents before the rows that name them. Notes and titles are left
    // to the tests.
    void SetUp() override {
        limpaLista();
        db::Database& d = dataBase();
        d.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade)"
                  " values (1461, 'EMPRESA DA LISTA', 'SP', 'FRIG'), (1462, 'FILIAL DESTINO', 'MS', 'FRIG')");
        // Both companies cancel titles with instruction 2, the number the failure trigger and the
        // later counts look for. The settlement type for cancellations is left unset, and the
        // write-off test depends on that for its refusal.
        d.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe, tipo_emissor,"
                  " codigo_instrucao_cancelamento) values (1461, 1, 1, 1, 2), (1462, 0, 2, 0, 2)");
        // The two categories differ in controle_patrimonial: 14602 is the one used for the note
        // that moves an asset.
        d.execute("insert into orbek_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, permite_nota_avulsa,"
                  " controle_patrimonial) values (14601, 'AVULSA DA LISTA', 1, 1, 0), (14602, 'AVULSA PATRIMONIAL', 1, 1, 1)");
        // Customer and supplier share entity 14601, so the party the note is issued to and the
        // supplier of the incoming note are one and the same.
        d.execute("insert into orbek_fin.cliente (codigo_cliente, nome_cliente, uf, id_entidade) values (14601, 'FILIAL', 'MS', 14601)");
        d.execute("insert into orbek_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) values (14601, 14601, 'FILIAL')");
        // A transfer names just a store room. This row is what leads from store room 14621 to
        // company 1462, and from there to its site.
        d.execute("insert into orbek_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) values (14621, 1462, 'DESTINO')");
    }
    void TearDown() override { limpaLista(); }

    // An empty Situacao and an IdNfe of 0 are stored as null by the nullif calls, so nota(1461001,
    // 501, "NF", "") makes an unissued note without an electronic one. The remark 'ANTES' is a
    // marker: if it is still there after a cancellation attempt, the note was not touched.
    static void nota(int Seq, double Numero, const char* Especie, const char* Situacao, double IdNfe = 0,
                     double Categoria = 14601) {
        dataBase().execute(
            "insert into orbek_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie,"
            " sequencial_categoria_pedido, codigo_cliente, data_emissao, data_saida, total_produtos, valor_total, situacao,"
            " id_nota_fiscal, codigo_indice, tipo_frete, finalidade_emissao, observacoes_livros_fiscais)"
            " values ($1, 'M', 1461, $2, $3, '1', $6, 14601, current_date, current_date, 100, 100, nullif($4, ''),"
            " nullif($5, 0), 1, 'C', '1', 'ANTES')",
            {db::Value(Seq), db::Value(Numero), db::Value(std::string(Especie)), db::Value(std::string(Situacao)),
             db::Value(IdNfe), db::Value(Categoria)});
    }
    // Writes the title and its link to the note; the cleanup finds titles by that link. The
    // optional instruction is 9, so it can be told from the 2 that a cancellation adds. No value
    // is set, which leaves nothing to write off unless a test fills it in.
    static void titulo(int Seq, int Nota, bool ComInstrucao) {
        db::Database& d = dataBase();
        d.execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) values ($1, $2)",
                  {db::Value(Seq), db::Value(Nota)});
        d.execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
                  " values ($1, $2)",
                  {db::Value(Seq), db::Value(Nota)});
        if (ComInstrucao)
            d.execute("insert into orbek_fin.instrucao_titulo (sequencial_titulo_receber, codigo_instrucao_cobranca)"
                      " values ($1, 9)",
                      {db::Value(Seq)});
    }
    // Builds the list form without its window and runs one search. The filters are set between
    // FormShow and B_LocalizaClick, and both dates are emptied so that the period excludes
    // nothing. Insert the notes first: a note added later appears after another search.
    static std::unique_ptr<TF_Nota_Avulsa> lista(SituacoesNotaAvulsa Situacoes = {}) {
        auto f = std::make_unique<TF_Nota_Avulsa>(&dataBase());
        f->FormShow();
        f->Empresa = kEmpresaLista;
        f->Situacoes = Situacoes;
        f->ADTDataInicial.reset();
        f->ADTDataFinal.reset();
        f->B_LocalizaClick();
        return f;
    }
    // The category passed must be the note's own. The asset test gives 14602 both to nota() and
    // here.
    static NotaCancelamentoPapel cancelamento(int Seq, double Categoria = 14601) { return {double(Seq), Categoria, kEmpresaLista}; }
    // Returns situation and remark as one text, for example "I|ANTES". The coalesce calls matter
    // because in SQL joining a null gives null; they also let a null remark, "(vazio)", be told
    // from an empty one, which would show as nothing after the bar.
    static std::string situacaoDe(int Seq) {
        return valor("select coalesce(situacao, '-') || '|' || coalesce(observacoes_livros_fiscais, '(vazio)')"
                     " from orbek_mat.nota_saida where sequencial_nota_saida = " + std::to_string(Seq));
    }
};

TEST_F(NotaAvulsaListaTest, BoxesTakeTheDatabaseCaptionsAndRowsTheirBoxColour) {
    nota(1461001, 501, "NF", "");
    SituacoesNotaAvulsa nenhuma{false, false, false, false, false, false};
    auto f = lista(nenhuma);
    EXPECT_TRUE(f->Q_Nota_Saida.IsEmpty());  // no box ticked: nothing listed
    // The default value lets unissued notes through, so the same search that found nothing now
    // finds the one note.
    f->Situacoes = SituacoesNotaAvulsa{};
    f->B_LocalizaClick();
    ASSERT_EQ(f->Q_Nota_Saida.RecordCount(), 1);
    // The note was stored with a null situation; the list's query turns that into P, the code the
    // colours below are keyed on.
    EXPECT_EQ(f->Q_Nota_Saida.FieldByName("SITUACAO_NOTA").asString(), "P");
    EXPECT_EQ(f->CkbAbertas.Caption, "Não Emitidas");
    EXPECT_EQ(f->CkbEmitidas.Caption, "Emitidas");
    EXPECT_EQ(f->CkbDivergentes.Caption, "Divergentes");
    EXPECT_EQ(f->CkbEmEmissao.Caption, "Em Emissão");
    struct Caso {
        const char* situacao;
        bool selecionada;
        std::string cor;
    };
    // The expected colours are read from the boxes, so the table must be built after the form. C
    // and F share the cancelled box's colour, and a selected row is white whatever its situation:
    // the issued note is blue unselected and clWhite selected.
    const Caso casos[] = {{"I", false, f->CkbEmitidas.Cor},    {"P", false, f->CkbAbertas.Cor},
                          {"D", false, f->CkbDivergentes.Cor}, {"G", false, f->CkbEmEmissao.Cor},
                          {"R", false, f->CkbDenegadas.Cor},   {"C", false, f->CkbCanceladas.Cor},
                          {"F", false, f->CkbCanceladas.Cor},  {"I", true, "clWhite"}};
    for (const Caso& c : casos) EXPECT_EQ(f->CorLinha(c.situacao, c.selecionada), c.cor) << c.situacao;
    // Pins one colour to a literal. The loop compares rows with boxes and would also pass if the
    // boxes all had the same colour.
    EXPECT_EQ(f->CkbEmitidas.Cor, "clBlue");
}

TEST_F(NotaAvulsaListaTest, WindowShowsTheBoxesAndFiltersByItsControls) {
    nota(1461001, 501, "NF", "");
    nota(1461002, 502, "NF", "I");
    // Created through ui::create and released with Free at the end; the form logic sits in its
    // member Nota, whose fields the checks read.
    TF_Nota_Avulsa_Lista* w = ui::create<TF_Nota_Avulsa_Lista>(nullptr);
    w->Mostra();
    EXPECT_EQ(w->CkbAbertas->text().toStdString(), "Não Emitidas");
    EXPECT_EQ(w->CkbCanceladas->text().toStdString(), "Canceladas");
    // The list's company chosen in the combo, the period cleared, the issued box ticked.
    int indice = 0;
    // Counts rows until the company is found, so indice is its position in the query. It serves as
    // the combo's index as long as the combo lists the companies in the same order.
    for (w->Nota.Q_Empresa.First(); !w->Nota.Q_Empresa.Eof(); w->Nota.Q_Empresa.Next(), ++indice)
        if (w->Nota.Q_Empresa.FieldByName("CODIGO_EMPRESA").asFloat() == kEmpresaLista) break;
    w->combo_empresas->setItemIndex(indice);
    w->ADTDataInicial->clearDate();
    w->ADTDataFinal->clearDate();
    w->CkbEmitidas->setChecked(true);
    w->Localiza1->Click();  // the menu twin clicks its button
    EXPECT_EQ(w->Nota.Empresa, kEmpresaLista);
    // Both notes are expected: the unissued one through a box that was already ticked, the issued
    // one through the box ticked above.
    EXPECT_EQ(w->Nota.Q_Nota_Saida.RecordCount(), 2);
    // Only the agreement of menu and button is checked here; the expected state itself is checked
    // once the list is empty.
    EXPECT_EQ(w->Altera1->isEnabled(), w->B_Altera->isEnabled());
    EXPECT_EQ(w->Exclui1->isEnabled(), w->B_Exclui->isEnabled());
    // Four boxes are enough to empty the list, since the two notes are unissued and issued and no
    // other box could show them.
    for (ui::CheckBox* c : {w->CkbAbertas, w->CkbDivergentes, w->CkbEmEmissao, w->CkbEmitidas}) c->setChecked(false);
    w->B_Localiza->Click();
    EXPECT_TRUE(w->Nota.Q_Nota_Saida.IsEmpty());
    EXPECT_FALSE(w->B_Altera->isEnabled());
    // With no row the change and delete twins are off too, and clicking them does nothing.
    EXPECT_FALSE(w->Altera1->isEnabled());
    EXPECT_FALSE(w->Exclui1->isEnabled());
    w->Free();
}

TEST_F(NotaAvulsaListaTest, DeleteRefusesNotesWithItemsOrTitles) {
    nota(1461001, 501, "NF", "");
    nota(1461002, 502, "NF", "");
    nota(1461003, 503, "NF", "");
    // One obstacle for each note: 1461001 gets an item, 1461002 a title, and 1461003 neither, so
    // it is the one that can go.
    dataBase().execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida,"
                       " descricao, quantidade) values (14610011, 1461001, 'CARNE', 1)");
    titulo(1461021, 1461002, false);
    auto f = lista();
    ui::ScriptedDialogs dialogos;
    struct Caso {
        int nota;
        const char* texto;
        bool excluida;
    };
    const Caso casos[] = {
        {1461001, "Atenção. A nota possui item(ns), é necessário excluir ele(s) primeiro e depois excluir a nota.", false},
        {1461002, "Atenção. A nota possui Título(s) a Receber, é necessário excluir ele(s) primeiro e depois excluir a nota.", false},
        {1461003, "Deseja excluir registro?", true},
    };
    for (const Caso& c : casos) {
        dialogos.clear();
        ASSERT_TRUE(f->Q_Nota_Saida.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(double(c.nota))));
        // Yes is queued in the refused cases too. A note that stays was therefore kept by the
        // check on items or titles, not by a No to the question.
        dialogos.answer(ui::mrYes);
        EXPECT_EQ(f->B_ExcluiClick(), c.excluida) << c.nota;
        // In the third case the question is the last text seen, so the deletion is followed by no
        // further message.
        EXPECT_EQ(dialogos.last().text.toStdString(), c.texto);
        EXPECT_EQ(valor("select count(*) from orbek_mat.nota_saida where sequencial_nota_saida = " + std::to_string(c.nota)),
                  c.excluida ? "0" : "1");
    }
    EXPECT_EQ(valor("select count(*) from orbek_fin.titulo_receber where sequencial_titulo_receber = 1461021"), "1");
}

TEST_F(NotaAvulsaListaTest, ManagerGetsEverySelectedServiceNoteOrTheCurrentNFe) {
    // Three issued service notes, one issued NFe and one NFe without an electronic id (0 is stored
    // as null) cover the three ways b_eDocClick can go.
    nota(1461001, 501, "NFS", "I", 146101);
    nota(1461002, 502, "NFS", "I", 146102);
    nota(1461003, 503, "NFS", "I", 146103);
    nota(1461004, 504, "NFe", "I", 146104);
    nota(1461005, 505, "NFe", "", 0);
    SituacoesNotaAvulsa todas{true, true, true, true, true, true};
    auto f = lista(todas);
    struct Chamada {
        bool nfe;
        double id;
        int chave;
    };
    std::vector<Chamada> chamadas;
    // Replaces the opener with a recorder, so no manager window appears and the arguments can be
    // checked.
    f->AbreGerenciador = [&](bool Nfe, double Id, int Chave) { chamadas.push_back({Nfe, Id, Chave}); };
    ui::ScriptedDialogs dialogos;

    // The current row decides the path. On a service note the whole selection is stored in
    // clausula_in under key 10, and the manager is given that key to find the ids.
    ASSERT_TRUE(f->Q_Nota_Saida.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(1461002.0)));
    f->Selecionados = {db::Value(146101.0), db::Value(146102.0), db::Value(146103.0)};
    f->b_eDocClick();
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_FALSE(chamadas[0].nfe);
    EXPECT_EQ(chamadas[0].chave, 10);
    EXPECT_EQ(valor("select string_agg(numero::bigint::text, ',' order by numero) from orbek.clausula_in where chave = 10"),
              "146101,146102,146103");

    chamadas.clear();
    // Removes the three ids stored by the first click. Otherwise the count of 0 below could not
    // show that the NFe path writes no selection.
    LimpaClausulaIn(10, dataBase());
    ASSERT_TRUE(f->Q_Nota_Saida.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(1461004.0)));
    // The selection mixes a service note with the NFe, yet the call carries 146104, the current
    // row's id: on an NFe the other selected ids are ignored.
    f->Selecionados = {db::Value(146101.0), db::Value(146104.0)};
    f->b_eDocClick();
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_TRUE(chamadas[0].nfe);
    EXPECT_EQ(chamadas[0].id, 146104);
    EXPECT_EQ(valor("select count(*) from orbek.clausula_in where chave = 10"), "0");

    chamadas.clear();
    // Selecionados still holds ids from the step before. The click refuses all the same, because
    // the current NFe has no electronic id of its own.
    ASSERT_TRUE(f->Q_Nota_Saida.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(1461005.0)));
    f->b_eDocClick();
    EXPECT_TRUE(chamadas.empty());
    EXPECT_EQ(dialogos.last().text.toStdString(),
              "Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!");
}

TEST_F(NotaAvulsaListaTest, TransferReceivedAtTheDestinationRefusesBeforeAnyWrite) {
    db::Database& d = dataBase();
    nota(1461001, 601, "NF", "I");
    titulo(1461011, 1461001, true);
    d.execute("insert into orbek_mat.transferencia (sequencial_transferencia, sequencial_nota_saida, codigo_almoxarifado_destino)"
              " values (1461001, 1461001, 14621)");
    // The number 601 equals that of outgoing note 1461001, and the match is what makes the
    // cancellation refuse. Note 602 has no counterpart at the destination.
    d.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, codigo_fornecedor,"
              " data_emissao, data_entrada) values (1461001, 1462, 601, 14601, current_date, current_date)");
    // No site link: the check is skipped and the note is cancelled.
    nota(1461002, 602, "NF", "I");
    d.execute("insert into orbek_mat.transferencia (sequencial_transferencia, sequencial_nota_saida, codigo_almoxarifado_destino)"
              " values (1461002, 1461002, 14621)");

    // The destination company names a site that this installation has not configured.
    d.execute("update orbek_fis.empresa set dblink = 'filial_desconhecida' where codigo_empresa = 1462");
    // A site name that cannot be resolved stops the cancellation; it does not count as "nothing
    // received". The note keeps its situation and remark.
    EXPECT_THROW(CancelaNotaAvulsaPapel(d, cancelamento(1461001), "MOTIVO"), std::exception);
    EXPECT_EQ(situacaoDe(1461001), "I|ANTES");

    d.execute("update orbek_fis.empresa set dblink = 'filial1462' where codigo_empresa = 1462");
    // A try block instead of EXPECT_THROW, because the exact text is checked as well, including
    // the blank at its end.
    try {
        CancelaNotaAvulsaPapel(d, cancelamento(1461001), "MOTIVO");
        FAIL() << "cancelled a note received at the destination";
    } catch (const Refusal& r) {
        EXPECT_STREQ(r.what(),
                     "Não é possível cancelar a Nota de Saída porque já existe uma Nota de Entrada de mesmo número ligada à ela! ");
    }
    EXPECT_EQ(situacaoDe(1461001), "I|ANTES");
    // The single row is the instruction 9 given by titulo(). A second one would mean that the
    // title's cancellation had started before the refusal.
    EXPECT_EQ(valor("select count(*) from orbek_fin.instrucao_titulo where sequencial_titulo_receber = 1461011"), "1");
    EXPECT_FALSE(d.InTransaction());

    // The incoming note at the destination has another number: no refusal.
    CancelaNotaAvulsaPapel(d, cancelamento(1461002), "MOTIVO");
    // The reason takes the place of the old remark: ANTES becomes MOTIVO.
    EXPECT_EQ(situacaoDe(1461002), "C|MOTIVO");
}

TEST_F(NotaAvulsaListaTest, CancellationIsOneTransactionAndAnEmptyReasonStillCancels) {
    db::Database& d = dataBase();
    // A failure on the second title, after the note's cancellation and the first title's.
    nota(1461001, 701, "NF", "I");
    // The lower number can be cancelled; 1469999 is the one the trigger rejects. The failure
    // therefore comes when there is already work to undo.
    titulo(1469998, 1461001, true);
    titulo(1469999, 1461001, true);
    EXPECT_THROW(CancelaNotaAvulsaPapel(d, cancelamento(1461001), "MOTIVO"), std::exception);
    EXPECT_EQ(situacaoDe(1461001), "I|ANTES");
    // Two rows are the instructions 9 made by titulo(). Had the first title's cancellation
    // survived the failure, there would be three.
    EXPECT_EQ(valor("select count(*) from orbek_fin.instrucao_titulo where sequencial_titulo_receber in (1469998, 1469999)"), "2");
    EXPECT_EQ(valor("select count(*) from orbek_mat.nota_saida where sequencial_nota_saida = 1461001 and data_cancelamento is null"),
              "1");
    EXPECT_FALSE(d.InTransaction());

    // Inside the caller's transaction nothing is committed by the cancellation.
    nota(1461002, 702, "NF", "I");
    d.StartTransaction();
    CancelaNotaAvulsaPapel(d, cancelamento(1461002), "MOTIVO");
    // The cancellation joins a transaction that is already open and leaves its end to the caller;
    // the rollback that follows takes all of its work back.
    EXPECT_TRUE(d.InTransaction());
    d.Rollback();
    EXPECT_EQ(situacaoDe(1461002), "I|ANTES");

    // An empty reason: cancelled, the fiscal-book remark cleared; the asset back where it was; only
    // the title with a collection instruction gets the cancellation.
    nota(1461003, 703, "NF", "I", 0, 14602);
    titulo(1461031, 1461003, true);
    titulo(1461032, 1461003, false);
    // The asset stands at place 2 with situation T and remembers place 1 and situation A.
    // Cancelling puts the remembered pair back, so the check below reads "1A".
    d.execute("insert into orbek_fis.bem (id_bem, codigo_bem, id_local_bem, id_local_bem_anterior, situacao, situacao_anterior)"
              " values (14601, 'B1', 2, 1, 'T', 'A')");
    d.execute("insert into orbek_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, descricao,"
              " quantidade, id_bem) values (14610031, 1461003, 'BEM', 1, 14601)");
    CancelaNotaAvulsaPapel(d, cancelamento(1461003, 14602), "");
    // "(vazio)" shows that the remark became null. An empty string would have given "C|".
    EXPECT_EQ(situacaoDe(1461003), "C|(vazio)");
    EXPECT_EQ(valor("select id_local_bem || situacao from orbek_fis.bem where id_bem = 14601"), "1A");
    EXPECT_EQ(valor("select count(*) from orbek_fin.instrucao_titulo where sequencial_titulo_receber = 1461031"
                    " and codigo_instrucao_cobranca = 2"),
              "1");
    EXPECT_EQ(valor("select count(*) from orbek_fin.instrucao_titulo where sequencial_titulo_receber = 1461032"), "0");
}

// The cancelled note's titles with a collection instruction are written off for what is still open,
// with the company's cancellation settlement type, once; without that type the cancellation is
// refused whole and nothing is written.
TEST_F(NotaAvulsaListaTest, CancellationWritesOffTheOpenValueOfTheTitlesOnce) {
    db::Database& d = dataBase();
    nota(1461004, 704, "NF", "I");
    titulo(1461041, 1461004, true);
    titulo(1461042, 1461004, true);
    titulo(1461043, 1461004, false);
    // titulo() leaves the value unset, so it is filled in here. Title 1461042 already has 40 of
    // its 100 received and 60 still open; the numbers T1461041 and so on are what the refusal
    // quotes.
    d.execute("update orbek_fin.titulo_receber set numero_titulo = 'T' || sequencial_titulo_receber::bigint, valor = 100,"
              " valor_recebido = case when sequencial_titulo_receber = 1461042 then 40 else 0 end"
              " where sequencial_titulo_receber between 1461041 and 1461043");
    // One text for all receipts, as title:gross value:settlement type in title order, or "-" when
    // there are none, so a single comparison also catches an unexpected extra row.
    const auto recebimentos = [] {
        return valor("select coalesce(string_agg(sequencial_titulo_receber::bigint || ':' || valor_bruto || ':' || codigo_tipo_baixa, ','"
                     " order by sequencial_titulo_receber), '-') from orbek_fin.recebimento_titulo"
                     " where sequencial_titulo_receber between 1461041 and 1461043");
    };
    try {
        CancelaNotaAvulsaPapel(d, cancelamento(1461004), "MOTIVO");
        FAIL() << "cancelled without a settlement type for the titles";
    } catch (const std::exception& e) {
        // Searches within the message, since the text may arrive with the database's own wording
        // around it. The title named is the first of the two with an instruction.
        EXPECT_NE(std::string(e.what()).find("A empresa 1461 não tem o tipo de baixa do cancelamento de títulos nos parâmetros"
                                             " comerciais: o título a receber T1461041 não foi baixado."),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(situacaoDe(1461004), "I|ANTES");
    EXPECT_EQ(recebimentos(), "-");

    d.execute("insert into orbek_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo) values (14601, 'CANCELAMENTO', 'C')");
    // With the type in place the same note is cancelled again; this works because the refused
    // attempt left nothing behind.
    d.execute("update orbek_ven.parametros set codigo_tipo_baixa_cancelamento = 14601 where codigo_empresa = 1461");
    CancelaNotaAvulsaPapel(d, cancelamento(1461004), "MOTIVO");
    EXPECT_EQ(situacaoDe(1461004), "C|MOTIVO");
    // Each receipt is for the open part: 100 - 0 = 100 and 100 - 40 = 60. Title 1461043 has no
    // instruction and gets none.
    EXPECT_EQ(recebimentos(), "1461041:100:14601,1461042:60:14601");
    // The two written-off titles end with 100 received and today's date, while the third stays
    // open at 0. The expected text is built by the database too, so both sides use the server's
    // date.
    EXPECT_EQ(valor("select string_agg(sequencial_titulo_receber::bigint || ':' || coalesce(to_char(data_baixa, 'YYYY-MM-DD'), 'aberto')"
                    " || ':' || valor_recebido, ',' order by sequencial_titulo_receber) from orbek_fin.titulo_receber"
                    " where sequencial_titulo_receber between 1461041 and 1461043"),
              valor("select '1461041:' || to_char(current_date, 'YYYY-MM-DD') || ':100,1461042:' || to_char(current_date, 'YYYY-MM-DD')"
                    " || ':100,1461043:aberto:0'"));
    // Asked again for a settled title, nothing more is written.
    d.execute("select pkg_nota_fiscal.gera_cancelamento_titulo(1461041, 1461, 100, 100)");
    // The list is unchanged although the call passed 100 again: with nothing open on the title, no
    // second receipt is made.
    EXPECT_EQ(recebimentos(), "1461041:100:14601,1461042:60:14601");
}

TEST_F(NotaAvulsaListaTest, OpenerAndDialogAskBeforeCancelling) {
    nota(1461001, 801, "NFe", "I", 146101);
    nota(1461002, 802, "NF", "I");
    // The cancelled box must be on as well, because the note is expected to be the current row
    // still after its situation has become C.
    auto f = lista(SituacoesNotaAvulsa{true, true, true, true, true, true});
    // The same values SetUp stores for company 1461, put straight on the form so that the check
    // does not depend on how they were loaded.
    f->utiliza_nfe = f->tipo_ambiente = f->tipo_emissor = 1;
    ui::ScriptedDialogs dialogos;
    // The company issues in production with the electronic issuer and the note is electronic.
    ASSERT_TRUE(f->Q_Nota_Saida.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(1461001.0)));
    f->CancelaNotaPapel();
    EXPECT_EQ(dialogos.last().text.toStdString(), "Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Orbek.");
    // The refusal comes before the reason is asked for, so no input dialog was opened.
    EXPECT_TRUE(dialogos.inputs().empty());
    // A paper note: the reason, then the confirmation; No leaves the note as it was.
    ASSERT_TRUE(f->Q_Nota_Saida.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(1461002.0)));
    dialogos.clear();
    // Answers are queued for an input followed by a question. The reason is typed in and then
    // dropped by the No, so nothing of it reaches the note.
    dialogos.answerInput("DESISTIU").answer(ui::mrNo);
    f->CancelaNotaPapel();
    EXPECT_EQ(dialogos.last().text.toStdString(), "Confirma o cancelamento da Nota de Saida!");
    EXPECT_EQ(situacaoDe(1461002), "I|ANTES");
    dialogos.clear();
    dialogos.answerInput("ERRO DE DIGITACAO").answer(ui::mrYes);
    f->CancelaNotaPapel();
    EXPECT_EQ(situacaoDe(1461002), "C|ERRO DE DIGITACAO");
    EXPECT_EQ(f->Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat(), 1461002);  // back on the same row
}

TEST(NotaAvulsaDesconto, PercentageOfTheProductsTotal) {
    struct Caso {
        double percentual, total, valor;
    };
    // Results are rounded to cents: 12.5% of 99.99 is 12.49875 and gives 12.50, while 3% of 0.50
    // is 0.015 and goes up to 0.02. Zero and 100 per cent give the two ends, nothing and the full
    // total.
    const Caso casos[] = {{10, 2500, 250}, {0, 2500, 0}, {12.5, 99.99, 12.5}, {3, 0.5, 0.02}, {100, 1234.56, 1234.56}};
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(ValorDescontoPercentual(c.percentual, c.total), c.valor) << c.percentual << " de " << c.total;
}

} // namespace
} // namespace orbek::test
