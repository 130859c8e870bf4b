// The incoming-note list: kinds and buttons, new-note numbers, the save checks it runs for the
// note record, cancelling (never a paid title), printing through the registered routines, the
// freight file byte for byte, and the settlement link's lookups and lots.
#include "payables_fixture.h"

#include "forms/rotinas_impressao_nota.h"
#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek_clausula_in.h"
#include "payables/nota_entrada_lista.h"
#include "payables/geracao_nfe_registro.h"
#include "payables/u_nota_entrada.h"
#include "payables/u_nota_entrada_detalhe.h"
#include "payables/u_nota_entrada_dialogos.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/platform/ui/ui_fixture.h"

#include "platform/records/record_file.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace orbek;
using namespace orbek::test;

namespace lista_notas_teste {

// Runs the incoming-note list against a live database. The tests seed notes of supplier 7500 under
// reserved keys, open the list, drive its buttons or table, and read the result back from the
// grid, the tables, the scripted dialogs or the files written. The fixture clears the reserved
// rows before and after each of its tests, so leftovers of an aborted run do no harm. The open
// form is shared through both the fixture's pointer and the global F_NotaEntrada, and loops free
// it before opening the next one. Registered routines, environment variables and parameter rows
// outlive a form, so the tests that change them put them back themselves.
void limpaListaNotas() {
    db::Database& d = dataBase();
    // A test that stopped halfway may leave its transaction open, and PostgreSQL refuses further
    // statements in a failed one, so the rollback has to come before the first delete.
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar between 750000 and 759999");
    // "and" binds tighter than "or": the first arm takes the reserved keys, the second any higher
    // key from 100000 up that belongs to supplier 7500, which covers notes saved by the code under
    // test with generated keys. The subquery reads nota_entrada, so this must run while the notes
    // still exist.
    d.execute("delete from orbek_mat.tributacao_entrada where sequencial_nota_entrada between 750000 and 759999"
              " or sequencial_nota_entrada >= 100000 and sequencial_nota_entrada in"
              " (select sequencial_nota_entrada from orbek_mat.nota_entrada where codigo_fornecedor = 7500)");
    d.execute("delete from orbek_pec.item_especie_nota where sequencial_nota_entrada in"
              " (select sequencial_nota_entrada from orbek_mat.nota_entrada where codigo_fornecedor = 7500)");
    // Unlinks the reserved settlements from their notes, then removes their lots, then the
    // settlements, so no step deletes a row that another one still points to.
    d.execute("update orbek_pec.acerto set sequencial_nota_entrada = null where id_acerto between 750000 and 759999");
    d.execute("delete from orbek_pec.acerto_lote where id_acerto between 750000 and 759999");
    // The second arm finds settlements by the supplier's notes and would match nothing once the
    // next statement has deleted those notes.
    d.execute("delete from orbek_pec.acerto where id_acerto between 750000 and 759999 or sequencial_nota_entrada in"
              " (select sequencial_nota_entrada from orbek_mat.nota_entrada where codigo_fornecedor = 7500)");
    d.execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada between 750000 and 759999"
              " or codigo_fornecedor = 7500");
    d.execute("delete from orbek_pec.nota_fiscal_produtor where id_nota_fiscal_produtor between 750000 and 759999");
    d.execute("delete from orbek_pec.lote_abate where id_lote_abate between 750000 and 759999");
    d.execute("delete from orbek_mat.fornecedor where codigo_fornecedor = 7500");
    d.execute("delete from orbek_ven.entidade where id_entidade = 750000");
    // There is no where clause, so each configuration row is reset. Tests can therefore change the
    // method or the print routine and leave the reset to the fixture.
    d.execute("update orbek.config_orbek set calculo_faturamento = 'METODO_A', imprime_nota_servico_gado = null");
    d.execute("delete from orbek.clausula_in");
    // The entity goes in before the supplier that refers to it. Its accented name and the address
    // fields are what the freight file test later expects in fixed-width columns.
    d.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, ativa) values (750000, 750000,"
              " 'Lenhadora Paraná Ltda', 1)");
    d.execute("insert into orbek_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, endereco, numero,"
              " bairro, cidade, uf, fone, inscricao_estadual) values (7500, 750000, 'Lenhadora Paraná Ltda',"
              " '12.345.678/0001-90', 'Rodovia BR-163 km', '12', 'Zona Rural', 'Várzea Grande', 'MT', '6533334444',"
              " '13.555.666-7')");
}

// A note of supplier 7500 (company 2 unless told), with one ICMS line.
void notaLista(double Seq, double Numero, double Empresa = 2, const std::string& Situacao = "A") {
    // The placeholders go by number, not by place: $4 is the company although it stands second in
    // the column list. The weight 2500.25, the total 1000.5, the plate and the volume kind
    // reappear in the expected freight line, so a change here changes that test too.
    dataBase().execute(
        "insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada,"
        " serie, especie, origem, situacao, data_emissao, data_entrada, sequencial_categoria_entrada, codigo_indice,"
        " total_produtos, valor_total, tipo_frete, especie_volumes, peso_liquido, sequencial_transportadora,"
        " placa_veiculo, acerto_pessoa_juridica) values ($1, $4, 7500, $2, '1', 'NF', 'F', $3, date '2026-11-20',"
        " date '2026-11-20', 3, 1, 1000.5, 1000.5, 'C', 'Granel', 2500.25, 1, 'QWE4R56', 0)",
        {db::Value(Seq), db::Value(Numero), db::Value(Situacao), db::Value(Empresa)});
    // The tax line reuses the note's key as its own, so one call per key is the limit. The figures
    // agree with each other: 12 percent of a base of 100 gives a credit of 12.
    dataBase().execute("insert into orbek_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada,"
                       " tipo_imposto, tipo_tributacao, base_calculo, aliquota, imposto_creditado)"
                       " values ($1, $1, 1, 1, 100, 12, 12)",
                       {db::Value(Seq)});
}

// Shared set-up of the database tests. A test may free the form itself, since TearDown acts only
// while the pointer is still set.
struct NotaEntradaListaTest : ::testing::Test {
    void SetUp() override { limpaListaNotas(); }
    void TearDown() override {
        // The form goes first, so that its table is gone before the rows it lists are deleted.
        if (lista) lista->Free();
        limpaListaNotas();
    }
    // Opens the list on one company without showing it. The global is set before Abre so that it
    // already names this form while the list loads. Calling this again replaces the pointer
    // without freeing the earlier form, which is why loops call Free at the end of each pass.
    TF_NotaEntrada& abre(double Empresa) {
        lista = ui::create<TF_NotaEntrada>(nullptr);
        F_NotaEntrada = lista;
        lista->Abre(Empresa);
        return *lista;
    }
    // Selects the notes in the grid, in this order.
    void seleciona(std::initializer_list<double> Notas) {
        for (double n : Notas) {
            // ASSERT only leaves this helper, not the test that called it: after a missing note
            // the caller carries on with a shorter selection.
            ASSERT_TRUE(lista->MainTable.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(n))) << n;
            // Record numbers start at 1 and grid rows at 0, so record 1 is row 0. Selected rows
            // add up over calls until clearSelectedRows.
            lista->DBGrid1->selectRow(lista->MainTable.RecNo() - 1, true);
        }
    }
    // Walks the table to its end and leaves the cursor there, so a caller that needs a current
    // note has to locate it again afterwards.
    std::vector<double> chavesLista() {
        std::vector<double> out;
        for (lista->MainTable.First(); !lista->MainTable.Eof(); lista->MainTable.Next())
            out.push_back(lista->MainTable["SEQUENCIAL_NOTA_ENTRADA"].asFloat());
        return out;
    }
    // QPointer turns null when Qt destroys the form, which keeps TearDown from touching a form
    // already gone.
    QPointer<TF_NotaEntrada> lista;
};

bool contem(const std::vector<double>& v, double x) {
    // Exact comparison of doubles is sound here because the keys are whole numbers far below the
    // limit up to which a double holds integers exactly.
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Notes 750001 and 750004 differ in the item row added for the second. That row alone moves 750004
// from the first kind to the second, while the status letters C and R decide the other two.
TEST_F(NotaEntradaListaTest, EachKindListsItsNotesAndSetsTheButtons) {
    notaLista(750001, 1, 2);
    notaLista(750002, 2, 2, "C");
    notaLista(750003, 3, 2, "R");
    notaLista(750004, 4, 2);
    dataBase().execute("insert into orbek_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada,"
                       " quantidade, valor_unitario, valor_total) values (750004, 750004, 1, 10, 10)");
    TF_NotaEntrada& l = abre(2);
    struct Caso {
        QRadioButton* botao;
        double nota;
        bool novo, cancela;
    } casos[] = {{l.RadioButton1, 750001, true, true},
                 {l.RadioButton2, 750004, false, true},
                 {l.RadioButton3, 750002, true, false},
                 {l.RadioButton4, 750003, true, false}};
    // The delete button has no column of its own in the table because it is expected to follow the
    // cancel button in each kind.
    for (const Caso& c : casos) {
        c.botao->click();
        const std::vector<double> notas = chavesLista();
        // Only the four seeded notes are compared, both the one that must appear and the three
        // that must not. Other notes of company 2 may be in the list without breaking the test.
        for (double n : {750001.0, 750002.0, 750003.0, 750004.0})
            EXPECT_EQ(contem(notas, n), n == c.nota) << c.botao->text().toStdString() << " " << n;
        // Collecting the keys moved the cursor past the last row, so the expected note is made
        // current again before the button states are read.
        ASSERT_TRUE(l.MainTable.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(c.nota)));
        EXPECT_EQ(l.B_Novo->isEnabled(), c.novo) << c.botao->text().toStdString();
        EXPECT_EQ(l.B_CancelaNota->isEnabled(), c.cancela) << c.botao->text().toStdString();
        EXPECT_EQ(l.B_Exclui->isEnabled(), c.cancela) << c.botao->text().toStdString();
    }
    // Row colours: a manual note green, an automatic one blue, denied and cancelled ones their own.
    EXPECT_EQ(CorLinhaNota("A", false, false), kCorNotaManual);
    EXPECT_EQ(CorLinhaNota("F", true, false), kCorNotaAutomatica);
    EXPECT_EQ(CorLinhaNota("R", false, false), 0x1D9EA5);
    // The same automatic flag that gave blue for status F is set here, yet the cancelled colour
    // wins. In the next check the selected flag wins over the cancelled status.
    EXPECT_EQ(CorLinhaNota("C", true, false), kCorNotaCancelada);
    EXPECT_EQ(CorLinhaNota("C", true, true), kCorNotaSelecionada);
}

TEST_F(NotaEntradaListaTest, ShownItOpensTheCurrentCompanysServiceNotesWithoutWarnings) {
    // The script is in place before the form exists, so a message raised at any moment of the
    // opening is caught and fails the check for an empty list below.
    ui::ScriptedDialogs script;
    lista = ui::create<TF_NotaEntrada>(nullptr);
    F_NotaEntrada = lista;
    // Goes through Show instead of the fixture's helper, so the company, the company box and the
    // first kind are the form's own choice. The expected keys 8991, 8992 and 3 come from the demo
    // data, not from this test.
    lista->Show();
    EXPECT_DOUBLE_EQ(lista->codigo_empresa, 1);
    EXPECT_GE(lista->cbEmpresa->count(), 2);
    EXPECT_TRUE(lista->cbEmpresa->currentText().startsWith(QStringLiteral("(01) ")));
    const std::vector<double> notas = chavesLista();
    EXPECT_TRUE(contem(notas, 8991));   // the demo's manual note
    EXPECT_FALSE(contem(notas, 8992));  // the automatic one
    EXPECT_FALSE(contem(notas, 3));     // a cancelled one
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(lista->tipo_nota, "NE");
    lista->RadioButton2->click();
    EXPECT_TRUE(contem(chavesLista(), 8992));
    EXPECT_FALSE(lista->B_Novo->isEnabled());
}

TEST_F(NotaEntradaListaTest, ANewNoteSkipsARoundMillionAndTheFirstOfASeriesIsOne) {
    // Company 2 numbers by the cattle parameters' series ("1"), on the latest emission date.
    struct Caso {
        double ultimo;  // 0: no note of the series yet
        double esperado;
    } casos[] = {{999999, 1000001}, {123455, 123456}, {0, 1}};
    for (const Caso& c : casos) {
        // All cases use key 750010, so the note of the previous pass has to go before the next
        // insert, its tax line first.
        dataBase().execute("delete from orbek_mat.tributacao_entrada where sequencial_nota_entrada = 750010");
        dataBase().execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada = 750010");
        if (c.ultimo > 0) {
            notaLista(750010, c.ultimo, 2);
            // The number follows the note with the latest emission date. A date in 2031 puts this
            // note ahead of whatever else company 2 has in the series.
            dataBase().execute("update orbek_mat.nota_entrada set data_emissao = date '2031-01-01'"
                               " where sequencial_nota_entrada = 750010");
        } else {
            // Pointing the parameters at a series without notes gives the empty case without
            // deleting notes of series 1.
            dataBase().execute("update orbek_pec.parametros set serie = '77' where codigo_empresa = 2");
        }
        TF_NotaEntrada& l = abre(2);
        // Append alone has to propose the number and the defaults. Nothing is posted, and the
        // later Cancel drops the pending row before the form is freed.
        l.MainTable.Append();
        EXPECT_DOUBLE_EQ(l.MainTable["NOTA_ENTRADA"].asFloat(), c.esperado) << c.ultimo;
        EXPECT_EQ(l.MainTable["TIPO_FRETE"].asString(), "F");
        EXPECT_EQ(l.MainTable["CONFERIDA"].asString(), "N");
        EXPECT_DOUBLE_EQ(l.MainTable["SEQUENCIAL_CATEGORIA_ENTRADA"].asFloat(), 1);
        l.MainTable.Cancel();
        lista->Free();
        // The fixture's clean-up does not touch this parameter table, so the series is put back
        // after each pass, or later cases would number by series 77.
        dataBase().execute("update orbek_pec.parametros set serie = '1' where codigo_empresa = 2");
    }
}

TEST_F(NotaEntradaListaTest, TheSaveChecksRefuseAUsedNumberAndAnInactiveSupplier) {
    notaLista(750020, 5020, 2);
    // Each refusal is set up so that only one check can fire: the used number comes with an active
    // supplier, the inactive supplier with an unused number. The last row passes both.
    struct Caso {
        const char* metodo;
        double numero;
        int entidadeAtiva;
        const char* mensagem;  // null: saved
    } casos[] = {
        {"METODO_C", 5020, 1, "Nota de Entrada já Cadastrada!!"},
        {"METODO_A", 5021, 0,
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"METODO_A", 5022, 1, nullptr},
    };
    for (const Caso& c : casos) {
        dataBase().execute("update orbek.config_orbek set calculo_faturamento = $1", {db::Value(std::string(c.metodo))});
        dataBase().execute("update orbek_ven.entidade set ativa = $1 where id_entidade = 750000", {db::Value(c.entidadeAtiva)});
        ui::ScriptedDialogs script;
        TF_NotaEntrada& l = abre(2);
        l.MainTable.Append();
        l.MainTable["CODIGO_FORNECEDOR"].setAsFloat(7500);
        l.MainTable["ID_ENTIDADE"].setAsFloat(750000);
        // Replaces the number that Append proposed, which is what lets the first case collide with
        // the seeded note 5020.
        l.MainTable["NOTA_ENTRADA"].setAsFloat(c.numero);
        l.MainTable["ESPECIE"].setAsString("NF");
        l.MainTable["SERIE"].setAsString("1");
        // Calls the save routine directly on the list's table, without the detail form. The guard
        // yields false when the save is refused, and the reason then arrives as a dialog text.
        const bool gravou = ui::guarded(&l, [&] { GravaNotaEntrada(l.MainTable, false, {}, {}, false); });
        EXPECT_EQ(gravou, c.mensagem == nullptr) << c.metodo << " " << c.numero;
        if (c.mensagem) {
            ASSERT_FALSE(script.texts().isEmpty());
            EXPECT_EQ(script.texts().last().toStdString(), c.mensagem);
            // A refused row is still pending in the table and must be dropped before the form is
            // freed. The saved one has nothing left to cancel.
            l.MainTable.Cancel();
        }
        // For 5020 the count stays 1 because the seeded note is still there and no second one
        // joined it. 5021 gives 0, and the accepted 5022 gives 1.
        EXPECT_EQ(texto("select count(*) from orbek_mat.nota_entrada where codigo_fornecedor = 7500 and nota_entrada = $1",
                        {db::Value(c.numero)}),
                  c.mensagem ? (c.numero == 5020 ? "1" : "0") : "1");
        lista->Free();
    }
    dataBase().execute("update orbek_ven.entidade set ativa = 1 where id_entidade = 750000");
}

TEST_F(NotaEntradaListaTest, AnAccountWithOneCostObjectFillsAndLocksIt) {
    db::Database& d = dataBase();
    // These tables are outside the fixture's clean-up, so the test clears its own range before and
    // after. The link rows go first because they refer to both accounts and cost objects.
    d.execute("delete from orbek_fis.conta_contabil_objeto_custo where codigo_conta_contabil between 750000 and 750009");
    d.execute("delete from orbek_fis.conta_contabil where codigo_conta_contabil between 750000 and 750009");
    d.execute("delete from orbek_ger.objeto_custo where codigo_objeto_custo between 750000 and 750009");
    d.execute("insert into orbek_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) values"
              " (750001, 'Caldeira', 1), (750002, 'Pátio', 1)");
    d.execute("insert into orbek_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, possui_centro_custo)"
              " values (750001, 2, 7501, 1), (750002, 2, 7502, 1), (750003, 2, 7503, 0)");
    d.execute("insert into orbek_fis.conta_contabil_objeto_custo values (750001, 750001), (750002, 750001),"
              " (750002, 750002)");
    notaLista(750030, 5030, 2);
    // The note starts with object 750002, which none of the cases would reach by accident: the
    // single-object account must replace it, the two-object account must keep it, and the account
    // without cost centre must clear it.
    d.execute("update orbek_mat.nota_entrada set codigo_objeto_custo = 750002 where sequencial_nota_entrada = 750030");
    // Account 7501 has one link and gets 750001, locked. Account 7502 has two, so the choice stays
    // with the user and the note's 750002 survives. Account 7503 does not use cost centres, so the
    // field is emptied and locked as well.
    struct Caso {
        double conta;
        double objeto;  // 0: cleared
        bool trava;
    } casos[] = {{7501, 750001, true}, {7502, 750002, false}, {7503, 0, true}};
    for (const Caso& c : casos) {
        abreNotaEntrada(lista, 2, 750030, false, [&](TF_NotaEntradaDetalhe* det) {
            F_NotaEntrada->verifica_conta_contabil(c.conta);
            EXPECT_DOUBLE_EQ(F_NotaEntrada->MainTable["CODIGO_OBJETO_CUSTO"].asFloat(), c.objeto) << c.conta;
            EXPECT_EQ(det->B_ObjetoCusto->isEnabled(), !c.trava) << c.conta;
            EXPECT_EQ(det->DBEdit_ObjetoCusto->ReadOnly(), c.trava) << c.conta;
            // Discards the change, so that the next account again starts from the stored object
            // 750002.
            F_NotaEntrada->MainTable.Cancel();
        });
        lista->Free();
    }
    d.execute("delete from orbek_fis.conta_contabil_objeto_custo where codigo_conta_contabil between 750000 and 750009");
    d.execute("delete from orbek_fis.conta_contabil where codigo_conta_contabil between 750000 and 750009");
    d.execute("delete from orbek_ger.objeto_custo where codigo_objeto_custo between 750000 and 750009");
}

TEST_F(NotaEntradaListaTest, CancellingNeverDeletesAPaidTitleAndOnlyUnlinksAdvances) {
    notaLista(750040, 5040, 2);
    notaLista(750041, 5041, 2);
    // A title counts as paid through its settlement date alone, since the status is "A" in both
    // cases. The key goes through an integer to become the title number, giving "750041" without
    // decimals, the text the refusal message is searched for.
    const auto titulo = [](double Seq, double Nota, const char* Origem, bool Pago) {
        dataBase().execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor,"
                           " numero_titulo, sequencial_nota_entrada, origem, valor, situacao, data_baixa)"
                           " values ($1, 2, 7500, $5, $2, $3, 100, 'A', case when $4 then date '2026-11-25' end)",
                           {db::Value(Seq), db::Value(Nota), db::Value(std::string(Origem)), db::Value(Pago),
                            db::Value(std::to_string(static_cast<long long>(Seq)))});
    };
    // Note 750040 has an open title of its own and an advance (origin A), and note 750041 has a
    // paid title. Cancelling 750040 alone is therefore allowed, while a selection containing
    // 750041 is not.
    titulo(750040, 750040, "N", false);
    titulo(750041, 750041, "N", true);
    titulo(750042, 750040, "A", false);
    TF_NotaEntrada& l = abre(2);
    {
        ui::ScriptedDialogs script;
        script.answer(ui::mrYes);
        // One paid title must stop the whole selection, including the note that could have been
        // cancelled alone.
        seleciona({750040, 750041});
        EXPECT_FALSE(ui::guarded(l.B_CancelaNota, [&] { l.B_CancelaNota->Click(); }));
        // The first text is the question answered with yes, the second the refusal that names the
        // paid title.
        ASSERT_EQ(script.texts().size(), 2);
        EXPECT_NE(script.texts()[1].toStdString().find("750041 (750041)"), std::string::npos) << script.texts()[1].toStdString();
    }
    // count(*) counts the titles and count(column) only those still linked. "3 3" therefore shows
    // that nothing was deleted and that the advance kept its link. An advance unlinked before the
    // refusal would give "3 2".
    EXPECT_EQ(texto("select count(*) || ' ' || count(sequencial_nota_entrada) from orbek_fin.titulo_pagar"
                    " where sequencial_titulo_pagar between 750040 and 750042"),
              "3 3");
    EXPECT_EQ(texto("select string_agg(situacao, '') from orbek_mat.nota_entrada where sequencial_nota_entrada in (750040, 750041)"),
              "AA");
    // Without the paid note: the advance is unlinked, the other title deleted, the note cancelled.
    {
        ui::ScriptedDialogs script;
        script.answer(ui::mrYes);
        // The refused selection is still marked in the grid. Without clearing it, note 750041
        // would be part of this attempt too.
        l.DBGrid1->clearSelectedRows();
        seleciona({750040});
        EXPECT_TRUE(ui::guarded(l.B_CancelaNota, [&] { l.B_CancelaNota->Click(); }));
        EXPECT_EQ(script.texts().last().toStdString(), "Nota(s) cancelada(s) com sucesso!");
    }
    // A dash stands for a missing link. Title 750040 is absent because it was deleted, 750041
    // still belongs to its note, and the advance 750042 remains without one.
    EXPECT_EQ(texto("select string_agg(sequencial_titulo_pagar::bigint || ':' || coalesce(sequencial_nota_entrada::bigint::text, '-'), ',' "
                    "order by 1) from orbek_fin.titulo_pagar where sequencial_titulo_pagar between 750040 and 750042"),
              "750041:750041,750042:-");
    EXPECT_EQ(texto("select situacao from orbek_mat.nota_entrada where sequencial_nota_entrada = 750040"), "C");
    // Read from the form that is still open: the cancelled note must leave the kind on show
    // without the list being reopened.
    EXPECT_FALSE(contem(chavesLista(), 750040));
}

TEST_F(NotaEntradaListaTest, PrintingAndFreightNeedASelection) {
    notaLista(750050, 5050, 2);
    TF_NotaEntrada& l = abre(2);
    ui::ScriptedDialogs script;
    // No row is selected, although a note exists. Comparing the full list of texts afterwards also
    // proves that each button warns once and says nothing more.
    ui::guarded(l.B_Print, [&] { l.B_Print->Click(); });
    ui::guarded(l.B_Frete, [&] { l.B_Frete->Click(); });
    const QString aviso = QString::fromUtf8("ATENÇÃO: É necessário selecionar a(s) nota(s) !");
    const QStringList esperado = {aviso, aviso};
    EXPECT_EQ(script.texts(), esperado);
}

TEST_F(NotaEntradaListaTest, PrintingCallsTheRegisteredRoutinePerNoteAndReportsAnUnknownOneForEach) {
    notaLista(750060, 5060, 2);
    notaLista(750061, 5061, 2);
    std::vector<double> impressas;
    // The routine keeps a reference to a local vector, so it must be unregistered before the test
    // returns.
    RegistraRotinaImpressaoNota("ImprimeNotaServicoTeste", [&](QWidget* tela, double nota) {
        EXPECT_EQ(tela, F_NotaEntrada.data());
        impressas.push_back(nota);
    });
    // The first name has blanks around it and must still find the routine. An unknown and an empty
    // name call nothing and report once per selected note, hence two messages for two notes.
    struct Caso {
        const char* rotina;
        int erros;
        std::vector<double> impressas;
    } casos[] = {{" ImprimeNotaServicoTeste ", 0, {750061, 750060}}, {"ex_rotina_inexistente", 2, {}}, {"", 2, {}}};
    for (const Caso& c : casos) {
        impressas.clear();
        dataBase().execute("update orbek.config_orbek set imprime_nota_servico_gado = $1", {db::Value(std::string(c.rotina))});
        TF_NotaEntrada& l = abre(2);
        // Selected against key order, so the expected 750061, 750060 shows that printing follows
        // the order of selection.
        seleciona({750061, 750060});
        ui::ScriptedDialogs script;
        // The guard yields true even for the unknown names: a missing routine is reported in a
        // dialog and does not abort the run over the remaining notes.
        EXPECT_TRUE(ui::guarded(l.B_Print, [&] { l.B_Print->Click(); }));
        EXPECT_EQ(script.texts().count(QString::fromUtf8("Não foi possível executar a impressão da(s) nota(s)!")), c.erros) << c.rotina;
        EXPECT_EQ(impressas, c.impressas) << c.rotina;
        lista->Free();
    }
    // Registering an empty function takes the routine out again.
    RegistraRotinaImpressaoNota("ImprimeNotaServicoTeste", {});
}

TEST_F(NotaEntradaListaTest, APrintedRancherNoteGoesToTheRegisteredElectronicNoteRunAndWithoutOneIsRefused) {
    notaLista(750070, 5070, 2);
    // Switches company 2 to electronic notes. The flag is turned off again at the end because the
    // fixture does not reset this table.
    dataBase().execute("update orbek_ven.parametros set utiliza_nfe = 1, identificacao_ambiente_nfe = 2 where codigo_empresa = 2");
    std::vector<double> impressas;
    RegistraRotinaImpressaoNota("ImprimeNotaServicoTeste", [&](QWidget*, double nota) { impressas.push_back(nota); });
    dataBase().execute("update orbek.config_orbek set imprime_nota_servico_gado = 'ImprimeNotaServicoTeste'");
    // Keeps the arguments of each call, so that they can be checked once the click has returned.
    struct Chamada {
        QWidget* dono;
        std::vector<double> notas;
        std::string tpnf;
        double nfini;
        int funcao;
    };
    std::vector<Chamada> chamadas;
    RegistraGeracaoNFe([&](QWidget* dono, const std::vector<double>& notas, const std::string& tpnf, double nfini, int funcao) {
        chamadas.push_back({dono, notas, tpnf, nfini, funcao});
    });
    {
        TF_NotaEntrada& l = abre(2);
        seleciona({750070});
        ui::ScriptedDialogs script;
        EXPECT_TRUE(ui::guarded(l.B_Print, [&] { l.B_Print->Click(); }));
        // ASSERT and not EXPECT, because the lines below index the first call.
        ASSERT_EQ(chamadas.size(), 1u);
        EXPECT_EQ(chamadas[0].dono, F_NotaEntrada.data());
        // The selected notes arrive together in one call, unlike the print routine, which is
        // called note by note.
        EXPECT_EQ(chamadas[0].notas, std::vector<double>{750070});
        EXPECT_EQ(chamadas[0].tpnf, "FE");
        EXPECT_EQ(chamadas[0].nfini, -1);
        EXPECT_EQ(chamadas[0].funcao, 1);
        EXPECT_EQ(impressas, std::vector<double>{750070});  // homologation prints the form too
        lista->Free();
    }
    // With the run taken out, the same click must be refused. The print routine stays registered,
    // so an empty list of printed notes shows that the refusal comes before any form is printed.
    RegistraGeracaoNFe({});
    {
        impressas.clear();
        TF_NotaEntrada& l = abre(2);
        seleciona({750070});
        ui::ScriptedDialogs script;
        ui::guarded(l.B_Print, [&] { l.B_Print->Click(); });
        EXPECT_TRUE(script.texts().contains(QString::fromUtf8(kMsgGeracaoNFeIndisponivel))) << script.texts().join("|").toStdString();
        EXPECT_TRUE(impressas.empty());
        lista->Free();
    }
    RegistraRotinaImpressaoNota("ImprimeNotaServicoTeste", {});
    dataBase().execute("update orbek_ven.parametros set utiliza_nfe = 0 where codigo_empresa = 2");
}

// The bytes of a file.
std::string bytesArquivo(const std::string& Caminho) {
    // Binary mode keeps the carriage return at the end of the line, which text mode would drop on
    // Windows. A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream f(Caminho, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST_F(NotaEntradaListaTest, TheFreightFileIsWrittenByteForByteAndKeepsThePreviousOne) {
    notaLista(750070, 5070, 2);
    notaLista(750071, 5071, 2);
    // Gives the second note figures that make the sums visible: 1000.5 + 200 = 1200.5 for the
    // value and 2500.25 + 10 = 2510.25 for the weight. Only the first note has a quantity, so 3.5
    // stays the same in both files.
    dataBase().execute("update orbek_mat.nota_entrada set valor_total = 200, peso_liquido = 10 where sequencial_nota_entrada = 750071");
    dataBase().execute("insert into orbek_pec.item_descricao_nota (id_item_descricao_nota, sequencial_nota_entrada, descricao,"
                       " quantidade) values (750070, 750070, 'Lenha', 3.5)");
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    // Redirects the share to a temporary folder. It must be set before the freight button is
    // clicked.
    setenv("ORBEK_COMPARTILHAMENTO_FRETE", raiz.path().toUtf8().constData(), 1);
    const std::string pasta = raiz.path().toStdString() + "/PUBLICO/IMPORTS/FATSAIDA";
    std::filesystem::create_directories(pasta);
    {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before the form touches them.
        std::ofstream(pasta + "/FRETENFE.TXT") << "anterior";
        std::ofstream(pasta + "/FRETENFE.OLD") << "mais antigo";
    }
    // One note: the supplier's fields in quotes at 40, 40, 20, 20, 18 and 8 (Windows-1252).
    const std::string uma =
        "2 ,5070  ,\"Lenhadora Paran\xE1 Ltda                   \",\"Rodovia BR-163 km 12                    \","
        "\"V\xE1rzea Grande       \",\"13.555.666-7        \",\"12.345.678/0001-90\",\"QWE4R56 \",\"MT\","
        "\"Granel              \",\"LENHA               \",\"1\",\"MT\",Cuiab\xE1              \","
        "\"20/11/2026\",3.5,2500.25,1000.5\r\n";
    // Several notes: the DIVERSOS fields one character narrower, the sums over the selection.
    const std::string varias =
        "2 ,5070  ,\"DIVERSOS                               \",\"DIVERSOS                               \","
        "\"DIVERSOS           \",\"                   \",\"                 \",\"DIVERSO\",\"MT\","
        "\"Granel              \",\"LENHA               \",\"1\",\"MT\",Cuiab\xE1              \","
        "\"20/11/2026\",3.5,2510.25,1200.5\r\n";
    // The passes build on each other. The first moves "anterior" to the OLD file, overwriting the
    // older content, and writes its line. The second moves that line to OLD, so the order of the
    // rows matters. In the second pass the number written is still 5070, although 750071 is
    // selected first.
    struct Caso {
        std::initializer_list<double> notas;
        std::string linha, antigo;
    } casos[] = {{{750070}, uma, "anterior"}, {{750071, 750070}, varias, uma}};
    for (const Caso& c : casos) {
        TF_NotaEntrada& l = abre(2);
        seleciona(c.notas);
        ui::ScriptedDialogs script;
        EXPECT_TRUE(ui::guarded(l.B_Frete, [&] { l.B_Frete->Click(); }));
        EXPECT_EQ(script.texts().last().toStdString(), "Arquivo Gerado com Sucesso!!!");
        EXPECT_EQ(bytesArquivo(pasta + "/FRETENFE.TXT"), c.linha);
        EXPECT_EQ(bytesArquivo(pasta + "/FRETENFE.OLD"), c.antigo);
        lista->Free();
    }
    // The folder is deleted when the test ends, so the variable must not keep pointing later tests
    // at it.
    unsetenv("ORBEK_COMPARTILHAMENTO_FRETE");
}

// Needs neither database nor form: the write routine is called directly on a folder of its own.
TEST(NotaEntradaListaFrete, AFailedWriteLeavesBothFilesAsTheyWere) {
    QTemporaryDir raiz;
    const std::filesystem::path pasta = raiz.path().toStdString();
    std::ofstream(pasta / "FRETENFE.TXT") << "atual";
    {
        // The simulated failure is confined to this block, so that it is over before the files are
        // examined.
        records::FalhaGravacaoSimulada falha(1);
        EXPECT_ANY_THROW(GravaArquivoFrete(pasta, "linha"));
    }
    EXPECT_EQ(bytesArquivo((pasta / "FRETENFE.TXT").string()), "atual");
    EXPECT_FALSE(std::filesystem::exists(pasta / "FRETENFE.OLD"));
    // Counts the folder's entries. Exactly one means that the failed attempt left no half-written
    // or temporary file beside the current one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), std::filesystem::directory_iterator()), 1);
}

TEST_F(NotaEntradaListaTest, AProducerNoteAlreadyListedIsNotOfferedAgain) {
    dataBase().execute("insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado,"
                       " numero_nota_fiscal_produtor, valor_total) values (750001, 1, 7101, 10), (750002, 1, 7102, 20),"
                       " (750003, 1, 7103, 30)");
    const std::string campo = "7101, 7103";
    std::vector<db::Value> numeros;
    // Splits the text of the note's field into single numbers, here 7101 and 7103, which become
    // the values to exclude.
    for (const std::string& n : NumerosNotaProdutor(campo)) numeros.emplace_back(n);
    // The set is emptied before it is filled, so numbers of an earlier search under the same id
    // cannot hide notes. Both steps must come before the query is opened, since it reads the set
    // then.
    LimpaClausulaIn(7);
    InsereClausulaIn(7, numeros);
    db::Query q;
    q.SQL().setText(SqlPesquisaNotaProdutorAcerto());
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(1);
    q.Open();
    std::vector<double> oferecidas;
    for (; !q.Eof(); q.Next())
        if (q["NFP"].asFloat() >= 7101 && q["NFP"].asFloat() <= 7103) oferecidas.push_back(q["NFP"].asFloat());
    EXPECT_EQ(oferecidas, std::vector<double>{7102});
    struct Caso {
        const char* campo;
        const char* esperado;
    } casos[] = {{"", "7102"}, {"7101", "7101, 7102"}, {" ", "7102"}};
    // An empty or blank field yields just the new number, without a leading comma. Otherwise it is
    // appended after a comma and a blank.
    for (const Caso& c : casos) EXPECT_EQ(AcrescentaNotaProdutor(c.campo, "7102"), c.esperado) << c.campo;
}

TEST_F(NotaEntradaListaTest, AddingALotToANewLinkSavesTheSettlementFirst) {
    notaLista(750080, 5080, 2);
    dataBase().execute("insert into orbek_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada,"
                       " quantidade, valor_unitario, valor_total) values (750080, 750080, 1, 10, 10)");
    // The lots belong to different orders, so only the first fits the settlement for order 1 that
    // is set up in the dialog.
    dataBase().execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia)"
                       " values (750001, 1, 7501, 1), (750002, 2, 7502, 1)");
    // The search form is a global that other code may already have created, so it is made only
    // when absent, and it is not freed here.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    ui::ScriptedDialogs script;
    // Any question on the way, such as one about saving first, is answered with yes, so the test
    // does not depend on how many there are.
    script.onMessage = [](const ui::Message&) { return ui::mrYes; };
    double acerto = 0;
    std::vector<double> oferecidos;
    abreNotaEntrada(lista, 2, 750080, true, [&](TF_NotaEntradaDetalhe* det) {
        // Registered before the command that opens the dialog, because that command returns only
        // after the dialog has closed. The steps thus run from the inside out: command, dialog,
        // lot button, search.
        whenShown(QStringLiteral("F_NotaEntradaAcerto"), [&](QWidget* w) {
            // The cast is unchecked and relies on the window name given above belonging to this
            // type.
            auto* dlg = static_cast<TF_NotaEntradaAcerto*>(w);
            (*dlg->MainTable)["ID_ORDEM_COMPRA_GADO"].setAsFloat(1);
            // Queued before the lot button is clicked, since the click waits in the search form
            // until something presses its OK button.
            later([&] {
                for (F_PesquisaGlobal5->Query.First(); !F_PesquisaGlobal5->Query.Eof(); F_PesquisaGlobal5->Query.Next())
                    oferecidos.push_back(F_PesquisaGlobal5->Query["Lote"].asFloat());
                // The column named Lote holds the lot's key, 750001, and not its number 7501.
                F_PesquisaGlobal5->Query.Locate("Lote", db::Value(750001.0));
                F_PesquisaGlobal5->B_OK->Click();
            });
            dlg->B_IncluiLote->Click();
            // The settlement was new when the dialog opened. Its key is read after the lot was
            // added, and the row must be stored by then for the lot to refer to it.
            acerto = (*dlg->MainTable)["ID_ACERTO"].asFloat();
            EXPECT_EQ(dlg->Q_AcertoLote.RecordCount(), 1);
            dlg->Close();
        });
        det->ComandoAcerto(0);
    });
    // Zero means that the callback never ran or that the settlement got no key, and the queries
    // below would then prove nothing.
    ASSERT_GT(acerto, 0);
    EXPECT_EQ(texto("select id_acerto::bigint || ' ' || sequencial_nota_entrada::bigint from orbek_pec.acerto where id_acerto = $1",
                    {db::Value(acerto)}),
              std::to_string(static_cast<long long>(acerto)) + " 750080");
    EXPECT_EQ(texto("select string_agg(id_lote_abate::bigint::text, ',') from orbek_pec.acerto_lote where id_acerto = $1",
                    {db::Value(acerto)}),
              "750001");
    // Only the order's lots not yet in the settlement were offered.
    EXPECT_TRUE(contem(oferecidos, 750001));
    EXPECT_FALSE(contem(oferecidos, 750002));
    // The settlement's key is generated and lies outside the reserved range. The fixture would
    // find the settlement through its note but not the lot row, so both are removed here, the lot
    // first.
    dataBase().execute("delete from orbek_pec.acerto_lote where id_acerto = $1", {db::Value(acerto)});
    dataBase().execute("delete from orbek_pec.acerto where id_acerto = $1", {db::Value(acerto)});
}

} // namespace lista_notas_teste
