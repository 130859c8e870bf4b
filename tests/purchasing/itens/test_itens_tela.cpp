// The items, negotiated prices and discount table on the detail screen, over the demo orders:
// the item dialog's save (with the discount rows it copies going back when the save is refused),
// the dialog's species exit in price-table mode, the negotiated prices' save and reload, and the
// two discount-table dialogs.
#include "itens_fixture.h"

#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_desconto.h"
#include "purchasing/u_ordem_compra_detalhe.h"
#include "purchasing/u_ordem_compra_itens.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/purchasing/lista_detalhe.h"

#include <QPointer>

namespace orbek::test {
namespace {

double empresaDaOrdem(double ordem) {
    return escalar("select codigo_empresa from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = :ID", {ordem});
}

// The list (hidden) on one demo order and the detail screen shown on it.
struct Tela : ListaComDetalhe {
    explicit Tela(double ordem, bool emEdicao = false) : ListaComDetalhe(ordem, empresaDaOrdem(ordem)) {
        if (emEdicao) lista->MainTable.Edit();
        tela->OnShow(tela);
    }
    ~Tela() {
        libera();
        if (baseItens().InTransaction()) baseItens().Rollback();
    }
    db::Query& itens() const { return tela->Q_Item_Ordem_Compra_Gado; }
};

// Opens the item dialog on a new item of the screen and runs f while it is shown.
void novoItem(Tela& t, std::function<void(TF_OrdemCompraItens&)> f) { novoItemOrdem(t.tela, std::move(f)); }

// Runs f on the dialog of class T owned by the screen once it is shown modally (its creation may
// process queued events before it shows).
template <typename T>
void quandoAberto(QWidget* tela, std::function<void(T&)> f) {
    later([tela, f] {
        T* d = tela->findChild<T*>();
        if (!d || !d->isVisible()) {
            quandoAberto<T>(tela, f);
            return;
        }
        f(*d);
    });
}

std::vector<std::string> textos(const ui::ScriptedDialogs& script) {
    std::vector<std::string> r;
    for (const QString& t : script.texts()) r.push_back(t.toStdString());
    return r;
}

void grava(TF_OrdemCompraItens& d) {
    try {
        d.B_Grava->Click();
    } catch (const SilentAbort&) {
    }
}

class ItensTela : public ::testing::Test {
protected:
    void SetUp() override { baseItens(); }
};

TEST_F(ItensTela, JustificativaRecusadaLevaJuntoOsDescontosCopiados) {
    Tela t(6);  // company 1, approved: items added now need a justification
    ASSERT_TRUE(t->habilitaBotaoInclui());
    ui::ScriptedDialogs script;
    double descontosNaRecusa = -1;
    bool memoVisivel = false;
    int altura = 0;
    novoItem(t, [&](TF_OrdemCompraItens& d) {
        memoVisivel = d.DBMemoJustificativa->isVisible();
        altura = d.height();
        db::Query& q = t.itens();
        q["CODIGO_RACA"].setAsString("01");
        q["Código"].setAsFloat(3);
        q["Quantidade"].setAsFloat(12);
        q["Média de Peso"].setAsFloat(12.5);
        q["Valor Arroba"].setAsFloat(296);
        grava(d);  // refused: no justification
        descontosNaRecusa = descontosDaOrdem(6, 3);
        q["JUSTIFICATIVA"].setAsString("Lote complementar combinado com o pecuarista.");
        grava(d);
    });
    EXPECT_TRUE(memoVisivel);
    EXPECT_EQ(altura, 344);
    EXPECT_EQ(textos(script), std::vector<std::string>{"É necessário informar uma Justificativa para a inclusão do item!"});
    EXPECT_EQ(descontosNaRecusa, 0);  // copied inside the refused save, gone with it
    EXPECT_EQ(descontosDaOrdem(6, 3), 12);
    EXPECT_EQ(escalar("select aliquota_comissao from orbek_pec.item_ordem_compra_gado "
                      "where id_ordem_compra_gado = 6 and id_especie_gado = 3"),
              0.8);
    EXPECT_FALSE(baseItens().InTransaction());
    ASSERT_TRUE(t.itens().Locate("Código", 3.0));
    EXPECT_EQ(t.itens()["JUSTIFICATIVA"].asString(), "Lote complementar combinado com o pecuarista.");
    // The screen's discount tab shows the new rows.
    EXPECT_EQ(t->Q_TabelaDesconto.RecordCount(), static_cast<int>(descontosDaOrdem(6)));
}

TEST_F(ItensTela, ItemExistenteDeOrdemAprovadaTravaAsChavesEDispensaJustificativa) {
    Tela t(6);  // approved, quota mode: items may still be added, existing ones keep their keys
    ui::ScriptedDialogs script;
    ASSERT_TRUE(t.itens().Locate("ID_ITEM_ORDEM_COMPRA_GADO", 8.0));
    F_OrdemCompraItens = ui::create<TF_OrdemCompraItens>(t.tela);
    TF_OrdemCompraItens* d = F_OrdemCompraItens;
    d->Detalhe = t.tela;
    bool chaves = true, quantidade = false, memo = true, novo = true;
    int altura = 0;
    later([&] {
        chaves = d->DBEdtCodigoRaca->isEnabled() || d->btnEspecie->isEnabled() || d->DBEdtPeso->isEnabled();
        quantidade = d->DBEdtQuantidade->isEnabled();
        novo = d->B_Novo->isEnabled();
        memo = d->DBMemoJustificativa->isVisible();
        altura = d->height();
        t.itens()["Quantidade"].setAsFloat(31);
        grava(*d);
    });
    d->AlteraRegistro(t.itens());
    d->Free();
    EXPECT_FALSE(chaves);
    EXPECT_TRUE(quantidade);
    EXPECT_FALSE(novo);
    EXPECT_FALSE(memo);
    EXPECT_LT(altura, 344);
    EXPECT_GE(altura, 256);
    EXPECT_TRUE(textos(script).empty());
    EXPECT_EQ(escalar("select quantidade from orbek_pec.item_ordem_compra_gado where id_item_ordem_compra_gado = 8"), 31);

    // Deleting the item through the dialog (confirmed) takes its species' discount rows along.
    ASSERT_EQ(descontosDaOrdem(6, 2), 12);
    script.answer(ui::mrYes);
    F_OrdemCompraItens = ui::create<TF_OrdemCompraItens>(t.tela);
    F_OrdemCompraItens->Detalhe = t.tela;
    F_OrdemCompraItens->ExcluiRegistro(t.itens(), true, ui::mrNone);
    F_OrdemCompraItens->Free();
    EXPECT_EQ(escalar("select count(*) from orbek_pec.item_ordem_compra_gado where id_item_ordem_compra_gado = 8"), 0);
    EXPECT_EQ(descontosDaOrdem(6, 2), 0);
}

TEST_F(ItensTela, EspecieNoModoTabelaTrazOPrecoNegociado) {
    Tela t(16, true);  // company 2: price-table mode with negotiated prices; assessor 601
    ui::ScriptedDialogs script;
    bool valorHabilitado = true;
    bool memoVisivel = true;
    std::string inativa;
    novoItem(t, [&](TF_OrdemCompraItens& d) {
        valorHabilitado = d.DBEdtValor->isEnabled();
        memoVisivel = d.DBMemoJustificativa->isVisible();
        db::Query& q = t.itens();
        q["Código"].setAsFloat(3);
        d.DBEdtEspecieExit(d.DBEdtEspecie);
        EXPECT_EQ(q["Espécie do Gado"].asString(), "Novilha");
        EXPECT_DOUBLE_EQ(q["Valor Arroba"].asFloat(), 16.8);
        EXPECT_DOUBLE_EQ(q["ALIQUOTA_COMISSAO"].asFloat(), 0.8);
        // An inactive species is refused and its description cleared.
        baseItens().execute("update orbek_pec.especie_gado set ativo = 0 where id_especie_gado = 4");
        q["Código"].setAsFloat(4);
        EXPECT_THROW(d.DBEdtEspecieExit(d.DBEdtEspecie), SilentAbort);
        EXPECT_TRUE(q["Espécie do Gado"].isNull());
        baseItens().execute("update orbek_pec.especie_gado set ativo = 1 where id_especie_gado = 4");
        // A species without a negotiated price.
        baseItens().execute("insert into orbek_pec.classificacao_pesagem values (9999, 2, 5, 'x', 0, 1) on conflict do nothing");
        q["Código"].setAsFloat(5);
        EXPECT_THROW(d.DBEdtEspecieExit(d.DBEdtEspecie), SilentAbort);
        baseItens().execute("delete from orbek_pec.classificacao_pesagem where id_classificacao_pesagem = 9999");
        // A breed code outside the register leaves no description.
        q["CODIGO_RACA"].setAsString("77");
        d.DBEdtCodigoRacaExit(d.DBEdtCodigoRaca);
        EXPECT_TRUE(q["DESCRICAO_RACA"].isNull());
        q["CODIGO_RACA"].setAsString("02");
        d.DBEdtCodigoRacaExit(d.DBEdtCodigoRaca);
        EXPECT_EQ(q["DESCRICAO_RACA"].asString(), "Angus");
    });
    EXPECT_FALSE(valorHabilitado);
    EXPECT_FALSE(memoVisivel);  // a pending order needs no justification
    EXPECT_EQ(textos(script), (std::vector<std::string>{"Atenção! Esta espécie Garrote está inativado no sistema!",
                                                        "Atenção! Espécie não informada em \"Preços Negociados\""}));
}

TEST_F(ItensTela, PrecoNegociadoSoMudaSemItensERecargaSoEmEdicao) {
    {
        Tela t(17);  // has items: the negotiation is frozen
        ui::ScriptedDialogs script;
        ASSERT_TRUE(t->QNegociacaoEspecie.Active());
        ASSERT_FALSE(t->QNegociacaoEspecie.IsEmpty());
        t->QNegociacaoEspecie.Edit();
        t->QNegociacaoEspecie["VALOR_NEGOCIADO"].setAsFloat(1);
        EXPECT_THROW(t->QNegociacaoEspecie.Post(), SilentAbort);
        EXPECT_EQ(textos(script),
                  std::vector<std::string>{"Atenção! Não é possível alterar a negociação existem itens lançados!"});
        t->QNegociacaoEspecie.Cancel();
    }
    baseItens().execute("delete from orbek_pec.item_ordem_compra_gado where id_ordem_compra_gado = 18");
    baseItens().execute("update orbek_pec.preco_originacao_item set valor_base = 17.90 where id_preco_originacao_item = 1");
    Tela t(18);
    ASSERT_TRUE(t->QNegociacaoEspecie.Locate("ID_ESPECIE_GADO", 1.0));
    t->QNegociacaoEspecie.Edit();
    t->QNegociacaoEspecie["VALOR_NEGOCIADO"].setAsFloat(17.35);
    t->QNegociacaoEspecie.Post();  // applied at once
    EXPECT_DOUBLE_EQ(LePrecoNegociado(18, 1)->ValorNegociado, 17.35);
    // Not in edit: the reload does nothing.
    t->btnAlterarPrecoNegociado->Click();
    EXPECT_DOUBLE_EQ(LePrecoNegociado(18, 1)->ValorTabela, 16.80);
    // In edit: the order is saved, the prices reloaded, the focused row found again in edit.
    t.lista->MainTable.Edit();
    t->QNegociacaoEspecie.Locate("ID_ESPECIE_GADO", 1.0);
    t->btnAlterarPrecoNegociado->Click();
    EXPECT_DOUBLE_EQ(LePrecoNegociado(18, 1)->ValorTabela, 17.90);
    EXPECT_DOUBLE_EQ(LePrecoNegociado(18, 1)->ValorNegociado, 17.35);
    EXPECT_EQ(t.lista->MainTable.State(), db::DataSetState::Edit);
    EXPECT_EQ(t->QNegociacaoEspecie.State(), db::DataSetState::Edit);
    EXPECT_EQ(t->QNegociacaoEspecie["ID_ESPECIE_GADO"].asFloat(), 1);
    t->QNegociacaoEspecie.Cancel();
    baseItens().execute("update orbek_pec.preco_originacao_item set valor_base = 17.50 where id_preco_originacao_item = 1");
}

TEST_F(ItensTela, DialogosDaTabelaDeDescontos) {
    Tela t(14);  // company 1, pending; holds the bulls' rows only
    ui::ScriptedDialogs script;
    RoutedErrors erros;
    ASSERT_TRUE(t->btnIncluirTabelaDesconto->isEnabled());
    const int antes = t->Q_TabelaDesconto.RecordCount();
    ASSERT_EQ(antes, 12);
    auto incluir = [&](double especie, double qualidade) {
        quandoAberto<TF_OrdemCompraDetalheInsereTabelaDesconto>(t.tela, [&, especie, qualidade](auto& dialogo) {
            auto* d = &dialogo;
            EXPECT_EQ(d->lblEmpresa->text().left(5), QStringLiteral("01 - "));
            for (auto& m : erros.messages) ADD_FAILURE() << m;
            d->edtEspecie->setValue(especie);
            d->FiltroExit(d->edtEspecie);
            d->edtQualidade->setValue(qualidade);
            d->FiltroExit(d->edtQualidade);
            EXPECT_EQ(d->lblEspecie->text(), QStringLiteral("Vaca"));
            d->btnConfirma->Click();
            if (d->isVisible()) d->Close();
        });
        t->btnIncluirTabelaDesconto->Click();
    };
    script.answer(ui::mrYes);
    incluir(2, 3);
    EXPECT_EQ(t->Q_TabelaDesconto.RecordCount(), antes + 6);
    EXPECT_EQ(textos(script), std::vector<std::string>{"Existem 6 registro(s) a ser(em) gerados. Deseja continuar?"});
    script.clear();
    incluir(2, 3);
    EXPECT_EQ(textos(script), std::vector<std::string>{"Não existem registros a serem gerado(s)."});

    // The row dialog changes the percentage and records who changed it.
    ASSERT_TRUE(t->btnAlterarTabelaDesconto->isEnabled());
    const double id = t->Q_TabelaDesconto["ID_OC_TABELA_DESCONTO"].asFloat();
    bool chavesTravadas = false;
    quandoAberto<TF_TabelaDescontoDetalhe>(t.tela, [&](auto& dialogo) {
        auto* d = &dialogo;
        chavesTravadas = !d->DBEdtEspecie->isEnabled() && !d->btnQualidade->isEnabled() && !d->B_Novo->isVisible();
        t->Q_TabelaDesconto["PERCENTUAL_DESCONTO"].setAsFloat(9.5);
        d->B_Grava->Click();
    });
    t->btnAlterarTabelaDesconto->Click();
    EXPECT_TRUE(chavesTravadas);
    EXPECT_TRUE(erros.messages.empty()) << erros.messages.front();
    EXPECT_EQ(escalar("select percentual_desconto from orbek_pec.ordem_compra_tabela_desconto "
                      "where id_oc_tabela_desconto = :I", {id}),
              9.5);
    EXPECT_EQ(escalar("select count(*) from orbek_pec.ordem_compra_tabela_desconto "
                      "where id_oc_tabela_desconto = :I and data_alteracao is not null and usuario_alteracao is not null",
                      {id}),
              1);
}

TEST_F(ItensTela, ItensDoGridEComissaoEFunrural) {
    baseItens().execute("update orbek_pec.parametros set imprime_inss = 1 where codigo_empresa = 1");
    Tela t(3);  // assessor 602 (typed commission value), rancher 504 (Funrural not shown)
    EXPECT_EQ(t.itens().RecordCount(), 1);
    EXPECT_EQ(t.itens()["DESCRICAO_SITUACAO"].asString(), "Liberado");
    t->digita_comissao = true;
    t->DigitaValorComissao();
    EXPECT_TRUE(t->DBEditValorComissao->isVisibleTo(t.tela));
    t->HabilitaValorComissao(false);
    EXPECT_FALSE(t->DBEditValorComissao->isEnabled());
    t->digita_comissao = false;
    t->DigitaValorComissao();
    EXPECT_FALSE(t->DBEditValorComissao->isVisibleTo(t.tela));
    t->HabilitaValorComissao(true);  // hidden: nothing happens
    EXPECT_FALSE(t->DBEditValorComissao->isEnabled());
    EXPECT_FALSE(t->AgruparPorIdade());
    Tela outra(1);  // rancher 501: natural person, company rate
    outra->v_aliquota_funrural = 0;
    outra->atualizaAliquotaFunrural();
    EXPECT_DOUBLE_EQ(outra->v_aliquota_funrural, 1.5);
    EXPECT_EQ(outra->lblFunrural->text(), QStringLiteral("1,5"));
    baseItens().execute("update orbek_pec.parametros set imprime_inss = 0 where codigo_empresa = 1");
}

} // namespace
} // namespace orbek::test
