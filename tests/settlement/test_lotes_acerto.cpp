// Adding a slaughtered lot to a settlement and removing it on the items screen: the settlement
// priced and saved with its lot, the lot removed and the settlement back at zero; an error inside
// an addition leaves everything as it was; advances and devolution lines refuse the operations.
#include "faturamento_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include "forms/u_pesquisa_global5.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_item_faturamento_detalhe.h"

#include <QPointer>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::test::faturamento;

namespace {

// An order of company 7 with one lot of 10 heads, 2700 kg carcass at 300.00 the arroba (54000.00),
// received on the rancher's property, its producer note linked to the open settlement of the same
// number (no lot yet).
void ordemLotes(double id, double acertadas = 10) {
    // One id is the key of the order, entity, property, receipt, lot and settlement alike, so a
    // single number names the whole set and two tests must not share it. The 54000.00 comes from
    // 2700 kg / 15 kg per arroba = 180 arrobas at 300.00. acertadas is the number of heads the
    // price row settles.
    db::Database& a = admin();
    // Category 742 is shared by the tests that call this function, so from the second call on the
    // insert has to pass over the existing row.
    a.execute("insert into orbek_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, visibilidade,"
              " imprime_nota_devolucao, contabilizar, forma_pgto_sefaz) values (742, 'Compra Lotes', 'F', 1, 1, '15')"
              " on conflict do nothing");
    // Has to run first: the updates below find their order, lot, price and producer note rows by
    // this id, and an update that matches no row fails silently.
    ordemFat(id, "RE", 0, true);
    a.execute("insert into orbek_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade) values ($1, $1, "
              "'Pecuarista Lotes', 'F')",
              {id});
    a.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) values ($1, $1, "
              "'Fazenda Lotes')",
              {id});
    a.execute("update orbek_pec.ordem_compra_gado set peso_morto = 1, id_entidade_proprietario = $1 "
              "where id_ordem_compra_gado = $1",
              {id});
    a.execute("update orbek_pec.lote_abate_preco set peso = peso_liquido, quantidade_acerto = $2 where id_lote_abate = $1",
              {id, acertadas});
    // Starts the lot as whole, so that a partial addition shows as a change to 0 and its undoing
    // as a return to 1.
    a.execute("update orbek_pec.lote_abate set integral = 1 where id_lote_abate = $1", {id});
    a.execute("insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural) "
              "values ($1, $1, $1)",
              {id});
    a.execute("insert into orbek_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, "
              "id_especie_gado, quantidade) values ($1, $1, 1, 10)",
              {id});
    a.execute("insert into orbek_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, "
              "quantidade) values ($1, $1, $1, 10)",
              {id});
    a.execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto, encerrado, "
              "id_propriedade_rural, sequencial_categoria_entrada) values ($1, $1, 'C', 0, $1, 742)",
              {id});
    a.execute("update orbek_pec.nota_fiscal_produtor set id_propriedade_rural = $1, id_entidade = $1, id_acerto = $1 "
              "where id_ordem_compra_gado = $1",
              {id});
}

// Walks to the items screen: the list placed on the order, then the detail form on the settlement
// of the same number. The destructor frees them in reverse order, and the QPointers turn null if a
// form is already destroyed, so neither is freed twice.
struct RegistroLotes {
    explicit RegistroLotes(double ordem) {
        // The search form is a global kept across tests: created at first need and not freed here,
        // because escolheLote reaches it through the same pointer.
        if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
        l = mostraListaFat(kEmpresaFat);
        EXPECT_TRUE(l->MainTable.Locate("Número Ordem Compra", db::Value(ordem)));
        d = ui::create<TF_FaturamentoDetalhe>(nullptr);
        d->Show();
        d->edtCategoriaEntrada->setValue(742.0);
        // Setting the value from code does not take the focus out of the field, so its exit
        // handler is called by hand.
        d->edtCategoriaEntradaExit(d->edtCategoriaEntrada);
        EXPECT_TRUE(d->Q_Acerto.Locate("ID_ACERTO", db::Value(ordem)));
    }
    ~RegistroLotes() {
        if (d) d->Free();
        if (l) l->Free();
    }
    // Runs f on the items screen and leaves it through B_Sair. The callback is registered before
    // the click that opens the screen, and it captures locals by reference, so it has to run
    // within that click. visto fails the test if the screen never appeared; otherwise the checks
    // inside f would be skipped unnoticed.
    void naTela(std::function<void(TF_ItemFaturamentoDetalhe&)> f) {
        bool visto = false;
        whenShown(QStringLiteral("F_ItemFaturamentoDetalhe"), [&](QWidget* w) {
            visto = true;
            auto* itens = static_cast<TF_ItemFaturamentoDetalhe*>(w);
            f(*itens);
            itens->B_Sair->Click();
        });
        d->SpeedButton5->Click();
        EXPECT_TRUE(visto);
    }
    QPointer<TF_FaturamentoEntrada> l;
    QPointer<TF_FaturamentoDetalhe> d;
};

// Call it before the click that opens the search form: the choice is queued and runs once that
// form is waiting for input. The lot is captured by value because this function has returned by
// then.
void escolheLote(double lote) {
    later([lote] {
        F_PesquisaGlobal5->Query.Locate("Lote", db::Value(lote));
        F_PesquisaGlobal5->B_OK->Click();
    });
}

// Gives the lot count and the gross plus funrural value as one text, such as "1 54000.00", or "0
// 0.00" when both values are null. The format holds five digits before the decimal point; a larger
// amount would come out as # signs.
std::string situacaoAcerto(double id) {
    return textoFat("select (select count(*) from orbek_pec.acerto_lote where id_acerto = $1) || ' ' ||"
                    " to_char(coalesce(valor_bruto, 0) + coalesce(valor_funrural, 0), 'FM99990.00')"
                    "  from orbek_pec.acerto where id_acerto = $1",
                    {db::Value(id)});
}

} // namespace

struct LotesAcertoTest : FaturamentoTest {};

TEST_F(LotesAcertoTest, AddingPricesAndSavesTheLotAndRemovingBringsItBack) {
    ordemLotes(742101, 8);
    ui::ScriptedDialogs dialogos;
    RegistroLotes t(742101);
    t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
        escolheLote(742101);
        itens.SpeedButton4->Click();
        // Settling 8 of the 10 heads does not scale the value: the whole 2700 kg are priced.
        EXPECT_EQ(situacaoAcerto(742101), "1 54000.00");
        EXPECT_EQ(itens.Q_LotesAbatidos.RecordCount(), 1);
        // Its price row settles 8 of 10 heads: the lot is settled in part.
        EXPECT_EQ(textoFat("select integral from orbek_pec.lote_abate where id_lote_abate = 742101"), "0");

        itens.SpeedButton6->Click();
        EXPECT_EQ(situacaoAcerto(742101), "0 0.00");
        EXPECT_EQ(itens.Q_LotesAbatidos.RecordCount(), 0);
        EXPECT_EQ(textoFat("select integral from orbek_pec.lote_abate where id_lote_abate = 742101"), "1");
    });
    EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join(QStringLiteral("|")).toStdString();
}

TEST_F(LotesAcertoTest, AnErrorInsideAnAdditionChangesNothing) {
    ordemLotes(742102, 8);
    db::Database& a = admin();
    // The lot row is refused by the database after the header was priced and saved.
    a.execute("create or replace function orbek_pec.recusa_lote_teste() returns trigger language plpgsql as $$"
              " begin if new.id_acerto = 742102 then raise exception 'lote recusado no teste'; end if; return new; end $$");
    a.execute("create trigger recusa_lote_teste before insert on orbek_pec.acerto_lote for each row"
              " execute function orbek_pec.recusa_lote_teste()");
    ui::ScriptedDialogs dialogos;
    {
        // The inner block frees the forms before the trigger is dropped, since the drop needs an
        // exclusive lock on the table and would wait for a transaction still using it.
        RegistroLotes t(742102);
        t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
            escolheLote(742102);
            // The error has to end here as a dialog text; if it left the callback, B_Sair would
            // not be clicked and the checks below would not run.
            ui::guarded(&itens, [&] { itens.SpeedButton4->Click(); });
            EXPECT_EQ(situacaoAcerto(742102), "0 0.00");
            EXPECT_EQ(textoFat("select integral from orbek_pec.lote_abate where id_lote_abate = 742102"), "1");
            // The message tells the user to delete the settlement, but the failed addition itself
            // must not have removed it.
            EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto where id_acerto = 742102"), "1");
        });
    }
    a.execute("drop trigger recusa_lote_teste on orbek_pec.acerto_lote");
    // Fatal on purpose: front() below needs a non-empty list.
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_TRUE(dialogos.texts().front().startsWith(
        QString::fromUtf8("Problemas ao gerar o Acerto, por favor exclua o acerto e refaça o processo.\rErro: ")));
    EXPECT_TRUE(dialogos.texts().front().contains(QStringLiteral("lote recusado no teste")));
}

TEST_F(LotesAcertoTest, AdvancesAndDevolutionLinesRefuseTheOperations) {
    ordemLotes(742103);
    db::Database& a = admin();
    // The lot is attached directly, so one count serves the three cases: a wrongly accepted
    // addition would give 2 and a wrongly accepted removal 0.
    a.execute("insert into orbek_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (742103, 742103, 742103)");
    a.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa) values (742103, 7)");
    a.execute("update orbek_pec.acerto set sequencial_nota_entrada = 742103 where id_acerto = 742103");
    const QString adiantamentos =
        QString::fromUtf8("Operação não Permitida!\rPara Prosseguir Exclua os Adiantamentos Lançados neste Acerto.");
    const QString devolucoes =
        QString::fromUtf8("Operação não Permitida!\rPara Prosseguir Exclua as Devoluções Lançadas neste Acerto.");
    struct Caso {
        const char* nome;
        std::vector<const char*> prepara;
        bool exclui;
        QString mensagem;
    };
    // The order matters, as the rows carry over: the second case prepares nothing and relies on
    // the advance inserted by the first, and the third deletes that advance so that only the
    // devolution can be the reason for refusal.
    const Caso casos[] = {
        {"inclusão com adiantamento",
         {"insert into orbek_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada, valor)"
          " values (742103, 742103, 10)"},
         false, adiantamentos},
        {"exclusão com adiantamento", {}, true, adiantamentos},
        {"exclusão com devolução",
         {"delete from orbek_pec.adiantamento_nota_entrada where id_adiantamento_nota_entrada = 742103",
          "insert into orbek_pec.acerto_devolucao (id_acerto_devolucao, id_acerto, tipo, quantidade, valor_unitario)"
          " values (742103, 742103, 'C', 1, 100)"},
         true, devolucoes},
    };
    for (const Caso& c : casos) {
        for (const char* comando : c.prepara) a.execute(comando);
        ui::ScriptedDialogs dialogos;
        RegistroLotes t(742103);
        t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
            ui::guarded(&itens, [&] { (c.exclui ? itens.SpeedButton6 : itens.SpeedButton4)->Click(); });
            // A removal refused because of devolutions moves the user to TabSheet4; a refusal
            // because of advances ends on TabSheet2.
            EXPECT_EQ(itens.PageControl1->activePage(), c.exclui && c.mensagem == devolucoes ? itens.TabSheet4 : itens.TabSheet2)
                << c.nome;
        });
        EXPECT_EQ(dialogos.texts(), QStringList{c.mensagem}) << c.nome;
        EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_lote where id_acerto = 742103"), "1") << c.nome;
    }
}
