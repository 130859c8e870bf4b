/*
 * Builds the dialog that edits one item of a purchase order and keeps its dependent fields in
 * step. The constructor lays out the controls and names their fields, but the data source is
 * attached at show, when the detail screen is known. FormShow then reads the parameters and the
 * assessor's commission settings and decides what is locked, hidden or shown. Leaving the species
 * or breed edit fills in what follows from the code; the lookup buttons write a code and then run
 * the same exit handlers. Everything is written to MainTable, and nothing is posted by the
 * handlers here.
 */
#include "purchasing/u_ordem_compra_itens.h"
#include "platform/ui/text.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_detalhe.h"

#include <QGridLayout>

#include <algorithm>

namespace orbek {

ui::FormRef<TF_OrdemCompraItens> F_OrdemCompraItens;

namespace {

using ui::u;


// Trims spaces, tabs and line ends at both ends, so blank text compares as empty. For " 12 " the
// first kept index is 1 and the last 2, giving a length of 2 - 1 + 1 = 2. Text of blanks alone has
// no first index and returns early, before the subtraction.
std::string aparaDialogoItens(const std::string& s) {
    const auto i = s.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return {};
    return s.substr(i, s.find_last_not_of(" \t\r\n") - i + 1);
}

// Dialog heights in pixels with and without the justification memo; the larger one is also the
// ceiling when the memo is hidden.
constexpr int kAlturaComJustificativa = 344;
constexpr int kAlturaSemJustificativa = 256;

} // namespace

TF_OrdemCompraItens::TF_OrdemCompraItens(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_OrdemCompraItens"));
    setCaption(u("Itens da Compra de Gado"));
    resize(520, kAlturaComJustificativa);
    // Null when the owner is absent or of another class; FormShow then falls back to the global
    // detail screen.
    Detalhe = qobject_cast<TF_OrdemCompraDetalhe*>(Owner);

    auto* corpo = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 10, 10, 10);
    // Only the field name is set here. The edit shows no data until FormShow gives it a data
    // source.
    auto edit = [&](const char* nome, const char* campo, int largura) {
        auto* e = new ui::DBEdit(corpo, QString::fromLatin1(nome));
        e->setDataField(u(campo));
        e->setFixedWidth(largura);
        return e;
    };
    auto texto = [&](const char* nome, const char* campo) {
        auto* t = new ui::DBText(corpo, QString::fromLatin1(nome));
        t->setDataField(u(campo));
        t->setMinimumWidth(220);
        return t;
    };
    auto rotulo = [&](const char* nome, const char* titulo) { return new ui::Label(corpo, QString::fromLatin1(nome), u(titulo)); };

    lblRaca = rotulo("lblRaca", "Raça");
    DBEdtCodigoRaca = edit("DBEdtCodigoRaca", "CODIGO_RACA", 70);
    btnRaca = new ui::SpeedButton(corpo, QStringLiteral("btnRaca"), QStringLiteral("..."), u("Pesquisa Raça"));
    DBTextRaca = texto("DBTextRaca", "DESCRICAO_RACA");
    lblEspecie = rotulo("lblEspecie", "Espécie");
    DBEdtEspecie = edit("DBEdtEspecie", "Código", 70);
    btnEspecie = new ui::SpeedButton(corpo, QStringLiteral("btnEspecie"), QStringLiteral("..."), u("Pesquisa Espécie"));
    DBTextEspecie = texto("DBTextEspecie", "Espécie do Gado");
    lblQuantidade = rotulo("lblQuantidade", "Quantidade");
    DBEdtQuantidade = edit("DBEdtQuantidade", "Quantidade", 90);
    lblPeso = rotulo("lblPeso", "Média de Peso");
    DBEdtPeso = edit("DBEdtPeso", "Média de Peso", 90);
    lblUnidade = rotulo("lblUnidade", "");
    lblValor = rotulo("lblValor", "Valor Unitário");
    DBEdtValor = edit("DBEdtValor", "Valor Arroba", 90);
    rgFormaPagamento = new ui::DBRadioGroup(corpo, QStringLiteral("rgFormaPagamento"), u("Forma de Pagamento"));
    rgFormaPagamento->setItems({u("A vista"), u("A prazo")});
    rgFormaPagamento->setValues({QStringLiteral("VI"), QStringLiteral("PR")});
    rgFormaPagamento->setColumns(2);
    rgFormaPagamento->setDataField(QStringLiteral("FORMA_PAGAMENTO"));
    lblComissao = rotulo("lblComissao", "Comissáo (%)");
    DBEdtComissao = edit("DBEdtComissao", "ALIQUOTA_COMISSAO", 90);
    lblJustificativa = rotulo("lblJustificativa", "Justificativa");
    DBMemoJustificativa = new ui::DBMemo(corpo, QStringLiteral("DBMemoJustificativa"));
    DBMemoJustificativa->setDataField(QStringLiteral("JUSTIFICATIVA"));

    g->addWidget(lblRaca, 0, 0);
    g->addWidget(DBEdtCodigoRaca, 0, 1);
    g->addWidget(btnRaca, 0, 2);
    g->addWidget(DBTextRaca, 0, 3, 1, 2);
    g->addWidget(lblEspecie, 1, 0);
    g->addWidget(DBEdtEspecie, 1, 1);
    g->addWidget(btnEspecie, 1, 2);
    g->addWidget(DBTextEspecie, 1, 3, 1, 2);
    g->addWidget(lblQuantidade, 2, 0);
    g->addWidget(DBEdtQuantidade, 2, 1);
    g->addWidget(lblPeso, 3, 0);
    g->addWidget(DBEdtPeso, 3, 1);
    g->addWidget(lblUnidade, 3, 2);
    g->addWidget(lblValor, 4, 0);
    g->addWidget(DBEdtValor, 4, 1);
    g->addWidget(rgFormaPagamento, 5, 0, 1, 4);
    g->addWidget(lblComissao, 6, 0);
    g->addWidget(DBEdtComissao, 6, 1);
    g->addWidget(lblJustificativa, 7, 0);
    g->addWidget(DBMemoJustificativa, 8, 0, 1, 5);
    g->setColumnStretch(4, 1);
    g->setRowStretch(8, 1);
    formLayout()->addWidget(corpo, 1);
    FirstTabField = DBEdtCodigoRaca;

    DBEdtEspecie->OnExit = ui::handler(this, &TF_OrdemCompraItens::DBEdtEspecieExit);
    DBEdtCodigoRaca->OnExit = ui::handler(this, &TF_OrdemCompraItens::DBEdtCodigoRacaExit);
    btnEspecie->OnClick = ui::handler(this, &TF_OrdemCompraItens::btnEspecieClick);
    btnRaca->OnClick = ui::handler(this, &TF_OrdemCompraItens::btnRacaClick);
    // F3 in a code edit presses its lookup button when that button is enabled.
    DBEdtEspecie->OnKeyDown = ui::AtalhoF3(btnEspecie);
    DBEdtCodigoRaca->OnKeyDown = ui::AtalhoF3(btnRaca);
}

// Without a detail screen the defaults are returned. When the screen has no list, an unopened
// query takes the place of the list's parameter query; the cast gives both branches one reference
// type, so no query is copied.
ParametrosItens TF_OrdemCompraItens::parametros() const {
    if (!Detalhe) return {};
    db::Query vazio;
    TF_OrdemCompra* lista = Detalhe->Lista();
    return ParametrosDe(lista ? static_cast<db::DataSet&>(lista->Q_Parametro_Compra) : vazio, Detalhe->Q_Parametros);
}

// Asks whether the memo would be visible once the dialog is, so the answer is right even while the
// dialog itself is not on screen.
bool TF_OrdemCompraItens::JustificativaVisivel() const { return DBMemoJustificativa->isVisibleTo(this); }

void TF_OrdemCompraItens::FormShow(QObject* Sender) {
    // The data sources are attached before the inherited show runs, and the code after it relies
    // on both Detalhe and MainTable, hence the second check.
    if (!Detalhe) Detalhe = F_OrdemCompraDetalhe;
    if (Detalhe)
        for (ui::DataAware* c : std::initializer_list<ui::DataAware*>{
                 DBEdtCodigoRaca, DBTextRaca, DBEdtEspecie, DBTextEspecie, DBEdtQuantidade, DBEdtPeso, DBEdtValor,
                 rgFormaPagamento, DBEdtComissao, DBMemoJustificativa})
            c->setDataSource(&Detalhe->DS_Item_Ordem_Compra_Gado);
    TF_DetailGrid5::FormShow(Sender);
    if (!Detalhe || !MainTable) return;

    const ParametrosItens param = parametros();
    db::Query& ordem = *Detalhe->MainTable;
    lblUnidade->setText(u(param.UnidadeCompra));

    // Read once per show from the order's assessor. DBEdtEspecieExit uses the same settings later,
    // so a different assessor takes effect only at the next show.
    Comissao = ComissaoEspecie(ordem["Código Assessor"].asString());
    const bool porEspecie = Comissao.utiliza == 1;
    lblComissao->setVisible(porEspecie);
    DBEdtComissao->setVisible(porEspecie);

    // An item being inserted counts as new and is never locked by the rule below.
    const bool existente = MainTable->State() != db::DataSetState::Insert;
    const bool inclui = Detalhe->habilitaBotaoInclui();
    // An existing item is locked for either of two reasons: the order is in "FE" and carries a
    // modification id above 0, or items may be added to it while ValidarEspecieNegociadaOC is 0.
    // An "FE" order with ID_MODIFICA_OC 12 therefore locks its old items, but a row in Insert
    // stays open.
    const bool trava = existente && ((ordem["Situação"].asString() == "FE" && ordem["ID_MODIFICA_OC"].asFloat() > 0) ||
                                     (inclui && param.ValidarEspecieNegociadaOC == 0));
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdtCodigoRaca, btnRaca, DBEdtEspecie, btnEspecie, DBEdtPeso})
        w->setEnabled(!trava);
    // The quantity can be changed even on a locked item, unlike breed, species and average weight.
    DBEdtQuantidade->setEnabled(true);
    B_Novo->setEnabled(!trava);
    Novo1->setEnabled(!trava);
    // The rate needs all three: an unlocked item, commission by species, and an assessor whose
    // rate may be altered.
    DBEdtComissao->setEnabled(!trava && porEspecie && Comissao.permite_alterar_aliquota == 1);

    // The memo appears for a new item, or for an old one that already has text. An old item
    // holding only blanks is trimmed to empty and keeps it hidden.
    const bool justifica =
        inclui && (!aparaDialogoItens((*MainTable)["JUSTIFICATIVA"].asString()).empty() || !existente);
    lblJustificativa->setVisible(justifica);
    DBMemoJustificativa->setVisible(justifica);
    // The layout may need a little more than the original's pixels; a fixed-size dialog keeps its
    // new height fixed.
    const int altura = justifica ? kAlturaComJustificativa
                                 : std::min(kAlturaComJustificativa,
                                            std::max(kAlturaSemJustificativa, minimumSizeHint().height()));
    // Equal minimum and maximum heights mean a fixed-size dialog, which a plain resize could not
    // change. Without the memo, a layout needing 300 gives max(256, 300) = 300, while one needing
    // 400 is cut to 344.
    if (minimumHeight() == maximumHeight()) setFixedHeight(altura);
    else resize(width(), altura);

    // Under this pair of parameters the price comes from the negotiated prices when the species is
    // left, so it can't be typed.
    DBEdtValor->setEnabled(!(param.ValidarCotaOC == 2 && param.InformarPrecoTabelaOC == 1));
}

// Moves the focus to the breed edit before the inherited handler starts the new item; a locked
// breed edit is passed over.
void TF_OrdemCompraItens::B_NovoClick(QObject* Sender) {
    if (DBEdtCodigoRaca->isEnabled()) setActiveControl(DBEdtCodigoRaca);
    TF_DetailGrid5::B_NovoClick(Sender);
}

// Checks the species code and fills in its description, commission rate and negotiated price. It
// writes to the row, so it does nothing unless the row is being edited or inserted.
void TF_OrdemCompraItens::DBEdtEspecieExit(QObject*) {
    if (!MainTable || (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert))
        return;
    db::DataSet& q = *MainTable;
    db::Field& codigo = q["Código"];
    // No code, or 0, only clears the description; the commission rate and the price keep their
    // values.
    if (codigo.isNull() || codigo.asFloat() == 0) {
        q["Espécie do Gado"].clear();
        return;
    }
    db::Query e;
    // A null ativo is read as 1, so only an explicit 0 makes a species inactive.
    e.SQL().Add("select descricao, coalesce(ativo, 1) as ativo from orbek_pec.especie_gado");
    e.SQL().Add(" where id_especie_gado = :ESPECIE::double precision");
    e.ParamByName("ESPECIE").setAsFloat(codigo.asFloat());
    e.Open();
    // Emptiness is tested first, so ATIVO is read only from a row that exists. An unknown code
    // takes the same path as an inactive one, with no name in the message.
    if (e.IsEmpty() || e["ATIVO"].asFloat() == 0) {
        ui::information(u("Atenção! Esta espécie " + (e.IsEmpty() ? std::string() : e["DESCRICAO"].asString()) +
                          " está inativado no sistema!"));
        q["Espécie do Gado"].clear();
        Abort();  // the focus stays on the species
    }
    q["Espécie do Gado"].setAsString(e["DESCRICAO"].asString());
    db::Field& aliquota = q["ALIQUOTA_COMISSAO"];
    // Fills the rate only when it is null or 0, so changing the species does not overwrite it: a
    // rate of 1.5 stays 1.5.
    if (Comissao.utiliza == 1 && (aliquota.isNull() || aliquota.asFloat() == 0))
        aliquota.setAsFloat(aliquotaComissaoEspecie(Comissao.idEspecieComissao, codigo.asInteger()));
    const ParametrosItens param = parametros();
    // The same pair of parameters that disables DBEdtValor in FormShow. Keep the two tests alike,
    // or the price could be both typed and overwritten.
    if (param.ValidarCotaOC == 2 && param.InformarPrecoTabelaOC == 1) {
        const auto negociado =
            LePrecoNegociado((*Detalhe->MainTable)["Número Ordem Compra"].asFloat(), codigo.asFloat());
        // A species without a negotiated price stops here, so the value below is read only when
        // there is one.
        if (!negociado) {
            ui::warning(u("Atenção! Espécie não informada em \"Preços Negociados\""));
            Abort();
        }
        q["Valor Arroba"].setAsFloat(negociado->ValorNegociado);
    }
}

void TF_OrdemCompraItens::DBEdtCodigoRacaExit(QObject*) {
    if (!MainTable || (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert))
        return;
    db::DataSet& q = *MainTable;
    const std::string codigo = aparaDialogoItens(q["CODIGO_RACA"].asString());
    // A blank code gives a null description without a query. Unlike the species exit, this one
    // shows no message and does not abort by itself.
    const db::Value descricao =
        codigo.empty() ? db::Value() : BuscaCampo("orbek_pec.raca", "DESCRICAO", "CODIGO_RACA", {}, codigo);
    q["DESCRICAO_RACA"].setValue(descricao);
}

void TF_OrdemCompraItens::btnEspecieClick(QObject*) {
    if (DBEdtEspecie->isEnabled()) setActiveControl(DBEdtEspecie);
    // The search dialog is global: whichever button needs it first creates it, and both reuse it
    // afterwards.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        " select id_especie_gado \"Código\", descricao \"Descrição\" from orbek_pec.especie_gado where ativo = 1", 1, 2, 3,
        pgWordSearch);
    // A null choice leaves the item untouched.
    if (escolhido.isNull() || !MainTable) return;
    // A row in Browse must enter edit before the code is written; the exit handler called below
    // would also return at once in that state.
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    (*MainTable)["Código"].setValue(escolhido);
    // Called directly so that the description, rate and price follow the picked code at once
    // instead of waiting for the focus to leave.
    DBEdtEspecieExit(DBEdtEspecie);
}

// Follows the same steps as the species lookup, but its query lists every breed, with no test for
// active ones.
void TF_OrdemCompraItens::btnRacaClick(QObject*) {
    if (DBEdtCodigoRaca->isEnabled()) setActiveControl(DBEdtCodigoRaca);
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value escolhido = F_PesquisaGlobal5->Open(
        " select codigo_raca \"Código\", descricao \"Descrição\" from orbek_pec.raca", 1, 2, 3, pgWordSearch);
    if (escolhido.isNull() || !MainTable) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    (*MainTable)["CODIGO_RACA"].setValue(escolhido);
    DBEdtCodigoRacaExit(DBEdtCodigoRaca);
}

} // namespace orbek
