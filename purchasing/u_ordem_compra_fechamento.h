#pragma once
// Closing a purchase order from the order list (and from the detail screen's close button, which
// calls these through the list's global F_OrdemCompra): the payment-term and cash checks, the
// transport-planning check of a reopening, the parameter check of automatic approval, the price
// justification, the closing stamp or the automatic approval, the approval attachment, the order
// PDF of a future-market negotiation and the approval history.
#include "platform/db/db.h"
#include "purchasing/ordem_compra_pagamento_regras.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace orbek {

class TF_OrdemCompra;

// Aborts with a message when the order's terms do not reach 100 % or, with the daily cash
// authority on, the instalments due on a day together exceed the cash available to the order on
// that day.
void validaFormaPagamento(TF_OrdemCompra& Lista, double id_ordem_compra);

// Whether the order's company runs the daily purchase authority (ativa_alcada_compra = 1).
bool AlcadaCompraAtiva(double id_ordem_compra);

// Per due date: the order's instalments together and the day's available cash recomputed from
// the authority's rule without the order's own instalments (read only: nothing is written). Also
// gives the order's company.
std::vector<DiaCaixa> CaixaDisponivelPorDia(double id_ordem_compra, double& CodigoEmpresa);
// The same for the order moved to a new slaughter date: the instalments summed per new day (the
// business day of the new date plus the payment form's days), against that day's cash with the
// order's own counted instalments (by their current dates) added back once.
std::vector<DiaCaixa> CaixaDisponivelPorDia(double id_ordem_compra, double& CodigoEmpresa,
                                            const std::optional<db::DateTime>& NovaDataAbate);

// False, after a warning, when the current order has finished transport planning.
bool ValidaPlanejamentos(TF_OrdemCompra& Lista);

// False, after a warning, when the company approves within tolerance automatically without
// approving orders at all.
bool validarParametrizacaoAprovacaoPrecoAcimaTabela(TF_OrdemCompra& Lista);

// After the package closed the current order: the price justification, the closing stamp, or
// the automatic approval. Aborts (silently, after its message) when a needed justification is
// left empty.
void fecharOrdemCompraGado(TF_OrdemCompra& Lista);

// Stores the approval attachment PDF of the current order (when the company approves orders).
void gerarAnexoParaAprovacao(TF_OrdemCompra& Lista);

// Stores the order document PDF for a future-market acceptance.
void gravaPDFOrdemCompra(TF_OrdemCompra& Lista, double AIdOrdemCompraGado);

// One approval-history row ("AP" approved, "CA" approval withdrawn).
void InsereLog(double ordem_compra, const std::string& tipo);

// What the close needs of the detail screen: its close/undo-close operation on the list's order
// query and the flag that lets the screen's own writes of "Situação" pass the order's checks.
struct OperacoesFechamento {
    std::function<bool(db::Query&)> Fechar;
    std::function<void(bool)> AtualizandoSituacao;
};

// The list's close button: closes the current order (or undoes the close of an FE order) with
// every step of the close in one transaction, so a refusal or an error after the package's close
// leaves the order as it was before.
void FechaOrdemCompra(TF_OrdemCompra& Lista, const OperacoesFechamento& Operacoes);

// After an undone close: the order row (pending edit and cached change dropped) read again from
// the database. Never raises: the failure that caused the undo is the one to show.
void RestauraOrdemGravada(db::Query& M);

// The price-justification question: shows the dialog modally and gives the text typed. Replaced
// only by tests.
using PerguntaJustificativa = std::function<std::string(QWidget* Owner)>;
void setPerguntaJustificativa(PerguntaJustificativa Pergunta);

} // namespace orbek
