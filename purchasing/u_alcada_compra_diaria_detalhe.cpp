/*
 * Edits one day of the purchase authority in the row the list's MainTable stands on. The dialog
 * holds no data of its own: its controls are bound to the list's data source on showing, and each
 * change of the date or planned cash sends the calculation back to the list, whose results show up
 * in the three read-only amounts. Saving or leaving makes the list search again. Lista must be set
 * before the dialog is shown; without it the controls stay unbound and the calls to the list do
 * nothing.
 */
#include "purchasing/u_alcada_compra_diaria_detalhe.h"
#include "platform/ui/text.h"

#include "purchasing/u_alcada_compra_diaria.h"

#include <QGridLayout>

namespace orbek {

namespace {

using ui::u;


const QString kFormatoValorDetalhe = QStringLiteral("##,###,##0.00");

// Locks both the data link and the control, and takes the control out of the focus order, since
// these amounts are written by the calculation alone.
void somenteLeitura(ui::DBNumberEdit* e) {
    e->link().readOnly = true;
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
}

} // namespace

TF_AlcadaCompraDiariaDetalhe::TF_AlcadaCompraDiariaDetalhe(QWidget* Owner) : TF_DetailGrid5(Owner) {
    setObjectName(QStringLiteral("F_AlcadaCompraDiariaDetalhe"));
    setCaption(u("Detalhes Alçada Compra Diária"));
    resize(460, 260);

    auto* corpo = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* grade = new QGridLayout(corpo);
    grade->setContentsMargins(10, 10, 10, 10);
    lblEmpresa = new ui::Label(corpo, QStringLiteral("lblEmpresa"), u("Empresa"));
    edtEmpresa = new ui::Edit(corpo, QStringLiteral("edtEmpresa"));
    edtEmpresa->setReadOnly(true);
    edtEmpresa->setFocusPolicy(Qt::NoFocus);
    lblData = new ui::Label(corpo, QStringLiteral("lblData"), u("Data"));
    cxDatalInicioVigencia = new ui::DBDateEdit(corpo, QStringLiteral("cxDatalInicioVigencia"));
    cxDatalInicioVigencia->setDataField(QStringLiteral("DATA"));
    cxDatalInicioVigencia->setClearButtonEnabled(true);
    lblCaixaPrevisto = new ui::Label(corpo, QStringLiteral("lblCaixaPrevisto"), u("Caixa Previsto"));
    edtCaixaPrevisto = new ui::DBNumberEdit(corpo, QStringLiteral("edtCaixaPrevisto"));
    edtCaixaPrevisto->setDataField(QStringLiteral("CAIXA_PREVISTO"));
    lblTotalPagar = new ui::Label(corpo, QStringLiteral("lblTotalPagar"), u("Total a Pagar"));
    edtTotalPagar = new ui::DBNumberEdit(corpo, QStringLiteral("edtTotalPagar"));
    edtTotalPagar->setDataField(QStringLiteral("TOTAL_PAGAR"));
    lblCaixaDisponivel = new ui::Label(corpo, QStringLiteral("lblCaixaDisponivel"), u("Caixa Disponível"));
    edtCaixaDisponivel = new ui::DBNumberEdit(corpo, QStringLiteral("edtCaixaDisponivel"));
    edtCaixaDisponivel->setDataField(QStringLiteral("CAIXA_DISPONIVEL"));
    lblRealizado = new ui::Label(corpo, QStringLiteral("lblRealizado"), u("Realizado"));
    edtRealizado = new ui::DBNumberEdit(corpo, QStringLiteral("edtRealizado"));
    edtRealizado->setDataField(QStringLiteral("REALIZADO"));
    for (ui::DBNumberEdit* e : {edtCaixaPrevisto, edtTotalPagar, edtCaixaDisponivel, edtRealizado})
        e->setDisplayFormat(kFormatoValorDetalhe);
    for (ui::DBNumberEdit* e : {edtTotalPagar, edtCaixaDisponivel, edtRealizado}) somenteLeitura(e);

    int linha = 0;
    // Each pair takes one grid row, label left and control right, in the order listed.
    for (auto [rotulo, controle] : std::initializer_list<std::pair<QWidget*, QWidget*>>{
             {lblEmpresa, edtEmpresa},
             {lblData, cxDatalInicioVigencia},
             {lblCaixaPrevisto, edtCaixaPrevisto},
             {lblTotalPagar, edtTotalPagar},
             {lblCaixaDisponivel, edtCaixaDisponivel},
             {lblRealizado, edtRealizado}}) {
        grade->addWidget(rotulo, linha, 0);
        grade->addWidget(controle, linha, 1);
        ++linha;
    }
    // linha is now 6, the row after the last pair; it takes the spare height so that the fields
    // stay together at the top.
    grade->setRowStretch(linha, 1);
    formLayout()->addWidget(corpo, 1);

    cxDatalInicioVigencia->OnChange = ui::handler(this, &TF_AlcadaCompraDiariaDetalhe::cxDatalInicioVigenciaChange);
    edtCaixaPrevisto->OnExit = ui::handler(this, &TF_AlcadaCompraDiariaDetalhe::edtCaixaPrevistoExit);
    edtCaixaPrevisto->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { edtCaixaPrevistoKeyDown(s, k, m); };
}

// The binding waits until here because the list sets Lista after the constructor has run.
void TF_AlcadaCompraDiariaDetalhe::FormShow(QObject* Sender) {
    if (Lista) {
        for (ui::DataAware* c : std::initializer_list<ui::DataAware*>{cxDatalInicioVigencia, edtCaixaPrevisto,
                                                                      edtTotalPagar, edtCaixaDisponivel, edtRealizado})
            c->setDataSource(&Lista->DS_MainTable);
        edtEmpresa->setText(Lista->DescricaoEmpresaSelecionada());
    }
    // The day of a stored row is not changed; a new row starts at its day.
    const bool novo = MainTable && MainTable->State() == db::DataSetState::Insert;
    cxDatalInicioVigencia->setReadOnly(!novo);
    // The change handler tests this flag, so it has to follow the control's own read-only state.
    cxDatalInicioVigencia->link().readOnly = !novo;
    QPalette p = cxDatalInicioVigencia->palette();
    p.setColor(QPalette::Base, palette().color(novo ? QPalette::Base : QPalette::Button));
    p.setColor(QPalette::Text, novo ? QColor(Qt::black) : QColor(Qt::gray));
    cxDatalInicioVigencia->setPalette(p);
    // Set before the base FormShow runs. A new row starts at the date; for a stored row the date
    // is locked, so entry starts at the planned cash.
    FirstTabField = novo ? static_cast<QWidget*>(cxDatalInicioVigencia) : static_cast<QWidget*>(edtCaixaPrevisto);
    TF_DetailGrid5::FormShow(Sender);
}

void TF_AlcadaCompraDiariaDetalhe::calculaValores() {
    if (Lista) Lista->CalculaValores();
}

// Clicks the list's own search button, so the rows are read again for the company chosen there.
void TF_AlcadaCompraDiariaDetalhe::buscaNaLista() {
    if (Lista) Lista->B_Localiza->Click();
}

void TF_AlcadaCompraDiariaDetalhe::cxDatalInicioVigenciaChange(QObject*) {
    db::Field* f = cxDatalInicioVigencia->field();
    // The date also changes when the control merely shows another row; just a change made in an
    // unlocked control with the row in edit goes on.
    if (!f || cxDatalInicioVigencia->link().readOnly || !cxDatalInicioVigencia->link().editing()) return;
    const QDate d = cxDatalInicioVigencia->Date();
    // A date that is cleared or half typed leaves the field and the sums alone.
    if (!d.isValid()) return;
    const db::DateTime dia = db::DateTime::fromDate(d.year(), d.month(), d.day());
    // Picking the day already stored writes nothing and saves a query. It also ends the round if
    // setting the field triggers this handler again.
    if (!f->isNull() && f->asDateTime().date() == dia) return;
    // The field is written first because CalculaValores reads the day from the row and not from
    // the control.
    f->setValue(db::Value(dia));
    calculaValores();
}

// Refreshes the available cash when the user leaves the planned cash.
void TF_AlcadaCompraDiariaDetalhe::edtCaixaPrevistoExit(QObject*) {
    calculaValores();
}

void TF_AlcadaCompraDiariaDetalhe::edtCaixaPrevistoKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter) return;
    // Enter does not leave the control, so the typed amount is put into the field here; otherwise
    // the calculation would use the old one.
    edtCaixaPrevisto->commitData();
    calculaValores();
}

// The base class saves first. If that ends in an exception, such as the Abort of a failed check,
// the list is not read again and the row stays as typed.
void TF_AlcadaCompraDiariaDetalhe::B_GravaClick(QObject* Sender) {
    TF_DetailGrid5::B_GravaClick(Sender);
    buscaNaLista();
}

void TF_AlcadaCompraDiariaDetalhe::B_SairClick(QObject* Sender) {
    TF_DetailGrid5::B_SairClick(Sender);
    // Cancelling the question about unsaved changes keeps the dialog open with the row in edit:
    // the list is not reread under it then.
    if (!isVisible()) buscaNaLista();
}

} // namespace orbek
