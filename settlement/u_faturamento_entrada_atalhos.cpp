/*
 * Builds a small command panel in code and routes its actions to the settlement list, the search
 * dialog, the settlement record and the price-list calculation. It reaches those screens through
 * their global form references. What can be clicked is decided from outside through
 * HabilitaBotoes, while FormShow reads the current row's company and adapts the rate captions. A
 * button and its menu twin run the same handler, so a change of behaviour belongs in the handler.
 */
#include "settlement/u_faturamento_entrada_atalhos.h"

#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "platform/report/display_format.h"
#include "settlement/u_calculo_faturamento_entrada.h"
#include "settlement/u_faturamento_detalhe.h"
#include "settlement/u_faturamento_detalhe_situacao.h"
#include "settlement/u_faturamento_entrada.h"
#include "settlement/u_faturamento_pesquisa.h"

#include <QGridLayout>

namespace orbek {

ui::FormRef<TF_FaturamentoEntradaAtalhos> F_FaturamentoEntradaAtalhos;

namespace {

using ui::u;

} // namespace

TF_FaturamentoEntradaAtalhos::TF_FaturamentoEntradaAtalhos(QWidget* Owner) : ui::Form(Owner) {
    setObjectName(QStringLiteral("F_FaturamentoEntradaAtalhos"));
    setCaption(u("Atalhos para o Faturamento de Entrada"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setPosition(ui::FormPosition::ScreenCenter);

    Q_Parametros.setName("Q_Parametros");
    // The cast fixes the parameter's type as the double that FormShow binds with setAsFloat. The
    // query has no company until then, so it must not be opened earlier.
    Q_Parametros.SQL().Add("select * from orbek_pec.parametros where codigo_empresa = :EMPRESA::double precision");

    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    SpeedButton3 = new ui::SpeedButton(corpo, QStringLiteral("SpeedButton3"), u("&Visualiza Todos os Registros"));
    SpeedButton5 = new ui::SpeedButton(corpo, QStringLiteral("SpeedButton5"), u("&Insere Acerto Real"));
    SpeedButton2 = new ui::SpeedButton(corpo, QStringLiteral("SpeedButton2"), u("&Recalcular Acerto sobre a Pauta"));
    SpeedButton4 = new ui::SpeedButton(corpo, QStringLiteral("SpeedButton4"), u("Visualiza &Alíquota "));
    CheckBox1 = new ui::CheckBox(corpo, QStringLiteral("CheckBox1"), u("&Utilizar 2.3 para a Alíquota "));
    // The loop leaves r at 4 after the buttons in rows 0 to 3, so the check box lands below them;
    // a further button in the list moves it down by itself.
    int r = 0;
    for (ui::SpeedButton* b : {SpeedButton3, SpeedButton5, SpeedButton2, SpeedButton4}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        g->addWidget(b, r++, 0);
    }
    g->addWidget(CheckBox1, r, 0);
    formLayout()->addWidget(corpo, 1);
    resize(360, 200);

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    VisualizaTodos1 = PopupMenu1->addItem(QStringLiteral("VisualizaTodos1"), u("&Visualiza Todos os Registros"),
                                          QKeySequence(Qt::CTRL | Qt::Key_T),
                                          ui::handler(this, &TF_FaturamentoEntradaAtalhos::SpeedButton3Click));
    InsereAcertoReal1 = PopupMenu1->addItem(QStringLiteral("InsereAcertoReal1"), u("&Insere Acerto Real"),
                                            QKeySequence(Qt::CTRL | Qt::Key_R),
                                            ui::handler(this, &TF_FaturamentoEntradaAtalhos::SpeedButton5Click));
    Recalcular1 = PopupMenu1->addItem(QStringLiteral("Recalcular1"), u("&Recalcular Acerto sobre a Pauta"),
                                      QKeySequence(Qt::CTRL | Qt::Key_F),
                                      ui::handler(this, &TF_FaturamentoEntradaAtalhos::SpeedButton2Click));
    VisualizaAliquota1 = PopupMenu1->addItem(QStringLiteral("VisualizaAliquota1"), u("Visualiza &Alíquota"),
                                             QKeySequence(Qt::CTRL | Qt::Key_A),
                                             ui::handler(this, &TF_FaturamentoEntradaAtalhos::SpeedButton4Click));
    Utilizar1 = PopupMenu1->addItem(QStringLiteral("Utilizar1"), u("&Utilizar 2.3 para a Alíquota"),
                                    QKeySequence(Qt::CTRL | Qt::Key_U));
    setPopupMenu(PopupMenu1);

    OnShow = ui::handler(this, &TF_FaturamentoEntradaAtalhos::FormShow);
    SpeedButton3->OnClick = ui::handler(this, &TF_FaturamentoEntradaAtalhos::SpeedButton3Click);
    SpeedButton5->OnClick = ui::handler(this, &TF_FaturamentoEntradaAtalhos::SpeedButton5Click);
    SpeedButton2->OnClick = ui::handler(this, &TF_FaturamentoEntradaAtalhos::SpeedButton2Click);
    SpeedButton4->OnClick = ui::handler(this, &TF_FaturamentoEntradaAtalhos::SpeedButton4Click);
    // Must stay after the buttons and menu items are created, since HabilitaBotoes dereferences
    // both sets. It leaves recalculation and rate off until an opener asks for them.
    HabilitaBotoes(true, true, false, false);
}

// Each flag drives one button and its twin together. Setting only one of the two would let the
// shortcut key and the button disagree.
void TF_FaturamentoEntradaAtalhos::HabilitaBotoes(bool VisualizaTodos, bool InsereAcertoReal, bool Recalcular,
                                                  bool Aliquota) {
    SpeedButton3->setEnabled(VisualizaTodos);
    VisualizaTodos1->setEnabled(VisualizaTodos);
    HabilitaInsereAcertoReal(InsereAcertoReal);
    SpeedButton2->setEnabled(Recalcular);
    Recalcular1->setEnabled(Recalcular);
    SpeedButton4->setEnabled(Aliquota);
    VisualizaAliquota1->setEnabled(Aliquota);
}

// Switches this pair alone, so a caller can change it without having to know or restate the other
// three flags.
void TF_FaturamentoEntradaAtalhos::HabilitaInsereAcertoReal(bool Habilitado) {
    SpeedButton5->setEnabled(Habilitado);
    InsereAcertoReal1->setEnabled(Habilitado);
}

void TF_FaturamentoEntradaAtalhos::FormShow(QObject*) {
    TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
    // The order of the tests matters: the list must exist before its table is touched, and IsEmpty
    // is asked only of an open table.
    const bool comLinha = l && l->MainTable.Active() && !l->MainTable.IsEmpty();
    // Closed and reopened on each show, because the list may have moved to another company's row
    // since the last one. While the panel stays open it keeps the company read here.
    Q_Parametros.Close();
    // Without a current row the company is 0. If that finds no parameters, the description stays
    // empty and the captions end after their fixed text.
    Q_Parametros.ParamByName("EMPRESA").setAsFloat(comLinha ? l->MainTable.FieldByName("Empresa").asFloat() : 0);
    Q_Parametros.Open();
    const QString descricao =
        Q_Parametros.IsEmpty() ? QString() : QString::fromStdString(Q_Parametros.FieldByName("DESCRICAO_FUNRURAL").asString());
    SpeedButton4->setText(u("Visualiza &Alíquota ") + descricao);
    CheckBox1->setText(u("&Utilizar 2.3 para a Alíquota ") + descricao);
    // comLinha comes first because it also proves l is not null. A Funrural of 1 clears the box,
    // and another value such as 0 ticks it. When the condition fails, the box keeps its earlier
    // state.
    if (comLinha && l->AcertoAberto && !Q_Parametros.IsEmpty() &&
        Q_Parametros.FieldByName("UTILIZA_ALIQUOTA_DESCONTO").asFloat() == 1)
        CheckBox1->setChecked(l->MainTable.FieldByName("Funrural").asFloat() != 1);
}

void TF_FaturamentoEntradaAtalhos::SpeedButton3Click(QObject*) {
    TF_FaturamentoEntrada* l = F_FaturamentoEntrada;
    // Both forms are tested before anything changes, so the flag is not flipped without a search
    // following it.
    if (!l || !F_FaturamentoPesquisa) return;
    // A toggle, not a set: the first press turns the list's hidden flag on, the next turns it off.
    // It is flipped before the click so that the search started below runs with the new value in
    // place.
    l->CheckBox1->setChecked(!l->CheckBox1->Checked());
    F_FaturamentoPesquisa->SpeedButton1->Click();
}

void TF_FaturamentoEntradaAtalhos::SpeedButton5Click(QObject*) {
    // The other settlements of the list's current order, shown modally with the panel as owner.
    auto* outros = ui::create<TF_FaturamentoDetalheSituacao>(this);
    // Free runs once on either path: in the handler before the exception is passed on, or after a
    // normal close.
    try {
        outros->ShowModal();
    } catch (...) {
        outros->Free();
        throw;
    }
    outros->Free();
}

void TF_FaturamentoEntradaAtalhos::SpeedButton2Click(QObject*) {
    // The price-list calculation on the record's settlement and the items screen's current lot.
    AbreCalculoFaturamentoEntrada(this);
}

void TF_FaturamentoEntradaAtalhos::SpeedButton4Click(QObject*) {
    // The Funrural rate of the settlement record's current settlement.
    TF_FaturamentoDetalhe* d = F_FaturamentoDetalhe;
    // The rate comes from the settlement record's own query, not from the list row. With no record
    // open, or one without settlements, the click does nothing.
    if (!d || !d->Q_Acerto.Active() || d->Q_Acerto.IsEmpty()) return;
    const QString descricao =
        Q_Parametros.Active() && !Q_Parametros.IsEmpty()
            ? QString::fromStdString(Q_Parametros.FieldByName("DESCRICAO_FUNRURAL").asString())
            : QString();
    // The format drops trailing zeros and keeps at most four decimals: 2.3 shows one decimal and 2
    // shows none.
    ui::information(u("Alíquota ") + descricao + u(": ") +
                    report::formatFloat(d->Q_Acerto.FieldByName("ALIQUOTA_FUNRURAL").asFloat(), u("0.####")));
}

} // namespace orbek
