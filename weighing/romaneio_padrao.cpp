/*
 * Lays a slip out as text cells at fixed columns, taking the rows from a FonteRomaneio and writing
 * them through a PaginaRomaneio. Every step shares the page's estado: the current line, the column
 * offset and half-line flag of the two-across body, and the counter of single weighings. A slip
 * resets that state, then writes header, body and totals in this order, each starting from the
 * line where the one before left the cursor. The sub-layout chooses between the two-across and
 * full-line bodies and between per-species tables and one combined table, while VarianteRomaneio
 * supplies masks and a few columns.
 */
#include "weighing/romaneio_padrao.h"

#include "frame/rotinas.h"

namespace orbek {

namespace {

bool vazioRom(const std::string& Texto) { return AparaTexto(Texto).empty(); }

// The acronym as printed: "N" leaves the column empty.
std::string siglaRom(const std::string& Sigla) { return Sigla == "N" ? std::string() : Sigla; }

// Table headings are built by joining these pieces while the cells below are placed by column
// number, so the two line up only if each piece is exactly Tamanho characters wide.
std::string dir(const std::string& Texto, int Tamanho) { return AlinhaDireitaCorta(Texto, Tamanho); }
std::string esq(const std::string& Texto, int Tamanho) { return AlinhaEsquerdaCorta(Texto, Tamanho); }

// The header's rows in order (label at col 1, value at col 14, right label and value at col 70).
struct LinhaCabecalhoRom {
    const char* rotulo;
    std::string valor;
    // Null leaves the right half of the row empty; the two fields after it are then not read.
    const char* rotuloDireita;
    // Chosen so that the label ends close before the value at column 70: "SEQUENCIA:" has 10
    // characters and starts at 60, "LOTE:" has 5 and starts at 65.
    int colunaRotulo;
    std::string valorDireita;
};

// "OBS:" with the remarks: up to 75 characters on its line, the next (at most 150) on the line
// below at col 14. Leaves the cursor on the last line written.
void observacoesRom(PaginaRomaneio& P, const std::string& Obs) {
    P.escreve(1, "OBS:");
    if (TamanhoTexto(Obs) <= 75) {
        P.escreve(14, Obs);
        return;
    }
    // Remarks of 200 characters put 1 to 75 here and 76 to 200 on the next line; with 300, the
    // second line stops at character 225.
    P.escreve(14, InicioTexto(Obs, 75));
    P.estado.linha += 1;
    P.escreve(14, TrechoTexto(Obs, 76, 150));
}

void cabecalhoRom(PaginaRomaneio& P, const std::vector<LinhaCabecalhoRom>& Linhas, const CabecalhoRomaneio& C) {
    for (const LinhaCabecalhoRom& l : Linhas) {
        // The line advances before each row, so the cursor must come in on the line above the
        // header. Entered at line L, row n lands on L + n and the remarks follow the last row;
        // EscreveCabecalhoCurto relies on this to find a row again.
        P.estado.linha += 1;
        P.escreve(1, l.rotulo);
        P.escreve(14, l.valor);
        if (l.rotuloDireita) {
            P.escreve(l.colunaRotulo, l.rotuloDireita);
            P.escreve(70, l.valorDireita);
        }
    }
    P.estado.linha += 1;
    observacoesRom(P, C.observacoes);
}

// "QUANT. DE ANIMAIS:" line of a totals row.
void quantidadeAnimaisRom(PaginaRomaneio& P, const TotalizacaoRomaneio& T, const std::string& MascaraCabecas,
                          const std::string& MascaraPeso) {
    // Writes on the current line and leaves the cursor there, so callers move down themselves.
    // Each label ends before its value: "TOTAL:" takes columns 29 to 34 and the weight 35 to 44.
    P.escreve(1, "QUANT. DE ANIMAIS:");
    P.escreve(20, dir(MascaraRomaneio(T.qtdeCabecas, MascaraCabecas), 7));
    P.escreve(29, "TOTAL:");
    P.escreve(35, dir(MascaraRomaneio(T.totalFinal, MascaraPeso), 10));
    P.escreve(47, "Kg");
    P.escreve(51, "MEDIA:");
    P.escreve(57, dir(MascaraRomaneio(T.media, "########0.00"), 10));
    P.escreve(69, "Kg");
}

// Columns of a weighing on a body line (from the line's column offset): the single weighing's
// weight (after the counter at col 1), the two halves, "=", the total.
struct ColunasPesagemRom {
    // Offsets counted from 1 and added to the line's offset O. The single weighing's weight has a
    // place of its own because the counter, not a carcass number, stands before it.
    int pesoUnica, carcaca1, peso1, carcaca2, peso2, igual, total;
};

// A weighing's numbers: the halves, or the single-weighing counter (incremented first) and the
// weight; then "=", the total and, for a generated weighing, its mark right after the total.
void pesagemRom(PaginaRomaneio& P, const PesagemRomaneio& R, int O, const ColunasPesagemRom& C) {
    if (R.unica) {
        // The counter lives in the page's state, so it runs on through the whole slip and starts
        // again only when estado is reset. Because it is raised first, a counter at 4 prints as 5.
        P.escreve(O + 1, MascaraRomaneio(++P.estado.contadorUnica, "0000"));
        P.escreve(O + C.pesoUnica, MascaraRomaneio(R.peso1, "000.00"));
    } else {
        P.escreve(O + C.carcaca1, MascaraRomaneio(R.carcaca1, "0000"));
        P.escreve(O + C.peso1, MascaraRomaneio(R.peso1, "000.00"));
        P.escreve(O + C.carcaca2, MascaraRomaneio(R.carcaca2, "0000"));
        P.escreve(O + C.peso2, MascaraRomaneio(R.peso2, "000.00"));
    }
    P.escreve(O + C.igual, "=");
    const std::string total = MascaraRomaneio(R.total, "000.00");
    P.escreve(O + C.total, total);
    // The mark's place follows the printed length of the total. A six-character total at column 49
    // ends at 54 and the mark goes to 55, before the species at 58.
    if (R.gerada)
        P.escreve(O + C.total + TamanhoTexto(total), kMarcaPesagemGerada);
}

// A species block's opening: two lines down its description, a rule, and the cursor on the line
// of its "QUANT. DE ANIMAIS:".
void especieRom(PaginaRomaneio& P, const std::string& Descricao) {
    P.desce(2);
    P.escreve(1, Descricao);
    P.desce(1);
    P.regua(74);
    P.desce(1);
}

// Widths of a totals table: heads, weight and average columns.
struct LarguraTabelaRom {
    // After the 15-character description these give heads in columns 16 to 23, weight in 24 to 38
    // and average in 39 to 53.
    int quantidade = 8, peso = 15, media = 15;
};

// A class, typification or quality table: heading, rule, one line per row; a page-break check
// after every line (a break goes on at line 2 without the heading). The cursor ends on the last line.
void tabelaRom(PaginaRomaneio& P, const char* Titulo, const std::vector<LinhaTotalRomaneio>& Linhas, bool ComMedia,
               const LarguraTabelaRom& L, const std::string& MascaraQtde, const std::string& MascaraPeso) {
    // The heading and the rule are printed even when there are no rows; a caller that wants no
    // empty table has to test first, as is done for the classes.
    std::string titulo = esq(Titulo, 15) + dir("QTD.", L.quantidade) + dir("PESO", L.peso);
    if (ComMedia)
        titulo += dir("MEDIA", L.media);
    P.escreve(1, titulo);
    P.desce(1);
    P.regua(74);
    for (const LinhaTotalRomaneio& r : Linhas) {
        P.desce(1);
        P.escreve(1, esq(r.descricao, 15));
        P.escreve(16, dir(MascaraRomaneio(r.quantidade, MascaraQtde), L.quantidade));
        // The columns are summed from the widths, so a new width moves the cells and the heading
        // together.
        P.escreve(16 + L.quantidade, dir(MascaraRomaneio(r.peso, MascaraPeso), L.peso));
        if (ComMedia)
            P.escreve(16 + L.quantidade + L.peso, dir(MascaraRomaneio(r.media, "########0.00"), L.media));
    }
}

// "RESUMO": all species, when the range has weighings of at least one species.
void resumoRom(PaginaRomaneio& P, FonteRomaneio& F, int Regua, const std::string& MascaraCabecas,
               const std::string& MascaraPeso) {
    // The cursor moves down before the test, so a slip without species still ends two lines lower.
    P.desce(2);
    if (F.contaEspecies() <= 0)
        return;
    // Species 0 asks for the totals of all species together.
    const TotalizacaoRomaneio t = F.totalizacao(0);
    P.escreve(1, "RESUMO");
    P.desce(1);
    P.regua(Regua);
    P.desce(1);
    quantidadeAnimaisRom(P, t, MascaraCabecas, MascaraPeso);
}

// A slip's start: the cursor reset and, in "LAYOUT_A", the company's name centred on line 1.
// Gives the sub-layout in upper case.
std::string inicioRom(PaginaRomaneio& P, FonteRomaneio& F, const std::string& SubLayout) {
    // Later steps compare the sub-layout exactly with upper-case names, so they must be given this
    // result and not the configured text: "layout_a" would match none of them.
    std::string sub = MaiusculasRomaneio(SubLayout);
    // Clears what an earlier slip on the same page object may have left, such as a half-filled
    // line, a column offset or the single-weighing counter.
    P.estado = {};
    if (sub == "LAYOUT_A") {
        P.escreve(1, Centraliza(F.nomeEmpresa(), 80));
        P.estado.linha += 1;
    }
    return sub;
}

} // namespace

std::string DataRomaneio(const CabecalhoRomaneio& C) {
    // Date and time fall back separately. A batch with no start, where both texts are blank, shows
    // the slaughter date with the time 00:00.
    return vazioRom(C.dataInicio) ? C.dataAbate : C.dataInicio;
}

std::string HoraRomaneio(const CabecalhoRomaneio& C) {
    return vazioRom(C.horaInicio) ? std::string("00:00") : C.horaInicio;
}

void EscreveCabecalhoPadrao(PaginaRomaneio& P, const CabecalhoRomaneio& C, const std::string& SubLayout) {
    const std::vector<LinhaCabecalhoRom> linhas{
        {"PECUARISTA:", C.pecuarista, "LOTE:", 65, C.numeroLote},
        {"PROPRIEDADE:", C.propriedade, "SEQUENCIA:", 60, C.sequencia},
        {"CIDADE:", C.cidade, "OC:", 65, C.ordemCompra},
        {"QUANTIDADE:", C.cabecas, "UF:", 65, C.uf},
        {"ESPECIE:", C.especie, "DATA:", 65, DataRomaneio(C)},
        {"DESTINO:", C.destino, "HORA:", 65, HoraRomaneio(C)},
    };
    cabecalhoRom(P, linhas, C);
    P.estado.linha += 1;
    // Sub-layout D needs the wider rule because its totals table is 15 + 15 + 12 + 10 + 6 + 10 +
    // 10 = 78 columns wide; the other body lines end by column 74 when the sequence is printed at
    // 71.
    P.regua(SubLayout == "LAYOUT_D" ? 80 : 74);
    P.estado.linha += 1;
}

void EscreveCabecalhoCurto(PaginaRomaneio& P, const CabecalhoRomaneio& C, const std::string& SubLayout,
                           bool ComDestino) {
    std::vector<LinhaCabecalhoRom> linhas{{"PECUARISTA:", C.pecuarista, "LOTE:", 65, C.numeroLote},
                                          {"PROPRIEDADE:", C.propriedade, "OC:", 65, C.ordemCompra},
                                          {"CIDADE:", C.cidade, "UF:", 65, C.uf},
                                          {"QUANTIDADE:", C.cabecas, "HORA:", 65, HoraRomaneio(C)},
                                          {"ESPECIE:", C.especie, nullptr, 0, {}}};
    // Added at the end, so the "QUANTIDADE:" row stays the fourth with or without it.
    if (ComDestino)
        linhas.push_back({"DESTINO:", C.destino, nullptr, 0, {}});
    const int quantidade = P.estado.linha + 4;
    cabecalhoRom(P, linhas, C);
    // The date is written back on the earlier row by line number; the next step still counts from
    // the remarks' last line.
    P.imp(quantidade, 35, "DATA:");
    P.imp(quantidade, 41, DataRomaneio(C));
    P.estado.linha += 1;
    P.regua(SubLayout == "LAYOUT_D" ? 80 : 74);
    P.estado.linha += 1;
}

void EscreveCorpoPadrao(PaginaRomaneio& P, FonteRomaneio& F, const std::string& SubLayout,
                        const VarianteRomaneio& V) {
    const bool a = SubLayout == "LAYOUT_A";
    F.pesagens([&](const PesagemRomaneio& r) {
        // Checked before each weighing is written, so that its cells all go to the line settled
        // here.
        P.quebra();
        EstadoRomaneio& e = P.estado;
        if (a) {
            // "LAYOUT_A" puts two weighings on a line, at offsets 0 and 39. The left one's acronym
            // starts at column 37 and the right one's first cell is at 39 + 1 = 40.
            const int o = e.coluna;
            pesagemRom(P, r, o, {6, 1, 6, 13, 18, 25, 27});
            P.escreve(o + 34, InicioTexto(r.especie, 2));
            P.escreve(o + 37, siglaRom(r.sigla));
            // The left half keeps the line and flags it as half filled; only the right half moves
            // down.
            if (e.coluna == 0) {
                e.coluna = 39;
                e.meiaLinha = true;
            } else {
                e.coluna = 0;
                e.meiaLinha = false;
                e.linha += 1;
            }
            return;
        }
        pesagemRom(P, r, 0, {9, 1, 9, 32, 40, 47, 49});
        P.escreve(58, InicioTexto(r.especie, 10));
        // An acronym "N" prints as blank, and the column comes from the variant because some slips
        // have no sequence after it.
        P.escreve(V.colunaSigla, InicioTexto(siglaRom(r.sigla), 10));
        if (V.sequenciaAbate)
            P.escreve(71, MascaraRomaneio(r.sequenciaAbate, "0000"));
        e.linha += 1;
    });
    // An odd number of weighings ends on a half-filled line. With three, the third stands alone on
    // the second line, and without this step the closing rule would be drawn on that same line.
    // The offset also goes back to 0.
    if (P.estado.meiaLinha) {
        P.estado.meiaLinha = false;
        P.estado.coluna = 0;
        P.estado.linha += 1;
    }
    P.quebra();
    P.regua(SubLayout == "LAYOUT_D" ? 80 : 74);
}

void EscreveTotaisPadrao(PaginaRomaneio& P, FonteRomaneio& F, const std::string& SubLayout,
                         const VarianteRomaneio& V) {
    const bool b = SubLayout == "LAYOUT_B", d = SubLayout == "LAYOUT_D";
    if (b || SubLayout == "LAYOUT_C" || d) {
        const TotalizacaoRomaneio t = F.totalizacao(0);
        P.desce(1);
        // A head makes two pieces, so 10 heads print as 20 pieces and half a head as 1.
        P.escreve(1, "Total Pecas: " + MascaraRomaneio(t.qtdeCabecasItens * 2, V.totalPecas));
        P.escreve(20, dir(MascaraRomaneio(t.totalFinalItens, "########0.00"), 15) + "  Kg");
        P.escreve(42, "Media Arroba: " + dir(MascaraRomaneio(t.mediaArrobaItem, "########0.00"), 8));
    }
    P.desce(2);
    P.escreve(1, Centraliza("TOTAL GERAL", 80));
    P.desce(1);

    // Sub-layout D prints one table over all species, with the species as a column, in place of
    // the separate tables per species.
    if (d) {
        P.desce(1);
        P.escreve(1, esq("ESPECIE", 15) + esq("CLASSIFICACAO", 15) + esq("TIPIFICACAO", 12) + esq("QUALIDADE", 10) +
                         dir("QTD.", 6) + dir("PESO", 10) + dir("MEDIA", 10));
        P.desce(1);
        P.regua(80);
        for (const LinhaLayoutD& r : F.layoutD()) {
            P.desce(1);
            P.escreve(1, esq(r.especie, 15));
            // Each start is the sum of the widths before it plus 1: 1 + 15 = 16, then 31, 43, 53,
            // 59 and 69. A width changed in the heading must be carried into these numbers.
            P.escreve(16, esq(r.classificacao, 15));
            P.escreve(31, esq(r.tipificacao, 12));
            P.escreve(43, esq(r.qualidade, 10));
            P.escreve(53, dir(MascaraRomaneio(r.quantidade, V.quantidade), 6));
            P.escreve(59, dir(MascaraRomaneio(r.peso, "########0.00"), 10));
            P.escreve(69, dir(MascaraRomaneio(r.media, "########0.00"), 10));
        }
    } else {
        const std::string& pesoAnimais = b ? V.pesoAnimaisB : V.pesoAnimais;
        const std::string& pesoTabela = b ? V.pesoTabelaB : V.pesoTabela;
        // Sub-layout B spreads the table to columns 16 to 27, 28 to 45 and 46 to 66, still inside
        // the rule of 74, and has its own weight masks.
        const LarguraTabelaRom largura = b ? LarguraTabelaRom{12, 18, 21} : LarguraTabelaRom{};
        for (const EspecieRomaneio& esp : F.especies()) {
            especieRom(P, esp.descricao);
            quantidadeAnimaisRom(P, F.totalizacao(esp.id), V.cabecas, pesoAnimais);
            P.desce(2);
            const std::vector<LinhaTotalRomaneio> classes = F.classes(esp.id);
            // A species without classes gets no heading here, but the lines moved around the table
            // stay, leaving a larger gap.
            if (!classes.empty())
                tabelaRom(P, "CLASSIFICACAO", classes, true, largura, b ? V.quantidadeClasseB : V.quantidade,
                          pesoTabela);
            P.desce(2);
            tabelaRom(P, "TIPIFICACAO", F.tipificacoes(esp.id), false, largura, V.quantidade, pesoTabela);
            // Sub-layout B ends each species with the typification table.
            if (!b) {
                P.desce(2);
                tabelaRom(P, "QUALIDADE", F.qualidades(esp.id), true, largura, V.quantidade, pesoTabela);
            }
        }
    }
    resumoRom(P, F, d ? 80 : 74, V.cabecas, V.pesoResumo);
}

void EscreveRomaneioPadrao(PaginaRomaneio& P, FonteRomaneio& F, const std::string& SubLayout,
                           const VarianteRomaneio& V) {
    // The start comes first because it resets the cursor and gives the upper-case name that the
    // three steps below compare.
    const std::string sub = inicioRom(P, F, SubLayout);
    EscreveCabecalhoPadrao(P, F.cabecalho(), sub);
    EscreveCorpoPadrao(P, F, sub, V);
    EscreveTotaisPadrao(P, F, sub, V);
}

void EscreveRomaneioVariante(PaginaRomaneio& P, FonteRomaneio& F, const std::string& SubLayout,
                             const VarianteRomaneio& V, bool ComDestino) {
    const std::string sub = inicioRom(P, F, SubLayout);
    // The header is the only step that differs from EscreveRomaneioPadrao; body and totals are
    // shared, so a change there reaches both slips.
    EscreveCabecalhoCurto(P, F.cabecalho(), sub, ComDestino);
    EscreveCorpoPadrao(P, F, sub, V);
    EscreveTotaisPadrao(P, F, sub, V);
}

void EscreveRomaneioLayoutL(PaginaRomaneio& P, FonteRomaneio& F) {
    // This layout has no sub-layout and always prints the company's name, so it does its own
    // reset.
    P.estado = {};
    P.escreve(1, Centraliza(F.nomeEmpresa(), 80));
    const CabecalhoRomaneio c = F.cabecalho();
    P.estado.linha = 2;
    EscreveCabecalhoCurto(P, c, {}, true);
    P.escreve(1, "Seq.");
    P.escreve(7, "Especie");
    P.escreve(20, "Banda A");
    P.escreve(29, "Peso A");
    P.escreve(38, "Banda B");
    P.escreve(46, "Peso B");
    P.escreve(53, "=");
    P.escreve(56, "Total(KG)");
    P.escreve(68, "Peso @");
    P.estado.linha += 1;
    P.regua(74);
    P.estado.linha += 1;

    F.pesagens([&](const PesagemRomaneio& r) {
        P.quebra();
        // A single weighing puts its counter at column 1 and its weight at column 6, over the
        // places of the item number and species, so these are written only for a weighing in two
        // halves.
        if (!r.unica) {
            P.escreve(1, esq(MascaraRomaneio(r.item, "0"), 5));
            P.escreve(7, InicioTexto(r.especie, 10));
        }
        pesagemRom(P, r, 0, {6, 20, 29, 38, 46, 53, 56});
        P.escreve(68, MascaraRomaneio(r.pesoArroba, "00.00") + " @");
        P.estado.linha += 1;
    });
    P.quebra();
    P.regua(74);
    P.desce(2);
    P.escreve(1, Centraliza("TOTAL GERAL", 80));

    const std::string peso = "########0.00";
    for (const EspecieRomaneio& esp : F.especies()) {
        especieRom(P, esp.descricao);
        const TotalizacaoRomaneio t = F.totalizacao(esp.id);
        // The mask keeps one decimal for heads and is seven characters long, just the width of the
        // cell it goes into.
        quantidadeAnimaisRom(P, t, "00000.0", peso);
        P.desce(1);
        P.escreve(29, "TOTAL@:");
        P.escreve(35, dir(MascaraRomaneio(t.totalArroba, peso), 10));
        P.escreve(47, "@");
        P.escreve(51, "MÉDIA POR CAB.:");
        P.escreve(63, dir(MascaraRomaneio(t.mediaArroba, peso) + "@", 10));
        P.desce(2);
        const std::vector<LinhaClassePreco> classes = F.classesPreco(esp.id);
        // Has its own loop because tabelaRom has no columns for the average and value per "@". The
        // widths 15 + 8 + 4 x 12 = 71 stay within the rule of 74.
        if (!classes.empty()) {
            P.escreve(1, esq("CLASSIFICACAO", 15) + dir("QTD.", 8) + dir("PESO", 12) + dir("MEDIA", 12) +
                             dir("MEDIA@", 12) + dir("VALOR@", 12));
            P.desce(1);
            P.regua(74);
            for (const LinhaClassePreco& r : classes) {
                P.desce(1);
                P.escreve(1, esq(r.descricao, 15));
                P.escreve(16, dir(MascaraRomaneio(r.quantidade, "0000"), 8));
                P.escreve(24, dir(MascaraRomaneio(r.peso, peso), 12));
                P.escreve(36, dir(MascaraRomaneio(r.media, peso), 12));
                P.escreve(48, dir(MascaraRomaneio(r.mediaArroba, peso), 12));
                P.escreve(60, dir(MascaraRomaneio(r.valorArroba, peso), 12));
            }
        }
        P.desce(2);
        // The empty braces take the default widths, and typification goes without the average
        // column.
        tabelaRom(P, "TIPIFICACAO", F.tipificacoes(esp.id), false, {}, "0000.0", peso);
        P.desce(2);
        tabelaRom(P, "QUALIDADE", F.qualidades(esp.id), true, {}, "0000.0", peso);
    }
    // Comes after the species loop and repeats the head line for all species together, with the
    // same masks as the lines above.
    resumoRom(P, F, 74, "00000.0", peso);
}

} // namespace orbek
