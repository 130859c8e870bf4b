#pragma once
// The instruction texts of a boleto: the bank's or account's observation template with its
// placeholders filled from the title, the fixed lines of the installation's billing method, and
// the eight 70-character lines and the place of payment kept in the boleto history. Numbers are
// written in the Brazilian form ("1.234,50"), dates as "dd/mm/yyyy", whatever the workstation's
// settings.
#include "boleto/bo_linha_titulo.h"

#include <array>
#include <string>
#include <vector>

namespace orbek {

class TboTitulo;
namespace db {
class Database;
}

// The per-title observation: each title starts with an empty text and cleared flags.
struct ObservacaoBoleto {
    std::string Texto;                   // after substitution; empty without template
    bool ObservacaoValorAbatimento = false;  // the template placed the abatement value
    bool ObservacaoDiasProtesto = false;     // the template placed the protest days
};

// Fills every placeholder of Modelo from the selection row Titulo (the note, order, client and
// agent placeholders read the database by the title, and only when they occur). A step that fails
// leaves the text of the step before. GerarObsPadraoVariaveis 1 turns the abatement and protest
// placeholders into whole phrases; OpcaoValor is the run's value option.
// The title's placeholders only, the first steps of SubstituiObservacao: "<numero nota>",
// "<numero pedido>", "<codigo cliente>"/"<codigo agente>", "<valor abatimento>", "<valor_multa>",
// "<dias protesto>" (the boleto web service's messages take these).
ObservacaoBoleto SubstituiMarcasTitulo(const std::string& Modelo, const LinhaBoleto& Titulo, int GerarObsPadraoVariaveis,
                                       int OpcaoValor, db::Database* Conexao = nullptr);
ObservacaoBoleto SubstituiObservacao(const std::string& Modelo, const LinhaBoleto& Titulo, int GerarObsPadraoVariaveis,
                                     int OpcaoValor, db::Database* Conexao = nullptr);

// What the fixed instruction lines depend on.
struct RegraInstrucoes {
    std::string MetodoFaturamento;  // "METODO_B", "METODO_E", "METODO_H", ...
    int OpcaoValor = 0;
    std::string CgcCedente;         // CGC of the assignor company
    bool ImpressaoDireta = false;   // the form's direct print: no protest line, no option-2 lines
};

// Steps 1 and 2 of the instruction list: clears the list and, when the title has a template
// (TemModelo), adds the observation (after a line of two blanks unless the correspondent bank is
// "320").
void InstrucoesObservacao(TboTitulo& Boleto, const LinhaBoleto& Titulo, const ObservacaoBoleto& Observacao,
                          int GerarObsPadraoVariaveis, bool TemModelo);
// Steps 3 and 4: the billing-method lines (which may make the species an invoice) and the lines of
// value option 2. ObservacaoAdicionada: step 2 added an observation (the title has a template).
void InstrucoesMetodo(TboTitulo& Boleto, const LinhaBoleto& Titulo, const RegraInstrucoes& Regra,
                      const ObservacaoBoleto& Observacao, bool ObservacaoAdicionada);

// The history's place of payment and eight instruction lines.
struct LinhasHistoricoBoleto {
    std::string LocalPagamento;
    std::array<std::string, 8> Linhas;
};
// From the observation when it is not blank (one line per sentence ended by "."), else from the
// boleto's first eight instruction items; every line at most 70 characters.
LinhasHistoricoBoleto LinhasHistorico(const TboTitulo& Boleto, const std::string& Observacao);

// Number masks of the texts, always in the Brazilian form.
std::string NumeroSemMilhar(double Valor);  // "####0.00"
std::string NumeroComMilhar(double Valor);  // ",0.00"
std::string NumeroGeral(double Valor);      // shortest general form

} // namespace orbek
