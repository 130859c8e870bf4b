#pragma once
// Rules of an order's advances and payee bank accounts, without widgets: the advance query and its
// writes, the checks before posting an advance, the rancher's bank-account register and supplier
// record, the order's payee-account entries saved in one unit, the title link of an advance, and
// the receipt's amount in words. Refusals come back as orbek::Refusal with the user's message.
#include "platform/db/db.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// The advance types, in the dialog's order.
const std::vector<std::string>& TiposAdiantamento();

// Whether the advances of an order may be added, changed or removed: not for an approved order
// under approval control, nor for a received or cancelled one.
bool RegistroAdiantamentoPermitido(double AprovacaoOrdemCompra, const std::string& Situacao);

// The order's advances (parameter ID_ORDEM_COMPRA_GADO) by payment date, and their writes.
std::vector<std::string> SqlAdiantamento();
void PreparaUpdateAdiantamento(db::UpdateSQL& Upd);
// "Valor Total" and "TOTAL SIM" of the order's advances (parameter ID_ORDEM_COMPRA_GADO).
std::vector<std::string> SqlTotalAdiantamento();

// What the checks before posting an advance read besides the row.
struct ContextoAdiantamento {
    double IdOrdemCompra = 0;
    double Empresa = 0;             // the order's company
    int PlanoContasUnificado = 0;   // 1: the accounting code is a ledger account of the unified chart
};

// The checks before posting an advance, in order (settlement with advances, ICMS payee, accounting
// code, bank, payee, agency, account); the first that fails is raised as a Refusal.
void VerificaAdiantamento(const db::DataSet& Adiantamento, const ContextoAdiantamento& Contexto);

// An advance whose title is paid may not be deleted (Refusal naming the title key).
void VerificaExclusaoAdiantamento(const db::Value& SequencialTituloPagar);

// A bank account as the dialogs type it.
struct ContaBancaria {
    db::Value Banco;
    std::string Agencia, DigitoAgencia, Conta, DigitoConta;
    double TipoConta = 1;       // 1 current, 2 savings
    std::string Nome;           // the payee
    std::string CnpjCpf;
    std::string TipoPessoa;     // "J" or "F"
    std::string Tipo;           // the advance type it is registered for (empty: none)
};

// False when the entity's register marks that account (bank, agency, account) inactive; true
// otherwise, also when the account is not registered.
bool ValidaContaFavorecido(const std::string& Agencia, const std::string& Conta, double Banco, double Entidade);
// The key of the entity's registered account with that bank, agency and account.
std::optional<double> ContaRegistrada(double Entidade, double Banco, const std::string& Agencia,
                                      const std::string& Conta);
// Registers an active account for the entity; returns its new key.
double RegistraConta(double Entidade, const ContaBancaria& Conta);
// The document of a registered account (nothing for an empty one).
void AtualizaDocumentoConta(double IdConta, const std::string& CnpjCpf);
// The person type of one registered account.
void AtualizaTipoPessoaConta(double IdConta, const std::string& TipoPessoa);
// The rancher's supplier record takes the account's bank data when the account is the rancher's
// own (its document's digits equal the rancher's) and the rancher has a supplier record; true when
// it was written.
bool AtualizaFornecedorPecuarista(double Entidade, const ContaBancaria& Conta);
// The account the register proposes for an advance type: the entity's first of that type in key
// order.
std::optional<ContaBancaria> ContaPropostaTipo(double Entidade, const std::string& Tipo);

// The writes that follow a posted advance, inside the caller's transaction: the register account
// (new when asked, else the found one's document), the supplier record and the account's person
// type (both only when asked). Returns the account's key, if any.
struct PosGravacaoAdiantamento {
    std::optional<double> ContaEncontrada;  // the register already holds the account
    bool Registrar = false;                 // the user asked to register a new account
    bool AtualizarFornecedor = false;       // "Atualizar Conta no Cadastro do Fornecedor"
    std::string TipoPessoaDialogo;          // the dialog's person type
};
std::optional<double> GravaContaAdiantamento(double Entidade, const ContaBancaria& Conta,
                                             const PosGravacaoAdiantamento& Passos);

// The rancher's supplier code (0 without a supplier record).
double FornecedorPecuarista(double Entidade);
// Whether the login (trimmed, in capitals) may use the title species.
bool EspeciePermitidaUsuario(const std::string& Usuario, const db::Value& Especie);
// Links a stored payable title to the advance and, when a supplier advance exists for the title,
// the title to it, in one unit (own transaction, or inside the caller's). A title that is not stored
// is refused and nothing is written.
void VinculaTituloAdiantamento(double IdAdiantamento, double SequencialTituloPagar);

// The receipt's amount in words, in capitals ("DOIS MIL E QUINHENTOS REAIS E ...").
std::string ExtensoRecibo(double Valor);

// ---- Payee accounts of the order ----
// The order's entries (parameter ID_ORDEM_COMPRA_GADO) by key, and the writes of the entry's own
// three columns.
std::vector<std::string> SqlAcertoContasBancarias();
void PreparaUpdateAcertoContasBancarias(db::UpdateSQL& Upd);
// The entry row's account as typed.
ContaBancaria ContaDaLinha(const db::DataSet& Linha);
// Saves the entry being edited in one unit: the checks (bank, payee, agency, account), the register
// account (found, with its document updated, or registered), the entry, the rancher's supplier
// record (own account only) and the account's person type. A refusal or an error writes nothing
// and leaves the row in edit with what was typed.
void GravaContaBancariaOrdem(db::Query& Entradas, double Entidade, const std::string& TipoPessoa);

} // namespace orbek
