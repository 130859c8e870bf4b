/*
 * Shows, in a read-only grid with column totals, seven business days of a company's cash figures
 * from a chosen base date. The constructor builds the query, the date field and the grid;
 * FormCreate fills in the company and the server's date; B_LocalizaClick binds both as parameters
 * and reopens the query. Changing the date only validates it, so the grid keeps its previous rows
 * until B_LocalizaClick runs again.
 */
#include "purchasing/u_disponibilidade_caixa_detalhe.h"
#include "platform/ui/text.h"

#include "frame/u_orbek.h"
#include "platform/ui/messages.h"

#include <QDate>
#include <QHBoxLayout>

namespace orbek {

namespace {

using ui::u;


const char* const kFormatoValorCaixa = "##,###,##0.00";
const char* const kCamposValorCaixa[] = {"CAIXA_PREVISTO", "VALOR_COMPRADO", "VALOR_FATURADO", "VALOR_TOTAL",
                                    "REALIZADO",      "CAIXA_DISPONIVEL"};

// Drops the time of day, so comparing the base date with the server's clock is a comparison of
// whole days.
QDate dataCaixa(const db::DateTime& d) { return QDate(d.year(), d.month(), d.day()); }

} // namespace

TF_DisponibilidadeCaixaDetalhe::TF_DisponibilidadeCaixaDetalhe(QWidget* Owner) : TF_Consult_Form5(Owner) {
    setObjectName(QStringLiteral("F_DisponibilidadeCaixaDetalhe"));
    setCaption(u("Detalhes Disponibilidade Caixa para os próximos 7 dias úteis"));
    resize(860, 360);
    for (ui::SpeedButton* b : {b_detalhe, b_imprime, b_grafico}) b->setVisible(false);

    // The next seven business days from the base date (looked for up to the business day 30 days
    // ahead), each with the company's stored values of that day or zeros.
    Q_AlcadaCompraDiaria.setName("Q_AlcadaCompraDiaria");
    // One row with the company and the bounds of the search, the start cut to midnight. A null
    // data_base makes the start null, generate_series then yields no day and the grid opens empty.
    Q_AlcadaCompraDiaria.SQL().Add("with janela as (");
    Q_AlcadaCompraDiaria.SQL().Add("  select p.codigo_empresa, p.inicio,");
    Q_AlcadaCompraDiaria.SQL().Add("         pkg_financeiro.dia_util(p.codigo_empresa, p.inicio + interval '30 days') as fim");
    Q_AlcadaCompraDiaria.SQL().Add("    from (select :codigo_empresa::double precision as codigo_empresa,");
    Q_AlcadaCompraDiaria.SQL().Add("                 date_trunc('day', :data_base::timestamp)::timestamp(0) as inicio) p),");
    Q_AlcadaCompraDiaria.SQL().Add("dias as (");
    // The where clause is applied before row_number, so the numbers count business days only. If
    // Saturday and Sunday are not business days, a Friday base gets 1, Monday 2 and the Monday
    // after that 7, the last one kept by numero <= 7.
    Q_AlcadaCompraDiaria.SQL().Add("  select j.codigo_empresa, d.dia, row_number() over (order by d.dia) as numero");
    Q_AlcadaCompraDiaria.SQL().Add("    from janela j");
    Q_AlcadaCompraDiaria.SQL().Add("   cross join lateral (select g::timestamp(0) as dia");
    Q_AlcadaCompraDiaria.SQL().Add("                         from generate_series(j.inicio, j.fim, interval '1 day') g) d");
    Q_AlcadaCompraDiaria.SQL().Add("   where orbek.dias_uteis(j.codigo_empresa, d.dia, d.dia) = 1)");
    Q_AlcadaCompraDiaria.SQL().Add("select d.dia as data, coalesce(a.caixa_previsto, 0) as caixa_previsto,");
    Q_AlcadaCompraDiaria.SQL().Add("       coalesce(a.valor_comprado, 0) as valor_comprado,");
    Q_AlcadaCompraDiaria.SQL().Add("       coalesce(a.valor_faturado, 0) as valor_faturado,");
    // Each part is coalesced before the sum because null plus a number is null in SQL: 1200
    // purchased with nothing invoiced must give 1200, not an empty total.
    Q_AlcadaCompraDiaria.SQL().Add("       coalesce(a.valor_comprado, 0) + coalesce(a.valor_faturado, 0) as valor_total,");
    Q_AlcadaCompraDiaria.SQL().Add("       coalesce(a.realizado, 0) as realizado,");
    Q_AlcadaCompraDiaria.SQL().Add("       coalesce(a.caixa_disponivel, 0) as caixa_disponivel");
    Q_AlcadaCompraDiaria.SQL().Add("  from dias d");
    // The left join keeps a business day that has no stored row; the coalesces above turn its
    // missing values into zeros.
    Q_AlcadaCompraDiaria.SQL().Add("  left join orbek_pec.alcada_compra_diaria a");
    Q_AlcadaCompraDiaria.SQL().Add("    on a.codigo_empresa = d.codigo_empresa and a.data = d.dia");
    Q_AlcadaCompraDiaria.SQL().Add(" where d.numero <= 7");
    Q_AlcadaCompraDiaria.SQL().Add(" order by d.dia");
    // Runs at each open. FindField answers null for a column the result lacks, and that column is
    // skipped.
    Q_AlcadaCompraDiaria.AfterOpen = [](db::DataSet& ds) {
        for (const char* campo : kCamposValorCaixa)
            if (db::Field* f = ds.FindField(campo)) f->setDisplayFormat(kFormatoValorCaixa);
    };
    DS_AlcadaCompraDiaria.setDataSet(&Q_AlcadaCompraDiaria);

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    auto* linha = new QHBoxLayout(Panel1);
    linha->setContentsMargins(6, 4, 6, 4);
    lblDataBase = new ui::Label(Panel1, QStringLiteral("lblDataBase"), u("Data Base"));
    cxDatalInicioVigencia = new ui::DateEdit(Panel1, QStringLiteral("cxDatalInicioVigencia"));
    cxDatalInicioVigencia->setFixedWidth(110);
    linha->addWidget(lblDataBase);
    linha->addWidget(cxDatalInicioVigencia);
    linha->addStretch(1);
    formLayout()->addWidget(Panel1);

    view_AlcadaCompraDiaria = new ui::CxGrid(this, QStringLiteral("view_AlcadaCompraDiaria"));
    view_AlcadaCompraDiaria->setReadOnly(true);
    view_AlcadaCompraDiaria->setRowSelect(true);
    view_AlcadaCompraDiaria->setFooterVisible(true);
    view_AlcadaCompraDiaria->setDataSource(&DS_AlcadaCompraDiaria);
    const int bandaPagar = view_AlcadaCompraDiaria->addBand(u("Valor a Pagar"));
    // The three amounts to pay share the index returned by addBand, the other columns pass -1. The
    // date is the one column without a sum. changed() comes last, once the band and the summary
    // are set.
    auto coluna = [this](const char* campo, const char* titulo, int banda, bool soma) {
        ui::GridColumn* c = view_AlcadaCompraDiaria->addColumn(QString::fromLatin1(campo), u(titulo), 115);
        c->band = banda;
        if (soma) {
            c->summary = ui::GridColumn::Summary::Sum;
            c->summaryFormat = QString::fromLatin1(kFormatoValorCaixa);
        }
        c->changed();
    };
    coluna("DATA", "Data", -1, false);
    coluna("CAIXA_PREVISTO", "Caixa Previsto", -1, true);
    coluna("VALOR_COMPRADO", "Valor Comprado", bandaPagar, true);
    coluna("VALOR_FATURADO", "Valor Faturado", bandaPagar, true);
    coluna("VALOR_TOTAL", "Total a Pagar", bandaPagar, true);
    coluna("REALIZADO", "Realizado", -1, true);
    coluna("CAIXA_DISPONIVEL", "Caixa Disponível", -1, true);
    formLayout()->addWidget(view_AlcadaCompraDiaria, 1);

    cxDatalInicioVigencia->OnChange = ui::handler(this, &TF_DisponibilidadeCaixaDetalhe::cxDatalInicioVigenciaChange);
}

void TF_DisponibilidadeCaixaDetalhe::FormCreate(QObject* Sender) {
    TF_Consult_Form5::FormCreate(Sender);
    const db::Value empresa = EmpresaAtual();
    // A null current company becomes 0. Callers may replace the value afterwards, since it is read
    // only when the search runs.
    vCodigoEmpresa = empresa.isNull() ? 0 : empresa.toDouble();
    // Silences the date field's signals for this first value: it has just come from the server and
    // needs no check against the server's date.
    const QSignalBlocker bloqueio(cxDatalInicioVigencia);
    cxDatalInicioVigencia->setDate(dataCaixa(DataHoraServidor()));
}

// An incomplete or empty date is left alone, and today itself is accepted. Putting today back may
// call this handler again; that second call stops at the comparison, so the warning is not
// repeated.
void TF_DisponibilidadeCaixaDetalhe::cxDatalInicioVigenciaChange(QObject*) {
    const QDate base = cxDatalInicioVigencia->Date();
    if (!base.isValid()) return;
    const QDate hoje = dataCaixa(DataHoraServidor());
    if (base >= hoje) return;
    ui::warning(u("A Data Base não pode ser menor que a data de hoje!"));
    cxDatalInicioVigencia->setDate(hoje);
}

// Reads the company and the date at the moment of the search, which is why callers set both before
// calling it. The query is closed first so that Open runs it again with the new parameters; an
// invalid date is bound as null.
void TF_DisponibilidadeCaixaDetalhe::B_LocalizaClick(QObject* Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    Q_AlcadaCompraDiaria.Close();
    Q_AlcadaCompraDiaria.ParamByName("codigo_empresa").setValue(db::Value(vCodigoEmpresa));
    const QDate base = cxDatalInicioVigencia->Date();
    Q_AlcadaCompraDiaria.ParamByName("data_base")
        .setValue(base.isValid() ? db::Value(db::DateTime::fromDate(base.year(), base.month(), base.day()))
                                 : db::Value());
    Q_AlcadaCompraDiaria.Open();
}

} // namespace orbek
