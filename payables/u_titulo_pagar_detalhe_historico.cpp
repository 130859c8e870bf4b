// The settlement tab of the payable-title screen: the settlements' colours, the summary by
// currency, the currency panels, the cancelled-settlement history and the print of the history.
#include "forms/u_preview.h"
#include "frame/u_orbek.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/db/errors.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/report.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orbek {

namespace {

// Message of b_imprimirClick when Q_Baixa is closed or has no row.
constexpr const char* kSemDadosImprimir = "Não há Dados para Imprimir! ";
// Shared by Q_Resumo's own fields and by the panel texts built from Q_Resumo and Q_Cotacao, so
// those amounts look alike. The amounts read from the title row use a separate format, local to
// MostraValoresPaineis.
constexpr const char* kFormatoResumo = ",0.00";

// A caption and a value label side by side in a panel (the value shows a field of a data set).
ui::Label* linhaPainel(QGridLayout* g, QWidget* painel, int linha, const QString& nome, const QString& rotulo,
                       ui::Label** rotuloCriado = nullptr) {
    // The caption is named "Lb" plus the value's name and goes in column 0, the value in column 1
    // of the same row. Only the value label is returned; rotuloCriado hands back the caption too,
    // for the rows whose caption is later read, retitled or hidden (LbNacional, LbEstrangeira1,
    // LbEstrangeira2).
    auto* r = new ui::Label(painel, QStringLiteral("Lb") + nome, rotulo);
    auto* v = new ui::Label(painel, nome);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(r, linha, 0);
    g->addWidget(v, linha, 1);
    if (rotuloCriado) *rotuloCriado = r;
    return v;
}

// Gives an empty text when the data set is closed or empty, when it has no such column, or when
// the column is null. A missing amount thus shows blank instead of as zero. The format comes from
// the caller, so a display format set on the field itself has no effect here.
QString valorCampo(db::DataSet& ds, const char* campo, const QString& formato) {
    if (!ds.Active() || ds.IsEmpty()) return {};
    db::Field* f = ds.FindField(campo);
    if (!f || f->isNull()) return {};
    return ui::displayText(f->value(), f->dataType(), formato);
}

} // namespace

// Picks which settled lines the printed summary shows and where the lines stand. Without the
// foreign line, or with the foreign line alone, a single settled line remains and "Em Aberto" is
// placed at 21.96, and that line takes its caption from the screen. With both lines on, the
// struct's defaults apply unchanged. With both flags false the first branch wins, so the national
// line keeps its default.
PosicoesResumoHistorico ResumoHistoricoImpresso(bool NacionalVisivel, bool EstrangeiraVisivel) {
    PosicoesResumoHistorico p;
    if (!EstrangeiraVisivel) {
        p.Estrangeira = false;
        p.TopoAberto = 21.96;
        p.RotuloNacionalDaTela = true;
    } else if (!NacionalVisivel) {
        p.Nacional = false;
        p.TopoEstrangeira = 17.727;
        p.TopoAberto = 21.96;
        p.RotuloEstrangeiraDaTela = true;
    }
    return p;
}

// Creates the labels that MostraValoresPaineis fills and that GeraHistoricoPagamento reads for
// captions and visibility, so it has to run before either of them. The value labels are plain
// labels, not bound to a data set; they stay empty until filled.
void TF_Titulo_Pagar_Detalhe::criaPaineisBaixa(QVBoxLayout* l) {
    // The panels sit at fixed places, as the currency of the title decides (MostraPaineisMoeda).
    auto* area = new QWidget(TabSheet_Baixa);
    area->setObjectName(QStringLiteral("Area_Paineis"));
    // The panels are placed by setGeometry and not by a layout, so the area gets no size from
    // them. This minimum keeps room for their height of 140.
    area->setMinimumHeight(150);
    l->addWidget(area);
    // Each panel's title spans both columns of grid row 0, which is why the value rows added by
    // linhaPainel start at 1.
    const auto painel = [area](const char* nome, const QString& titulo) {
        auto* p = new ui::Panel(area, QString::fromLatin1(nome));
        auto* g = new QGridLayout(p);
        g->setContentsMargins(4, 2, 4, 2);
        g->addWidget(new ui::Label(p, {}, titulo), 0, 0, 1, 2);
        return std::make_pair(p, g);
    };
    auto [leg, gl] = painel("pLegenda", QStringLiteral("Legenda"));
    pLegenda = leg;
    auto* lq = new ui::Label(pLegenda, QStringLiteral("LbLiquidacao"), ui::u("Liquidação"));
    auto* le = new ui::Label(pLegenda, QStringLiteral("LbEstorno"), QStringLiteral("Estorno"));
    le->setStyleSheet(QStringLiteral("color: red;"));
    gl->addWidget(lq, 1, 0);
    gl->addWidget(le, 2, 0);
    pLegenda->setGeometry(0, 0, 180, 140);
    auto [nac, gn] = painel("pMoedaNacional", QStringLiteral("Moeda Nacional"));
    pMoedaNacional = nac;
    VALOR_TITULO_N = linhaPainel(gn, pMoedaNacional, 1, QStringLiteral("VALOR_TITULO"), QStringLiteral("Original"));
    VALOR_ATUALIZADO_N = linhaPainel(gn, pMoedaNacional, 2, QStringLiteral("VALOR_ATUALIZADO"), QStringLiteral("Atualizado"));
    // Rows 3 to 5 keep their caption pointers: the two foreign captions are retitled and hidden by
    // MostraValoresPaineis, and the print reads the national and the first foreign one.
    VALOR_LIQUIDADO_N = linhaPainel(gn, pMoedaNacional, 3, QStringLiteral("VALOR_LIQUIDADO_N"), QStringLiteral("Liquidado"), &LbNacional);
    VALOR_LIQUIDADO1_E = linhaPainel(gn, pMoedaNacional, 4, QStringLiteral("VALOR_LIQUIDADO1_E"), QStringLiteral("Liquidado"),
                                     &LbEstrangeira1);
    VALOR_LIQUIDADO2_E = linhaPainel(gn, pMoedaNacional, 5, QStringLiteral("VALOR_LIQUIDADO2_E"), QStringLiteral("Liquidado"),
                                     &LbEstrangeira2);
    VALOR_ABERTO_N = linhaPainel(gn, pMoedaNacional, 6, QStringLiteral("VALOR_ABERTO"), QStringLiteral("Em Aberto"));
    auto [cot, gc] = painel("pCotacao", ui::u("Cotação"));
    pCotacao = cot;
    VALOR_CAMBIO_C = linhaPainel(gc, pCotacao, 1, QStringLiteral("VALOR_CAMBIO"), QStringLiteral("Câmbio"));
    COTACAO_HOJE_C = linhaPainel(gc, pCotacao, 2, QStringLiteral("COTACAO_HOJE"), QStringLiteral("Hoje"));
    // This panel gets an empty title because CIFRA_E, added below to the same cells of row 0,
    // shows the currency sign of the title in its place.
    auto [est, ge] = painel("pMoedaEstrangeira", QString());
    pMoedaEstrangeira = est;
    CIFRA_E = new ui::Label(pMoedaEstrangeira, QStringLiteral("CIFRA"));
    ge->addWidget(CIFRA_E, 0, 0, 1, 2);
    VALOR_TOTAL_E = linhaPainel(ge, pMoedaEstrangeira, 1, QStringLiteral("VALOR_TOTAL"), QStringLiteral("Original"));
    VALOR_ATUALIZADO_DOLAR_E =
        linhaPainel(ge, pMoedaEstrangeira, 2, QStringLiteral("VALOR_ATUALIZADO_DOLAR"), QStringLiteral("Atualizado"));
    VALOR_LIQUIDO_DOLAR_E = linhaPainel(ge, pMoedaEstrangeira, 3, QStringLiteral("VALOR_LIQUIDO_DOLAR"), QStringLiteral("Líquido"));
    // Only the top and the height are fixed here; x and width stay as they were. The two foreign
    // panels get their place just below, and pMoedaNacional gets its x and width in
    // MostraPaineisMoeda, as its width depends on the currency.
    for (ui::Panel* p : {pMoedaNacional, pCotacao, pMoedaEstrangeira}) p->setGeometry(p->x(), 0, p->width(), 140);
    pCotacao->setGeometry(602, 0, 76, 140);
    pMoedaEstrangeira->setGeometry(680, 0, 180, 140);

    TabSheet_HistoricoCancelamento =
        PageControl1->addPage(QStringLiteral("TabSheet_HistoricoCancelamento"), QStringLiteral("Hist. Cancelamento Baixa"));
    Grid_HistoricoCancelamento = new ui::DBGrid(TabSheet_HistoricoCancelamento, QStringLiteral("Grid_HistoricoCancelamento"));
    // Pairs of field and caption; the field names must match the columns selected by
    // Q_HistoricoCancelamento. DATA_CRIACAO is when the cancellation was recorded, DATA the date
    // of the settlement that was cancelled.
    const char* const colunas[][2] = {{"DATA_CRIACAO", "Cancelamento"}, {"USUARIO", "Usuário"}, {"DATA", "Baixa"}, {"VALOR", "Valor"}};
    for (const auto& c : colunas) Grid_HistoricoCancelamento->addColumn(QString::fromLatin1(c[0]), ui::u(c[1]), 120);
    Grid_HistoricoCancelamento->setReadOnly(true);
    Grid_HistoricoCancelamento->setDataSource(&DS_HistoricoCancelamento);
    (new QVBoxLayout(TabSheet_HistoricoCancelamento))->addWidget(Grid_HistoricoCancelamento);
}

// Sets up queries, colours and the print menu but opens nothing: AbreResumo supplies the
// parameters and opens both queries. It uses Grid_Baixa and B_Imprime, which must exist by then.
void TF_Titulo_Pagar_Detalhe::ligaAbaHistorico() {
    using T = TF_Titulo_Pagar_Detalhe;
    // The left join on true keeps the configuration row even when the title has no payments, so
    // the sums come out as 0 and not as an empty result. A payment with no currency counts as
    // national. The foreign columns show the configured currencies only when
    // conta_moeda_internacional is 0 and their sum is not zero; otherwise they show the currencies
    // passed as moeda_internacional1 and moeda_internacional2. A null parameter matches no payment
    // and gives 0.
    Q_Resumo.setName("Q_Resumo");
    // The title's settlements by their payment currency and its invoice payments by the title's
    // currency (national: everything not in the first foreign currency), summed per currency.
    Q_Resumo.SQL().setText(
        "with c as (select coalesce(conta_moeda_internacional, 0) as conta_moeda_internacional, moeda_nacional,"
        "                  moeda_estrangeira1, moeda_estrangeira2 from orbek.config_orbek limit 1),"
        " v as (select p.codigo_indice as moeda, coalesce(p.valor_liquido, 0) as valor, 'T' as fonte"
        "         from orbek_fin.pagamento_titulo p where p.sequencial_titulo_pagar = :sequencial::double precision"
        "       union all"
        "       select t.codigo_indice, coalesce(f.valor_liquido, f.valor, 0), 'F'"
        "         from orbek_fin.pagamento_fatura f join orbek_fin.titulo_pagar t on t.sequencial_titulo_pagar = f.sequencial_titulo_pagar"
        "        where f.sequencial_titulo_pagar = :sequencial::double precision),"
        " s as (select /*PRG #4044*/ c.conta_moeda_internacional,"
        "              coalesce(sum(case when v.fonte = 'T' and (v.moeda is null or v.moeda = c.moeda_nacional) then v.valor"
        "                                when v.fonte = 'F' and v.moeda is distinct from c.moeda_estrangeira1 then v.valor end), 0) as n,"
        "              coalesce(sum(case when v.moeda = c.moeda_estrangeira1 then v.valor end), 0) as e1,"
        "              coalesce(sum(case when v.moeda = c.moeda_estrangeira2 then v.valor end), 0) as e2,"
        "              coalesce(sum(case when v.moeda = :moeda_internacional1::double precision then v.valor end), 0) as p1,"
        "              coalesce(sum(case when v.moeda = :moeda_internacional2::double precision then v.valor end), 0) as p2"
        "         from c left join v on true group by c.conta_moeda_internacional)"
        " select s.conta_moeda_internacional, s.n as valor_liquidado_n,"
        "        case when s.conta_moeda_internacional = 0 and s.e1 <> 0 then s.e1 else s.p1 end as valor_liquidado1_e,"
        "        case when s.conta_moeda_internacional = 0 and s.e2 <> 0 then s.e2 else s.p2 end as valor_liquidado2_e"
        "   from s");
    // Runs after each open. The panels and the print pass their own format to valorCampo, so this
    // one matters only to a reader that goes by the field's display format.
    Q_Resumo.AfterOpen = [](db::DataSet& ds) {
        for (const char* c : {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"}) ds[c].setDisplayFormat(kFormatoResumo);
    };
    Q_HistoricoCancelamento.setName("Q_HistoricoCancelamento");
    // Type 'P' restricts the table to payable titles, since id_documento alone does not tell which
    // kind of document it refers to. The newest cancellation comes first, and the id settles the
    // order of rows recorded at the same moment.
    Q_HistoricoCancelamento.SQL().setText(
        "select /*PRG #4044*/ h.data_criacao, h.data, h.usuario, h.valor from orbek_fin.historico_cancelamento_liquida h"
        " where h.tipo = 'P' and h.id_documento = :sequencial::double precision"
        " order by h.data_criacao desc, h.id_historico_cancelamento_liquida desc");
    Q_HistoricoCancelamento.AfterOpen = [](db::DataSet& ds) { ds["VALOR"].setDisplayFormat("##,###,##0.00"); };
    DS_HistoricoCancelamento.setDataSet(&Q_HistoricoCancelamento);

    // Reversals in red, the others in black; the focused grid's selected cell keeps its own colours.
    Grid_Baixa->OnCellStyle = [this](const ui::GridCell& cell, ui::CellStyle& style) {
        // All three conditions are needed: the row must be current, the grid focused and the
        // column the selected one. The early return keeps a selected reversal from being painted
        // red over the highlight.
        const bool realce = cell.current && Grid_Baixa->hasFocus() && cell.column == Grid_Baixa->SelectedColumn();
        if (realce) {
            style.text = Qt::white;
            return;
        }
        style.text = cell.valueOf(QStringLiteral("ESTORNO")).toDouble() == 1 ? QColor(Qt::red) : QColor(Qt::black);
    };
    B_Imprime->OnClick = ui::handler(this, &T::b_imprimirClick);
    auto* menu = new ui::PopupMenu(this, QStringLiteral("PopupMenu_Baixa"));
    // The shortcut goes through the button's Click, and the check makes Ctrl+P do nothing while
    // the button is disabled.
    menu->addItem(QStringLiteral("MenuItem6"), QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), [this](QObject*) {
        if (B_Imprime->isEnabled()) B_Imprime->Click();
    });
    Grid_Baixa->setPopupMenu(menu);
}

// Reads the summary and the cancellation history again for the current title, then refills the
// panels. The order matters: the paid currencies are parameters of Q_Resumo, and
// MostraValoresPaineis reads Q_Resumo once it is open.
void TF_Titulo_Pagar_Detalhe::AbreResumo() {
    db::Query& t = titulo();
    const db::Value chave = t["SEQUENCIAL_TITULO_PAGAR"].value();
    // The first and second currencies other than the national one the title was paid in.
    db::Query m;
    // Grouping lists each currency once, ordered by its earliest payment number. With national
    // currency 1 and payments in 3, 1, 2 and 3, the result is 3 and then 2. "is distinct from"
    // also keeps the rows when no national currency is configured, where a plain <> would drop
    // them all.
    m.SQL().setText(
        "select /*PRG #4044*/ x.codigo_indice from orbek_fin.pagamento_titulo x"
        " where x.sequencial_titulo_pagar = :sequencial::double precision and x.codigo_indice is not null"
        "   and x.codigo_indice is distinct from (select c.moeda_nacional from orbek.config_orbek c limit 1)"
        " group by x.codigo_indice order by min(x.sequencial_pagamento_titulo) limit 2");
    m.ParamByName("sequencial").setValue(chave);
    m.Open();
    // Both stay null unless a currency is found. A title paid in a single foreign currency sets p1
    // only, and the second foreign sum then falls back to 0.
    db::Value p1, p2;
    if (!m.IsEmpty()) {
        p1 = m["CODIGO_INDICE"].value();
        m.Next();
        if (!m.Eof()) p2 = m["CODIGO_INDICE"].value();
    }
    // Closed first so that Open runs the query again with the new parameters.
    Q_Resumo.Close();
    Q_Resumo.ParamByName("sequencial").setValue(chave);
    Q_Resumo.ParamByName("moeda_internacional1").setValue(p1);
    Q_Resumo.ParamByName("moeda_internacional2").setValue(p2);
    Q_Resumo.Open();
    Q_HistoricoCancelamento.Close();
    Q_HistoricoCancelamento.ParamByName("sequencial").setValue(chave);
    Q_HistoricoCancelamento.Open();
    MostraValoresPaineis();
}

// Copies the current values into unbound labels, so it has to be called again whenever the title,
// Q_Resumo or Q_Cotacao changes. It also relies on Label_ValorAberto, Label_Liquidado1 and
// Label_Liquidado2 being up to date, because it takes their text and visibility.
void TF_Titulo_Pagar_Detalhe::MostraValoresPaineis() {
    db::Query& t = titulo();
    const QString f = QStringLiteral("##,###,##0.00");
    VALOR_TITULO_N->setText(valorCampo(t, "VALOR_TITULO", f));
    VALOR_ATUALIZADO_N->setText(valorCampo(t, "VALOR_ATUALIZADO", f));
    VALOR_LIQUIDADO_N->setText(valorCampo(Q_Resumo, "VALOR_LIQUIDADO_N", kFormatoResumo));
    VALOR_LIQUIDADO1_E->setText(valorCampo(Q_Resumo, "VALOR_LIQUIDADO1_E", kFormatoResumo));
    VALOR_LIQUIDADO2_E->setText(valorCampo(Q_Resumo, "VALOR_LIQUIDADO2_E", kFormatoResumo));
    // Taken as text from the label already on the screen, so the panel cannot show a different
    // open amount from that label.
    VALOR_ABERTO_N->setText(Label_ValorAberto->text());
    VALOR_CAMBIO_C->setText(valorCampo(Q_Cotacao, "VALOR_CAMBIO", kFormatoResumo));
    COTACAO_HOJE_C->setText(valorCampo(Q_Cotacao, "COTACAO_HOJE", kFormatoResumo));
    CIFRA_E->setText(ui::qs(t["CIFRA"].asString()));
    VALOR_TOTAL_E->setText(valorCampo(t, "VALOR_TOTAL", f));
    VALOR_ATUALIZADO_DOLAR_E->setText(valorCampo(t, "VALOR_ATUALIZADO_DOLAR", f));
    VALOR_LIQUIDO_DOLAR_E->setText(valorCampo(t, "VALOR_LIQUIDO_DOLAR", f));
    // The settled lines follow the document tab's currency labels.
    LbEstrangeira1->setText(Label_Liquidado1->text());
    LbEstrangeira2->setText(Label_Liquidado2->text());
    // isHidden tells whether the label itself was hidden. isVisible would also be false while the
    // label's tab is not the one in front, and the foreign lines would then vanish although the
    // title has them.
    const bool e1 = !Label_Liquidado1->isHidden(), e2 = !Label_Liquidado2->isHidden();
    for (QWidget* w : std::initializer_list<QWidget*>{LbEstrangeira1, VALOR_LIQUIDADO1_E}) w->setVisible(e1);
    for (QWidget* w : std::initializer_list<QWidget*>{LbEstrangeira2, VALOR_LIQUIDADO2_E}) w->setVisible(e2);
}

// The legend and the national panel are shown for every title; the quotation and foreign panels
// only for a foreign one.
void TF_Titulo_Pagar_Detalhe::MostraPaineisMoeda(bool Estrangeira) {
    Panel_Moeda->setVisible(true);
    Label_MoedaEstrangeira->setVisible(Estrangeira);
    pLegenda->setVisible(true);
    pMoedaNacional->setVisible(true);
    pCotacao->setVisible(Estrangeira);
    pMoedaEstrangeira->setVisible(Estrangeira);
    // The foreign layout fills the row from left to right: legend 0 to 180, national 185 to 594,
    // quotation 602 to 678, foreign 680 to 860. The national panel must shrink to 409, or it would
    // cover the quotation panel.
    if (Estrangeira) {
        for (ui::Panel* p : {pCotacao, pMoedaEstrangeira, pMoedaNacional}) p->raise();
        pCotacao->move(602, 0);
        pMoedaEstrangeira->move(680, 0);
        pMoedaNacional->setGeometry(185, 0, 409, 140);
        pLegenda->move(0, 0);
    } else {
        // With the quotation and foreign panels hidden, the national panel widens to 608 and ends
        // at 793, over the place they would take.
        pMoedaNacional->setGeometry(185, 0, 608, 140);
    }
}

// Builds the report in code and runs it over Q_Baixa, one detail line per settlement. Header and
// summary texts are fixed when the bands are built, from the title row, Q_Resumo and the panel
// labels, so AbreResumo must have run for this title before.
std::shared_ptr<report::Document> TF_Titulo_Pagar_Detalhe::GeraHistoricoPagamento() {
    db::Query& t = titulo();
    report::Report r;
    r.title = QStringLiteral("Histórico Pagamento");
    r.page = report::PageSetup::a4();
    // Adds a label of standard height and font size 8 to a band and returns it, so that a caller
    // can still change it, as the title does with its size and linha with alignment and
    // visibility.
    const auto rotulo = [](report::Band& b, const QString& nome, double x, double y, double w, const QString& texto,
                           bool negrito = false) -> report::Label& {
        auto& l = b.add<report::Label>(nome);
        l.setGeometry(x, y, w, 4.5);
        l.caption = texto;
        l.font.setPointSizeF(8);
        l.font.setBold(negrito);
        return l;
    };
    report::Band& h = r.pageHeader;
    h.height = 36;
    // The logo is optional: an exception while loading it is turned into a null pointer, and the
    // report is then made without the image.
    if (auto logo = [] {
            try {
                return LogotipoEmpresa();
            } catch (...) {
                return std::unique_ptr<QImage>();
            }
        }()) {
        auto& img = h.add<report::Image>(QStringLiteral("Logo"));
        img.setGeometry(0, 0, 30, 14);
        img.image = *logo;
        img.keepAspect = true;
    }
    rotulo(h, QStringLiteral("Titulo"), 70, 0, 80, QStringLiteral("Histórico Pagamento"), true).font.setPointSizeF(12);
    // The part after the semicolon is for negative amounts and carries the minus sign.
    const QString f = QStringLiteral("#,0.00;-#,0.00");
    const std::pair<QString, QString> cab[] = {
        {QStringLiteral("Empresa:"), ui::qs(t["RAZAO_SOCIAL_EMPRESA"].asString())},
        {QStringLiteral("Fornecedor:"), ui::qs(t["RAZAO_SOCIAL_FORNECEDOR"].asString())},
        {QStringLiteral("Vencimento:"), valorCampo(t, "DATA_VENCIMENTO", QStringLiteral("dd/mm/yyyy"))},
        {QStringLiteral("N° Título:"), ui::qs(t["NUMERO_TITULO"].asString())},
        {QStringLiteral("Valor:"), valorCampo(t, "VALOR", f)}};
    // Five lines of 4.5 starting at 12 end at 34.5, just inside the header height of 36. Another
    // line needs a higher header.
    double y = 12;
    int n = 0;
    for (const auto& [r1, v1] : cab) {
        rotulo(h, QStringLiteral("Cab%1").arg(n), 0, y, 25, r1, true);
        // The counter goes up only here, in the second call, so a caption and its value share one
        // number: Cab0 with CabValor0.
        rotulo(h, QStringLiteral("CabValor%1").arg(n++), 25, y, 150, v1);
        y += 4.5;
    }
    // Field, caption and width of each column. The widths add up to 196, and each column starts
    // where the one before it ends, so widening one pushes all later ones to the right.
    const std::tuple<const char*, const char*, double> colunas[] = {
        {"CONCILIADO", "Conc.", 10}, {"DATA", "Data", 18},       {"CODIGO_TIPO_BAIXA", "Tipo", 10}, {"CIFRA", "Moeda", 12},
        {"VALOR_BRUTO", "Bruto", 20}, {"ACRESCIMOS", "Acréscimos", 18}, {"DESCONTOS", "Descontos", 18},
        {"VALOR_LIQUIDO", "Líquido", 20}, {"CODIGO_BANCO", "Banco", 10}, {"CODIGO_AGENCIA", "Agência", 12},
        {"NUMERO_CONTA", "Conta", 16}, {"DOCUMENTO", "Documento", 18}, {"USUARIO", "Usuário", 14}};
    r.detail.height = 4.5;
    double x = 0;
    // Caption and data field get the same x and width, which keeps the header in line with the
    // detail. Within the loop titulo is the caption and hides the method of that name; the title
    // row is reached through t.
    for (const auto& [campo, titulo, w] : colunas) {
        rotulo(r.columnHeader, QStringLiteral("Col_") + QString::fromLatin1(campo), x, 0, w, ui::u(titulo), true);
        auto& d = r.detail.add<report::DataField>(QStringLiteral("D_") + QString::fromLatin1(campo));
        d.setGeometry(x, 0, w, 4.5);
        d.field = QString::fromLatin1(campo);
        d.font.setPointSizeF(7);
        const std::string c = campo;
        // The prefix test covers VALOR_BRUTO and VALOR_LIQUIDO; the other two amounts have to be
        // named. A new amount column whose name does not begin with VALOR must be added here to be
        // formatted and right-aligned.
        if (c.rfind("VALOR", 0) == 0 || c == "ACRESCIMOS" || c == "DESCONTOS") {
            d.displayFormat = f;
            d.align = report::HAlign::Right;
        }
        if (c == "DATA") d.displayFormat = QStringLiteral("dd/mm/yyyy");
        x += w;
    }
    r.columnHeader.height = 5;
    // Summary lines, top to bottom; the settled lines follow what the screen shows.
    report::Band& s = r.summary;
    s.height = 32;
    // A line counts as shown only when neither its caption nor its value was hidden. isHidden
    // keeps the answer independent of which tab is in front.
    const PosicoesResumoHistorico p =
        ResumoHistoricoImpresso(!LbNacional->isHidden() && !VALOR_LIQUIDADO_N->isHidden(),
                                !LbEstrangeira1->isHidden() && !VALOR_LIQUIDADO1_E->isHidden());
    // Both labels are created even for a line that is left out; visivel only switches them off.
    const auto linha = [&](const QString& nome, double topo, const QString& texto, const QString& valor, bool visivel) {
        rotulo(s, QStringLiteral("Lb") + nome, 100, topo, 40, texto, true).visible = visivel;
        auto& v = rotulo(s, nome, 140, topo, 40, valor);
        v.align = report::HAlign::Right;
        v.visible = visivel;
    };
    linha(QStringLiteral("Original"), 8.467, QStringLiteral("Original"), valorCampo(t, "VALOR", f), true);
    linha(QStringLiteral("Atualizado"), 13.0, QStringLiteral("Atualizado"), valorCampo(t, "VALOR_LIQUIDO", f), true);
    linha(QStringLiteral("LiquidadoN"), p.TopoNacional, p.RotuloNacionalDaTela ? LbNacional->text() : QStringLiteral("Liquidado"),
          valorCampo(Q_Resumo, "VALOR_LIQUIDADO_N", f), p.Nacional);
    linha(QStringLiteral("LiquidadoE"), p.TopoEstrangeira,
          p.RotuloEstrangeiraDaTela ? LbEstrangeira1->text() : QStringLiteral("Liquidado"),
          valorCampo(Q_Resumo, "VALOR_LIQUIDADO1_E", f), p.Estrangeira);
    // Taken from the current row of Q_Baixa, before generateOver goes through the rows.
    // b_imprimirClick has already made sure there is one.
    linha(QStringLiteral("EmAberto"), p.TopoAberto, QStringLiteral("Em Aberto"), valorCampo(Q_Baixa, "VALOR_ABERTO", f), true);
    report::Band& pe = r.pageFooter;
    pe.height = 6;
    rotulo(pe, QStringLiteral("Rodape"), 0, 0, 80, QStringLiteral("ORBEK - Sistemas Corporativos (RB)"));
    rotulo(pe, QStringLiteral("Emissao"), 90, 0, 20, QStringLiteral("Emissão :"));
    auto& quando = pe.add<report::SystemData>(QStringLiteral("EmissaoData"));
    quando.setGeometry(110, 0, 45, 4.5);
    quando.kind = report::SystemData::DateTime;
    auto& pg = pe.add<report::SystemData>(QStringLiteral("Pagina"));
    pg.setGeometry(160, 0, 30, 4.5);
    pg.kind = report::SystemData::PageNumber;
    return report::generateOver(r, Q_Baixa);
}

// Without a settlement the user gets a message and no document is built, so GeraHistoricoPagamento
// can count on an open Q_Baixa with at least one row.
void TF_Titulo_Pagar_Detalhe::b_imprimirClick(QObject*) {
    if (!Q_Baixa.Active() || Q_Baixa.IsEmpty()) {
        ui::information(ui::u(kSemDadosImprimir));
        return;
    }
    MostraPreview(this, GeraHistoricoPagamento());
}

} // namespace orbek
