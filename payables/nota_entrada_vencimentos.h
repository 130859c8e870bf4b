#pragma once
// The payables and settlements of an incoming note without their screen: the titles statement of
// the note, what its links already cover, the link and unlink of advance and contract titles, the
// number of a new title, the row rules of the note's titles list, and the charges and the ICMS
// credit of origin a settlement of the note records. Refusals come back as texts or exceptions;
// the screen shows them.
#include "platform/db/db.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace orbek {

// ---- Messages ----

inline constexpr const char* kMsgNotaSemValor = "É necessário informar o Valor da Nota!";
inline constexpr const char* kMsgNotaSemEntrada = "A Data Entrada a Nota não pode ser Nulo!";
inline constexpr const char* kMsgSemDireitoAlterarVencimento = "Usuário não possui direitos para alterar este vencimento !";
inline constexpr const char* kMsgSemDireitoExcluirVencimento = "Usuário não possui direitos para excluir este vencimento !";
inline constexpr const char* kMsgSelecioneTitulosAdiantamento = "ATENÇÃO: É necessário selecionar o(s) Titulo(s) !";

// ---- Titles of the note ----

// Q_Titulo_Pagar: the titles of :SEQUENCIAL_NOTA_ENTRADA not linked through vencimentos_nota
// (valued at the title, restricted to :CODIGO_EMPRESA unless it is 0) and the titles linked to it
// (valued at the link's paid value), only of companies the user may use, with the descriptions,
// the supplier's (or customer's) formatted tax number and bank data, and VALOR_TITULO.
std::string SqlTitulosNota();
// Insert, update and delete of a row of the note's titles list (orbek_fin.titulo_pagar).
void PreparaAtualizacaoTitulosNota(db::UpdateSQL& u);

// The refusal of "Inclui Vencimento" for a note's total and entry date (empty: accepted).
std::string RecusaInclusaoVencimento(double ValorTotal, const db::Value& DataEntrada);
// Σ of the paid values of the note's links (0 without links).
double ValorVinculadoNota(double Nota);
// What the links of the note already cover: Σ of their paid values, leaving out the titles that
// come from a tax line of the note (they do not pay the supplier's total).
double ValorCobertoNota(double Nota);
// The value of the title still to be created: the total less what is covered (0 when covered).
double RestanteNota(double ValorTotal, double Coberto);

// True when the note's situation makes its titles read-only in the title detail (begins with
// 'C', 'F' or 'R').
bool NotaFechadaParaTitulo(const std::string& Situacao);
// Advance ('A') and contract ('T') titles are only unlinked from a note, never deleted from it.
bool TituloSoDesvincula(const std::string& Origem);
// Unlinks a title from the note in one transaction: its note is cleared and its link row of the
// note and supplier deleted; a failure leaves both as they were.
void DesvinculaTituloNota(double Nota, double Fornecedor, double Titulo);

// The number of a new title of the note: the database's complemento_titulo for the note, the
// company's switch in parametro_materiais and the note's complement number.
std::string NumeroTituloNota(double Nota, double Empresa, const db::Value& NumeroComplemento);
// The supplier's commitment, found by the note's supplier tax number (null when none).
db::Value EmpenhoFornecedorNota(const std::string& CgcFornecedor);

// ---- Advance titles of the supplier ----

// Q_Titulo_Adiantamento: the advance and contract titles (origins 'A', 'T') of the supplier with
// tax number :CGC, its head office and their branches, of the company :CODIGO_EMPRESA, its
// branches and its head office, that are free of any note or worth more than what their note due
// dates paid plus their refund, with an open value (VALOR_ABERTO: value less note due dates paid,
// compensations and refund) above 0, the open refund (RESSARCIMENTO_ABERTO) and the note the title
// pointed to when read (SEQUENCIAL_NOTA_ENTRADA).
std::string SqlTitulosAdiantamento();
// A chosen advance title and the note it pointed to when the list was read (null: none).
struct TituloAdiantamentoLido {
    double Titulo = 0;
    db::Value NotaLida;
};
// Links the chosen advance titles to the note in one transaction: each title's note is set and a
// link row records what it pays of the note, its open value up to what the note still lacks. A
// title whose note changed since the list was read refuses the whole link (nothing is linked).
void VinculaTitulosAdiantamento(double Nota, double Fornecedor, double ValorTotal,
                                const std::vector<TituloAdiantamentoLido>& Titulos);
// The refusal of a link whose title changed meanwhile.
std::string TituloAdiantamentoAlterado(const std::string& Numero);
struct RecusaVinculoAdiantamento : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- Row rules of the note's titles list ----

// Before a row is stored: with bank 237 and modality "31" the agency and account check digits by
// the weights 2, 7, 6, 5, 4, 3, 2.
void DigitosBancoFornecedor(db::DataSet& Titulo);
// After a row is stored: the supplier's bank, agency (with digit) and account (with digit) follow
// the title's where it has them and they differ.
void AtualizaBancoFornecedor(db::DataSet& Titulo);

// ---- Settlements of the note ----

// What a settlement of the note carries into its charges and credit of origin.
struct AcertoNota {
    double IdAcerto = 0;
    double Nota = 0;
    double Ordem = 0;
    double Propriedade = 0;
    double Entidade = 0;  // the rancher (codigo_entidade); 0: the owner of the property
    double ValorAdiantamento = 0;
    double ValorFunrural = 0;
    std::string NotasProdutor;  // "1201, 1202"; empty: every producer note counts
};

// The charges of a new settlement on its note, each carrying the settlement's key: one per
// advance of the purchase order (or one on EmpenhoAdiantamento for the whole advance when the order
// has none) when the advance is above 0, and one on EmpenhoFunrural when the Funrural is above 0.
void GravaCobrancasAcerto(const AcertoNota& Acerto, const db::Value& EmpenhoAdiantamento,
                          const db::Value& EmpenhoFunrural);
// Removes the charges that settlement made, not those of the note's other settlements.
void ExcluiCobrancasAcerto(double IdAcerto);
// The ICMS credit of origin of the settlement: for each species item of the note, the producer
// notes' ICMS of that species (full under the rancher's special regime, else less the price list's
// discount), over the order, property and the property's state.
double IcmsOrigemAcerto(const AcertoNota& Acerto);
// Writes the credit of origin of the note.
void GravaIcmsOrigemNota(double Nota, double Valor);

} // namespace orbek
