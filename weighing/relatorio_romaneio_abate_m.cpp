/*
 * Builds the layout M slaughter slip of a single batch, with weights in kilos and in arrobas.
 * Eight statements take the same parameter ID_LOTE_ABATE: one yields the carcass lines with the
 * heading and the batch totals and drives the report, the other seven feed the tables and totals
 * of the summary. The constructor writes the SQL, wraps those seven as row sources and lays out
 * the bands, which refer to the sources by index. After that Abre opens the queries for a batch
 * and GeraDocumento produces the pages, in this order.
 */
#include "weighing/relatorio_romaneio_abate_m.h"

#include "frame/u_orbek.h"
#include "weighing/romaneio_relatorio_comum.h"
#include "platform/ui/text.h"

namespace orbek {

namespace {

using ui::u;

// Two decimals for kilos. The column tables passed to tabelaM spell out their masks themselves, so
// these constants cover the carcass lines and the totals.
const QString kKgM = QStringLiteral("##,###,##0.00");
// Three decimals, for arrobas and also for the kilo averages that the carcass statement rounds to
// three places.
const QString kArrobaM = QStringLiteral("##,###,##0.000");
// One decimal because a half-carcass counts 0.5 head: 12 and a half heads print as 0012.5.
const QString kCabecasM = QStringLiteral("0000.0");

// The batch's price rows of the order's weight type, with their class, species and typification.
const char* const kPrecosM =
    "precos as (\n"
    "  select lp.*, cl.descricao as classe, cl.peso_inicial, coalesce(cl.id_especie_gado, lp.id_especie_gado_nota)\n"
    "           as id_especie_gado, coalesce(tg.graxaria, 0) as graxaria\n"
    "    from orbek_pec.lote_abate_preco lp\n"
    "    join orbek_pec.lote_abate l on l.id_lote_abate = lp.id_lote_abate\n"
    "    join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
    "    left join orbek_pec.classificacao_pesagem cl on cl.id_classificacao_pesagem = lp.id_classificacao_pesagem\n"
    "    left join orbek_pec.tipificacao_gado tg on tg.id_tipificacao_gado = lp.id_tipificacao_gado\n"
    "   where lp.id_lote_abate = :ID_LOTE_ABATE::double precision\n"
    "     and coalesce(lp.tipo_peso, 'M') = case when coalesce(o.peso_morto, 0) = 1 then 'M' else 'V' end)\n";

// The halves of the batch's carcasses (half a head each, the second with its own typification and
// quality where it has one) and its sanitary slaughters (one head each at their average weight).
const char* const kMetadesM =
    "metades as (\n"
    "  select c.id_especie_gado, c.id_carcaca_pesagem, c.id_tipificacao_gado as tip, c.id_qualidade_carcaca as qual,\n"
    "         0.5::double precision as quantidade, coalesce(c.peso1, 0) as peso\n"
    "    from orbek_pec.carcaca_pesagem c where c.id_lote_abate = :ID_LOTE_ABATE::double precision\n"
    "  union all\n"
    "  select c.id_especie_gado, c.id_carcaca_pesagem, coalesce(c.id_tipificacao_gado_b, c.id_tipificacao_gado),\n"
    "         coalesce(c.id_qualidade_carcaca_b, c.id_qualidade_carcaca), 0.5, coalesce(c.peso2, 0)\n"
    "    from orbek_pec.carcaca_pesagem c where c.id_lote_abate = :ID_LOTE_ABATE::double precision)\n";

// A bare select, used both as a branch of a union and as a subquery. A union matches columns by
// position, so the order must stay that of the metades columns, and the typed nulls keep the
// column types equal. Having no typification and no carcass id is what sets these rows apart.
const char* const kSanitarioM =
    "  select s.id_especie_gado, null::double precision as id_carcaca_pesagem, null::double precision as tip,\n"
    "         null::double precision as qual, 1::double precision as quantidade,\n"
    "         coalesce(s.peso_medio, 0) as peso\n"
    "    from orbek_pec.abate_sanitario s where s.id_lote_abate = :ID_LOTE_ABATE::double precision\n";

// There is no alignment flag here: a mask in formato marks the column as a number, which is
// aligned to the right, and an empty one marks text, aligned to the left.
struct ColunaM {
    const char* titulo;
    const char* campo;
    double x, w;
    const char* formato;
};

// A table of the summary over its rows, grouped by species when asked, with its title and column
// titles, and its closing band returned for the totals.
report::Band& tabelaM(report::Band& b, const QString& nome, double y, double largura, report::RowSource* linhas,
                      const QString& titulo, std::initializer_list<ColunaM> colunas, bool porEspecie) {
    // Owned by the band it is added to, so the closing band returned below stays valid for the
    // items the caller adds to it.
    auto& s = b.add<report::SubReport>(nome);
    s.setGeometry(0, y, largura, 5);
    report::Report& r = s.report();
    r.data = linhas;
    // The title and the closing band print even without rows. The condemned table depends on this
    // to show its zero totals.
    r.printIfEmpty = true;
    r.titleBand.height = 5;
    RotuloRomaneio(r.titleBand, titulo, 0, 0.5, largura, true);
    // Column titles normally go to the column header. With grouping by species they move to the
    // group header instead, so that they stand below each species name.
    report::Band* cabecalho = &r.columnHeader;
    if (porEspecie) {
        report::Group& g = r.addGroup(QStringLiteral("ID_ESPECIE_GADO"));
        // Room for two lines, the species name at 0.5 and the column titles at 4.5.
        g.header.height = 9;
        CampoRomaneio(g.header, QStringLiteral("ESPECIE"), 0, 0.5, 80).font.setBold(true);
        cabecalho = &g.header;
    } else {
        r.columnHeader.height = 4.5;
    }
    // The titles drop to the second line when the species name takes the first.
    const double yt = porEspecie ? 4.5 : 0;
    r.detail.height = 4;
    for (const ColunaM& c : colunas) {
        // Decided by the first character of the mask, so an empty string is enough to mark a text
        // column.
        const bool numero = *c.formato != 0;
        const auto a = numero ? report::HAlign::Right : report::HAlign::Left;
        RotuloRomaneio(*cabecalho, u(c.titulo), c.x, yt, c.w, true, a);
        CampoRomaneio(r.detail, QString::fromUtf8(c.campo), c.x, 0, c.w, QString::fromUtf8(c.formato), a);
    }
    // Reserves 5 for the closing line in all tables, including those to which the caller adds no
    // totals.
    r.summary.height = 5;
    return r.summary;
}

}  // namespace

// Prepares statements, row sources and layout without opening a query. The batch is chosen later,
// in Abre, and one instance can be used for several batches in turn.
TRelatorioRomaneioAbateM::TRelatorioRomaneioAbateM(QObject* Owner) : QObject(Owner) {
    setObjectName(QStringLiteral("RelatorioRomaneioAbateM"));
    Q_LayoutM.setName("Q_LayoutM");
    // One row per carcass, carrying the heading values, the species totals and the batch totals
    // with it. Windows without a partition cover the batch, those partitioned by id_especie_gado
    // cover the species. The divisions need no guard because each count includes the row itself
    // and is at least 1. Four heads with 1010 kg give an average of 252.5 kg. Arroba totals are
    // converted from the summed kilos, not added up from the converted lines. The carcass number
    // runs through the batch and does not restart per species.
    Q_LayoutM.SQL().setText(
        "/*PRG# 3362*/\n"
        "with cab as (\n"
        "  select c.*, coalesce(c.peso1, 0) + coalesce(c.peso2, 0) as total,\n"
        "         row_number() over (order by c.id_carcaca_pesagem) as numero_carcaca,\n"
        "         count(*) over () as maior_carcaca,\n"
        "         min(c.id_carcaca_pesagem) over () as primeira_cabeca, max(c.id_carcaca_pesagem) over () as ultima_cabeca,\n"
        "         sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) over () as total_geral,\n"
        "         count(*) over (partition by c.id_especie_gado) as qtd_animal_esp,\n"
        "         sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) over (partition by c.id_especie_gado) as peso_kg_esp\n"
        "    from orbek_pec.carcaca_pesagem c where c.id_lote_abate = :ID_LOTE_ABATE::double precision)\n"
        "select l.observacoes, da.sigla || ' - ' || da.descricao as descricao_destino,\n"
        "       substr(trim(coalesce(pkg_lote_abate.nome_pecuarista_lote(l.id_lote_abate),\n"
        "                            pkg_lote_abate.nome_pecuarista(o.id_ordem_compra_gado))), 1, 100) as pecuarista,\n"
        "       coalesce(pkg_lote_abate.propriedade_rural_lote(l.id_lote_abate),\n"
        "                pkg_lote_abate.propriedade_rural(o.id_ordem_compra_gado)) as propriedade,\n"
        "       trim(coalesce(pr.endereco, '') || ' ' || coalesce(pr.numero, '')) as endereco, ci.nome as cidade, ci.uf,\n"
        "       to_char(l.data_inicio, 'DD/MM/YYYY') as data_inicio, to_char(l.data_inicio, 'HH24:MI') as hora_inicio,\n"
        "       o.id_ordem_compra_gado, substr(pkg_especie_gado.especie_gado(o.id_ordem_compra_gado, l.id_lote_abate), 1, 200)\n"
        "         as especie, l.numero_lote, l.id_lote_abate,\n"
        "       c.peso1 as peso, c.peso2, c.total, orbek_pec.arroba_romaneio(c.peso1) as peso_arroba,\n"
        "       orbek_pec.arroba_romaneio(c.peso2) as peso_arroba2, orbek_pec.arroba_romaneio(c.total) as total_arroba,\n"
        "       case when c.origem = 'M' then 'M' else '' end as origem,\n"
        "       c.id_carcaca_pesagem, c.id_especie_gado, eg.descricao as descricao_especie,\n"
        "       c.id_especie_gado::bigint || ' - ' || eg.descricao as especie_grupo,\n"
        "       c.numero_carcaca, c.maior_carcaca, c.primeira_cabeca, c.ultima_cabeca,\n"
        "       c.total_geral, orbek_pec.arroba_romaneio(c.total_geral) as total_geral_arroba,\n"
        "       round((orbek_pec.arroba_romaneio(c.total_geral) / c.maior_carcaca)::numeric, 3)::double precision\n"
        "         as total_media_arroba,\n"
        "       c.maior_carcaca::double precision as quantidade_cabeca,\n"
        "       round((c.total_geral / c.maior_carcaca)::numeric, 3)::double precision as total_geral_media,\n"
        "       c.qtd_animal_esp::double precision as qtd_animal_esp, c.peso_kg_esp,\n"
        "       round((c.peso_kg_esp / c.qtd_animal_esp)::numeric, 3)::double precision as media_kg_esp,\n"
        "       orbek_pec.arroba_romaneio(c.peso_kg_esp) as peso_arroba_esp,\n"
        "       round((orbek_pec.arroba_romaneio(c.peso_kg_esp) / c.qtd_animal_esp)::numeric, 3)::double precision\n"
        "         as media_arroba_esp\n"
        "  from cab c\n"
        "  join orbek_pec.lote_abate l on l.id_lote_abate = c.id_lote_abate\n"
        "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
        "  left join orbek_pec.destino_abate da on da.id_destino_abate = o.id_destino_abate\n"
        "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural\n"
        "  left join orbek_fin.cep ce on ce.cep = pr.cep\n"
        "  left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade\n"
        "  left join orbek_pec.especie_gado eg on eg.id_especie_gado = c.id_especie_gado\n"
        " order by c.id_carcaca_pesagem");

    Q_TotalGeral.setName("Q_TotalGeral");
    // Totals per species over carcasses and sanitary slaughters, one head each. Carcasses of 240
    // and 260 kg plus a sanitary head of 220 kg give 720 kg, 3 heads and an average of 240 kg. The
    // heads here can therefore exceed the carcass count printed at the end of the report. A
    // species appears with at least one head, so the division cannot meet a zero.
    Q_TotalGeral.SQL().setText(std::string(
        "/*PRG# 3362*/\n"
        "with x as (\n"
        "  select c.id_especie_gado, coalesce(c.peso1, 0) + coalesce(c.peso2, 0) as peso, 1::double precision as cabecas\n"
        "    from orbek_pec.carcaca_pesagem c where c.id_lote_abate = :ID_LOTE_ABATE::double precision\n"
        "  union all\n"
        "  select s.id_especie_gado, s.peso, s.quantidade from (") + kSanitarioM + ") s)\n"
        "select x.id_especie_gado, x.id_especie_gado::bigint || ' - ' || eg.descricao as especie,\n"
        "       sum(x.peso) as total_especie, sum(x.cabecas) as quantidade_cabeca_especie,\n"
        "       round((sum(x.peso) / sum(x.cabecas))::numeric, 2)::double precision as total_media_especie,\n"
        "       orbek_pec.arroba_romaneio(sum(x.peso) / sum(x.cabecas)) as total_media_especie_arroba,\n"
        "       orbek_pec.arroba_romaneio(sum(x.peso)) as total_especie_arroba\n"
        "  from x left join orbek_pec.especie_gado eg on eg.id_especie_gado = x.id_especie_gado\n"
        " group by x.id_especie_gado, eg.descricao order by x.id_especie_gado");

    Q_Classificacao.setName("Q_Classificacao");
    // Reads the batch's price rows rather than the weighings. Just the rows of the order's weight
    // type count: M when peso_morto is 1, V otherwise, with a missing type taken as M. The unit
    // price is part of the grouping, so a class bought at two prices gives two lines. Rendering
    // rows are left out, and a quantity of 0 gives a null average through nullif.
    Q_Classificacao.SQL().setText(std::string("/*PRG# 3362*/\nwith ") + kPrecosM +
        "select p.id_especie_gado, p.id_especie_gado::bigint || ' - ' || eg.descricao as especie, p.classe as descricao,\n"
        "       sum(p.quantidade) as quantidade, sum(p.peso) as peso, orbek_pec.arroba_romaneio(sum(p.peso)) as total_arroba,\n"
        "       round((sum(p.peso) / nullif(sum(p.quantidade), 0))::numeric, 2)::double precision as media,\n"
        "       orbek_pec.arroba_romaneio(sum(p.peso) / nullif(sum(p.quantidade), 0)) as media_arroba,\n"
        "       p.valor_unitario as valor,\n"
        "       sum(sum(p.quantidade)) over (partition by p.id_especie_gado) as quantidade_especie\n"
        "  from precos p left join orbek_pec.especie_gado eg on eg.id_especie_gado = p.id_especie_gado\n"
        " where p.graxaria <> 1\n"
        " group by p.id_especie_gado, eg.descricao, p.classe, p.peso_inicial, p.valor_unitario\n"
        " order by p.id_especie_gado, p.peso_inicial, p.classe, p.valor_unitario");

    Q_Tipificacao.setName("Q_Tipificacao");
    // The shared fragment ends without a comma, so the text that follows can extend the list of
    // with steps. Rows without a typification, as the sanitary slaughters are, get the label
    // "Abate Sanitário". The coalesce in the filter keeps them: a plain comparison of a null
    // graxaria with 1 would be null and drop the row.
    Q_Tipificacao.SQL().setText(std::string("/*PRG# 3362*/\nwith ") + kMetadesM + ", todas as (select * from metades union all " +
        kSanitarioM + ")\n"
        "select t.id_especie_gado, t.id_especie_gado::bigint || ' - ' || eg.descricao as especie,\n"
        "       coalesce(tg.descricao, 'Abate Sanitário') as descricao, sum(t.peso) as peso, sum(t.quantidade) as quantidade\n"
        "  from todas t\n"
        "  left join orbek_pec.especie_gado eg on eg.id_especie_gado = t.id_especie_gado\n"
        "  left join orbek_pec.tipificacao_gado tg on tg.id_tipificacao_gado = t.tip\n"
        " where coalesce(tg.graxaria, 0) <> 1\n"
        " group by t.id_especie_gado, eg.descricao, tg.descricao order by t.id_especie_gado, tg.descricao");

    Q_Qualidade.setName("Q_Qualidade");
    // The average divides by distinct carcasses, not by the quantity of heads. Halves of 120 and
    // 118 kg with the same quality give 1 head and 238 / 1 = 238 kg. When the second half has
    // another quality, the first quality shows 0.5 head and 120 / 1 = 120 kg. Sanitary slaughters
    // have no quality and are not part of this table.
    Q_Qualidade.SQL().setText(std::string("/*PRG# 3362*/\nwith ") + kMetadesM +
        "select m.id_especie_gado, m.id_especie_gado::bigint || ' - ' || eg.descricao as especie, qc.descricao,\n"
        "       sum(m.quantidade) as quantidade, sum(m.peso) as peso,\n"
        "       round((sum(m.peso) / count(distinct m.id_carcaca_pesagem))::numeric, 3)::double precision as media\n"
        "  from metades m\n"
        "  left join orbek_pec.especie_gado eg on eg.id_especie_gado = m.id_especie_gado\n"
        "  left join orbek_pec.qualidade_carcaca qc on qc.id_qualidade_carcaca = m.qual\n"
        " group by m.id_especie_gado, eg.descricao, qc.descricao order by m.id_especie_gado, qc.descricao");

    Q_TotalGeral_Classi.setName("Q_TotalGeral_Classi");
    // An aggregate without grouping returns exactly one row, even for a batch without price rows,
    // where the coalesce gives 0 heads and 0 kg. There is no graxaria filter here, so rendering
    // rows are included and the totals can be higher than the sum of the classification table.
    Q_TotalGeral_Classi.SQL().setText(std::string("/*PRG# 3362*/\nwith ") + kPrecosM +
        "select coalesce(sum(p.quantidade), 0) as quantidade_total, coalesce(sum(p.peso), 0) as total_geral_peso,\n"
        "       orbek_pec.arroba_romaneio(sum(p.peso)) as total_geral_arroba from precos p");

    Q_Animais_Detalhe.setName("Q_Animais_Detalhe");
    // Turns kilos into money: 15 kg make one arroba and the unit price is per arroba, so 1500 kg
    // at 200 give 100 * 200 = 20000. The value is rounded to three places per species and price
    // before it is summed, and a missing price counts as 0. Both result columns are amounts of
    // money although their names speak of arrobas.
    Q_Animais_Detalhe.SQL().setText(std::string("/*PRG# 3362*/\nwith ") + kPrecosM +
        ", grupos as (select p.id_especie_gado, p.valor_unitario,\n"
        "                    round((sum(p.peso) / 15 * coalesce(p.valor_unitario, 0))::numeric, 3)::double precision as valor\n"
        "               from precos p group by p.id_especie_gado, p.valor_unitario)\n"
        "select g.id_especie_gado, eg.descricao as animal, sum(g.valor) as valor_total_arroba,\n"
        "       sum(sum(g.valor)) over () as total_geral_arroba\n"
        "  from grupos g left join orbek_pec.especie_gado eg on eg.id_especie_gado = g.id_especie_gado\n"
        " group by g.id_especie_gado, eg.descricao order by g.id_especie_gado");

    Q_Condenados.setName("Q_Condenados");
    // Condemned carcasses are those whose own typification has graxaria = 1; the inner join drops
    // all others. The typification of the second half is not looked at, and a carcass counts as
    // one whole head. Both window columns run over the entire result, so quantidade_especie is the
    // head count of all condemned carcasses, not that of one species.
    Q_Condenados.SQL().setText(
        "/*PRG# 3362*/\n"
        "select c.id_especie_gado, c.id_especie_gado::bigint || ' - ' || eg.descricao as especie, cl.descricao as classificacao,\n"
        "       tg.descricao as tipificacao, count(*)::double precision as quantidade,\n"
        "       sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) as peso,\n"
        "       orbek_pec.arroba_romaneio(sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) / count(*)) as media_arroba,\n"
        "       sum(sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0))) over () as total_peso,\n"
        "       sum(count(*)) over ()::double precision as quantidade_especie\n"
        "  from orbek_pec.carcaca_pesagem c\n"
        "  join orbek_pec.tipificacao_gado tg on tg.id_tipificacao_gado = c.id_tipificacao_gado and tg.graxaria = 1\n"
        "  left join orbek_pec.especie_gado eg on eg.id_especie_gado = c.id_especie_gado\n"
        "  left join orbek_pec.classificacao_pesagem cl on cl.id_classificacao_pesagem = c.id_classificacao_pesagem\n"
        " where c.id_lote_abate = :ID_LOTE_ABATE::double precision\n"
        " group by c.id_especie_gado, eg.descricao, cl.descricao, cl.peso_inicial, tg.descricao\n"
        " order by cl.peso_inicial, c.id_especie_gado, tg.descricao");

    // The position in this list is the index used in monta: 0 is Q_TotalGeral, 5 is Q_Condenados
    // and 6 is Q_TotalGeral_Classi. Add a new query at the end, since inserting one in the middle
    // would shift the tables to the wrong rows. Q_LayoutM is absent because it drives the report
    // itself.
    for (db::Query* q : {&Q_TotalGeral, &Q_Classificacao, &Q_Tipificacao, &Q_Qualidade, &Q_Animais_Detalhe,
                         &Q_Condenados, &Q_TotalGeral_Classi})
        linhas_.push_back(std::make_unique<report::DataSetRows>(*q));
    // Has to follow the loop above, as the layout takes its row sources out of linhas_ by index.
    monta();
}

TRelatorioRomaneioAbateM::~TRelatorioRomaneioAbateM() = default;

// Loads one batch into all eight queries. They must be opened together, since the summary would
// otherwise still show the figures of the batch opened before.
bool TRelatorioRomaneioAbateM::Abre(double IdLoteAbate) {
    for (db::Query* q : {&Q_LayoutM, &Q_TotalGeral, &Q_Classificacao, &Q_Tipificacao, &Q_Qualidade,
                         &Q_TotalGeral_Classi, &Q_Animais_Detalhe, &Q_Condenados}) {
        // Closing first lets the same object move on to another batch: the parameter changes on a
        // closed query and Open runs the statement again.
        q->Close();
        q->ParamByName("ID_LOTE_ABATE").setAsFloat(IdLoteAbate);
        q->Open();
    }
    // The carcass lines alone decide. A batch with sanitary slaughters but no weighed carcass
    // gives false, even though the totals per species have rows.
    return !Q_LayoutM.IsEmpty();
}

// Walks the rows of Q_LayoutM through the layout, while the summary tables read their own sources.
// Call it after Abre, with the queries still open.
std::shared_ptr<report::Document> TRelatorioRomaneioAbateM::GeraDocumento() {
    return report::generateOver(ppLayout_M, Q_LayoutM);
}

// Runs once, at the end of the constructor, with the queries closed. Items are bound by field
// name, so the names here and the column aliases in the SQL have to change together.
void TRelatorioRomaneioAbateM::monta() {
    report::Report& r = ppLayout_M;
    r.title = QStringLiteral("Romaneio de Abate");
    r.page = report::PageSetup::letter();
    r.page.margins = QMarginsF(8, 8, 8, 8);
    r.printIfEmpty = false;
    // Taken after the page size and margins are set, because it depends on both.
    const double w = r.page.bodyWidth();
    const auto dir = report::HAlign::Right;

    // ---- Title ----
    report::Band& t = r.titleBand;
    // Stays empty until beforePrint loads the picture by this name.
    auto& logo = t.add<report::Image>(QStringLiteral("ppImageLayoutM"));
    logo.keepAspect = true;
    logo.setGeometry(0, 0, 35, 14);
    // The geometry is set a second time because the label helper takes no height and the 12 point
    // title needs 7.
    auto& titulo = RotuloRomaneio(t, QStringLiteral("Romaneio de Abate"), 40, 0, 100, true);
    titulo.font.setPointSizeF(12);
    titulo.setGeometry(40, 0, 100, 7);
    // Created without text; beforePrint finds it by name and writes the user into it.
    RotuloRomaneio(t, QString(), w - 50, 0, 50, false, dir).name = QStringLiteral("ppNomeUsuario");
    // One heading entry, with wr as the width of the label and wc as that of the value beside it.
    struct Cab { const char* rotulo; const char* campo; double x, y, wr, wc; const char* formato; };
    // Lines stand 4.5 apart from y 16 on, and entries with the same y share a line. The remarks
    // take the rest of the body width, w less the 20 of their label.
    const Cab cab[] = {
        {"Pecuarista:", "PECUARISTA", 0, 16, 20, 100, ""},   {"Lote:", "NUMERO_LOTE", 130, 16, 14, 50, ""},
        {"Propriedade:", "PROPRIEDADE", 0, 20.5, 20, 100, ""}, {"OC:", "ID_ORDEM_COMPRA_GADO", 130, 20.5, 14, 50, ""},
        {"Cidade:", "CIDADE", 0, 25, 20, 60, ""},            {"UF:", "UF", 85, 25, 8, 20, ""},
        {"Data:", "DATA_INICIO", 130, 25, 14, 50, ""},
        {"Quantidade:", "QUANTIDADE_CABECA", 0, 29.5, 20, 40, "0000.0"}, {"Hora:", "HORA_INICIO", 130, 29.5, 14, 50, ""},
        {"Espécie:", "ESPECIE", 0, 34, 20, 100, ""},          {"Destino:", "DESCRICAO_DESTINO", 130, 34, 14, 60, ""},
        {"OBS:", "OBSERVACOES", 0, 38.5, 20, w - 20, ""},
    };
    for (const Cab& c : cab) {
        RotuloRomaneio(t, u(c.rotulo), c.x, c.y, c.wr, true);
        // The value starts at the end of its label, for "Lote:" at 130 + 14 = 144. The prefix
        // gives the title items names of their own, distinct from the bare field names.
        CampoRomaneio(t, QString::fromUtf8(c.campo), c.x + c.wr, c.y, c.wc, QString::fromUtf8(c.formato)).name =
            QStringLiteral("ppTitulo") + QString::fromUtf8(c.campo);
    }
    t.height = 44;

    // ---- Per species ----
    report::Group& g = r.addGroup(QStringLiteral("ID_ESPECIE_GADO"));
    // Holds the species name at 0.5 and the column titles at 5, which is why the titles of the
    // carcass lines are placed here and not in a column header.
    g.header.height = 10;
    CampoRomaneio(g.header, QStringLiteral("ESPECIE_GRUPO"), 0, 0.5, 100).font.setBold(true);
    struct Col { const char* titulo; const char* campo; double x, w; QString formato; bool direita; };
    // The origin mark has an empty title and gets no label; its narrow column stands between the
    // kilos and the arrobas.
    const Col colunas[] = {
        {"Seq", "NUMERO_CARCACA", 0, 15, {}, false},   {"Produto", "DESCRICAO_ESPECIE", 16, 50, {}, false},
        {"Peso A", "PESO", 67, 25, kKgM, true},        {"Peso B", "PESO2", 93, 25, kKgM, true},
        {"Peso Liquído", "TOTAL", 119, 28, kKgM, true}, {"", "ORIGEM", 148, 4, {}, false},
        {"Peso @", "TOTAL_ARROBA", 153, 28, kArrobaM, true},
    };
    r.detail.height = 4;
    for (const Col& c : colunas) {
        const auto a = c.direita ? dir : report::HAlign::Left;
        if (*c.titulo) RotuloRomaneio(g.header, u(c.titulo), c.x, 5, c.w, true, a);
        CampoRomaneio(r.detail, QString::fromUtf8(c.campo), c.x, 0, c.w, c.formato, a);
    }
    report::Band& rg = g.footer;
    // One line of five totals per species, read from window columns that hold the same value on
    // all rows of the species.
    rg.height = 6;
    rg.add<report::Line>().setGeometry(0, 0.3, w, 0);
    double x = 0;
    // Five blocks of 40 from x 0 to 160. The label and the value start at the same x and share the
    // line: the label is aligned left in 24, the value right in 38, which leaves a gap of 2 before
    // the next block. The first entry fixes the tuple type for the others.
    for (auto [rot, campo, fmt] : {std::tuple{"Qtd. de Animais:", "QTD_ANIMAL_ESP", QStringLiteral("0")},
                                   {"Total Kg:", "PESO_KG_ESP", kKgM}, {"Total @:", "PESO_ARROBA_ESP", kArrobaM},
                                   {"Média por cabeça @:", "MEDIA_ARROBA_ESP", kArrobaM},
                                   {"Média Kg:", "MEDIA_KG_ESP", kArrobaM}}) {
        RotuloRomaneio(rg, u(rot), x, 1, 24, true);
        CampoRomaneio(rg, QString::fromUtf8(campo), x, 1, 38, fmt, dir);
        x += 40;
    }

    // ---- Summary ----
    report::Band& s = r.summary;
    // Running position of the summary items. The tables start at 2, 8, 14 and 20, the grand total
    // stands at 26, then come tables at 31 and 37 and the closing rule at 43. Each table is
    // declared 5 high, so a step of 6 leaves 1 between them.
    double y = 2;
    // Not grouped, because the statement already returns one row per species.
    tabelaM(s, QStringLiteral("ppSubTotalGeral"), y, w, linhas_[0].get(), u("Totais por Espécie"),
            {{"Espécie", "ESPECIE", 0, 60, ""}, {"Qtd", "QUANTIDADE_CABECA_ESPECIE", 61, 18, "0000.0"},
             {"Peso", "TOTAL_ESPECIE", 80, 25, "##,###,##0.00"}, {"Média", "TOTAL_MEDIA_ESPECIE", 106, 22, "##,##0.00"},
             {"Média@", "TOTAL_MEDIA_ESPECIE_ARROBA", 129, 22, "##,##0.000"},
             {"Total@", "TOTAL_ESPECIE_ARROBA", 152, 30, "##,###,##0.000"}},
            false);
    y += 6;
    // Grouped by species, which works because the statement orders by species first. The valor
    // column is the unit price and part of the grouping, so it is shown per line and never summed.
    auto& totClass = tabelaM(s, QStringLiteral("ppSubClassificacao"), y, w, linhas_[1].get(), u("Classificação"),
                             {{"Classificação", "DESCRICAO", 0, 50, ""}, {"Qtd", "QUANTIDADE", 51, 18, "0000.0"},
                              {"Peso", "PESO", 70, 25, "##,###,##0.00"}, {"Média", "MEDIA", 96, 20, "##,##0.00"},
                              {"Média@", "MEDIA_ARROBA", 117, 20, "##,##0.000"}, {"Valor@", "VALOR", 138, 20, "##,##0.00"},
                              {"Total@", "TOTAL_ARROBA", 159, 25, "##,###,##0.000"}},
                             true);
    RotuloRomaneio(totClass, QStringLiteral("Total Produto:"), 0, 0.5, 40, true);
    y += 6;
    // Heads have one decimal here because the two halves of a carcass can fall under different
    // typifications.
    tabelaM(s, QStringLiteral("ppSubTipificacao"), y, w, linhas_[2].get(), u("Tipificação"),
            {{"Tipificação", "DESCRICAO", 0, 60, ""}, {"Qtd", "QUANTIDADE", 61, 18, "0000.0"},
             {"Peso", "PESO", 80, 25, "##,###,##0.00"}},
            true);
    y += 6;
    tabelaM(s, QStringLiteral("ppSubQualidade"), y, w, linhas_[3].get(), QStringLiteral("Qualidade"),
            {{"Qualidade", "DESCRICAO", 0, 60, ""}, {"Qtd", "QUANTIDADE", 61, 18, "0000.0"},
             {"Peso", "PESO", 80, 25, "##,###,##0.00"}, {"Média", "MEDIA", 106, 22, "##,##0.000"}},
            true);
    y += 6;
    RotuloRomaneio(s, QStringLiteral("Total Geral:"), 0, y, 30, true);
    // These three name their row source explicitly: TOTAL_GERAL_ARROBA also exists in Q_LayoutM,
    // where it comes from the weighed carcasses, and in Q_Animais_Detalhe, where it is money.
    // Source 6 has exactly one row, holding the totals of the price rows.
    CampoRomaneio(s, QStringLiteral("QUANTIDADE_TOTAL"), 61, y, 18, kCabecasM, dir, 7.5, linhas_[6].get());
    CampoRomaneio(s, QStringLiteral("TOTAL_GERAL_PESO"), 80, y, 25, kKgM, dir, 7.5, linhas_[6].get());
    CampoRomaneio(s, QStringLiteral("TOTAL_GERAL_ARROBA"), 159, y, 25, kArrobaM, dir, 7.5, linhas_[6].get());
    y += 5;
    auto& totAnimais = tabelaM(s, QStringLiteral("ppSubAnimais"), y, w, linhas_[4].get(), QStringLiteral("Animal"),
                               {{"Animal", "ANIMAL", 0, 60, ""}, {"Valor T.", "VALOR_TOTAL_ARROBA", 61, 35, "##,###,##0.000"}},
                               false);
    RotuloRomaneio(totAnimais, QStringLiteral("Total Romaneio"), 0, 0.5, 40, true);
    // The money total of all species. It is a window sum repeated on the rows of this table, so
    // the closing band can show it directly.
    CampoRomaneio(totAnimais, QStringLiteral("TOTAL_GERAL_ARROBA"), 61, 0.5, 35, kArrobaM, dir);
    y += 6;
    auto& totCond = tabelaM(s, QStringLiteral("ppSubCondenados"), y, w, linhas_[5].get(), QStringLiteral("Condenados"),
                            {{"Classificação", "CLASSIFICACAO", 0, 60, ""}, {"Qtd", "QUANTIDADE", 61, 18, "0000.0"},
                             {"Peso", "PESO", 80, 25, "##,###,##0.00"}, {"Media@", "MEDIA_ARROBA", 106, 22, "##,##0.000"}},
                            true);
    RotuloRomaneio(totCond, QStringLiteral("Total Condenados:"), 0, 0.5, 40, true);
    // Each total shares its place with a fixed text, the pairs standing at x 61 and 80. The names
    // let the handler below show one of the two and hide the other.
    CampoRomaneio(totCond, QStringLiteral("QUANTIDADE_ESPECIE"), 61, 0.5, 18, kCabecasM, dir).name = QStringLiteral("ppCondQtd");
    CampoRomaneio(totCond, QStringLiteral("TOTAL_PESO"), 80, 0.5, 25, kKgM, dir).name = QStringLiteral("ppCondPeso");
    RotuloRomaneio(totCond, QStringLiteral("0"), 61, 0.5, 18, false, dir).name = QStringLiteral("ppCondZeroQtd");
    RotuloRomaneio(totCond, QStringLiteral("0,0"), 80, 0.5, 25, false, dir).name = QStringLiteral("ppCondZeroPeso");
    // Without condemned carcasses the totals show "0" and "0,0".
    totCond.beforePrint = [this](report::Band& b) {
        // Asked at print time, because the layout is built before any batch is opened.
        const bool vazio = Q_Condenados.IsEmpty();
        for (const char* n : {"ppCondQtd", "ppCondPeso"})
            if (auto* i = b.find(QString::fromLatin1(n))) i->visible = !vazio;
        // Visibility is set on both pairs at each printing, so a document for a batch with
        // condemned carcasses comes out right after one without them, and the other way round.
        for (const char* n : {"ppCondZeroQtd", "ppCondZeroPeso"})
            if (auto* i = b.find(QString::fromLatin1(n))) i->visible = vazio;
    };
    y += 6;
    s.add<report::Line>().setGeometry(0, y, w, 0);
    x = 0;
    // The batch totals in the same arrangement as the species footer. No row source is given, so
    // the fields come from Q_LayoutM and count weighed carcasses, without sanitary slaughters.
    for (auto [rot, campo, fmt] : {std::tuple{"Qtd. de Animais:", "QUANTIDADE_CABECA", QStringLiteral("0")},
                                   {"Total Kg:", "TOTAL_GERAL", kKgM}, {"Total @:", "TOTAL_GERAL_ARROBA", kArrobaM},
                                   {"Média por cabeça @:", "TOTAL_MEDIA_ARROBA", kArrobaM},
                                   {"Média Kg:", "TOTAL_GERAL_MEDIA", kArrobaM}}) {
        RotuloRomaneio(s, u(rot), x, y + 1, 24, true);
        CampoRomaneio(s, QString::fromUtf8(campo), x, y + 1, 38, fmt, dir);
        x += 40;
    }
    // Here y is 43, so the band is 49 high and has room for the line of totals at 44.
    s.height = y + 6;

    // Fetches the user and the logo at each printing. Both are found by the names given in the
    // title band, and a label that is not found is skipped.
    r.beforePrint = [](report::Report& rep) {
        if (auto* l = rep.find<report::Label>(QStringLiteral("ppNomeUsuario")))
            l->caption = QString::fromStdString(UsuarioBanco());
        CarregaLogotipoRomaneio(rep, QStringLiteral("ppImageLayoutM"));
    };
}

}  // namespace orbek
