#pragma once
// Situation moves of a cattle purchase order, without a screen: the checks, the package procedure
// of each move, the situation read back into the order row, the approval's transaction with its
// webhook and the rights the moves read (the approval history is InsereLog of the closing unit).
// The detail screen's state operations and the list's state buttons run these on the list's order
// query; the screen asks the questions (Confirma) and shows the refusals the moves raise.
#include "platform/db/db.h"
#include "platform/db/errors.h"
#include "purchasing/u_ordem_compra_webhook.h"

#include <functional>
#include <string>

namespace orbek {

// What the calling screen adds around the moves.
struct AcoesEstadoOrdemCompra {
    // The move's question ("Deseja fechar a ordem selecionada?", ...): true when the user confirms.
    // Empty: the move is not made.
    std::function<bool(const std::string& pergunta)> Confirma;
    // Closing: the monitoring-number check (false stops the close silently; the screen moved the
    // focus). Empty: passes.
    std::function<bool()> ValidaNumeroMonitoramento;
    // Cancelling: the justification dialog, shown after the user confirmed. Empty: none.
    std::function<void()> JustificativaCancelamento;
    // Approving: the webhook with the order's key and "I" or "D"; raising rolls the approval back.
    std::function<void(const std::string& id, const std::string& operacao)> EnviaWebhook = EnviaWebhookOrdemCompra;
    // Approving and undoing it: the connection of the user who authenticated for it (the login
    // dialog's). The package's move runs there, checks that user's approval permission and stamps
    // that user, whatever name the screen holds. Null: the order query's own connection, whose
    // login must then hold the permission.
    db::Database* ConexaoAprovacao = nullptr;
    // Set while the screen writes "Situação" itself, so the row's own checks let the write pass.
    bool* AtualizandoSituacao = nullptr;
};

// The four toggles: true when the user confirmed and the procedure ran, false when the user
// answered no; a failed check raises its refusal (orbek::Refusal) with the message to show.
bool FecharOrdemCompra(db::Query& M_Table, const AcoesEstadoOrdemCompra& Acoes);
bool CancelarOrdemCompra(db::Query& M_Table, const AcoesEstadoOrdemCompra& Acoes);
bool CalcularOrdemCompra(db::Query& M_Table, const AcoesEstadoOrdemCompra& Acoes);
bool AprovarOrdemCompra(db::Query& M_Table, const AcoesEstadoOrdemCompra& Acoes);

// The order row's key ("ID_ORDEM_COMPRA_GADO").
double IdOrdemCompra(db::DataSet& M_Table);
// The stored situation of an order (empty when it does not exist).
std::string SituacaoOrdemCompra(db::Database& Banco, double IdOrdemCompra);
// "Situação" (and its description) and the stamps of closing and approval := what the database
// holds, posted, applied and committed to the cache; the row is left in edit.
void AtualizaSituacaoOrdemCompra(db::Query& M_Table, bool* AtualizandoSituacao);
// The same values written into the row (put in edit) without posting: the screens show a move the
// package made exactly as it stored it. False when the order is gone.
bool CopiaSituacaoGravada(db::Query& M_Table);

// Runs a package procedure of the order ("fechar", "desfazer_aprovar", ...) with the order's key;
// a name outside the package's moves raises. The moves check the right of the connection's login
// and stamp it (docs/rights.md).
void ExecutaProcedimentoOrdemCompra(db::Database& Banco, const char* Procedimento, double IdOrdemCompra);

// Why the payment terms do not allow closing (the exact message), or empty when they add up to 100 %.
std::string MotivoFormaPagamento(db::Database& Banco, double IdOrdemCompra);
// Why the order cannot be cancelled (cattle or producer notes), or empty.
std::string ImpedimentoCancelar(db::Database& Banco, double IdOrdemCompra);
bool PossuiRecebimento(db::Database& Banco, double IdOrdemCompra);
// An uncancelled settlement exists for the order.
bool PossuiAcertoAtivo(db::Database& Banco, double IdOrdemCompra);

// Rights of a user (the one who authenticated): approving orders of a company, changing what was
// negotiated.
bool PermissaoAprovacao(db::Database& Banco, double CodigoEmpresa, const std::string& Usuario);
bool PermiteAlterarValorNegociado(db::Database& Banco, const std::string& Usuario);

// Opens an approved or received order for modification (the package records it) and returns the
// modification number the order now holds.
double GeraModificacaoOrdemCompra(db::Database& Banco, double IdOrdemCompra);

} // namespace orbek
