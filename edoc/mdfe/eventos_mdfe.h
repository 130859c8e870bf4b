#pragma once
// The events of an authorised manifest without widgets: cancellation, closing and the inclusion of
// a further driver, each request a form whose values the form builder percent-encodes, and the
// e-mail of the manifest to its parties. Every writer is a unit of its own; the logins are stamped
// by the database.
#include "edoc/mdfe/transmissao_mdfe.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

inline constexpr const char* kMsgSelecioneUmaMDFe = "Atenção! Selecione uma MDFe para prosseguir! ";
inline constexpr const char* kMsgCancelarMDFeSomenteAutorizada =
    "Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!";
inline constexpr const char* kMsgEncerrarSomenteAutorizada =
    "Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!";
inline constexpr const char* kMsgCondutorSomenteAutorizada =
    "Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação \"Autorizada\"!";

// The cancellation's selection check: manifests in neither A nor E are listed; none when it may go on.
std::optional<std::string> validarSelecaoCancelamentoMDFe(const std::vector<MDFeSelecionado>& Selecao);
// The e-mail's selection check: manifests in neither A nor C are listed.
std::optional<std::string> verificaSelecaoReenviarEmailMDFe(const std::vector<MDFeSelecionado>& Selecao);

// The XML export's selection check: manifests in neither A nor C are listed.
std::optional<std::string> verificaSelecaoExportaXMLMDFe(const std::vector<MDFeSelecionado>& Selecao);

// The observations' selection check: none selected, or one not in typing, stops it.
std::optional<std::string> validarSelecaoObservacaoMDFe(const std::vector<MDFeSelecionado>& Selecao);

// The preview's split of the selection: a manifest in the normal form that is neither closed,
// authorised nor cancelled is left out and its number listed.
struct SelecaoPreviewMDFe {
    std::vector<MDFeSelecionado> imprimir;
    std::string pulados;  // numbers separated by ", "
};
SelecaoPreviewMDFe separarPreviewMDFe(const std::vector<MDFeSelecionado>& Selecao);
// The preview's message: none when nothing was left out.
std::optional<std::string> mensagemPreviewMDFe(const SelecaoPreviewMDFe& Separacao);

// The server's moment as the events of a manifest carry it: "YYYY-MM-DDTHH24:MI:SS" in its issuer's
// own time zone, with that zone's offset (ErroManager when no zone is known).
std::string dataHoraEventoMDFe(double IdMdfe);

// The driver an inclusion sends: the employee's entity, tax id and name.
struct CondutorMDFe {
    double id_entidade = 0;
    std::string cpf_cnpj;
    std::string nome;
};
// The employee of the code with its entity; none when there is no such employee.
std::optional<CondutorMDFe> lerCondutorMDFe(double CodigoFuncionario);

class EventosMDFe {
public:
    EventosMDFe(ClienteManager& Cliente, LogManager Log);

    std::string justificativa;  // the cancellation dialog's text
    std::string ultimaMensagem;

    // Cancels one manifest (only in A): processing first, then the request; status 135 writes the
    // cancellation. False when refused or failed (the reason in red).
    bool cancelarDocumentoMDFe(double IdMdfe);
    // The answer "protocol|code|rest": 135 writes the cancellation; any other code raises the rest.
    std::string validaRetornoCancelamentoMDFe(const std::string& Retorno, double IdMdfe);

    // Closes one manifest (only in A) at the emitter's state and municipality; the consult after
    // the request writes "E". False when refused or failed.
    bool encerrarDocumentoMDFe(double IdMdfe);

    // The driver for each selected manifest in order, stopping at the first not authorised; each
    // request carries the server's moment and that manifest's own authorisation protocol. The ids
    // the driver was added to.
    std::vector<double> inserirCondutorMDFe(const std::vector<MDFeSelecionado>& Selecao, const CondutorMDFe& Condutor);

    // One request per recipient address of the manifest; none without addresses.
    void enviarEmailMDFe(const std::string& Chave, double IdMdfe, const std::string& Numero);

    // The manager's XML of the manifest saved as Pasta/<key>.xml (a private file). A failure raises
    // "Problemas ao exportar XML!" + line break + the reason; nothing is left behind.
    void exportarXmlMDFe(const std::string& Chave, const std::string& Pasta);
    // The DAMDFE of each manifest to print, downloaded and merged into "MDFe<ddmmyyyyhhmmss>.pdf"
    // in the private temporary folder; its path, none when nothing was to be printed.
    std::optional<std::string> previewMDFe(const SelecaoPreviewMDFe& Separacao);

private:
    ClienteManager& cliente_;
    LogManager log_;
    TransmissaoMDFe transmissao_;  // the consult after a closing
};

} // namespace orbek
