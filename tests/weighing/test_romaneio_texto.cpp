// The text-mode slip page and the standard slip and layout L from a data source in memory: masks in
// pt-BR whatever the locale, the layout table, the two-per-line body, the single-weighing counter,
// remarks, date and time, the acronym "N", the generated-weighing mark, the page break inside a
// totals table, and layout L's class table.
#include "platform/db/errors.h"
#include "tests/weighing/romaneio_fixture.h"
#include "weighing/romaneio_layouts.h"
#include "weighing/romaneio_padrao.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

using namespace orbek;
using namespace orbek::test::romaneio;

// Sets a default locale that writes a decimal point and comma thousands, the reverse of pt-BR, so
// a mask that followed the locale would fail here.
TEST(RomaneioTexto, MasksArePtBrWhateverTheLocale) {
    // A default-constructed QLocale takes the current default, so it must be captured before the
    // change.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Caso {
        double valor;
        const char* mascara;
        const char* texto;
    };
    // Zeros in a mask are a minimum width, not a limit: "000.00" pads 12.3 to "012,30" but prints
    // 1234.5 in full. The thousands separator appears only where the mask has a comma, and extra
    // decimals are rounded away.
    for (const Caso& c : {Caso{1234.5, "000.00", "1234,50"}, Caso{12.3, "000.00", "012,30"},
                          Caso{1234.5, "#,##0.00", "1.234,50"}, Caso{7, "0000", "0007"},
                          Caso{36, "00000.0", "00036,0"}, Caso{4, "0000.0", "0004,0"},
                          Caso{987654.321, "########0.00", "987654,32"}, Caso{5, "0", "5"}})
        EXPECT_EQ(MascaraRomaneio(c.valor, c.mascara), c.texto) << c.mascara;
    // The default locale is shared by the whole process, so later tests would run under the
    // American one without this.
    QLocale::setDefault(antes);
}

TEST(RomaneioTexto, LayoutTableByUpperCaseValue) {
    struct Caso {
        const char* valor;
        TipoRomaneio tipo;
        int colunas;
        bool tela, lote;
    };
    // Case is ignored, and both an empty value and "LAYOUT_A" end in the standard slip. H has
    // neither routine, while M and N have one per batch but none for the screen; these three carry
    // 0 columns.
    for (const Caso& c : {Caso{"layout_l", TipoRomaneio::L, 90, true, true},
                          Caso{"LAYOUT_L", TipoRomaneio::L, 90, true, true},
                          Caso{"Layout_g", TipoRomaneio::G, 80, true, true},
                          Caso{"LAYOUT_H", TipoRomaneio::H, 0, false, false},
                          Caso{"LAYOUT_M", TipoRomaneio::M, 0, false, true},
                          Caso{"layout_n", TipoRomaneio::N, 0, false, true},
                          Caso{"LAYOUT_K", TipoRomaneio::K, 90, true, true},
                          Caso{"LAYOUT_A", TipoRomaneio::Padrao, 90, true, true},
                          Caso{"", TipoRomaneio::Padrao, 90, true, true}}) {
        const LayoutRomaneioTexto l = LayoutRomaneio(c.valor);
        EXPECT_EQ(l.tipo, c.tipo) << c.valor;
        EXPECT_EQ(l.colunas, c.colunas) << c.valor;
        EXPECT_EQ(l.tela != nullptr, c.tela) << c.valor;
        EXPECT_EQ(l.lote != nullptr, c.lote) << c.valor;
    }
    // Comparing addresses shows which routine was chosen, where the loop above only checks that
    // there is one. An unknown value such as "outro" gets the standard slip.
    EXPECT_EQ(LayoutRomaneio("layout_l").tela, &ImprimeRomaneioLayoutL);
    EXPECT_EQ(LayoutRomaneio("outro").tela, &ImprimeRomaneioPadrao);
    EXPECT_TRUE(LayoutRomaneio("layout_i").quadroProprio);
}

// A layout with a null screen routine in the table must be refused before the printer is opened,
// which is why it is still closed after each call.
TEST(RomaneioTexto, LayoutsWithoutATextSlipRefuse) {
    textprint::TextPrinter p;
    ContextoRomaneio c;
    c.impressora = &p;
    for (const char* valor : {"LAYOUT_H", "layout_m", "LAYOUT_N"}) {
        EXPECT_THROW(ImprimeRomaneioTexto(valor, c), Refusal) << valor;
        EXPECT_FALSE(p.isOpen()) << valor;
    }
    // Only H is tried here, since M and N do have a per-batch routine.
    EXPECT_THROW(ImprimeRomaneioLote("layout_h", p, false, "x.txt", 1, 1), Refusal);
}

TEST(RomaneioTexto, LayoutAPutsTwoWeighingsPerLine) {
    FonteMemoria f;
    f.bois(5);
    // Index 4 is the fifth weighing, the one left alone on its line.
    f.linhas[4].gerada = true;
    textprint::TextPrinter p = impressoraAberta();
    PaginaRomaneio pg(p);
    EscreveRomaneioPadrao(pg, f, "layout_a");
    // Company on line 1, header on lines 3..9 (OBS), rule on 10, body from 11.
    EXPECT_EQ(trechoImpresso(p, 1, 1, 33, 16), "Frigorífico Demo");
    EXPECT_EQ(trechoImpresso(p, 1, 3, 1, 11), "PECUARISTA:");
    EXPECT_EQ(trechoImpresso(p, 1, 10, 1, 3), "---");
    EXPECT_EQ(TamanhoTexto(linhaImpressa(p, 1, 10)), 74);
    const std::string l1 = linhaImpressa(p, 1, 11);
    EXPECT_EQ(TrechoTexto(l1, 1, 38), "0001 120,00 0002 125,00 = 245,00 Bo C ");
    EXPECT_EQ(TrechoTexto(l1, 40, 38), "0003 120,00 0004 125,00 = 245,00 Bo C");
    EXPECT_EQ(trechoImpresso(p, 1, 12, 40, 4), "0007");
    // The fifth weighing alone on the third line at offset 0, with its generated mark.
    EXPECT_EQ(linhaImpressa(p, 1, 13), "0009 120,00 0010 125,00 = 245,00MBo C");
    // The closing rule right after the half-filled line.
    EXPECT_EQ(trechoImpresso(p, 1, 14, 1, 5), "-----");
}

// One-piece rows are numbered by a counter of their own that runs through the whole slip, while
// the oxen between them keep their carcass numbers.
TEST(RomaneioTexto, OnePieceSpeciesNumbersItsRowsAcrossTheSlip) {
    FonteMemoria f;
    f.bois(4);
    // Weighings 2 and 4 become one-piece. The total is a field of the source and has to be set
    // along with the weights.
    for (int i : {1, 3}) {
        f.linhas[i].unica = true;
        f.linhas[i].especie = "Bezerro";
        f.linhas[i].peso1 = 98.5;
        f.linhas[i].peso2 = 0;
        f.linhas[i].total = 98.5;
    }
    textprint::TextPrinter p = impressoraAberta();
    PaginaRomaneio pg(p);
    EscreveRomaneioPadrao(pg, f, "LAYOUT_C");
    // Header lines 2..8, rule 9, body 10..13.
    EXPECT_EQ(trechoImpresso(p, 1, 10, 1, 4), "0001");  // carcass number of the first ox
    // The second weighing prints 0001 from the one-piece counter although the ox above also shows
    // 0001; the place of the second half's number stays blank.
    EXPECT_EQ(linhaImpressa(p, 1, 11).substr(0, 14), "0001    098,50");
    EXPECT_EQ(trechoImpresso(p, 1, 11, 32, 4), "    ");
    // The third weighing still shows 2 × 3 - 1 = 5, so the one-piece row before it does not shift
    // the oxen's numbering.
    EXPECT_EQ(trechoImpresso(p, 1, 12, 1, 4), "0005");
    EXPECT_EQ(trechoImpresso(p, 1, 13, 1, 14), "0002    098,50");
    EXPECT_EQ(trechoImpresso(p, 1, 13, 47, 21), "= 098,50   Bezerro   ");
}

// Covers both sides of two choices: remarks that just fit or overflow by one character, and a
// start date and time that are given or empty.
TEST(RomaneioTexto, RemarksDateTimeAndAcronym) {
    struct Caso {
        std::string obs;
        std::string inicio, hora;
        const char* data;
        const char* horaImpressa;
        bool segundaLinha;
    };
    // 75 characters fill the remarks line exactly; the 76th, "Y", wraps to a second one.
    const std::string obs75(75, 'x');
    // With an empty start the slip falls back to the slaughter date and "00:00"; when a start is
    // given, it wins over the slaughter date set below.
    for (const Caso& c : {Caso{obs75, "10/03/2031", "06:30", "10/03/2031", "06:30", false},
                          Caso{obs75 + "Y", "", "", "09/03/2031", "00:00", true}}) {
        FonteMemoria f;
        f.bois(1);
        f.linhas[0].sigla = "N";
        f.cab.observacoes = c.obs;
        f.cab.dataInicio = c.inicio;
        f.cab.horaInicio = c.hora;
        f.cab.dataAbate = "09/03/2031";
        textprint::TextPrinter p = impressoraAberta();
        PaginaRomaneio pg(p);
        EscreveRomaneioPadrao(pg, f, "LAYOUT_C");
        EXPECT_EQ(trechoImpresso(p, 1, 6, 65, 15), std::string("DATA:") + c.data);
        EXPECT_EQ(trechoImpresso(p, 1, 7, 65, 10), std::string("HORA:") + c.horaImpressa);
        EXPECT_EQ(trechoImpresso(p, 1, 8, 1, 4), "OBS:");
        // Asking for 80 columns and getting exactly 75 characters shows that nothing else follows
        // on the line.
        EXPECT_EQ(trechoImpresso(p, 1, 8, 14, 80), obs75);
        // A second remarks line pushes the rule, and the body under it, down by one.
        const int regua = c.segundaLinha ? 10 : 9;
        if (c.segundaLinha) {
            // Thirteen blanks line the wrapped text up with col 14, where the first remarks line
            // starts.
            EXPECT_EQ(linhaImpressa(p, 1, 9), std::string(13, ' ') + "Y");
        }
        EXPECT_EQ(trechoImpresso(p, 1, regua, 1, 3), "---");
        // The acronym "N" leaves its column empty before the slaughter sequence.
        EXPECT_EQ(trechoImpresso(p, 1, regua + 1, 58, 17), "Boi          0000");
    }
}

TEST(RomaneioTexto, BreakInsideATotalsTableGoesOnAtLine2WithoutHeading) {
    FonteMemoria f;
    f.bois(30);
    for (int k = 1; k <= 15; ++k)
        f.listaClasses.push_back({"Classe " + std::to_string(k), 2, 490, 245});
    textprint::TextPrinter p = impressoraAberta();
    PaginaRomaneio pg(p);
    EscreveRomaneioPadrao(pg, f, "LAYOUT_C");
    // Body 10..39, rule 40, "Total Pecas" 41, "TOTAL GERAL" 43, species 46, rule 47, animals 48,
    // class heading 50, rule 51, classes 1..12 on 52..63.
    EXPECT_EQ(trechoImpresso(p, 1, 43, 35, 11), "TOTAL GERAL");
    EXPECT_EQ(trechoImpresso(p, 1, 50, 1, 13), "CLASSIFICACAO");
    EXPECT_EQ(trechoImpresso(p, 1, 63, 1, 9), "Classe 12");
    EXPECT_EQ(linhaImpressa(p, 1, 64), "");
    // Has to hold before page 2 is read below.
    ASSERT_EQ(p.document().pageCount(), 2);
    EXPECT_EQ(linhaImpressa(p, 2, 1), "");
    EXPECT_EQ(linhaImpressa(p, 2, 2), "Classe 13        0002,0         490,00         245,00");
    EXPECT_EQ(trechoImpresso(p, 2, 4, 1, 9), "Classe 15");
}

// The class table comes from the source's priced list, and the totals are printed as the source
// gives them, not added up from the rows.
TEST(RomaneioTexto, LayoutLListsOnlyPricedClasses) {
    FonteMemoria f;
    f.bois(2);
    f.linhas[1].unica = true;
    f.linhas[1].gerada = true;
    // Seven heads are set although only two rows exist. The figures agree with each other: 7 × 245
    // = 1715 kg, / 15 = 114,33 @, / 7 = 16,33 @ a head.
    f.total.qtdeCabecas = 7;
    f.total.totalFinal = 1715;
    f.total.totalArroba = 114.33;
    f.total.mediaArroba = 16.33;
    // 767 kg over 3 heads is 255,67 kg each, and 51,133 @ over 3 is 17,044 @. The arroba total
    // 51,133 does not appear in the printed row.
    f.precos.push_back({"Boi Pesado", 3, 767, 51.133, 255.67, 17.044, 310});
    textprint::TextPrinter p = impressoraAberta();
    PaginaRomaneio pg(p);
    EscreveRomaneioLayoutL(pg, f);
    EXPECT_EQ(trechoImpresso(p, 1, 6, 35, 6), "DATA: ");
    EXPECT_EQ(trechoImpresso(p, 1, 9, 1, 4), "OBS:");
    EXPECT_EQ(trechoImpresso(p, 1, 11, 1, 11), "Seq.  Espec");
    EXPECT_EQ(linhaImpressa(p, 1, 13), "1     Boi          0001     120,00   0002    125,00 =  245,00      16,33 @");
    // The one-piece row takes number 0001 from its own counter and leaves the second half blank.
    // Its total still reads 245,00 because only the flags were changed, and the "M" takes the
    // blank after it.
    EXPECT_EQ(linhaImpressa(p, 1, 14), "0001 120,00                                         =  245,00M     16,33 @");
    // Rule 15, "TOTAL GERAL" 17, species 19, rule 20, animals 21, arrobas 22, classes 24..26.
    EXPECT_EQ(trechoImpresso(p, 1, 21, 1, 26), "QUANT. DE ANIMAIS: 00007,0");
    // The values' fields start inside their labels (cols 35 and 63) and cover the labels' ends.
    EXPECT_EQ(trechoImpresso(p, 1, 22, 29, 44), "TOTAL@    114,33  @   MÉDIA POR CA    16,33@");
    EXPECT_EQ(linhaImpressa(p, 1, 26),
              "Boi Pesado         0003      767,00      255,67       17,04      310,00");
}

// ExecutaRomaneio opens and closes the printer around the writing callback, so unlike the tests
// above this one starts with a closed printer.
TEST(RomaneioTexto, OwnRunWritesTheTextFileOrNothingAndClosesThePrinter) {
    const std::string arquivo = QDir::temp().filePath("romaneio_texto_teste.txt").toStdString();
    // Removes what an earlier run may have left, so the file read below is surely the one written
    // here.
    QFile::remove(QString::fromStdString(arquivo));
    FonteMemoria f;
    f.bois(3);
    textprint::TextPrinter p;
    PaginaRomaneio pg(p);
    EXPECT_TRUE(ExecutaRomaneio(p, 90, textprint::Pitch::S10cpp, false, arquivo,
                                [&] { EscreveRomaneioPadrao(pg, f, "LAYOUT_C"); }));
    EXPECT_FALSE(p.isOpen());
    QFile lido(QString::fromStdString(arquivo));
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    const QByteArray bytes = lido.readAll();
    lido.close();
    // Three weighings fill only part of the page, but the file carries all 66 lines of it, each
    // ended by CR LF.
    EXPECT_EQ(bytes.count("\r\n"), 66);
    EXPECT_TRUE(bytes.contains("0001    120,00                 0002    125,00 = 245,00   Boi       C  0000"));
    // Must come before the failing run, whose last check is that no file exists. The handle is
    // closed first because Windows does not delete an open file.
    QFile::remove(QString::fromStdString(arquivo));

    // Reading fails at the second weighing: no file, the printer closed.
    f.falhaNaLinha = 2;
    // The exception raised while reading has to pass through to the caller, yet the printer must
    // still end up closed.
    EXPECT_THROW(ExecutaRomaneio(p, 90, textprint::Pitch::S10cpp, false, arquivo,
                                 [&] { EscreveRomaneioPadrao(pg, f, "LAYOUT_C"); }),
                 std::runtime_error);
    EXPECT_FALSE(p.isOpen());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(arquivo)));
}
