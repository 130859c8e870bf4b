/*
 * The constructor prepares the report once: it stores the SQL of four queries, wraps two of them
 * as row sources and builds the page layout with empty labels for what depends on the batch. Each
 * run then goes through GeraDocumento, where abreConsultas opens the queries for a batch, fills
 * the members that hold titles, unit and flags, and computes the negotiation rows. Generation
 * follows, and the beforePrint callbacks set in the layout read those members at that moment. The
 * queries must therefore be open and the members set before generation starts. The three summary
 * tables share one builder, tabelaRomaneio, which works from a list of columns.
 */
#include "weighing/u_ordem_compra_detalhe_romaneio_abate.h"

#include "forms/u_preview.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/value.h"
#include "platform/report/display_format.h"
#include "platform/ui/text.h"
#include "weighing/romaneio_abate_regras.h"
#include "weighing/romaneio_relatorio_comum.h"

namespace orbek {

namespace {

using ui::u;

// Shared by the number columns, their totals and the balance grid, so that a total shows the same
// two decimals as the figures above it.
const QString kPesoRomaneio = QStringLiteral("#,##0.00");

// Replaces the whole statement: without the Clear, a second call on the same query would append to
// the text already there. Each array entry is added separately, in the order given.
void sqlRomaneio(db::Query& q, std::initializer_list<const char*> linhas) {
    q.SQL().Clear();
    for (const char* l : linhas) q.SQL().Add(l);
}

// The total takes its name from the field, so PESO_CARCACA gives "SomaPESO_CARCACA". PESO_LIQUIDO
// is totalled in two tables, but each table is a report of its own and the equal names sit in
// different bands. The caller passes the x and width of the column above, which puts the
// right-aligned total under its figures.
report::Calc& somaRomaneio(report::Band& b, const QString& campo, double x, double y, double w,
                           const QString& formato = kPesoRomaneio) {
    auto& c = b.add<report::Calc>(QStringLiteral("Soma") + campo);
    c.field = campo;
    c.displayFormat = formato;
    c.font.setPointSizeF(7);
    c.font.setBold(true);
    c.align = report::HAlign::Right;
    c.setGeometry(x, y, w, 4);
    return c;
}

// One column of a summary table. The tables fill it by position in braces, so a new member belongs
// at the end, or the existing lists would shift. numero chooses right alignment and the
// two-decimal format; soma asks for a total below the column and is independent of it: the unit
// price is a number without a total.
struct ColunaRomaneio {
    const char* titulo;
    const char* campo;
    double x, w;
    bool numero;
    bool soma;
};

// A table of the summary: its title, column titles, one line per row and the sums asked for.
report::SubReport& tabelaRomaneio(report::Band& b, const QString& nome, double y, double largura,
                                  report::RowSource* linhas, const QString& titulo,
                                  std::initializer_list<ColunaRomaneio> colunas) {
    auto& s = b.add<report::SubReport>(nome);
    s.setGeometry(0, y, largura, 5);
    report::Report& r = s.report();
    // A plain pointer: the rows stay owned by the form, which must keep them alive as long as the
    // report can run.
    r.data = linhas;
    // Set so that a batch without rows, for example one with no discounted occurrence, still shows
    // the table's title and headings.
    r.printIfEmpty = true;
    r.titleBand.height = 6;
    // The title label is named after the table. The negotiation callback in montaRelatorio finds
    // its title as "ppSubReportNegociacaoTitulo", so the suffix must stay in step with it.
    RotuloRomaneio(r.titleBand, titulo, 0, 1, largura, true).name = nome + QStringLiteral("Titulo");
    r.columnHeader.height = 4.5;
    r.detail.height = 4;
    // Becomes true at the first column with soma and stays so. A table without totals then keeps
    // its summary band untouched, with no rule line and no height set.
    bool somas = false;
    for (const ColunaRomaneio& c : colunas) {
        const auto a = c.numero ? report::HAlign::Right : report::HAlign::Left;
        RotuloRomaneio(r.columnHeader, u(c.titulo), c.x, 0, c.w, true, a);
        // Text columns get an empty format. Head counts are numbers here, so 12 heads print with
        // two decimals, unlike the balance grid, which shows them as a whole number.
        CampoRomaneio(r.detail, QString::fromUtf8(c.campo), c.x, 0, c.w, c.numero ? kPesoRomaneio : QString(), a);
        somas = somas || c.soma;
    }
    if (somas) {
        r.summary.height = 5;
        r.summary.add<report::Line>().setGeometry(0, 0.3, largura, 0);
        for (const ColunaRomaneio& c : colunas)
            if (c.soma) somaRomaneio(r.summary, QString::fromUtf8(c.campo), c.x, 0.8, c.w);
    }
    return s;
}

// The grid cells are labels, not data fields, so their figures must be turned into text here, with
// the format the fields use.
QString numeroRomaneio(double v) { return report::formatFloat(v, kPesoRomaneio); }

} // namespace

// Order matters at the end: montaRelatorio hands the row sources to the tables, so these must
// exist before it runs. No query is opened here; the batch is not known yet.
TF_OrdemCompraDetalheRomaneioAbate::TF_OrdemCompraDetalheRomaneioAbate(QWidget* Owner) : TF_Print_Form5(Owner) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalheRomaneioAbate"));
    setCaption(QStringLiteral("Romaneio Abate"));

    QRelatorio.setName("QRelatorio");
    // Registrations drive the list: the weighing is a left join, so a head without one still
    // prints, with weight 0. Two half weights add up with null as 0, so 120.5 and null give 120.5.
    // Species, type and quality come from the registration first and from the weighing when that
    // is null. The supplier, adviser, notes and GTA columns belong to the batch and repeat on each
    // row, which lets the title band read them as ordinary fields.
    sqlRomaneio(QRelatorio, {
        "/*PRG# 3362*/",
        "select ra.sequencia_abate,",
        "       coalesce(c.peso1, 0) + coalesce(c.peso2, 0) as peso_carcaca,",
        // Generated weighings (not weighed on the scale) are marked "M".
        "       case when c.origem = 'M' then 'M' else '' end as origem,",
        "       case when eg.sexo = 'F' then 'FÊMEA' else 'MACHO' end as sexo,",
        "       case when ida.id_idade is not null then ida.id_idade::bigint || ' - ' || ida.descricao end as idade,",
        "       tg.descricao as tipificacao,",
        "       case when qc.id_qualidade_carcaca is not null",
        "            then qc.id_qualidade_carcaca::bigint || ' - ' || qc.descricao end as qualidade,",
        "       cl.descricao as classificacao_pesagem, da.descricao as destino,",
        "       case when exists (select 1 from orbek_pec.registro_abate_ocorrencia o",
        "                          where o.id_registro_abate = ra.id_registro_abate) then 'Sim' else 'Não' end as ocorrencia,",
        "       case when cm.id_camara is not null then cm.codigo || ' - ' || cm.descricao end as camara,",
        "       l.id_ordem_compra_gado, l.data as data_abate, l.sequencia, l.numero_lote,",
        "       to_char(o.id_entidade_proprietario, 'FM00000000') || ' - ' || pro.nome as nome_fornecedor,",
        "       to_char(o.id_entidade_acessor, 'FM00000000') || ' - ' || ass.nome as nome_assessor,",
        "       substr(pkg_lote_abate.propriedade_rural_lote(l.id_lote_abate), 1, 200) as procedencia,",
        "       pkg_lote_abate.notas_fiscais(l.id_lote_abate) as notas_produtor,",
        "       pkg_registro_abate.gta_lote_abate(l.id_ordem_compra_gado, l.id_lote_abate, 0) as gtas",
        "  from orbek_pec.registro_abate ra",
        "  join orbek_pec.lote_abate l on l.id_lote_abate = ra.id_lote_abate",
        "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado",
        "  left join orbek_ven.entidade pro on pro.id_entidade = o.id_entidade_proprietario",
        "  left join orbek_ven.entidade ass on ass.id_entidade = o.id_entidade_acessor",
        "  left join orbek_pec.carcaca_pesagem c on c.id_carcaca_pesagem = ra.id_carcaca_pesagem",
        "  left join orbek_pec.especie_gado eg on eg.id_especie_gado = coalesce(ra.id_especie, c.id_especie_gado)",
        "  left join orbek_pec.idade ida on ida.id_idade = ra.id_idade",
        "  left join orbek_pec.tipificacao_gado tg on tg.id_tipificacao_gado = coalesce(ra.id_tipificacao, c.id_tipificacao_gado)",
        "  left join orbek_pec.destino_abate da on da.id_destino_abate = tg.id_destino_abate",
        "  left join orbek_pec.qualidade_carcaca qc on qc.id_qualidade_carcaca = coalesce(ra.id_qualidade, c.id_qualidade_carcaca)",
        "  left join orbek_pec.classificacao_pesagem cl on cl.id_classificacao_pesagem = c.id_classificacao_pesagem",
        "  left join orbek_pec.endereco_camara ec on ec.id_endereco_camara = ra.id_endereco_camara",
        "  left join orbek_pec.camara cm on cm.id_camara = ec.id_camara",
        " where ra.id_lote_abate = :ID_LOTE_ABATE::double precision",
        " order by ra.sequencia_abate, ra.id_registro_abate",
    });

    Q_Ocorrencias.setName("Q_Ocorrencias");
    // Lists occurrences with a discount above zero; null counts as zero and drops out. The "Sim"
    // in the main list has no such condition, so a head can show "Sim" there and be absent from
    // this table. The description of the occurrence type wins over the text stored on the
    // occurrence itself.
    sqlRomaneio(Q_Ocorrencias, {
        "/*PRG# 3362*/",
        "select ra.sequencia_abate, eg.descricao as especie, oa.codigo,",
        "       coalesce(toa.descricao, o.descricao) as descricao, o.desconto_quilos",
        "  from orbek_pec.registro_abate_ocorrencia o",
        "  join orbek_pec.registro_abate ra on ra.id_registro_abate = o.id_registro_abate",
        "  left join orbek_pec.carcaca_pesagem c on c.id_carcaca_pesagem = ra.id_carcaca_pesagem",
        "  left join orbek_pec.especie_gado eg on eg.id_especie_gado = coalesce(ra.id_especie, c.id_especie_gado)",
        "  left join orbek_pec.ocorrencia_abate oa on oa.id_ocorrencia_abate = o.id_ocorrencia_abate",
        "  left join orbek_pec.tipo_ocorrencia_abate toa on toa.id_tipo_ocorrencia_abate = oa.id_tipo_ocorrencia_abate",
        " where ra.id_lote_abate = :ID_LOTE_ABATE::double precision and coalesce(o.desconto_quilos, 0) > 0",
        " order by ra.sequencia_abate, o.id_registro_abate_ocorrencia",
    });

    Q_ResumoAbate.setName("Q_ResumoAbate");
    // Takes price rows of type 'M' whatever weight type the order uses, and a null type does not
    // match. The species comes through the weighing classification, so a price row without a
    // classification prints with an empty species.
    sqlRomaneio(Q_ResumoAbate, {
        "/*PRG# 3362*/",
        "select eg.descricao as especie, da.descricao as destino, cl.descricao as classificacao,",
        "       ida.descricao as idade, qc.descricao as qualidade, lp.quantidade, lp.peso_liquido",
        "  from orbek_pec.lote_abate_preco lp",
        "  left join orbek_pec.classificacao_pesagem cl on cl.id_classificacao_pesagem = lp.id_classificacao_pesagem",
        "  left join orbek_pec.especie_gado eg on eg.id_especie_gado = cl.id_especie_gado",
        "  left join orbek_pec.tipificacao_gado tg on tg.id_tipificacao_gado = lp.id_tipificacao_gado",
        "  left join orbek_pec.destino_abate da on da.id_destino_abate = tg.id_destino_abate",
        "  left join orbek_pec.idade ida on ida.id_idade = lp.id_idade",
        "  left join orbek_pec.qualidade_carcaca qc on qc.id_qualidade_carcaca = lp.id_qualidade_carcaca",
        " where lp.id_lote_abate = :ID_LOTE_ABATE::double precision and lp.tipo_peso = 'M'",
        " order by lp.id_lote_abate_preco",
    });

    // Grouped by note species, unit price and destination; empty unless the company groups them.
    Q_Negociacao.setName("Q_Negociacao");
    // An order with peso_morto 1 uses rows of type 'M', any other order rows of type 'V'; a null
    // row type counts as 'M'. The join to parametros is an inner one, so a company without that
    // record gets no rows. The species id is in the grouping besides its description because the
    // Fundesa function needs it, and it keeps two species with equal descriptions apart. The texts
    // for the second detail line are made here: a rate of 1.5 becomes "1.50%".
    sqlRomaneio(Q_Negociacao, {
        "/*PRG# 3362*/",
        "select en.descricao as especie, da.descricao as destino, lp.valor_unitario,",
        "       sum(coalesce(lp.quantidade, 0)) as cabecas, sum(coalesce(lp.peso, 0)) as peso,",
        "       sum(coalesce(lp.desconto_peso, 0)) as desconto_peso, sum(coalesce(lp.peso_liquido, 0)) as peso_liquido,",
        "       coalesce(pkg_parametros.aliquta_funrural_pecuarista(o.id_ordem_compra_gado), 0) as aliquota_funrural,",
        "       pkg_parametros.valor_fundesa_cabeca(o.id_ordem_compra_gado, lp.id_especie_gado_nota) as fundesa_cabeca,",
        "       to_char(coalesce(pkg_parametros.aliquta_funrural_pecuarista(o.id_ordem_compra_gado), 0), 'FM90.00')",
        "         || '%' as texto_aliquota,",
        "       'R$ ' || to_char(pkg_parametros.valor_fundesa_cabeca(o.id_ordem_compra_gado, lp.id_especie_gado_nota),",
        "                        'FM90.00') as texto_fundesa",
        "  from orbek_pec.lote_abate_preco lp",
        "  join orbek_pec.lote_abate l on l.id_lote_abate = lp.id_lote_abate",
        "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado",
        "  join orbek_pec.parametros pa on pa.codigo_empresa = o.codigo_empresa",
        "  left join orbek_pec.especie_gado en on en.id_especie_gado = lp.id_especie_gado_nota",
        "  left join orbek_pec.tipificacao_gado tg on tg.id_tipificacao_gado = lp.id_tipificacao_gado",
        "  left join orbek_pec.destino_abate da on da.id_destino_abate = tg.id_destino_abate",
        " where lp.id_lote_abate = :ID_LOTE_ABATE::double precision",
        "   and coalesce(lp.tipo_peso, 'M') = case when coalesce(o.peso_morto, 0) = 1 then 'M' else 'V' end",
        "   and coalesce(lp.peso, 0) > 0 and coalesce(pa.agrupar_itens_valor_unitario, 0) = 1",
        " group by en.descricao, lp.id_especie_gado_nota, da.descricao, lp.valor_unitario, o.id_ordem_compra_gado",
        " order by en.descricao, lp.valor_unitario, da.descricao",
    });

    // Both wrappers work over query members that are declared before them in the class, so they
    // are destroyed first.
    linhasOcorrencias_ = std::make_unique<report::DataSetRows>(Q_Ocorrencias);
    linhasResumo_ = std::make_unique<report::DataSetRows>(Q_ResumoAbate);
    // The order is a contract with addRow in preencheNegociacao, which passes its thirteen values
    // by position. A column added or moved here must be added or moved there too.
    linhasNegociacao_.setColumns({QStringLiteral("ESPECIE"), QStringLiteral("DESTINO"), QStringLiteral("CABECAS"),
                                  QStringLiteral("PESO"), QStringLiteral("DESCONTO_PESO"), QStringLiteral("PESO_LIQUIDO"),
                                  QStringLiteral("VALOR_UNITARIO"), QStringLiteral("VALOR_BRUTO"),
                                  QStringLiteral("VALOR_FUNRURAL"), QStringLiteral("TEXTO_ALIQUOTA"),
                                  QStringLiteral("VALOR_FUNDESA"), QStringLiteral("TEXTO_FUNDESA"),
                                  QStringLiteral("VALOR_LIQUIDO")});
    montaRelatorio();
}

TF_OrdemCompraDetalheRomaneioAbate::~TF_OrdemCompraDetalheRomaneioAbate() = default;

// Sets up what one run needs: the open queries and the members the print callbacks read. It can be
// repeated for another batch, since each query is closed and each member assigned anew.
void TF_OrdemCompraDetalheRomaneioAbate::abreConsultas(double id_lote_abate) {
    // Kept because the balance grid is read later, while the summary band prints, when the
    // parameter of this method is gone.
    idLote_ = id_lote_abate;
    // The four statements use the same parameter name, which is what allows one loop. Closing
    // comes first, so the parameter is set on a closed query and Open runs with the new batch.
    for (db::Query* q : {&QRelatorio, &Q_Ocorrencias, &Q_ResumoAbate, &Q_Negociacao}) {
        q->Close();
        q->ParamByName("ID_LOTE_ABATE").setAsFloat(id_lote_abate);
        q->Open();
    }
    // The order's weight type and the company's stored purchase unit ("KG" or "@").
    db::Query q;
    // These literals are joined by the compiler into one string without line breaks, so the
    // leading spaces are what separates the words. The unit 'K' becomes "KG" and 'A' becomes "@";
    // another code passes through unchanged, and a null or a company without parameters gives "@".
    // The test for generated weighings looks at the weighings of the batch directly, not through
    // the registrations.
    q.SQL().setText(
        "/*PRG# 3362*/ select coalesce(o.peso_morto, 0) as peso_morto,"
        "       case when exists (select 1 from orbek_pec.carcaca_pesagem c where c.id_lote_abate = l.id_lote_abate"
        "                           and c.origem = 'M') then 1 else 0 end as geradas,"
        "       case p.unidade_compra when 'K' then 'KG' when 'A' then '@' else coalesce(p.unidade_compra, '@') end"
        "         as unidade"
        "  from orbek_pec.lote_abate l"
        "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado"
        "  left join orbek_pec.parametro_ordem_compra_gado p on p.codigo_empresa = o.codigo_empresa"
        " where l.id_lote_abate = :ID_LOTE_ABATE::double precision");
    q.ParamByName("ID_LOTE_ABATE").setAsFloat(id_lote_abate);
    q.Open();
    // When the batch is not found, the defaults are live weight, no generated weighings and "@" as
    // unit.
    const bool morto = !q.IsEmpty() && q.FieldByName("PESO_MORTO").asFloat() == 1;
    geradas_ = !q.IsEmpty() && q.FieldByName("GERADAS").asFloat() == 1;
    unidadeCompra_ = q.IsEmpty() ? QStringLiteral("@") : QString::fromStdString(q.FieldByName("UNIDADE").asString());
    tituloNegociacao_ = u("Negociação ") + (morto ? u("Peso de Carcaça (Morto)") : QStringLiteral("Peso Vivo"));
    // Must come last: it walks the open Q_Negociacao and needs unidadeCompra_ to work out the
    // gross value.
    preencheNegociacao();
}

// Computes the money columns that the query leaves out. With a gross value of 10000.00, a rate of
// 1.5, 20 heads and a fee of 1.25 per head, Funrural is 150.00, Fundesa 25.00 and the net value
// 9825.00.
void TF_OrdemCompraDetalheRomaneioAbate::preencheNegociacao() {
    // Without this, a second run would print the previous batch's rows above its own.
    linhasNegociacao_.clear();
    const std::string unidade = unidadeCompra_.toStdString();
    for (Q_Negociacao.First(); !Q_Negociacao.Eof(); Q_Negociacao.Next()) {
        auto n = [&](const char* c) { return Q_Negociacao.FieldByName(c).asFloat(); };
        const double bruto = ValorBrutoNegociacao(n("VALOR_UNITARIO"), n("PESO_LIQUIDO"), unidade);
        // The rate is a percentage, hence the division by 100. The tax is rounded to cents before
        // it is subtracted, so the net value agrees with the printed tax.
        const double funrural = Arredonda(bruto * n("ALIQUOTA_FUNRURAL") / 100, 2);
        const double fundesa = n("CABECAS") * n("FUNDESA_CABECA");
        auto t = [&](const char* c) { return QString::fromStdString(Q_Negociacao.FieldByName(c).asString()); };
        // Values go in the column order declared in the constructor.
        linhasNegociacao_.addRow({t("ESPECIE"), t("DESTINO"), n("CABECAS"), n("PESO"), n("DESCONTO_PESO"),
                                  n("PESO_LIQUIDO"), n("VALOR_UNITARIO"), bruto, funrural, t("TEXTO_ALIQUOTA"), fundesa,
                                  t("TEXTO_FUNDESA"), bruto - funrural - fundesa});
    }
}

// Runs once, from the constructor, and places nothing that depends on a batch. Fields are bound by
// name and get their values at generation; the callbacks capture this and read the members then,
// not now.
void TF_OrdemCompraDetalheRomaneioAbate::montaRelatorio() {
    report::Report& r = ppReport;
    r.title = QStringLiteral("Romaneio Abate");
    r.page = report::PageSetup::a4(QPageLayout::Landscape);
    r.page.margins = QMarginsF(8, 8, 8, 8);
    r.printIfEmpty = true;
    // Read after orientation and margins are set, because the printable width follows from them.
    // The last columns and the rule lines stretch to it.
    const double w = r.page.bodyWidth();

    // ---- Title ----
    report::Band& t = r.titleBand;
    auto& logo = t.add<report::Image>(QStringLiteral("ppImageLogo"));
    logo.keepAspect = true;
    logo.setGeometry(0, 0, 40, 16);
    auto& titulo = RotuloRomaneio(t, QStringLiteral("Romaneio Abate"), 45, 0, 100, true);
    titulo.font.setPointSizeF(12);
    // A second geometry, because the larger font needs more height than the label helper's usual
    // line.
    titulo.setGeometry(45, 0, 100, 7);
    double y = 8;
    RotuloRomaneio(t, QStringLiteral("Data Abate"), 45, y, 20, true);
    // The title fields read QRelatorio, the data set that GeraDocumento passes to the generator.
    CampoRomaneio(t, QStringLiteral("DATA_ABATE"), 65, y, 22, QStringLiteral("dd/mm/yyyy"));
    RotuloRomaneio(t, QStringLiteral("Ordem de Compra"), 90, y, 26, true);
    CampoRomaneio(t, QStringLiteral("ID_ORDEM_COMPRA_GADO"), 116, y, 20);
    RotuloRomaneio(t, QStringLiteral("Lote"), 140, y, 10, true);
    CampoRomaneio(t, QStringLiteral("NUMERO_LOTE"), 150, y, 15);
    RotuloRomaneio(t, u("Sequência"), 170, y, 18, true);
    CampoRomaneio(t, QStringLiteral("SEQUENCIA"), 188, y, 15);
    y = 17;
    RotuloRomaneio(t, QStringLiteral("Fornecedor"), 0, y, 28, true);
    CampoRomaneio(t, QStringLiteral("NOME_FORNECEDOR"), 28, y, 110);
    RotuloRomaneio(t, QStringLiteral("NF Produtor"), 140, y, 22, true);
    CampoRomaneio(t, QStringLiteral("NOTAS_PRODUTOR"), 162, y, w - 162);
    y += 4.5;
    RotuloRomaneio(t, u("Município"), 0, y, 28, true);
    CampoRomaneio(t, QStringLiteral("PROCEDENCIA"), 28, y, 110);
    RotuloRomaneio(t, QStringLiteral("GTA"), 140, y, 22, true);
    CampoRomaneio(t, QStringLiteral("GTAS"), 162, y, w - 162);
    y += 4.5;
    RotuloRomaneio(t, u("Assessor Pecuário"), 0, y, 28, true);
    CampoRomaneio(t, QStringLiteral("NOME_ASSESSOR"), 28, y, 110);
    y += 5;
    t.add<report::Line>().setGeometry(0, y, w, 0);
    // The rows above end with the rule at y = 31 (17 + 4.5 + 4.5 + 5), so the band is 32 high. A
    // new title row must advance y in the same way.
    t.height = y + 1;

    // Columns of a head; the "M" of a generated weighing stands right of its weight.
    struct Coluna { const char* titulo; const char* campo; double x, w; };
    // Positions are fixed, mostly with a gap of 1 between columns: the weight ends at 32 and its
    // mark starts at 33. The last column takes the width that is left.
    const Coluna colunas[] = {
        {"Seq.", "SEQUENCIA_ABATE", 0, 12},        {"Peso", "PESO_CARCACA", 12, 20},
        {"", "ORIGEM", 33, 4},                     {"Sexo", "SEXO", 38, 16},
        {"Idade", "IDADE", 55, 32},                {"Tipificação", "TIPIFICACAO", 88, 30},
        {"Qualidade", "QUALIDADE", 119, 30},       {"Classificação", "CLASSIFICACAO_PESAGEM", 150, 30},
        {"Ocorrência", "OCORRENCIA", 181, 17},     {"Destino", "DESTINO", 199, 35},
        {"Câmara", "CAMARA", 235, w - 235},
    };
    r.columnHeader.height = 5;
    r.detail.height = 4;
    for (const Coluna& c : colunas) {
        // The string_view makes this compare the text; comparing two char pointers would compare
        // addresses.
        const bool peso = std::string_view(c.campo) == "PESO_CARCACA";
        const auto a = peso ? report::HAlign::Right : report::HAlign::Left;
        // The mark column has an empty title and so gets no heading label, but its field is still
        // added below.
        if (*c.titulo) RotuloRomaneio(r.columnHeader, u(c.titulo), c.x, 0.5, c.w, true, a);
        CampoRomaneio(r.detail, QString::fromUtf8(c.campo), c.x, 0, c.w, peso ? kPesoRomaneio : QString(), a);
    }
    r.columnHeader.add<report::Line>().setGeometry(0, 4.8, w, 0);

    // ---- Page footer ----
    report::Band& f = r.pageFooter;
    f.height = 6;
    f.add<report::Line>().setGeometry(0, 0.5, w, 0);
    RotuloRomaneio(f, QStringLiteral("MARVOLEN Software"), 0, 1.5, 40);
    // Created empty and given a name so that the report's beforePrint can find it and write the
    // user at each run.
    RotuloRomaneio(f, QString(), 60, 1.5, 50).name = QStringLiteral("ppLabelUsuario");
    RotuloRomaneio(f, u("Emissão:"), 150, 1.5, 15);
    auto& emissao = f.add<report::SystemData>(QStringLiteral("ppSystemVariableEmissao"));
    emissao.kind = report::SystemData::DateTime;
    emissao.format = QStringLiteral("dd/mm/yyyy h:nn");
    emissao.font.setPointSizeF(7);
    emissao.setGeometry(165, 1.5, 30, 4);
    RotuloRomaneio(f, QStringLiteral("Pag.:"), w - 25, 1.5, 10);
    auto& pagina = f.add<report::SystemData>(QStringLiteral("ppSystemVariablePagina"));
    pagina.kind = report::SystemData::PageNumber;
    pagina.font.setPointSizeF(7);
    pagina.setGeometry(w - 15, 1.5, 15, 4);

    // ---- Summary ----
    report::Band& s = r.summary;
    s.add<report::Line>().setGeometry(0, 0.3, 40, 0);
    // Same x and width as the weight column of the list, so the total stands under it.
    somaRomaneio(s, QStringLiteral("PESO_CARCACA"), 12, 1, 20);
    RotuloRomaneio(s, QString(), 40, 1, 120).name = QStringLiteral("ppLabelGerada");
    // Takes over the band's beforePrint. Assigning another callback to this band afterwards would
    // replace the one that fills the grid.
    preencheResumo(s);
    // The last grid row starts at 29.5, which leaves 36 free for the first table. The tables are 5
    // high and start 6 apart, at 36, 42 and 48; the band height is derived from the last one.
    y = 36;
    tabelaRomaneio(s, QStringLiteral("ppSubReportOcorrencias"), y, w, linhasOcorrencias_.get(),
                   u("Ocorrências Abate"),
                   {{"Seq.", "SEQUENCIA_ABATE", 0, 15, false, false},
                    {"Espécie", "ESPECIE", 16, 40, false, false},
                    {"Ocorrência", "CODIGO", 57, 25, false, false},
                    {"Descrição", "DESCRICAO", 83, 80, false, false},
                    {"Desconto (Kg)", "DESCONTO_QUILOS", 164, 30, true, true}});
    y += 6;
    tabelaRomaneio(s, QStringLiteral("ppSubReportResumoAbate"), y, w, linhasResumo_.get(),
                   QStringLiteral("Resumo do Abate"),
                   {{"Espécie", "ESPECIE", 0, 40, false, false},
                    {"Destino", "DESTINO", 41, 40, false, false},
                    {"Classificação", "CLASSIFICACAO", 82, 40, false, false},
                    {"Idade", "IDADE", 123, 35, false, false},
                    {"Qualidade", "QUALIDADE", 159, 35, false, false},
                    {"Cabeças", "QUANTIDADE", 195, 25, true, true},
                    {"Peso", "PESO_LIQUIDO", 221, 30, true, true}});
    y += 6;
    // The reference is kept because this table, unlike the other two, is changed after it is
    // built.
    auto& negociacao = tabelaRomaneio(
        s, QStringLiteral("ppSubReportNegociacao"), y, w, &linhasNegociacao_, u("Negociação"),
        {{"Espécie", "ESPECIE", 0, 30, false, false},
         {"Destino", "DESTINO", 31, 28, false, false},
         {"Cabeças", "CABECAS", 60, 17, true, true},
         {"Peso Bruto", "PESO", 78, 22, true, true},
         {"Ocorrências (Kg)", "DESCONTO_PESO", 101, 24, true, true},
         {"Peso Líquido", "PESO_LIQUIDO", 126, 22, true, true},
         {"Valor", "VALOR_UNITARIO", 149, 20, true, false},
         {"Total Bruto", "VALOR_BRUTO", 170, 24, true, true},
         {"Funrural", "VALOR_FUNRURAL", 195, 20, true, true},
         {"Fundesa", "VALOR_FUNDESA", 216, 20, true, true},
         {"Valor Líquido", "VALOR_LIQUIDO", 237, w - 237, true, true}});
    report::Report& rn = negociacao.report();
    // Twice the height the builder sets: the second line, at y = 4, shows the rate under the
    // Funrural value and the fee per head under the Fundesa value. The x positions repeat those of
    // the two columns and must move with them.
    rn.detail.height = 8;
    CampoRomaneio(rn.detail, QStringLiteral("TEXTO_ALIQUOTA"), 195, 4, 20, {}, report::HAlign::Right);
    CampoRomaneio(rn.detail, QStringLiteral("TEXTO_FUNDESA"), 216, 4, 20, {}, report::HAlign::Right);
    // The title depends on the order's weight type, which abreConsultas finds out after the layout
    // exists, so the caption is set when the band prints.
    rn.titleBand.beforePrint = [this](report::Band& b) {
        if (auto* l = b.find<report::Label>(QStringLiteral("ppSubReportNegociacaoTitulo"))) l->caption = tituloNegociacao_;
    };
    // The heading is found by its exact caption, so "Valor Líquido" is not touched. With unit "KG"
    // it becomes "Valor (KG)"; if the band prints again in the same run, the caption no longer
    // matches and stays as it is.
    rn.columnHeader.beforePrint = [this](report::Band& b) {
        for (const auto& item : b.items())
            if (auto* l = dynamic_cast<report::Label*>(item.get()); l && l->caption == QStringLiteral("Valor"))
                l->caption = QStringLiteral("Valor (") + unidadeCompra_ + QLatin1Char(')');
    };
    // Captions changed for one run go back to their design before the next.
    rn.beforePrint = [](report::Report& sub) {
        // Without this reset the exact match on "Valor" would fail in the next run and the heading
        // would keep the previous batch's unit. The opening parenthesis in the prefix keeps "Valor
        // Líquido" out.
        for (const auto& item : sub.columnHeader.items())
            if (auto* l = dynamic_cast<report::Label*>(item.get()); l && l->caption.startsWith(QStringLiteral("Valor (")))
                l->caption = QStringLiteral("Valor");
    };
    s.height = y + 6;

    // Logo and user are fetched at each run, so a form that is reused prints the values of that
    // moment.
    r.beforePrint = [this](report::Report& rep) {
        CarregaLogotipoRomaneio(rep, QStringLiteral("ppImageLogo"));
        if (auto* l = rep.find<report::Label>(QStringLiteral("ppLabelUsuario")))
            l->caption = QString::fromStdString(UsuarioBanco());
    };
}

// The balance grid of the summary, filled from the batch's stored weights before it prints.
void TF_OrdemCompraDetalheRomaneioAbate::preencheResumo(report::Band& b) {
    // Leaves room above the grid for the weight total and the note about generated weighings, both
    // at y = 1.
    const double y0 = 7;
    RotuloRomaneio(b, QStringLiteral("Resumo"), 0, y0, 30, true);
    const char* colunas[] = {"Propriedade", "Frigorífico", "Quebra", "Peso Carcaça", "Cabeças"};
    const char* linhas[] = {"Peso Balança", "Peso Liquido", "Média Peso Liquido", "Rendimento/Quebra"};
    for (int c = 0; c < 5; ++c)
        RotuloRomaneio(b, u(colunas[c]), 40 + c * 30, y0 + 4.5, 29, true, report::HAlign::Right);
    for (int l = 0; l < 4; ++l) {
        // The cells are created empty and named by row and column, so row 1, column 2 is
        // "ppResumo12". One digit for each index keeps the names distinct; the callback below
        // builds the same names to find them.
        RotuloRomaneio(b, u(linhas[l]), 0, y0 + 9 + l * 4.5, 40, true);
        for (int c = 0; c < 5; ++c)
            RotuloRomaneio(b, QString(), 40 + c * 30, y0 + 9 + l * 4.5, 29, false, report::HAlign::Right).name =
                QStringLiteral("ppResumo%1%2").arg(l).arg(c);
    }
    b.beforePrint = [this](report::Band& band) {
        // Reads the balance for the batch abreConsultas stored in idLote_. The stored figures come
        // in bl, the derived ones (averages, yield, loss) in fg.
        const BalancoLote bl = LeBalancoLote(db::databaseByAlias(db::kDataBaseAlias), idLote_);
        const FigurasBalanco fg = CalculaBalancoLote(bl);
        const QString cabecas = QString::number(static_cast<long long>(bl.cabecas));
        // Rows and columns follow the linhas and colunas arrays above, so a change of order there
        // has to be made here too. Empty braces are cells that have no figure, such as the loss in
        // the net weight row.
        const QString grade[4][5] = {
            {numeroRomaneio(bl.pesoFazenda), numeroRomaneio(bl.brutoFrigorifico), numeroRomaneio(fg.quebra), {}, {}},
            {numeroRomaneio(fg.liquidoFazenda), numeroRomaneio(bl.liquidoFrigorifico), {},
             numeroRomaneio(bl.pesoCarcaca), cabecas},
            {numeroRomaneio(fg.mediaFazenda), numeroRomaneio(fg.mediaFrigorifico), numeroRomaneio(fg.quebraCabeca),
             numeroRomaneio(fg.mediaAbate), {}},
            {QString::fromStdString(fg.rendimentoFazenda), QString::fromStdString(fg.rendimentoFrigorifico),
             QString::fromStdString(fg.percentualQuebra), {}, {}},
        };
        // Empty cells are written as well, so nothing from an earlier batch stays in the grid.
        for (int l = 0; l < 4; ++l)
            for (int c = 0; c < 5; ++c)
                if (auto* lb = band.find<report::Label>(QStringLiteral("ppResumo%1%2").arg(l).arg(c)))
                    lb->caption = grade[l][c];
        // Cleared when the batch has no generated weighing, since the label keeps its caption from
        // one run to the next.
        if (auto* lb = band.find<report::Label>(QStringLiteral("ppLabelGerada")))
            lb->caption = geradas_ ? u("M: peso gerado pelo sistema, não pesado na balança") : QString();
    };
}

// The order is required: the callbacks run during generation and read what abreConsultas has just
// stored.
std::shared_ptr<report::Document> TF_OrdemCompraDetalheRomaneioAbate::GeraDocumento(double id_lote_abate) {
    abreConsultas(id_lote_abate);
    return report::generateOver(ppReport, QRelatorio);
}

void TF_OrdemCompraDetalheRomaneioAbate::visualizarRomaneio(double id_lote_abate) {
    // The document is complete before the preview is called, so an exception while opening a query
    // or laying out ends the call with no preview shown.
    MostraPreview(this, GeraDocumento(id_lote_abate));
}

} // namespace orbek
