// Rules of the purchase-order calendar and of the list's state buttons, without a screen.
#include "purchasing/calendario_ordem_compra.h"

#include <gtest/gtest.h>

using namespace orbek;

namespace {

// The window runs from base − 14 to base + 14 with both ends included, so 14 + 1 + 14 = 29 columns
// numbered from 0, and the base day lands in column 14. coluna and dia undo each other inside that
// range. Outside it they answer -1 and an invalid QDate, which a caller has to test for.
TEST(CalendarioOrdemCompra, WindowIsFourteenDaysEachSideOfTheBaseDate) {
    const JanelaCalendario j = JanelaDoCalendario(QDate(2031, 3, 15));
    EXPECT_EQ(j.Inicio, QDate(2031, 3, 1));
    EXPECT_EQ(j.Fim, QDate(2031, 3, 29));
    EXPECT_EQ(j.dias(), 29);
    EXPECT_EQ(j.PrimeiraColuna, 14);
    EXPECT_EQ(j.dia(j.PrimeiraColuna), QDate(2031, 3, 15));
    EXPECT_EQ(j.coluna(QDate(2031, 3, 1)), 0);
    EXPECT_EQ(j.coluna(QDate(2031, 3, 29)), 28);
    EXPECT_EQ(j.coluna(QDate(2031, 3, 30)), -1);
    EXPECT_EQ(j.coluna(QDate(2031, 2, 28)), -1);
    EXPECT_FALSE(j.dia(29).isValid());
    EXPECT_FALSE(j.dia(-1).isValid());

    // Across a month and a leap day.
    const JanelaCalendario b = JanelaDoCalendario(QDate(2032, 3, 1));
    // 2032 is a leap year, so 14 days before 1 March is 16 February, and column 13, the day before
    // the base date, is 29 February.
    EXPECT_EQ(b.Inicio, QDate(2032, 2, 16));
    EXPECT_EQ(b.Fim, QDate(2032, 3, 15));
    EXPECT_EQ(b.dia(13), QDate(2032, 2, 29));
}

TEST(CalendarioOrdemCompra, DayHeadersInPortuguese) {
    // The header is the weekday name, a line break and the date as dd/mm/yyyy. Weekday names come
    // without the "-feira" ending.
    EXPECT_EQ(CabecalhoDia(QDate(2031, 3, 16)), QString::fromUtf8("Domingo\n16/03/2031"));
    EXPECT_EQ(NomeDiaSemana(QDate(2031, 3, 22)), QString::fromUtf8("Sábado"));
    EXPECT_EQ(NomeDiaSemana(QDate(2031, 3, 18)), QString::fromUtf8("Terça"));
}

TEST(CalendarioOrdemCompra, ItemColoursFollowTheLegend) {
    EXPECT_EQ(*CorSituacao("PE"), QColor(Qt::black));
    EXPECT_EQ(*CorSituacao("FE"), QColor(Qt::red));
    EXPECT_EQ(*CorSituacao("RE"), QColor(0, 128, 0));
    EXPECT_EQ(*CorSituacao("AP"), QColor(Qt::blue));
    EXPECT_EQ(*CorSituacao("AC"), QColor(128, 0, 128));
    EXPECT_EQ(*CorSituacao("CA"), QColor(255, 0, 255));
    EXPECT_FALSE(CorSituacao("XX").has_value());
    EXPECT_FALSE(CorSituacao("").has_value());
    // Ties the legend table to the colour function: a legend entry whose situation has no colour
    // fails here, reported by its text.
    for (const ItemLegenda& l : Legenda) EXPECT_TRUE(CorSituacao(l.situacao).has_value()) << l.texto;

    // Both conditions must hold: the first argument set to 1 and the state "F". Either one alone
    // leaves the forecast open.
    EXPECT_TRUE(PrevisaoFechada(1, "F"));
    EXPECT_FALSE(PrevisaoFechada(1, "P"));
    EXPECT_FALSE(PrevisaoFechada(0, "F"));
}

TEST(CalendarioOrdemCompra, ApproverNeedsTheCompanySwitchAndTheUsersOwnRow) {
    // Trailing blanks of the stored user name are ignored, so "APROVADOR  " still matches. No
    // stored row (nullopt) or another user's name denies the right even with the company switch
    // on.
    EXPECT_TRUE(EhAprovador(1, std::string("APROVADOR  "), "APROVADOR"));
    EXPECT_FALSE(EhAprovador(0, std::string("APROVADOR"), "APROVADOR"));
    EXPECT_FALSE(EhAprovador(1, std::nullopt, "APROVADOR"));
    EXPECT_FALSE(EhAprovador(1, std::string("COMPRADOR"), "APROVADOR"));
}

// Enabled state of the four buttons: 1 on, 0 off, -1 unchanged.
struct Linha {
    const char* situacao;
    bool aprovador;
    // The table below fills these by position, so the order here must stay the order of its
    // columns.
    int fechar, cancelar, calcular, aprovar;
};

// Flattens the optional flag to a number so that "leave the button as it is" (-1) can be told from
// "disable it" (0) in one comparison.
int estado(const RegraBotao& b) { return b.habilitado ? (*b.habilitado ? 1 : 0) : -1; }

TEST(CalendarioOrdemCompra, StateButtonsBySituationAndRight) {
    // The approval right matters in FE and AP, where it alone decides the last column; PE gives
    // the same row with and without it. AC and RE leave the calculate button untouched, and an
    // unknown or empty situation leaves all four untouched.
    const Linha tabela[] = {
        {"PE", true, 1, 1, 0, 0},   {"PE", false, 1, 1, 0, 0},  {"FE", true, 1, 0, 0, 1},
        {"FE", false, 1, 0, 0, 0},  {"CA", true, 0, 1, 0, 0},   {"AC", true, 0, 0, -1, 0},
        {"AP", true, 0, 0, 0, 1},   {"AP", false, 0, 0, 0, 0},  {"RE", true, 0, 0, -1, 0},
        {"XX", true, -1, -1, -1, -1}, {"", true, -1, -1, -1, -1},
    };
    for (const Linha& l : tabela) {
        const RegraBotoes r = RegraAtivaBotoes(l.situacao, l.aprovador);
        const std::string caso = std::string(l.situacao) + (l.aprovador ? " aprovador" : "");
        EXPECT_EQ(estado(r.fechar), l.fechar) << caso;
        EXPECT_EQ(estado(r.cancelar), l.cancelar) << caso;
        EXPECT_EQ(estado(r.calcular), l.calcular) << caso;
        EXPECT_EQ(estado(r.aprovar), l.aprovar) << caso;
        // The calculate button is never enabled.
        EXPECT_NE(estado(r.calcular), 1) << caso;
    }
}

TEST(CalendarioOrdemCompra, GlyphsAndHintsOfTheUndoStates) {
    // Once a step is done, its button turns into the undo of that step: in FE the close button
    // shows the return glyph, while approve still offers the step forward.
    const RegraBotoes fe = RegraAtivaBotoes("FE", true);
    EXPECT_EQ(fe.fechar.glifo, Glifo::Retorna);
    EXPECT_EQ(fe.fechar.dica, QString::fromUtf8("Desfazer fechamento"));
    EXPECT_EQ(fe.aprovar.glifo, Glifo::Aprovar);
    EXPECT_EQ(fe.aprovar.dica, QString::fromUtf8("Aprova Ordem Compra"));

    const RegraBotoes ca = RegraAtivaBotoes("CA", false);
    EXPECT_EQ(ca.cancelar.glifo, Glifo::Retorna);
    EXPECT_EQ(ca.cancelar.dica, QString::fromUtf8("Desfazer cancelamento"));
    EXPECT_EQ(ca.fechar.glifo, Glifo::Fechar);

    const RegraBotoes ap = RegraAtivaBotoes("AP", true);
    EXPECT_EQ(ap.aprovar.glifo, Glifo::Retorna);
    EXPECT_EQ(ap.aprovar.dica, QString::fromUtf8("Desfazer aprovação"));
    // The cancel button gets its own hint in AP although the table above has it disabled there.
    EXPECT_EQ(ap.cancelar.dica, QString::fromUtf8("Cancela Aprovação"));

    const RegraBotoes ac = RegraAtivaBotoes("AC", false);
    EXPECT_EQ(ac.calcular.glifo, Glifo::Retorna);
    EXPECT_EQ(ac.calcular.dica, QString::fromUtf8("Desfazer calculo de acerto"));

    // A PE order after an AP one gets the default glyphs back.
    const RegraBotoes pe = RegraAtivaBotoes("PE", false);
    EXPECT_EQ(pe.aprovar.glifo, Glifo::Aprovar);
    EXPECT_EQ(pe.calcular.dica, QString::fromUtf8("Calcula Ordem Compra"));

    const RegraBotoes outra = RegraAtivaBotoes("ZZ", true);
    // An unknown situation returns empty optionals for glyph and hint too, not default ones, so it
    // can be told from a PE order.
    EXPECT_FALSE(outra.fechar.glifo.has_value());
    EXPECT_FALSE(outra.aprovar.dica.has_value());
}

TEST(CalendarioOrdemCompra, ForecastButtonCaption) {
    // Only "P" among the tested states offers closing; an empty state falls to the reopen caption
    // just as "F" does. The ampersand marks the keyboard shortcut letter.
    EXPECT_EQ(TextoPrevisao("P").caption, QString::fromUtf8("&Fechar Previsão Abate"));
    EXPECT_EQ(TextoPrevisao("P").dica, QString::fromUtf8("Fechar previsão de Escala de Abate por linha"));
    EXPECT_EQ(TextoPrevisao("F").caption, QString::fromUtf8("&Reabrir Previsão Abate"));
    EXPECT_EQ(TextoPrevisao("").caption, QString::fromUtf8("&Reabrir Previsão Abate"));
}

} // namespace
