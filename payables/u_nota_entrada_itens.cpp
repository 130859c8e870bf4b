/*
 * Builds the two item dialogs of the incoming note screen on one shared layout and keeps the
 * dependent fields of the item row in step with what is typed or looked up. The shared constructor
 * binds the edits to the note screen's current item row and attaches the exit rules; a derived
 * constructor then adds the rules of its own item kind. Codes arrive by typing or through
 * Pesquisa, which writes the row and then calls the same exit rule, so both ways end in the same
 * description, lock and zeroing logic. The row is the only shared state: rules read codes and
 * totals from it and write their results back while it is being edited. Totals have to be written
 * before the amounts worked out from them.
 */
#include "payables/u_nota_entrada_itens.h"

#include "forms/u_pesquisa_global2.h"
#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek_tela.h"
#include "payables/nota_entrada_itens_regras.h"
#include "payables/nota_entrada_regras.h"
#include "forms/controles_ficha.h"
#include "payables/u_nota_entrada_detalhe.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace orbek {

namespace {

using ui::u;

std::string textoCampo(db::Query& q, const char* campo) { return q[campo].asString(); }

} // namespace

// ---- Shared layout ----

TCF_NotaEntradaDetalheItem::TCF_NotaEntradaDetalheItem(QWidget* Owner, bool Especie)
    : TF_DetailGrid5(Owner), especie_(Especie) {
    // The two item queries name the same columns differently, so the names are chosen once here.
    // This has to come before any edit is built, because the edits below are bound through these
    // members. They point at string literals, so nothing has to be freed.
    campoTotal_ = Especie ? "VALOR_TOTAL" : "Valor Total";
    campoAliquotaIpi_ = Especie ? "ALIQUOTA_IPI_NFE" : "ALIQUOTA_IPI";
    campoDescricaoUnidade_ = Especie ? "DESC_UNIDADE_MEDIDA" : "DESCRICAO_UNIDADE_MEDIDA";
    // DS_Item points into the note screen and is not owned here, so that screen must outlive the
    // dialog. When the owner leads to no note screen it stays null, and item() then depends on
    // MainTable.
    if (TF_NotaEntradaDetalhe* n = NotaDoDialogo(Owner)) DS_Item = Especie ? &n->DS_ItemEspecieNota : &n->DS_ItemNota;
    db::DataSource* ds = DS_Item;
    setClientSize(640, 460);

    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    int l = 0;
    if (Especie) {
        DBEdit_Especie = neEdit(corpo, "DBEdit_Especie", "ID_ESPECIE_GADO", 80, ds);
        B_Especie = neLupa(corpo, "B_Especie");
        DBText_Especie = neTexto(corpo, "DBText_Especie", "DESCRICAO", ds);
        neLinha(g, l, corpo, "Espécie Gado", {DBEdit_Especie, B_Especie, DBText_Especie});
    } else {
        DBMemo_Produto = new ui::DBMemo(corpo, QStringLiteral("DBMemo_Produto"));
        DBMemo_Produto->setDataSource(ds);
        DBMemo_Produto->setDataField(QStringLiteral("DESCRICAO"));
        DBMemo_Produto->setMaxLength(480);
        DBMemo_Produto->setFixedHeight(60);
        g->addWidget(new ui::Label(corpo, {}, u("Produto")), l, 0);
        // The label takes column 0 and the memo columns 1 to 3 of the same row; l++ then leaves l
        // on the next free row, here row 1, for the unit line.
        g->addWidget(DBMemo_Produto, l++, 1, 1, 3);
    }
    DBEdit_Unidade = neEdit(corpo, "DBEdit_Unidade", "CODIGO_UNIDADE_MEDIDA", 80, ds);
    B_Unidade = neLupa(corpo, "B_Unidade");
    DBText_Unidade = neTexto(corpo, "DBText_Unidade", campoDescricaoUnidade_, ds);
    neLinha(g, l, corpo, "Unidade", {DBEdit_Unidade, B_Unidade, DBText_Unidade});
    DBEdit_Quantidade = neValor(corpo, "DBEdit_Quantidade", "QUANTIDADE", "###,###,##0.000", ds);
    neLinha(g, l, corpo, "Quantidade", {DBEdit_Quantidade});
    DBEdit_Peso = neValor(corpo, "DBEdit_Peso", Especie ? "" : "PESO", "###,###,##0.000", ds);
    neLinha(g, l, corpo, "Peso", {DBEdit_Peso, new ui::Label(corpo, {}, u("Kg"))});
    DBEdit_ValorUnitario = neValor(corpo, "DBEdit_ValorUnitario", "VALOR_UNITARIO", "###,###,##0.00", ds);
    neLinha(g, l, corpo, "Valor Unitário", {DBEdit_ValorUnitario});
    DBEdit_ValorTotal = neValor(corpo, "DBEdit_ValorTotal", campoTotal_, "###,###,##0.00", ds);
    // The total is a computed value: the CalculaTotal of each item kind writes it to the row, so
    // it is shown but not typed.
    DBEdit_ValorTotal->setReadOnly(true);
    HabilitaCampo(DBEdit_ValorTotal, false);
    neLinha(g, l, corpo, "Valor Total", {DBEdit_ValorTotal});
    // Species items carry no fiscal classification of their own.
    DBEdit_Classificacao = neEdit(corpo, "DBEdit_Classificacao", Especie ? "" : "CODIGO_CLASSIFICACAO_FISCAL", 80, ds);
    B_Classificacao = neLupa(corpo, "B_Classificacao");
    DBText_Classificacao = neTexto(corpo, "DBText_Classificacao", Especie ? "" : "DESCRICAO_CLASSIFICACAO_FISCAL", ds);
    neLinha(g, l, corpo, "Classificação Fiscal", {DBEdit_Classificacao, B_Classificacao, DBText_Classificacao});
    if (Especie) {
        // No weight and no fiscal classification on a species item.
        HabilitaCampo(DBEdit_Peso, false);
        DBEdit_Peso->setEnabled(false);
        // The classification controls are hidden rather than left out, because the handler wiring
        // and the F3 table further down use them for both item kinds without a null test.
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_Classificacao, B_Classificacao, DBText_Classificacao})
            w->setVisible(false);
    }
    formLayout()->addWidget(corpo);

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"));
    formLayout()->addWidget(PageControl1, 1);
    TS_Icms = PageControl1->addPage(QStringLiteral("TS_Icms"), u("ICMS"));
    TS_Ipi = PageControl1->addPage(QStringLiteral("TS_Ipi"), u("IPI"));
    TS_PisCofins = PageControl1->addPage(QStringLiteral("TS_PisCofins"), u("PIS/COFINS"));

    auto* gi = new QGridLayout(TS_Icms);
    l = 0;
    DBEdit_SituacaoIcms = neEdit(TS_Icms, "DBEdit_SituacaoIcms", "CODIGO_SITUACAO_TRIBUTARIA", 80, ds);
    B_SituacaoIcms = neLupa(TS_Icms, "B_SituacaoIcms");
    DBText_SituacaoIcms = neTexto(TS_Icms, "DBText_SituacaoIcms", "DESCRICAO_SITUACAO_TRIBUTARIA", ds);
    neLinha(gi, l, TS_Icms, Especie ? "Situação Tributaria" : "Situação Tributária",
            {DBEdit_SituacaoIcms, B_SituacaoIcms, DBText_SituacaoIcms});
    DBEdit_ReducaoIcms = neValor(TS_Icms, "DBEdit_ReducaoIcms", Especie ? "REDUCAO_BASE_ICMS" : "REDUCAO_ICMS", "###,###,##0.00", ds);
    neLinha(gi, l, TS_Icms, "Redução ICMS", {DBEdit_ReducaoIcms, new ui::Label(TS_Icms, {}, u("%"))});
    DBEdit_AliquotaIcms = neValor(TS_Icms, "DBEdit_AliquotaIcms", "ALIQUOTA_ICMS", "###,###,##0.00", ds);
    neLinha(gi, l, TS_Icms, "Alíquota", {DBEdit_AliquotaIcms, new ui::Label(TS_Icms, {}, u("%"))});
    gi->setRowStretch(l, 1);

    auto* gp = new QGridLayout(TS_Ipi);
    l = 0;
    DBEdit_SituacaoIpi = neEdit(TS_Ipi, "DBEdit_SituacaoIpi", "SITUACAO_TRIBUTARIA_IPI", 80, ds);
    B_SituacaoIpi = neLupa(TS_Ipi, "B_SituacaoIpi");
    DBText_SituacaoIpi = neTexto(TS_Ipi, "DBText_SituacaoIpi", "DESCRICAO_SITUACAO_IPI", ds);
    neLinha(gp, l, TS_Ipi, "Situação Tributária IPI", {DBEdit_SituacaoIpi, B_SituacaoIpi, DBText_SituacaoIpi});
    DBEdit_AliquotaIpi = neValor(TS_Ipi, "DBEdit_AliquotaIpi", campoAliquotaIpi_, "###,###,##0.00", ds);
    neLinha(gp, l, TS_Ipi, "Alíquota IPI", {DBEdit_AliquotaIpi, new ui::Label(TS_Ipi, {}, u("%"))});
    // DBEdit_ValorIpi stays null on a species dialog, so code shared by both kinds must test it
    // before use.
    if (!Especie) {
        DBEdit_ValorIpi = neValor(TS_Ipi, "DBEdit_ValorIpi", "VALOR_IPI", "###,###,##0.00", ds);
        neLinha(gp, l, TS_Ipi, "Valor IPI", {DBEdit_ValorIpi});
    }
    gp->setRowStretch(l, 1);

    auto* gc = new QGridLayout(TS_PisCofins);
    l = 0;
    DBEdit_BaseCredito = neEdit(TS_PisCofins, "DBEdit_BaseCredito", "CODIGO_BASE_CREDITO_PISCOFINS", 80, ds);
    B_BaseCredito = neLupa(TS_PisCofins, "B_BaseCredito");
    DBText_BaseCredito = neTexto(TS_PisCofins, "DBText_BaseCredito", "DESCRICAO_BASE_CREDITO", ds);
    neLinha(gc, l, TS_PisCofins, "Base de Crédito", {DBEdit_BaseCredito, B_BaseCredito, DBText_BaseCredito});
    DBEdit_TipoCredito = neEdit(TS_PisCofins, "DBEdit_TipoCredito", "CODIGO_TIPO_CREDITO_PISCOFINS", 80, ds);
    B_TipoCredito = neLupa(TS_PisCofins, "B_TipoCredito");
    DBText_TipoCredito = neTexto(TS_PisCofins, "DBText_TipoCredito", "DESCRICAO_TIPO_CREDITO", ds);
    neLinha(gc, l, TS_PisCofins, "Tipo de Crédito", {DBEdit_TipoCredito, B_TipoCredito, DBText_TipoCredito});
    DBEdit_SituacaoPis = neEdit(TS_PisCofins, "DBEdit_SituacaoPis", "SITUACAO_TRIBUTARIA_PIS", 80, ds);
    B_SituacaoPis = neLupa(TS_PisCofins, "B_SituacaoPis");
    DBText_SituacaoPis = neTexto(TS_PisCofins, "DBText_SituacaoPis", "DESCRICAO_SITUACAO_PIS_COFINS", ds);
    neLinha(gc, l, TS_PisCofins, "Situação Tributária", {DBEdit_SituacaoPis, B_SituacaoPis, DBText_SituacaoPis});
    DBEdit_BaseCalculoPis = neValor(TS_PisCofins, "DBEdit_BaseCalculoPis", "BASE_CALCULO_PIS", "###,###,##0.00", ds);
    neLinha(gc, l, TS_PisCofins, "Base Cálculo", {DBEdit_BaseCalculoPis});
    DBEdit_AliquotaPis = neValor(TS_PisCofins, "DBEdit_AliquotaPis", "ALIQUOTA_PERCENTUAL_PIS", "###,###,##0.0000", ds);
    neLinha(gc, l, TS_PisCofins, "Alíquota PIS", {DBEdit_AliquotaPis, new ui::Label(TS_PisCofins, {}, u("%"))});
    DBEdit_AliquotaCofins =
        neValor(TS_PisCofins, "DBEdit_AliquotaCofins", "ALIQUOTA_PERCENTUAL_COFINS", "###,###,##0.0000", ds);
    neLinha(gc, l, TS_PisCofins, "Alíquota COFINS", {DBEdit_AliquotaCofins, new ui::Label(TS_PisCofins, {}, u("%"))});
    DBEdit_CredPresumido = neValor(TS_PisCofins, "DBEdit_CredPresumido", "CRED_PRESUMIDO_PISCOFINS", "###,###,##0.00", ds);
    neLinha(gc, l, TS_PisCofins, "Crédito Presumido", {DBEdit_CredPresumido});
    DBEdit_ValorPis = neValor(TS_PisCofins, "DBEdit_ValorPis", "VALOR_PIS_NFE", "###,###,##0.00", ds);
    neLinha(gc, l, TS_PisCofins, "Valor PIS", {DBEdit_ValorPis});
    DBEdit_ValorCofins = neValor(TS_PisCofins, "DBEdit_ValorCofins", "VALOR_COFINS_NFE", "###,###,##0.00", ds);
    neLinha(gc, l, TS_PisCofins, "Valor COFINS", {DBEdit_ValorCofins});
    gc->setRowStretch(l, 1);

    using T = TCF_NotaEntradaDetalheItem;
    DBEdit_Unidade->OnExit = ui::handler(this, &T::DBEdit_UnidadeExit);
    DBEdit_Classificacao->OnExit = ui::handler(this, &T::DBEdit_ClassificacaoExit);
    // What leaving the ICMS or IPI situation does depends on the item kind. The lambda makes a
    // virtual call when the event fires, by which time the derived object is complete; calling the
    // IPI rule directly from this constructor would reach a pure virtual method.
    DBEdit_SituacaoIcms->OnExit = [this](QObject* s) { DBEdit_SituacaoIcmsExit(s); };
    DBEdit_SituacaoIpi->OnExit = [this](QObject* s) { DBEdit_SituacaoIpiExit(s); };
    DBEdit_BaseCredito->OnExit = ui::handler(this, &T::DBEdit_BaseCreditoExit);
    DBEdit_TipoCredito->OnExit = ui::handler(this, &T::DBEdit_TipoCreditoExit);
    DBEdit_SituacaoPis->OnExit = ui::handler(this, &T::DBEdit_SituacaoPisExit);
    DBEdit_AliquotaPis->OnExit = ui::handler(this, &T::DBEdit_AliquotaPisExit);
    DBEdit_AliquotaCofins->OnExit = ui::handler(this, &T::DBEdit_AliquotaCofinsExit);

    B_Unidade->OnClick = [this](QObject*) { Pesquisa(DBEdit_Unidade, kSqlPesquisaUnidade); };
    B_Classificacao->OnClick = [this](QObject*) { Pesquisa(DBEdit_Classificacao, kSqlPesquisaClassificacao); };
    B_SituacaoIcms->OnClick = [this](QObject*) { Pesquisa(DBEdit_SituacaoIcms, kSqlPesquisaSituacaoIcms); };
    B_SituacaoIpi->OnClick = [this](QObject*) { Pesquisa(DBEdit_SituacaoIpi, kSqlPesquisaSituacaoIpi); };
    B_BaseCredito->OnClick = [this](QObject*) { Pesquisa(DBEdit_BaseCredito, kSqlPesquisaBaseCredito); };
    B_TipoCredito->OnClick = [this](QObject*) { Pesquisa(DBEdit_TipoCredito, kSqlPesquisaTipoCredito); };
    B_SituacaoPis->OnClick = [this](QObject*) { Pesquisa(DBEdit_SituacaoPis, kSqlPesquisaSituacaoPisCofins); };
    // The species button exists only on species dialogs, hence the test. Passing false makes
    // abrePesquisa open the search with pgSingle instead of pgWordSearch.
    if (B_Especie) B_Especie->OnClick = [this](QObject*) { Pesquisa(DBEdit_Especie, kSqlPesquisaEspecieGado, false); };

    // F3 in a code edit runs its search button when the button is enabled.
    const std::pair<ui::DBEdit*, ui::SpeedButton*> lupas[] = {
        {DBEdit_Unidade, B_Unidade},         {DBEdit_Classificacao, B_Classificacao}, {DBEdit_SituacaoIcms, B_SituacaoIcms},
        {DBEdit_SituacaoIpi, B_SituacaoIpi}, {DBEdit_BaseCredito, B_BaseCredito},     {DBEdit_TipoCredito, B_TipoCredito},
        {DBEdit_SituacaoPis, B_SituacaoPis}, {DBEdit_Especie, B_Especie}};
    // On a description item the last pair holds two null pointers, and the test keeps it from
    // being wired.
    for (const auto& [campo, botao] : lupas)
        if (campo) neLigaF3(campo, botao);
}

// The base form's MainTable wins when it is set; otherwise the data set behind DS_Item is used.
// The cast is unchecked, so DS_Item must be set by then and its data set must really be a
// db::Query.
db::Query& TCF_NotaEntradaDetalheItem::item() const {
    if (MainTable) return *MainTable;
    return *static_cast<db::Query*>(DS_Item->DataSet());
}

// Exit events also fire while a row is only being viewed. The rules ask this before they write, so
// that merely moving through the dialog changes no field.
bool TCF_NotaEntradaDetalheItem::editando() const {
    const db::DataSetState s = item().State();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

// Reads the stored total instead of multiplying again, so a caller that needs the current figure
// must let CalculaTotal run first.
double TCF_NotaEntradaDetalheItem::total() const { return item()[campoTotal_].asFloat(); }

// Runs the lookup for one code edit. The target field is taken from the edit's own data binding,
// so a new lookup needs only the edit and its SQL. On a row that is not being edited the button
// just moves the focus.
void TCF_NotaEntradaDetalheItem::Pesquisa(ui::DBEdit* Edit, const std::string& Sql, bool Palavra) {
    Edit->setFocus();
    if (!editando()) return;
    const db::Value v = abrePesquisa(Sql, Palavra);
    // A cancelled search comes back null and leaves the code and its description as they were.
    if (v.isNullOrEmpty()) return;
    const std::string campo = Edit->dataField().toStdString();
    item()[campo].setAsString(v.toString());
    // One code serves PIS and COFINS: the search writes both (typing writes only PIS).
    if (Edit == DBEdit_SituacaoPis) item()["SITUACAO_TRIBUTARIA_COFINS"].setAsString(v.toString());
    // The field was filled by code, so the exit rule is called by hand; otherwise the old
    // description, rates and locks would stay beside the new code. It must follow the write above,
    // because the rule reads the code from the row.
    if (Edit->OnExit) Edit->OnExit(Edit);
}

// The unit code is read from the row, not from the edit, which lets Pesquisa call this right after
// storing its choice. The description goes to the field that DBText_Unidade displays, whose name
// depends on the item kind.
void TCF_NotaEntradaDetalheItem::DBEdit_UnidadeExit(QObject*) {
    if (!editando()) return;
    item()[campoDescricaoUnidade_].setAsString(DescricaoUnidade(textoCampo(item(), "CODIGO_UNIDADE_MEDIDA")));
}

void TCF_NotaEntradaDetalheItem::DBEdit_ClassificacaoExit(QObject*) {
    if (!editando()) return;
    item()["DESCRICAO_CLASSIFICACAO_FISCAL"].setAsString(
        DescricaoClassificacao(textoCampo(item(), "CODIGO_CLASSIFICACAO_FISCAL")));
}

// Fills in the description only. A species item uses this rule as it is, so its ICMS rate stays
// open whatever the situation; the description item's override adds the rate rule.
void TCF_NotaEntradaDetalheItem::DBEdit_SituacaoIcmsExit(QObject*) {
    if (!editando()) return;
    item()["DESCRICAO_SITUACAO_TRIBUTARIA"].setAsString(
        DescricaoSituacao(TabelaSituacao::Icms, textoCampo(item(), "CODIGO_SITUACAO_TRIBUTARIA")));
}

void TCF_NotaEntradaDetalheItem::DBEdit_BaseCreditoExit(QObject*) {
    if (!editando()) return;
    item()["DESCRICAO_BASE_CREDITO"].setAsString(DescricaoBaseCredito(textoCampo(item(), "CODIGO_BASE_CREDITO_PISCOFINS")));
}

void TCF_NotaEntradaDetalheItem::DBEdit_TipoCreditoExit(QObject*) {
    if (!editando() || DBEdit_TipoCredito->Text().isEmpty()) return;
    item()["DESCRICAO_TIPO_CREDITO"].setAsString(DescricaoTipoCredito(textoCampo(item(), "CODIGO_TIPO_CREDITO_PISCOFINS")));
}

// An empty edit returns before anything is touched, so the rates and values keep both their
// contents and their lock. With a code present, the description is written and the tax type then
// decides over the rates.
void TCF_NotaEntradaDetalheItem::DBEdit_SituacaoPisExit(QObject*) {
    if (!editando() || DBEdit_SituacaoPis->Text().isEmpty()) return;
    item()["DESCRICAO_SITUACAO_PIS_COFINS"].setAsString(
        DescricaoSituacao(TabelaSituacao::PisCofinsEntrada, textoCampo(item(), "SITUACAO_TRIBUTARIA_PIS")));
    HabilitaPisCofins();
}

// The tax type is looked up from the PIS situation alone, and its result governs the COFINS edits
// too. A code without a tax type counts as type 0.
void TCF_NotaEntradaDetalheItem::HabilitaPisCofins() {
    const std::optional<double> tipo =
        TipoTributacaoSituacao(TabelaSituacao::PisCofinsEntrada, textoCampo(item(), "SITUACAO_TRIBUTARIA_PIS"));
    const bool aberto = PisCofinsAberto(tipo.value_or(0));
    // Zeroing needs an editable row, while the locking below happens in any state. For example, a
    // rate of 1.65 with a value of 16.50 both become 0 when the new situation closes the fields,
    // so no amount remains in an edit the user can no longer reach.
    if (!aberto && editando()) {
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
            item()[c].setAsFloat(0);
        // Only a species item also loses its presumed credit here; on a description item the
        // amount stays.
        if (especie_) item()["CRED_PRESUMIDO_PISCOFINS"].setAsFloat(0);
    }
    for (ui::DBNumberEdit* e : {DBEdit_AliquotaPis, DBEdit_AliquotaCofins, DBEdit_ValorPis, DBEdit_ValorCofins})
        HabilitaCampo(e, aberto);
}

// Takes the code as a parameter, so it can run on a row that is only being viewed: the edit is
// locked or opened either way, and the rate is zeroed only while editing. A code without a tax
// type counts as type 0.
void TCF_NotaEntradaDetalheItem::aplicaTipoIpi(const std::string& Codigo) {
    const bool tributada = SituacaoTributada(TipoTributacaoSituacao(TabelaSituacao::Ipi, Codigo).value_or(0));
    if (!tributada && editando()) item()[campoAliquotaIpi_].setAsFloat(0);
    HabilitaCampo(DBEdit_AliquotaIpi, tributada);
}

// The percentage is taken of the row's total, and BASE_CALCULO_PIS does not enter into it. There
// is no test for a changed rate, so leaving the edit while editing replaces a PIS value typed by
// hand.
void TCF_NotaEntradaDetalheItem::DBEdit_AliquotaPisExit(QObject*) {
    if (!editando()) return;
    item()["VALOR_PIS_NFE"].setAsFloat(ValorPercentual(total(), item()["ALIQUOTA_PERCENTUAL_PIS"].asFloat()));
}

// Works like the PIS rate, on the same total, and likewise overwrites a COFINS value typed by
// hand.
void TCF_NotaEntradaDetalheItem::DBEdit_AliquotaCofinsExit(QObject*) {
    if (!editando()) return;
    item()["VALOR_COFINS_NFE"].setAsFloat(ValorPercentual(total(), item()["ALIQUOTA_PERCENTUAL_COFINS"].asFloat()));
}

// ---- Description items ----

TF_NotaEntradaDetalheItem::TF_NotaEntradaDetalheItem(QWidget* Owner) : TCF_NotaEntradaDetalheItem(Owner, false) {
    setObjectName(QStringLiteral("F_NotaEntradaDetalheItem"));
    setCaption(u("Detalhe dos Itens  da Nota de Entrada"));
    using T = TF_NotaEntradaDetalheItem;
    // The shared constructor gives these four edits no exit rule. The price has a handler of its
    // own instead of CalculaTotal because the PIS base must follow the new total.
    DBEdit_ValorUnitario->OnExit = ui::handler(this, &T::DBEdit_ValorUnitarioExit);
    DBEdit_ReducaoIcms->OnExit = ui::handler(this, &T::CalculaTotal);
    DBEdit_AliquotaIcms->OnExit = ui::handler(this, &T::CalculaTotal);
    DBEdit_AliquotaIpi->OnExit = ui::handler(this, &T::DBEdit_AliquotaIpiExit);
    FirstTabField = DBMemo_Produto;
}

// The search dialog is created on first use and kept in a global for later searches, so it has no
// owner and is not tied to this dialog's lifetime.
db::Value TF_NotaEntradaDetalheItem::abrePesquisa(const std::string& Sql, bool Palavra) {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    return F_PesquisaGlobal2->Open(Sql, 1, 2, 1, Palavra ? pgWordSearch : pgSingle);
}

void TF_NotaEntradaDetalheItem::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // The defaults are written only to a row being inserted; opening a stored item must not
    // overwrite its PIS/COFINS codes and amounts.
    if (item().State() == db::DataSetState::Insert) {
        db::Query& i = item();
        i["CODIGO_BASE_CREDITO_PISCOFINS"].setAsString("2");
        i["CODIGO_TIPO_CREDITO_PISCOFINS"].setAsString("6");
        i["SITUACAO_TRIBUTARIA_PIS"].setAsString("0");
        i["SITUACAO_TRIBUTARIA_COFINS"].setAsString("0");
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "CRED_PRESUMIDO_PISCOFINS",
                              "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS"})
            i[c].setAsFloat(0);
    }
    PageControl1->setActivePage(TS_Icms);
}

// An unchanged row keeps its stored total, so looking through an item and leaving its edits does
// not recompute it. Quantity and weight are both passed on because the unit decides which one
// counts: at a price of 5.00 with quantity 2 and weight 100, "KG" gives 500.00 and a unit counted
// by quantity gives 10.00.
void TF_NotaEntradaDetalheItem::CalculaTotal(QObject*) {
    if (!editando() || !HouveAlteracao(&item())) return;
    db::Query& i = item();
    i["Valor Total"].setAsFloat(ValorTotalItem(i["CODIGO_UNIDADE_MEDIDA"].asString(), i["VALOR_UNITARIO"].asFloat(),
                                               i["QUANTIDADE"].asFloat(), i["PESO"].asFloat()));
}

// The total comes first because the PIS base is copied from it. If CalculaTotal finds no change,
// the base is still set again from the stored total, which replaces a base typed by hand.
void TF_NotaEntradaDetalheItem::DBEdit_ValorUnitarioExit(QObject* Sender) {
    CalculaTotal(Sender);
    if (!editando()) return;
    item()["BASE_CALCULO_PIS"].setAsFloat(total());
}

void TF_NotaEntradaDetalheItem::DBEdit_SituacaoIcmsExit(QObject* Sender) {
    // The shared rule has to run first: the description it writes is what the next line tests. An
    // empty description means the code was not found, and the rate and its lock are then left
    // alone.
    TCF_NotaEntradaDetalheItem::DBEdit_SituacaoIcmsExit(Sender);
    if (!editando() || item()["DESCRICAO_SITUACAO_TRIBUTARIA"].asString().empty()) return;
    const bool tributada = SituacaoTributada(
        TipoTributacaoSituacao(TabelaSituacao::Icms, textoCampo(item(), "CODIGO_SITUACAO_TRIBUTARIA")).value_or(0));
    // A situation that is not taxed clears the rate before the edit is locked; a taxed one opens
    // the edit and keeps the rate already there.
    if (!tributada) item()["ALIQUOTA_ICMS"].setAsFloat(0);
    HabilitaCampo(DBEdit_AliquotaIcms, tributada);
}

// Uses the description as the validity test: a code that finds no description is refused. With an
// empty code nothing is looked up, and the description already on the row decides, so a new item
// with neither is refused as well.
void TF_NotaEntradaDetalheItem::DBEdit_SituacaoIpiExit(QObject*) {
    if (!editando()) return;
    db::Query& i = item();
    const std::string codigo = textoCampo(i, "SITUACAO_TRIBUTARIA_IPI");
    if (!codigo.empty()) i["DESCRICAO_SITUACAO_IPI"].setAsString(DescricaoSituacao(TabelaSituacao::Ipi, codigo));
    if (i["DESCRICAO_SITUACAO_IPI"].asString().empty()) {
        ui::error(u(kMsgSituacaoIpiInvalida));
        // The IPI tab is brought forward before the edit gets the focus, since the check can also
        // be started from Grava while another tab is showing. Abort then breaks off the caller
        // too, which keeps Grava from going on to store the item.
        PageControl1->setActivePage(TS_Ipi);
        DBEdit_SituacaoIpi->setFocus();
        orbek::Abort();
    }
    aplicaTipoIpi(codigo);
}

// Worked out from the row's total, so the total must already be current. On an unchanged row the
// stored IPI value is kept.
void TF_NotaEntradaDetalheItem::DBEdit_AliquotaIpiExit(QObject*) {
    if (!editando() || !HouveAlteracao(&item())) return;
    item()["VALOR_IPI"].setAsFloat(ValorPercentual(total(), item()["ALIQUOTA_IPI"].asFloat()));
}

// The order matters: the exit rules go first so that the check and the save see what they write.
// The IPI check is called directly because the user may never have opened that tab, in which case
// its exit event never fired. The base form stores the item only if the check passes.
void TF_NotaEntradaDetalheItem::Grava() {
    ExecutaOnExit();
    DBEdit_SituacaoIpiExit(DBEdit_SituacaoIpi);
    TF_DetailGrid5::Grava();
}

// ---- Species items ----

TF_NotaEntradaDetalheItemEspecie::TF_NotaEntradaDetalheItemEspecie(QWidget* Owner)
    : TCF_NotaEntradaDetalheItem(Owner, true) {
    setObjectName(QStringLiteral("F_NotaEntradaDetalheItemEspecie"));
    setCaption(u("Detalhes dos Itens da Nota de Entrada"));
    using T = TF_NotaEntradaDetalheItemEspecie;
    DBEdit_Especie->OnExit = ui::handler(this, &T::DBEdit_EspecieExit);
    // Quantity and price are the only factors of a species total, so leaving either one recomputes
    // it.
    DBEdit_Quantidade->OnExit = ui::handler(this, &T::CalculaTotal);
    DBEdit_ValorUnitario->OnExit = ui::handler(this, &T::CalculaTotal);
    // The unit comes from the species; the IPI situation is the generation's.
    HabilitaCampo(DBEdit_Unidade, false);
    B_Unidade->setEnabled(false);
    HabilitaCampo(DBEdit_SituacaoIpi, false);
    B_SituacaoIpi->setEnabled(false);
    // Disabling the button does not stop the key itself, so F3 is turned into key 0 here and goes
    // no further. Other keys pass unchanged. It is assigned after the shared constructor has wired
    // F3 for this edit.
    DBEdit_SituacaoIpi->OnKeyDown = [](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) key = 0;
    };
    FirstTabField = DBEdit_Especie;
}

// Same first-use creation as for the description item, but with the search dialog this item kind
// uses.
db::Value TF_NotaEntradaDetalheItemEspecie::abrePesquisa(const std::string& Sql, bool Palavra) {
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    return F_PesquisaGlobal5->Open(Sql, 1, 2, 1, Palavra ? pgWordSearch : pgSingle);
}

void TF_NotaEntradaDetalheItemEspecie::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    const bool nfe = F_NotaEntradaDetalhe && F_NotaEntradaDetalhe->utiliza_nfe == 1;
    // Both conditions are needed: with utiliza_nfe at 1, a row in Edit is locked while a row in
    // Insert stays open so it can be filled in. Without a note screen the item counts as not
    // electronic and nothing is locked.
    const bool trava = nfe && item().State() == db::DataSetState::Edit;
    // The state is set in both directions, not just when locking, so a dialog shown again for
    // another row does not keep the previous row's lock.
    for (ui::DBNumberEdit* e : {DBEdit_Quantidade, DBEdit_ValorUnitario}) HabilitaCampo(e, !trava);
    HabilitaCampo(DBEdit_Especie, !trava);
    B_Especie->setEnabled(!trava);
    PageControl1->setActivePage(TS_Icms);
    // The situation edit is disabled on this dialog, so the user cannot trigger its exit rule;
    // calling it here gives the IPI rate its proper state as the dialog opens.
    DBEdit_SituacaoIpiExit(DBEdit_SituacaoIpi);
}

// This is how the unit reaches a species item, whose unit edit is disabled. A null species changes
// nothing. A species that is not found blanks all three fields, so the previous species' text and
// unit do not stay beside the new code.
void TF_NotaEntradaDetalheItemEspecie::DBEdit_EspecieExit(QObject*) {
    if (!editando() || item()["ID_ESPECIE_GADO"].isNull()) return;
    const std::optional<EspecieGadoItem> e = BuscaEspecieGado(item()["ID_ESPECIE_GADO"].asFloat());
    item()["DESCRICAO"].setAsString(e ? e->Descricao : std::string());
    item()["CODIGO_UNIDADE_MEDIDA"].setAsString(e ? e->Unidade : std::string());
    item()["DESC_UNIDADE_MEDIDA"].setAsString(e ? e->DescricaoUnidade : std::string());
}

// Multiplies directly whatever the unit, and without asking whether the row changed: quantity 10
// at 250.00 gives 2500.00.
void TF_NotaEntradaDetalheItemEspecie::CalculaTotal(QObject*) {
    if (!editando()) return;
    item()["VALOR_TOTAL"].setAsFloat(item()["QUANTIDADE"].asFloat() * item()["VALOR_UNITARIO"].asFloat());
}

// Also serves a row that is only being viewed: the description is written just while editing, but
// the rate edit is locked or opened in any state. An empty code returns without a message, so
// FormShow can call this on a new item.
void TF_NotaEntradaDetalheItemEspecie::DBEdit_SituacaoIpiExit(QObject*) {
    const std::string codigo = textoCampo(item(), "SITUACAO_TRIBUTARIA_IPI");
    if (codigo.empty()) return;
    if (editando()) item()["DESCRICAO_SITUACAO_IPI"].setAsString(DescricaoSituacao(TabelaSituacao::Ipi, codigo));
    aplicaTipoIpi(codigo);
}

} // namespace orbek
