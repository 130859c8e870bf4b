/*
 * Works out what the purchase-order calendar and its state buttons show, from plain values and
 * without widgets. JanelaDoCalendario builds the window from the base date, and the window then
 * converts between days and column numbers in both directions. A two-letter situation selects the
 * font colour and the button rule. The rule returns optional settings, and an empty one leaves
 * that property of the button alone.
 */
#include "purchasing/calendario_ordem_compra.h"
#include "platform/ui/text.h"

#include <QLocale>

namespace orbek {

// Both ends belong to the window. With base date 15 January it runs from the 1st to the 29th: the
// 15th gives 14, the 29th gives 28 and the 30th gives -1.
int JanelaCalendario::coluna(const QDate& d) const {
    if (!d.isValid() || d < Inicio || d > Fim) return -1;
    return static_cast<int>(Inicio.daysTo(d));
}

// Inverse of coluna: columns 0 to 28 of a 29-day window give a day, column 29 an invalid date.
QDate JanelaCalendario::dia(int c) const {
    if (c < 0 || c >= dias()) return {};
    return Inicio.addDays(c);
}

JanelaCalendario JanelaDoCalendario(const QDate& DataBase) {
    JanelaCalendario j;
    j.Inicio = DataBase.addDays(-kDiasJanela);
    j.Fim = DataBase.addDays(kDiasJanela);
    j.PrimeiraColuna = kDiasJanela;
    return j;
}

QString NomeDiaSemana(const QDate& d) {
    static const char* const nomes[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
    // Must come before the lookup: dayOfWeek() is 1 for Monday to 7 for Sunday but 0 for an
    // invalid date, which would index nomes at -1.
    if (!d.isValid()) return {};
    return QString::fromUtf8(nomes[d.dayOfWeek() - 1]);
}

QString CabecalhoDia(const QDate& d) {
    return NomeDiaSemana(d) + QLatin1Char('\n') + d.toString(QStringLiteral("dd/MM/yyyy"));
}

const ItemLegenda Legenda[6] = {
    {"AP", "Aprovadas"}, {"PE", "Pendentes"}, {"FE", "Fechadas"},
    {"RE", "Recebidas"}, {"AC", "Calculadas"}, {"CA", "Canceladas"},
};

// The match is exact, so a padded or lower-case code gets no colour.
std::optional<QColor> CorSituacao(const std::string& s) {
    if (s == "PE") return QColor(Qt::black);
    if (s == "FE") return QColor(Qt::red);
    if (s == "RE") return QColor(0, 128, 0);     // green
    if (s == "AP") return QColor(Qt::blue);
    if (s == "AC") return QColor(128, 0, 128);   // purple
    if (s == "CA") return QColor(255, 0, 255);   // fuchsia
    return std::nullopt;
}

bool PrevisaoFechada(double UtilizaFechamentoPrevisao, const std::string& SituacaoEscala) {
    return UtilizaFechamentoPrevisao == 1 && SituacaoEscala == "F";
}

namespace {

using ui::u;

std::string aparaEspacos(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    // A blank text has no first character to keep, and substr would throw on npos.
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}
} // namespace

bool EhAprovador(double AprovacaoOrdemCompra, const std::optional<std::string>& UsuarioPermissao,
                 const std::string& UsuarioBanco) {
    // The permission user is trimmed but UsuarioBanco is compared as it comes, with case
    // significant.
    return AprovacaoOrdemCompra == 1 && UsuarioPermissao && aparaEspacos(*UsuarioPermissao) == UsuarioBanco;
}

// The four defaults leave habilitado empty: they set glyph and hint and do not touch the enabled
// state.
RegraBotao PadraoFechar() { return {std::nullopt, Glifo::Fechar, u("Fecha Ordem Compra")}; }
RegraBotao PadraoCancelar() { return {std::nullopt, Glifo::Cancelar, u("Cancela Aprovação")}; }
RegraBotao PadraoCalcular() { return {std::nullopt, Glifo::Calcular, u("Calcula Ordem Compra")}; }
RegraBotao PadraoAprovar() { return {std::nullopt, Glifo::Aprovar, u("Aprova Ordem Compra")}; }

RegraBotoes RegraAtivaBotoes(const std::string& s, bool aprovador) {
    static const char* const conhecidas[] = {"PE", "FE", "CA", "AC", "AP", "RE"};
    bool conhecida = false;
    for (const char* c : conhecidas) conhecida = conhecida || s == c;
    if (!conhecida) return {};

    // Starting from the defaults replaces a Retorna glyph and its hint left on a button by the
    // order shown before.
    RegraBotoes r{PadraoFechar(), PadraoCancelar(), PadraoCalcular(), PadraoAprovar()};
    const auto retorna = [](RegraBotao& b, const char* dica) {
        b.glifo = Glifo::Retorna;
        b.dica = u(dica);
    };
    if (s == "PE") {
        r.fechar.habilitado = true;
        r.cancelar.habilitado = true;
        r.calcular.habilitado = false;
        r.aprovar.habilitado = false;
    } else if (s == "FE") {
        r.fechar.habilitado = true;
        r.cancelar.habilitado = false;
        r.calcular.habilitado = false;
        // An approver can approve a closed order, and in AP the same button undoes the approval.
        r.aprovar.habilitado = aprovador;
        retorna(r.fechar, "Desfazer fechamento");
    } else if (s == "CA") {
        r.fechar.habilitado = false;
        r.cancelar.habilitado = true;
        r.calcular.habilitado = false;
        r.aprovar.habilitado = false;
        retorna(r.cancelar, "Desfazer cancelamento");
    } else if (s == "AC") {
        // calcular.habilitado stays empty in this branch and in RE, so that button keeps its
        // current enabled state.
        r.fechar.habilitado = false;
        r.cancelar.habilitado = false;
        r.aprovar.habilitado = false;
        retorna(r.calcular, "Desfazer calculo de acerto");
    } else if (s == "AP") {
        r.fechar.habilitado = false;
        r.cancelar.habilitado = false;
        r.calcular.habilitado = false;
        r.aprovar.habilitado = aprovador;
        retorna(r.aprovar, "Desfazer aprovação");
    } else {  // RE
        r.fechar.habilitado = false;
        r.cancelar.habilitado = false;
        r.aprovar.habilitado = false;
    }
    return r;
}

TextoBotao TextoPrevisao(const std::string& SituacaoEscala) {
    // Any value other than "P", an empty one included, gets the reopen texts.
    if (SituacaoEscala != "P")
        return {u("&Reabrir Previsão Abate"), u("Reabrir previsão de Escala de Abate por linha")};
    return {u("&Fechar Previsão Abate"), u("Fechar previsão de Escala de Abate por linha")};
}

} // namespace orbek
