/*
 * Splits a payable title into instalments: a dialog collects the count, the due date rule and the
 * origin, and the title screen opens it and then moves to the result. geraParcelas fills the
 * dialog and shows it modally; B_OKClick saves pending edits, checks the title's split, packs the
 * choices into a PedidoParcelas and hands it to GeraParcelasTituloPagar. The way back is through
 * v_new_sequencial and v_numero_titulo, which geraParcelas reads after the dialog closes to reopen
 * the list's query. A v_new_sequencial of zero means nothing was generated.
 */
#include "payables/u_gerar_parcelas_contas_pagar.h"

#include "forms/u_pesquisa_global5.h"
#include "frame/u_orbek.h"
#include "payables/u_titulo_pagar.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>

#include <cmath>

namespace orbek {

// Filled by geraParcelas when empty and reused while it exists, so a value that is not reset on
// opening carries over from the previous run.
ui::FormRef<TF_GerarParcelasContasPagar> F_GerarParcelasContasPagar;

namespace {

// Keeps the calendar day and drops the time of day.
QDate paraQDateParcelas(db::DateTime d) { return QDate(d.year(), d.month(), d.day()); }

db::DateTime deQDateParcelas(const QDate& d) { return db::DateTime::fromDate(d.year(), d.month(), d.day()); }

} // namespace

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(QWidget* Owner) : TF_Single_Form(Owner) {
    setObjectName(QStringLiteral("F_GerarParcelasContasPagar"));
    setCaption(QStringLiteral("Gerar Parcelas Contas Pagar"));
    setClientSize(520, 320);
    B_OK = ToolBar1->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    auto* g = new QGridLayout;
    formLayout()->addLayout(g);
    g->addWidget(new ui::Label(this, {}, QStringLiteral("Parcelas")), 0, 0);
    Edit_Parcelas = new ui::NumberEdit(this, QStringLiteral("Edit_Parcelas"));
    g->addWidget(Edit_Parcelas, 0, 1);
    g->addWidget(new ui::Label(this, {}, QStringLiteral("Valor Parcela")), 1, 0);
    Edit_ValorParcela = new ui::NumberEdit(this, QStringLiteral("Edit_ValorParcela"));
    g->addWidget(Edit_ValorParcela, 1, 1);
    Label_ValorContrato = new ui::Label(this, QStringLiteral("Label_ValorContrato"), QStringLiteral("Valor Contrato"));
    Label_ValorTotalParcela = new ui::Label(this, QStringLiteral("Label_ValorTotalParcela"), QStringLiteral("Valor Total Parcela"));
    g->addWidget(Label_ValorContrato, 0, 2);
    g->addWidget(Label_ValorTotalParcela, 1, 2);
    RG_Vencimento = new ui::RadioGroup(this, QStringLiteral("RG_Vencimento"), QStringLiteral("Vencimento"));
    // The order matters: the item index is cast straight to RegraVencimentoParcela in B_OKClick
    // and picks the visible edit in RG_VencimentoClick, so 0 is the fixed date, 1 the fixed day
    // and 2 the projection in days.
    RG_Vencimento->setItems({QStringLiteral("Data Fixa"), QStringLiteral("Dia Fixo"), ui::u("Projeção Dias")});
    g->addWidget(RG_Vencimento, 2, 0, 3, 1);
    Edit_Data = new ui::DateEdit(this, QStringLiteral("Edit_Data"));
    Edit_Dia = new ui::NumberEdit(this, QStringLiteral("Edit_Dia"));
    Edit_Dias = new ui::NumberEdit(this, QStringLiteral("Edit_Dias"));
    // Set once at construction, not on each opening, so an interval the user changes stays for as
    // long as the dialog exists.
    Edit_Dias->setValue(30);
    g->addWidget(Edit_Data, 2, 1);
    g->addWidget(Edit_Dia, 3, 1);
    g->addWidget(Edit_Dias, 4, 1);
    RG_Origem = new ui::RadioGroup(this, QStringLiteral("RG_Origem"), QStringLiteral("Origem"));
    RG_Origem->setItems({QStringLiteral("Manter  Origem"), ui::u("Previsão")});
    g->addWidget(RG_Origem, 5, 0, 2, 1);
    Panel_Local = new ui::Panel(this, QStringLiteral("Panel_Local"));
    auto* gl = new QGridLayout(Panel_Local);
    gl->addWidget(new ui::Label(Panel_Local, {}, QStringLiteral("Local")), 0, 0);
    Edit_Local = new ui::Edit(Panel_Local, QStringLiteral("Edit_Local"));
    gl->addWidget(Edit_Local, 0, 1);
    B_Local = new ui::SpeedButton(Panel_Local, QStringLiteral("B_Local"), QStringLiteral("..."));
    gl->addWidget(B_Local, 0, 2);
    Label_Local = new ui::Label(Panel_Local, QStringLiteral("Label_Local"));
    gl->addWidget(Label_Local, 0, 3);
    gl->addWidget(new ui::Label(Panel_Local, {}, ui::u("Emissão")), 1, 0);
    Edit_Emissao = new ui::DateEdit(Panel_Local, QStringLiteral("Edit_Emissao"));
    gl->addWidget(Edit_Emissao, 1, 1);
    g->addWidget(Panel_Local, 5, 1, 2, 3);
    g->setRowStretch(7, 1);
    using T = TF_GerarParcelasContasPagar;
    B_OK->OnClick = ui::handler(this, &T::B_OKClick);
    Edit_Parcelas->OnExit = ui::handler(this, &T::Edit_ParcelasExit);
    RG_Vencimento->OnClick = ui::handler(this, &T::RG_VencimentoClick);
    RG_Origem->OnClick = ui::handler(this, &T::RG_OrigemClick);
    B_Local->OnClick = ui::handler(this, &T::B_LocalClick);
    Edit_Local->OnExit = ui::handler(this, &T::Edit_LocalExit);
    // F3 in the company edit acts as a click on the look-up button. Key is cleared before the
    // look-up opens, so nothing reading it afterwards still sees F3.
    Edit_Local->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key != Qt::Key_F3) return;
        Key = 0;
        B_Local->Click();
    };
}

// The dialog made by geraParcelas has the title screen as its parent; with another parent, or
// none, the global screen is used. The result can be null, so callers test it.
TF_Titulo_Pagar_Detalhe* TF_GerarParcelasContasPagar::detalhe() const {
    if (auto* d = qobject_cast<TF_Titulo_Pagar_Detalhe*>(parentWidget())) return d;
    return F_Titulo_Pagar_Detalhe;
}

// Rounds the count to a whole number, so 2.6 shows as 3, and turns zero into a blank, which the
// exit check and B_OKClick both refuse.
void TF_GerarParcelasContasPagar::FormShow(QObject*) {
    const double n = std::round(Edit_Parcelas->asFloat());
    if (n == 0) Edit_Parcelas->setText({});
    else Edit_Parcelas->setValue(n);
    // Clears the previous run's key; otherwise closing the dialog without generating would send
    // geraParcelas to an older title.
    v_new_sequencial = 0;
    RG_Origem->setItemIndex(0);
    Panel_Local->setVisible(false);
    // Called directly so that the visible due date edit agrees with the rule geraParcelas chose
    // before showing the dialog.
    RG_VencimentoClick(RG_Vencimento);
}

void TF_GerarParcelasContasPagar::Edit_ParcelasExit(QObject*) {
    if (Edit_Parcelas->Text().trimmed().isEmpty()) {
        ui::error(QStringLiteral("Digite a quantidade de parcelas !"));
        if (Edit_Parcelas->isVisible()) Edit_Parcelas->setFocus();
        Abort();
    }
    Edit_ValorParcela->setVisible(true);
}

// Shows the one edit that belongs to the chosen rule. Picking the fixed date also reloads the
// title's original due date over anything typed there; when the title has none, the edit keeps its
// content.
void TF_GerarParcelasContasPagar::RG_VencimentoClick(QObject*) {
    const int r = RG_Vencimento->ItemIndex();
    Edit_Data->setVisible(r == 0);
    Edit_Dia->setVisible(r == 1);
    Edit_Dias->setVisible(r == 2);
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    if (r == 0 && d && d->MainTable && !(*d->MainTable)["DATA_VENCIMENTO_ORIGINAL"].isNull())
        Edit_Data->setDate(paraQDateParcelas((*d->MainTable)["DATA_VENCIMENTO_ORIGINAL"].asDateTime()));
}

// Choosing "Previsão" refills company and issue date from the title each time, replacing what was
// typed before. Without a title the panel still appears, with its fields left as they were.
void TF_GerarParcelasContasPagar::RG_OrigemClick(QObject*) {
    const bool previsao = RG_Origem->ItemIndex() == 1;
    Panel_Local->setVisible(previsao);
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    if (!previsao || !d || !d->MainTable) return;
    const db::Query& t = *d->MainTable;
    Edit_Local->setText(ui::qs(t["CODIGO_EMPRESA_LOCAL"].asString()));
    Label_Local->setText(ui::qs(t["RAZAO_SOCIAL_LOCAL"].asString()));
    if (t["DATA_EMISSAO"].isNull()) Edit_Emissao->clearDate();
    else Edit_Emissao->setDate(paraQDateParcelas(t["DATA_EMISSAO"].asDateTime()));
}

void TF_GerarParcelasContasPagar::B_LocalClick(QObject*) {
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::create<TF_PesquisaGlobal5>(nullptr);
    const db::Value v = F_PesquisaGlobal5->Open(
        "select e.codigo_empresa \"Código Empresa\", e.razao_social \"Razão Social\" from orbek_fis.empresa e"
        " where e.codigo_empresa in (select p.codigo_empresa from orbek.empresas_permitidas p)",
        1, 2, 1, pgWordSearch);
    // Leaving the look-up without a choice keeps the company already entered.
    if (v.isNullOrEmpty()) return;
    // The cast to an integer keeps the code in plain digits: as a double, 1234567 would become
    // 1.23457e+06. Setting the text does not move the focus, so the exit handler is called by hand
    // to refresh the name.
    Edit_Local->setText(QString::number(static_cast<qlonglong>(v.toDouble())));
    Edit_LocalExit(Edit_Local);
}

void TF_GerarParcelasContasPagar::Edit_LocalExit(QObject*) {
    bool ok = false;
    // Blank or non-numeric text fails the conversion, which blanks the name without a database
    // search.
    const double codigo = Edit_Local->Text().trimmed().toDouble(&ok);
    Label_Local->setText(ok ? ui::qs(BuscaCampo("ORBEK_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "", db::Value(codigo)).toString())
                            : QString());
}

void TF_GerarParcelasContasPagar::B_OKClick(QObject*) {
    const QString texto = Edit_Parcelas->Text().trimmed();
    if (texto.isEmpty()) {
        if (Edit_Parcelas->isVisible()) Edit_Parcelas->setFocus();
        throw Refusal("Digite a quantidade de parcelas !", Refusal::Kind::Error);
    }
    bool ok = false;
    // Accepts whole numbers alone; "2,5" is refused here, before the confirmation and before
    // anything is saved.
    const int n = texto.toInt(&ok);
    if (!ok) throw Refusal("'" + texto.toStdString() + "' não é um valor inteiro válido.", Refusal::Kind::Error);
    if (ui::confirm(ui::u("Confirma a criação das parcelas?"), ui::mbYesNo) != ui::mrYes) return;
    TF_Titulo_Pagar_Detalhe* d = detalhe();
    if (!d || !d->MainTable) throw Refusal("A geração de parcelas precisa da tela do título a pagar.");
    db::Query& t = *d->MainTable;
    // Pending changes of an open title are stored first, so the generation, which receives just
    // the title's key, finds them in the database. If the save leaves the row in browse state it
    // is put back into edit, as the user had it.
    if (d->AtivaOuDesativa && t["DATA_BAIXA"].isNull() &&
        (t.State() == db::DataSetState::Insert || t.State() == db::DataSetState::Edit)) {
        d->GravaAntesDeParcelas();
        if (t.State() == db::DataSetState::Browse) t.Edit();
    }
    v_new_sequencial = 0;
    // The title's split must add up before anything is generated.
    d->Verifica_Rateio();
    PedidoParcelas p;
    p.TituloAtual = t["SEQUENCIAL_TITULO_PAGAR"].asFloat();
    p.Quantidade = n;
    // No selection gives index -1, which max raises to 0, the fixed date rule.
    p.Regra = static_cast<RegraVencimentoParcela>(std::max(0, RG_Vencimento->ItemIndex()));
    // The date edit counts even when hidden. geraParcelas fills it with the title's original due
    // date, so the other two rules normally start from that date; an empty edit falls back to the
    // same field.
    const QDate base = Edit_Data->Date().isValid() ? Edit_Data->Date()
                                                   : paraQDateParcelas(t["DATA_VENCIMENTO_ORIGINAL"].asDateTime());
    p.Base = deQDateParcelas(base);
    p.Dia = static_cast<int>(Edit_Dia->asFloat());
    p.Dias = static_cast<int>(Edit_Dias->asFloat());
    p.Previsao = RG_Origem->ItemIndex() == 1;
    // Company and issue date travel only with a forecast; a blank or unreadable entry is passed as
    // an empty Value.
    if (p.Previsao) {
        bool localOk = false;
        const double local = Edit_Local->Text().trimmed().toDouble(&localOk);
        p.EmpresaLocal = localOk ? db::Value(local) : db::Value();
        p.Emissao = Edit_Emissao->Date().isValid() ? db::Value(deQDateParcelas(Edit_Emissao->Date())) : db::Value();
    }
    const ParcelasGeradas g = GeraParcelasTituloPagar(p);
    if (!g.Chaves.empty()) {
        // Chaves and Numeros are read in parallel, and the last instalment is the one the title
        // screen will open. Its amount is shown rounded to cents: 33.333 becomes 3333 after
        // scaling and rounding, then 33.33.
        v_new_sequencial = g.Chaves.back();
        v_numero_titulo = g.Numeros.back();
        Edit_ValorParcela->setValue(std::round(g.ValorUltima * 100) / 100);
    }
    ui::information(QStringLiteral("Parcelas geradas com sucesso !"));
    if (Edit_Parcelas->isVisible()) Edit_Parcelas->setFocus();
}

// ---- "G&erar Parcelas" of the title screen ----

void TF_Titulo_Pagar_Detalhe::geraParcelas() {
    db::Query& t = titulo();
    GeraCustoTituloPagar();
    if (AtivaOuDesativa && t["DATA_BAIXA"].isNull() && emEdicao()) GravaAntesDeParcelas();
    TF_GerarParcelasContasPagar* dlg = F_GerarParcelasContasPagar;
    // The title screen is passed as owner, which is how detalhe() finds its way back to it.
    if (!dlg) F_GerarParcelasContasPagar = dlg = ui::create<TF_GerarParcelasContasPagar>(this);
    dlg->Edit_Parcelas->setValue(1);
    dlg->Edit_ValorParcela->setValue(t["VALOR"].asFloat());
    if (!t["DATA_VENCIMENTO_ORIGINAL"].isNull())
        dlg->Edit_Data->setDate(paraQDateParcelas(t["DATA_VENCIMENTO_ORIGINAL"].asDateTime()));
    dlg->Label_ValorContrato->setVisible(false);
    dlg->Label_ValorTotalParcela->setVisible(false);
    // Must be set before ShowModal, because FormShow reads the selection to decide which edit to
    // show; here it is the interval in days.
    dlg->RG_Vencimento->setItemIndex(2);
    dlg->ShowModal();
    // Taken before the cancel and close below, while the title's row can still be read. With
    // nothing generated, the screen returns to the title it started from.
    const double chave = dlg->v_new_sequencial != 0 ? dlg->v_new_sequencial : t["SEQUENCIAL_TITULO_PAGAR"].asFloat();
    numero = dlg->v_numero_titulo;
    TF_Titulo_Pagar* l = Lista();
    if (l) {
        db::Query& q = l->Q_TituloPagar;
        // An edit still open is dropped, not posted, before the query is reopened.
        if (t.State() != db::DataSetState::Browse) t.Cancel();
        q.Close();
        // Parameters belong to the statement, so the text is settled before they are filled.
        if (!l->GetSQLPrincipal().empty()) q.SQL().setText(l->GetSQLPrincipal());
        q.ParamByName("empresa").setAsFloat(0);
        q.ParamByName("Usuario").setAsString(UsuarioBanco());
        q.ParamByName("chave").setAsFloat(chave);
        for (const char* p : {"aberto", "liquidado", "vencido"}) q.ParamByName(p).setAsString("S");
        q.Open();
        q.Edit();
    }
    // Runs after the query is reopened, since the current title may now be the last instalment.
    AbreCusto();
    PageControl1->setActivePage(TabSheet1);
    if (DBDateEdit2->isVisible() && DBDateEdit2->isEnabled()) DBDateEdit2->setFocus();
    gerou_parcela = 1;
}

} // namespace orbek
