#pragma once
// The selection checks of the manager's documents print, invoicing undo and observation editor,
// without widgets: each gives the warning that stops the operation, or none when it may go on.
#include <optional>
#include <string>
#include <vector>

namespace orbek {

// A selected document as the checks read it.
struct DocumentoSelecionado {
    std::string situacao;
    double forma_emissao = 1;  // 1 normal emission, any other a contingency form
    double numero_documento = 0;
    bool pedidoFaturado = false;        // the outgoing note's invoiced order is above 0
    bool cteImportadoTerceiro = false;  // an imported third-party CT-e
    bool reentrega = false;             // a re-delivery ("Sim")
};

// The documents print: every note authorized, or in typing or processing under a contingency form.
std::optional<std::string> verificaSelecaoAutorizada(const std::vector<DocumentoSelecionado>& Selecao);

enum class ContextoDocumento { NFe, CTe, MDFe };
// The invoicing undo: every document in typing, except re-deliveries and imported CT-es, which
// pass in any situation, and a document whose order is invoiced, which passes unless it is
// authorized or in processing.
std::optional<std::string> verificaSelecaoFaturamento(const std::vector<DocumentoSelecionado>& Selecao,
                                                      ContextoDocumento Contexto);

// The observation editor: every note in typing, or a selection with a cancelled note (shown
// read-only).
std::optional<std::string> verificaSelecaoObservacoes(const std::vector<DocumentoSelecionado>& Selecao);

// The duplicata layout the configuration value imprime_duplicata names (trimmed, any case): none
// (empty), the standard report ("PADRAO"), one of the customer layouts (a routine of the print
// registry of that name), or a layout the documents print does not know (its warning stops the run).
enum class LayoutDuplicata { Nenhum, Padrao, Cliente, Desconhecido };
LayoutDuplicata layoutDuplicata(const std::string& Configuracao);
// The warning of an unknown layout.
std::string avisoLayoutDuplicata(const std::string& Configuracao);

} // namespace orbek
