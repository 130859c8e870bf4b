/*
 * Builds and prints the ABT050 balance report from queries that share one SQL fragment of daily
 * rows. The constructor writes the SQL, places the controls and lays out a synthetic and an
 * analytic report without opening a query; FormShow fills the company list and the dates. Both
 * buttons end in GeraRelatorio, which opens the totals and the chosen query, then generates the
 * matching report and prints or previews it. That order matters: the reports read rows from open
 * queries, and their summary takes its amounts from Q_TotalGeral rather than adding up printed
 * rows.
 */
#include "balancereport/u_r_saldo_disponivel_vencimento.h"

#include "forms/u_preview.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/report/display_format.h"
#include "platform/report/print_dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"

#include <QGridLayout>

namespace orbek {

ui::FormRef<TF_RSaldoDisponivelVencimento> F_RSaldoDisponivelVencimento;

namespace {

using ui::u;

// Thousands are grouped, and the zeros in the mask make an empty amount print as a zero with two
// decimals instead of a blank.
const char* const kFormatoSaldoVencimento = "#,##0.00";

// The daily rows of the company in the period with their columns as both layouts print them.
const char* const kDiasSaldoVencimento =
    "select a.id_alcada_compra_diaria, a.codigo_empresa, a.data,\n"
    "       to_char(a.data, 'DD/MM/YYYY') || '       ' || pkg_alcada_compra_diaria.dia_semana_abreviado(a.data) as data_alcada,\n"
    "       coalesce(a.caixa_previsto, 0) as caixa_previsto,\n"
    "       coalesce(a.valor_comprado, 0) as valor_comprado,\n"
    "       coalesce(a.valor_faturado, 0) as valor_faturado,\n"
    "       coalesce(a.valor_comprado, 0) + coalesce(a.valor_faturado, 0) as total_pagar,\n"
    "       coalesce(a.realizado, 0) as realizado,\n"
    "       coalesce(a.caixa_disponivel, 0) as caixa_disponivel\n"
    "  from orbek_pec.alcada_compra_diaria a\n"
    " where a.codigo_empresa = :codigo_empresa::double precision\n"
    "   and a.data between :data_inicial::timestamp and :data_final::timestamp\n";

QFont fonteSaldoVencimento(double pt, bool negrito = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pt);
    f.setBold(negrito);
    return f;
}

// The height follows the font at half a millimetre per point, so a 7 point label is 3.5 mm high
// and the 12 point title 6 mm.
report::Label& rotuloSaldoVencimento(report::Band& b, const QString& nome, const QString& texto, double l, double t,
                                     double w, double pt, bool negrito = false,
                                     report::HAlign a = report::HAlign::Left) {
    auto& x = b.add<report::Label>(nome);
    x.caption = texto;
    x.setGeometry(l, t, w, pt * 0.5);
    x.font = fonteSaldoVencimento(pt, negrito);
    x.align = a;
    return x;
}

report::DataField& campoSaldoVencimento(report::Band& b, const char* campo, double l, double t, double w, bool valor,
                                        bool negrito = false) {
    auto& f = b.add<report::DataField>(QStringLiteral("db_%1").arg(QLatin1String(campo)));
    f.field = QLatin1String(campo);
    f.setGeometry(l, t, w, 4);
    f.font = fonteSaldoVencimento(7, negrito);
    if (valor) {
        f.displayFormat = QLatin1String(kFormatoSaldoVencimento);
        f.align = report::HAlign::Right;
    }
    return f;
}

// 197 mm is the printable width: A4's 210 mm less the two side margins of 6.35 mm set in
// montaLayout leaves 197.3.
void linhaSaldoVencimento(report::Band& b, double top) { b.add<report::Line>().setGeometry(0, top, 197, 0.3); }

// Columns of a day's line: field and left edge; every amount 24 mm wide.
struct ColunaDia {
    // Column name in the daily queries and in Q_TotalGeral alike; it also forms the name of the
    // summary label, which is how the totals find their place.
    const char* campo;
    const char* titulo;
    double l;
};
// The edges are 26 mm apart, which leaves a 2 mm gap between amounts, and the last column ends at
// 194 mm. Headings, day lines and totals loop over this table, so a column added here also needs
// its field in Q_Sintetico, Q_Analitico and Q_TotalGeral.
const ColunaDia kColunasDia[] = {
    {"caixa_previsto", "Caixa Previsto", 40},  {"valor_comprado", "Valor Comprado", 66},
    {"valor_faturado", "Valor Faturado", 92},  {"total_pagar", "Total a Pagar", 118},
    {"realizado", "Realizado", 144},           {"caixa_disponivel", "Caixa Disponível", 170},
};

} // namespace

TF_RSaldoDisponivelVencimento::TF_RSaldoDisponivelVencimento(QWidget* Owner) : TF_Print_Form5(Owner) {
    setObjectName(QStringLiteral("F_RSaldoDisponivelVencimento"));
    setCaption(u("ABT050 - Relatório de Saldo Disponível por Vencimento"));

    Q_empresa.setName("Q_empresa");
    Q_empresa.SQL().Add("/*PRG #8097*/");
    Q_empresa.SQL().Add("select x.\"Código\", x.\"Descrição\"");
    Q_empresa.SQL().Add("  from (select e.codigo_empresa as \"Código\",");
    // The 09 mask pads the code to two digits and keeps a leading space for the sign, so company 1
    // is listed as "( 01) " followed by its name.
    Q_empresa.SQL().Add("               '(' || to_char(e.codigo_empresa, '09') || ') ' || e.razao_social as \"Descrição\"");
    Q_empresa.SQL().Add("          from orbek_fis.EMPRESA e");
    Q_empresa.SQL().Add("         where orbek.permissao_empresa(e.codigo_empresa) = 1");
    Q_empresa.SQL().Add("        union all");
    // The extra row needs the same column types as the first select, hence the cast; its code 0
    // sorts it ahead of the positive codes.
    Q_empresa.SQL().Add("        select 0::double precision, '< Todas >') x");
    Q_empresa.SQL().Add(" order by 1");
    DS_empresa.setDataSet(&Q_empresa);

    Q_Sintetico.setName("Q_Sintetico");
    Q_Sintetico.SQL().Add("select d.id_alcada_compra_diaria, d.codigo_empresa, d.data_alcada, d.caixa_previsto, d.valor_comprado,");
    Q_Sintetico.SQL().Add("       d.valor_faturado, d.caixa_disponivel, d.realizado, d.total_pagar");
    Q_Sintetico.SQL().Add("  from (" + std::string(kDiasSaldoVencimento) + ") d");
    // Sorted by the date itself, since data_alcada is text that starts with the day: as text,
    // 01/02 would come before 15/01.
    Q_Sintetico.SQL().Add(" order by d.data");

    Q_TotalGeral.setName("Q_TotalGeral");
    // Without a group by this returns one row even for a period without data, and coalesce turns
    // its null sums into 0. An empty result therefore has to be detected on the layout's own
    // query, as AbreConsultas does.
    Q_TotalGeral.SQL().Add("select coalesce(sum(d.caixa_previsto), 0) as caixa_previsto,");
    Q_TotalGeral.SQL().Add("       coalesce(sum(d.valor_comprado), 0) as valor_comprado,");
    Q_TotalGeral.SQL().Add("       coalesce(sum(d.valor_faturado), 0) as valor_faturado,");
    Q_TotalGeral.SQL().Add("       coalesce(sum(d.valor_comprado), 0) + coalesce(sum(d.valor_faturado), 0) as total_pagar,");
    Q_TotalGeral.SQL().Add("       coalesce(sum(d.realizado), 0) as realizado,");
    Q_TotalGeral.SQL().Add("       coalesce(sum(d.caixa_disponivel), 0) as caixa_disponivel");
    Q_TotalGeral.SQL().Add("  from (" + std::string(kDiasSaldoVencimento) + ") d");

    // The union of the four parts (days without movement, bought, invoiced, paid), grouped again
    // by day, element and label. Every part reads only the chosen company's daily rows.
    Q_Analitico.setName("Q_Analitico");
    // The fragment becomes the named subquery dias. The four parts of elementos start from it, so
    // the period is filtered in one place and their amounts hang on an existing daily row.
    Q_Analitico.SQL().Add("with dias as (" + std::string(kDiasSaldoVencimento) + "),");
    // The payable titles of the company's settlements: títulos do acerto, conversão de títulos
    // automática (forma_c: its settlement has a payment form in "C") and manual.
    Q_Analitico.SQL().Add("titulos as (");
    // One title can come out of more than one of the three selects below. Collapsing to one row
    // per title keeps the later joins from multiplying amounts: an open value of 500 found through
    // two routes would otherwise count as 1000. One route with forma_c is enough to set it for the
    // title.
    Q_Analitico.SQL().Add("  select t.sequencial_titulo_pagar, max(t.id_ordem_compra_gado) as id_ordem_compra_gado,");
    Q_Analitico.SQL().Add("         max(t.data_abate) as data_abate, max(t.pecuarista) as pecuarista, bool_or(t.forma_c) as forma_c");
    // First route: the title named by a payment form in "C" of a closed settlement, so forma_c
    // holds by the filter itself.
    Q_Analitico.SQL().Add("    from (select af.sequencial_titulo_pagar, o.id_ordem_compra_gado, o.data_abate,");
    // Concatenating a null gives null, so an order whose owner is not found by the left join keeps
    // its row but has no label.
    Q_Analitico.SQL().Add("                 'Pecuarista: ' || e.id_entidade || ' - ' || e.nome as pecuarista, true as forma_c");
    Q_Analitico.SQL().Add("            from orbek_pec.acerto_forma_pagamento af");
    Q_Analitico.SQL().Add("            join orbek_pec.acerto a on a.id_acerto = af.id_acerto and a.encerrado = 1");
    Q_Analitico.SQL().Add("            join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado");
    Q_Analitico.SQL().Add("            left join orbek_ven.entidade e on e.id_entidade = o.id_entidade_proprietario");
    Q_Analitico.SQL().Add("           where af.situacao_pagamento = 'C'");
    Q_Analitico.SQL().Add("             and o.codigo_empresa = :codigo_empresa::double precision");
    Q_Analitico.SQL().Add("          union all");
    // Second route: the destination titles of conversions tied to a closed settlement. Here
    // forma_c has to be looked up, and a title without it still counts for payments but not for
    // open values.
    Q_Analitico.SQL().Add("          select i.sequencial_titulo_destino, o.id_ordem_compra_gado, o.data_abate,");
    Q_Analitico.SQL().Add("                 'Pecuarista: ' || e.id_entidade || ' - ' || e.nome,");
    Q_Analitico.SQL().Add("                 exists (select 1 from orbek_pec.acerto_forma_pagamento af");
    Q_Analitico.SQL().Add("                          where af.id_acerto = a.id_acerto and af.situacao_pagamento = 'C')");
    Q_Analitico.SQL().Add("            from orbek_fin.item_conversao_pagar i");
    Q_Analitico.SQL().Add("            join orbek_fin.conversao_titulo_pagar ct on ct.sequencial_conversao = i.sequencial_conversao");
    Q_Analitico.SQL().Add("            join orbek_pec.acerto a on a.id_acerto = ct.id_acerto and a.encerrado = 1");
    Q_Analitico.SQL().Add("            join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado");
    Q_Analitico.SQL().Add("            left join orbek_ven.entidade e on e.id_entidade = o.id_entidade_proprietario");
    Q_Analitico.SQL().Add("           where i.sequencial_titulo_destino is not null");
    Q_Analitico.SQL().Add("             and o.codigo_empresa = :codigo_empresa::double precision");
    Q_Analitico.SQL().Add("          union all");
    // Third route: conversions without a settlement. There is no order or slaughter date to show,
    // so typed nulls stand in and the label names the supplier of the destination title.
    Q_Analitico.SQL().Add("          select i.sequencial_titulo_destino, null::double precision, null::timestamp,");
    Q_Analitico.SQL().Add("                 'Fornecedor: ' || fe.id_entidade || ' - ' || fe.nome, true");
    Q_Analitico.SQL().Add("            from orbek_fin.item_conversao_pagar i");
    Q_Analitico.SQL().Add("            join orbek_fin.conversao_titulo_pagar ct on ct.sequencial_conversao = i.sequencial_conversao");
    Q_Analitico.SQL().Add("            join orbek_fin.titulo_pagar td on td.sequencial_titulo_pagar = i.sequencial_titulo_destino");
    Q_Analitico.SQL().Add("            left join orbek_mat.fornecedor f on f.codigo_fornecedor = td.codigo_fornecedor");
    Q_Analitico.SQL().Add("            left join orbek_ven.entidade fe on fe.id_entidade = f.id_entidade");
    Q_Analitico.SQL().Add("           where ct.id_acerto is null");
    Q_Analitico.SQL().Add("             and ct.codigo_empresa = :codigo_empresa::double precision");
    // Such a conversion counts when at least one of its origin titles leads through an entry
    // invoice to acerto_nota_fiscal; exists keeps several matches from repeating the destination
    // title.
    Q_Analitico.SQL().Add("             and exists (select 1");
    Q_Analitico.SQL().Add("                           from orbek_fin.item_conversao_pagar io");
    Q_Analitico.SQL().Add("                           join orbek_mat.vencimentos_nota vn on vn.sequencial_titulo_pagar = io.sequencial_titulo_origem");
    Q_Analitico.SQL().Add("                           join orbek_pec.acerto_nota_fiscal anf on anf.sequencial_nota_entrada = vn.sequencial_nota_entrada");
    Q_Analitico.SQL().Add("                          where io.sequencial_conversao = ct.sequencial_conversao)) t");
    Q_Analitico.SQL().Add("   group by t.sequencial_titulo_pagar),");
    Q_Analitico.SQL().Add("elementos as (");
    // 1. Days without movement.
    Q_Analitico.SQL().Add("  select d.id_alcada_compra_diaria, null::double precision as id_ordem_compra_gado, d.data as data_parcela,");
    Q_Analitico.SQL().Add("         0::double precision as parcela_comprado, 0::double precision as parcela_faturado,");
    Q_Analitico.SQL().Add("         0::double precision as parcela_realizada, null::timestamp as data_abate, null::varchar as pecuarista");
    Q_Analitico.SQL().Add("    from dias d");
    // The final select starts from elementos, so a day with these amounts at zero would vanish
    // from the analytic report without this row of zeros.
    Q_Analitico.SQL().Add("   where d.valor_comprado + d.valor_faturado + d.realizado = 0");
    Q_Analitico.SQL().Add("  union all");
    // 2. Comprado: the part of the day's instalments not yet invoiced.
    Q_Analitico.SQL().Add("  select c.* from (");
    Q_Analitico.SQL().Add("    select d.id_alcada_compra_diaria, o.id_ordem_compra_gado, d.data,");
    // When the count returned for the order is 0, its whole sum becomes 0 and the outer filter on
    // parcela_comprado then drops the order for that day.
    Q_Analitico.SQL().Add("           case when pkg_alcada_compra_diaria.qtde_lote_nao_faturados_oc(o.id_ordem_compra_gado) = 0 then 0");
    Q_Analitico.SQL().Add("                else sum(case when pf.f > 100 then 0");
    // A partly invoiced order keeps the remaining share of the instalment: with 25 percent
    // invoiced, 1000 counts as 1000 * (1 - 25 / 100) = 750.
    Q_Analitico.SQL().Add("                              when pf.f > 0 and pf.f < 100 then v.valor * (1 - pf.f / 100)");
    Q_Analitico.SQL().Add("                              else v.valor end) end as parcela_comprado,");
    Q_Analitico.SQL().Add("           0::double precision, 0::double precision, o.data_abate,");
    Q_Analitico.SQL().Add("           ('Pecuarista: ' || e.id_entidade || ' - ' || e.nome)::varchar");
    Q_Analitico.SQL().Add("      from dias d");
    Q_Analitico.SQL().Add("      join orbek_pec.forma_pagamento_ordem_compra fp");
    // With d.data at midnight, the half-open range also catches instalments stored with a time of
    // day, and one stamped at the next midnight belongs to the next day, so none falls on two
    // days.
    Q_Analitico.SQL().Add("        on fp.data >= d.data and fp.data < d.data + interval '1 day'");
    Q_Analitico.SQL().Add("      join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = fp.id_ordem_compra_gado");
    // An instalment without a value of its own is worked out from its percentage of the order
    // total: 30 percent of 20000 gives 6000.
    Q_Analitico.SQL().Add("      cross join lateral (select case when coalesce(fp.valor_parcela, 0) = 0");
    Q_Analitico.SQL().Add("                                      then coalesce(o.valor_total, 0) * coalesce(fp.porcentagem, 0) / 100");
    Q_Analitico.SQL().Add("                                      else fp.valor_parcela end as valor) v");
    Q_Analitico.SQL().Add("      cross join lateral (select pkg_alcada_compra_diaria.percentual_faturado_oc(o.id_ordem_compra_gado) as f) pf");
    Q_Analitico.SQL().Add("      left join orbek_ven.entidade e on e.id_entidade = o.id_entidade_proprietario");
    Q_Analitico.SQL().Add("     where o.codigo_empresa = d.codigo_empresa");
    // An order with a null situacao is excluded as well, because not in yields null for it.
    Q_Analitico.SQL().Add("       and o.situacao not in ('PE', 'CA')");
    Q_Analitico.SQL().Add("     group by d.id_alcada_compra_diaria, d.data, o.id_ordem_compra_gado, o.data_abate, e.id_entidade, e.nome) c");
    Q_Analitico.SQL().Add("   where c.parcela_comprado > 0");
    Q_Analitico.SQL().Add("  union all");
    // 3. Faturado: the open value of the counted titles due on the day.
    Q_Analitico.SQL().Add("  select d.id_alcada_compra_diaria, tt.id_ordem_compra_gado, d.data, 0,");
    Q_Analitico.SQL().Add("         pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar), 0, tt.data_abate, tt.pecuarista");
    Q_Analitico.SQL().Add("    from dias d");
    Q_Analitico.SQL().Add("    join orbek_fin.titulo_pagar t");
    Q_Analitico.SQL().Add("      on t.data_vencimento >= d.data and t.data_vencimento < d.data + interval '1 day'");
    Q_Analitico.SQL().Add("    join titulos tt on tt.sequencial_titulo_pagar = t.sequencial_titulo_pagar and tt.forma_c");
    Q_Analitico.SQL().Add("   where pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar) > 0");
    Q_Analitico.SQL().Add("  union all");
    // 4. Realizado: the net payments made on the day, per title.
    Q_Analitico.SQL().Add("  select d.id_alcada_compra_diaria, tt.id_ordem_compra_gado, d.data, 0, 0, sum(p.valor_liquido),");
    Q_Analitico.SQL().Add("         tt.data_abate, tt.pecuarista");
    Q_Analitico.SQL().Add("    from dias d");
    Q_Analitico.SQL().Add("    join orbek_fin.pagamento_titulo p on p.data >= d.data and p.data < d.data + interval '1 day'");
    Q_Analitico.SQL().Add("    join titulos tt on tt.sequencial_titulo_pagar = p.sequencial_titulo_pagar");
    Q_Analitico.SQL().Add("   where p.valor_liquido > 0");
    Q_Analitico.SQL().Add("   group by d.id_alcada_compra_diaria, d.data, p.sequencial_titulo_pagar, tt.id_ordem_compra_gado,");
    Q_Analitico.SQL().Add("            tt.data_abate, tt.pecuarista)");
    Q_Analitico.SQL().Add("select d.id_alcada_compra_diaria, d.codigo_empresa, d.data_alcada, d.caixa_previsto, d.valor_comprado,");
    Q_Analitico.SQL().Add("       d.valor_faturado, d.total_pagar, d.realizado, d.caixa_disponivel,");
    Q_Analitico.SQL().Add("       case when d.total_pagar + d.realizado > 0 and x.id_ordem_compra_gado is not null");
    Q_Analitico.SQL().Add("            then 'OC ' || x.id_ordem_compra_gado end as ordem_compra_gado,");
    Q_Analitico.SQL().Add("       x.data_parcela,");
    // Bought, invoiced and paid amounts of the same order on the same day meet in one line here:
    // separate rows of 400, 600 and 200 become one row with the three columns filled. Rows merge
    // when the order, the slaughter date and the label are equal.
    Q_Analitico.SQL().Add("       coalesce(sum(x.parcela_comprado), 0) as parcela_comprado,");
    Q_Analitico.SQL().Add("       coalesce(sum(x.parcela_faturado), 0) as parcela_faturado,");
    Q_Analitico.SQL().Add("       coalesce(sum(x.parcela_realizada), 0) as parcela_realizada,");
    Q_Analitico.SQL().Add("       case when d.total_pagar + d.realizado > 0 and x.data_abate is not null");
    Q_Analitico.SQL().Add("            then 'Abate: ' || to_char(x.data_abate, 'DD/MM/YYYY') end as abate,");
    Q_Analitico.SQL().Add("       x.pecuarista");
    Q_Analitico.SQL().Add("  from elementos x");
    Q_Analitico.SQL().Add("  join dias d on d.id_alcada_compra_diaria = x.id_alcada_compra_diaria");
    Q_Analitico.SQL().Add(" group by d.id_alcada_compra_diaria, d.codigo_empresa, d.data_alcada, d.caixa_previsto, d.valor_comprado,");
    Q_Analitico.SQL().Add("          d.valor_faturado, d.total_pagar, d.realizado, d.caixa_disponivel, x.id_ordem_compra_gado,");
    Q_Analitico.SQL().Add("          x.data_parcela, x.data_abate, x.pecuarista");
    // Sorting by day first keeps a day's rows together, which the data_alcada group of the
    // analytic layout relies on; a scattered day would open its header more than once. Rows
    // without an order come ahead of the others of that day.
    Q_Analitico.SQL().Add(" order by x.data_parcela, x.id_ordem_compra_gado nulls first, x.pecuarista");

    // Controls.
    auto* grade = new QGridLayout();
    grade->setContentsMargins(10, 10, 10, 10);
    Label1 = new ui::Label(this, QStringLiteral("Label1"), QStringLiteral("Empresa"));
    DBLookupComboBox1 = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(320);
    DBLookupComboBox1->setKeyField(u("Código"));
    DBLookupComboBox1->setListField(u("Descrição"));
    DBLookupComboBox1->setListSource(&DS_empresa);
    Label2 = new ui::Label(this, QStringLiteral("Label2"), u("Período"));
    RedivaDateTimeEdit1 = new ui::DateEdit(this, QStringLiteral("RedivaDateTimeEdit1"));
    RedivaDateTimeEdit2 = new ui::DateEdit(this, QStringLiteral("RedivaDateTimeEdit2"));
    Label3 = new ui::Label(this, QStringLiteral("Label3"), u("Opções"));
    // Radio buttons under one parent exclude each other in Qt, so no button group is needed. The
    // code asks rbSintetico alone: not checked means analytic.
    rbSintetico = new QRadioButton(u("Sintético"), this);
    rbSintetico->setObjectName(QStringLiteral("rbSintetico"));
    rbAnalitico = new QRadioButton(u("Analítico"), this);
    rbAnalitico->setObjectName(QStringLiteral("rbAnalitico"));
    rbAnalitico->setChecked(true);
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(DBLookupComboBox1, 0, 1, 1, 2);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(RedivaDateTimeEdit1, 1, 1);
    grade->addWidget(RedivaDateTimeEdit2, 1, 2);
    grade->addWidget(Label3, 2, 0);
    grade->addWidget(rbSintetico, 2, 1);
    grade->addWidget(rbAnalitico, 2, 2);
    formLayout()->addLayout(grade);
    formLayout()->addStretch(1);

    montaLayout(Relatorio, false);
    montaLayout(RelatorioAnalitico, true);
    Relatorio.beforePrint = [this](report::Report& r) { RelatorioBeforePrint(r); };
    RelatorioAnalitico.beforePrint = [this](report::Report& r) { RelatorioAnaliticoBeforePrint(r); };
    linhasSintetico_ = std::make_unique<report::DataSetRows>(Q_Sintetico);
    linhasAnalitico_ = std::make_unique<report::DataSetRows>(Q_Analitico);
    Relatorio.data = linhasSintetico_.get();
    RelatorioAnalitico.data = linhasAnalitico_.get();
}

// The reports hold plain pointers to the row adapters. The adapters are declared after the reports
// and so are destroyed before them; clearing the pointers first keeps the reports from holding
// dangling ones while the members go down.
TF_RSaldoDisponivelVencimento::~TF_RSaldoDisponivelVencimento() {
    Relatorio.data = nullptr;
    RelatorioAnalitico.data = nullptr;
}

// Lays out one report; both variants share header, column headings, summary and footer and differ
// in where the day's line sits. Several object names given here are looked up later by
// preencheCabecalho and by the summary handler, so renaming one means changing both places.
void TF_RSaldoDisponivelVencimento::montaLayout(report::Report& R, bool Analitico) {
    R.title = Analitico ? u("Relatório de Caixa Disponível (Analitico)") : u("Relatório de Caixa Disponível (Síntetico)");
    R.page = report::PageSetup::a4();
    R.page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    R.printIfEmpty = false;

    report::Band& h = R.pageHeader;
    h.height = 38;
    h.add<report::Image>(QStringLiteral("ppImage1")).setGeometry(1, 1, 40, 14);
    rotuloSaldoVencimento(h, QStringLiteral("ppTitulo"), R.title, 60, 3, 120, 12, true);
    rotuloSaldoVencimento(h, QStringLiteral("ppABT050"), QStringLiteral("ABT050"), 180, 3, 17, 9, true,
                          report::HAlign::Right);
    rotuloSaldoVencimento(h, QStringLiteral("ppLabelEmpresa"), QStringLiteral("Empresa:"), 1, 17, 16, 8, true);
    rotuloSaldoVencimento(h, QStringLiteral("ppEmpresa"), QString(), 18, 17, 120, 8);
    rotuloSaldoVencimento(h, QStringLiteral("ppLabelPeriodo"), u("Período:"), 140, 17, 15, 8, true);
    rotuloSaldoVencimento(h, QStringLiteral("ppPeriodo"), QString(), 156, 17, 41, 8);
    linhaSaldoVencimento(h, 23);
    // Centred over 66 to 142 mm, the span of the bought, invoiced and total columns, the last of
    // which starts at 118 and is 24 wide.
    rotuloSaldoVencimento(h, QStringLiteral("ppValorPagar"), QStringLiteral("Valor a Pagar"), 66, 24.5, 76, 7, true,
                          report::HAlign::Center);
    rotuloSaldoVencimento(h, QStringLiteral("ppColunaData"), QStringLiteral("Data"), 1, 30, 30, 7, true);
    int n = 0;
    for (const ColunaDia& c : kColunasDia)
        rotuloSaldoVencimento(h, QStringLiteral("ppColuna%1").arg(++n), u(c.titulo), c.l, 30, 24, 7, true,
                              report::HAlign::Right);
    linhaSaldoVencimento(h, 35);

    // The day's line: the synthetic body, or the header of the analytic day group.
    report::Band* dia = &R.detail;
    // In the analytic layout the day moves into the header of a group on data_alcada, and the
    // detail band is freed for the elements behind that day. dia points at whichever band carries
    // the day.
    if (Analitico) {
        report::Group& g = R.addGroup(QStringLiteral("data_alcada"));
        dia = &g.header;
    }
    dia->height = 5;
    campoSaldoVencimento(*dia, "data_alcada", 1, 0.5, 38, false, Analitico);
    for (const ColunaDia& c : kColunasDia) campoSaldoVencimento(*dia, c.campo, c.l, 0.5, 24, true, Analitico);
    if (Analitico) {
        R.detail.height = 4.5;
        campoSaldoVencimento(R.detail, "ordem_compra_gado", 4, 0.3, 20, false);
        campoSaldoVencimento(R.detail, "pecuarista", 25, 0.3, 70, false);
        campoSaldoVencimento(R.detail, "abate", 96, 0.3, 24, false);
        campoSaldoVencimento(R.detail, "parcela_comprado", 121, 0.3, 24, true);
        campoSaldoVencimento(R.detail, "parcela_faturado", 146, 0.3, 24, true);
        campoSaldoVencimento(R.detail, "parcela_realizada", 171, 0.3, 24, true);
    }

    R.summary.height = 7;
    linhaSaldoVencimento(R.summary, 0.5);
    rotuloSaldoVencimento(R.summary, QStringLiteral("ppTotal"), QStringLiteral("TOTAL"), 1, 2, 30, 8, true);
    n = 0;
    for (const ColunaDia& c : kColunasDia)
        rotuloSaldoVencimento(R.summary, QStringLiteral("ppTotal_%1").arg(QLatin1String(c.campo)), QString(), c.l, 2, 24,
                              7, true, report::HAlign::Right);
    // The amounts are fetched while printing because Q_TotalGeral is not open yet when the layout
    // is built. The handler captures the form, which owns the reports and so outlives them.
    R.summary.beforePrint = [this](report::Band& b) {
        for (const ColunaDia& c : kColunasDia) {
            // A closed query or a column it lacks counts as 0, so the line prints zeros instead of
            // failing.
            const db::Field* f = Q_TotalGeral.Active() ? Q_TotalGeral.FindField(c.campo) : nullptr;
            b.find<report::Label>(QStringLiteral("ppTotal_%1").arg(QLatin1String(c.campo)))->caption =
                report::formatFloat(f ? f->asFloat() : 0.0, QLatin1String(kFormatoSaldoVencimento));
        }
    };

    report::Band& p = R.pageFooter;
    p.height = 6;
    linhaSaldoVencimento(p, 0);
    rotuloSaldoVencimento(p, QStringLiteral("ppSistema"), QStringLiteral("ORBEK - Sistemas Corporativos"), 1, 1, 45, 7);
    rotuloSaldoVencimento(p, QStringLiteral("ppUsuario"), u("Usuário: "), 48, 1, 60, 7);
    rotuloSaldoVencimento(p, QStringLiteral("ppEmissao"), u("Emissão:"), 115, 1, 13, 7);
    auto& quando = p.add<report::SystemData>(QStringLiteral("ppDataHora"));
    quando.kind = report::SystemData::DateTime;
    // In this mask nn stands for the minutes, because mm is already taken by the month.
    quando.format = QStringLiteral("dd/mm/yyyy hh:nn");
    quando.setGeometry(129, 1, 30, 3.5);
    quando.font = fonteSaldoVencimento(7);
    rotuloSaldoVencimento(p, QStringLiteral("ppLabelPagina"), QStringLiteral("Pag.:"), 170, 1, 9, 7);
    auto& pagina = p.add<report::SystemData>(QStringLiteral("ppPagina"));
    pagina.kind = report::SystemData::PageNumber;
    pagina.setGeometry(180, 1, 16, 3.5);
    pagina.font = fonteSaldoVencimento(7);
    pagina.align = report::HAlign::Right;
}

void TF_RSaldoDisponivelVencimento::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    const db::DateTime agora = DataHoraServidor();
    const QDate hoje(agora.year(), agora.month(), agora.day());
    RedivaDateTimeEdit1->setDate(hoje);
    RedivaDateTimeEdit2->setDate(hoje);
    Q_empresa.Open();
    DBLookupComboBox1->reload();
    const db::Value atual = EmpresaAtual();
    const db::Field& codigo = Q_empresa.FieldByName("Código");
    // The row number is used as the combo index, so the list has to show the query's rows in the
    // same order without an entry of its own in front. When the current company is null or not
    // among the permitted ones, no row is selected here.
    for (int r = 0; r < Q_empresa.RecordCount(); ++r)
        if (!atual.isNull() && Q_empresa.valueAt(r, codigo.index()).toDouble() == atual.toDouble()) {
            DBLookupComboBox1->setCurrentIndex(r);
            break;
        }
}

void TF_RSaldoDisponivelVencimento::B_VisualizaClick(QObject*) { GeraRelatorio(false); }

void TF_RSaldoDisponivelVencimento::B_ImprimeClick(QObject*) { GeraRelatorio(true); }

void TF_RSaldoDisponivelVencimento::preencheCabecalho(report::Report& R) {
    R.find<report::Label>(QStringLiteral("ppUsuario"))->caption = u("Usuário: ") + QString::fromStdString(UsuarioBanco());
    auto* logo = R.find<report::Image>(QStringLiteral("ppImage1"));
    if (logo->visible && !logotipoCarregado_) {
        // Set before the attempt, so a logo that is absent or fails to load is not requested again
        // for the life of the form.
        logotipoCarregado_ = true;
        try {
            if (auto imagem = LogotipoEmpresa()) {
                Relatorio.find<report::Image>(QStringLiteral("ppImage1"))->image = *imagem;
                RelatorioAnalitico.find<report::Image>(QStringLiteral("ppImage1"))->image = *imagem;
            }
        } catch (...) {
            // A logo that cannot be read leaves the space empty.
        }
    }
    // These texts come from the controls and not from the query parameters, so the controls must
    // not change between AbreConsultas and the generation.
    R.find<report::Label>(QStringLiteral("ppEmpresa"))->caption = DBLookupComboBox1->currentText();
    R.find<report::Label>(QStringLiteral("ppPeriodo"))->caption =
        RedivaDateTimeEdit1->Text() + u(" à ") + RedivaDateTimeEdit2->Text();
}

void TF_RSaldoDisponivelVencimento::RelatorioBeforePrint(report::Report& Report) { preencheCabecalho(Report); }

void TF_RSaldoDisponivelVencimento::RelatorioAnaliticoBeforePrint(report::Report& Report) { preencheCabecalho(Report); }

// Reads the radio button a second time, so it has to stand as it did in AbreConsultas; otherwise
// the other layout runs over a query that is closed or still holds an earlier period.
std::shared_ptr<report::Document> TF_RSaldoDisponivelVencimento::GeraDocumento() {
    return rbSintetico->isChecked() ? Relatorio.generate() : RelatorioAnalitico.generate();
}

db::Query& TF_RSaldoDisponivelVencimento::AbreConsultas() {
    const QDate inicial = RedivaDateTimeEdit1->Date();
    const QDate final_ = RedivaDateTimeEdit2->Date();
    // Equal dates pass, which gives a one-day period. If a date is missing, the comparison is
    // skipped and the null parameter makes the between condition match nothing, so the user ends
    // up at the message for an empty report.
    if (inicial.isValid() && final_.isValid() && inicial > final_) {
        ui::messageDlg(u("Atenção! A Data Inicial não pode ser maior que a Data Final"), ui::MsgType::Warning, ui::mbOK);
        // Abort leaves by exception, so GeraRelatorio stops as well and nothing is laid out.
        Abort();
    }
    auto dataParametro = [](const QDate& d) {
        return d.isValid() ? db::Value(db::DateTime::fromDate(d.year(), d.month(), d.day())) : db::Value();
    };
    const db::Value empresa = DBLookupComboBox1->KeyValue();
    // The three report queries use the same parameter names, so one routine serves them; closing
    // first makes a repeated run fetch with the new values.
    auto parametros = [&](db::Query& q) {
        q.Close();
        q.ParamByName("codigo_empresa").setValue(empresa);
        q.ParamByName("data_inicial").setValue(dataParametro(inicial));
        q.ParamByName("data_final").setValue(dataParametro(final_));
        q.Open();
    };
    // The totals are opened for either layout, since the summary of both reads them; they give one
    // row in every case and cannot serve for the empty test below.
    parametros(Q_TotalGeral);
    db::Query& consulta = rbSintetico->isChecked() ? Q_Sintetico : Q_Analitico;
    parametros(consulta);
    if (consulta.IsEmpty()) {
        ui::messageDlg(u("Não há dados para a Impressão do Relatório! "), ui::MsgType::Information, ui::mbOK);
        Abort();
    }
    consulta.First();
    return consulta;
}

void TF_RSaldoDisponivelVencimento::GeraRelatorio(bool Imprimir) {
    AbreConsultas();
    auto documento = GeraDocumento();
    if (Imprimir)
        report::printWithDialog(*documento, this);
    else
        MostraPreview(this, documento);
}

} // namespace orbek
