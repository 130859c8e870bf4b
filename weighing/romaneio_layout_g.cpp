/*
 * Reads the weighings of one batch with three statements and lays them out as a text report: a
 * header on each page, the weighings in two columns, then a summary per product with group and
 * grand totals. Sorting, numbering, rounding and totals are done in SQL, and LeDadosLayoutG
 * gathers all the results into a DadosLayoutG before a line is printed. QuadroG prints from that
 * data; header, body and summary share the current line in the page's estado, so they must run in
 * that order. The screen and per-batch entry points both end in EscreveRomaneioLayoutG.
 */
#include "weighing/romaneio_layout_g.h"

#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "weighing/romaneio_layouts.h"

namespace orbek {

namespace {

using textprint::Attributes;

// Rows of each column of a page, and the first body line.
constexpr int kLinhasColunaG = 56;
// 112 weighings fill a page, 56 on the left and then 56 on the right; corpo() divides by this to
// find how many fall on the last page.
constexpr int kPorPaginaG = 2 * kLinhasColunaG;
constexpr int kPrimeiraLinhaCorpoG = 9;

// The weighings of the batch with product text, condemnation and sort key.
constexpr const char* kBaseG =
    "with b as (\n"
    "  select c.id_carcaca_pesagem, c.id_tipificacao_gado,\n"
    "         coalesce(c.peso1, 0) as peso1, coalesce(c.peso2, 0) as peso2,\n"
    "         coalesce(c.peso1, 0) + coalesce(c.peso2, 0) as total,\n"
    "         substr(coalesce(e.descricao, '') || ' ' ||\n"
    "                coalesce(case when q.descricao = 'NORMAL' then cl.descricao else q.descricao end, ''), 1, 18)\n"
    "           as produto,\n"
    "         coalesce(t.condenacao, 0) = 1 and coalesce(t.desconto, 0) <> 0 as condenacao_texto,\n"
    "         coalesce(t.condenacao, 0) = 1 and coalesce(t.desconto, 0) > 0 as condenado,\n"
    "         t.descricao as tipificacao,\n"
    "         case when coalesce(t.condenacao, 0) = 1 and coalesce(t.desconto, 0) > 0 then\n"
    "                case t.descricao when 'TF' then 3 when 'CONSERVA' then 4 else 5 end\n"
    "              else case q.descricao when 'NORMAL' then 0 when 'REGULAR' then 1 when 'FRACO' then 2 else 5 end\n"
    "         end as ordenacao\n"
    "    from orbek_pec.carcaca_pesagem c\n"
    "    left join orbek_pec.especie_gado e on e.id_especie_gado = c.id_especie_gado\n"
    "    left join orbek_pec.classificacao_pesagem cl on cl.id_classificacao_pesagem = c.id_classificacao_pesagem\n"
    "    left join orbek_pec.qualidade_carcaca q on q.id_qualidade_carcaca = c.id_qualidade_carcaca\n"
    "    left join orbek_pec.tipificacao_gado t on t.id_tipificacao_gado = c.id_tipificacao_gado\n"
    "   where c.id_lote_abate = :ID_LOTE_ABATE::double precision)\n";

// The inner join needs a purchase order: a batch without one gives no row, and LeDadosLayoutG then
// leaves the header at its defaults. The two names are left joins, so a missing entity does not
// lose the row. Missing times become empty text, which cabecalho() tests for.
std::string sqlCabecalhoG() {
    return "/*PRG# 3362*/\n"
           "select to_char(o.data_abate, 'dd/mm/yyyy') as \"DATA_ABATE\", ea.nome as \"ASSESSOR\",\n"
           "       ep.nome as \"PECUARISTA\", l.numero_lote as \"LOTE\",\n"
           "       coalesce(to_char(l.data_inicio, 'hh24:mi'), '') as \"HORA_INICIO\",\n"
           "       coalesce(to_char(l.data_fim, 'hh24:mi'), '') as \"HORA_FIM\"\n"
           "  from orbek_pec.lote_abate l\n"
           "  join orbek_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
           "  left join orbek_ven.entidade ea on ea.id_entidade = o.id_entidade_acessor\n"
           "  left join orbek_ven.entidade ep on ep.id_entidade = o.id_entidade_proprietario\n"
           " where l.id_lote_abate = :ID_LOTE_ABATE::double precision";
}

// Rows are numbered by sort key, 20-character text, weight descending and id; the id settles ties,
// so unchanged data gives the same numbers again. rpad also cuts: an 18-character product and the
// blank leave one character for the typification. The text expression stands in both the column
// and the window, and the two must change together. Key 5 holds the other condemnations as well as
// rows with another or no quality.
std::string sqlCorpoG() {
    return std::string("/*PRG# 3362*/\n") + kBaseG +
           "select row_number() over w::double precision as \"numero_carcaca\",\n"
           "       rpad(b.produto || ' ' || case when b.condenacao_texto then coalesce(b.tipificacao, '') else '' end,\n"
           "            20) as \"Espécie\",\n"
           "       b.peso1 as \"Peso\", b.peso2 as \"Peso2\", b.total as \"Total\"\n"
           "  from b\n"
           "window w as (order by b.ordenacao, rpad(b.produto || ' ' || case when b.condenacao_texto\n"
           "                      then coalesce(b.tipificacao, '') else '' end, 20), b.total desc, b.id_carcaca_pesagem)\n"
           " order by 1";
}

// Each line's weight is rounded to one decimal before the group and grand totals add it up, so the
// printed weights agree with the printed totals. Averages divide that rounded weight: 1000.5 over
// 4 heads is 250.125, which gives 250.1. Each line counts at least one weighing, so no division
// meets zero. The window functions repeat the totals on each row, and resumo() takes them from the
// row where it needs them.
std::string sqlResumoG() {
    return std::string("/*PRG# 3362*/\n") + kBaseG +
           ", g as (\n"
           "  select case when b.condenado then substr(b.produto || '-' || coalesce(b.tipificacao, ''), 1, 18)\n"
           "              else b.produto end as especie,\n"
           "         case when b.condenado then 1 else 0 end as condenado, b.ordenacao,\n"
           "         round(sum(b.total)::numeric, 1) as peso, count(*)::numeric as quantidade\n"
           "    from b\n"
           "   group by 1, 2, b.ordenacao, b.id_tipificacao_gado)\n"
           "select g.especie as \"ESPECIE\", g.condenado as \"CONDENADO\",\n"
           "       g.quantidade::double precision as \"QUANTIDADE\", g.peso::double precision as \"PESO\",\n"
           "       round(g.peso / g.quantidade, 1)::double precision as \"MEDIA\",\n"
           "       (row_number() over (partition by g.condenado order by g.ordenacao, g.especie))::double precision\n"
           "         as \"POSICAO_GRUPO\",\n"
           "       (count(*) over (partition by g.condenado))::double precision as \"TOTAL_LINHA\",\n"
           "       (sum(g.quantidade) over (partition by g.condenado))::double precision as \"QUANTIDADE_GRUPO\",\n"
           "       (sum(g.peso) over (partition by g.condenado))::double precision as \"PESO_GRUPO\",\n"
           "       round(sum(g.peso) over (partition by g.condenado) / sum(g.quantidade) over (partition by g.condenado),\n"
           "             1)::double precision as \"MEDIA_GRUPO\",\n"
           "       (sum(g.quantidade) over ())::double precision as \"QUANTIDADE_TOTAL\",\n"
           "       (sum(g.peso) over ())::double precision as \"PESO_TOTAL\",\n"
           "       round(sum(g.peso) over () / sum(g.quantidade) over (), 1)::double precision as \"MEDIA_TOTAL\"\n"
           "  from g\n"
           " order by g.condenado, g.ordenacao, g.especie";
}

// Each statement names its one parameter ID_LOTE_ABATE, and one added here must do the same. The
// text is set first because the parameter is looked up by its name in it.
db::Query& abreG(db::Query& Q, const std::string& Sql, double Lote) {
    Q.SQL().setText(Sql);
    Q.ParamByName("ID_LOTE_ABATE").setAsFloat(Lote);
    Q.Open();
    return Q;
}

// The print state of one report: the page, the column offset (0 or 40), the row counter of the
// current column, the right column in use, and the line of the closing rule.
struct QuadroG {
    // Both references belong to the caller and must outlive the report. p.estado.linha is the one
    // line position that the methods below share.
    PaginaRomaneio& p;
    const DadosLayoutG& d;
    int offset = 0;
    // The value 1 means that the column's headings are still to be printed; a column change and a
    // page break both set it back.
    int contador = 1;
    bool direita = false;
    // Taken from the left column, which on the last page is never shorter than the right one, so
    // the rule clears both.
    int linhaFechamento = 0;

    // Styled text goes straight to the printer and leaves p.estado alone, so the callers move the
    // line themselves.
    void impF(int Linha, int Coluna, std::string_view Texto, Attributes A) {
        p.impressora.ImpF(Linha, Coluna, Texto, A);
    }

    // The header, from line 1; the current line becomes 6.
    void cabecalho() {
        const CabecalhoLayoutG& c = d.cabecalho;
        impF(1, 20, "RELATORIO DE PESAGENS", {textprint::expandido});
        p.imp(3, 1, "DATA......:");
        p.imp(3, 14, c.dataAbate);
        p.imp(3, 60, "LOTE...:");
        p.imp(3, 70, MascaraRomaneio(c.lote, "0000"));
        p.imp(4, 1, "FORNECEDOR:");
        p.imp(4, 14, c.assessor);
        // A batch without a start prints neither the label nor the time; the end time below
        // follows the same rule.
        if (!AparaTexto(c.horaInicio).empty()) {
            p.imp(4, 60, "INICIO.:");
            p.imp(4, 70, c.horaInicio);
        }
        p.imp(5, 1, "PECUARISTA:");
        p.imp(5, 14, c.pecuarista);
        if (!AparaTexto(c.horaFim).empty()) {
            p.imp(5, 60, "TERMINO:");
            p.imp(5, 70, c.horaFim);
        }
        p.estado.linha = 6;
    }

    // Puts the column state back to the left side, so that corpo() prints the headings again with
    // its next weighing. The header leaves the line at 6, where a summary that was interrupted
    // goes on.
    void novaPagina() {
        p.impressora.Novapagina();
        p.estado.linha = 1;
        offset = 0;
        contador = 1;
        direita = false;
        p.imp(1, 1, "");
        p.estado.linha = 2;
        cabecalho();
    }

    // True when the page broke.
    bool quebra() {
        // A line equal to the limit already breaks. corpo() tests after writing a row, so a
        // weighing may stand on the limit line itself; resumo() tests before writing, so its
        // product lines stay above it.
        if (p.estado.linha < kLinhaQuebraRomaneio)
            return false;
        novaPagina();
        return true;
    }

    void regua(int Linha, int Coluna, char32_t Caractere, int Tamanho) {
        p.imp(Linha, Coluna, RepeteCaractere(Caractere, Tamanho));
    }

    void corpo() {
        const auto n = static_cast<int>(d.pesagens.size());
        const int paginas = (n + kPorPaginaG - 1) / kPorPaginaG;
        const int ultimaPagina = n - kPorPaginaG * (paginas - 1);
        // The integer half rounds down, so an odd count leaves the extra weighing on the left: 5
        // on the page give 3 and 2.
        const int fimEsquerdaUltima = n - ultimaPagina / 2;
        linhaFechamento = p.estado.linha;
        int naEsquerda = 0;
        for (int i = 0; i < n; ++i) {
            const PesagemLayoutG& r = d.pesagens[static_cast<std::size_t>(i)];
            // Headings are printed only once a weighing arrives for the column, so a batch of one
            // weighing shows no headings on the right.
            if (contador == 1) {
                if (!direita)
                    naEsquerda = 0;
                regua(6, offset + 1, U'=', 40);
                impF(7, offset + 1, "SEQ  PRODUTO             PESO KGS", {textprint::comp17});
                regua(8, offset + 1, U'=', 40);
                p.estado.linha = kPrimeiraLinhaCorpoG;
            }
            // By its masks the row takes 3 + 2 + 20 + 5 + 3 + 5 + 3 + 5 = 46 characters, more than
            // the 40 columns of half a page, hence the condensed print.
            impF(p.estado.linha, offset + 1,
                 MascaraRomaneio(r.numero, "000") + "  " + InicioTexto(r.produto, 20) + MascaraRomaneio(r.peso1, "000.0") +
                     " + " + MascaraRomaneio(r.peso2, "000.0") + " = " + MascaraRomaneio(r.total, "000.0"),
                 {textprint::comp17});
            ++contador;
            if (!direita)
                ++naEsquerda;
            // The left column ends at half the batch, at the limit line or at the last page's
            // half, whichever comes first. The first test counts only up to 112 weighings: from
            // 113 on it asks for at least 57 rows, and a column holds 56.
            if (!direita && (naEsquerda >= n - n / 2 || p.estado.linha >= kLinhaQuebraRomaneio ||
                             i + 1 == fimEsquerdaUltima)) {
                // Noted now, one line below the last row on the left, because the right column
                // starts the line count again.
                linhaFechamento = p.estado.linha + 1;
                p.estado.linha = 8;
                offset = 40;
                contador = 1;
                direita = true;
            }
            // A last weighing that fills the page: the closing rule goes on the new page's first
            // free line, under its header.
            if (quebra() && i + 1 == n)
                linhaFechamento = p.estado.linha;
            p.estado.linha += 1;
        }
        regua(linhaFechamento, 1, U'=', 80);
        // The summary goes on from the rule. After a full left column the rule lies past the
        // limit, and the first quebra() of resumo() opens a new page.
        p.estado.linha = linhaFechamento;
    }

    // Rotulo replaces Texto when it is not null. The line is not moved here, and product lines and
    // totals share these columns so that their figures align.
    void linhaResumo(const char* Rotulo, const std::string& Texto, double Quantidade, double Peso, double Media,
                     const char* MascaraQtde) {
        const int l = p.estado.linha;
        impF(l, 1, Rotulo ? std::string(Rotulo) : Texto, {textprint::comp17});
        impF(l, 25, MascaraRomaneio(Quantidade, MascaraQtde), {textprint::comp17});
        impF(l, 41, MascaraRomaneio(Peso, "00000.0"), {textprint::comp17});
        impF(l, 60, MascaraRomaneio(Media, "0000.0"), {textprint::comp17});
    }

    // Relies on the statement's order: a group opens at position 1 and closes when the position
    // equals totalLinha, so a group of one line does both in the same turn. An empty summary
    // prints nothing, not even the grand total.
    void resumo(bool PorLote) {
        const char* qtde = PorLote ? "0000" : "0000.0";
        quebra();
        p.estado.linha += 1;
        const auto total = d.resumo.size();
        for (std::size_t i = 0; i < total; ++i) {
            const ResumoLayoutG& r = d.resumo[i];
            quebra();
            if (r.posicaoGrupo == 1) {
                // A title block and its first line always share a page.
                if (p.estado.linha + 4 >= kLinhaQuebraRomaneio)
                    novaPagina();
                if (r.condenado)
                    impF(p.estado.linha, 10, "RESUMO DE ANIMAIS SEQUESTRADOS", {textprint::expandido});
                else
                    impF(p.estado.linha, 20, "RESUMO DE PESAGENS", {textprint::expandido});
                regua(++p.estado.linha, 1, U'=', 80);
                const int l = ++p.estado.linha;
                impF(l, 1, "TIPO", {textprint::comp17});
                impF(l, 21, "QTD.ANIMAIS", {textprint::comp17});
                impF(l, 41, "PESO KGS", {textprint::comp17});
                impF(l, 60, " MEDIA", {textprint::comp17});
                regua(++p.estado.linha, 1, U'=', 80);
                ++p.estado.linha;
            }
            linhaResumo(nullptr, r.especie, r.quantidade, r.peso, r.media, qtde);
            // The product line stands at most one line above the limit, so the three lines added
            // here end at most two lines past it, on the same page as the group's last product.
            if (r.posicaoGrupo == r.totalLinha) {
                regua(++p.estado.linha, 1, U'-', 80);
                ++p.estado.linha;
                linhaResumo("TOTAIS:", {}, r.quantidadeGrupo, r.pesoGrupo, r.mediaGrupo, qtde);
                regua(++p.estado.linha, 1, U'=', 80);
            }
            // The grand total would take the next line and its rule the one after; breaking here
            // keeps the two together.
            if (p.estado.linha + 1 >= kLinhaQuebraRomaneio)
                novaPagina();
            if (i + 1 == total) {
                ++p.estado.linha;
                linhaResumo("TOTAL GERAL:", {}, r.quantidadeTotal, r.pesoTotal, r.mediaTotal, qtde);
                regua(++p.estado.linha, 1, U'*', 80);
            }
            p.estado.linha += 1;
        }
    }
};

} // namespace

// The first two queries end with their blocks, before the next statement runs. A batch without
// weighings gives two empty lists, which corpo() and resumo() both accept.
DadosLayoutG LeDadosLayoutG(double IdLoteAbate) {
    DadosLayoutG d;
    {
        db::Query q;
        abreG(q, sqlCabecalhoG(), IdLoteAbate);
        if (!q.IsEmpty()) {
            d.cabecalho.dataAbate = q.FieldByName("DATA_ABATE").asString();
            d.cabecalho.assessor = q.FieldByName("ASSESSOR").asString();
            d.cabecalho.pecuarista = q.FieldByName("PECUARISTA").asString();
            d.cabecalho.lote = q.FieldByName("LOTE").asFloat();
            d.cabecalho.horaInicio = q.FieldByName("HORA_INICIO").asString();
            d.cabecalho.horaFim = q.FieldByName("HORA_FIM").asString();
        }
    }
    {
        db::Query q;
        abreG(q, sqlCorpoG(), IdLoteAbate);
        // Rows are kept in the statement's order; corpo() prints them as they come and does not
        // sort.
        for (q.First(); !q.Eof(); q.Next())
            d.pesagens.push_back({q.FieldByName("numero_carcaca").asFloat(), q.FieldByName("Espécie").asString(),
                                  q.FieldByName("Peso").asFloat(), q.FieldByName("Peso2").asFloat(),
                                  q.FieldByName("Total").asFloat()});
    }
    db::Query q;
    abreG(q, sqlResumoG(), IdLoteAbate);
    for (q.First(); !q.Eof(); q.Next()) {
        ResumoLayoutG r;
        auto v = [&q](const char* Campo) { return q.FieldByName(Campo).asFloat(); };
        r.especie = q.FieldByName("ESPECIE").asString();
        // The statement gives 1 or 0, which floating point holds exactly, so the comparison needs
        // no tolerance.
        r.condenado = v("CONDENADO") == 1;
        r.quantidade = v("QUANTIDADE");
        r.peso = v("PESO");
        r.media = v("MEDIA");
        r.posicaoGrupo = static_cast<int>(v("POSICAO_GRUPO"));
        r.totalLinha = static_cast<int>(v("TOTAL_LINHA"));
        r.quantidadeGrupo = v("QUANTIDADE_GRUPO");
        r.pesoGrupo = v("PESO_GRUPO");
        r.mediaGrupo = v("MEDIA_GRUPO");
        r.quantidadeTotal = v("QUANTIDADE_TOTAL");
        r.pesoTotal = v("PESO_TOTAL");
        r.mediaTotal = v("MEDIA_TOTAL");
        d.resumo.push_back(r);
    }
    return d;
}

// Clearing estado and building a new QuadroG make the report start at the left column, whatever
// the page object was used for before. The header has to come first because corpo() takes its
// starting line from it.
void EscreveRomaneioLayoutG(PaginaRomaneio& Pagina, const DadosLayoutG& Dados, bool PorLote) {
    Pagina.estado = {};
    QuadroG g{Pagina, Dados};
    g.cabecalho();
    g.corpo();
    g.resumo(PorLote);
}

// Prints the whole batch: the head range in C plays no part. C.impressora must not be null, which
// ImprimeRomaneioTexto checks before it gets here.
void ImprimeRomaneioLayoutG(ContextoRomaneio& C) {
    const DadosLayoutG d = LeDadosLayoutG(C.idLoteAbate);
    PaginaRomaneio pagina(*C.impressora);
    EscreveRomaneioLayoutG(pagina, d, false);
}

void ImprimeRomaneioLayoutGLote(textprint::TextPrinter& Impressora, bool Imprime, const std::string& Arquivo,
                                double IdLoteAbate) {
    // Read before the printer frame is entered, so a statement that throws does so before any
    // output is begun.
    const DadosLayoutG d = LeDadosLayoutG(IdLoteAbate);
    ExecutaRomaneio(Impressora, 80, textprint::Pitch::S10cpp, Imprime, Arquivo, [&] {
        PaginaRomaneio pagina(Impressora);
        EscreveRomaneioLayoutG(pagina, d, true);
    });
}

} // namespace orbek
