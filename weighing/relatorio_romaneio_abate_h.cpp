/*
 * Builds the layout H slaughter slip from three statements that share two parameters, the batch
 * list LOTES and the flag POR_ORDEM. The constructor writes the SQL, wraps the two summary queries
 * as row sources and lays out the bands once. Abre then sets the parameters and opens the queries,
 * and GeraDocumento runs the finished layout over the carcass query, so Abre has to come first.
 * POR_ORDEM = 1 replaces the batch id by 0 in all three statements, which merges the report groups
 * into one without touching the layout. Totals are computed in SQL and repeated on the rows; the
 * bands just show them.
 */
#include "weighing/relatorio_romaneio_abate_h.h"

#include "frame/u_orbek.h"
#include "weighing/romaneio_relatorio_comum.h"
#include "platform/ui/text.h"

#include <QStringList>

namespace orbek {

namespace {

using ui::u;

// Used by the totals and footers. The column tables spell out the same mask themselves, so a
// change of decimals has to be made in both places to keep columns and totals alike.
const QString kKgRomaneioH = QStringLiteral("#,##0.00");

// The batches of the report as the text parameter the statements split ("1,2").
QString listaLotesH(const std::vector<double>& lotes) {
    // The cast to an integer keeps exponents and fractions out of the list: QString::number on the
    // double itself would write 1234567 as 1.23457e+06. An empty vector gives an empty list, which
    // matches no batch, so the statements return no carcass.
    QStringList l;
    for (double v : lotes) l << QString::number(static_cast<long long>(v));
    return l.join(QLatin1Char(','));
}

// Species in the plant's order of the slips.
const char* const kOrdemEspecieH =
    "case upper(eg.descricao) when 'NOVILLOS' then 1 when 'TOROS' then 2 when 'VAQUILLAS' then 3 "
    "when 'VACAS' then 4 else 5 end";

// One printed column. The title and the field name are UTF-8 texts, x and w serve both the title
// and the value below it, an empty formato leaves the value without a mask, and direita aligns
// both to the right.
struct ColunaH {
    const char* titulo;
    const char* campo;
    double x, w;
    const char* formato;
    bool direita;
};

// A summary table of the batches, one group per batch headed "Lote" and its number.
report::Report& resumoPorLoteH(report::Band& b, const QString& nome, double y, double largura,
                               report::RowSource* linhas, std::initializer_list<ColunaH> colunas) {
    // The band owns the sub-report, so the Report returned at the end stays usable after this call
    // and the caller can go on adding groups and footers to it.
    auto& sub = b.add<report::SubReport>(nome);
    sub.setGeometry(0, y, largura, 5);
    report::Report& r = sub.report();
    // A plain pointer: the row source stays with the unique_ptr members of the report object and
    // has to be alive whenever the document is generated.
    r.data = linhas;
    // In per-order mode the statements give 0 as ID_LOTE_ABATE on all rows, so this group opens
    // once and NUMERO_LOTE then holds the joined numbers, such as "12, 13".
    report::Group& l = r.addGroup(QStringLiteral("ID_LOTE_ABATE"));
    // Ten high because it holds two lines: the batch number at 0.5 and the column titles at 5.5.
    l.header.height = 10;
    RotuloRomaneio(l.header, QStringLiteral("Lote"), 0, 0.5, 12, true);
    CampoRomaneio(l.header, QStringLiteral("NUMERO_LOTE"), 12, 0.5, 20).font.setBold(true);
    r.detail.height = 4;
    // The title goes to the group header and the value to the detail band with the same x, width
    // and alignment, so one entry of the table moves both together. The titles repeat for each
    // batch.
    for (const ColunaH& c : colunas) {
        const auto a = c.direita ? report::HAlign::Right : report::HAlign::Left;
        RotuloRomaneio(l.header, u(c.titulo), c.x, 5.5, c.w, true, a);
        CampoRomaneio(r.detail, QString::fromUtf8(c.campo), c.x, 0, c.w, QString::fromUtf8(c.formato), a);
    }
    return r;
}

}  // namespace

// Prepares what does not depend on the batches: statements, row sources and layout. No query is
// opened here, and one instance can serve several calls of Abre.
TRelatorioRomaneioAbateH::TRelatorioRomaneioAbateH(QObject* Owner) : QObject(Owner) {
    setObjectName(QStringLiteral("RelatorioRomaneioAbateH"));
    Q_RomaneioAbate.setName("Q_RomaneioAbate");
    // One row per carcass. The grupo column is the batch id, or 0 with POR_ORDEM = 1, and it is
    // returned as id_lote_abate, so numbering, window totals and report group all follow the same
    // key. The third carcass of a group gets the halves 5 and 6 (2 * 3 - 1 and 2 * 3). A missing
    // half weight counts as 0 in the totals but stays null in its own column. An end weight above
    // 999.98 comes back as 0, which the layout prints as open. The order keeps the rows of a group
    // together, as the report's group break needs.
    Q_RomaneioAbate.SQL().setText(std::string(
        "/*PRG# 3362*/\n"
        "with par as (select string_to_array(:LOTES::varchar, ',')::double precision[] as lotes,\n"
        "                   coalesce(:POR_ORDEM::integer, 0) as por_ordem),\n"
        "grp as (select c.*, case when par.por_ordem = 1 then 0 else c.id_lote_abate end as grupo\n"
        "          from orbek_pec.carcaca_pesagem c, par where c.id_lote_abate = any (par.lotes)),\n"
        "cab as (\n"
        "  select c.*, row_number() over (partition by c.grupo order by c.id_carcaca_pesagem, c.carcaca1)\n"
        "           as numero_carcaca,\n"
        "         count(*) over (partition by c.grupo) as quantidade_cabeca,\n"
        "         sum(coalesce(c.peso1, 0)) over (partition by c.grupo) as peso_total1,\n"
        "         sum(coalesce(c.peso2, 0)) over (partition by c.grupo) as peso_total2\n"
        "    from grp c)\n"
        "select case o.codigo_empresa when 50 then 'CENTRAL' when 54 then 'PLANTA 4' when 55 then 'PLANTA 5'\n"
        "                             when 56 then 'PLANTA 35' else '' end as estabelecimento,\n"
        "       substr(trim(coalesce(pkg_lote_abate.nome_pecuarista_lote(l.id_lote_abate),\n"
        "                            pkg_lote_abate.nome_pecuarista(o.id_ordem_compra_gado))), 1, 100) as pecuarista,\n"
        "       coalesce(pkg_lote_abate.propriedade_rural_lote(l.id_lote_abate),\n"
        "                pkg_lote_abate.propriedade_rural(o.id_ordem_compra_gado)) as propriedade,\n"
        "       trim(coalesce(pr.endereco, '') || ' ' || coalesce(pr.numero, '')) as endereco, ci.nome as cidade,\n"
        "       l.data as data_abate, to_char(l.data_fim, 'HH24:MI') as hora_fim, o.data_compra,\n"
        "       o.id_ordem_compra_gado, ind.descricao as moeda,\n"
        "       (coalesce(pkg_propriedade_rural_distanc.distancia_propriedade_rural(o.id_propriedade_rural,\n"
        "                   o.codigo_empresa, 'A'), 0) +\n"
        "        coalesce(pkg_propriedade_rural_distanc.distancia_propriedade_rural(o.id_propriedade_rural,\n"
        "                   o.codigo_empresa, 'T'), 0))::bigint || 'Km' as distancia,\n"
        "       pkg_lote_abate.currais(l.id_lote_abate) as curral, l.numero_lote, c.grupo as id_lote_abate,\n"
        "       rpad(eg.descricao || case when coalesce(tg.desconto, 0) > 0 then ' ' || tg.descricao else '' end, 20)\n"
        "         as \"ESPÉCIE\",\n"
        "       c.peso1 as peso, c.peso2, coalesce(c.peso1, 0) + coalesce(c.peso2, 0) as total,\n"
        "       case when c.origem = 'M' then 'M' else '' end as origem,\n"
        "       eg.descricao as descricao_especie, coalesce(tg.sigla, substr(tg.descricao, 1, 3)) as sigla,\n"
        "       tg.descricao as \"TIPIFICAÇÃO\", qc.descricao as \"QUALIDADE\", cl.descricao as \"CLASSIFICAÇÃO\",\n"
        "       cl.peso_inicial, case when cl.peso_final > 999.98 then 0 else cl.peso_final end as peso_final,\n"
        "       ") + kOrdemEspecieH + " as ordem,\n"
        "       case when coalesce(tg.desconto, 0) > 0 then case upper(tg.descricao) when 'TF' then 3\n"
        "                                                     when 'CONSERVA' then 4 else 5 end\n"
        "            else case upper(qc.descricao) when 'NORMAL' then 0 when 'REGULAR' then 1\n"
        "                                          when 'FRACO' then 2 else 5 end end as ordenacao,\n"
        "       c.numero_carcaca, 2 * c.numero_carcaca - 1 as seqbanda1, 2 * c.numero_carcaca as seqbanda2,\n"
        "       c.quantidade_cabeca, c.peso_total1, c.peso_total2, c.peso_total1 + c.peso_total2 as total_geral\n"
        "  from cab c\n"
        "  join orbek_pec.lote_abate l on l.id_lote_abate = c.id_lote_abate\n"
        "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
        "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural\n"
        "  left join orbek_fin.cep ce on ce.cep = pr.cep\n"
        "  left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade\n"
        "  left join orbek_fin.indice ind on ind.codigo_indice = o.codigo_indice\n"
        "  left join orbek_pec.especie_gado eg on eg.id_especie_gado = c.id_especie_gado\n"
        "  left join orbek_pec.tipificacao_gado tg on tg.id_tipificacao_gado = c.id_tipificacao_gado\n"
        "  left join orbek_pec.qualidade_carcaca qc on qc.id_qualidade_carcaca = c.id_qualidade_carcaca\n"
        "  left join orbek_pec.classificacao_pesagem cl on cl.id_classificacao_pesagem = c.id_classificacao_pesagem\n"
        " order by case when c.grupo = 0 then 0 else l.numero_lote end, c.grupo, c.id_carcaca_pesagem, c.carcaca1");

    // With UTILIZA_DESCLASSIFICACAO_BANDA = 1 each half counts half a head under its own
    // typification and quality (the carcass's where the half has none); otherwise the carcass counts
    // one head with both halves' weight.
    Q_ResumoRomaneioAbate.setName("Q_ResumoRomaneioAbate");
    // The metades step yields two rows per carcass when banda is true, otherwise one. Halves of
    // 120 and 118 kg become 0.5 head with 120 and 0.5 head with 118, or a single head with 238;
    // both ways add up to 1 head and 238 kg. Averages divide weight by heads, so the first half
    // alone averages 120 / 0.5 = 240 kg. Species and batch averages divide the summed figures
    // rather than averaging the row averages, and nullif turns a zero quantity into null instead
    // of a division error. The inserted species order relies on the alias eg.
    Q_ResumoRomaneioAbate.SQL().setText(std::string(
        "/*PRG# 3362*/\n"
        "with par as (select string_to_array(:LOTES::varchar, ',')::double precision[] as lotes,\n"
        "                   coalesce(:POR_ORDEM::integer, 0) as por_ordem),\n"
        "carcacas as (\n"
        "  select c.*, coalesce(pa.utiliza_desclassificacao_banda, 0) = 1 as banda,\n"
        "         case when par.por_ordem = 1 then 0 else c.id_lote_abate end as grupo\n"
        "    from orbek_pec.carcaca_pesagem c cross join par\n"
        "    join orbek_pec.lote_abate l on l.id_lote_abate = c.id_lote_abate\n"
        "    join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
        "    left join orbek_pec.parametros pa on pa.codigo_empresa = o.codigo_empresa\n"
        "   where c.id_lote_abate = any (par.lotes)),\n"
        "metades as (\n"
        "  select c.grupo as id_lote_abate, c.id_especie_gado, c.id_classificacao_pesagem, c.id_tipificacao_gado as tip,\n"
        "         c.id_qualidade_carcaca as qual, case when c.banda then 0.5 else 1 end as quantidade,\n"
        "         case when c.banda then coalesce(c.peso1, 0) else coalesce(c.peso1, 0) + coalesce(c.peso2, 0) end\n"
        "           as peso\n"
        "    from carcacas c\n"
        "  union all\n"
        "  select c.grupo, c.id_especie_gado, c.id_classificacao_pesagem,\n"
        "         coalesce(c.id_tipificacao_gado_b, c.id_tipificacao_gado), coalesce(c.id_qualidade_carcaca_b,\n"
        "         c.id_qualidade_carcaca), 0.5, coalesce(c.peso2, 0)\n"
        "    from carcacas c where c.banda),\n"
        "nomes as (select 0::double precision as id, string_agg(trim(to_char(l.numero_lote, 'FM999999999990')), ', '\n"
        "                                                       order by l.numero_lote) as numero_lote\n"
        "            from orbek_pec.lote_abate l, par where l.id_lote_abate = any (par.lotes)\n"
        "          union all\n"
        "          select l.id_lote_abate, trim(to_char(l.numero_lote, 'FM999999999990'))\n"
        "            from orbek_pec.lote_abate l, par where l.id_lote_abate = any (par.lotes)),\n"
        "grupos as (\n"
        "  select m.id_lote_abate, l.numero_lote, eg.descricao as especie, ") + kOrdemEspecieH + " as ordem,\n"
        "         cl.descricao as classificacao, cl.peso_inicial, coalesce(tg.sigla, substr(tg.descricao, 1, 3)) as cg,\n"
        "         tg.descricao as tipificacao, qc.descricao as qualidade,\n"
        "         sum(m.quantidade)::double precision as quantidade, sum(m.peso) as peso\n"
        "    from metades m\n"
        "    join nomes l on l.id = m.id_lote_abate\n"
        "    left join orbek_pec.especie_gado eg on eg.id_especie_gado = m.id_especie_gado\n"
        "    left join orbek_pec.classificacao_pesagem cl on cl.id_classificacao_pesagem = m.id_classificacao_pesagem\n"
        "    left join orbek_pec.tipificacao_gado tg on tg.id_tipificacao_gado = m.tip\n"
        "    left join orbek_pec.qualidade_carcaca qc on qc.id_qualidade_carcaca = m.qual\n"
        "   group by m.id_lote_abate, l.numero_lote, eg.descricao, cl.descricao, cl.peso_inicial, tg.sigla,\n"
        "            tg.descricao, qc.descricao)\n"
        "select g.*, round((g.peso / nullif(g.quantidade, 0))::numeric, 2)::double precision as media,\n"
        "       sum(g.quantidade) over (partition by g.id_lote_abate, g.especie) as quantidade_especie,\n"
        "       sum(g.peso) over (partition by g.id_lote_abate, g.especie) as peso_especie,\n"
        "       round((sum(g.peso) over (partition by g.id_lote_abate, g.especie)\n"
        "              / nullif(sum(g.quantidade) over (partition by g.id_lote_abate, g.especie), 0))::numeric, 2)\n"
        "         ::double precision as media_especie,\n"
        "       sum(g.quantidade) over (partition by g.id_lote_abate) as quantidade_total,\n"
        "       sum(g.peso) over (partition by g.id_lote_abate) as peso_total,\n"
        "       round((sum(g.peso) over (partition by g.id_lote_abate)\n"
        "              / nullif(sum(g.quantidade) over (partition by g.id_lote_abate), 0))::numeric, 2)\n"
        "         ::double precision as media_total\n"
        "  from grupos g\n"
        " order by g.numero_lote, g.id_lote_abate, g.ordem, g.especie, g.cg, g.peso_inicial desc nulls last,\n"
        "          g.classificacao, g.qualidade");

    Q_ResumoRomaneioAbate2.setName("Q_ResumoRomaneioAbate2");
    // Counts carcasses, not halves, so the quantities are whole in either mode. The nomes step
    // offers one row per batch plus a row with id 0 holding all the batch numbers joined; the case
    // in the join picks the row 0 for POR_ORDEM = 1 and the batch's own row otherwise. The same
    // key and order as in the other summary keep the groups of the two tables parallel.
    Q_ResumoRomaneioAbate2.SQL().setText(std::string(
        "/*PRG# 3362*/\n"
        "with par as (select string_to_array(:LOTES::varchar, ',')::double precision[] as lotes,\n"
        "                   coalesce(:POR_ORDEM::integer, 0) as por_ordem),\n"
        "nomes as (select 0::double precision as id, string_agg(trim(to_char(l.numero_lote, 'FM999999999990')), ', '\n"
        "                                                       order by l.numero_lote) as numero_lote\n"
        "            from orbek_pec.lote_abate l, par where l.id_lote_abate = any (par.lotes)\n"
        "          union all\n"
        "          select l.id_lote_abate, trim(to_char(l.numero_lote, 'FM999999999990'))\n"
        "            from orbek_pec.lote_abate l, par where l.id_lote_abate = any (par.lotes)),\n"
        "grupos as (\n"
        "  select l.id as id_lote_abate, l.numero_lote, eg.descricao as especie, ") + kOrdemEspecieH + " as ordem,\n"
        "         count(*)::double precision as quantidade, sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) as peso\n"
        "    from orbek_pec.carcaca_pesagem c cross join par\n"
        "    join nomes l on l.id = case when par.por_ordem = 1 then 0 else c.id_lote_abate end\n"
        "    left join orbek_pec.especie_gado eg on eg.id_especie_gado = c.id_especie_gado\n"
        "   where c.id_lote_abate = any (par.lotes)\n"
        "   group by l.id, l.numero_lote, eg.descricao)\n"
        "select g.*, round((g.peso / nullif(g.quantidade, 0))::numeric, 2)::double precision as media,\n"
        "       sum(g.quantidade) over (partition by g.id_lote_abate) as quantidade_total,\n"
        "       sum(g.peso) over (partition by g.id_lote_abate) as peso_total,\n"
        "       round((sum(g.peso) over (partition by g.id_lote_abate)\n"
        "              / nullif(sum(g.quantidade) over (partition by g.id_lote_abate), 0))::numeric, 2)\n"
        "         ::double precision as media_total\n"
        "  from grupos g\n"
        " order by g.numero_lote, g.id_lote_abate, g.ordem, g.especie");

    // The row sources have to exist before monta, because the layout stores their plain pointers
    // in the sub-reports. They refer to the query members, which are still closed at this point.
    linhasResumo_ = std::make_unique<report::DataSetRows>(Q_ResumoRomaneioAbate);
    linhasResumo2_ = std::make_unique<report::DataSetRows>(Q_ResumoRomaneioAbate2);
    monta();
}

// Members are destroyed in reverse order of declaration, so the row sources go before the queries
// they read. Keep them declared after the queries in the class.
TRelatorioRomaneioAbateH::~TRelatorioRomaneioAbateH() = default;

// Loads the data for one printing. All three statements get the same batches and the same mode; a
// mix would give summaries that do not belong to the carcass list above them.
bool TRelatorioRomaneioAbateH::Abre(const std::vector<double>& Lotes, bool PorOrdem) {
    const QString lotes = listaLotesH(Lotes);
    for (db::Query* q : {&Q_RomaneioAbate, &Q_ResumoRomaneioAbate, &Q_ResumoRomaneioAbate2}) {
        // Closing first allows a second call with other batches: the parameters are set on a
        // closed query and the next Open runs the statement again.
        q->Close();
        q->ParamByName("LOTES").setAsString(lotes.toStdString());
        // Sent as a number and cast to integer in the SQL, where just the value 1 switches to the
        // merged list.
        q->ParamByName("POR_ORDEM").setAsFloat(PorOrdem ? 1 : 0);
        q->Open();
    }
    // The carcass query decides alone. The summaries read the same carcasses, so they have nothing
    // to show when it is empty.
    return !Q_RomaneioAbate.IsEmpty();
}

// Drives the report by the rows of the carcass query, while the summaries take their rows from
// their own sources. The queries must be open, so call it after Abre has returned true.
std::shared_ptr<report::Document> TRelatorioRomaneioAbateH::GeraDocumento() {
    return report::generateOver(rbRelatorioRomaneioAbate, Q_RomaneioAbate);
}

// Runs once, from the constructor. It binds items to field names and positions, and no value is
// read until a document is generated, so a renamed column in the SQL has to be renamed here as
// well.
void TRelatorioRomaneioAbateH::monta() {
    report::Report& r = rbRelatorioRomaneioAbate;
    r.title = QStringLiteral("Romaneio de Abate");
    r.page = report::PageSetup::a4();
    r.page.margins = QMarginsF(8, 8, 8, 8);
    // Without carcasses no empty slip is produced, in line with the false that Abre returns in
    // that case.
    r.printIfEmpty = false;
    // Read after the page size and the margins are set, since the body width follows from both.
    // The rules and the right-aligned user label are placed from it.
    const double w = r.page.bodyWidth();

    // Breaks on the id the statement returns, so a batch list gives one slip per batch, each on a
    // new page with its own page count, and per-order mode, where the id is 0 throughout, gives a
    // single slip. Since the whole heading and the column titles sit in this group header,
    // reprinting it repeats them on the continuation pages.
    report::Group& g = r.addGroup(QStringLiteral("ID_LOTE_ABATE"));
    g.newPage = true;
    g.resetPageNumber = true;
    g.reprintHeader = true;
    report::Band& h = g.header;
    // The picture is loaded later, in beforePrint, which finds this item by its name. Changing the
    // name here means changing it there too.
    auto& logo = h.add<report::Image>(QStringLiteral("ppImageLogoH"));
    logo.keepAspect = true;
    logo.setGeometry(0, 0, 35, 14);
    // The label helper takes no height, so the geometry is set again to give the 12 point title a
    // height of 7.
    auto& titulo = RotuloRomaneio(h, QStringLiteral("Romaneio de Abate"), 40, 0, 110, true);
    titulo.font.setPointSizeF(12);
    titulo.setGeometry(40, 0, 110, 7);
    // Starts empty and is named so that beforePrint can find it and fill in the user.
    RotuloRomaneio(h, QString(), w - 60, 0, 60, false, report::HAlign::Right).name = QStringLiteral("ppLabelUsuarioH");
    // One heading entry: wr is the width of the label and wc that of the value, which starts right
    // where the label ends.
    struct Cabecalho { const char* rotulo; const char* campo; double x, y, wr, wc; const char* formato; };
    const Cabecalho cab[] = {
        {"Pecuarista:", "PECUARISTA", 0, 16, 22, 90, ""},        {"Lote:", "NUMERO_LOTE", 120, 16, 22, 50, ""},
        {"Propriedade:", "PROPRIEDADE", 0, 20.5, 22, 90, ""},    {"OC:", "ID_ORDEM_COMPRA_GADO", 120, 20.5, 22, 50, ""},
        {"Endereço:", "ENDERECO", 0, 25, 22, 90, ""},            {"Moeda:", "MOEDA", 120, 25, 22, 50, ""},
        {"Cidade:", "CIDADE", 0, 29.5, 22, 90, ""},              {"Quantidade:", "QUANTIDADE_CABECA", 120, 29.5, 22, 50, ""},
        {"Data de Abate:", "DATA_ABATE", 0, 34, 22, 90, "dd/mm/yyyy"}, {"Curral:", "CURRAL", 120, 34, 22, 50, ""},
        {"Estabelecimento:", "ESTABELECIMENTO", 0, 38.5, 25, 87, ""},
    };
    for (const Cabecalho& c : cab) {
        RotuloRomaneio(h, u(c.rotulo), c.x, c.y, c.wr, true);
        // For "Lote:" the value starts at 120 + 22 = 142.
        CampoRomaneio(h, QString::fromUtf8(c.campo), c.x + c.wr, c.y, c.wc, QString::fromUtf8(c.formato));
    }
    using Coluna = ColunaH;
    // Titles and values of the carcass lines. The two halves print as four-digit numbers, so
    // carcass 3 shows 0005 and 0006. PESO, PESO2 and TOTAL stand at 73, 113 and 134, and the
    // footer totals repeat these positions by hand.
    const Coluna colunas[] = {
        {"Categoria", "ESPÉCIE", 0, 40, "", false},     {"CG", "SIGLA", 41, 12, "", false},
        {"Banda Um", "SEQBANDA1", 54, 18, "0000", true}, {"Kilos", "PESO", 73, 20, "#,##0.00", true},
        {"Banda Dois", "SEQBANDA2", 94, 18, "0000", true}, {"Kilos", "PESO2", 113, 20, "#,##0.00", true},
        {"Total", "TOTAL", 134, 22, "#,##0.00", true},  {"", "ORIGEM", 157, 4, "", false},
        {"Desde", "PESO_INICIAL", 162, 16, "#0.00", true}, {"Até", "PESO_FINAL", 179, 16, "#0.00", true},
    };
    // The column titles start below the last heading line, which is at 38.5. The rule at 48.5 and
    // the header height of 49 are derived from it, so a further heading line needs just this value
    // raised.
    const double yc = 44;
    for (const Coluna& c : colunas) {
        const auto a = c.direita ? report::HAlign::Right : report::HAlign::Left;
        // The origin column has no title, so no label is made for it; its value is still printed.
        if (*c.titulo) RotuloRomaneio(h, u(c.titulo), c.x, yc, c.w, true, a);
        CampoRomaneio(r.detail, QString::fromUtf8(c.campo), c.x, 0, c.w, QString::fromUtf8(c.formato), a);
    }
    h.add<report::Line>().setGeometry(0, yc + 4.5, w, 0);
    h.height = yc + 5;
    r.detail.height = 4;
    // An end weight of 0 (open class) prints as a dash.
    r.detail.beforePrint = [this](report::Band& b) {
        // Null means a carcass without a weighing class, as the class is left-joined; 0 is what
        // the statement gives for an end weight above 999.98. Both count as open. The value is
        // that of the row being printed, since the generation walks this same query.
        const bool aberto = Q_RomaneioAbate["PESO_FINAL"].isNull() || Q_RomaneioAbate["PESO_FINAL"].asFloat() == 0;
        // The mask is set in both cases because the same item serves all rows: a dash left from an
        // open class would otherwise stay for the carcasses after it.
        if (auto* f = b.find<report::DataField>(QStringLiteral("PESO_FINAL"))) f->displayFormat =
            aberto ? QStringLiteral("-") : QStringLiteral("#0.00");
    };

    // Totals of the batch.
    report::Band& rod = g.footer;
    // The batch totals are window sums that the statement puts on each row of the group, so the
    // footer shows the field of a row and adds nothing up itself.
    rod.add<report::Line>().setGeometry(0, 0.3, w, 0);
    RotuloRomaneio(rod, QStringLiteral("TOTAL"), 0, 1, 30, true);
    // The same x and width as the PESO column; the next two follow PESO2 and TOTAL in the same
    // way.
    CampoRomaneio(rod, QStringLiteral("PESO_TOTAL1"), 73, 1, 20, kKgRomaneioH, report::HAlign::Right).font.setBold(true);
    CampoRomaneio(rod, QStringLiteral("PESO_TOTAL2"), 113, 1, 20, kKgRomaneioH, report::HAlign::Right).font.setBold(true);
    CampoRomaneio(rod, QStringLiteral("TOTAL_GERAL"), 134, 1, 22, kKgRomaneioH, report::HAlign::Right).font.setBold(true);
    rod.height = 6;

    // Summaries of the batches: per species, class, typification and quality, then per species.
    report::Band& s = r.summary;
    // The summaries follow the last batch's totals on the same page when there is room, rather
    // than opening a page of their own.
    s.newPageBefore = false;
    // Heads print with one decimal because a half-carcass can count as 0.5 head in this summary.
    report::Report& r1 = resumoPorLoteH(s, QStringLiteral("ppSubReportResumo"), 2, w, linhasResumo_.get(),
        {{"Espécie", "ESPECIE", 0, 35, "", false},        {"Classificação Kg", "CLASSIFICACAO", 36, 40, "", false},
         {"CG", "CG", 77, 14, "", false},                 {"Qualidade", "QUALIDADE", 92, 30, "", false},
         {"Quantidade", "QUANTIDADE", 123, 22, "#,##0.0", true}, {"Peso", "PESO", 146, 25, "#,##0.00", true},
         {"Média", "MEDIA", 172, 22, "#,##0.00", true}});
    // A second group inside the batch group. It depends on the statement's order, which keeps the
    // rows of a species together within a batch; a change of that order would split the species
    // and repeat its footer.
    report::Group& e1 = r1.addGroup(QStringLiteral("ESPECIE"));
    e1.footer.height = 5;
    // The rule starts at the quantity column and runs to the right edge, so it stands over the
    // summed columns and leaves the text columns open.
    e1.footer.add<report::Line>().setGeometry(123, 0.3, w - 123, 0);
    // Sums and average come from window columns partitioned by batch and species, the same two
    // keys as the enclosing groups, so any row of the species carries the right figures.
    CampoRomaneio(e1.footer, QStringLiteral("QUANTIDADE_ESPECIE"), 123, 0.6, 22, QStringLiteral("#,##0.0"), report::HAlign::Right);
    CampoRomaneio(e1.footer, QStringLiteral("PESO_ESPECIE"), 146, 0.6, 25, kKgRomaneioH, report::HAlign::Right);
    CampoRomaneio(e1.footer, QStringLiteral("MEDIA_ESPECIE"), 172, 0.6, 22, kKgRomaneioH, report::HAlign::Right);

    // This table counts whole carcasses, hence the quantity mask without decimals.
    report::Report& r2 = resumoPorLoteH(s, QStringLiteral("ppSubReportResumoEspecie"), 8, w, linhasResumo2_.get(),
        {{"Espécie", "ESPECIE", 0, 60, "", false}, {"Quantidade", "QUANTIDADE", 61, 25, "#,##0", true},
         {"Peso", "PESO", 87, 30, "#,##0.00", true}, {"Média", "MEDIA", 118, 25, "#,##0.00", true}});
    // The first group is the batch group that resumoPorLoteH added. Its footer closes each batch,
    // or the whole order in per-order mode.
    report::Group& l2 = *r2.groups().front();
    l2.footer.height = 10;
    // The width of 143 is the right edge of the last column, 118 + 25.
    l2.footer.add<report::Line>().setGeometry(0, 0.3, 143, 0);
    RotuloRomaneio(l2.footer, QStringLiteral("Quantidade de Animais"), 0, 0.8, 45, true);
    CampoRomaneio(l2.footer, QStringLiteral("QUANTIDADE_TOTAL"), 61, 0.8, 25, QStringLiteral("#,##0"), report::HAlign::Right);
    RotuloRomaneio(l2.footer, QStringLiteral("Total"), 0, 5, 20, true);
    CampoRomaneio(l2.footer, QStringLiteral("PESO_TOTAL"), 87, 5, 30, kKgRomaneioH, report::HAlign::Right);
    RotuloRomaneio(l2.footer, QStringLiteral("Kg"), 118, 5, 6, true);
    RotuloRomaneio(l2.footer, u("Média"), 126, 5, 12, true);
    CampoRomaneio(l2.footer, QStringLiteral("MEDIA_TOTAL"), 138, 5, 20, kKgRomaneioH, report::HAlign::Right);
    RotuloRomaneio(l2.footer, QStringLiteral("Kg"), 159, 5, 6, true);
    // Covers the second sub-report, which starts at 8 with a height of 5 and so ends at 13.
    s.height = 14;

    // The user and the logo are fetched at each printing instead of in the constructor. Items are
    // looked up by name in the report passed in, and a label that is not found is skipped.
    r.beforePrint = [](report::Report& rep) {
        if (auto* l = rep.find<report::Label>(QStringLiteral("ppLabelUsuarioH")))
            l->caption = u("Usuário: ") + QString::fromStdString(UsuarioBanco());
        CarregaLogotipoRomaneio(rep, QStringLiteral("ppImageLogoH"));
    };
}

}  // namespace orbek
