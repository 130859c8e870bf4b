/*
 * Specialises the shared payment-form line dialog for four callers. Each class changes how
 * percentage and value follow one another when an edit is entered or left, and reads the net value
 * and other context through Abertura(), which may be null; in the handlers the net value then
 * counts as 0. The enter handlers remember the state that the exit handlers compare with, so the
 * two must run as a pair.
 */
#include "settlement/u_detalhe_acerto_forma_pagamento.h"

#include "frame/rotinas.h"
#include "platform/ui/messages.h"
#include "platform/ui/text.h"
#include "settlement/forma_pagamento_acerto_regras.h"

namespace orbek {

namespace {

using ui::u;

constexpr const char* kFormatoValorFp = "##,###,##0.00";

} // namespace

// ---- The settlement items screen's member ----

TF_DetalheAcertoFormaPagamento::TF_DetalheAcertoFormaPagamento(QWidget* Owner, AberturaFormaPagamento* Abertura)
    : TCF_DetalheAcertoFormaPagamento(Owner, Abertura) {
    setObjectName(QStringLiteral("F_DetalheAcertoFormaPagamento"));
    setCaption(u("Detalhes da Forma de Pagamento"));
}

db::DateTime TF_DetalheAcertoFormaPagamento::Vencimento(double Dias) {
    AberturaFormaPagamento* a = Abertura();
    if (!a) return TCF_DetalheAcertoFormaPagamento::Vencimento(Dias);
    // The time of day is dropped before the days are added: a base at 15:30 plus 30 days gives a
    // due date without a time. The move to a business day applies only when the opening asks for
    // it.
    const db::DateTime data = a->DataBaseVencimento().date() + Dias;
    return a->DiaUtil() ? DiaUtilOuData(a->Empresa(), data) : data;
}

void TF_DetalheAcertoFormaPagamento::DBEdit3Enter(QObject*) {
    // Kept as text for the comparison in DBEdit3Exit, which decides whether the percentage was
    // really changed.
    Old_Porcentagem = linha().FieldByName("PERCENTAGEM").asString();
}

// Recomputes the value when the percentage changed since DBEdit3Enter, or when the value is null
// or 0. The net value and the occurrence balance are read again on each exit.
void TF_DetalheAcertoFormaPagamento::DBEdit3Exit(QObject*) {
    db::Query& l = linha();
    New_Porcentagem = l.FieldByName("PERCENTAGEM").asString();
    AberturaFormaPagamento* a = Abertura();
    VvalorOcorrencia = a ? a->OcorrenciaAcerto() : 0;
    const double base = a ? a->ValorLiquido() : 0;
    const db::Field& valor = l.FieldByName("VALOR");
    // A typed value survives leaving an unchanged percentage.
    if (!valor.isNull() && valor.asFloat() != 0 && New_Porcentagem == Old_Porcentagem) return;
    if (l.State() == db::DataSetState::Browse) l.Edit();
    l.FieldByName("VALOR").setAsFloat(ValorPelaPorcentagem(l.FieldByName("PERCENTAGEM").asFloat(), base, VvalorOcorrencia));
}

// The format is taken off while the value is being typed, so the edit shows a plain number, and
// DBEdit4Exit puts it back.
void TF_DetalheAcertoFormaPagamento::DBEdit4Enter(QObject*) { linha().FieldByName("VALOR").setDisplayFormat(""); }

void TF_DetalheAcertoFormaPagamento::DBEdit4Exit(QObject*) {
    linha().FieldByName("VALOR").setDisplayFormat(kFormatoValorFp);
}

// ---- The other settlement's member ----

TF_DetalheAcertoFormaPagamentoSituacao::TF_DetalheAcertoFormaPagamentoSituacao(QWidget* Owner,
                                                                               AberturaFormaPagamento* Abertura)
    : TCF_DetalheAcertoFormaPagamento(Owner, Abertura) {
    setObjectName(QStringLiteral("F_DetalheAcertoFormaPagamentoSituacao"));
    setCaption(u("Detalhes Forma Pagamento"));
}

void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit3Enter(QObject*) {
    // The percentage held before typing is needed in DBEdit3Exit, so that the line's earlier share
    // can be told apart from the newly typed one.
    valor_anterior = linha().FieldByName("PERCENTAGEM").asFloat();
}

void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit3Exit(QObject*) {
    db::Query& l = linha();
    AberturaFormaPagamento* a = Abertura();
    const double digitada = l.FieldByName("PERCENTAGEM").asFloat();
    // The check combines the settlement's summed percentage, whether the line is new, and its
    // earlier and typed shares. No opening counts as a new line. A total of exactly 100 passes.
    const double total = TotalPorcentagemOutroAcerto(SomaPorcentagemAcerto(l.FieldByName("ID_ACERTO").asFloat()),
                                                     !a || a->SituacaoLinha() == "N", valor_anterior, digitada);
    if (total > 100) {
        // A warning only: the line may still be saved.
        ui::information(u(kMsgPorcentagem100));
        DBEdit3->setFocus();
        return;
    }
    // Only a null value is filled in; a stored 0 counts as a value here, unlike in the other two
    // percentage handlers of this unit.
    if (!l.FieldByName("VALOR").isNull()) return;
    if (l.State() == db::DataSetState::Browse) l.Edit();
    // Not rounded: 25 % of 1,000.50 is stored as 250.125.
    l.FieldByName("VALOR").setAsFloat(digitada * (a ? a->ValorLiquido() : 0) / 100);
}

void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit4Exit(QObject*) {
    db::Query& l = linha();
    // Leaving the edit without having changed the line must not rewrite the percentage.
    if (l.State() == db::DataSetState::Browse || !l.Modified()) return;
    AberturaFormaPagamento* a = Abertura();
    // No percentage can be taken from a net value of 0: the typed value stays alone.
    if (const auto p = PorcentagemPeloValor(l.FieldByName("VALOR").asFloat(), a ? a->ValorLiquido() : 0))
        l.FieldByName("PERCENTAGEM").setAsFloat(*p);
}

// ---- The price-list calculation's member ----

TF_CalculoDetalheAcertoFormaPagamento::TF_CalculoDetalheAcertoFormaPagamento(QWidget* Owner,
                                                                             AberturaFormaPagamento* Abertura)
    : TCF_DetalheAcertoFormaPagamento(Owner, Abertura) {
    setObjectName(QStringLiteral("F_CalculoDetalheAcertoFormaPagamento"));
    setCaption(u("Detalhes da Forma de Pagamento"));
    // Detached so that this text no longer follows the line's dataset.
    DBText2->setDataSource(nullptr);
}

// ---- The purchase order's settlement member ----

TF_AcertoDetalheItem::TF_AcertoDetalheItem(QWidget* Owner, AberturaFormaPagamento* Abertura)
    : TCF_DetalheAcertoFormaPagamento(Owner, Abertura) {
    setObjectName(QStringLiteral("F_AcertoDetalheItem"));
    setCaption(u("Itens do Acerto Forma de Pagamento"));
    LigaEspecieLinha();
}

void TF_AcertoDetalheItem::DBEdit3Exit(QObject*) {
    db::Query& l = linha();
    const db::Field& valor = l.FieldByName("VALOR");
    // A value other than 0 is kept even when the percentage was changed afterwards. To have it
    // recomputed, the value must first be cleared or set to 0.
    if (!valor.isNull() && valor.asFloat() != 0) return;
    AberturaFormaPagamento* a = Abertura();
    if (l.State() == db::DataSetState::Browse) l.Edit();
    // Rounded to cents: 33.33 % of 1,000.10 is 333.33333 and is stored as 333.33.
    l.FieldByName("VALOR").setAsFloat(
        Arredonda(l.FieldByName("PERCENTAGEM").asFloat() * (a ? a->ValorLiquido() : 0) / 100, 2));
}

} // namespace orbek
