// Items, discount tables, negotiated prices, commission and Funrural rates of the detail screen.
// The rules themselves (checks, price situation, rates, discount copies) are in
// ordem_compra_itens_regras; here they meet the screen's queries, grids and dialogs.
#include "purchasing/u_ordem_compra_detalhe.h"
#include "platform/ui/text.h"

#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "purchasing/ordem_compra_itens_regras.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_desconto.h"
#include "purchasing/u_ordem_compra_itens.h"

#include <QBoxLayout>
#include <QHBoxLayout>

namespace orbek {

namespace {

using ui::u;


// A null dataset counts as not being edited, so MainTable can be passed without a check of its
// own. Insert counts as well as Edit, so a new, still unsaved order is recognised too.
bool editandoItens(const db::DataSet* ds) {
    return ds && (ds->State() == db::DataSetState::Edit || ds->State() == db::DataSetState::Insert);
}

// Reads 0 for a closed or empty dataset and for a field that does not exist. The parameter tests
// of the form "== 1" therefore read as switched off until the parameters are loaded, and a stored
// 0 cannot be told apart from a missing value.
double numeroDe(db::DataSet& ds, const char* campo) {
    if (!ds.Active() || ds.IsEmpty()) return 0;
    db::Field* f = ds.FindField(campo);
    return f ? f->asFloat() : 0;
}

// Runs a dialog operation on a new item dialog owned by the screen; the dialog is released
// afterwards, also after an error.
template <typename F>
void comDialogoItens(TF_OrdemCompraDetalhe* tela, F operacao) {
    // The global has to be set before operacao runs: Q_Item_Ordem_Compra_GadoBeforePost reads it
    // to find out whether the dialog is open and whether its justification is showing.
    F_OrdemCompraItens = ui::create<TF_OrdemCompraItens>(tela);
    F_OrdemCompraItens->Detalhe = tela;
    struct Libera {
        ~Libera() {
            if (F_OrdemCompraItens) F_OrdemCompraItens->Free();
        }
    } libera;
    // Runs while the guard is alive, so an Abort raised by a dataset event inside the operation
    // still releases the dialog on its way out.
    operacao(*F_OrdemCompraItens);
}

} // namespace

// ---- Set-up ----

void TF_OrdemCompraDetalhe::InicializaItens() {
    // Items.
    ConfiguraItensOrdemCompra(Q_Item_Ordem_Compra_Gado, UPD_Item_Ordem_Compra_Gado);
    DS_Item_Ordem_Compra_Gado.setDataSet(&Q_Item_Ordem_Compra_Gado);
    Q_Item_Ordem_Compra_Gado.AfterOpen = [](db::DataSet& ds) { FormataItensOrdemCompra(ds); };
    // The events carry the item rules, so they hold for whichever command changes the dataset: an
    // insert is filled from the order, a post is validated, and a delete first takes the item's
    // discounts with it. AfterPost and AfterDelete share one handler because both change the
    // totals.
    Q_Item_Ordem_Compra_Gado.AfterInsert = [this](db::DataSet& ds) { Q_Item_Ordem_Compra_GadoAfterInsert(ds); };
    Q_Item_Ordem_Compra_Gado.BeforePost = [this](db::DataSet& ds) { Q_Item_Ordem_Compra_GadoBeforePost(ds); };
    Q_Item_Ordem_Compra_Gado.BeforeDelete = [this](db::DataSet& ds) { Q_Item_Ordem_Compra_GadoBeforeDelete(ds); };
    Q_Item_Ordem_Compra_Gado.AfterPost = [this](db::DataSet& ds) { Q_Item_Ordem_Compra_GadoAfterPost(ds); };
    Q_Item_Ordem_Compra_Gado.AfterDelete = [this](db::DataSet& ds) { Q_Item_Ordem_Compra_GadoAfterPost(ds); };

    // The grid and its footer are created only when the tab has a box layout.
    if (auto* l = qobject_cast<QBoxLayout*>(tabItens->layout())) {
        DBGridItens = new ui::DBGrid(tabItens, QStringLiteral("DBGridItens"));
        DBGridItens->setDataSource(&DS_Item_Ordem_Compra_Gado);
        // Items are not typed into the grid. Changes go through the item dialog, which the double
        // click reaches by clicking SpeedButton11, so the checks of that button apply as well.
        DBGridItens->setReadOnly(true);
        DBGridItens->setRowSelect(true);
        DBGridItens->addColumn(u("Código"), u("Código"), 55);
        DBGridItens->addColumn(u("Espécie do Gado"), u("Espécie do Gado"), 160);
        DBGridItens->addColumn(u("Quantidade"), u("Quantidade"), 80);
        DBGridItens->addColumn(u("Média de Peso"), u("Média de Peso"), 100);
        DBGridItens->addColumn(u("Valor Pauta"), u("Valor Pauta"), 100);
        DBGridItens->addColumn(u("Valor Arroba"), u("Valor Unitário"), 100);
        DBGridItens->addColumn(u("DESCRICAO_SITUACAO"), u("Situação Preço"), 170);
        DBGridItens->addColumn(u("ALIQUOTA_COMISSAO"), u("Comissão (%)"), 90);
        // A selected row of the focused grid in white; otherwise items waiting for a release in red.
        DBGridItens->OnCellStyle = [this](const ui::GridCell& cell, ui::CellStyle& style) {
            style.bold = cell.field && cell.field->FieldName() == "Quantidade";  // the highlighted column
            // The order of the two tests matters. A row with SITUACAO "A" is red, turns white when
            // it is the current row of the focused grid, and goes back to red when the focus moves
            // elsewhere.
            if (cell.current && DBGridItens->hasFocus()) {
                style.background = Qt::white;
                style.text = Qt::black;
            } else if (cell.valueOf(QStringLiteral("SITUACAO")).toString() == "A") {
                style.background = Qt::red;
                style.text = Qt::white;
            }
        };
        DBGridItens->OnDblClick = [this](QObject*) { SpeedButton11->Click(); };
        l->addWidget(DBGridItens, 1);
        DBTextCabecas = new ui::DBText(tabItens, QStringLiteral("DBTextCabecas"));
        // Both footer texts read through fonte(), not through the items' data source, so they do
        // not follow an item change by themselves; the item handlers call CalculaTotais for that.
        DBTextCabecas->setDataSource(fonte());
        DBTextCabecas->setDataField(QStringLiteral("CABECA"));
        DBTextTotalCompra = new ui::DBText(tabItens, QStringLiteral("DBTextTotalCompra"));
        DBTextTotalCompra->setDataSource(fonte());
        DBTextTotalCompra->setDataField(QStringLiteral("Valor Total"));
        auto* rodape = new QHBoxLayout;
        rodape->addStretch(1);
        rodape->addWidget(new ui::Label(tabItens, {}, u("Cabeças")));
        rodape->addWidget(DBTextCabecas);
        rodape->addWidget(new ui::Label(tabItens, {}, u("Total Compra")));
        rodape->addWidget(DBTextTotalCompra);
        l->addLayout(rodape);
    }
    SpeedButton6->OnClick = ui::handler(this, &TF_OrdemCompraDetalhe::SpeedButton6Click);
    SpeedButton11->OnClick = ui::handler(this, &TF_OrdemCompraDetalhe::SpeedButton11Click);
    SpeedButton13->OnClick = ui::handler(this, &TF_OrdemCompraDetalhe::SpeedButton13Click);

    // Negotiated prices.
    ConfiguraPrecoOriginacao(QPrecoOriginacao);
    DS_PrecoOriginacao.setDataSet(&QPrecoOriginacao);
    ConfiguraNegociacaoEspecie(QNegociacaoEspecie, UPD_NegociacaoEspecie);
    DS_NegociacaoEspecie.setDataSet(&QNegociacaoEspecie);
    QNegociacaoEspecie.AfterOpen = [](db::DataSet& ds) { FormataNegociacaoEspecie(ds); };
    QNegociacaoEspecie.BeforeInsert = [](db::DataSet&) { Abort(); };  // the grid neither adds
    QNegociacaoEspecie.BeforeDelete = [](db::DataSet&) { Abort(); };  // nor removes rows
    // A negotiated price passes two steps: BeforePost refuses it once the order has items, and
    // AfterPost writes an accepted row out at once instead of leaving it in the update cache.
    QNegociacaoEspecie.BeforePost = [this](db::DataSet& ds) { QNegociacaoEspecieBeforePost(ds); };
    QNegociacaoEspecie.AfterPost = [this](db::DataSet& ds) { QNegociacaoEspecieAfterPost(ds); };
    if (auto* l = qobject_cast<QBoxLayout*>(TabSheetPrecosNegociados->layout())) {
        // Builds a text bound to the price table's header query; the three texts differ just in
        // object name and field.
        auto dbText = [&](const char* nome, const char* campo) {
            auto* t = new ui::DBText(TabSheetPrecosNegociados, QString::fromLatin1(nome));
            t->setDataSource(&DS_PrecoOriginacao);
            t->setDataField(u(campo));
            return t;
        };
        DBTextTabelaPreco = dbText("DBTextTabelaPreco", "Tabela de Preço");
        DBTextDescricaoTabela = dbText("DBTextDescricaoTabela", "DESCRICAO");
        DBTextVigencia = dbText("DBTextVigencia", "Vigência");
        auto* cabecalho = new QHBoxLayout;
        cabecalho->addWidget(new ui::Label(TabSheetPrecosNegociados, {}, u("Tabela de Preço")));
        cabecalho->addWidget(DBTextTabelaPreco);
        cabecalho->addWidget(DBTextDescricaoTabela, 1);
        cabecalho->addWidget(new ui::Label(TabSheetPrecosNegociados, {}, u("Vigência")));
        cabecalho->addWidget(DBTextVigencia);
        l->insertLayout(0, cabecalho);
    }
    cxGridNegociado->addColumn(QStringLiteral("ID_ESPECIE_GADO"), u("Espécie"), 60)->readOnly = true;
    cxGridNegociado->addColumn(QStringLiteral("DESCRICAO"), u("Descrição"), 160)->readOnly = true;
    cxGridNegociado->addColumn(QStringLiteral("UNIDADE_COMPRA"), u("Unidade"), 60)->readOnly = true;
    cxGridNegociado->addColumn(QStringLiteral("VALOR_TABELA"), u("Tabela"), 90)->readOnly = true;
    cxGridNegociado->addColumn(QStringLiteral("VALOR_MARGEM_NEGOCIACAO"), u("Tolerância"), 90)->readOnly = true;
    // The one column open to typing. The table price and the tolerance beside it are shown for
    // comparison and stay read-only.
    cxGridNegociado->addColumn(QStringLiteral("VALOR_NEGOCIADO"), u("Negociado"), 90);
    btnAlterarPrecoNegociado->OnClick = ui::handler(this, &TF_OrdemCompraDetalhe::btnAlterarPrecoNegociadoClick);

    // Discount table of the order.
    ConfiguraTabelaDesconto(Q_TabelaDesconto, UPD_TabelaDesconto);
    DS_TabelaDesconto.setDataSet(&Q_TabelaDesconto);
    Q_TabelaDesconto.AfterOpen = [](db::DataSet& ds) { FormataTabelaDesconto(ds); };
    if (auto* l = qobject_cast<QBoxLayout*>(tabTabelaDesconto->layout())) {
        cxGridTabelaDesconto = new ui::CxGrid(tabTabelaDesconto, QStringLiteral("cxGridTabelaDesconto"));
        cxGridTabelaDesconto->setDataSource(&DS_TabelaDesconto);
        // Rows are changed through the dialog of btnAlterarTabelaDesconto, which the double click
        // below also opens.
        cxGridTabelaDesconto->setReadOnly(true);
        const std::pair<const char*, const char*> colunas[] = {
            {"DESC_ESPECIE_GADO", "Espécie"},
            {"DESC_CLASSIFICACAO_PESAGEM", "Classificação"},
            {"ID_TIPIFICACAO_GADO", "Tipificação"},
            {"DESC_TIPIFICACAO_GADO", "Descrição Tipificação"},
            {"DESC_QUALIDADE_CARCACA", "Qualidade"},
            {"PERCENTUAL_DESCONTO", "% Desconto"},
            {"PESO_INICIAL", "Peso Inicial"},
            {"PESO_FINAL", "Peso Final"},
            {"DATA_ALTERACAO", "Data Alteração"},
            {"USUARIO_ALTERACAO", "Usuário Alteração"},
            {"DATA_CRIACAO", "Data Criação"},
            {"USUARIO_CRIACAO", "Usuário Criação"},
        };
        for (const auto& [campo, titulo] : colunas) cxGridTabelaDesconto->addColumn(u(campo), u(titulo), 110);
        cxGridTabelaDesconto->OnDblClick = [this](QObject*) { btnAlterarTabelaDesconto->Click(); };
        l->addWidget(cxGridTabelaDesconto, 1);
    }
    btnIncluirTabelaDesconto->OnClick = ui::handler(this, &TF_OrdemCompraDetalhe::btnIncluirTabelaDescontoClick);
    btnAlterarTabelaDesconto->OnClick = ui::handler(this, &TF_OrdemCompraDetalhe::btnAlterarTabelaDescontoClick);

    // The assessor's typed commission value, beside the parties.
    lblValorComissao = new ui::Label(Panel25, QStringLiteral("lblValorComissao"), u("Valor Comissão"));
    DBEditValorComissao = new ui::DBEdit(Panel25, QStringLiteral("DBEditValorComissao"));
    DBEditValorComissao->setDataSource(fonte());
    DBEditValorComissao->setDataField(QStringLiteral("VALOR_COMISSAO"));
    DBEditValorComissao->setFixedWidth(100);
    if (auto* l = qobject_cast<QBoxLayout*>(Panel25->layout())) {
        auto* linha = new QHBoxLayout;
        linha->addWidget(lblValorComissao);
        linha->addWidget(DBEditValorComissao);
        linha->addStretch(1);
        l->addLayout(linha);
    }
    // Hidden until DigitaValorComissao shows them. The visibility is more than cosmetic:
    // HabilitaValorComissao does nothing while the field is hidden, and the billing release passes
    // it to its commission check.
    lblValorComissao->setVisible(false);
    DBEditValorComissao->setVisible(false);

    // Qt does not support an exception leaving a slot, and the handler runs queries that may
    // throw, so the call goes through ui::guarded.
    connect(pageControlItens, &QTabWidget::currentChanged, this,
            [this](int) { ui::guarded(pageControlItens, [this] { pageControlItensChange(pageControlItens); }); });
}

// ---- Items ----

bool TF_OrdemCompraDetalhe::habilitaBotaoInclui() {
    // Without an open order there is no situation to judge, so the answer is no.
    if (!MainTable || !MainTable->Active()) return false;
    TF_OrdemCompra* lista = Lista();
    // The decision combines the order's situation with two parameters from different datasets.
    // Opened without the list screen, the quota parameter counts as 0.
    return HabilitaBotaoInclui(MainTable->FieldByName("Situação").asString(),
                               lista ? numeroDe(lista->Q_Parametro_Compra, "VALIDAR_COTA_OC") : 0,
                               numeroDe(Q_Parametros, "VALIDAR_ESPECIE_NEGOCIADA_OC"));
}

// Reloads the items of the current order. The query is closed first so that the new key takes
// effect on opening, and it is prepared just once, on the first call. Without an order the key is
// 0.
void TF_OrdemCompraDetalhe::AtivaQuery() {
    Q_Item_Ordem_Compra_Gado.Close();
    if (!Q_Item_Ordem_Compra_Gado.Prepared()) Q_Item_Ordem_Compra_Gado.Prepare();
    Q_Item_Ordem_Compra_Gado.ParamByName("ID_ORDEM_COMPRA_GADO")
        .setAsFloat(MainTable ? (*MainTable)["Número Ordem Compra"].asFloat() : 0);
    Q_Item_Ordem_Compra_Gado.Open();
}

// The new row takes its starting values from the order row, so MainTable must be assigned before
// an item is inserted; it is dereferenced here without a test.
void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoAfterInsert(db::DataSet& DataSet) {
    NovoItem(DataSet, OrdemDe(*MainTable));
}

void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoBeforePost(db::DataSet& DataSet) {
    TF_OrdemCompra* lista = Lista();
    // An unopened query takes the place of the purchase parameters when the screen has no list
    // behind it, because ParametrosDe takes a dataset by reference.
    db::Query vazio;
    const ParametrosItens param =
        ParametrosDe(lista ? static_cast<db::DataSet&>(lista->Q_Parametro_Compra) : vazio, Q_Parametros);
    DialogoItem dialogo;
    // The validation depends on where the post comes from. JustificativaVisivel is asked of the
    // dialog only when it is open, so it stays false for a post made outside it.
    dialogo.Aberto = F_OrdemCompraItens && F_OrdemCompraItens->isVisible();
    dialogo.JustificativaVisivel = dialogo.Aberto && F_OrdemCompraItens->JustificativaVisivel();
    // True during the whole click of the release button, undo included, because
    // b_LiberaFaturamentoClick holds the flag with a scope guard. ValidaItem can thus tell such a
    // post from one typed by the user.
    dialogo.LiberandoFaturamento = vLiberandoFaturamento;
    // Only a rule's refusal is caught: it is shown to the user and turned into an Abort, which
    // stops the post. Other errors, such as a failed query, pass through unchanged.
    try {
        ValidaItem(DataSet, OrdemDe(*MainTable), param, dialogo);
    } catch (const RecusaItem& r) {
        ui::showRefusal(r);
        Abort();
    }
}

void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoBeforeDelete(db::DataSet& DataSet) {
    TF_OrdemCompra* lista = Lista();
    db::Query vazio;
    // Done before the delete, while the item's row is still the current one and its values can be
    // read.
    ExcluiDescontosItem(DataSet, OrdemDe(*MainTable),
                        ParametrosDe(lista ? static_cast<db::DataSet&>(lista->Q_Parametro_Compra) : vazio, Q_Parametros));
}

void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoAfterPost(db::DataSet&) {
    // The discounts are reloaded only if they are already open, so an item post does not open a
    // table that is not in use. The totals are recalculated either way, after a post and after a
    // delete.
    if (Q_TabelaDesconto.Active()) AbreTabelaDesconto();
    CalculaTotais();
}

// The screen's base save, then the order row back into edit.
namespace {
// Does nothing when the order is not being edited. An order in Insert is saved and comes back in
// Edit, so its row is written before an item refers to it and the user can go on typing.
void gravaOrdem(TF_OrdemCompraDetalhe& tela) {
    if (!editandoItens(tela.MainTable)) return;
    tela.Grava();
    tela.MainTable->Edit();
}
} // namespace

void TF_OrdemCompraDetalhe::SpeedButton6Click(QObject*) {
    TF_OrdemCompra* lista = Lista();
    if (lista && !lista->VerificaSituacao(true)) return;
    // The enabled state is tested first, so the closed-batch query and its warning are skipped
    // when the button is disabled.
    if (!SpeedButton6->isEnabled() || !validarLoteEncerradoComNegociacaoOC()) return;
    if (editandoItens(MainTable)) {
        gravaOrdem(*this);
        AbreFormaPagamento();
    }
    // The negotiated-prices tab is shown exactly when the company negotiates per species.
    const bool negocia = lista && numeroDe(lista->Q_Parametro_Compra, "INFORMAR_PRECO_TABELA_OC") == 1;
    // A company that negotiates per species needs at least one negotiated row before the first
    // item. A closed query counts as no negotiation, so the user is sent to the prices tab instead
    // of the item dialog.
    if (negocia && (!QNegociacaoEspecie.Active() || QNegociacaoEspecie.IsEmpty())) {
        ui::warning(u("Atenção! Preços negociados não informados!"));
        AbrePrecosNegociados();
        pageControlItens->setActivePage(TabSheetPrecosNegociados);
        // The field is looked up by object name and may be missing. It gets the focus only when it
        // is enabled and visible, which depends on whether the price table works with payment
        // days.
        auto* dias = findChild<ui::DBEdit*>(QStringLiteral("DBEditDiasPrazo"));
        if (dias && dias->isEnabled() && dias->isVisibleTo(this)) setActiveControl(dias);
        return;
    }
    comDialogoItens(this, [&](TF_OrdemCompraItens& d) { d.NovoRegistro(Q_Item_Ordem_Compra_Gado); });
    // Refreshed after the dialog has closed, whatever the user did in it. An exception from the
    // dialog skips these three calls.
    AbreTabelaDesconto();
    Ativa_Adiantamento();
    CalculaTotais();
}

namespace {
// Describes the current row of q, so callers first make sure that the dataset is open and not
// empty.
std::string textoAuditoria(db::DataSet& q) {
    return "Espécie: " + q["Espécie do Gado"].asString() + " - Quantidade: " + q["Quantidade"].asString() +
           " - Peso: " + q["Média de Peso"].asString() + " - Valor: " + q["Valor Arroba"].asString();
}
} // namespace

void TF_OrdemCompraDetalhe::SpeedButton11Click(QObject*) {
    // The entry holds the item's values as they are before the dialog changes them, so it must
    // stay ahead of the dialog. It is also written for an attempt that the checks below turn down.
    if (Q_Item_Ordem_Compra_Gado.Active() && !Q_Item_Ordem_Compra_Gado.IsEmpty())
        RegistraLogAuditoria(textoAuditoria(Q_Item_Ordem_Compra_Gado), "update", "F_OrdemCompraItens");
    if (!SpeedButton11->isEnabled() || !validarLoteEncerradoComNegociacaoOC()) return;
    if (!Q_Item_Ordem_Compra_Gado.Active() || Q_Item_Ordem_Compra_Gado.IsEmpty()) return;
    if (editandoItens(MainTable)) {
        gravaOrdem(*this);
        AbreFormaPagamento();
    }
    comDialogoItens(this, [&](TF_OrdemCompraItens& d) {
        // When SpeedButton6 is disabled the authorization is asked for straight away, without
        // calling habilitaBotaoInclui. The return leaves just the lambda: the item stays as it
        // was, the dialog is released and the refreshes below still run.
        if ((!SpeedButton6->isEnabled() || habilitaBotaoInclui()) && !AutorizaAlteracaoNegociacao()) return;
        d.AlteraRegistro(Q_Item_Ordem_Compra_Gado);
    });
    AbreTabelaDesconto();
    Ativa_Adiantamento();
    CalculaTotais();
}

void TF_OrdemCompraDetalhe::SpeedButton13Click(QObject*) {
    TF_OrdemCompra* lista = Lista();
    // Like the inclusion, the exclusion depends on the order's situation when there is a list to
    // ask; the message of a refusal is left to VerificaSituacao.
    if (lista && !lista->VerificaSituacao(true)) return;
    if (Q_Item_Ordem_Compra_Gado.Active() && !Q_Item_Ordem_Compra_Gado.IsEmpty())
        RegistraLogAuditoria(textoAuditoria(Q_Item_Ordem_Compra_Gado), "update", "F_OrdemCompraItens");
    if (!SpeedButton13->isEnabled() || !validarLoteEncerradoComNegociacaoOC()) return;
    if (!Q_Item_Ordem_Compra_Gado.Active() || Q_Item_Ordem_Compra_Gado.IsEmpty()) return;
    // Needs no test here, since gravaOrdem returns at once when the order is not in edit.
    gravaOrdem(*this);
    comDialogoItens(this, [&](TF_OrdemCompraItens& d) { d.ExcluiRegistro(Q_Item_Ordem_Compra_Gado, true, ui::mrNone); });
    AbreTabelaDesconto();
    Ativa_Adiantamento();
    CalculaTotais();
}

// ---- Commission and Funrural ----

TComissaoEspecie TF_OrdemCompraDetalhe::ComissaoEspecie(const std::string& CodigoAssessor) {
    // The orbek:: prefix is required. Without it the name finds this method first, and the call
    // would recurse without end instead of reaching the rule function. The same holds for the
    // other methods here named like their rule.
    return orbek::ComissaoEspecie(CodigoAssessor);
}

double TF_OrdemCompraDetalhe::aliquotaComissaoEspecie(int idTipoComissao, int idEspecieGado) {
    return orbek::aliquotaComissaoEspecie(idTipoComissao, idEspecieGado);
}

bool TF_OrdemCompraDetalhe::AgruparPorIdade() {
    TF_OrdemCompra* lista = Lista();
    // The company of the list's line goes first, then the order's own, and 0 when there is
    // neither.
    const double empresa = lista ? lista->EmpresaLinha() : (MainTable ? (*MainTable)["Empresa"].asFloat() : 0);
    return AgruparPorIdadeEmpresa(empresa);
}

void TF_OrdemCompraDetalhe::DigitaValorComissao() {
    // The label follows the field, so both appear or disappear together with digita_comissao.
    lblValorComissao->setVisible(digita_comissao);
    DBEditValorComissao->setVisible(digita_comissao);
}

void TF_OrdemCompraDetalhe::HabilitaValorComissao(bool habilita) {
    // isVisibleTo asks whether the field would show if this screen were shown, so the answer is
    // right even while the screen itself is still hidden. The release calls this with false and
    // its undo with true.
    if (!DBEditValorComissao->isVisibleTo(this)) return;
    DBEditValorComissao->setEnabled(habilita);
    QPalette p = DBEditValorComissao->palette();
    // The colours come from the screen's palette, not the field's own, so unlocking restores the
    // normal background after the field has been painted grey.
    p.setColor(QPalette::Base, palette().color(habilita ? QPalette::Base : QPalette::Button));
    DBEditValorComissao->setPalette(p);
}

void TF_OrdemCompraDetalhe::atualizaAliquotaFunrural() {
    // Only while the screen shows the Funrural (IMPRIME_INSS).
    if (numeroDe(Q_Parametros, "IMPRIME_INSS") != 1 || !MainTable) return;
    FunruralEmpresa empresa;
    if (Q_Parametros.Active() && !Q_Parametros.IsEmpty()) {
        // Each rate is taken both as a number and as text. A field that does not exist leaves the
        // corresponding members as FunruralEmpresa initialises them.
        if (db::Field* f = Q_Parametros.FindField("FUNRURAL_PESSOA_FISICA")) {
            empresa.PessoaFisica = f->asFloat();
            empresa.TextoPessoaFisica = f->asString();
        }
        if (db::Field* f = Q_Parametros.FindField("FUNRURAL_PESSOA_JURIDICA")) {
            empresa.PessoaJuridica = f->asFloat();
            empresa.TextoPessoaJuridica = f->asString();
        }
    }
    // The current caption goes in and the resulting one is put back on the label. Its format
    // matters beyond display, because AbreRelatorioAcerto parses it as a number: "1,5" is read as
    // 1.5, while a caption with words counts as 0.
    std::string rotulo = lblFunrural->text().toStdString();
    AtualizaAliquotaFunrural(LePecuaristaFunrural((*MainTable)["Código Pecuarista"].asString()), empresa,
                             (*MainTable)["Funrural"].asFloat(), v_aliquota_funrural, rotulo);
    lblFunrural->setText(u(rotulo));
}

// ---- Discount tables ----

void TF_OrdemCompraDetalhe::AbreTabelaDesconto() {
    TF_OrdemCompra* lista = Lista();
    const bool controla = lista && numeroDe(lista->Q_Parametro_Compra, "CONTROLE_DESCONTO") == 1;
    pageControlItens->setPageVisible(tabTabelaDesconto, controla);
    // Closed before the test, so a company without discount control is left with a closed query.
    // The refreshes elsewhere that ask for Active() then skip it.
    Q_TabelaDesconto.Close();
    if (!controla || !MainTable) return;
    Q_TabelaDesconto.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat((*MainTable)["Número Ordem Compra"].asFloat());
    Q_TabelaDesconto.Open();
}

void TF_OrdemCompraDetalhe::InsereTabelaDescontoEspecie(double IdOrdem, double IdEspecie, double Empresa) {
    orbek::InsereTabelaDescontoEspecie(IdOrdem, IdEspecie, Empresa);
    // The rule changes the database behind the open query, so the rows on screen must be read
    // again.
    if (Q_TabelaDesconto.Active()) AbreTabelaDesconto();
}

void TF_OrdemCompraDetalhe::RemoveTabelaDescontoEspecie(double IdItem, double IdOrdem, double IdEspecie, double Empresa) {
    orbek::RemoveTabelaDescontoEspecie(IdItem, IdOrdem, IdEspecie, Empresa);
    if (Q_TabelaDesconto.Active()) AbreTabelaDesconto();
}

void TF_OrdemCompraDetalhe::btnIncluirTabelaDescontoClick(QObject*) {
    if (!btnIncluirTabelaDesconto->isEnabled() || !MainTable) return;
    auto* d = ui::create<TF_OrdemCompraDetalheInsereTabelaDesconto>(this);
    // The order and the company are handed over before ShowModal, which does not return until the
    // dialog is closed; the reload after it then picks up what was included.
    d->IdOrdemCompra = (*MainTable)["Número Ordem Compra"].asFloat();
    d->Empresa = (*MainTable)["Empresa"].asFloat();
    struct Libera {
        TF_OrdemCompraDetalheInsereTabelaDesconto* d;
        ~Libera() { d->Free(); }
    } libera{d};
    d->ShowModal();
    AbreTabelaDesconto();
}

void TF_OrdemCompraDetalhe::btnAlterarTabelaDescontoClick(QObject*) {
    if (!btnAlterarTabelaDesconto->isEnabled() || !Q_TabelaDesconto.Active() || Q_TabelaDesconto.IsEmpty()) return;
    auto* d = ui::create<TF_TabelaDescontoDetalhe>(this);
    struct Libera {
        TF_TabelaDescontoDetalhe* d;
        ~Libera() { d->Free(); }
    } libera{d};
    // This dialog is used here to alter one existing row, so its commands for saving and for
    // starting a new one are hidden.
    d->Grava1->setVisible(false);
    d->B_Novo->setVisible(false);
    // The dialog works on the screen's own dataset, at its current row, so this must be set before
    // AlteraRegistro.
    d->Dados = &Q_TabelaDesconto;
    d->AlteraRegistro(Q_TabelaDesconto);
    AbreTabelaDesconto();
}

// ---- Negotiated prices ----

void TF_OrdemCompraDetalhe::AbrePrecosNegociados() {
    TF_OrdemCompra* lista = Lista();
    const bool informa = lista && numeroDe(lista->Q_Parametro_Compra, "INFORMAR_PRECO_TABELA_OC") == 1;
    pageControlItens->setPageVisible(TabSheetPrecosNegociados, informa);
    if (!informa || !MainTable) return;
    const double tabela = (*MainTable)["ID_PRECO_ORIGINACAO"].asFloat();
    // An order without a price table stops here: the tab has already been shown, but neither query
    // is touched.
    if (tabela <= 0) return;
    QPrecoOriginacao.Close();
    QPrecoOriginacao.ParamByName("ID_PRECO_ORIGINACAO").setAsFloat(tabela);
    QPrecoOriginacao.Open();
    // Read from the header opened just above. If that query found no row the value is 0 and the
    // payment-days panel stays hidden.
    pnlPrazoPagamento->setVisible(numeroDe(QPrecoOriginacao, "UTILIZA_PRECO_DIAS_PRAZO") == 1);
    QNegociacaoEspecie.Close();
    QNegociacaoEspecie.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat((*MainTable)["Número Ordem Compra"].asFloat());
    QNegociacaoEspecie.Open();
}

void TF_OrdemCompraDetalhe::pageControlItensChange(QObject*) {
    // Runs on each change of tab; the rest concerns the negotiated prices alone.
    AtivaAlcadaCompra();
    if (pageControlItens->activePage() != TabSheetPrecosNegociados || !MainTable) return;
    // Reloads just the header of the price table, in case the order now points to another one. The
    // grid's query is left alone, so its current row is kept.
    QPrecoOriginacao.Close();
    QPrecoOriginacao.ParamByName("ID_PRECO_ORIGINACAO").setAsFloat((*MainTable)["ID_PRECO_ORIGINACAO"].asFloat());
    QPrecoOriginacao.Open();
    pnlPrazoPagamento->setVisible(numeroDe(QPrecoOriginacao, "UTILIZA_PRECO_DIAS_PRAZO") == 1);
}

void TF_OrdemCompraDetalhe::btnAlterarPrecoNegociadoClick(QObject*) {
    if (!editandoItens(MainTable)) return;
    // The order is saved before its prices are loaded, since CarregaPrecosNegociacao is given just
    // the order number, and is put back into edit afterwards.
    Grava();
    const double ordem = (*MainTable)["Número Ordem Compra"].asFloat();
    CarregaPrecosNegociacao(ordem);
    MainTable->Edit();
    // Taken before the query closes, so the user returns to the same row. With the cursor on key
    // 12, the reopened query is placed on 12 again; with no row the key is 0 and Locate is
    // skipped.
    const double atual = numeroDe(QNegociacaoEspecie, "ID_PRECO_ORIGINACAO_ITEM_OC");
    QNegociacaoEspecie.Close();
    QNegociacaoEspecie.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem);
    QNegociacaoEspecie.Open();
    if (atual > 0) QNegociacaoEspecie.Locate("ID_PRECO_ORIGINACAO_ITEM_OC", atual);
    // Puts the row into edit for the user to type the price; an empty result has no row to edit.
    if (!QNegociacaoEspecie.IsEmpty()) QNegociacaoEspecie.Edit();
}

void TF_OrdemCompraDetalhe::QNegociacaoEspecieBeforePost(db::DataSet&) {
    // Negotiated prices are fixed from the first item on. To change one, the items have to be
    // removed first.
    if (MainTable && OrdemTemItens((*MainTable)["Número Ordem Compra"].asFloat())) {
        ui::warning(u("Atenção! Não é possível alterar a negociação existem itens lançados!"));
        Abort();
    }
}

void TF_OrdemCompraDetalhe::QNegociacaoEspecieAfterPost(db::DataSet&) {
    // The order matters: ApplyUpdates writes the cached change and CommitUpdates then clears the
    // cache. If the write throws, the second call is skipped and the change stays pending.
    QNegociacaoEspecie.ApplyUpdates();
    QNegociacaoEspecie.CommitUpdates();
}

} // namespace orbek
