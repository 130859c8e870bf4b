#pragma once
// The rules of the purchase-order calendar and of the list's state buttons, without widgets: the
// window of days around the base date, the colours of the items, the day a dragged item lands on
// and the state-button rule by situation.
#include <QColor>
#include <QDate>
#include <QString>

#include <optional>
#include <string>

namespace orbek {

// Days shown on each side of the base date.
inline constexpr int kDiasJanela = 14;

// The calendar's period: the base date minus and plus 14 days (29 days); the base date is the
// column PrimeiraColuna (14) when the calendar is repositioned.
struct JanelaCalendario {
    QDate Inicio, Fim;
    int PrimeiraColuna = kDiasJanela;
    int dias() const { return static_cast<int>(Inicio.daysTo(Fim)) + 1; }
    // Column of a day (0 = Inicio); -1 outside the window.
    int coluna(const QDate& dia) const;
    // The day of a column (its cell's start); invalid outside the window.
    QDate dia(int coluna) const;
};
JanelaCalendario JanelaDoCalendario(const QDate& DataBase);

// The day name the planner's header shows ("Domingo" .. "Sábado").
QString NomeDiaSemana(const QDate& dia);
// The header of a day's column: the day name over "dd/mm/yyyy".
QString CabecalhoDia(const QDate& dia);

// Font colour of an item by situation: PE black, FE red, RE green, AP blue, AC purple,
// CA fuchsia (the legend's colours); none for any other situation (the default stays).
std::optional<QColor> CorSituacao(const std::string& Situacao);
// The legend's captions, in the order of the legend, with their situations.
struct ItemLegenda {
    const char* situacao;
    const char* texto;
};
extern const ItemLegenda Legenda[6];

// The item is drawn on the button-face colour when the company works with the slaughter forecast
// and the day's forecast is closed.
bool PrevisaoFechada(double UtilizaFechamentoPrevisao, const std::string& SituacaoEscala);

// ---- State buttons ----

enum class Glifo { Fechar, Cancelar, Calcular, Aprovar, Retorna };

// What the rule does to one button: each member is empty when the rule leaves it unchanged.
struct RegraBotao {
    std::optional<bool> habilitado;
    std::optional<Glifo> glifo;
    std::optional<QString> dica;
};

// The four state buttons: close, cancel, calculate, approve.
struct RegraBotoes {
    RegraBotao fechar, cancelar, calcular, aprovar;
};

// An approver: the company approves orders (APROVACAO_ORDEM_COMPRA = 1) and the trimmed user of
// the first approval-right row (none when the user has no row) is the session's user.
bool EhAprovador(double AprovacaoOrdemCompra, const std::optional<std::string>& UsuarioPermissao,
                 const std::string& UsuarioBanco);

// The state-button rule by situation. For a known situation every button not otherwise named
// takes its default glyph and hint; an unknown situation changes nothing. The calculate button is
// never enabled by the rule.
RegraBotoes RegraAtivaBotoes(const std::string& Situacao, bool Aprovador);

// Default glyphs and hints of the four buttons.
RegraBotao PadraoFechar();
RegraBotao PadraoCancelar();
RegraBotao PadraoCalcular();
RegraBotao PadraoAprovar();

// Caption and hint of the forecast button for the situation of the current order's day.
struct TextoBotao {
    QString caption, dica;
};
TextoBotao TextoPrevisao(const std::string& SituacaoEscala);

} // namespace orbek
