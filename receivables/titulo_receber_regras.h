#pragma once
// The record rules of a receivable title that need no screen: the defaults of a new title, the
// mark test that tells a selection post from a data post, the database checks before a save
// (description, commitment group, accounting account and cost object, active parties, the
// supplier-advance ceiling), the extended due date, the daily interest and fine a collection
// species proposes, and the note link written after a save. Refusals are raised as Refusal with
// their box kind; the screens show them.
#include "platform/db/db.h"
#include "platform/db/errors.h"

#include <optional>
#include <string>

namespace orbek {

// Defaults of a new title, in order: key from the sequence, company (EmpresaEscolhida when not 0,
// else the current company) and local company, origin 'D', MANUAL 1, approval 'P' "Pendente",
// the company's index, issue date Hoje, the greatest species code with its description, exchange
// closing 0, the national currency symbol and bank number ".".
void NovoTituloReceber(db::DataSet& Titulo, double EmpresaEscolhida, db::DateTime Hoje);

// A post that carries a change of the selection mark: "check" is filled and differs from the value
// it was read with.
bool MarcaAlteradaTituloReceber(const db::DataSet& Titulo);

// DESCRICAO_TITULO := the client's name, or without a client the commitment's description.
void DescricaoTituloReceber(db::DataSet& Titulo);

// The commitment belongs to a revenue ('R') or non-operating ('I') group; the message depends on
// the unified chart of accounts.
void ChecaGrupoEmpenhoReceber(const db::DataSet& Titulo, bool PlanoUnificado);

// Unified chart: the title's cost object is an active one linked to the account (checked when the
// account has cost objects); the commitment is an active financial account of the title's company
// (or of a company it is a branch of) without sub-accounts.
void ChecaObjetoCustoContaReceber(const db::DataSet& Titulo, double CodigoContaContabil);
void ChecaContaContabilReceber(const db::DataSet& Titulo);

// The client, issuer and agent of the title are active entities (each checked only when set, not
// 0 and its name shown).
void ChecaPartesAtivasReceber(const db::DataSet& Titulo);

// The reimbursement title of a supplier advance: the advance's id (0 when the title reimburses
// none); refused when the compensated part, the other reimbursements and this title exceed the
// advance (to the cent, halves to even).
double ChecaAdiantamentoRessarcimento(const db::DataSet& Titulo);
// The ceiling's arithmetic: compensated P, other reimbursements R, this title V, advance A.
bool RessarcimentoExcedeAdiantamento(double P, double R, double V, double A);

// The due date the database extends to (next business day of the local company); null when the
// title has no due date.
db::Value VencimentoProrrogadoReceber(const db::Value& EmpresaLocal, const db::Value& Vencimento);

// The daily interest and the fine a collection species proposes for a value: under "METODO_C" the
// interest is the percentage itself and the fine an amount; otherwise the other way round.
double MoraDiariaEspecie(double Valor, double Percentual, const std::string& CalculoMora);
double MultaEspecie(double Valor, double Percentual, const std::string& CalculoMulta);

// The note a saved title is linked to (invoiced note with its order, or a stand-alone note).
struct VinculoNotaReceber {
    double Nota = 0;
    std::optional<double> Pedido;  // none for a stand-alone note
};
// Updates the (note, title) link row to the order, or inserts one; one statement.
void GravaVinculoNotaReceber(const db::Value& Titulo, const VinculoNotaReceber& Vinculo);

} // namespace orbek
