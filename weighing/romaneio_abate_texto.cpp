#include "weighing/romaneio_abate_texto.h"

#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "weighing/romaneio_lote.h"

namespace orbek {

namespace {

using textprint::Attributes;

// The first body line of the first page and of the following ones.
constexpr int kPrimeiraCabecaAbate = 10;
constexpr int kCorpoSeguinteAbate = 8;

// A batch whose order or company is not found gives no row, as those joins are inner. The left
// joins let a missing farm, person or city come back as null instead. The city is reached through
// the farm's postcode, so a farm without a known one has no city. The user is the database login
// of the session.
std::string sqlCabecalhoAbate() {
    return "/*PRG# 3362*/\n"
           "select emp.razao_social as \"RAZAO_EMPRESA\", l.numero_lote as \"LOTE\",\n"
           "       to_char(localtimestamp(0)::date, 'dd/mm/yyyy') as \"DATA_IMPRESSA\",\n"
           "       to_char(o.data_abate, 'dd/mm/yyyy') as \"DATA_ABATE\", ep.nome as \"PECUARISTA\",\n"
           "       trim(session_user::text) as \"USUARIO\", ea.nome as \"ASSESSOR\", pr.descricao as \"FAZENDA\",\n"
           "       ci.nome as \"CIDADE\", o.id_ordem_compra_gado as \"CONTRATO\"\n"
           "  from orbek_pec.lote_abate l\n"
           "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
           "  join orbek_fis.empresa emp on emp.codigo_empresa = o.codigo_empresa\n"
           "  left join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural\n"
           "  left join orbek_fin.cep ce on ce.cep = pr.cep\n"
           "  left join orbek_fin.cidade ci on ci.codigo_cidade = ce.codigo_cidade\n"
           "  left join orbek_ven.entidade ep on ep.id_entidade = o.id_entidade_proprietario\n"
           "  left join orbek_ven.entidade ea on ea.id_entidade = o.id_entidade_acessor\n"
           " where l.id_lote_abate = :ID_LOTE_ABATE::double precision";
}

// The heads of the batch with the discount of the order's company (no heads without its
// parameters row); weights in numeric so that the discount rounds to the cent exactly.
constexpr const char* kCabecasAbate =
    "with h as (\n"
    "  select c.id_carcaca_pesagem, r.sequencia_abate, e.descricao as especie,\n"
    "         coalesce(c.peso1, 0)::numeric as p1, coalesce(c.peso2, 0)::numeric as p2,\n"
    "         coalesce(pa.percentual_desconto_peso, 0)::numeric as pd,\n"
    "         t.descricao as tipificacao, cp.descricao as faixa\n"
    "    from orbek_pec.carcaca_pesagem c\n"
    "    join orbek_pec.lote_abate l on l.id_lote_abate = c.id_lote_abate\n"
    "    join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
    "    join orbek_pec.parametros pa on pa.codigo_empresa = o.codigo_empresa\n"
    "    left join orbek_pec.especie_gado e on e.id_especie_gado = c.id_especie_gado\n"
    "    left join orbek_pec.classificacao_pesagem cp on cp.id_classificacao_pesagem = c.id_classificacao_pesagem\n"
    "    left join orbek_pec.tipificacao_gado t on t.id_tipificacao_gado = c.id_tipificacao_gado\n"
    "    left join (select distinct on (ra.id_carcaca_pesagem) ra.id_carcaca_pesagem, ra.sequencia_abate\n"
    "                 from orbek_pec.registro_abate ra\n"
    "                where ra.id_lote_abate = :ID_LOTE_ABATE::double precision\n"
    "                order by ra.id_carcaca_pesagem, ra.id_registro_abate) r\n"
    "      on r.id_carcaca_pesagem = c.id_carcaca_pesagem\n"
    "   where c.id_lote_abate = :ID_LOTE_ABATE::double precision),\n"
    "d as (\n"
    "  select h.*, h.p1 + h.p2 as pt,\n"
    "         h.p1 - round(h.p1 * h.pd / 100, 2) as p1d, h.p2 - round(h.p2 * h.pd / 100, 2) as p2d,\n"
    "         (h.p1 + h.p2) - round((h.p1 + h.p2) * h.pd / 100, 2) as ptd\n"
    "    from h)\n";

// Each half and the total are discounted and rounded on their own, so the printed halves need not
// add up to the printed total. Halves of 120.30 and 121.30 at 2 percent lose 2.41 and 2.43,
// leaving 117.89 and 118.87 (236.76 together), while the total 241.60 loses 4.83 and leaves
// 236.77. The arrobas come from that total: 15.78.
std::string sqlCabecasAbate() {
    // A carcass with several registrations takes the sequence of the one with the lowest id, so it
    // stays a single row. Without a registration it shows 0 but sorts last, because the order uses
    // the value before it is replaced by 0.
    return std::string("/*PRG# 3362*/\n") + kCabecasAbate +
           "select coalesce(d.sequencia_abate, 0) as \"SEQUENCIA_ABATE\", d.especie as \"ESPECIE\",\n"
           "       d.p1::double precision as \"PESO1\", d.p2::double precision as \"PESO2\",\n"
           "       d.pt::double precision as \"PESO_TOTAL\", d.p1d::double precision as \"PESO1_DESCONTADO\",\n"
           "       d.p2d::double precision as \"PESO2_DESCONTADO\", d.ptd::double precision as \"PESO_TOTAL_DESCONTADO\",\n"
           "       round(d.ptd / 15, 2)::double precision as \"PESO_ARROBA\",\n"
           "       d.tipificacao as \"CLASSIFICACAO\", d.faixa as \"FAIXA_PESO\"\n"
           "  from d\n"
           " order by d.sequencia_abate nulls last, d.id_carcaca_pesagem";
}

// The discount is taken once on a group's gross sum, not head by head. Three heads of 241.60 at 2
// percent make 724.80 and lose 14.50, although the single losses of 4.83 add up to 14.49. The net
// 710.30 averages 236.77 kg, and the arroba average is cut from that rounded figure: 15.78. A
// group holds at least one head, so its count can be a divisor.
std::string sqlResumoAbate() {
    // The windows without a partition run over all groups, so every row carries the same batch
    // totals. The total average is total net by total heads, not an average of the group averages.
    return std::string("/*PRG# 3362*/\n") + kCabecasAbate +
           ", g as (\n"
           "  select d.especie, d.tipificacao as destino, d.faixa as classificacao, d.pd as desconto,\n"
           "         count(*)::numeric as qtde, sum(d.pt) as bruto\n"
           "    from d\n"
           "   group by d.especie, d.tipificacao, d.faixa, d.pd),\n"
           "q as (\n"
           "  select g.*, round(g.bruto * g.desconto / 100, 2) as quebra from g)\n"
           "select q.especie as \"ESPECIE\", q.destino as \"DESTINO\", q.classificacao as \"CLASSIFICACAO\",\n"
           "       q.desconto::double precision as \"DESCONTO\", q.qtde::double precision as \"QTDE_CABECAS\",\n"
           "       q.bruto::double precision as \"PESO_BRUTO\", q.quebra::double precision as \"QUEBRA_PESO\",\n"
           "       (q.bruto - q.quebra)::double precision as \"PESO_LIQUIDO\",\n"
           "       round((q.bruto - q.quebra) / q.qtde, 2)::double precision as \"MEDIA_KG\",\n"
           "       round(round((q.bruto - q.quebra) / q.qtde, 2) / 15, 2)::double precision as \"MEDIA_KG_ARROBA\",\n"
           "       (sum(q.qtde) over ())::double precision as \"QTDE_CABECAS_TOTAL\",\n"
           "       (sum(q.bruto) over ())::double precision as \"PESO_BRUTO_TOTAL\",\n"
           "       (sum(q.bruto - q.quebra) over ())::double precision as \"PESO_LIQUIDO_TOTAL\",\n"
           "       (sum(q.bruto) over () - sum(q.bruto - q.quebra) over ())::double precision as \"QUEBRA_PESO_TOTAL\",\n"
           "       round(sum(q.bruto - q.quebra) over () / sum(q.qtde) over (), 2)::double precision\n"
           "         as \"MEDIA_KG_TOTAL\"\n"
           "  from q\n"
           " order by q.especie, q.destino, q.classificacao, q.desconto";
}

// The statement must be set before its parameter is looked up. One assignment by name serves the
// queries that use the batch id twice.
void abreAbate(db::Query& Q, const std::string& Sql, double Lote) {
    Q.SQL().setText(Sql);
    Q.ParamByName("ID_LOTE_ABATE").setAsFloat(Lote);
    Q.Open();
}

// The print state of one slip: the page and its data.
struct QuadroAbate {
    // Page and data are held by reference and must outlive this object. The flag is true for
    // layout J and false for layout I.
    PaginaRomaneio& p;
    const DadosAbateTexto& d;
    bool j;

    // Returns a reference into the page's state, so moving the line here also moves where impF()
    // prints and what quebra() tests.
    int& linha() { return p.estado.linha; }
    void impF(int Coluna, std::string_view Texto, Attributes A) { p.impressora.ImpF(linha(), Coluna, Texto, A); }
    void negrito(int Coluna, std::string_view Texto) { impF(Coluna, Texto, {textprint::negrito}); }

    // The header, from line 1; the current line becomes 8.
    void cabecalho() {
        // The header goes to fixed lines whatever the current line is, which is why quebra() can
        // reuse it on each new page.
        const CabecalhoAbateTexto& c = d.cabecalho;
        p.impressora.ImpF(1, 2, c.razaoEmpresa, {textprint::expandido});
        p.impressora.ImpF(2, 25, "ROMANEIO DE ABATE", {textprint::expandido});
        p.imp(3, 1, "LOTE......:");
        p.imp(3, 13, MascaraRomaneio(c.lote, "00000"));
        p.imp(3, 20, "DATA:");
        p.imp(3, 27, c.dataAbate);
        p.imp(3, 50, "IMPRESSO EM:");
        p.imp(3, 63, c.dataImpressa);
        p.imp(4, 1, "PECUARISTA:");
        // From column 13, 36 characters end at column 48, just clear of the right-hand labels at
        // 50.
        p.imp(4, 13, InicioTexto(c.pecuarista, 36));
        p.imp(4, 50, "USUARIO....:");
        p.imp(4, 63, c.usuario);
        p.imp(5, 1, "FAZENDA...:");
        p.imp(5, 13, InicioTexto(c.fazenda, 36));
        p.imp(5, 50, "CIDADE.....:");
        p.imp(5, 63, InicioTexto(c.cidade, 24));
        p.imp(6, 1, "COMPRADOR.:");
        p.imp(6, 13, InicioTexto(c.assessor, 36));
        p.imp(6, 50, "CONTRATO...:");
        p.imp(6, 63, MascaraRomaneio(c.contrato, "0"));
        p.imp(7, 1, RepeteCaractere(U'-', 90));
        linha() = kCorpoSeguinteAbate;
    }

    // Turns the page once the current line has reached the limit, and otherwise does nothing.
    // Callers can go on writing straight away, since the repeated header leaves the line at 8.
    // corpo() calls it after every head, the last included, so the closing rule may open a new
    // page.
    void quebra() {
        if (linha() < kLinhaQuebraRomaneio)
            return;
        p.impressora.Novapagina();
        linha() = 1;
        p.estado.coluna = 0;
        p.imp(1, 1, "");
        linha() = 2;
        cabecalho();
    }

    // Draws on the current line without advancing it; the caller moves on.
    void regua() { p.escreve(1, RepeteCaractere(U'-', 90)); }

    // Relies on cabecalho() having just run, because the titles go to whatever line is current.
    void corpo() {
        p.escreve(1, "SEQ");
        p.escreve(5, "DESCRICAO");
        p.escreve(15, "BANDA1");
        p.escreve(22, "BANDA2");
        p.escreve(29, "PESO");
        if (j) {
            negrito(36, "BANDA1");
            negrito(43, "BANDA2");
            negrito(50, "PESO");
            p.escreve(57, "@/CAB");
            p.escreve(63, "DESTINO");
            p.escreve(73, "CLASSIFICACAO");
        } else {
            p.escreve(36, "@/CAB");
            p.escreve(44, "CLASSIFICACAO");
        }
        linha() += 1;
        regua();
        linha() = kPrimeiraCabecaAbate;
        for (const CabecaAbateTexto& c : d.cabecas) {
            p.escreve(1, MascaraRomaneio(c.sequenciaAbate, "000"));
            p.escreve(5, InicioTexto(c.especie, 10));
            // Weight columns stand seven apart, one more than the six characters of the mask.
            p.escreve(15, MascaraRomaneio(c.peso1, "000.00"));
            p.escreve(22, MascaraRomaneio(c.peso2, "000.00"));
            p.escreve(29, MascaraRomaneio(c.pesoTotal, "000.00"));
            if (j) {
                negrito(36, MascaraRomaneio(c.peso1Descontado, "000.00"));
                negrito(43, MascaraRomaneio(c.peso2Descontado, "000.00"));
                negrito(50, MascaraRomaneio(c.pesoTotalDescontado, "000.00"));
                p.escreve(57, MascaraRomaneio(c.pesoArroba, "00.00"));
                // Here the record's classification is the typification and goes under DESTINO; the
                // weight range goes under CLASSIFICACAO. In the summary's groups the
                // classification field already holds the weight range.
                p.escreve(63, InicioTexto(c.classificacao, 9));
                // 17 characters from column 73 end at 89, inside the 90 of the rule.
                p.escreve(73, InicioTexto(c.faixaPeso, 17));
            } else {
                p.escreve(36, MascaraRomaneio(c.pesoArroba, "00.00"));
                p.escreve(44, InicioTexto(c.faixaPeso, 17));
            }
            linha() += 1;
            quebra();
        }
        regua();
        linha() += 1;
    }

    // The break is tested before the title and then before each group, so title and column
    // headings are never parted from each other by a new page.
    void resumo() {
        quebra();
        linha() += 1;
        negrito(36, "RESUMO DO ROMANEIO");
        linha() += 1;
        if (j) {
            // Only the first entry names its type: the list's type is deduced from it and the
            // other entries convert to it.
            for (const auto& [col, texto] : {std::pair{1, "ESPECIE"}, {9, "DESTINO"}, {19, "CLASSIFICACAO"},
                                             {37, "CBCS"}, {42, "PESO BRUTO"}, {54, "QUEBRA"}, {62, "PESO LIQUIDO"},
                                             {76, "MED. KG"}, {84, "MED. @"}})
                p.escreve(col, texto);
        } else {
            for (const auto& [col, texto] : {std::pair{1, "ESPECIE"}, {9, "CLASSIFICACAO"}, {27, "CBCS"},
                                             {32, "PESO BRUTO"}, {46, "@"}, {54, "MED. KG"}, {62, "MED. @"}})
                p.escreve(col, texto);
        }
        linha() += 1;
        for (const GrupoAbateTexto& g : d.grupos) {
            quebra();
            p.escreve(1, InicioTexto(g.especie, 8));
            if (j) {
                p.escreve(9, InicioTexto(g.destino, 9));
                p.escreve(19, InicioTexto(g.classificacao, 17));
                p.escreve(37, MascaraRomaneio(g.qtdeCabecas, "0000"));
                p.escreve(42, MascaraRomaneio(g.pesoBruto, "0000.00"));
                p.escreve(54, MascaraRomaneio(g.quebraPeso, "000.00"));
                p.escreve(62, MascaraRomaneio(g.pesoLiquido, "0000.00"));
                p.escreve(76, MascaraRomaneio(g.mediaKg, "000.00"));
                p.escreve(84, MascaraRomaneio(g.mediaKgArroba, "00.00"));
            } else {
                p.escreve(9, InicioTexto(g.classificacao, 17));
                p.escreve(27, MascaraRomaneio(g.qtdeCabecas, "0000"));
                p.escreve(32, MascaraRomaneio(g.pesoBruto, "0000.00"));
                // The query gives arrobas just for the averages, so the gross weight is converted
                // here.
                p.escreve(46, MascaraRomaneio(EmArrobas(g.pesoBruto), "00.00"));
                p.escreve(54, MascaraRomaneio(g.mediaKg, "000.00"));
                p.escreve(62, MascaraRomaneio(g.mediaKgArroba, "00.00"));
            }
            linha() += 1;
        }
        regua();
        linha() += 1;
        // Tested again so that the total line does not go past the page limit after the rule.
        quebra();
        const TotaisAbateTexto& t = d.totais;
        if (j) {
            negrito(19, "TOTAL:");
            p.escreve(37, MascaraRomaneio(t.qtdeCabecas, "0000"));
            p.escreve(42, MascaraRomaneio(t.pesoBruto, "0000.00"));
            p.escreve(54, MascaraRomaneio(t.quebraPeso, "000.00"));
            p.escreve(62, MascaraRomaneio(t.pesoLiquido, "0000.00"));
            p.escreve(76, MascaraRomaneio(t.mediaKg, "000.00"));
        } else {
            negrito(9, "TOTAL:");
            p.escreve(27, MascaraRomaneio(t.qtdeCabecas, "0000"));
            p.escreve(32, MascaraRomaneio(t.pesoBruto, "0000.00"));
            p.escreve(46, MascaraRomaneio(EmArrobas(t.pesoBruto), "00.00"));
            p.escreve(54, MascaraRomaneio(t.mediaKg, "000.00"));
            p.escreve(62, MascaraRomaneio(EmArrobas(t.mediaKg), "00.00"));
        }
    }
};

void imprimeAbateTexto(textprint::TextPrinter& Impressora, bool Imprime, const std::string& Arquivo, double Lote,
                       bool LayoutJ) {
    // All data is read before the print job starts, so no query runs while the page is being
    // written.
    const DadosAbateTexto d = LeDadosAbateTexto(Lote, !LayoutJ);
    ExecutaRomaneio(Impressora, 90, textprint::Pitch::S12cpp, Imprime, Arquivo, [&] {
        PaginaRomaneio pagina(Impressora);
        EscreveRomaneioAbateTexto(pagina, d, LayoutJ);
    });
}

} // namespace

// The switch affects only three header fields; heads and groups are read alike for both layouts.
DadosAbateTexto LeDadosAbateTexto(double IdLoteAbate, bool LayoutI) {
    DadosAbateTexto d;
    {
        db::Query q;
        abreAbate(q, sqlCabecalhoAbate(), IdLoteAbate);
        // Without a header row the fields keep their initial values and the heads are still read.
        if (!q.IsEmpty()) {
            CabecalhoAbateTexto& c = d.cabecalho;
            auto t = [&q](const char* Campo) { return q.FieldByName(Campo).asString(); };
            c.razaoEmpresa = t("RAZAO_EMPRESA");
            c.lote = q.FieldByName("LOTE").asFloat();
            c.dataImpressa = t("DATA_IMPRESSA");
            c.dataAbate = t("DATA_ABATE");
            c.pecuarista = t("PECUARISTA");
            c.usuario = t("USUARIO");
            c.assessor = t("ASSESSOR");
            c.fazenda = t("FAZENDA");
            c.cidade = t("CIDADE");
            c.contrato = q.FieldByName("CONTRATO").asFloat();
        }
    }
    if (LayoutI) {
        // Must follow the header query, which would otherwise overwrite these three fields. Lot,
        // dates, user, buyer and contract stay as the query gave them.
        const CabecalhoRomaneio lote = CabecalhoLoteRomaneio(IdLoteAbate);
        d.cabecalho.pecuarista = lote.pecuarista;
        d.cabecalho.fazenda = lote.propriedade;
        d.cabecalho.cidade = lote.cidade;
    }
    {
        db::Query q;
        abreAbate(q, sqlCabecasAbate(), IdLoteAbate);
        for (q.First(); !q.Eof(); q.Next()) {
            auto v = [&q](const char* Campo) { return q.FieldByName(Campo).asFloat(); };
            CabecaAbateTexto c;
            c.sequenciaAbate = v("SEQUENCIA_ABATE");
            c.especie = q.FieldByName("ESPECIE").asString();
            c.peso1 = v("PESO1");
            c.peso2 = v("PESO2");
            c.pesoTotal = v("PESO_TOTAL");
            c.peso1Descontado = v("PESO1_DESCONTADO");
            c.peso2Descontado = v("PESO2_DESCONTADO");
            c.pesoTotalDescontado = v("PESO_TOTAL_DESCONTADO");
            c.pesoArroba = v("PESO_ARROBA");
            c.classificacao = q.FieldByName("CLASSIFICACAO").asString();
            c.faixaPeso = q.FieldByName("FAIXA_PESO").asString();
            d.cabecas.push_back(c);
        }
    }
    db::Query q;
    abreAbate(q, sqlResumoAbate(), IdLoteAbate);
    for (q.First(); !q.Eof(); q.Next()) {
        auto v = [&q](const char* Campo) { return q.FieldByName(Campo).asFloat(); };
        GrupoAbateTexto g;
        g.especie = q.FieldByName("ESPECIE").asString();
        g.destino = q.FieldByName("DESTINO").asString();
        g.classificacao = q.FieldByName("CLASSIFICACAO").asString();
        g.desconto = v("DESCONTO");
        g.qtdeCabecas = v("QTDE_CABECAS");
        g.pesoBruto = v("PESO_BRUTO");
        g.quebraPeso = v("QUEBRA_PESO");
        g.pesoLiquido = v("PESO_LIQUIDO");
        g.mediaKg = v("MEDIA_KG");
        g.mediaKgArroba = v("MEDIA_KG_ARROBA");
        d.grupos.push_back(g);
        // Each row repeats the same totals, so assigning them again changes nothing; without
        // groups they keep their initial values. The values are matched by position, net before
        // loss, although layout J prints the loss first.
        d.totais = {v("QTDE_CABECAS_TOTAL"), v("PESO_BRUTO_TOTAL"), v("PESO_LIQUIDO_TOTAL"), v("QUEBRA_PESO_TOTAL"),
                    v("MEDIA_KG_TOTAL")};
    }
    return d;
}

// Resetting the state first lets a page object be used again without carrying over its old line.
void EscreveRomaneioAbateTexto(PaginaRomaneio& Pagina, const DadosAbateTexto& Dados, bool LayoutJ) {
    Pagina.estado = {};
    QuadroAbate q{Pagina, Dados, LayoutJ};
    q.cabecalho();
    q.corpo();
    q.resumo();
}

// Passing false also makes the reading take rancher, farm and city from CabecalhoLoteRomaneio().
void ImprimeRomaneioLayoutI(textprint::TextPrinter& Impressora, bool Imprime, const std::string& Arquivo,
                            double IdLoteAbate) {
    imprimeAbateTexto(Impressora, Imprime, Arquivo, IdLoteAbate, false);
}

// Passing true keeps rancher, farm and city from the order's own header query.
void ImprimeRomaneioLayoutJ(textprint::TextPrinter& Impressora, bool Imprime, const std::string& Arquivo,
                            double IdLoteAbate) {
    imprimeAbateTexto(Impressora, Imprime, Arquivo, IdLoteAbate, true);
}

} // namespace orbek
